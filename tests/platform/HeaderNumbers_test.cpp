// Header numbers of a coloured picture: at every zoom and for numbers up to
// 30,000 they never overlap, are never cut and never smaller than the cells'
// characters; Ctrl and the wheel zoom about the cell under the pointer.
#include "GridTestSupport.h"

#include "HeaderNumbers.h"
#include "ZoomSteps.h"

#include <QFontInfo>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

TEST(HeaderNumbers, TheStepIsTheSmallestOfOneTwoFiveThatKeepsNumbersApart)
{
    struct TCase {
        int Extent, Pitch, Step;
    };
    // Numbers Gap (2) pixels apart at least.
    const std::vector<TCase> cases = {
        {7, 13, 1},   {11, 13, 1},   {12, 13, 2},   {14, 13, 2},  {24, 13, 2},   {25, 13, 5},
        {35, 13, 5},  {63, 13, 5},   {64, 13, 10},  {129, 13, 20}, {40, 7, 10},   {8, 9, 2},  {7, 9, 1},
        {8, 0, 10},   {0, 1, 2},     {200, 1, 500},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(THeaderNumbers::Step(c.Extent, c.Pitch), c.Step) << c.Extent << " on " << c.Pitch;
}

class HeaderNumbersShown : public TGridFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it shows and focuses the grid that the lines below enlarge
        // and turn into a picture.
        TGridFixture::SetUp();
        Grid.resize(640, 420);
        Grid.OnCellColours = [](int, int) { return TCellColours{qRgb(0, 0, 128), qRgb(255, 255, 0)}; };
    }
    QImage Shot() { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The drawn numbers of the header row (across) or column, in order.
    std::vector<QRect> Boxes(bool across) const
    {
        std::vector<QRect> boxes;
        const int count = across ? Grid.ColCount() : Grid.RowCount();
        // Starts at 1 because index 0 is the header itself. Numbers that aren't drawn have an
        // empty rectangle and are left out, so neighbours in the result are neighbours on the
        // screen, which CheckStrip relies on.
        for (int i = 1; i < count; ++i) {
            const QRect box = across ? Grid.HeaderNumberRect(i, 0) : Grid.HeaderNumberRect(0, i);
            if (!box.isEmpty())
                boxes.push_back(box);
        }
        return boxes;
    }
};

// What the numbers of one header strip look like in the rendered grid.
struct TStripCheck {
    int Strays = 0;        // ink outside every number's box (grown by a pixel for antialiasing)
    int EmptyBoxes = 0;    // boxes without ink
    int Touching = 0;      // neighbouring numbers with no blank line of pixels between them
    // Starts at a huge value, so it means something only if at least one box held ink.
    int Shortest = 1 << 30; // the smallest ink height of a number
};

// Judges the rendered pixels rather than the reported rectangles, so it also notices drawing that
// strays from its box. Anything that isn't the header's face colour counts as ink. The boxes must
// come in order along the strip.
TStripCheck CheckStrip(const QImage& image, const QRect& strip, const std::vector<QRect>& boxes,
                       bool across, const QColor& face)
{
    TStripCheck check;
    auto ink = [&](int x, int y) { return image.pixelColor(x, y) != face; };
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) {
            if (!ink(x, y))
                continue;
            const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                return box.adjusted(-1, -1, 1, 1).contains(x, y);
            });
            check.Strays += !inside;
        }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRect& box = boxes[i];
        // The start values are an empty range. If bottom is still -1 after the scan, no ink was
        // found.
        int top = 1 << 30, bottom = -1;
        for (int y = box.top() - 1; y <= box.bottom() + 1; ++y)
            for (int x = box.left() - 1; x <= box.right() + 1; ++x)
                if (image.rect().contains(x, y) && ink(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (bottom < 0) {
            // Without ink there is no height to measure, and the comparison with the number before
            // is skipped too.
            ++check.EmptyBoxes;
            continue;
        }
        check.Shortest = std::min(check.Shortest, bottom - top + 1);
        if (i == 0)
            continue;
        // A line of the strip between this number and the one before that holds no ink.
        const QRect& before = boxes[i - 1];
        const int from = across ? before.right() : before.bottom();
        const int to = across ? box.left() : box.top();
        bool blank = false;
        // Looks for one line across the whole strip without ink, from the last pixel of the number
        // before to the first of this one. With edges at 40 and 43 it tries 40 to 43 and stops at
        // the first blank one.
        for (int at = from; at <= to && !blank; ++at) {
            bool clean = true;
            if (across) {
                for (int y = strip.top(); y <= strip.bottom() && clean; ++y)
                    clean = !ink(at, y);
            } else {
                for (int x = strip.left(); x <= strip.right() && clean; ++x)
                    clean = !ink(x, at);
            }
            blank = clean;
        }
        check.Touching += !blank;
    }
    return check;
}

