/*
 * Builds a panel of character buttons in titled groups, with an entry field above and the recently
 * used characters below. Clicks and accepted field input both end in OnChoose; the panel itself
 * does not add the choice to the recent list, which changes only through SetRecent and NoteUsed.
 * Either call rebuilds the recent buttons and forgets the position StepRecent had reached. The
 * group buttons are made once, in the constructor, and stay.
 */
#include "CharPalette.h"

#include "BlockElements.h"
#include "BoxDrawing.h"
#include "CellChar.h"
#include "Fonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// Four narrow columns keep the panel beside the bands from taking the grid's
// room; the glyphs are drawn larger than the grid's so they read at a glance.
constexpr int Columns = 4;
constexpr int ButtonSize = 22;
constexpr int GlyphPixels = 16;

QFont GlyphFont()
{
    QFont font = GridCellFont();
    font.setPixelSize(GlyphPixels);
    return font;
}

std::vector<char32_t> Chars(const char32_t* text)
{
    // The length runs up to the terminating zero, so a group's text cannot itself contain U+0000.
    return std::vector<char32_t>(text, text + std::char_traits<char32_t>::length(text));
}

QString CodeName(char32_t ch)
{
    // Pads to at least four digits: a space gives "U+0020", while a five-digit code keeps all its
    // digits. The upper-casing is for the hexadecimal letters.
    return QStringLiteral("U+") + QStringLiteral("%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TCharPalette::TCharPalette(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The field is as wide as the rows of buttons; its placeholder names it.
    FField = new QLineEdit;
    FField->setFont(GlyphFont());
    FField->setPlaceholderText(QStringLiteral("Car."));
    FField->setToolTip(QStringLiteral("Scrivi o incolla un carattere largo una cella"));
    FField->setFixedWidth(Columns * ButtonSize);
    column->addWidget(FField);
    FNote = new QLabel;
    FNote->setWordWrap(true);
    FNote->setStyleSheet(QStringLiteral("color: #b00000"));
    FNote->hide();
    column->addWidget(FNote);
    // textEdited is raised by the user's typing and pasting, not by setText, so filling the field
    // from code chooses nothing.
    connect(FField, &QLineEdit::textEdited, this, [this] { FieldEdited(); });

    auto* groups = new QWidget;
    // All groups share this grid, which keeps their columns aligned; it must exist before the
    // first AddGroup.
    FGrid = new QGridLayout(groups);
    FGrid->setContentsMargins(0, 0, 0, 0);
    FGrid->setSpacing(0);
    column->addWidget(groups);

    AddGroup(QStringLiteral("Blocchi"), Chars(U"█▀▄▌▐▖▗▘▝▙▚▛▜▞▟▔▁▂▃▅▆▇▉▊▋▍▎▏▕"));
    AddGroup(QStringLiteral("Ombre"), Chars(U"░▒▓"));
    AddGroup(QStringLiteral("Linee"), Chars(U"─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╬╒╕╘╛╓╖╙╜╞╡╤╧╟╢╥╨╪╫╭╮╰╯╱╲╳━┃┏┓┗┛"));
    AddGroup(QStringLiteral("Frecce e simboli"),
             Chars(U"←↑→↓↔↕◄►▲▼◆◇○●◘◙■□▪▫♥♦♣♠♪♫☺☻☼♂♀•·°×÷±√∞≈≡«»¤§¶†‡"));
    AddGroup(QStringLiteral("Spazio"), {U' '});

    auto* recentTitle = new QLabel(QStringLiteral("Recenti"));
    QFont bold = recentTitle->font();
    bold.setBold(true);
    recentTitle->setFont(bold);
    column->addWidget(recentTitle);
    // Stays empty until SetRecent or NoteUsed fills it through ShowRecent.
    FRecentBox = new QWidget;
    FRecentGrid = new QGridLayout(FRecentBox);
    FRecentGrid->setContentsMargins(0, 0, 0, 0);
    FRecentGrid->setSpacing(0);
    column->addWidget(FRecentBox);
    column->addStretch(1);
}

QString TCharPalette::Caption(char32_t ch)
{
    // A space would leave its button looking blank, so a visible sign stands in for it; the button
    // still hands over the real space.
    if (ch == U' ')
        return QStringLiteral("\u2423");
    return QString::fromUcs4(&ch, 1);
}

QToolButton* TCharPalette::NewCharButton(char32_t ch)
{
    auto* button = new QToolButton;
    // A click leaves the keyboard focus where it was, so typing can go on there.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFont(GlyphFont());
    button->setFixedSize(ButtonSize, ButtonSize);
    // "&" is a character here, not a mnemonic.
    button->setText(Caption(ch).replace(QLatin1Char('&'), QLatin1String("&&")));
    // Block elements and box drawing are drawn as the grid draws them, in a
    // cell of its shape: a font's glyphs of them rarely fill a button's cell.
    if (BlockShape(ch) || IsBoxDrawing(ch)) {
        // Half as wide as the button and a little lower: 22 / 2 = 11 by 22 - 4 = 18 pixels.
        const QSize cell(ButtonSize / 2, ButtonSize - 4);
        QPixmap image(cell);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QColor font = palette().color(QPalette::ButtonText);
        if (!DrawBlockElement(painter, QRect(QPoint(0, 0), cell), ch, font))
            DrawBoxDrawing(painter, QRect(QPoint(0, 0), cell), ch, font);
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        button->setIcon(QIcon(image));
        button->setIconSize(cell);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    button->setToolTip(ch == U' ' ? QStringLiteral("Spazio (U+0020)")
                                  : QStringLiteral("%1 (%2)").arg(Caption(ch), CodeName(ch)));
    // OnChoose is looked up at the click, not now, so it may be set after the panel is built;
    // while it is unset a click does nothing.
    connect(button, &QToolButton::clicked, this, [this, ch] {
        if (OnChoose)
            OnChoose(ch);
    });
    return button;
}

void TCharPalette::AddGroup(const QString& title, const std::vector<char32_t>& chars)
{
    auto* label = new QLabel(title);
    label->setWordWrap(true); // "Frecce e simboli" in two lines rather than a wider panel
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The title spans all the columns, and FNextRow then points to the first row of buttons.
    FGrid->addWidget(label, FNextRow++, 0, 1, Columns);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        QToolButton* button = NewCharButton(chars[i]);
        // Fills row by row: with 4 columns, the character at index 5 goes to the group's second
        // row, second column.
        FGrid->addWidget(button, FNextRow + static_cast<int>(i) / Columns, static_cast<int>(i) % Columns);
        FButtons.emplace_back(chars[i], button);
    }
    // Rounds up to whole rows, so the next title starts below a partly filled one: 3 characters
    // give (3 + 3) / 4 = 1 row, 5 give (5 + 3) / 4 = 2.
    FNextRow += (static_cast<int>(chars.size()) + Columns - 1) / Columns;
}

QToolButton* TCharPalette::Button(char32_t ch) const
{
    for (const auto& [shown, button] : FButtons)
        if (shown == ch)
            return button;
    return nullptr;
}

QString TCharPalette::Note() const
{
    // FieldEdited hides the note without clearing its text, so the text alone would report an old
    // refusal. isHidden looks at the note's own state and works even while the panel is not on
    // screen.
    return FNote->isHidden() ? QString() : FNote->text();
}

void TCharPalette::FieldEdited()
{
    // Counts code points, not UTF-16 units: a character beyond U+FFFF takes two units in the field
    // but is one point here.
    const QList<uint> points = FField->text().toUcs4();
    QString refusal;
    if (points.isEmpty()) {
        FNote->hide();
        return;
    }
    if (points.size() > 1) {
        // With several points the second is examined, so that one which cannot stand in a cell,
        // such as a mark added to the first, is named with its reason. When there is nothing
        // against it, the plain "one at a time" is told.
        const char* why = OneCellRefusal(points[1]);
        refusal = *why ? QStringLiteral("\"%1\": %2").arg(CodeName(points[1]), QString::fromUtf8(why))
                       : QStringLiteral("Un carattere alla volta");
    } else if (const char* why = OneCellRefusal(points[0]); *why) {
        refusal = QStringLiteral("%1 %2").arg(CodeName(points[0]), QString::fromUtf8(why));
    }
    // The refused text is left in the field for the user to correct, and OnChoose is not called.
    if (!refusal.isEmpty()) {
        FNote->setText(QStringLiteral("Carattere non accettato: %1.").arg(refusal));
        FNote->show();
        return;
    }
    FNote->hide();
    FField->selectAll(); // the next character typed replaces it
    if (OnChoose)
        OnChoose(points[0]);
}

void TCharPalette::SetRecent(std::vector<char32_t> recent)
{
    if (recent.size() > MaxRecent)
        recent.resize(MaxRecent);
    FRecent = std::move(recent);
    // The old position was an index into the list just replaced; -1 makes the next step count from
    // the latest character again.
    FRecentStep = -1;
    ShowRecent();
}

void TCharPalette::NoteUsed(char32_t ch)
{
    std::vector<char32_t> recent = FRecent;
    // Taking the character out before putting it first keeps it from appearing twice. If the list
    // was full and the character is new, it grows to 33 and SetRecent drops the oldest.
    recent.erase(std::remove(recent.begin(), recent.end(), ch), recent.end());
    recent.insert(recent.begin(), ch);
    SetRecent(std::move(recent));
}

std::optional<char32_t> TCharPalette::StepRecent(int steps)
{
    if (FRecent.empty())
        return std::nullopt;
    const int count = static_cast<int>(FRecent.size());
    // Wraps round at both ends; the second "+ count" is there because % keeps the sign of a
    // negative number. With 5 characters and no step taken yet, +1 gives index 1, while -1 gives
    // (-1 + 5) % 5 = 4, the oldest.
    FRecentStep = ((std::max(FRecentStep, 0) + steps) % count + count) % count;
    return FRecent[static_cast<std::size_t>(FRecentStep)];
}

QList<QToolButton*> TCharPalette::RecentButtons() const
{
    QList<QToolButton*> buttons;
    for (int i = 0; i < FRecentGrid->count(); ++i)
        if (auto* button = qobject_cast<QToolButton*>(FRecentGrid->itemAt(i)->widget()))
            buttons << button;
    return buttons;
}

void TCharPalette::ShowRecent()
{
    // Taking an item out hands it to the caller, and deleting it does not delete its widget, so
    // the two are disposed of separately.
    while (QLayoutItem* item = FRecentGrid->takeAt(0)) {
        // A recent button may be the one whose click led here.
        if (QWidget* button = item->widget()) {
            // deleteLater keeps the button alive until control is back in the event loop, so its
            // click handler can finish; until then it would still show among the new ones.
            button->hide();
            button->deleteLater();
        }
        delete item;
    }
    for (std::size_t i = 0; i < FRecent.size(); ++i)
        FRecentGrid->addWidget(NewCharButton(FRecent[i]), static_cast<int>(i) / Columns,
                               static_cast<int>(i) % Columns);
}
