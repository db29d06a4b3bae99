/*
 * Builds the table of drawing tools and paints the small pictures for them and for the toggle
 * buttons. Each entry joins a caption, a hint, a shortcut, flags, a function that makes the tool
 * and, for some, a function that draws its picture. The table is made at the first call of
 * ToolCatalog and stays the same afterwards; FindToolKind searches it by caption. Pictures are not
 * stored: each request paints a new pixmap through the Image template, which hands a painter to
 * the drawing function.
 */
#include "drawtools/ToolCatalog.h"

#include "tools/BrushTool.h"
#include "tools/EllipseTool.h"
#include "tools/FillTool.h"
#include "tools/GradientTool.h"
#include "tools/LineTool.h"
#include "tools/PickerTool.h"
#include "tools/RectangleTool.h"
#include "tools/TextTool.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor Ink(32, 32, 32);
const QColor Red(220, 30, 30);
const QColor Blue(40, 90, 220);
const QColor Yellow(255, 220, 40);

// A 16 x 16 picture drawn by the function.
template <typename Draw>
QPixmap Image(const Draw& draw)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before anything is drawn; what the
    // function leaves alone stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

void Letter(QPainter& p, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, so the letter fits the 16 pixel square whatever the screen's
    // resolution.
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
}

std::vector<TToolKind> MakeCatalog()
{
    // The braces fill each entry by position. The flags are plain bools side by side, so two
    // swapped by mistake still compile: check them against the order of the members in TToolKind.
    std::vector<TToolKind> kinds;
    // The grid paints and clears cell by cell; in pixel mode these brushes do it.
    kinds.push_back({QStringLiteral("Inserisci"), QStringLiteral("Scrivi"), {}, false, true,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TBrushTool>(c, a);
                     },
                     false, true, nullptr});
    // The empty braces mean no shortcut, and the closing nullptr means no drawing function, so
    // Image() gives a null pixmap for this kind.
    kinds.push_back({QStringLiteral("Cancella"), QStringLiteral("Cancella"), {}, false, false,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TEraserTool>(c, a);
                     },
                     false, true, nullptr});
    kinds.push_back({QStringLiteral("Linea"), QStringLiteral("Linea (F6); Maiusc: orizzontale, verticale o a 45°"),
                     QKeySequence(Qt::Key_F6), true, true,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TLineTool>(c, a);
                     },
                     true, true,
                     [](QPainter& p) {
                         p.setPen(QPen(Ink, 2));
                         p.drawLine(2, 13, 13, 2);
                     }});
    kinds.push_back({QStringLiteral("Rettangolo"), QStringLiteral("Rettangolo (F7); Maiusc: quadrato"),
                     QKeySequence(Qt::Key_F7), true, true,
                     [](TToolContext& c, const TToolOptions& o, const TAddressing& a) {
                         // Filled is read when the tool is made, not when the catalog is built, so
                         // the one entry serves both outlined and filled shapes.
                         return std::make_unique<TRectangleTool>(c, o.Filled, a);
                     },
                     true, true,
                     [](QPainter& p) {
                         p.setPen(QPen(Ink, 1.5));
                         p.drawRect(2, 3, 11, 9);
                     }});
    kinds.push_back({QStringLiteral("Ellisse"), QStringLiteral("Ellisse (F8); Maiusc: cerchio"),
                     QKeySequence(Qt::Key_F8), true, true,
                     [](TToolContext& c, const TToolOptions& o, const TAddressing& a) {
                         return std::make_unique<TEllipseTool>(c, o.Filled, a);
                     },
                     true, true,
                     [](QPainter& p) {
                         p.setRenderHint(QPainter::Antialiasing);
                         p.setPen(QPen(Ink, 1.5));
                         // The outline runs from 1.5 to 14.5 across; the pen adds 0.75 on each
                         // side, which still fits within the 16 pixels.
                         p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
                     }});
    kinds.push_back({QStringLiteral("Riempimento"), QStringLiteral("Riempimento (F9)"),
                     QKeySequence(Qt::Key_F9), true, true,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TFillTool>(c, a);
                     },
                     true, true,
                     [](QPainter& p) {
                         p.setPen(Ink);
                         p.setBrush(Yellow);
                         p.drawPolygon(QPolygon({{2, 7}, {8, 1}, {14, 7}, {8, 13}}));
                         p.setBrush(Blue);
                         p.drawEllipse(QRect(11, 10, 4, 5));
                     }});
    kinds.push_back({QStringLiteral("Contagocce"),
                     QStringLiteral("Contagocce (F11): prende carattere e colori; Alt+clic con ogni strumento"),
                     QKeySequence(Qt::Key_F11), true, false,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TPickerTool>(c, a);
                     },
                     true, true,
                     [](QPainter& p) {
                         p.setPen(QPen(Ink, 2));
                         p.drawLine(3, 13, 10, 6);
                         p.setPen(Ink);
                         p.setBrush(Red);
                         // Drawn after the stem, so that its fill hides the stem's upper end at
                         // (10, 6).
                         p.drawEllipse(QRect(9, 1, 6, 6));
                     }});
    kinds.push_back({QStringLiteral("Testo"),
                     QStringLiteral("Testo (F12): clic su una cella e scrivi; Invio va a capo"),
                     QKeySequence(Qt::Key_F12), true, false,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TTextTool>(c, a);
                     },
                     true, false, [](QPainter& p) { Letter(p, QStringLiteral("T"), Ink); }});
    kinds.push_back({QStringLiteral("Gradiente"),
                     QStringLiteral("Gradiente (Alt+G): trascina dall'inizio alla fine, dal colore del carattere "
                                    "a quello dello sfondo, sulla selezione o su tutto il disegno"),
                     QKeySequence(Qt::ALT | Qt::Key_G), true, false,
                     [](TToolContext& c, const TToolOptions&, const TAddressing& a) {
                         return std::make_unique<TGradientTool>(c, a);
                     },
                     true, false, [](QPainter& p) {
                         // The ramp spans the whole 16 pixels while the filled area starts at 1
                         // and ends at 15, so the outermost shade at either end is cut off.
                         QLinearGradient ramp(0, 0, 16, 0);
                         ramp.setColorAt(0, Red);
                         ramp.setColorAt(1, Blue);
                         p.fillRect(QRect(1, 3, 14, 10), ramp);
                         p.setPen(Ink);
                         // A one pixel outline covers one pixel more than its given width and
                         // height, so 13 x 9 follows the rim of the 14 x 10 fill exactly.
                         p.drawRect(1, 3, 13, 9);
                     }});
    return kinds;
}

} // namespace

