/*
 * Drives the drawing tools through presses, moves, releases, hovering and keys on a small picture,
 * then compares cells, previews and reported steps. The tools take their paint, insert mode, brush
 * and mirrors from one shared context and write into the fixture's picture. A finished use that
 * changed cells arrives through OnStep with a TCellRecord, which can undo and redo it; a picked
 * cell arrives through OnPicked instead. Previews must leave the picture alone until the button is
 * released.
 */
#include "ToolArt.h"
#include "tools/BrushTool.h"
#include "tools/EllipseTool.h"
#include "tools/FillTool.h"
#include "tools/LineTool.h"
#include "tools/PickerTool.h"
#include "tools/RectangleTool.h"
#include "tools/Shapes.h"
#include "tools/TextTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tool_art::Art;
using tool_art::Patterned;
using tool_art::Snapshot;

// One step as a tool reported it. The callback receives the name as a view, so it is copied into a
// string that outlives the call.
struct TStep {
    std::string Tool;
    TCellRecord Record;
};

class ToolsTest : public testing::Test {
protected:
    ToolsTest()
    {
        // The pattern uses the letters a to z only, so a written '@' always differs from the cell
        // it replaces.
        Context.Current = {U'@', 4, 8};
        Context.OnStep = [this](std::string_view tool, TCellRecord record) {
            Steps.push_back({std::string(tool), std::move(record)});
        };
        Context.OnPicked = [this](const TCell& cell) { Picked.push_back(cell); };
    }

    // The picture's cells as '#' where they differ from the patterned start.
    std::vector<std::string> Changed() const
    {
        // The start is built afresh at the picture's size, so this holds only for tests that began
        // with Patterned. A cell rewritten with its old value does not count as changed.
        const TPicture start = Patterned(Picture.Cols(), Picture.Rows());
        TSpans spans;
        for (int row = 1; row <= Picture.Rows(); ++row)
            for (int col = 1; col <= Picture.Cols(); ++col)
                if (Picture.At(col, row) != start.At(col, row))
                    spans.push_back({row, col, col});
        return Art(spans, Picture.Bounds());
    }

    // Declared before Context, which is built from it: members are initialised in the order of
    // declaration. Tests assign new pictures to this same object, and the tools then work on the
    // new cells.
    TPicture Picture = Patterned(12, 8);
    TToolContext Context{Picture};
    std::vector<TStep> Steps;
    std::vector<TCell> Picked;
};

TEST_F(ToolsTest, CellRecordGivesBackCellsWrittenTwice)
{
    const std::vector<TCell> before = Snapshot(Picture);
    TCellRecord record;
    // Cell (2, 2) gets '1' here and '2' from the next line. Undo must therefore put '1' back
    // before the original cell; in the other order '1' would remain.
    record.Write(Picture, 2, 2, {U'1', 1, 1});
    record.Paint(Picture, TSpan{2, 1, 4}, TCellPaint{U'2', std::nullopt, std::nullopt});
    record.Write(Picture, 3, 2, Picture.At(3, 2)); // no change: not kept
    record.Write(Picture, 0, 2, {U'x', 1, 1});     // outside: ignored
    const std::vector<TCell> after = Snapshot(Picture);
    // One write plus the four cells of the span: (2, 2) counts twice among the changes, yet
    // Touched lists it once, inside a single span.
    EXPECT_EQ(record.Changes(), 5u);
    EXPECT_EQ(record.Touched(), (TSpans{{2, 1, 4}}));
    record.Undo(Picture);
    EXPECT_EQ(Snapshot(Picture), before);
    record.Redo(Picture);
    EXPECT_EQ(Snapshot(Picture), after);
}

