// Paints a 100 x 100 picture, every cell a character on a colour of its own,
// into an image: with TStringGrid as the editor uses it (cell colours, painted
// in runs) at 50%, 100% and 400%, with TStringGrid drawing cell by cell
// through an owner-draw callback, and with a QTableWidget whose items carry
// the same characters, colours and fonts.
#include "StringGrid.h"

#include "QtBenchMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Document cells each way. The grid holds one more row and column, because its index 0 is the
// header, so cells count from 1 here and the table's items from 0.
constexpr int Side = 100;

// The sixteen colours of the IRC convention.
const std::array<QColor, 16> Palette = {
    QColor(255, 255, 255), QColor(0, 0, 0),     QColor(0, 0, 127),   QColor(0, 147, 0),
    QColor(255, 0, 0),     QColor(127, 0, 0),   QColor(156, 0, 156), QColor(252, 127, 0),
    QColor(255, 255, 0),   QColor(0, 252, 0),   QColor(0, 147, 147), QColor(0, 255, 255),
    QColor(0, 0, 252),     QColor(255, 0, 255), QColor(127, 127, 127), QColor(210, 210, 210)};

// Steps through the 94 printable ASCII characters from '!' to '~', so no cell is a blank that
// would cost less to draw. Cell (1, 1) gives 10, which is '+'.
char CharOf(int col, int row) { return static_cast<char>('!' + (col * 7 + row * 3) % 94); }
// Neighbours in a row or column are one palette entry apart, so no two of them share a background
// and a run of equal backgrounds is one cell long.
const QColor& BackOf(int col, int row) { return Palette[(col + row) % 16]; }
// Never the cell's own background: the two indexes differ by 2 * col + 1, which is odd and so no
// multiple of 16. Cell (1, 1) has entry 5 on entry 2.
const QColor& FontOf(int col, int row) { return Palette[(col * 3 + row + 1) % 16]; }

enum class TDrawing { CellColours, OwnerDraw };

void OwnerDrawLikeTheEditor(TStringGrid& grid);

// Shape and zoom are set before the geometry is read at the end, so the window is sized for the
// zoomed cells and shows the whole picture without scrolling.
std::unique_ptr<TStringGrid> MakeGrid(TDrawing drawing, int zoom)
{
    auto grid = std::make_unique<TStringGrid>();
    // The classic 12 x 16 cells: the size the QTableWidget beside it is given.
    grid->SetCellShape(ECellShape::Classic);
    grid->SetZoom(zoom);
    // A scroll bar would take room from the cells and add its own painting to the measurement.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetColCount(Side + 1);
    grid->SetRowCount(Side + 1);
    for (int i = 1; i <= Side; ++i) {
        grid->SetCell(i, 0, std::to_string(i));
        grid->SetCell(0, i, std::to_string(i));
    }
    for (int row = 1; row <= Side; ++row)
        for (int col = 1; col <= Side; ++col)
            grid->SetCell(col, row, std::string(1, CharOf(col, row)));
    if (drawing == TDrawing::OwnerDraw)
        OwnerDrawLikeTheEditor(*grid);
    else
        grid->OnCellColours = [](int col, int row) {
            return TCellColours{BackOf(col, row).rgb(), FontOf(col, row).rgb()};
        };
    const int frame = 2 * grid->frameWidth();
    const TGridGeometry g0 = grid->Geometry();
    // The header column has a pitch of its own, while the header row counts as one more row: hence
    // Side columns but Side + 1 rows.
    grid->resize(g0.HeaderPitch() + g0.ColPitch() * Side + frame, g0.RowPitch() * (Side + 1) + frame);
    grid->show();
    return grid;
}

