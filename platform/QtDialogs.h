#pragma once

#include "Dialogs.h"

#include <QString>

#include <memory>

class QMessageBox;

// The real dialogs: QMessageBox, QInputDialog and QFileDialog, parented to the
// active window. Needs a QApplication when a dialog is shown.
class TQtDialogs : public TDialogs {
public:
    TMsgButton MessageDlg(const QString& text, TMsgKind kind,
                          const std::vector<TMsgButton>& buttons) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& defaultText, int maxLength) override;
    std::optional<QString> OpenFileName(const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& filter, const QString& proposedName,
                                        const QString& defaultExtension) override;

    // The message box MessageDlg shows, built but not shown: titled by its
    // kind, the buttons in the given order, the first the default, the last
    // the one Escape and the close box press.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const QString& text, TMsgKind kind,
                                                        const std::vector<TMsgButton>& buttons);
    // The box's title for each kind.
    static QString KindTitle(TMsgKind kind);
    // "Description|pattern" entries (patterns separated by ';') in Qt's
    // "Description (pattern)" form, entries joined by ";;".
    static QString QtFilter(const QString& filter);
};