TEST_F(ToolsTest, BrushStrokeIsOneStepInTheInsertMode)
{
    // Only the font colour is written, so a cell whose font is already 4 would not show as
    // changed. In the pattern those are the cells where column plus row is 4 or 20, and the stroke
    // covers none of them.
    Context.Mode = TInsertMode::FontOnly;
    Context.BrushWidth = 3;
    Context.BrushHeight = 2;
    TBrushTool brush(Context);
    const TCell was = Picture.At(5, 4);
    brush.Press({3, 3}); // the stamp: columns 2..4, rows 3..4
    brush.Move({5, 3});
    // Between (5, 3) and (8, 5) the stamp also lands at (6, 4) and (7, 4). That gives columns 2 to
    // 8 in row 4 and 5 to 9 in row 5, while row 6 gets only 7 to 9, from the last stamp.
    brush.Move({8, 5}); // a jump: the cells between are painted too
    brush.Release({8, 5});
    EXPECT_EQ(Changed(), (std::vector<std::string>{
                             "............",
                             "............",
                             ".#####......",
                             ".#######....",
                             "....#####...",
                             "......###...",
                             "............",
                             "............",
                         }));
    // Character and background are those saved before the stroke; only the font colour is the
    // current one.
    EXPECT_EQ(Picture.At(5, 4), (TCell{was.Char, 4, was.Back}));
    ASSERT_EQ(Steps.size(), 1u);
    EXPECT_EQ(Steps[0].Tool, "Inserisci");
}

TEST_F(ToolsTest, EraserWritesTheBlankWithMirrors)
{
    // On 12 columns and 8 rows, column c mirrors to 13 - c and row r to 9 - r, so (2, 2) also
    // reaches columns 11 and row 7. With the one-cell brush that makes four changes.
    Context.Mirror = {true, true};
    TEraserTool eraser(Context);
    eraser.Press({2, 2});
    eraser.Release({2, 2});
    for (TCellPos cell : std::vector<TCellPos>{{2, 2}, {11, 2}, {2, 7}, {11, 7}})
        EXPECT_EQ(Picture.At(cell.Col, cell.Row), BlankCell);
    // at() throws when no step was reported, so the test fails there instead of reading past the
    // end.
    EXPECT_EQ(Steps.at(0).Tool, "Cancella");
    EXPECT_EQ(Steps.at(0).Record.Changes(), 4u);
}

// Hovered, a brush shows what a press there would paint, and changes nothing.
TEST_F(ToolsTest, HoveredBrushShowsItsStampUntilThePointerLeaves)
{
    const std::vector<TCell> before = Snapshot(Picture);
    // An even-sized stamp extends right and down from the pointer: columns 3 and 4, mirrored to 10
    // and 9.
    Context.BrushWidth = 2;
    Context.BrushHeight = 2;
    Context.Mirror = {true, false};
    TBrushTool brush(Context);
    brush.Hover(TCellPos{3, 3});
    // The stamp at (3, 3)-(4, 4) and its mirror image, as a press would paint.
    EXPECT_EQ(Art(brush.PreviewCells(), Picture.Bounds()), (std::vector<std::string>{
                                                               "............",
                                                               "............",
                                                               "..##....##..",
                                                               "..##....##..",
                                                               "............",
                                                               "............",
                                                               "............",
                                                               "............",
                                                           }));
    // Inside the stamp Shown gives the paint, outside it the picture's own cell.
    EXPECT_EQ(brush.Shown(4, 4), (TCell{U'@', 4, 8}));
    EXPECT_EQ(brush.Shown(5, 4), Picture.At(5, 4));
    // No position means that the pointer has left the picture; the preview must go without a
    // press.
    brush.Hover(std::nullopt);
    EXPECT_TRUE(brush.PreviewCells().empty());
    EXPECT_EQ(Snapshot(Picture), before);
    EXPECT_TRUE(Steps.empty());
}

// A brush made of cells shows and stamps its own cells, its blank ones
// transparent, carried by its middle cell.
TEST_F(ToolsTest, BrushMadeOfCellsIsShownAndStampedWithItsOwnCells)
{
    TPicture block(3, 1);
    block.Set(1, 1, {U'x', 2, 3});
    block.Set(3, 1, {U'z', 5, 6}); // (2, 1) stays the blank: transparent
    Context.BrushBlock = std::make_shared<const TPicture>(block);
    TBrushTool brush(Context);
    brush.Hover(TCellPos{5, 2});
    // The block's three columns lie around the pointer, 4 to 6. The preview's span includes the
    // transparent middle cell, for which Shown gives back the picture's cell.
    EXPECT_EQ(brush.PreviewCells(), (TSpans{{2, 4, 6}}));
    EXPECT_EQ(brush.Shown(4, 2), (TCell{U'x', 2, 3}));
    EXPECT_EQ(brush.Shown(5, 2), Picture.At(5, 2));
    EXPECT_EQ(brush.Shown(6, 2), (TCell{U'z', 5, 6}));
    EXPECT_TRUE(Steps.empty());

    brush.Press({5, 2});
    EXPECT_TRUE(brush.PreviewCells().empty()) << "a use hides what hovering showed";
    // No move comes before this release, yet row 3 is painted too: the release itself extends the
    // stroke to its cell.
    brush.Release({5, 3});
    EXPECT_EQ(Changed(), (std::vector<std::string>{
                             "............",
                             "...#.#......",
                             "...#.#......",
                             "............",
                             "............",
                             "............",
                             "............",
                             "............",
                         }));
    EXPECT_EQ(Picture.At(6, 3), (TCell{U'z', 5, 6}));
    ASSERT_EQ(Steps.size(), 1u);
}

