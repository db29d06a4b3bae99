#include "BoxDrawing.h"

#include <QPen>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr char32_t FirstBox = 0x2500;
constexpr char32_t LastBox = 0x257F;

// The lines from the cell's middle to its edges, as "up right down left":
// '.' none, 'l' light (the "single" of the names), 'h' heavy, 'd' double.
// Null for the dashes, arcs and diagonals, which are drawn on their own.
constexpr std::array<const char*, LastBox - FirstBox + 1> ArmTable = {
    ".l.l", ".h.h", "l.l.", "h.h.", nullptr, nullptr, nullptr, nullptr, // U+2500
    nullptr, nullptr, nullptr, nullptr, ".ll.", ".hl.", ".lh.", ".hh.", // U+2508
    "..ll", "..lh", "..hl", "..hh", "ll..", "lh..", "hl..", "hh..", // U+2510
    "l..l", "l..h", "h..l", "h..h", "lll.", "lhl.", "hll.", "llh.", // U+2518
    "hlh.", "hhl.", "lhh.", "hhh.", "l.ll", "l.lh", "h.ll", "l.hl", // U+2520
    "h.hl", "h.lh", "l.hh", "h.hh", ".lll", ".llh", ".hll", ".hlh", // U+2528
    ".lhl", ".lhh", ".hhl", ".hhh", "ll.l", "ll.h", "lh.l", "lh.h", // U+2530
    "hl.l", "hl.h", "hh.l", "hh.h", "llll", "lllh", "lhll", "lhlh", // U+2538
    "hlll", "llhl", "hlhl", "hllh", "hhll", "llhh", "lhhl", "hhlh", // U+2540
    "lhhh", "hlhh", "hhhl", "hhhh", nullptr, nullptr, nullptr, nullptr, // U+2548
    ".d.d", "d.d.", ".dl.", ".ld.", ".dd.", "..ld", "..dl", "..dd", // U+2550
    "ld..", "dl..", "dd..", "l..d", "d..l", "d..d", "ldl.", "dld.", // U+2558
    "ddd.", "l.ld", "d.dl", "d.dd", ".dld", ".ldl", ".ddd", "ld.d", // U+2560
    "dl.l", "dd.d", "ldld", "dldl", "dddd", nullptr, nullptr, nullptr, // U+2568
    nullptr, nullptr, nullptr, nullptr, "...l", "l...", ".l..", "..l.", // U+2570
    "...h", "h...", ".h..", "..h.", ".h.l", "l.h.", ".l.h", "h.l.", // U+2578
};

enum class EWeight { None, Light, Heavy, Double };

EWeight WeightOf(char code)
{
    switch (code) {
    case 'l': return EWeight::Light;
    case 'h': return EWeight::Heavy;
    case 'd': return EWeight::Double;
    default: return EWeight::None;
    }
}

// Pixels [Lo, Hi) along one axis.
struct TSpan {
    int Lo = 0;
    int Hi = 0;
};

// The width of a light line: an eighth of the cell's shorter side, at least
// a pixel, so lines grow with the zoom as the font's strokes do.
int LightWidth(const QRect& cell)
{
    return std::max(1, std::min(cell.width(), cell.height()) / 8);
}

// Where a line of `weight` lies across an axis of `length` pixels from
// `origin`: centred, t pixels wide when light, 2t when heavy, 3t when double
// (two strokes of t with a gap of t). Whole pixels, the same in every cell
// of a size, so that lines continue from cell to cell.
TSpan Band(EWeight weight, int origin, int length, int t)
{
    const int width = weight == EWeight::Heavy ? 2 * t : weight == EWeight::Double ? 3 * t : t;
    const int lo = origin + (length - width) / 2;
    return {lo, lo + width};
}

// One axis of the cell (x or y), the arms along it (toward its start and
// toward its end: left and right, or up and down) and the arms across it.
struct TAxis {
    bool Horizontal;
    EWeight ToStart, ToEnd;
    EWeight CrossStart, CrossEnd;
    int Origin, Length;
    int CrossOrigin, CrossLength;

    int End() const { return Origin + Length; }
    bool CrossDouble() const { return CrossStart == EWeight::Double || CrossEnd == EWeight::Double; }
    // A double line across that goes on past the middle on both sides.
    bool CrossPasses() const { return CrossStart == EWeight::Double && CrossEnd == EWeight::Double; }

