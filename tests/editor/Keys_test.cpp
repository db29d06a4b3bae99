/*
 * Sends characters and cursor keys to the editor and checks which of them change the current
 * character and which touch the picture. The table-driven part types one character per row, then
 * compares the current character, its button, a cell and the state word. The other tests press
 * cursor keys, which may move the cursor and add to Entries but must leave the cells as they were.
 */
#include "EditorFixture.h"

namespace {

struct TTypedRow {
    const char* Name;
    char16_t Typed;   // the character as the keyboard delivers it
    const char* Expected; // the current character afterwards (UTF-8)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TTypedRow; without it a failing row is printed as raw bytes.
void PrintTo(const TTypedRow& row, std::ostream* os)
{
    *os << row.Name;
}


class TypedCharacter : public EditorFixture, public ::testing::WithParamInterface<TTypedRow> {};

TEST_P(TypedCharacter, BecomesTheCurrentCharacterWhenItTakesOneCell)
{
    const TTypedRow& row = GetParam();
    Type(QChar(row.Typed));
    EXPECT_EQ(Frm->CurrentChar(), row.Expected);
    // The space shows as a sign of its own on the button.
    const QString shown = row.Typed == u' ' ? QStringLiteral("\u2423") : QString::fromUtf8(row.Expected);
    // A lone "&" in a Qt button text marks a mnemonic, so the "Ampersand" row is held there as
    // "&&" and folded back before the comparison.
    EXPECT_EQ(Frm->TBChar->text().replace(QLatin1String("&&"), QLatin1String("&")), shown);
    // Typing paints nothing.
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_TRUE(Entries.empty());
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedCharacter,
    ::testing::Values(TTypedRow{"Exclamation33", u'!', "!"},
                      TTypedRow{"LetterA", u'A', "A"},
                      TTypedRow{"Ampersand", u'&', "&"},
                      TTypedRow{"Tilde126", u'~', "~"},
                      TTypedRow{"Euro128", u'\u20AC', "\u20AC"},
                      TTypedRow{"Pound163", u'\u00A3', "\u00A3"},
                      TTypedRow{"Macron175", u'\u00AF', "\u00AF"},
                      TTypedRow{"Space32", u' ', " "},
                      TTypedRow{"Delete127Ignored", u'\x7F', "\u00B7"},
                      TTypedRow{"Degree176", u'\u00B0', "\u00B0"},
                      TTypedRow{"Accented", u'\u00E8', "\u00E8"},
                      TTypedRow{"BoxDrawing", u'\u2550', "\u2550"},
                      TTypedRow{"TabIgnored", u'\t', "\u00B7"},
                      TTypedRow{"WideIgnored", u'\u4E2D', "\u00B7"},
                      TTypedRow{"CombiningIgnored", u'\u0301', "\u00B7"}),
    [](const auto& info) { return std::string(info.param.Name); });

using KeyInput = EditorFixture;

TEST_F(KeyInput, SelectToolMovesWithoutChangingCells)
{
    Type(QChar(u'X'));
    Keys(Qt::Key_Right, 3);
    Keys(Qt::Key_Down, 2);
    EXPECT_EQ(Grid()->Col(), 4);
    EXPECT_EQ(Grid()->Row(), 3);
    // Three moves right and two down from (1, 1) end at (4, 3) with one entry each; the typed
    // character adds none.
    EXPECT_EQ(Entries.size(), 5u);
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 20; ++c) {
            EXPECT_EQ(Text(c, r), "");
            EXPECT_EQ(Pair(c, r), 16);
        }
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

TEST_F(KeyInput, AKeyThatLeavesTheCursorWhereItIsPaintsNothing)
{
    Key(Qt::Key_Insert);
    Key(Qt::Key_Up);
    Key(Qt::Key_Left);
    Key(Qt::Key_Home);
    Key(Qt::Key_PageUp);
    EXPECT_TRUE(Entries.empty());
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

} // namespace