TEST_F(ToolsTest, ShapesArePreviewedAndPaintedOnRelease)
{
    // One shape to drag, with a factory so that each case gets a fresh tool on the fixture's
    // context. Name must equal both the tool's own name and the one in its step. With Shift the
    // height follows the longer side: the drag spans 6 columns, so the end row becomes 2 + 6 = 8.
    struct TCase {
        std::string Name;
        std::function<std::unique_ptr<TTool>(TToolContext&)> Make;
        bool Shift;
        TSpans Expected; // from (3, 2) to (9, 6), or with Shift to (9, 8)
    };
    const std::vector<TCase> cases = {
        {"Linea", [](TToolContext& c) { return std::make_unique<TLineTool>(c); }, false, LineSpans({3, 2}, {9, 6})},
        {"Linea", [](TToolContext& c) { return std::make_unique<TLineTool>(c); }, true, LineSpans({3, 2}, {9, 8})},
        {"Rettangolo", [](TToolContext& c) { return std::make_unique<TRectangleTool>(c, false); }, false,
         RectangleSpans({3, 2}, {9, 6}, false)},
        {"Rettangolo", [](TToolContext& c) { return std::make_unique<TRectangleTool>(c, true); }, true,
         RectangleSpans({3, 2}, {9, 8}, true)},
        {"Ellisse", [](TToolContext& c) { return std::make_unique<TEllipseTool>(c, false); }, false,
         EllipseSpans({3, 2}, {9, 6}, false)},
        {"Ellisse", [](TToolContext& c) { return std::make_unique<TEllipseTool>(c, true); }, false,
         EllipseSpans({3, 2}, {9, 6}, true)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name + (c.Shift ? " with Shift" : ""));
        // The cases share the fixture, so the picture and the steps are reset; otherwise the last
        // shape would count as changed.
        Picture = Patterned(12, 8);
        Steps.clear();
        const std::unique_ptr<TTool> tool = c.Make(Context);
        EXPECT_EQ(tool->Name(), c.Name);
        tool->Press({3, 2});
        // A passing end point, whose shape must be gone from the preview after the next move.
        tool->Move({5, 7});
        tool->Move({9, 6}, {c.Shift, false});
        // Only the preview shows the shape, in the current paint.
        EXPECT_EQ(Changed(), Art({}, Picture.Bounds()));
        // Both sides are drawn as text because the same cells may be split into spans in different
        // ways.
        EXPECT_EQ(Art(tool->Preview().Spans, Picture.Bounds()), Art(c.Expected, Picture.Bounds()));
        const TCellPos first{c.Expected.front().Left, c.Expected.front().Row};
        EXPECT_EQ(tool->Preview().Shown(Picture, first.Col, first.Row), Context.Current);
        // Release gets the same Shift as the last move, so the painted shape must match the one
        // previewed.
        tool->Release({9, 6}, {c.Shift, false});
        EXPECT_TRUE(tool->Preview().Empty());
        EXPECT_EQ(Changed(), Art(c.Expected, Picture.Bounds()));
        ASSERT_EQ(Steps.size(), 1u);
        EXPECT_EQ(Steps[0].Tool, c.Name);
    }
}

TEST_F(ToolsTest, EscapeDropsTheShape)
{
    TRectangleTool rectangle(Context, true);
    rectangle.Press({2, 2});
    rectangle.Move({6, 6});
    // The drag is dropped while the button is still down, so the move and release that follow must
    // neither start the shape again nor report a step.
    rectangle.Key({TToolKeyKind::Escape});
    EXPECT_TRUE(rectangle.Preview().Empty());
    rectangle.Move({7, 7});
    rectangle.Release({7, 7});
    EXPECT_EQ(Snapshot(Picture), Snapshot(Patterned(12, 8)));
    EXPECT_TRUE(Steps.empty());
}

