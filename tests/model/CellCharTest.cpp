// Which characters can be the current character: one cell wide, printable.
#include "CellChar.h"

#include <gtest/gtest.h>

namespace {

struct TWidthRow {
    const char* Name;
    char32_t Char;
    bool OneCell;
};

class OneCell : public ::testing::TestWithParam<TWidthRow> {};

// Asks both functions about the same character, so that the yes or no and the reason for a refusal
// cannot drift apart.
TEST_P(OneCell, TellsWhetherTheCharacterTakesOneCell)
{
    EXPECT_EQ(TakesOneCell(GetParam().Char), GetParam().OneCell);
    // The refusal is a C string that must be empty exactly when the character is accepted. It is
    // dereferenced here, so it may not be null.
    EXPECT_EQ(*OneCellRefusal(GetParam().Char) == '\0', GetParam().OneCell);
}

INSTANTIATE_TEST_SUITE_P(
    Chars, OneCell,
    ::testing::Values(TWidthRow{"Space", U' ', true}, TWidthRow{"Letter", U'a', true},
                      TWidthRow{"Accented", U'è', true}, TWidthRow{"FullBlock", U'█', true},
                      TWidthRow{"QuarterBlock", U'▚', true}, TWidthRow{"Shade", U'▒', true},
                      TWidthRow{"DoubleCorner", U'╔', true}, TWidthRow{"RoundedCorner", U'╭', true},
                      TWidthRow{"Arrow", U'→', true}, TWidthRow{"Cyrillic", U'ж', true},
                      TWidthRow{"Tab", U'\t', false}, TWidthRow{"Delete", U'\x7F', false},
                      TWidthRow{"C1Control", U'\x85', false}, TWidthRow{"CombiningAcute", U'\u0301', false},
                      TWidthRow{"VariationSelector", U'\uFE0F', false}, TWidthRow{"ZeroWidthJoiner", U'\u200D', false},
                      TWidthRow{"Han", U'中', false}, TWidthRow{"Hangul", U'한', false},
                      TWidthRow{"FullWidthA", U'Ａ', false}, TWidthRow{"Emoji", U'\U0001F600', false},
                      TWidthRow{"PrivateUse", U'\uE000', false}, TWidthRow{"Surrogate", char32_t{0xD800}, false},
                      TWidthRow{"BeyondUnicode", char32_t{0x110000}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