    QRect Rect(TSpan along, TSpan across) const
    {
        if (along.Hi <= along.Lo || across.Hi <= across.Lo)
            return {};
        return Horizontal ? QRect(along.Lo, across.Lo, along.Hi - along.Lo, across.Hi - across.Lo)
                          : QRect(across.Lo, along.Lo, across.Hi - across.Lo, along.Hi - along.Lo);
    }
};

// The pixels of a character made of arms, as rectangles.
class TArmShape {
public:
    TArmShape(const QRect& cell, const char* arms) : FT(LightWidth(cell))
    {
        const EWeight up = WeightOf(arms[0]), right = WeightOf(arms[1]), down = WeightOf(arms[2]),
                      left = WeightOf(arms[3]);
        FAxes[0] = {true, left, right, up, down, cell.left(), cell.width(), cell.top(), cell.height()};
        FAxes[1] = {false, up, down, left, right, cell.top(), cell.height(), cell.left(), cell.width()};
    }

    QRegion Region() const
    {
        QRegion doubles, channels, singles;
        for (const TAxis& axis : FAxes) {
            for (const bool toEnd : {false, true}) {
                const EWeight weight = toEnd ? axis.ToEnd : axis.ToStart;
                if (weight == EWeight::None)
                    continue;
                const TSpan along = Reach(axis, toEnd, weight);
                const TSpan band = Band(weight, axis.CrossOrigin, axis.CrossLength, FT);
                if (weight != EWeight::Double) {
                    singles += axis.Rect(along, band);
                    continue;
                }
                doubles += axis.Rect(along, {band.Lo, band.Lo + FT});
                doubles += axis.Rect(along, {band.Hi - FT, band.Hi});
                if (axis.CrossDouble())
                    channels += axis.Rect(Channel(axis, toEnd), {band.Lo + FT, band.Hi - FT});
            }
        }
        // Light and heavy lines cross the gaps of double ones ("╪").
        return doubles.subtracted(channels).united(singles);
    }

private:
    // Along the axis, where the lines across it lie (or where one of
    // `weight` would, when there is none).
    TSpan Crossing(const TAxis& axis, EWeight weight) const
    {
        std::optional<TSpan> span;
        for (const EWeight across : {axis.CrossStart, axis.CrossEnd}) {
            if (across == EWeight::None)
                continue;
            const TSpan band = Band(across, axis.Origin, axis.Length, FT);
            span = span ? TSpan{std::min(span->Lo, band.Lo), std::max(span->Hi, band.Hi)} : band;
        }
        return span.value_or(Band(weight, axis.Origin, axis.Length, FT));
    }

    // From the arm's edge of the cell into the middle, over the lines
    // across, so that they join; a light or heavy arm that ends at a double
    // line going past ("╟", "╤") stops at that line's near stroke.
    TSpan Reach(const TAxis& axis, bool toEnd, EWeight weight) const
    {
        const TSpan crossing = Crossing(axis, weight);
        const EWeight opposite = toEnd ? axis.ToStart : axis.ToEnd;
        const bool nearStroke = weight != EWeight::Double && axis.CrossPasses() && opposite == EWeight::None;
        if (toEnd)
            return {nearStroke ? crossing.Hi - FT : crossing.Lo, axis.End()};
        return {axis.Origin, nearStroke ? crossing.Lo + FT : crossing.Hi};
    }

    // The gap of a double arm that meets a double line across, kept clear
    // up to that line's far stroke: the two lines join as corners ("╔",
    // "╬") instead of crossing.
    TSpan Channel(const TAxis& axis, bool toEnd) const
    {
        const TSpan crossing = Crossing(axis, EWeight::Double);
        if (toEnd)
            return {crossing.Lo + FT, axis.End()};
        return {axis.Origin, crossing.Hi - FT};
    }

    int FT;
    std::array<TAxis, 2> FAxes{};
};

// U+2504..U+250B and U+254C..U+254F: a light or heavy line of 3, 4 or 2
// dashes, spread evenly so that a row of them keeps the rhythm.
struct TDashes {
    bool Horizontal;
    EWeight Weight;
    int Count;
};

std::optional<TDashes> DashesOf(char32_t ch)
{
    const auto weight = [](int k) { return (k & 1) != 0 ? EWeight::Heavy : EWeight::Light; };
    if (ch >= 0x2504 && ch <= 0x250B) {
        const int k = static_cast<int>(ch - 0x2504);
        return TDashes{(k & 2) == 0, weight(k), k < 4 ? 3 : 4};
    }
    if (ch >= 0x254C && ch <= 0x254F) {
        const int k = static_cast<int>(ch - 0x254C);
        return TDashes{(k & 2) == 0, weight(k), 2};
    }
    return std::nullopt;
}

