/*
 * Checks how an RGBA image becomes a picture whose cells each show two pixels, one above the
 * other. The tests follow the stages of the import: choosing the pixel size, scaling in linear
 * light, matching to the palette with or without dithering, and packing pixel pairs into
 * half-block cells. TTestImage supplies the pixels, Options the settings, and Cells flattens the
 * result for comparison. Colours mostly come from the palette itself, so the expected indices can
 * be stated exactly.
 */
#include "ImageImport.h"

#include "CellPrinter.h"
#include "Palettes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// In the tables below a cell reads character, foreground, background: {Upper, 4, 9} shows colour 4
// in the top half and 9 in the bottom half, and {Lower, 4, 99} shows 4 below the default colour.
constexpr char32_t Upper = UpperHalfBlock, Lower = LowerHalfBlock, Full = FullBlock;

struct TRGBA {
    // Alpha defaults to opaque, so a pixel written with three numbers hides what is behind it.
    std::uint8_t R, G, B, A = 255;
};

// A small RGBA image held in memory, rows padded to show that the stride counts.
struct TTestImage {
    // Width must stay declared before Bytes: the size of Bytes comes from Stride(), which reads
    // Width, and members are initialised in the order of their declaration.
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Bytes;

    // Needs width * height pixels, row by row from the top; the count is not checked. The 0xAB
    // fill stays in the 8 padding bytes of each row, so code that took rows as packed would read
    // it as colour from the second row on.
    TTestImage(int width, int height, const std::vector<TRGBA>& pixels)
        : Width(width)
        , Height(height)
        , Bytes(static_cast<std::size_t>(Stride()) * height, 0xAB)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const TRGBA& p = pixels[static_cast<std::size_t>(y * width + x)];
                std::uint8_t* out = Bytes.data() + y * Stride() + 4 * x;
                out[0] = p.R, out[1] = p.G, out[2] = p.B, out[3] = p.A;
            }
    }
    int Stride() const { return 4 * Width + 8; }
    // The view is made from a pointer into Bytes, so the image must outlive its use.
    TImageView View() const { return {Bytes.data(), Width, Height, Stride()}; }
};

// Takes the pixel straight from the palette, so that colour n is an exact match. Where two entries
// hold the same colour the import may answer with the other index, as the 98 and 88 case below
// shows.
TRGBA Color(int n, std::uint8_t alpha = 255)
{
    const TRGB c = ClientPalette[static_cast<std::size_t>(n)];
    return {c.R, c.G, c.B, alpha};
}

TImageImportOptions Options(int width, int colors = 16, EDither dither = EDither::None)
{
    // Fields not set here, such as Transparent and AlphaThreshold, keep the defaults of the type;
    // tests that need other values change them on the returned copy.
    TImageImportOptions options;
    options.Width = width;
    options.Colors = colors;
    options.Dither = dither;
    return options;
}

std::vector<TCell> Cells(const TPicture& picture)
{
    std::vector<TCell> cells;
    // Row by row from the top left, the order in which the expected cells are listed. Positions
    // count from 1 and At takes the column first.
    for (int r = 1; r <= picture.Rows(); ++r)
        for (int c = 1; c <= picture.Cols(); ++c)
            cells.push_back(picture.At(c, r));
    return cells;
}

struct TSizeCase {
    // Cells is the width asked for, while Size is in pixels: a cell is one pixel wide and two
    // high.
    int ImageWidth, ImageHeight, Cells;
    TPixelSize Size;
};

