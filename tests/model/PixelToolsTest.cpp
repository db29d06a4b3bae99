// The drawing tools on half-block pixels: what each paints, previews and
// picks on a small picture, and that every use is one step that undoes to
// the exact cells.
#include "CellPrinter.h"
#include "ToolArt.h"
#include "Pixels.h"
#include "tools/BrushTool.h"
#include "tools/EllipseTool.h"
#include "tools/LineTool.h"
#include "tools/PickerTool.h"
#include "tools/PixelFill.h"
#include "tools/RectangleTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The picture's pixels, one string per pixel row: a colour as a hex digit,
// '-' for a cell that holds another character.
std::vector<std::string> PixelArt(const TPicture& picture)
{
    std::vector<std::string> art;
    for (int y = 1; y <= 2 * picture.Rows(); ++y) {
        std::string line;
        for (int x = 1; x <= picture.Cols(); ++x) {
            const auto color = PixelAt(picture, x, y);
            line += !color ? '-' : "0123456789abcdef"[*color % 16];
        }
        art.push_back(line);
    }
    return art;
}

using TMaker = std::function<std::unique_ptr<TTool>(TToolContext&)>;

struct TPixelToolRow {
    const char* Name;
    TMaker Make;
    TCellPos From, To;
    bool Shift;
    std::vector<std::string> Expected; // 6 x 6 pixels
    const char* Step;                 // the step's name
};

void PrintTo(const TPixelToolRow& row, std::ostream* os) { *os << row.Name; }

// A tool on pixels, made with the arguments before the addressing.
template <typename T, typename... Args>
TMaker Maker(Args... args)
{
    return [=](TToolContext& context) { return std::make_unique<T>(context, args..., PixelAddressing()); };
}

class PixelToolTable : public testing::TestWithParam<TPixelToolRow> {};

TEST_P(PixelToolTable, PaintsPixelsAsOneStepThatUndoesExactly)
{
    const TPixelToolRow& row = GetParam();
    // A 6 x 3 picture: white pixels, one cell of a letter at (6, 3).
    TPicture picture(6, 3);
    picture.Set(6, 3, {U'a', 1, 0});
    const std::vector<TCell> before = tool_art::Snapshot(picture);
    TToolContext context(picture);
    context.Current = {U'x', 4, 0};
    std::vector<std::pair<std::string, TCellRecord>> steps;
    context.OnStep = [&](std::string_view name, TCellRecord record) { steps.emplace_back(name, std::move(record)); };
    const std::unique_ptr<TTool> tool = row.Make(context);

    tool->Press(row.From, {row.Shift, false});
    tool->Move(row.To, {row.Shift, false});
    tool->Release(row.To, {row.Shift, false});
    EXPECT_EQ(PixelArt(picture), row.Expected);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].first, row.Step);
    const std::vector<TCell> after = tool_art::Snapshot(picture);
    steps[0].second.Undo(picture);
    EXPECT_EQ(tool_art::Snapshot(picture), before);
    steps[0].second.Redo(picture);
    EXPECT_EQ(tool_art::Snapshot(picture), after);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PixelToolTable,
    testing::Values(
        TPixelToolRow{"BrushStroke", Maker<TBrushTool>(), {1, 2}, {4, 5}, false,
                      {"000000", "400000", "040000", "004000", "00040-", "00000-"}, "Inserisci"},
        TPixelToolRow{"LineShift", Maker<TLineTool>(), {1, 1}, {6, 2}, true,
                      {"444444", "000000", "000000", "000000", "00000-", "00000-"}, "Linea"},
        TPixelToolRow{"RectangleReversed", Maker<TRectangleTool>(false), {5, 5}, {2, 2}, false,
                      {"000000", "044440", "040040", "040040", "04444-", "00000-"}, "Rettangolo"},
        TPixelToolRow{"RectangleFilled", Maker<TRectangleTool>(true), {2, 3}, {3, 4}, false,
                      {"000000", "000000", "044000", "044000", "00000-", "00000-"}, "Rettangolo"},
        TPixelToolRow{"EllipseFilled", Maker<TEllipseTool>(true), {1, 1}, {5, 5}, false,
                      {"044400", "444440", "444440", "444440", "04440-", "00000-"}, "Ellisse"},
        TPixelToolRow{"OverALetterCell", Maker<TLineTool>(), {1, 5}, {6, 5}, false,
                      {"000000", "000000", "000000", "000000", "44444-", "00000-"}, "Linea"}));