QRegion DashesRegion(const QRect& cell, const TDashes& dashes)
{
    const int t = LightWidth(cell);
    const TAxis axis{dashes.Horizontal, EWeight::None, EWeight::None, EWeight::None, EWeight::None,
                     dashes.Horizontal ? cell.left() : cell.top(), dashes.Horizontal ? cell.width() : cell.height(),
                     dashes.Horizontal ? cell.top() : cell.left(), dashes.Horizontal ? cell.height() : cell.width()};
    const TSpan band = Band(dashes.Weight, axis.CrossOrigin, axis.CrossLength, t);
    QRegion region;
    for (int i = 0; i < dashes.Count; ++i) {
        const int lo = axis.Origin + axis.Length * i / dashes.Count;
        const int hi = axis.Origin + axis.Length * (i + 1) / dashes.Count;
        // The gap is split between both ends of the dash.
        const int gap = hi - lo > 1 ? std::max(1, (hi - lo) / 3) : 0;
        region += axis.Rect({lo + gap / 2, hi - (gap - gap / 2)}, band);
    }
    return region;
}

// U+256D..U+2570: a light line turning between two edges in a quarter of an
// ellipse about the cell's corner, meeting straight lines where it leaves.
void DrawArc(QPainter& painter, const QRect& cell, char32_t ch, const QColor& font)
{
    const int t = LightWidth(cell);
    const TSpan x = Band(EWeight::Light, cell.left(), cell.width(), t);
    const TSpan y = Band(EWeight::Light, cell.top(), cell.height(), t);
    const double midX = (x.Lo + x.Hi) / 2.0;
    const double midY = (y.Lo + y.Hi) / 2.0;
    const double left = cell.left(), right = cell.left() + cell.width();
    const double top = cell.top(), bottom = cell.top() + cell.height();
    // The corner the line turns about, and the quarter (in degrees,
    // counter-clockwise from three o'clock) facing the cell's middle.
    QPointF corner(right, top);
    int startDegrees = 180; // "╰"
    if (ch == 0x256D) {
        corner = {right, bottom}; // "╭"
        startDegrees = 90;
    } else if (ch == 0x256E) {
        corner = {left, bottom}; // "╮"
        startDegrees = 0;
    } else if (ch == 0x256F) {
        corner = {left, top}; // "╯"
        startDegrees = 270;
    }
    const double rx = std::abs(corner.x() - midX);
    const double ry = std::abs(corner.y() - midY);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(font, t, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(corner.x() - rx, corner.y() - ry, 2 * rx, 2 * ry), startDegrees * 16, 90 * 16);
    painter.restore();
}

// U+2571..U+2573: light lines from corner to corner.
void DrawDiagonals(QPainter& painter, const QRect& cell, char32_t ch, const QColor& font)
{
    const QRectF area(cell);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(font, LightWidth(cell), Qt::SolidLine, Qt::FlatCap));
    if (ch != 0x2572)
        painter.drawLine(area.topRight(), area.bottomLeft());
    if (ch != 0x2571)
        painter.drawLine(area.topLeft(), area.bottomRight());
    painter.restore();
}

} // namespace

bool IsBoxDrawing(char32_t ch)
{
    return ch >= FirstBox && ch <= LastBox;
}

bool DrawBoxDrawing(QPainter& painter, const QRect& cell, char32_t ch, const QColor& font)
{
    if (!IsBoxDrawing(ch))
        return false;
    if (cell.isEmpty())
        return true;
    QRegion region;
    if (const char* arms = ArmTable[ch - FirstBox]) {
        region = TArmShape(cell, arms).Region();
    } else if (const std::optional<TDashes> dashes = DashesOf(ch)) {
        region = DashesRegion(cell, *dashes);
    } else if (ch >= 0x256D && ch <= 0x2570) {
        DrawArc(painter, cell, ch, font);
        return true;
    } else {
        DrawDiagonals(painter, cell, ch, font);
        return true;
    }
    // Kept inside the cell whatever its size.
    for (const QRect& rect : region.intersected(cell))
        painter.fillRect(rect, font);
    return true;
}
