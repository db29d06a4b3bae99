/*
 * Shows messages, text questions and file choices through Qt's modal dialogs and turns the outcome
 * into the program's own types. For each kind a Build function prepares the dialog without showing
 * it, and the method that asks runs it and reads the result; a cancelled text or file dialog gives
 * nullopt. File filters arrive as "Description|patterns" text and are converted to Qt's form,
 * which also serves to pick the entry shown first when saving.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QDialogButtonBox::StandardButton StandardOf(TDialogs::TMsgButton button)
{
    switch (button) {
    case TDialogs::TMsgButton::Yes: return QDialogButtonBox::Yes;
    case TDialogs::TMsgButton::No: return QDialogButtonBox::No;
    case TDialogs::TMsgButton::Ok: return QDialogButtonBox::Ok;
    case TDialogs::TMsgButton::Cancel: return QDialogButtonBox::Cancel;
    case TDialogs::TMsgButton::DeleteCopy: return QDialogButtonBox::Discard;
    case TDialogs::TMsgButton::SaveAll: return QDialogButtonBox::SaveAll;
    case TDialogs::TMsgButton::DontSave: return QDialogButtonBox::Discard;
    case TDialogs::TMsgButton::Reload: return QDialogButtonBox::Reset;
    case TDialogs::TMsgButton::Overwrite: return QDialogButtonBox::Save;
    }
    return QDialogButtonBox::Ok;
}

// The platform's caption of a standard button.
QString Caption(TDialogs::TMsgButton button)
{
    switch (button) {
    case TDialogs::TMsgButton::DeleteCopy: return QStringLiteral("Elimina la copia");
    case TDialogs::TMsgButton::SaveAll: return QStringLiteral("Salva tutto");
    case TDialogs::TMsgButton::DontSave: return QStringLiteral("Non salvare");
    case TDialogs::TMsgButton::Reload: return QStringLiteral("Ricarica");
    case TDialogs::TMsgButton::Overwrite: return QStringLiteral("Sovrascrivi");
    default: break;
    }
    // Only Yes, No, Ok and Cancel get this far. A button box that is never shown makes the button
    // just to have its caption, which is copied out before the box is destroyed.
    QDialogButtonBox box;
    return box.addButton(StandardOf(button))->text();
}

QMessageBox::Icon IconOf(TDialogs::TMsgKind kind)
{
    switch (kind) {
    case TDialogs::TMsgKind::Information: return QMessageBox::Information;
    case TDialogs::TMsgKind::Confirmation: return QMessageBox::Question;
    case TDialogs::TMsgKind::Warning: return QMessageBox::Warning;
    case TDialogs::TMsgKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Name of the property that carries the TMsgButton value on each push button. BuildMessageBox
// writes it and MessageDlg reads it back, so the answer depends on neither caption nor role.
const char ButtonProperty[] = "tesselvoButton";

} // namespace

QString TQtDialogs::KindTitle(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Information: return QStringLiteral("Information");
    case TMsgKind::Confirmation: return QStringLiteral("Confirm");
    case TMsgKind::Warning: return QStringLiteral("Warning");
    case TMsgKind::Error: return QStringLiteral("Error");
    }
    return {};
}

std::unique_ptr<QMessageBox> TQtDialogs::BuildMessageBox(const QString& text, TMsgKind kind,
                                                         const std::vector<TMsgButton>& buttons,
                                                         std::optional<TMsgButton> defaultButton)
{
    auto box = std::make_unique<QMessageBox>(IconOf(kind), KindTitle(kind), text,
                                             QMessageBox::NoButton, QApplication::activeWindow());
    // Texts may quote a server or a file name: never read as rich text.
    box->setTextFormat(Qt::PlainText);
    // One role for all keeps the buttons in the order given instead of the
    // platform's order of standard buttons.
    QPushButton* first = nullptr;
    QPushButton* last = nullptr;
    for (TMsgButton button : buttons) {
        last = box->addButton(Caption(button), QMessageBox::ActionRole);
        last->setProperty(ButtonProperty, static_cast<int>(button));
        // With no default named the first button wins, else the first one equal to it. For Yes,
        // No, Cancel with default No, `first` ends as No and `last` as Cancel. A default that is
        // not among the buttons leaves `first` null, and none is set below.
        if (!first && (!defaultButton || button == *defaultButton))
            first = last;
    }
    if (first)
        box->setDefaultButton(first);
    // With several buttons that all have the action role, Qt cannot tell which one means cancel,
    // and Escape would do nothing unless it is named here.
    if (last)
        box->setEscapeButton(last);
    return box;
}

TDialogs::TMsgButton TQtDialogs::MessageDlg(const QString& text, TMsgKind kind,
                                            const std::vector<TMsgButton>& buttons, TMsgButton defaultButton)
{
    // An empty list becomes a lone Ok, so the box can be answered and shown.back() below has an
    // element to return.
    const std::vector<TMsgButton> shown = buttons.empty() ? std::vector{TMsgButton::Ok} : buttons;
    auto box = BuildMessageBox(text, kind, shown, defaultButton);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // Closed without a button pressed: answer as Escape would, with the last one.
    if (!clicked)
        return shown.back();
    return static_cast<TMsgButton>(clicked->property(ButtonProperty).toInt());
}

std::unique_ptr<QInputDialog> TQtDialogs::BuildInputDialog(const QString& caption,
                                                           const QString& prompt,
                                                           const QString& defaultText, int maxLength)
{
    auto dialog = std::make_unique<QInputDialog>(QApplication::activeWindow());
    dialog->setWindowTitle(caption);
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(defaultText);
    // QInputDialog has no length setting of its own, so the limit goes to the line edit inside it.
    if (auto* edit = dialog->findChild<QLineEdit*>()) {
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        // Selected last, because setMaxLength cuts a text that is too long and then clears the
        // selection. The first key typed replaces the whole default text.
        edit->selectAll();
    }
    return dialog;
}

std::optional<QString> TQtDialogs::InputQuery(const QString& caption, const QString& prompt,
                                              const QString& defaultText, int maxLength)
{
    auto dialog = BuildInputDialog(caption, prompt, defaultText, maxLength);
    // nullopt means cancelled; an empty text that was accepted comes back as an empty string, so
    // callers can tell the two apart.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

namespace {

std::optional<QString> ChosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::unique_ptr<QFileDialog> TQtDialogs::BuildOpenDialog(const QString& filter)
{
    // A name of a file that does not exist is accepted: opening it reports the failure.
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QtFilter(filter));
    return dialog;
}

namespace {

// The entry of a "Description|patterns" filter that lists names ending in
// ".suffix", in Qt's form; empty when none does.
QString EntryOfSuffix(const QString& filter, const QString& suffix)
{
    // A name without an extension matches no entry; the caller then tries the default extension.
    if (suffix.isEmpty())
        return {};
    // Descriptions and patterns alternate in `parts`, so the patterns at i + 1 belong to entry i /
    // 2. With "Testo|*.txt;*.log|Tutti|*.*" and suffix "LOG", the second pattern at i = 0 matches
    // whatever its case, and the result is "Testo (*.txt *.log)". Patterns are compared as text,
    // so "*.*" does not stand for every suffix.
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QStringList entries = TQtDialogs::QtFilter(filter).split(QStringLiteral(";;"));
    for (qsizetype i = 0; i + 1 < parts.size() && i / 2 < entries.size(); i += 2)
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (pattern.trimmed().compare(QStringLiteral("*.") + suffix, Qt::CaseInsensitive) == 0)
                return entries[i / 2];
    return {};
}

} // namespace

std::unique_ptr<QFileDialog> TQtDialogs::BuildSaveDialog(const QString& filter,
                                                         const QString& proposedName,
                                                         const QString& defaultExtension)
{
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilter(QtFilter(filter));
    if (!defaultExtension.isEmpty())
        dialog->setDefaultSuffix(defaultExtension);
    if (!proposedName.isEmpty())
        dialog->selectFile(proposedName);
    // The filter shown is the one of the name proposed, else of the
    // extension added: a project is not offered under "File di testo".
    QString entry = EntryOfSuffix(filter, QFileInfo(proposedName).suffix());
    // For a proposed "map.v2" with default extension "txt", no entry lists "*.v2", so the one with
    // "*.txt" is chosen.
    if (entry.isEmpty())
        entry = EntryOfSuffix(filter, defaultExtension);
    // The entry must read exactly as it was given to setNameFilter; both texts come from QtFilter.
    // When neither extension is listed, the dialog keeps its own choice.
    if (!entry.isEmpty())
        dialog->selectNameFilter(entry);
    return dialog;
}

std::optional<QString> TQtDialogs::OpenFileName(const QString& filter)
{
    // The temporary that owns the dialog lives until the end of the full expression, so the dialog
    // outlasts the call that runs it.
    return ChosenFile(*BuildOpenDialog(filter));
}

std::optional<QString> TQtDialogs::SaveFileName(const QString& filter, const QString& proposedName,
                                                const QString& defaultExtension)
{
    return ChosenFile(*BuildSaveDialog(filter, proposedName, defaultExtension));
}

QString TQtDialogs::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Text without a '|' has no pairs to convert and is passed on unchanged.
    if (parts.size() < 2)
        return filter;
    QStringList entries;
    // Steps over whole pairs; a last description without patterns is left out, so "A|*.a|B" gives
    // just "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // Both texts go into a single arg call, so a "%1" or "%2" inside a description is not
        // taken for a placeholder.
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}