TEST_F(ToolsTest, FillPaintsTheAreaAndItsMirror)
{
    // The walls at columns 4 and 9 mirror each other on 12 columns. The area at (1, 1) is columns
    // 1 to 3, its mirror 10 to 12, and the four columns between the walls must stay blank.
    Picture = TPicture(12, 8);
    for (int row = 1; row <= 8; ++row)
        for (int col : {4, 9})
            Picture.Set(col, row, {U'|', 1, 0});
    Context.Mirror = {true, false};
    TFillTool fill(Context);
    fill.Press({1, 1});
    fill.Release({1, 1});
    // The area left of the first wall and, mirrored, the one right of the second.
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 12; ++col) {
            const bool painted = col <= 3 || col >= 10;
            EXPECT_EQ(Picture.At(col, row) == Context.Current, painted) << col << "," << row;
        }
    ASSERT_EQ(Steps.size(), 1u);
    EXPECT_EQ(Steps[0].Tool, "Riempimento");
    // Two areas of three columns by eight rows, 48 cells, each changed once.
    EXPECT_EQ(Steps[0].Record.Changes(), 2u * 3u * 8u);
}

TEST_F(ToolsTest, PickerTakesTheCellAlsoByAltClick)
{
    TPickerTool picker(Context);
    picker.Press({5, 3});
    picker.Release({5, 3});
    EXPECT_EQ(Context.Current, Picture.At(5, 3));
    TLineTool line(Context);
    // The second flag is Alt. It turns this press into a pick, so the move and release after it
    // must draw nothing.
    line.Press({7, 2}, {false, true});
    line.Move({9, 6});
    EXPECT_TRUE(line.Preview().Empty());
    line.Release({9, 6});
    EXPECT_EQ(Context.Current, Picture.At(7, 2));
    // Both picks are reported, in order, with the whole cell; picking changes the current paint
    // but is not a step.
    EXPECT_EQ(Picked, (std::vector<TCell>{Picture.At(5, 3), Picture.At(7, 2)}));
    EXPECT_TRUE(Steps.empty());
    EXPECT_EQ(Snapshot(Picture), Snapshot(Patterned(12, 8)));
}

TEST_F(ToolsTest, TextIsTypedUntilTheToolIsLeft)
{
    Picture = TPicture(8, 5);
    TTextTool text(Context);
    auto type = [&text](std::u32string keys) {
        for (char32_t ch : keys)
            text.Key({TToolKeyKind::Char, ch});
    };
    // The press sets the cursor and the column that Enter returns to. "Cia" fills columns 3 to 5,
    // and Backspace frees column 5 again. Then 'a', 'o' and two '!' fill columns 5 to 8, and what
    // follows finds no column left.
    text.Press({3, 2});
    text.Release({3, 2});
    type(U"Cia");
    text.Key({TToolKeyKind::Backspace}); // takes back the 'a'
    type(U"ao!!!!");                     // the last '!' falls beyond the right edge
    // The cursor goes to (3, 3). After two letters it stands at column 5, so two Lefts and an Up
    // bring it to (3, 2), on the C.
    text.Key({TToolKeyKind::Enter});
    type(U"s\u00E8");
    text.Key({TToolKeyKind::Left});
    text.Key({TToolKeyKind::Left});
    text.Key({TToolKeyKind::Up});
    type(U"\x07X");                      // a control character is not written; X replaces the C
    EXPECT_EQ(text.Cursor(), (TCellPos{4, 2}));
    // Typing stays one open use, even across rows and cursor moves; the step comes when the tool
    // is left.
    EXPECT_TRUE(Steps.empty());
    // A blank cell's character is zero, shown here as '.' so that rows can be compared as text.
    auto row = [this](int r) {
        std::u32string cells;
        for (int col = 1; col <= Picture.Cols(); ++col)
            cells += Picture.At(col, r).Char ? Picture.At(col, r).Char : U'.';
        return cells;
    };
    EXPECT_EQ(row(2), U"..Xiao!!");
    EXPECT_EQ(row(3), U"..s\u00E8....");
    EXPECT_EQ(Picture.At(5, 2), (TCell{U'a', 4, 8}));
    text.Leave();
    EXPECT_FALSE(text.Cursor());
    ASSERT_EQ(Steps.size(), 1u);
    EXPECT_EQ(Steps[0].Tool, "Testo");
    // One undo takes back the whole typing, including the C that X had replaced.
    Steps[0].Record.Undo(Picture);
    EXPECT_EQ(Snapshot(Picture), Snapshot(TPicture(8, 5)));
}

