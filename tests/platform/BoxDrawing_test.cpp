#include "BoxDrawing.h"
#include "CellShape.h"
#include "GridTestSupport.h"

#include "Picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QColor Font(255, 0, 0);
const QColor Back(0, 0, 255);

// Whether a pixel is more the font's than the background's (an arc's
// smoothed edge counts by its larger part).
bool IsLine(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).red() > 127;
}

// The runs of line pixels along one edge of the cell, each as its length.
std::vector<int> Runs(const QImage& image, const QRect& cell, char edge)
{
    const bool across = edge == 'U' || edge == 'D';
    const int length = across ? cell.width() : cell.height();
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        bool line = false;
        if (i < length) {
            const int x = across ? cell.left() + i : (edge == 'L' ? cell.left() : cell.right());
            const int y = across ? (edge == 'U' ? cell.top() : cell.bottom()) : cell.top() + i;
            line = IsLine(image, x, y);
        }
        if (line) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

struct TBoxCase {
    const char* Name;
    char32_t Char;
    // What reaches each edge, as "up right down left": '.' nothing, 'l'
    // light, 'h' heavy, 'd' double.
    const char* Edges;
};

void PrintTo(const TBoxCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BoxDrawingEdges : public testing::TestWithParam<TBoxCase> {};

// Each line of the character meets the cell's edge, at the sizes the zooms
// give a cell: one run of pixels for a light or heavy line (heavy the
// wider), two for a double one, none where no line goes. (In the 4 pixels
// of the smallest cells a double line fills the width and touches an edge
// along its length; the grid's test below covers them.)
TEST_P(BoxDrawingEdges, LinesMeetTheEdgesTheyName)
{
    const TBoxCase& c = GetParam();
    for (const QSize size : {QSize(8, 16), QSize(12, 16), QSize(6, 8), QSize(16, 32), QSize(24, 32), QSize(32, 64),
                             QSize(48, 64)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Back);
        QPainter painter(&image);
        const QRect cell(QPoint(0, 0), size);
        ASSERT_TRUE(DrawBoxDrawing(painter, cell, c.Char, Font));
        painter.end();
        QImage light(size, QImage::Format_RGB32);
        light.fill(Back);
        QPainter lightPainter(&light);
        DrawBoxDrawing(lightPainter, cell, U'\u253C', Font); // "┼": light lines at every edge
        lightPainter.end();
        for (int i = 0; i < 4; ++i) {
            const char edge = "URDL"[i];
            const std::vector<int> runs = Runs(image, cell, edge);
            const std::string where = std::string(c.Name) + " edge " + edge + " in " + std::to_string(size.width()) +
                                      " x " + std::to_string(size.height());
            const int lightWidth = Runs(light, cell, edge).at(0);
            switch (c.Edges[i]) {
            case '.':
                EXPECT_TRUE(runs.empty()) << where;
                break;
            case 'l':
                ASSERT_EQ(runs.size(), 1u) << where;
                EXPECT_EQ(runs[0], lightWidth) << where;
                break;
            case 'h':
                ASSERT_EQ(runs.size(), 1u) << where;
                EXPECT_GT(runs[0], lightWidth) << where;
                break;
            case 'd':
                EXPECT_EQ(runs.size(), 2u) << where;
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, BoxDrawingEdges,
    testing::Values(TBoxCase{"LightHorizontal", U'\u2500', ".l.l"}, TBoxCase{"HeavyHorizontal", U'\u2501', ".h.h"},
                    TBoxCase{"LightVertical", U'\u2502', "l.l."}, TBoxCase{"HeavyVertical", U'\u2503', "h.h."},
                    TBoxCase{"LightDownAndRight", U'\u250C', ".ll."}, TBoxCase{"LightDownAndLeft", U'\u2510', "..ll"},
                    TBoxCase{"LightUpAndRight", U'\u2514', "ll.."}, TBoxCase{"LightUpAndLeft", U'\u2518', "l..l"},
                    TBoxCase{"LightVerticalAndRight", U'\u251C', "lll."}, TBoxCase{"LightCross", U'\u253C', "llll"},
                    TBoxCase{"HeavyDownAndRight", U'\u250F', ".hh."}, TBoxCase{"HeavyCross", U'\u254B', "hhhh"},
                    TBoxCase{"DownLightAndRightHeavy", U'\u250D', ".hl."},
                    TBoxCase{"DoubleHorizontal", U'\u2550', ".d.d"}, TBoxCase{"DoubleVertical", U'\u2551', "d.d."},
                    TBoxCase{"DoubleDownAndRight", U'\u2554', ".dd."}, TBoxCase{"DoubleDownAndLeft", U'\u2557', "..dd"},
                    TBoxCase{"DoubleUpAndRight", U'\u255A', "dd.."}, TBoxCase{"DoubleUpAndLeft", U'\u255D', "d..d"},
                    TBoxCase{"DoubleVerticalAndRight", U'\u2560', "ddd."}, TBoxCase{"DoubleCross", U'\u256C', "dddd"},
                    TBoxCase{"DownSingleAndHorizontalDouble", U'\u2564', ".dld"},
                    TBoxCase{"VerticalDoubleAndHorizontalSingle", U'\u256B', "dldl"},
                    TBoxCase{"ArcDownAndRight", U'\u256D', ".ll."}, TBoxCase{"ArcUpAndLeft", U'\u256F', "l..l"},
                    TBoxCase{"LightLeft", U'\u2574', "...l"}, TBoxCase{"HeavyUp", U'\u2579', "h..."}),
    [](const auto& info) { return std::string(info.param.Name); });

// A double corner is two corners, not two crossing lines: inside "╔" the
// inner corner's pixel is a line and the gaps of both lines stay clear.
TEST(BoxDrawing, DoubleLinesJoinAsCorners)
{
    const QRect cell(0, 0, 16, 32); // light width 2
    QImage image(cell.size(), QImage::Format_RGB32);
    image.fill(Back);
    QPainter painter(&image);
    DrawBoxDrawing(painter, cell, U'\u2554', Font);
    painter.end();
    // The right arm's strokes at the right edge, top to bottom.
    std::vector<int> rows;
    for (int y = 0; y < cell.height(); ++y)
        if (IsLine(image, cell.right(), y))
            rows.push_back(y);
    ASSERT_EQ(rows.size(), 4u);
    const int gapRow = rows[1] + 1; // between the two strokes
    // The down arm's strokes at the bottom edge, left to right.
    std::vector<int> cols;
    for (int x = 0; x < cell.width(); ++x)
        if (IsLine(image, x, cell.bottom()))
            cols.push_back(x);
    ASSERT_EQ(cols.size(), 4u);
    const int gapCol = cols[1] + 1;
    // The gap of each line is clear right up to the other line's outer stroke.
    for (int x = cols[1] + 1; x <= cell.right(); ++x)
        EXPECT_FALSE(IsLine(image, x, gapRow)) << x;
    for (int y = rows[1] + 1; y <= cell.bottom(); ++y)
        EXPECT_FALSE(IsLine(image, gapCol, y)) << y;
    // Nothing of the corner sticks out above or left of its outer strokes.
    for (int x = 0; x < cell.width(); ++x)
        EXPECT_FALSE(IsLine(image, x, rows[0] - 1)) << x;
    for (int y = 0; y < cell.height(); ++y)
        EXPECT_FALSE(IsLine(image, cols[0] - 1, y)) << y;
}

TEST(BoxDrawing, OtherCharactersAreLeftToTheFont)
{
    for (const char32_t ch : {U'A', U'\u2580', U'\u24FF', U'\u2580', U'\u25A0'}) {
        QImage image(8, 16, QImage::Format_RGB32);
        image.fill(Back);
        QPainter painter(&image);
        EXPECT_FALSE(DrawBoxDrawing(painter, QRect(0, 0, 8, 16), ch, Font));
        painter.end();
        EXPECT_EQ(image.pixelColor(4, 8), Back);
    }
}

// Box art in the grid, drawn as the window draws it: the lines of
// neighbouring cells join across the cell edges at every zoom and in both
// cell shapes, so a row of "─" is one line and a column of "│" too.
class BoxDrawingGrid : public TGridFixture {
protected:
    // A frame of 5 x 4 cells with a double line across it and a heavy one down it:
    //   ┌─┬─┐
    //   │ ┃ │
    //   ╞═╪═╡
    //   └─┴─┘
    TPicture Frame() const
    {
        const std::u32string rows[] = {U"┌─┬─┐", U"│ ┃ │", U"╞═╪═╡", U"└─┴─┘"};
        TPicture picture(5, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                picture.Set(c + 1, r + 1, TCell{rows[r][static_cast<std::size_t>(c)], 1, 0});
        return picture;
    }
};

TEST_F(BoxDrawingGrid, LinesRunOnFromCellToCell)
{
    TPicture picture = Frame();
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(11); // the editor's cell font
    Grid.SetCellFont(font);
    Grid.SetPicture(&picture, false);
    // A picture's cells in their own colours, as the editor shows them.
    Grid.OnCellColours = [](int, int) { return TCellColours{qRgb(255, 255, 255), qRgb(0, 0, 0)}; };
    for (const ECellShape shape : {ECellShape::Client, ECellShape::Classic}) {
        for (const int zoom : {50, 100, 200, 400}) {
            Grid.SetCellShape(shape);
            Grid.SetZoom(zoom);
            const QImage image = Grid.PictureImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(image.isNull());
            const int w = Grid.CellWidth(), h = Grid.CellHeight();
            const QString where = QStringLiteral("%1 x %2 at %3%").arg(w).arg(h).arg(zoom);
            const auto line = [&](int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); };
            // The top line, from the first cell's middle to the last one's,
            // through every cell edge on the way; so the bottom line.
            for (const int row : {0, 3}) {
                int y = row * h;
                while (y < (row + 1) * h && !line(w + w / 2, y))
                    ++y; // the line's first pixel row, found in the "─" of the second cell
                ASSERT_LT(y, (row + 1) * h) << where.toStdString();
                for (int x = w / 2 + w / 4; x <= 4 * w + w / 4; ++x)
                    EXPECT_TRUE(line(x, y)) << where.toStdString() << " row " << row << " x " << x;
            }
            // The left and right lines, from the top cell's middle to the
            // bottom one's; so the heavy line down the middle.
            for (const int col : {0, 2, 4}) {
                int x = col * w;
                while (x < (col + 1) * w && !line(x, 3 * h + h / 4))
                    ++x; // the line's first pixel column, found in the light line of the last row
                ASSERT_LT(x, (col + 1) * w) << where.toStdString();
                for (int y = h / 2 + h / 4; y <= 3 * h + h / 4; ++y)
                    EXPECT_TRUE(line(x, y)) << where.toStdString() << " column " << col << " y " << y;
            }
            // The double line across: two lines at every cell edge it passes.
            for (const int edge : {1, 2, 3, 4}) {
                int runs = 0;
                bool in = false;
                for (int y = 2 * h; y < 3 * h; ++y) {
                    const bool now = line(edge * w, y) && line(edge * w - 1, y);
                    runs += now && !in;
                    in = now;
                }
                EXPECT_EQ(runs, 2) << where.toStdString() << " edge " << edge;
            }
        }
    }
}

} // namespace