TEST_F(HeaderNumbersShown, NeverOverlapNorShrinkAtAnyZoomUpToThirtyThousand)
{
    const std::vector<int> zooms = {50, 67, 75, 100, 125, 150, 200, 250, 300, 400};
    // Counts include the header, so the largest numbers are 20, 100, 1000 and 30000, which takes
    // the labels from two digits to five.
    const std::vector<int> counts = {21, 101, 1001, 30001};
    const QColor face = Grid.palette().color(QPalette::Button);
    for (int zoom : zooms) {
        Grid.SetZoom(zoom);
        ASSERT_EQ(Grid.Zoom(), zoom);
        EXPECT_GE(QFontInfo(Grid.HeaderFont()).pixelSize(), QFontInfo(Grid.CellFont()).pixelSize())
            << zoom;
        // The height of the ink of the digits, without the font's line spacing, since CheckStrip
        // measures ink as well.
        const int digits = QFontMetrics(Grid.CellFont()).tightBoundingRect("0123456789").height();
        for (int count : counts) {
            Grid.SetColCount(count);
            Grid.SetRowCount(count);
            // Scrolls to both ends: the first view has the shortest numbers, the last view the
            // longest.
            for (int at : {1, count - 1}) {
                Grid.SetCursor(at, at);
                QApplication::processEvents();
                const std::string where = std::to_string(zoom) + "% " + std::to_string(count) +
                                          " cells at " + std::to_string(at);
                const TGridGeometry g = Grid.Geometry();
                const QImage image = Shot();
                for (bool across : {true, false}) {
                    const std::vector<QRect> boxes = Boxes(across);
                    const int shown = across ? g.LastFullCol() - g.LeftCol + 1
                                             : g.LastFullRow() - g.TopRow + 1;
                    const int step = across ? Grid.ColNumberStep() : Grid.RowNumberStep();
                    // Any run of shown cells holds at least shown / step multiples of the step.
                    // One fewer is allowed, for a number left out at an edge: 40 cells at a step
                    // of 5 need 7 numbers, not 8.
                    EXPECT_GE(static_cast<int>(boxes.size()), shown / step - 1) << where << across;
                    for (std::size_t i = 1; i < boxes.size(); ++i) {
                        // Both edges are inclusive, hence the - 1: from a right edge at 40 to a
                        // left edge at 43 there are two free pixels, 41 and 42.
                        const int gap = across ? boxes[i].left() - boxes[i - 1].right() - 1
                                               : boxes[i].top() - boxes[i - 1].bottom() - 1;
                        EXPECT_GE(gap, THeaderNumbers::Gap) << where << " boxes apart " << across;
                    }
                    // Leaves out the corner cell, which belongs to neither the row nor the column
                    // of numbers.
                    const QRect strip = across ? QRect(g.HeaderPitch(), 0, g.ViewWidth - g.HeaderPitch(),
                                                       g.CellHeight)
                                               : QRect(0, g.RowPitch(), g.HeaderCellWidth(),
                                                       g.ViewHeight - g.RowPitch());
                    for (const QRect& box : boxes)
                        EXPECT_TRUE(strip.contains(box)) << where << " a number is never cut";
                    // Beyond the grid's end the window shows, but for the last number's face.
                    QRect header = strip;
                    // Pixels of the window can differ from the face colour and would be counted as
                    // stray ink, so the scanned part ends with the grid when the grid is smaller
                    // than the view.
                    if (across)
                        header.setRight(std::min(strip.right(), g.GridRight() - 1));
                    else
                        header.setBottom(std::min(strip.bottom(), g.GridBottom() - 1));
                    const TStripCheck check = CheckStrip(image, header, boxes, across, face);
                    EXPECT_EQ(check.Strays, 0) << where << " ink outside the numbers " << across;
                    EXPECT_EQ(check.EmptyBoxes, 0) << where << across;
                    EXPECT_EQ(check.Touching, 0) << where << " numbers run together " << across;
                    if (!boxes.empty()) {
                        // One pixel of tolerance for rounding in the rendered digits.
                        EXPECT_GE(check.Shortest, digits - 1) << where << " as tall as a cell's digits";
                    }
                }
            }
        }
    }
}