TEST_F(ToolsTest, BackspaceGivesBackTheCellUnderTheText)
{
    // Kept before typing: Backspace must restore this very cell, not write a blank.
    const TCell under = Picture.At(6, 4);
    TTextTool text(Context);
    text.Press({5, 4});
    text.Key({TToolKeyKind::Char, U'a'});
    text.Key({TToolKeyKind::Char, U'b'});
    text.Key({TToolKeyKind::Backspace});
    EXPECT_EQ(Picture.At(6, 4), under);
    EXPECT_EQ(text.Cursor(), (TCellPos{6, 4}));
    text.Key({TToolKeyKind::Escape}); // Esc ends the typing too
    EXPECT_EQ(Steps.size(), 1u);
}

// Every tool's use, undone, gives back exactly the cells before, and redone,
// exactly the cells after.
TEST_F(ToolsTest, UndoAndRedoOfEachToolGiveExactCells)
{
    struct TCase {
        std::string Name;
        std::function<void(TToolContext&)> Use;
    };
    // Taking TTool&& lets the cases pass a temporary tool. It is gone once the drag returns, so
    // its step must not depend on it.
    auto drag = [](TTool&& tool, TCellPos a, TCellPos b) {
        tool.Press(a);
        tool.Move(b);
        tool.Release(b);
    };
    // The drags run in different directions, several from right to left or upwards, so the tools
    // must cope with an end point before the start.
    const std::vector<TCase> cases = {
        {"Inserisci", [&](TToolContext& c) { drag(TBrushTool(c), {2, 2}, {11, 7}); }},
        {"Cancella", [&](TToolContext& c) { drag(TEraserTool(c), {11, 1}, {1, 8}); }},
        {"Linea", [&](TToolContext& c) { drag(TLineTool(c), {1, 8}, {12, 1}); }},
        {"Rettangolo", [&](TToolContext& c) { drag(TRectangleTool(c, true), {10, 7}, {2, 3}); }},
        {"Ellisse", [&](TToolContext& c) { drag(TEllipseTool(c, false), {1, 1}, {12, 8}); }},
        {"Riempimento", [&](TToolContext& c) { drag(TFillTool(c), {6, 6}, {6, 6}); }},
        {"Testo", [&](TToolContext& c) {
             TTextTool text(c);
             text.Press({4, 4});
             for (char32_t ch : std::u32string(U"abc"))
                 text.Key({TToolKeyKind::Char, ch});
             text.Key({TToolKeyKind::Backspace});
             text.Key({TToolKeyKind::Char, U'd'});
             text.Leave();
         }},
    };
    for (TInsertMode mode : {TInsertMode::CharAndColors, TInsertMode::CharOnly, TInsertMode::BackOnly, TInsertMode::FontOnly})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name + " in mode " + std::to_string(static_cast<int>(mode)));
            Picture = Patterned(12, 8);
            // Gives the fill an area of two equal cells to paint. They mirror each other (13 - 6 =
            // 7), so the area and its mirror image are the same cells, and undo must still restore
            // them exactly.
            Picture.Set(6, 6, BlankCell);
            Picture.Set(7, 6, BlankCell);
            // Set anew for each case, since the context outlives the tools. With mirrors and a 3
            // by 3 brush, strokes cross cells they have already painted, which puts the order of
            // undo to the test.
            Context.Mode = mode;
            Context.BrushWidth = 3;
            Context.BrushHeight = 3;
            Context.Mirror = {true, false};
            Steps.clear();
            const std::vector<TCell> before = Snapshot(Picture);
            c.Use(Context);
            const std::vector<TCell> after = Snapshot(Picture);
            ASSERT_EQ(Steps.size(), 1u);
            EXPECT_EQ(Steps[0].Tool, c.Name);
            // Without a real change, the undo check below would pass for a tool that did nothing.
            EXPECT_NE(after, before);
            Steps[0].Record.Undo(Picture);
            EXPECT_EQ(Snapshot(Picture), before);
            Steps[0].Record.Redo(Picture);
            EXPECT_EQ(Snapshot(Picture), after);
        }
}

} // namespace