TEST(ImageImportTest, PixelSizeFollowsTheAspect)
{
    // The height follows the width: 51 * 80 / 100 = 40.8 gives 41 rows. If that is too tall, the
    // height is fixed at 60000 and the width follows instead: 3 * 60000 / 1000 = 180.
    const std::vector<TSizeCase> cases = {
        {100, 50, 80, {80, 40}},
        {100, 51, 80, {80, 41}},          // odd pixel rows
        {4000, 3000, 200, {200, 150}},
        {2, 4, 2, {2, 4}},
        {10, 10, 0, {1, 1}},              // at least one cell
        {10, 10, -5, {1, 1}},
        {10, 10, 1'000'000'000, {1000, 1000}}, // clamped to the widest picture
        {100000, 1, 80, {80, 1}},         // at least one pixel row
        {3, 1000, 1000, {180, 60000}},    // too tall: narrower, as tall as a picture can be
        {1, 1'000'000, 1000, {1, 60000}},
        {0, 10, 80, {0, 0}},
        {10, 0, 80, {0, 0}},
        {-3, 10, 80, {0, 0}},
    };
    for (const auto& c : cases) {
        const TPixelSize size = ImportPixelSize(c.ImageWidth, c.ImageHeight, c.Cells);
        EXPECT_EQ(size.Width, c.Size.Width) << c.ImageWidth << "x" << c.ImageHeight << " at " << c.Cells;
        EXPECT_EQ(size.Height, c.Size.Height) << c.ImageWidth << "x" << c.ImageHeight << " at " << c.Cells;
    }
}

struct TKnownCase {
    const char* Name;
    int Width, Height;
    // Pixels and Cells both run row by row, so a 2x4 image lists two pixels for each row and
    // expects two cells for each pair of rows.
    std::vector<TRGBA> Pixels;
    TImageImportOptions Options;
    int Cols, Rows;
    std::vector<TCell> Cells;
};

TEST(ImageImportTest, SmallImagesGiveKnownCells)
{
    const TRGBA red = Color(4), green = Color(9), blue = Color(12), yellow = Color(8);
    TImageImportOptions toThree = Options(2);
    // With a colour chosen, a transparent pixel is an ordinary pixel of that colour. The same
    // image thus gives {Upper, 3, 4} here, but {Lower, 4, 99} where the default must show in the
    // top half.
    toThree.Transparent = 3;
    TImageImportOptions oneToThree = Options(1);
    oneToThree.Transparent = 3;
    TImageImportOptions halfAlpha = Options(2);
    // The threshold itself counts as opaque: alpha 199 is transparent and 200 is not.
    halfAlpha.AlphaThreshold = 200;
    // With one cell asked for, the 2x4 image shrinks to 1x2 pixels, each the mean of a 2x2
    // quarter. The quarters are flat, so the mean is still an exact palette colour.
    const std::vector<TKnownCase> cases = {
        {"2x4, four colours, one row each", 2, 4, {red, red, green, green, blue, blue, yellow, yellow}, Options(2), 2, 2,
         {{Upper, 4, 9}, {Upper, 4, 9}, {Upper, 12, 8}, {Upper, 12, 8}}},
        {"2x4, four colours, a column each half", 2, 4, {red, green, red, green, blue, yellow, blue, blue}, Options(2), 2, 2,
         // A one-colour block before other cells is written as a space on its colour (ShorterRow).
         {{Full, 4, 4}, {Full, 9, 9}, {U' ', 8, 12}, {Upper, 8, 12}}},
        {"2x4 at one cell: each 2x2 quarter flat", 2, 4, {red, red, red, red, blue, blue, blue, blue}, Options(1), 1, 1,
         {{Upper, 4, 12}}},
        {"2x2, four colours: two cells", 2, 2, {red, green, blue, yellow}, Options(2), 2, 1,
         {{Upper, 4, 12}, {Upper, 9, 8}}},
        {"exact colours survive dithering", 2, 2, {red, green, blue, yellow}, Options(2, 16, EDither::FloydSteinberg), 2, 1,
         {{Upper, 4, 12}, {Upper, 9, 8}}},
        {"an extended colour with 99 colours", 1, 2, {Color(61), Color(93)}, Options(1, 99), 1, 1, {{Upper, 61, 93}}},
        {"white and black are 0 and 1 among the 99", 1, 2, {Color(98), Color(88)}, Options(1, 99), 1, 1, {{Upper, 0, 1}}},
        {"transparent pixels take the default", 2, 2, {Color(4, 0), red, red, Color(4, 0)}, Options(2), 2, 1,
         {{Lower, 4, 99}, {Upper, 4, 99}}},
        {"transparent pixels take a chosen colour", 2, 2, {Color(4, 0), red, red, Color(4, 0)}, toThree, 2, 1,
         {{Upper, 3, 4}, {Upper, 4, 3}}},
        {"alpha below the threshold is transparent", 2, 2, {Color(4, 199), Color(4, 200), Color(4, 255), Color(4, 0)},
         halfAlpha, 2, 1, {{Lower, 4, 99}, {Upper, 4, 99}}},
        {"odd pixel rows: the last lower half transparent", 2, 3, {red, green, blue, yellow, red, red}, Options(2), 2, 2,
         {{Upper, 4, 12}, {Upper, 9, 8}, {Upper, 4, 99}, {Upper, 4, 99}}},
        {"odd rows with a chosen transparent colour", 1, 3, {red, red, red}, oneToThree, 1, 2, {{Full, 4, 4}, {Upper, 4, 3}}},
    };
    for (const auto& c : cases) {
        const TTestImage image(c.Width, c.Height, c.Pixels);
        const TPicture picture = ImageToPicture(image.View(), c.Options);
        EXPECT_EQ(picture.Cols(), c.Cols) << c.Name;
        EXPECT_EQ(picture.Rows(), c.Rows) << c.Name;
        EXPECT_EQ(Cells(picture), c.Cells) << c.Name;
    }
}

TEST(ImageImportTest, TheSixteenNeverGiveExtendedColours)
{
    // The pixels are opaque extended colours, so an index of 16 or more could only come from the
    // matching and not from transparency.
    const TTestImage image(2, 2, {Color(61), Color(40), Color(93), Color(77)});
    for (const EDither dither : {EDither::None, EDither::FloydSteinberg}) {
        const TPixelImage pixels = ImageToPixels(image.View(), Options(2, 16, dither));
        for (const std::uint8_t color : pixels.Colors)
            EXPECT_LT(color, 16);
    }
}

TEST(ImageImportTest, AveragesInLinearLightAndByAlpha)
{
    struct TCase {
        const char* Name;
        int Width;
        std::vector<TRGBA> Pixels;
        // Colour here is not scaled down by alpha: a red pixel beside a transparent one gives R =
        // 1 with A = 0.5.
        TLinearPixel Expected;
    };
    // Bytes 0 and 255 are 0 and 1 in linear light, so their mean is 0.5; averaging the bytes first
    // would give about 0.21. With no opaque pixel the total weight is zero, and the result must be
    // zeros instead of a division by zero.
    const std::vector<TCase> cases = {
        {"black and white: half the light", 2, {{0, 0, 0}, {255, 255, 255}}, {0.5f, 0.5f, 0.5f, 1}},
        {"a transparent pixel lends no colour", 2, {{255, 0, 0}, {0, 255, 0, 0}}, {1, 0, 0, 0.5f}},
        {"three into one: thirds", 3, {{255, 0, 0}, {255, 0, 0}, {0, 0, 0}}, {2.0f / 3, 0, 0, 1}},
        {"nothing opaque", 2, {{255, 0, 0, 0}, {0, 255, 0, 0}}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TTestImage image(c.Width, 1, c.Pixels);
        const auto scaled = ScaleImage(image.View(), 1, 1);
        ASSERT_EQ(scaled.size(), 1u) << c.Name;
        EXPECT_NEAR(scaled[0].R, c.Expected.R, 1e-5) << c.Name;
        EXPECT_NEAR(scaled[0].G, c.Expected.G, 1e-5) << c.Name;
        EXPECT_NEAR(scaled[0].B, c.Expected.B, 1e-5) << c.Name;
        EXPECT_NEAR(scaled[0].A, c.Expected.A, 1e-5) << c.Name;
    }
}

TEST(ImageImportTest, ScalingSplitsPixelsByTheAreaUnderEachOutput)
{
    // Three pixels into two: the middle one is shared half and half.
    const TTestImage image(3, 1, {{255, 0, 0}, {0, 0, 0}, {0, 0, 255}});
    // Each output covers 1.5 source pixels: one whole red pixel and half of the black one, so R =
    // 1 / 1.5 = 2/3. Blue mirrors this on the right.
    const auto scaled = ScaleImage(image.View(), 2, 1);
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_NEAR(scaled[0].R, 2.0f / 3, 1e-5);
    EXPECT_NEAR(scaled[1].B, 2.0f / 3, 1e-5);
    // Enlarging repeats pixels.
    const auto enlarged = ScaleImage(image.View(), 6, 2);
    ASSERT_EQ(enlarged.size(), 12u);
    // The output has 6 columns, so 0 and 1 start its first row and 6 and 7 its second; all four
    // lie within the red pixel.
    for (const int x : {0, 1, 6, 7})
        EXPECT_FLOAT_EQ(enlarged[static_cast<std::size_t>(x)].R, 1.0f) << x;
    EXPECT_FLOAT_EQ(enlarged[5].B, 1.0f);
}

TEST(ImageImportTest, DegenerateImagesGiveAnEmptyPicture)
{
    const std::vector<std::uint8_t> bytes(64, 255);
    // The last view has a stride of 4 although two RGBA pixels take 8 bytes.
    const std::vector<TImageView> views = {
        {nullptr, 2, 2, 8}, {bytes.data(), 0, 2, 8}, {bytes.data(), 2, 0, 8},
        {bytes.data(), -2, 2, 8}, {bytes.data(), 2, 2, 4}, // rows overlapping
    };
    for (const auto& view : views) {
        const TPicture picture = ImageToPicture(view, Options(80));
        EXPECT_EQ(picture.Cols(), 0);
        EXPECT_EQ(picture.Rows(), 0);
    }
}

TEST(ImageImportTest, BottomUpRowsWithANegativeStride)
{
    const TTestImage image(1, 2, {Color(4), Color(12)});
    // Starts at the second stored row and steps back, so colour 12 comes out on top of 4.
    const TImageView flipped{image.Bytes.data() + image.Stride(), 1, 2, -image.Stride()};
    EXPECT_EQ(Cells(ImageToPicture(flipped, Options(1))), (std::vector<TCell>{{Upper, 12, 4}}));
}

TEST(ImageImportTest, AnySizeGivesAPictureOfPixelCells)
{
    std::uint32_t seed = 12345;
    // A fixed seed gives the same pixels on each run, so a failure can be repeated. The arithmetic
    // wraps in 32 bits, which is defined for unsigned values.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const int width : {1, 2, 3, 7, 64})
        for (const int height : {1, 2, 3, 5, 61})
            for (const int cells : {1, 2, 3, 80}) {
                std::vector<TRGBA> pixels(static_cast<std::size_t>(width * height));
                for (auto& p : pixels) {
                    const std::uint32_t v = next();
                    // An odd v makes the pixel opaque and an even one uses its low byte as alpha,
                    // so both kinds are mixed in an image.
                    p = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v & 1 ? 255 : v)};
                }
                const TTestImage image(width, height, pixels);
                const TPixelSize size = ImportPixelSize(width, height, cells);
                // Parity varies the dithering and the palette with the sizes, without a loop for
                // either.
                const EDither dither = (width + height + cells) % 2 ? EDither::FloydSteinberg : EDither::None;
                const TPicture picture = ImageToPicture(image.View(), Options(cells, cells % 2 ? 99 : 16, dither));
                ASSERT_EQ(picture.Cols(), size.Width);
                // Rounded up, because an odd last pixel row still needs a cell row.
                ASSERT_EQ(picture.Rows(), (size.Height + 1) / 2);
                for (const TCell& cell : Cells(picture))
                    ASSERT_TRUE(CellPixels(cell)) << width << "x" << height << " at " << cells;
            }
    // The widest picture from a one-pixel image.
    const TTestImage dot(1, 1, {Color(5)});
    const TPicture wide = ImageToPicture(dot.View(), Options(5000, 99, EDither::FloydSteinberg));
    // The request for 5000 is clamped to MaxCols. A square image then has as many pixel rows as
    // columns, hence half as many cell rows.
    EXPECT_EQ(wide.Cols(), TPicture::MaxCols);
    EXPECT_EQ(wide.Rows(), TPicture::MaxCols / 2);
    EXPECT_EQ(wide.At(TPicture::MaxCols, TPicture::MaxCols / 2), (TCell{Full, 5, 5}));
}

} // namespace