TEST_F(HeaderNumbersShown, TheRowHeaderIsWideEnoughForItsLargestNumber)
{
    struct TCase {
        int Rows;
        const char* Largest;
    };
    const std::vector<TCase> cases = {{16, "15"}, {101, "100"}, {1001, "1000"}, {30001, "30000"}};
    for (int zoom : {50, 100, 400}) {
        Grid.SetZoom(zoom);
        for (const TCase& c : cases) {
            Grid.SetRowCount(c.Rows);
            const int needed = QFontMetrics(Grid.HeaderFont()).horizontalAdvance(c.Largest);
            // The largest number is one less than the row count, and it needs the gap on both
            // sides, not just its own width.
            EXPECT_GE(Grid.CellRect(0, 1).width(), needed + 2 * THeaderNumbers::Gap)
                << zoom << "% " << c.Largest;
            EXPECT_EQ(Grid.CellRect(1, 1).left(), Grid.CellRect(0, 1).right() + 2);
        }
    }
}

TEST_F(HeaderNumbersShown, CtrlAndTheWheelZoomAboutTheCellUnderThePointer)
{
    Grid.resize(500, 400);
    Grid.SetColCount(101);
    Grid.SetRowCount(101);
    int zoomed = 0;
    Grid.OnZoom = [&](int percent) { zoomed = percent; };
    struct TCase {
        int Zoom, Notches, Expected;
        TCellPos Pointer; // the cell under the pointer, some way into the view
    };
    // Each case expects a zoom different from the one before and from its own start, so a value
    // left in zoomed can't pass for a new call. Several notches in one event move several levels:
    // 250 with -3 goes over 200 and 150 to 125.
    const std::vector<TCase> cases = {
        {100, 1, 125, {50, 50}}, {125, 1, 150, {52, 47}}, {150, 2, 250, {55, 60}},
        {250, -3, 125, {49, 51}}, {100, -1, 75, {50, 50}}, {75, -1, 67, {45, 55}},
        {67, -1, 50, {50, 50}}, {200, 2, 300, {48, 52}}, {300, 1, 400, {50, 50}},
    };
    for (const TCase& c : cases) {
        Grid.SetZoom(c.Zoom);
        Grid.SetCursor(c.Pointer.first, c.Pointer.second);
        // The cell somewhere right and below the middle of the view.
        const TGridGeometry g = Grid.Geometry();
        // Set after the zoom and the cursor, because both can change what is in view. The cell
        // ends up about half way across and a third of the way down, with room to scroll on every
        // side.
        Grid.horizontalScrollBar()->setValue(c.Pointer.first - g.FitCols() / 2);
        Grid.verticalScrollBar()->setValue(c.Pointer.second - g.FitRows() / 3);
        const QPoint pos = Grid.CellRect(c.Pointer.first, c.Pointer.second).center();
        ASSERT_EQ(Grid.CellAt(pos), c.Pointer) << c.Zoom;
        const TCellPos cursor = Cursor();
        // An angle delta of 120 is one notch of the wheel. The position is in viewport
        // coordinates, so the event goes to the viewport.
        QWheelEvent wheel(pos, View()->mapToGlobal(pos), QPoint(), QPoint(0, 120 * c.Notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &wheel);
        EXPECT_EQ(Grid.Zoom(), c.Expected);
        EXPECT_EQ(zoomed, c.Expected);
        // The position was taken at the old zoom. Finding the same cell there at the new one shows
        // that the view was scrolled to make up for the changed cell size.
        EXPECT_EQ(Grid.CellAt(pos), c.Pointer) << c.Zoom << " -> " << c.Expected;
        EXPECT_EQ(Cursor(), cursor) << "the cursor stays";
    }
}

} // namespace
