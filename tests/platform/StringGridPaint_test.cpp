/*
 * Renders the grid into an image and compares its pixels with palette colours, using the grid's
 * own cell rectangles to find where to look. Shot() takes the picture, and Inside() and
 * CountColor() read it. An image does not follow later changes, so a test sets up the grid first
 * and takes a new shot after each change. Two tests also hook OnDrawCell, to record the painter's
 * state or to count the cells painted.
 */
#include "GridTestSupport.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace {

class GridPaint : public TGridFixture {
protected:
    // grab() renders the view on request, without waiting for a paint event. The fixed format has
    // no alpha, so pixels compare equal to opaque palette colours.
    QImage Shot() { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor Role(QPalette::ColorRole role) const { return Grid.palette().color(role); }
    // The colour inside a cell, away from its border and its text.
    static QColor Inside(const QImage& image, const QRect& cell)
    {
        // QRect::right() is the last pixel inside, so this is one pixel further in: a cell at x 10
        // that is 20 wide has right() 29 and is sampled at 28.
        return image.pixelColor(cell.right() - 1, cell.bottom() - 1);
    }
    // Both ends of the area are included, so a wholly matching cell gives width times height and
    // an empty rectangle gives 0. The area has to lie within the image.
    static int CountColor(const QImage& image, const QRect& area, const QColor& color)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixelColor(x, y) == color;
        return count;
    }
};

TEST_F(GridPaint, DefaultColours)
{
    // Puts the cursor at the bottom-right cell (4, 5), leaving (3, 4) selected without being the
    // cursor, so both kinds of highlighted cell are covered.
    Grid.SetSelection({3, 3, 4, 5});
    const QImage image = Shot();
    struct TCase {
        const char* Name;
        TCellPos Cell;
        QPalette::ColorRole Role;
    };
    const std::vector<TCase> cases = {
        {"corner", {0, 0}, QPalette::Button},
        {"column header", {5, 0}, QPalette::Button},
        {"row header", {0, 5}, QPalette::Button},
        {"document cell", {6, 6}, QPalette::Base},
        {"selected cell", {3, 4}, QPalette::Highlight},
        {"cursor cell", {4, 5}, QPalette::Highlight},
        {"header beside the selection", {0, 4}, QPalette::Button},
    };
    // If the palette used one colour for both roles, the cases could not tell a header from a
    // document cell.
    ASSERT_NE(Role(QPalette::Button), Role(QPalette::Base));
    for (const TCase& c : cases) {
        const QRect rect = Grid.CellRect(c.Cell.first, c.Cell.second);
        EXPECT_EQ(Inside(image, rect), Role(c.Role)) << c.Name;
    }
}

TEST_F(GridPaint, CellGeometry)
{
    // The header column is as wide as its largest number needs (a cell at least).
    const int h = Grid.CellRect(0, 0).width();
    // With lines on, a cell is followed by one line pixel, so columns repeat every w + 1. With h
    // 30, w 20 and ch 16, cell (3, 2) starts at x 30 + 1 + 2 * 21 = 73 and y 2 * 17 = 34.
    const int w = Grid.CellWidth(), ch = Grid.CellHeight();
    EXPECT_GE(h, w);
    EXPECT_GE(h, QFontMetrics(Grid.HeaderFont()).horizontalAdvance(QStringLiteral("15")));
    EXPECT_EQ(Grid.CellRect(0, 0), QRect(0, 0, h, ch));
    EXPECT_EQ(Grid.CellRect(1, 1), QRect(h + 1, ch + 1, w, ch));
    const QPoint cell32(h + 1 + 2 * (w + 1), 2 * (ch + 1));
    EXPECT_EQ(Grid.CellRect(3, 2), QRect(cell32, QSize(w, ch)));
    EXPECT_EQ(Grid.CellAt(cell32), (TCellPos{3, 2}));
    EXPECT_EQ(Grid.CellAt(cell32 + QPoint(w, ch)), (TCellPos{3, 2})); // the line after a cell is the cell's
    EXPECT_EQ(Grid.CellAt(QPoint(5, 2 * (ch + 1) + 6)), (TCellPos{0, 2}));
    EXPECT_EQ(Grid.CellAt(QPoint(-1, 2 * (ch + 1) + 6)), (TCellPos{-1, -1}));
    Grid.SetGridLines(false);
    // Without lines the extra pixel disappears but the header width stays: the same numbers give x
    // 30 + 40 = 70 and y 32, and the cell's last pixel is (89, 47).
    EXPECT_EQ(Grid.CellRect(3, 2), QRect(h + 2 * w, 2 * ch, w, ch));
    EXPECT_EQ(Grid.CellAt(QPoint(h + 3 * w - 1, 3 * ch - 1)), (TCellPos{3, 2}));
    // Scrolled out under the headers: no rectangle.
    Grid.SetCursor(1, 15);
    ASSERT_GT(Grid.TopRow(), 1);
    EXPECT_TRUE(Grid.CellRect(1, 1).isEmpty());
    // With lines off, the first visible row touches the header, so its top equals the header's
    // height.
    EXPECT_EQ(Grid.CellRect(1, Grid.TopRow()).top(), ch);
}