const std::vector<TToolKind>& ToolCatalog()
{
    // A local static is built once, at the first call. As the vector is const and lives until the
    // program ends, pointers to its entries, such as those FindToolKind returns, stay valid.
    static const std::vector<TToolKind> catalog = MakeCatalog();
    return catalog;
}

QPixmap TToolKind::Image() const
{
    // The `::` is needed: inside this member a plain Image would name the member itself, not the
    // template above.
    return Draw ? ::Image(Draw) : QPixmap();
}

// The caption is the key, compared exactly and with case, so renaming an entry also changes what
// callers must pass. An unknown caption gives null.
const TToolKind* FindToolKind(const QString& caption)
{
    for (const TToolKind& kind : ToolCatalog())
        if (kind.Caption == caption)
            return &kind;
    return nullptr;
}

// Captions are tested one by one, and whatever matches none of them gets the last picture, the two
// swatches; a new toggle needs its own branch before that.
QPixmap ToggleImage(const QString& caption)
{
    if (caption == QLatin1String("Pieno"))
        return Image([](QPainter& p) {
            p.setPen(Ink);
            p.setBrush(Blue);
            p.drawRect(2, 3, 11, 9);
        });
    if (caption == QLatin1String("Specchio X"))
        return Image([](QPainter& p) {
            p.setPen(QPen(Ink, 1, Qt::DashLine));
            p.drawLine(8, 0, 8, 15);
            // Back to a solid pen, or the triangles would take the axis's dashed outline.
            p.setPen(Ink);
            p.setBrush(Red);
            p.drawPolygon(QPolygon({{6, 4}, {6, 12}, {1, 8}}));
            // The left triangle mirrored about x = 8: each x becomes 16 - x, so 6 gives 10 and 1
            // gives 15.
            p.drawPolygon(QPolygon({{10, 4}, {10, 12}, {15, 8}}));
        });
    if (caption == QLatin1String("Specchio Y"))
        return Image([](QPainter& p) {
            p.setPen(QPen(Ink, 1, Qt::DashLine));
            p.drawLine(0, 8, 15, 8);
            p.setPen(Ink);
            p.setBrush(Red);
            // The same shapes as for "Specchio X" with x and y exchanged: (1, 8) there is (8, 1)
            // here.
            p.drawPolygon(QPolygon({{4, 6}, {12, 6}, {8, 1}}));
            p.drawPolygon(QPolygon({{4, 10}, {12, 10}, {8, 15}}));
        });
    if (caption == QLatin1String("Pixel"))
        return Image([](QPainter& p) {
            p.fillRect(2, 2, 6, 6, Red);
            p.fillRect(8, 8, 6, 6, Blue);
            // Three squares of 6 x 6; the lower left quarter stays transparent.
            p.fillRect(8, 2, 6, 6, Yellow);
            p.setPen(Ink);
            // Without this the outline's rectangle could be filled by a brush and cover the
            // squares.
            p.setBrush(Qt::NoBrush);
            p.drawRect(2, 2, 11, 11);
        });
    // "Scambia colori": two swatches with an arrow between them.
    return Image([](QPainter& p) {
        p.setPen(Ink);
        p.setBrush(Qt::black);
        p.drawRect(1, 1, 8, 8);
        // White comes second and overlaps the black swatch's lower right corner, from 6 to 9 both
        // ways, so it appears in front.
        p.setBrush(Qt::white);
        p.drawRect(6, 6, 8, 8);
        p.setPen(QPen(Red, 1.5));
        p.drawLine(11, 2, 14, 2);
        p.drawLine(14, 2, 14, 4);
    });
}
