#pragma once

#include "Dialogs.h"

#include <QString>

#include <memory>

class QFileDialog;
class QInputDialog;
class QMessageBox;

// The real dialogs: QMessageBox, QInputDialog and QFileDialog, parented to the
// active window. Needs a QApplication when a dialog is shown.
class TQtDialogs : public TDialogs {
public:
    using TDialogs::MessageDlg;
    TMsgButton MessageDlg(const QString& text, TMsgKind kind, const std::vector<TMsgButton>& buttons,
                          TMsgButton defaultButton) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& defaultText, int maxLength) override;
    std::optional<QString> OpenFileName(const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& filter, const QString& proposedName,
                                        const QString& defaultExtension) override;

    // The message box MessageDlg shows, built but not shown: titled by its
    // kind, the buttons in the given order, the first the default unless
    // another is named, the last the one Escape and the close box press.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const QString& text, TMsgKind kind,
                                                        const std::vector<TMsgButton>& buttons,
                                                        std::optional<TMsgButton> defaultButton = {});
    // The input box InputQuery shows: one edit line of at most maxLength
    // characters (no limit when 0 or less) holding the default text, all selected.
    static std::unique_ptr<QInputDialog> BuildInputDialog(const QString& caption, const QString& prompt,
                                                          const QString& defaultText, int maxLength);
    // The file dialogs: neither asks before replacing a file nor insists that
    // it exists; the save dialog proposes a name and, when given one, adds a
    // default extension to a name typed without any. It shows the filter
    // entry of the proposed name's extension, else of the default one.
    static std::unique_ptr<QFileDialog> BuildOpenDialog(const QString& filter);
    static std::unique_ptr<QFileDialog> BuildSaveDialog(const QString& filter, const QString& proposedName,
                                                        const QString& defaultExtension);
    // The box's title for each kind.
    static QString KindTitle(TMsgKind kind);
    // "Description|pattern" entries (patterns separated by ';') in Qt's
    // "Description (pattern)" form, entries joined by ";;".
    static QString QtFilter(const QString& filter);
};