TEST_F(GridPaint, LinesOnlyBetweenDocumentCells)
{
    // Moves the cursor away so that the sampled cells have the plain background and no highlight
    // or focus border.
    Grid.SetCursor(10, 10);
    const QRect doc = Grid.CellRect(3, 3);
    const QRect header = Grid.CellRect(3, 0);
    const QRect rowHeader = Grid.CellRect(0, 3);
    QImage image = Shot();
    // The first pixel past the cell is the line. Its colour is taken from the picture and serves
    // as the reference for the other checks.
    const QColor line = image.pixelColor(doc.right() + 1, doc.center().y());
    EXPECT_NE(line, Role(QPalette::Base));
    EXPECT_EQ(image.pixelColor(doc.center().x(), doc.bottom() + 1), line);
    // The gaps in the header area keep the header colour.
    EXPECT_EQ(image.pixelColor(header.right() + 1, header.center().y()), Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(header.center().x(), header.bottom() + 1), Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(rowHeader.center().x(), rowHeader.bottom() + 1), Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(rowHeader.right() + 1, rowHeader.center().y()), Role(QPalette::Button));

    Grid.SetGridLines(false);
    image = Shot();
    const QRect a = Grid.CellRect(3, 3);
    EXPECT_EQ(Grid.CellRect(4, 3).left(), a.right() + 1);
    // The block of four cells includes the borders between them, where a leftover line would show.
    EXPECT_EQ(CountColor(image, Grid.CellRect(3, 3).united(Grid.CellRect(4, 4)), line), 0);
}

TEST_F(GridPaint, TextAtTwoPixelsClippedToTheCell)
{
    Grid.SetCursor(10, 10);
    Grid.SetCell(3, 3, "W");
    Grid.SetCell(5, 3, "WWWW");
    const QImage image = Shot();
    const QColor base = Role(QPalette::Base);
    const QRect cell = Grid.CellRect(3, 3);
    // Nothing in the two columns and rows before the text's corner.
    EXPECT_EQ(CountColor(image, QRect(cell.left(), cell.top(), 2, cell.height()), base), 2 * cell.height());
    EXPECT_EQ(CountColor(image, QRect(cell.left(), cell.top(), cell.width(), 2), base), 2 * cell.width());
    int inked = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            inked += image.pixelColor(x, y) != base;
    // Counts whatever differs from the background, because smoothed glyph edges have many shades
    // besides the text colour.
    EXPECT_GT(inked, 5);
    // A long text stops at its cell's edge.
    const QRect next = Grid.CellRect(6, 3);
    EXPECT_EQ(CountColor(image, next, base), next.width() * next.height());
}

TEST_F(GridPaint, SelectedTextInHighlightedTextColour)
{
    Grid.SetCell(1, 1, "W");
    Grid.SetCell(2, 1, "W");
    const QImage image = Shot();
    const QRect cursor = Grid.CellRect(1, 1).adjusted(1, 1, -1, -1); // inside the focus border
    EXPECT_GT(CountColor(image, cursor, Role(QPalette::HighlightedText)), 5);
    // Cell (2, 1) is outside the selection and shows that the highlighted text colour is not used
    // everywhere.
    EXPECT_GT(CountColor(image, Grid.CellRect(2, 1), Role(QPalette::WindowText)), 5);
}

TEST_F(GridPaint, CellsShownAgainWhenTheGridGrows)
{
    Grid.SetCursor(1, 1);
    Grid.SetCell(15, 2, "W");
    // Column 15 drops out at 11 columns and returns at 21, while the cursor in column 1 is
    // unaffected by either change.
    Grid.SetColCount(11);
    Grid.SetColCount(21);
    const QImage image = Shot();
    const QRect cell = Grid.CellRect(15, 2);
    ASSERT_FALSE(cell.isEmpty());
    // Fewer background pixels than the cell's area means that the text was drawn again.
    EXPECT_LT(CountColor(image, cell, Role(QPalette::Base)), cell.width() * cell.height());
}

