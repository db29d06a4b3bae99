/*
 * Shows three editable texts above three values that can only be read. The dialog works on its own
 * copy of the info, and Info lays the trimmed texts over that copy, so date, width and flags pass
 * through unchanged. OK writes nothing back: the caller has to ask for Info after the dialog is
 * accepted.
 */
#include "PictureInfoDialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* TextField(const std::string& text, int maxLength, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    // This also cuts a text that is already longer, and Info then returns the shortened one.
    field->setMaxLength(maxLength);
    // The width follows the field's own font: 24 times a capital M.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    return field;
}

QString DateText(const std::string& date)
{
    // An empty or impossible date, such as one with month 13, is invalid and shows as a dash; the
    // stored text is not touched.
    const QDate day = QDate::fromString(QString::fromStdString(date), QStringLiteral("yyyyMMdd"));
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("—");
}

} // namespace

TPictureInfoDialog::TPictureInfoDialog(const TPictureInfo& info, QWidget* parent)
    : QDialog(parent)
    , FInfo(info)
{
    setWindowTitle(QStringLiteral("Proprietà del disegno"));
    auto* form = new QFormLayout;
    // The lengths of the fields of a SAUCE record.
    Title = TextField(info.Title, 35, this);
    Author = TextField(info.Author, 20, this);
    Group = TextField(info.Group, 20, this);
    form->addRow(QStringLiteral("&Titolo:"), Title);
    form->addRow(QStringLiteral("&Autore:"), Author);
    form->addRow(QStringLiteral("&Gruppo:"), Group);
    form->addRow(QStringLiteral("Data:"), new QLabel(DateText(info.Date), this));
    // A width of 0 shows as a dash, not as a number.
    form->addRow(QStringLiteral("Larghezza:"),
                 new QLabel(info.Width > 0 ? QString::number(info.Width) : QStringLiteral("—"), this));
    form->addRow(QStringLiteral("Colori iCE:"),
                 new QLabel((info.Flags & IceColorFlag) ? QStringLiteral("Sì") : QStringLiteral("No"), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The form layout was made without a parent; adding it here gives it to the dialog's layout,
    // which then owns it.
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Sono scritti nel record SAUCE dei file ANSI."), this));
    layout->addWidget(buttons);
}

TPictureInfo TPictureInfoDialog::Info() const
{
    TPictureInfo info = FInfo;
    info.Title = Title->text().trimmed().toStdString();
    info.Author = Author->text().trimmed().toStdString();
    info.Group = Group->text().trimmed().toStdString();
    return info;
}