TEST(PixelTools, FillStopsAtOtherColoursAndLetters)
{
    // Column 3 red from the top to pixel row 4; a letter at (3, 3) closes the wall.
    TPicture picture(5, 3);
    for (int y = 1; y <= 4; ++y)
        SetPixel(picture, 3, y, 4);
    picture.Set(3, 3, {U'#', 1, 0});
    TCellRecord record;
    EXPECT_EQ(PixelFloodFill(picture, {1, 1}, 12, record), 12u);
    EXPECT_EQ(PixelArt(picture),
              (std::vector<std::string>{"cc400", "cc400", "cc400", "cc400", "cc-00", "cc-00"}));
    // The same colour again paints nothing.
    TCellRecord again;
    EXPECT_EQ(PixelFloodFill(picture, {1, 1}, 12, again), 0u);
    EXPECT_TRUE(again.Empty());
    record.Undo(picture);
    EXPECT_EQ(PixelArt(picture),
              (std::vector<std::string>{"00400", "00400", "00400", "00400", "00-00", "00-00"}));
}

TEST(PixelTools, MirrorsWorkOnThePixelGrid)
{
    TPicture picture(4, 2);
    TToolContext context(picture);
    context.Current = {U'x', 4, 0};
    context.Mirror = {true, true};
    TBrushTool brush(context, PixelAddressing());
    brush.Press({1, 1});
    brush.Release({1, 1});
    // The mirror of the top-left pixel in Y is the lower half of the last row.
    EXPECT_EQ(PixelArt(picture), (std::vector<std::string>{"4004", "0000", "0000", "4004"}));
}

TEST(PixelTools, APreviewShowsTheShapeWithoutPaintingAndEscDropsIt)
{
    TPicture picture(4, 2);
    TToolContext context(picture);
    context.Current = {U'x', 4, 0};
    int steps = 0;
    context.OnStep = [&](std::string_view, TCellRecord) { ++steps; };
    TLineTool line(context, PixelAddressing());
    line.Press({1, 2});
    line.Move({4, 2});
    EXPECT_EQ(picture.At(2, 1), BlankCell);
    EXPECT_EQ(line.Shown(2, 1), (TCell{UpperHalfBlock, 0, 4}));
    EXPECT_EQ(line.Shown(2, 2), BlankCell);
    EXPECT_EQ(line.PreviewCells(), (TSpans{{1, 1, 4}}));
    line.Key({TToolKeyKind::Escape});
    EXPECT_TRUE(line.PreviewCells().empty());
    line.Release({4, 2});
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(picture.At(2, 1), BlankCell);
}

TEST(PixelTools, EraserPaintsTheBackgroundColourAndThePickerTakesAPixel)
{
    TPicture picture(3, 1);
    picture.Set(1, 1, {FullBlock, 4, 4});
    picture.Set(3, 1, {U'z', 7, 2});
    TToolContext context(picture);
    context.Current = {U'x', 12, 9};
    std::vector<TCell> picked;
    context.OnPicked = [&](const TCell& cell) { picked.push_back(cell); };
    TEraserTool eraser(context, PixelAddressing());
    eraser.Press({1, 2});
    eraser.Release({1, 2});
    EXPECT_EQ(picture.At(1, 1), (TCell{UpperHalfBlock, 4, 9}));

    TPickerTool picker(context, PixelAddressing());
    picker.Press({1, 1});
    picker.Release({1, 1});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (TCell{U'x', 4, 9}));
    // A cell of another character is picked whole; Alt picks with any tool.
    TBrushTool brush(context, PixelAddressing());
    brush.Press({3, 2}, {false, true});
    brush.Release({3, 2});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1], (TCell{U'z', 7, 2}));
    EXPECT_EQ(picture.At(3, 1), (TCell{U'z', 7, 2}));
}

} // namespace
