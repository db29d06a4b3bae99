#pragma once

#include <QString>

#include <optional>
#include <vector>

// Every message box, input box and file dialog of the program goes through this
// interface, so tests can answer them. The real one uses QMessageBox,
// QInputDialog and QFileDialog.
class TDialogs {
public:
    enum class TMsgKind { Information, Confirmation, Warning, Error };
    // DeleteCopy: "Elimina la copia", for a copy kept aside; Reload and
    // Overwrite: "Ricarica" and "Sovrascrivi", for a file another program
    // changed.
    enum class TMsgButton { Yes, No, Ok, Cancel, DeleteCopy, SaveAll, DontSave, Reload, Overwrite };

    virtual ~TDialogs() = default;

    // Shows a modal message box; the first button is the default, the last
    // answers Escape. Returns the button pressed (the last one when closed).
    TMsgButton MessageDlg(const QString& text, TMsgKind kind, const std::vector<TMsgButton>& buttons)
    {
        return MessageDlg(text, kind, buttons, buttons.empty() ? TMsgButton::Ok : buttons.front());
    }
    // The same with another of the buttons as the default, which Enter
    // presses: a question whose "Sì" is the risky answer defaults to "No".
    virtual TMsgButton MessageDlg(const QString& text, TMsgKind kind, const std::vector<TMsgButton>& buttons,
                                  TMsgButton defaultButton) = 0;

    // Modal input box with one edit line, all of it selected. nullopt on Cancel.
    virtual std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                              const QString& defaultText, int maxLength) = 0;

    // filter in the form "Description|pattern" (one entry). nullopt on Cancel.
    virtual std::optional<QString> OpenFileName(const QString& filter) = 0;
    virtual std::optional<QString> SaveFileName(const QString& filter, const QString& proposedName,
                                                const QString& defaultExtension) = 0;
};

// The dialogs in use: the real ones unless SetDialogs installed others.
TDialogs& Dialogs();
// Installs a replacement (not owned); nullptr restores the real dialogs.
void SetDialogs(TDialogs* dialogs);

// Shows a failure's message in an error box, as the application's default
// handler of failures would.
void ShowFailure(const QString& message);