TEST_F(GridPaint, OwnerDrawingFollowsTheDefaultDrawing)
{
    // What the handler was given for one cell, copied at the time of the call because the painter
    // changes afterwards.
    struct TSeen {
        QRect Rect;
        TGridDrawState State;
        QColor Brush;
        QColor Pen;
        QFont Font;
    };
    std::map<TCellPos, TSeen> seen;
    Grid.SetSelection({2, 2, 3, 3});
    Grid.OnDrawCell = [&](QPainter& painter, int col, int row, const QRect& rect,
                          const TGridDrawState& state) {
        // Recorded before the handler touches the painter, so the brush and pen are the ones the
        // grid prepared.
        seen[{col, row}] = {rect, state, painter.brush().color(), painter.pen().color(), painter.font()};
        if (col == 5 && row == 5)
            painter.fillRect(rect, Qt::red);
        painter.setBrush(Qt::green); // must not leak into the next cell
    };
    const QImage image = Shot();
    const QRect red = Grid.CellRect(5, 5);
    // A cell that is red throughout shows that the handler runs after the default drawing, which
    // would otherwise cover it.
    EXPECT_EQ(CountColor(image, red, Qt::red), red.width() * red.height());
    // The line beside the filled cell must match one far away, so filling the given rectangle does
    // not reach the grid line.
    EXPECT_EQ(image.pixelColor(red.right() + 1, red.center().y()),
              image.pixelColor(Grid.CellRect(7, 7).right() + 1, Grid.CellRect(7, 7).center().y()));

    struct TCase {
        TCellPos Cell;
        bool Selected, Focused, Fixed;
        QPalette::ColorRole Brush, Pen;
    };
    const std::vector<TCase> cases = {
        {{0, 0}, false, false, true, QPalette::Button, QPalette::WindowText},
        {{2, 0}, false, false, true, QPalette::Button, QPalette::WindowText},
        {{2, 2}, true, false, false, QPalette::Highlight, QPalette::HighlightedText},
        {{3, 3}, true, true, false, QPalette::Highlight, QPalette::HighlightedText},
        {{4, 4}, false, false, false, QPalette::Base, QPalette::WindowText},
    };
    for (const TCase& c : cases) {
        // Indexing the map would silently create an empty record for a cell that was not drawn, so
        // its presence is checked first.
        ASSERT_TRUE(seen.count(c.Cell)) << c.Cell.first << "," << c.Cell.second;
        const TSeen& s = seen[c.Cell];
        EXPECT_EQ(s.Rect, Grid.CellRect(c.Cell.first, c.Cell.second));
        EXPECT_EQ(s.Rect.size(), QSize(c.Cell.first == 0 ? Grid.CellRect(0, 0).width() : Grid.CellWidth(), Grid.CellHeight()));
        EXPECT_EQ(s.State.Selected, c.Selected);
        EXPECT_EQ(s.State.Focused, c.Focused);
        EXPECT_EQ(s.State.Fixed, c.Fixed);
        EXPECT_EQ(s.Brush, Role(c.Brush));
        EXPECT_EQ(s.Pen, Role(c.Pen));
        // This holds for the header cases too: the handler receives the cell font there and not
        // the header font.
        EXPECT_EQ(s.Font, Grid.CellFont());
    }
}

TEST_F(GridPaint, FocusRectangleOnlyWhileFocused)
{
    const QRect cursor = Grid.CellRect(1, 1);
    const QColor highlight = Role(QPalette::Highlight);
    QImage image = Shot();
    // Adds up the highlighted pixels of the cell's top and bottom rows, at most twice its width:
    // 40 for a cell 20 wide.
    auto borderHighlight = [&](const QImage& shot) {
        return CountColor(shot, QRect(cursor.topLeft(), QSize(cursor.width(), 1)), highlight) +
               CountColor(shot, QRect(cursor.left(), cursor.bottom(), cursor.width(), 1), highlight);
    };
    EXPECT_LT(borderHighlight(image), 2 * cursor.width()); // dotted border drawn
    Grid.clearFocus();
    image = Shot();
    EXPECT_EQ(borderHighlight(image), 2 * cursor.width());
}

TEST_F(GridPaint, OnlyTheExposedCellsArePainted)
{
    int painted = 0;
    Grid.OnDrawCell = [&](QPainter&, int, int, const QRect&, const TGridDrawState&) { ++painted; };
    // Makes the grid far larger than the view, so that the view and not the cell counts limits
    // what is painted.
    Grid.SetColCount(101);
    Grid.SetRowCount(101);
    (void)Shot();
    const TGridGeometry g = Grid.Geometry();
    // Every painted cell is at least partly in view: headers plus the visible document cells.
    const int cols = (g.ViewWidth - g.HeaderPitch() + g.ColPitch() - 1) / g.ColPitch();
    const int rows = (g.ViewHeight - g.RowPitch() + g.RowPitch() - 1) / g.RowPitch();
    // The added ones are the header column and header row. Exact equality also means that no cell
    // is drawn twice.
    EXPECT_EQ(painted, (cols + 1) * (rows + 1));
}

} // namespace