void OwnerDrawLikeTheEditor(TStringGrid& grid)
{
    // The callback copies what it captures and a widget cannot be copied, so it takes a pointer.
    // The grid holds the callback, so the pointer stays good as long as the grid lives.
    TStringGrid* g = &grid;
    // The editor's drawing: headers centred in the small face, document cells
    // filled with their background and the character centred in its colour,
    // clipped to the cell when it does not fit.
    const QFont headerFont = grid.HeaderFont();
    // Measured once and kept in the callback, so that the cost of making metrics is not counted
    // for each cell.
    const QFontMetrics headerMetrics(headerFont);
    const QFontMetrics cellMetrics(grid.CellFont());
    grid.OnDrawCell = [=](QPainter& painter, int col, int row, const QRect& rect,
                           const TGridDrawState& state) {
        if (state.Selected)
            return;
        const QString text = QString::fromLatin1(g->Cell(col, row));
        if (state.Fixed) {
            painter.setFont(headerFont);
        } else {
            // Document cells set brush and pen but no font: the text is placed by the metrics of
            // CellFont, so the painter has to arrive with that font. Header cells set the font and
            // keep the brush and pen they are given.
            painter.setBrush(BackOf(col, row));
            painter.setPen(FontOf(col, row));
        }
        painter.fillRect(rect, painter.brush());
        const QFontMetrics& metrics = state.Fixed ? headerMetrics : cellMetrics;
        const int w = metrics.horizontalAdvance(text);
        // A text 7 wide in a cell 12 wide starts 2 from the left. One 16 wide starts at -2,
        // outside the cell, which is when the clip below is needed.
        const int x = rect.left() + (rect.width() - w) / 2;
        const int y = rect.top() + (rect.height() - metrics.height()) / 2;
        const bool clip = w > rect.width() || metrics.height() > rect.height();
        if (clip)
            painter.setClipRect(rect);
        // drawText takes the baseline, not the top of the text, hence the ascent.
        painter.drawText(x, y + metrics.ascent(), text);
    };
}

std::unique_ptr<QTableWidget> MakeTable(const QFont& cellFont, const QFont& headerFont)
{
    auto table = std::make_unique<QTableWidget>(Side, Side);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(cellFont);
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        header->setFont(headerFont);
        // Without this the style's own minimum could make the sections larger than the grid's
        // cells, and the two pictures would no longer compare.
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    table->horizontalHeader()->setDefaultSectionSize(TStringGrid::DefaultColWidth);
    table->verticalHeader()->setDefaultSectionSize(TStringGrid::DefaultRowHeight);
    table->verticalHeader()->setFixedWidth(TStringGrid::DefaultColWidth);
    table->horizontalHeader()->setFixedHeight(TStringGrid::DefaultRowHeight);
    for (int row = 1; row <= Side; ++row) {
        for (int col = 1; col <= Side; ++col) {
            auto* item = new QTableWidgetItem(QString(QLatin1Char(CharOf(col, row))));
            item->setBackground(BackOf(col, row));
            item->setForeground(FontOf(col, row));
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item. Its headers lie outside the item indexes, so
            // cell (1, 1) of the grid is item (0, 0).
            table->setItem(row - 1, col - 1, item);
        }
    }
    // A table's grid lines lie inside its sections.
    const int frame = 2 * table->frameWidth();
    table->resize(TStringGrid::DefaultColWidth + table->columnWidth(0) * Side + frame,
                  TStringGrid::DefaultRowHeight + table->rowHeight(0) * Side + frame);
    table->show();
    return table;
}

// The measured loop shared by all the benchmarks here, so that they differ in the widget alone.
void PaintInto(benchmark::State& state, QWidget& widget)
{
    // Lets the events left by show() and resize() run first, so that their work falls outside the
    // timed loop.
    QApplication::processEvents();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Renders the whole widget each time, headers and frame included, whatever parts of it
        // have changed.
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // 10,000 document cells for each pass. The headers are painted too but not counted.
    state.SetItemsProcessed(state.iterations() * Side * Side);
    // The image size goes into the report, so that a difference in size between the widgets shows
    // beside their times.
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}

// The argument is the zoom in percent.
void BM_StringGridPaint(benchmark::State& state)
{
    auto grid = MakeGrid(TDrawing::CellColours, static_cast<int>(state.range(0)));
    PaintInto(state, *grid);
}
BENCHMARK(BM_StringGridPaint)->Arg(100)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_StringGridPaintCellByCell(benchmark::State& state)
{
    auto grid = MakeGrid(TDrawing::OwnerDraw, 100);
    PaintInto(state, *grid);
}
BENCHMARK(BM_StringGridPaintCellByCell)->Unit(benchmark::kMillisecond);

void BM_QTableWidgetPaint(benchmark::State& state)
{
    // Made just to lend its fonts to the table, and never shown.
    TStringGrid fonts;
    auto table = MakeTable(fonts.CellFont(), fonts.HeaderFont());
    PaintInto(state, *table);
}
BENCHMARK(BM_QTableWidgetPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
