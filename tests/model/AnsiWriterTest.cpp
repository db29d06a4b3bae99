#include "formats/AnsiColors.h"
#include "formats/AnsiReader.h"
#include "formats/AnsiWriter.h"
#include "formats/Sauce.h"

#include "CellText.h"
#include "Palettes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const std::string E = "\x1B[";

std::string ArtOf(const TAnsiWriteResult& written)
{
    return written.Bytes.substr(0, written.Bytes.size() - Sauce::RecordSize - 1);
}

TEST(AnsiWriter, WritesTheSixteenByNameAndEndsRowsWithAReset)
{
    TPicture picture(3, 2, ReadBlank);
    picture.Set(1, 1, C('A', 5));
    picture.Set(2, 1, C('B', 5));
    picture.Set(1, 2, C('x', 0, 1));
    picture.Set(2, 2, C('y', 4, 12));
    picture.Set(3, 2, C('z', 4, 12));
    const TAnsiWriteResult written = WriteAnsi(picture, {});
    EXPECT_FALSE(written.Utf8);
    EXPECT_FALSE(written.Colors256);
    // Row 1 stops at its last cell that is not blank; row 2 reaches the last
    // column, where the cursor wraps by itself.
    EXPECT_EQ(ArtOf(written), E + "0;31mAB" + E + "0m\r\n" + E + "0;1;37;40mx" + E + "0;1;31;5;44myz" + E + "0m");
}

TEST(AnsiWriter, IrcToAnsiToIrcKeepsEveryCellOfTheSixteen)
{
    // Every font on every background, the default among them, and characters
    // of CP437.
    TPicture picture(17, 17, ReadBlank);
    const std::u32string chars = U"A\u2588\u2580\u2584 \u2591\u00E9\u263A1,";
    for (int f = 0; f <= 16; ++f)
        for (int b = 0; b <= 16; ++b)
            picture.Set(b + 1, f + 1,
                        C(chars[static_cast<std::size_t>(f + b) % chars.size()], f == 16 ? D : static_cast<std::uint8_t>(f),
                          b == 16 ? D : static_cast<std::uint8_t>(b)));
    TPictureInfo info;
    info.Title = "Prova";
    const TAnsiWriteResult written = WriteAnsi(picture, info);
    EXPECT_FALSE(written.Utf8);
    EXPECT_FALSE(written.Colors256);
    const TAnsiReadResult read = ReadAnsi(written.Bytes);
    EXPECT_EQ(read.Skipped, 0);
    EXPECT_EQ(read.Picture.Cols(), 17);
    EXPECT_EQ(read.Picture.Rows(), 17);
    EXPECT_EQ(read.Info.Flags & IceColorFlag, IceColorFlag);
    EXPECT_EQ(CellsOf(read.Picture, picture.Bounds()), CellsOf(picture, picture.Bounds()));
}

// Colours 16..98 are written as an entry of the 256-colour cube and greys
// and read back as the nearest of the 99 to that entry. Most come back as
// themselves; the darkest row (16..27, darker than the table's darkest
// level) and two others come back as the nearest colour the table reaches,
// and six as the colour of the sixteen that looks the same.
TEST(AnsiWriter, ExtendedColoursGoThroughThe256ColourTable)
{
    const std::map<int, int> changed = {
        {16, 28}, {17, 28}, {18, 92}, {19, 32}, {20, 32}, {21, 91}, {22, 91}, {23, 90},
        {24, 36}, {25, 36}, {26, 38}, {27, 28}, {29, 5},  {35, 47},                     // nearest reached
        {52, 4},  {54, 8},  {58, 11}, {62, 13}, {88, 1},  {98, 0}};                     // the same display colour
    TPicture picture(ColorCount - 16, 1, ReadBlank);
    for (int n = 16; n < ColorCount; ++n)
        picture.Set(n - 15, 1, C('#', static_cast<std::uint8_t>(n), 1));
    const TAnsiWriteResult written = WriteAnsi(picture, {});
    EXPECT_TRUE(written.Colors256);
    EXPECT_NE(written.Bytes.find(E + "0;38;5;196;48;5;0m"), std::string::npos); // 52, ff0000, on black
    const TAnsiReadResult read = ReadAnsi(written.Bytes);
    for (int n = 16; n < ColorCount; ++n) {
        const TCell cell = read.Picture.At(n - 15, 1);
        EXPECT_EQ(cell.Back, 1);
        const auto other = changed.find(n);
        EXPECT_EQ(cell.Font, other == changed.end() ? n : other->second) << "colour " << n;
        if (other != changed.end() && other->first >= 52) {
            EXPECT_EQ(ClientPalette[static_cast<std::size_t>(n)], ClientPalette[cell.Font]);
        }
    }
}

