// Zoom of the grid, its header column, and painting a coloured picture in
// runs: what each cell shows, only the exposed cells asked for, and the
// picture as an image.
#include "CellShape.h"
#include "GridTestSupport.h"
#include "SelectionLook.h"

#include "ZoomSteps.h"

#include <QImage>

namespace {

TEST(ZoomSteps, StepsThroughTheLevelsAndStopsAtTheEnds)
{
    struct TCase {
        int Percent, Steps, Expected;
    };
    // A percentage between two levels moves to its neighbour in the asked direction: 110 goes down
    // to 100 or up to 125. Zero steps still clamp, so 1000 becomes 400 and 10 becomes 50, and
    // steps beyond an end stay at that end.
    const std::vector<TCase> cases = {
        {100, 1, 125}, {100, -1, 75},  {100, 5, 300},  {300, 1, 400}, {400, 1, 400},
        {50, -1, 50},  {75, -1, 67},   {67, -1, 50},   {110, -1, 100}, {110, 1, 125},
        {1000, 0, 400}, {10, 0, 50},   {100, 0, 100},  {125, -20, 50},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ZoomSteps::Step(c.Percent, c.Steps), c.Expected) << c.Percent << " " << c.Steps;
}

class GridZoom : public TGridFixture {
protected:
    // Renders the viewport at once, without waiting for a paint event. The fixed RGB32 format lets
    // the tests compare pixels with exact colours.
    QImage Shot() { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor Role(QPalette::ColorRole role) const { return Grid.palette().color(role); }

    // A picture whose cells show their column and row in their colours.
    static QRgb BackOf(int col, int row) { return qRgb(col * 10, row * 10, 200); }
    // Yellow has no blue, while BackOf gives every cell a blue of 200, so a pixel of this colour
    // can't be mistaken for a cell's background.
    static QRgb FontOf(int, int) { return qRgb(255, 255, 0); }
    // Installing the callback turns the cells into a coloured picture. It also counts its calls,
    // which is how a test learns how many cells a paint asked for.
    void ShowPicture()
    {
        Grid.OnCellColours = [this](int col, int row) {
            ++Asked;
            return TCellColours{BackOf(col, row), FontOf(col, row)};
        };
    }
    int Asked = 0;
};

TEST_F(GridZoom, CellsAndFontsScaleTogether)
{
    // Taken before the first zoom, so every expected size below is scaled from this one base and
    // rounding doesn't build up from step to step.
    const int pixelSize = Grid.CellFont().pixelSize();
    for (const ECellShape shape : {ECellShape::Client, ECellShape::Classic}) {
        Grid.SetCellShape(shape);
        // The last two values lie outside the levels. The grid must take the clamped zoom, 400 for
        // 1000 and 50 for 10, and size its cells and fonts by that.
        for (const int asked : {50, 75, 100, 150, 400, 1000, 10}) {
            Grid.SetZoom(asked);
            const int zoom = ZoomSteps::Clamp(asked);
            const TCellSize size = CellSizeAt(shape, zoom);
            const QSize cell(size.Width, size.Height);
            EXPECT_EQ(Grid.Zoom(), zoom);
            EXPECT_EQ(Grid.CellRect(3, 2).size(), cell) << asked;
            EXPECT_EQ(Grid.CellRect(0, 2).height(), cell.height()) << "header cells too";
            EXPECT_EQ(Grid.CellFont().pixelSize(), qRound(pixelSize * zoom / 100.0)) << asked;
            // Hit testing must follow the scaled cells: the centre of a cell leads back to the
            // same cell.
            EXPECT_EQ(Grid.CellAt(Grid.CellRect(3, 2).center()), (TCellPos{3, 2}));
        }
    }
}

TEST_F(GridZoom, TheHeaderColumnWidensForThreeDigitNumbers)
{
    const QFontMetrics metrics(Grid.HeaderFont());
    const int twoDigits = Grid.CellRect(0, 1).width();
    EXPECT_GE(twoDigits, metrics.horizontalAdvance(QStringLiteral("15")));
    // One of the 101 rows is the header, so the largest number is 100 and the column has to make
    // room for a third digit.
    Grid.SetRowCount(101);
    const QRect header = Grid.CellRect(0, 1);
    EXPECT_GT(header.width(), twoDigits);
    EXPECT_GE(header.width(), metrics.horizontalAdvance(QStringLiteral("100")));
    // QRect::right() is the last pixel inside the rectangle, so + 1 is the gap and + 2 the first
    // pixel of the next cell.
    EXPECT_EQ(Grid.CellRect(1, 1).left(), header.right() + 2) << "after the header and its gap";
    EXPECT_EQ(Grid.CellAt(QPoint(header.right(), 20)), (TCellPos{0, 1}));
    Grid.SetZoom(300);
    EXPECT_GE(Grid.CellRect(0, 1).width(), QFontMetrics(Grid.HeaderFont()).horizontalAdvance("100"));
}

TEST_F(GridZoom, APictureShowsEachCellInItsColoursWithLinesBetween)
{
    ShowPicture();
    Grid.resize(500, 400);
    Grid.SetCell(4, 3, "W");
    // Columns 6 and 7 of row 5, away from the character at 4,3, so that the tint and the ink are
    // checked on different cells.
    Grid.SetSelection({6, 5, 7, 5});
    for (int zoom : {100, 200}) {
        Grid.SetZoom(zoom);
        const QImage image = Shot();
        // Pixels outside the image have no valid colour, so the last cell to be sampled must be in
        // view at 200% as well.
        ASSERT_TRUE(image.rect().contains(Grid.CellRect(8, 6)));
        for (int row = 1; row <= 6; ++row) {
            for (int col = 1; col <= 8; ++col) {
                const QRect cell = Grid.CellRect(col, row);
                const bool selected = row == 5 && (col == 6 || col == 7);
                // Selected cells keep their colour under a light tint.
                const QColor expected =
                    selected ? QColor(SelectionLook::Tinted({BackOf(col, row), BackOf(col, row), true},
                                                            Role(QPalette::Highlight).rgb())
                                          .Back)
                             : QColor(BackOf(col, row));
                // Sampled near the bottom right corner, where a character drawn in the cell isn't
                // expected to reach, so the background alone is compared.
                EXPECT_EQ(image.pixelColor(cell.right() - 1, cell.bottom() - 1), expected)
                    << zoom << "% " << col << "," << row;
                // The gap after each cell is a grid line, whatever the colours.
                EXPECT_NE(image.pixelColor(cell.right() + 1, cell.center().y()), QColor(BackOf(col, row)));
            }
        }
        // Counts only pixels of the exact font colour. Antialiased edges are blends and don't
        // match, hence the low threshold.
        int ink = 0;
        const QRect w = Grid.CellRect(4, 3);
        for (int y = w.top(); y <= w.bottom(); ++y)
            for (int x = w.left(); x <= w.right(); ++x)
                ink += image.pixelColor(x, y) == QColor(FontOf(4, 3));
        EXPECT_GT(ink, 3) << "the character in its font colour";
    }
}

TEST_F(GridZoom, APictureAsksOnlyForTheExposedCells)
{
    ShowPicture();
    Grid.SetColCount(101);
    Grid.SetRowCount(101);
    // Lets pending layout and paint events finish first, so that the geometry is settled and late
    // paints don't add to the count.
    QApplication::processEvents();
    const TGridGeometry g = Grid.Geometry();
    // Full columns plus one when the next column starts inside the view and is cut by its edge;
    // the comparison adds 0 or 1. Rows are counted the same way.
    const int cols = g.LastFullCol() - g.LeftCol + 1 + (g.ColX(g.LastFullCol() + 1) < g.ViewWidth);
    const int rows = g.LastFullRow() - g.TopRow + 1 + (g.RowY(g.LastFullRow() + 1) < g.ViewHeight);
    Asked = 0;
    (void)View()->grab();
    // The selected cursor cell too: it shows its own colours under the tint.
    EXPECT_EQ(Asked, cols * rows) << "every cell in view";
    Asked = 0;
    (void)View()->grab(Grid.CellRect(3, 3));
    // Grabbing the rectangle of a single cell must not ask for its neighbours, otherwise small
    // repaints would cost as much as large ones.
    EXPECT_EQ(Asked, 1);
}

TEST_F(GridZoom, ThePictureImageHasTheCellsOnly)
{
    ShowPicture();
    // The sample at 1,1 lies in this selection and still expects the plain colour, so the image
    // must leave out the tint.
    Grid.SetSelection({1, 1, 3, 3});
    Grid.SetZoom(50);
    const int w = Grid.CellWidth(), h = Grid.CellHeight();
    const QImage image = Grid.PictureImage();
    // 20 x 15 document cells without header or grid lines. Cells therefore lie edge to edge, and
    // cell col,row starts at (col - 1) * w, (row - 1) * h.
    ASSERT_EQ(image.size(), QSize(20 * w, 15 * h));
    for (int row = 1; row <= 15; row += 7)
        for (int col = 1; col <= 20; col += 6)
            EXPECT_EQ(image.pixelColor((col - 1) * w, (row - 1) * h), QColor(BackOf(col, row)))
                << col << "," << row;
}

} // namespace

namespace {

TEST_F(GridZoom, ThreeDigitColumnNumbersShowWhole)
{
    ShowPicture();
    // The classic cells: in the narrower client cells the last column's
    // number has no room to be centred and is left out rather than cut.
    Grid.SetCellShape(ECellShape::Classic);
    Grid.SetColCount(101);
    for (int zoom : {100, 300}) {
        Grid.SetZoom(zoom);
        // Moving the cursor to the last column scrolls it into view; its header number could not
        // be checked otherwise.
        Grid.SetCursor(100, 1);
        const QImage image = Shot();
        // "100" is drawn whole (every second or fifth number where they are
        // wider than a cell), clear of the numbers beside it.
        const QRect box = Grid.HeaderNumberRect(100, 0);
        // An empty rectangle means that the number isn't drawn, and the pixel checks below would
        // then prove nothing.
        ASSERT_FALSE(box.isEmpty()) << zoom;
        ASSERT_TRUE(image.rect().contains(box)) << zoom;
        EXPECT_GE(box.width(), QFontMetrics(Grid.HeaderFont()).horizontalAdvance("100") - 1);
        const QColor face = Role(QPalette::Button);
        int ink = 0;
        for (int y = 0; y < Grid.CellRect(100, 0).height(); ++y) {
            // Two pixels out rather than one, which leaves room for an antialiased edge. The whole
            // height of the header must show the plain face there.
            EXPECT_EQ(image.pixelColor(box.left() - 2, y), face) << zoom << "% nothing cut at the left";
            EXPECT_EQ(image.pixelColor(box.right() + 2, y), face) << zoom << "% nor at the right";
            for (int x = box.left(); x <= box.right(); ++x)
                ink += image.pixelColor(x, y) != face;
        }
        EXPECT_GT(ink, 6) << zoom;
    }
}

} // namespace