TEST(AnsiWriter, CharactersBeyondCp437MakeItUtf8)
{
    TPicture picture(3, 1, ReadBlank);
    picture.Set(1, 1, C(U'\u2588'));
    picture.Set(2, 1, C(U'\u20AC'));
    picture.Set(3, 1, C(U'\u2192')); // the glyph of byte 26, which ends the art
    const TAnsiWriteResult written = WriteAnsi(picture, {});
    EXPECT_TRUE(written.Utf8);
    EXPECT_EQ(ArtOf(written), "\u2588\u20AC\u2192" + E + "0m");
    const TAnsiReadResult read = ReadAnsi(written.Bytes);
    EXPECT_TRUE(read.Utf8);
    EXPECT_EQ(CellsOf(read.Picture, picture.Bounds()), CellsOf(picture, picture.Bounds()));
}

TEST(AnsiWriter, TheSauceRecordCarriesTheInfoAndTheSize)
{
    TPicture picture(5, 4, ReadBlank);
    picture.Set(1, 1, C('A'));
    TPictureInfo info{"Titolo", "Autrice", "Gruppo", "20261216", 0, 0, 0x12 | IceColorFlag};
    const TAnsiWriteResult written = WriteAnsi(picture, info);
    const std::optional<Sauce::TFound> sauce = Sauce::Read(written.Bytes);
    ASSERT_TRUE(sauce);
    EXPECT_EQ(sauce->Info.Title, "Titolo");
    EXPECT_EQ(sauce->Info.Author, "Autrice");
    EXPECT_EQ(sauce->Info.Group, "Gruppo");
    EXPECT_EQ(sauce->Info.Date, "20261216");
    EXPECT_EQ(sauce->Info.Width, 5);
    EXPECT_EQ(sauce->Info.Height, 4);
    EXPECT_EQ(sauce->Info.Flags, 0x12); // no bright background: no iCE
    EXPECT_EQ(sauce->FontName, "IBM VGA");
    EXPECT_EQ(sauce->DataSize, ArtOf(written).size());
    // Read back: the same size, empty rows at the end included.
    const TAnsiReadResult read = ReadAnsi(written.Bytes);
    EXPECT_EQ(read.Picture.Cols(), 5);
    EXPECT_EQ(read.Picture.Rows(), 4);
}

TEST(AnsiColors, TheSixteenMapByNameBothWays)
{
    for (int ansi = 0; ansi < 16; ++ansi)
        EXPECT_EQ(AnsiColors::IrcToAnsi(AnsiColors::AnsiToIrc[static_cast<std::size_t>(ansi)]), ansi);
    EXPECT_EQ(AnsiColors::Xterm256ToIrc(3), 7);   // yellow (brown)
    EXPECT_EQ(AnsiColors::Xterm256ToIrc(15), 0);  // bright white
    EXPECT_EQ(AnsiColors::Xterm256Rgb(16), 0x000000u);
    EXPECT_EQ(AnsiColors::Xterm256Rgb(231), 0xffffffu);
    EXPECT_EQ(AnsiColors::Xterm256Rgb(232), 0x080808u);
}

} // namespace
