// Pictures from images in the editor: reading image files (good, missing,
// damaged, too large), the import dialog and its preview, "Importa
// immagine..." into a new document or at the cursor as one undo step, and
// "Incolla immagine" from the clipboard.
#include "DocumentsFixture.h"
#include "WindowParts.h"

#include "ImageFile.h"
#include "ImageImportDialog.h"
#include "PictureAccess.h"
#include "Main.h"
#include "Pixels.h"
#include "ShortRows.h"
#include "StringGrid.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace {

// Colours the sixteen show exactly (client display values).
constexpr QRgb Red = 0xffff0000, Blue = 0xff0000fc, Yellow = 0xffffff00, White = 0xffffffff;

// A 2 x 4 image of four colours: imported at 2 cells it gives 2 x 2 known cells.
//   red    blue        row 1: ▀ red on yellow, ▀ blue on white
//   yellow white
//   red    red         row 2: ▀ red on blue,   ▀ red on blue
//   blue   blue
QImage FourColours()
{
    // The rows below are listed top to bottom and indexed as [y][x]. At a width of 2 cells a pixel
    // column is one cell, and two pixel rows share a cell, so 4 rows of pixels become 2 rows of
    // cells.
    QImage image(2, 4, QImage::Format_RGBA8888);
    const QRgb pixels[4][2] = {{Red, Blue}, {Yellow, White}, {Red, Red}, {Blue, Blue}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, pixels[y][x]);
    return image;
}

// A cell with the upper half block: the font colour paints the upper pixel and the background the
// lower one. Upper(4, 8) is therefore red above yellow, and Upper(12, 0) blue above white.
TCell Upper(int font, int back)
{
    return TCell{U'\u2580', static_cast<std::uint8_t>(font), static_cast<std::uint8_t>(back)};
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// The CRC of a PNG chunk (type and data).
quint32 Crc32(const QByteArray& data)
{
    // The register starts as all ones and is complemented at the end, as the PNG checksum
    // requires; a different start or end value would make the reader reject the patched header for
    // its checksum.
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= static_cast<unsigned char>(byte);
        // Handles one bit per turn, lowest first. The subtraction gives a mask of all ones when
        // the low bit is set and zero otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header says width x height, with a valid header checksum but
// no pixel data behind it.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    // Starts from a real 1 x 1 PNG so that the signature and the other header fields are valid.
    // The signature takes bytes 0 to 7, the chunk length 8 to 11, type and data 12 to 28, and the
    // checksum 29 to 32.
    QByteArray png = Encoded(QImage(1, 1, QImage::Format_RGB32), "PNG");
    QByteArray chunk = png.mid(12, 17); // "IHDR" and its 13 bytes
    // PNG numbers are big-endian. Width follows the 4 type bytes and height follows width; 20000
    // is 0x4E20 and is stored as 00 00 4E 20.
    for (int i = 0; i < 4; ++i) {
        chunk[4 + i] = static_cast<char>(width >> (24 - 8 * i));
        chunk[8 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // Computed after the new size is in place, over type and data but not the length. Otherwise
    // the reader would stop at the checksum and the size would not be tested.
    const quint32 crc = Crc32(chunk);
    png.replace(12, 17, chunk);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    // An empty data chunk ends the header for the reader.
    QByteArray data = png.left(33);
    const QByteArray idat("IDAT");
    const quint32 idatCrc = Crc32(idat);
    // A length of zero means there is no data, so the checksum covers the four type letters alone.
    data += QByteArray(4, '\0') + idat;
    for (int i = 0; i < 4; ++i)
        data += static_cast<char>(idatCrc >> (24 - 8 * i));
    return data;
}

class ImageImport : public TDocumentsFixture {
protected:
    QString WriteImage(const QString& name, const QImage& image, const char* format = "PNG")
    {
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Answers the next import dialog once it shows: `choose` sets it up, then OK.
    void AnswerImportDialog(std::function<void(TImageImportDialog&)> choose)
    {
        // Call this before the action that opens the dialog: the answer is given from the event
        // loop while the dialog is open, and the tests look at the result as soon as that action
        // returns.
        WhenDialogShows([choose = std::move(choose)](TImageImportDialog& dialog) {
            choose(dialog);
            dialog.accept();
        });
    }

    static void WhenDialogShows(std::function<void(TImageImportDialog&)> act)
    {
        // A zero timer fires on the next pass of the event loop. If no import dialog is visible by
        // then, the function arms itself again, so it keeps polling until one shows and then acts
        // once.
        QTimer::singleShot(0, [act = std::move(act)] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<TImageImportDialog*>(widget);
                // The cast gives null for other kinds of window. The visibility check skips a
                // dialog that has been built but not yet shown.
                if (dialog && dialog->isVisible()) {
                    act(*dialog);
                    return;
                }
            }
            WhenDialogShows(act); // not shown yet
        });
    }

    // Cells count from 1 here, so (1, 1) is the top left one. The grid has one column and one row
    // more than the picture, which is why tests compare with ColCount() - 1 or expect 3 for two
    // columns.
    TCell At(int col, int row) { return Form().FPicture->At(col, row); }
    QUndoStack& History() { return *Form().FUndoStack; }
};

// --------------------------------------------------------------- image files

struct TImageFileCase {
    const char* Name;
    std::function<QByteArray()> Bytes; // null: no file at all
    const char* Message;               // part of the message; null when the image reads
};

// The fixture already brings in the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class ImageFiles : public ImageImport, public ::testing::WithParamInterface<TImageFileCase> {};

TEST_P(ImageFiles, ReadOrTellWhy)
{
    const TImageFileCase& c = GetParam();
    // The name gives no clue to the format, so the PNG, BMP and JPEG cases pass only if the reader
    // recognises them by their content.
    const QString path = Path(QStringLiteral("image.bin"));
    // An empty function leaves the file missing, while one that returns no bytes creates an empty
    // file; the two cases expect different messages.
    if (c.Bytes)
        WriteFile(path, c.Bytes().toStdString());
    if (!c.Message) {
        const QImage image = ReadImageFile(path);
        // Format and size are compared but not pixels, because the JPEG case is lossy. The fixed
        // format holds whatever the file's own format was.
        EXPECT_EQ(image.format(), QImage::Format_RGBA8888);
        EXPECT_EQ(image.size(), QSize(2, 4));
        return;
    }
    try {
        ReadImageFile(path);
        // Reached only when no exception came; without it a damaged file that was read would pass
        // unnoticed.
        FAIL() << "read";
    } catch (const EImageError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Impossibile importare l'immagine: "))) << e.what();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.Message))) << e.what();
        EXPECT_TRUE(message.endsWith(u'\n' + QDir::toNativeSeparators(path))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFiles,
    ::testing::Values(
        TImageFileCase{"png", [] { return Encoded(FourColours(), "PNG"); }, nullptr},
        TImageFileCase{"bmp", [] { return Encoded(FourColours(), "BMP"); }, nullptr},
        TImageFileCase{"jpeg", [] { return Encoded(FourColours(), "JPEG"); }, nullptr},
        TImageFileCase{"missing", nullptr, "il file non esiste"},
        TImageFileCase{"empty", [] { return QByteArray(); }, "il formato non è riconosciuto"},
        TImageFileCase{"text", [] { return QByteArray("not an image at all\n"); }, "il formato non è riconosciuto"},
        TImageFileCase{"truncated png",
                       [] {
                           // The first half still holds the signature, so the file is recognised
                           // as a PNG and fails as incomplete, not as unknown.
                           const QByteArray png = Encoded(FourColours(), "PNG");
                           return png.left(png.size() / 2);
                       },
                       "danneggiata o incompleta"},
        TImageFileCase{"png with damaged data",
                       [] {
                           QByteArray png = Encoded(FourColours(), "PNG");
                           // Starts past the header chunk, which ends at byte 33, and spares the
                           // closing 12-byte chunk. The file thus looks whole from both ends and
                           // the damage lies between them. The XOR changes each byte it touches.
                           for (qsizetype i = 40; i < png.size() - 12; ++i)
                               png[i] = static_cast<char>(png[i] ^ 0x5a);
                           return png;
                       },
                       "danneggiata o incompleta"},
        TImageFileCase{"truncated jpeg",
                       [] {
                           // A tiny JPEG is mostly tables, and half of it would end before the
                           // pixel data. A large, varied picture puts the cut inside the
                           // compressed pixels, where a decoder may still hand back a partly
                           // filled image.
                           QImage photo(256, 256, QImage::Format_RGB32);
                           for (int y = 0; y < 256; ++y)
                               for (int x = 0; x < 256; ++x)
                                   photo.setPixel(x, y, qRgb(x, y, (x * y) % 256));
                           const QByteArray jpeg = Encoded(photo, "JPEG");
                           return jpeg.left(jpeg.size() / 2);
                       },
                       "danneggiata o incompleta"},
        TImageFileCase{"truncated bmp",
                       [] {
                           // A BMP keeps its pixels at the end, so the header stays whole and
                           // states a size that the remaining data cannot fill.
                           const QByteArray bmp = Encoded(FourColours(), "BMP");
                           return bmp.left(bmp.size() - 8);
                       },
                       "danneggiata o incompleta"},
        TImageFileCase{"gif without its end",
                       [] {
                           // A 1 x 1 GIF, all but its trailer byte.
                           return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                             ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00",
                                             34);
                       },
                       "danneggiata o incompleta"},
        TImageFileCase{"too many pixels", [] { return PngHeaderOnly(20000, 20000); }, "è troppo grande (20000 x 20000"},
        TImageFileCase{"header beyond what PNG allows", [] { return PngHeaderOnly(1u << 30, 1u << 30); }, "danneggiata o incompleta"}),
    [](const auto& info) {
        std::string name = info.param.Name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(ImageImport, AFolderIsNoImage)
{
    try {
        ReadImageFile(FDir.path());
        FAIL() << "read";
    } catch (const EImageError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("non è un file"))) << e.what();
    }
}

TEST_F(ImageImport, AnAnimatedGifGivesItsFirstFrame)
{
    // 1 x 1, two colours (red, blue), a red frame and then a blue one.
    const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0, 0, 0, 0, 0xff,
        0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,
        0x21, 0xf9, 4, 0, 10, 0, 0, 0,
        0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4c, 0x01, 0,
        0x3b};
    // The length is passed explicitly because the data contains zero bytes, at which a conversion
    // from a plain C string would stop.
    WriteFile(Path("two.gif"), std::string(reinterpret_cast<const char*>(gif), sizeof gif));
    const QImage image = ReadImageFile(Path("two.gif"));
    ASSERT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixel(0, 0), Red);
}

// ---------------------------------------------------------------- the dialog

TEST_F(ImageImport, TheDialogStartsWithItsDefaultsAndAPreview)
{
    TImageImportDialog dialog(FourColours().scaled(40, 80));
    EXPECT_EQ(dialog.SELarghezza->value(), 80);
    EXPECT_EQ(dialog.SELarghezza->minimum(), 1);
    EXPECT_EQ(dialog.SELarghezza->maximum(), 1000);
    EXPECT_EQ(dialog.LBAltezza->text(), QStringLiteral("80 celle")) << "a 1:2 image at 80 cells: 160 pixel rows";
    const TImageImportOptions options = dialog.Options();
    EXPECT_EQ(options.Colors, 16);
    EXPECT_EQ(options.Dither, EDither::None);
    EXPECT_EQ(options.Transparent, DefaultColor);
    EXPECT_FALSE(dialog.PasteAtCursor());
    // The first preview is made by the constructor: no event loop has run yet.
    EXPECT_EQ(dialog.PreviewCount(), 1);
    EXPECT_EQ(dialog.PreviewPixels().Width, 80);
    EXPECT_EQ(dialog.PreviewPixels().Height, 160);
    EXPECT_FALSE(dialog.LBAnteprima->pixmap().isNull());
}

// A change of any option makes a new preview that shows it.
struct TPreviewCase {
    const char* Name;
    std::function<void(TImageImportDialog&)> Change;
    std::function<void(const TPixelImage& before, const TPixelImage& after)> Check;
};

class PreviewChanges : public ImageImport, public ::testing::WithParamInterface<TPreviewCase> {};

// A horizontal grey ramp over a left half that is transparent at the top.
QImage RampWithHole()
{
    QImage image(64, 32, QImage::Format_RGBA8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Runs from 0 at the left to 252 at the right, so red rises while blue falls and
            // neighbouring columns differ slightly, which gives dithering something to work on.
            const int v = x * 4;
            image.setPixel(x, y, x < 32 && y < 8 ? qRgba(0, 0, 0, 0) : qRgba(v, v / 2, 255 - v, 255));
        }
    return image;
}

// Colours from 16 up show that the larger palette is in use. DefaultColor is left out because it
// marks transparent pixels, and the hole in the test image must not count as such a colour.
bool AnyAtLeast16(const TPixelImage& pixels)
{
    for (const std::uint8_t c : pixels.Colors)
        if (c >= 16 && c != DefaultColor)
            return true;
    return false;
}

TEST_P(PreviewChanges, ShowInThePreview)
{
    TImageImportDialog dialog(RampWithHole());
    // A copy, not a reference, so that the next preview cannot overwrite the values to compare
    // with.
    const TPixelImage before = dialog.PreviewPixels();
    const int previews = dialog.PreviewCount();
    GetParam().Change(dialog);
    QApplication::processEvents(); // the preview follows once the event loop runs
    EXPECT_EQ(dialog.PreviewCount(), previews + 1) << "one preview for the change";
    GetParam().Check(before, dialog.PreviewPixels());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewChanges,
    ::testing::Values(
        TPreviewCase{"width",
                     [](TImageImportDialog& d) { d.SELarghezza->setValue(16); },
                     [](const TPixelImage& before, const TPixelImage& after) {
                         EXPECT_EQ(before.Width, 80);
                         EXPECT_EQ(after.Width, 16);
                         // The source is 64 x 32, twice as wide as high, so 16 pixels across give
                         // 8 down, which is 4 rows of cells.
                         EXPECT_EQ(after.Height, 8);
                     }},
        TPreviewCase{"colours",
                     [](TImageImportDialog& d) { d.CBColori->setCurrentIndex(1); },
                     [](const TPixelImage& before, const TPixelImage& after) {
                         EXPECT_FALSE(AnyAtLeast16(before));
                         EXPECT_TRUE(AnyAtLeast16(after));
                     }},
        TPreviewCase{"dithering",
                     [](TImageImportDialog& d) { d.CBDithering->setCurrentIndex(1); },
                     [](const TPixelImage& before, const TPixelImage& after) {
                         EXPECT_EQ(before.Width, after.Width);
                         EXPECT_NE(before.Colors, after.Colors);
                     }},
        TPreviewCase{"transparent colour",
                     [](TImageImportDialog& d) { d.CBColoreTrasparente->setCurrentIndex(4); },
                     [](const TPixelImage& before, const TPixelImage& after) {
                         // Pixel (0, 0) lies in the transparent corner and pixel (79, 0) at the
                         // opaque right end of the same row, so one row shows both what must
                         // change and what must not.
                         EXPECT_EQ(before.At(0, 0), DefaultColor);
                         EXPECT_EQ(after.At(0, 0), 4);
                         EXPECT_EQ(after.At(79, 0), before.At(79, 0)) << "opaque pixels keep their colour";
                     }}),
    [](const auto& info) {
        std::string name = info.param.Name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(ImageImport, ManyChangesMakeOnePreview)
{
    TImageImportDialog dialog(RampWithHole());
    const int previews = dialog.PreviewCount();
    // The event loop does not run between these five widths and the dithering change, so the six
    // changes share one pending preview, made with the last width, 50.
    for (int width = 10; width <= 50; width += 10)
        dialog.SELarghezza->setValue(width);
    dialog.CBDithering->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.PreviewCount(), previews + 1);
    EXPECT_EQ(dialog.PreviewPixels().Width, 50);
}

TEST_F(ImageImport, ALargeImageIsPreviewedFromAReducedCopyAndImportedWhole)
{
    QImage large(3000, 1500, QImage::Format_RGBA8888);
    large.fill(QColor(Red));
    // One column of blue at the far right: a thin line the import must still average in.
    for (int y = 0; y < large.height(); ++y)
        large.setPixel(2999, y, Blue);
    TImageImportDialog dialog(large);
    dialog.SELarghezza->setValue(1000);
    // Makes the preview at once, without waiting for the event loop.
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.PreviewPixels().Width, 1000);
    const TPicture picture = dialog.Picture();
    EXPECT_EQ(picture.Cols(), 1000);
    // 3000 x 1500 at 1000 cells becomes 1000 x 500 pixels, and two pixel rows to a cell give 250
    // rows.
    EXPECT_EQ(picture.Rows(), 250);
    // Both halves are red, so the cell is a full block with the same font and background colour.
    // The dialog's picture keeps such blocks; the import into the editor may turn them into
    // spaces, as ImportedRowsUseSpacesForOneColourBlocks shows.
    EXPECT_EQ(picture.At(1, 1), (TCell{U'\u2588', 4, 4}));
}

// ------------------------------------------------------------ in the editor

TEST_F(ImageImport, IntoANewDocumentGivesTheKnownCells)
{
    const QString path = WriteImage(QStringLiteral("four.png"), FourColours());
    // Both answers must be waiting before the command runs: the path for the file dialog, then the
    // handler for the import dialog that follows it.
    FDialogs.OpenAnswers.push_back(path);
    AnswerImportDialog([](TImageImportDialog& d) { d.SELarghezza->setValue(2); });
    Choose(Form().ImportaImmagine1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(u' ').toStdString();
    ASSERT_EQ(FDialogs.OpenFilters.size(), 1);
    EXPECT_TRUE(FDialogs.OpenFilters.front().startsWith(QStringLiteral("Immagini|*.png *.jpg")));

    EXPECT_EQ(Form().StringGrid1->ColCount(), 3);
    EXPECT_EQ(Form().StringGrid1->RowCount(), 3);
    EXPECT_EQ(At(1, 1), Upper(4, 8));
    EXPECT_EQ(At(2, 1), Upper(12, 0));
    EXPECT_EQ(At(1, 2), Upper(4, 12));
    EXPECT_EQ(At(2, 2), Upper(4, 12));
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    EXPECT_TRUE(FileName().isEmpty());

    // Undone, the new empty document of the old size is back.
    Form().Annulla1->trigger();
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
    // 20 columns and the grid's extra one.
    EXPECT_EQ(Form().StringGrid1->ColCount(), 21);
    EXPECT_EQ(At(1, 1), BlankCell);
}

TEST_F(ImageImport, IntoANewDocumentOpensATabAndKeepsTheModifiedOne)
{
    Put(1, 1, "x", 16);
    // Marks the document as changed, so that the import has to open a second tab instead of taking
    // this one over.
    Form().SetStateWord(QStringLiteral("Modificato"));
    const QString path = WriteImage(QStringLiteral("four.png"), FourColours());
    FDialogs.OpenAnswers.push_back(path);
    AnswerImportDialog([](TImageImportDialog& d) { d.SELarghezza->setValue(2); });
    Choose(Form().ImportaImmagine1);
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(Form().DocumentCount(), 2);
    EXPECT_EQ(State(), QStringLiteral("Modificato")); // the import is a step of the new document
    Form().StepTab(-1);
    EXPECT_EQ(Cell(1, 1), "x");
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
}

TEST_F(ImageImport, AtTheCursorIsOneUndoStepAndGrowsTheGrid)
{
    SetDocSize(3, 2);
    Put(1, 1, "a", 16);
    // From (2, 2) the 2 x 2 picture covers columns 2 to 3 and rows 2 to 3. The document has 3
    // columns but only 2 rows, so it must grow by one row and by no column.
    Select(2, 2, 2, 2);
    const TDocumentSnapshot before = Snapshot();
    const QString stateBefore = State();
    // Taken after the set-up, so the later check counts just what the import adds.
    const int steps = History().count();

    const QString path = WriteImage(QStringLiteral("four.png"), FourColours());
    FDialogs.OpenAnswers.push_back(path);
    AnswerImportDialog([](TImageImportDialog& d) {
        d.SELarghezza->setValue(2);
        d.RBIncollaCursore->setChecked(true);
    });
    Choose(Form().ImportaImmagine1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(u' ').toStdString();

    EXPECT_EQ(History().count(), steps + 1) << "one step";
    EXPECT_EQ(Form().StringGrid1->ColCount() - 1, 3) << "wide enough already";
    EXPECT_EQ(Form().StringGrid1->RowCount() - 1, 3) << "one row more";
    EXPECT_EQ(Cell(1, 1), "a");
    EXPECT_EQ(At(2, 2), Upper(4, 8));
    EXPECT_EQ(At(3, 2), Upper(12, 0));
    EXPECT_EQ(At(2, 3), Upper(4, 12));
    EXPECT_EQ(At(3, 3), Upper(4, 12));
    EXPECT_EQ(State(), QStringLiteral("Modificato"));

    Form().Annulla1->trigger();
    // The snapshot was taken before the paste, so this one undo has to take back the cells and the
    // added row together.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(State(), stateBefore);
    Form().Ripeti1->trigger();
    EXPECT_EQ(At(3, 3), Upper(4, 12));
    EXPECT_EQ(Form().StringGrid1->RowCount() - 1, 3);
}

TEST_F(ImageImport, TransparentPixelsTakeTheDefaultOrTheChosenColour)
{
    QImage image(1, 2, QImage::Format_RGBA8888);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(0, 1, Red);
    // The upper pixel is transparent and the lower one red. By default the cell is a lower half
    // block with red as its font colour; with 12 it is blue over red; with 4 both halves match and
    // it becomes a full block.
    const struct {
        int Pick; // -1: the default colour
        TCell Expected;
    } cases[] = {
        {-1, TCell{U'\u2584', 4, DefaultColor}}, // the default goes into the background slot
        {12, Upper(12, 4)},
        {4, TCell{U'\u2588', 4, 4}},
    };
    for (const auto& c : cases) {
        // Each case pastes over the same cell, so the cursor goes back to it first.
        Select(1, 1, 1, 1);
        AnswerImportDialog([&](TImageImportDialog& d) {
            d.SELarghezza->setValue(1);
            d.RBIncollaCursore->setChecked(true);
            if (c.Pick >= 0)
                d.CBColoreTrasparente->setCurrentIndex(c.Pick);
            // Picking a colour from the list is enough to switch the option over to it; the test
            // does not touch that button itself.
            EXPECT_EQ(d.RBTrasparenteColore->isChecked(), c.Pick >= 0);
        });
        Form().ImportImage(image);
        EXPECT_EQ(At(1, 1), c.Expected) << c.Pick;
    }
}

TEST_F(ImageImport, ACancelledDialogChangesNothing)
{
    Put(1, 1, "a", 16);
    const TDocumentSnapshot before = Snapshot();
    WhenDialogShows([](TImageImportDialog& dialog) { dialog.reject(); });
    Form().ImportImage(FourColours());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(History().count(), 0);
}

TEST_F(ImageImport, AnUnreadableFileShowsWhy)
{
    // A correct PNG signature with junk after it: the start looks like an image, but no header can
    // be read.
    WriteFile(Path("broken.png"), "\x89PNG\r\n\x1a\n broken");
    FDialogs.OpenAnswers.push_back(Path("broken.png"));
    Choose(Form().ImportaImmagine1);
    ASSERT_EQ(Failures().size(), 1);
    EXPECT_TRUE(Failures().front().startsWith(QStringLiteral("Impossibile importare l'immagine: ")))
        << Failures().front().toStdString();
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

TEST_F(ImageImport, PasteImageTakesTheClipboardsImage)
{
    Form();
    QApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(Form().IncollaImmagine1->isEnabled()) << "text is no image";
    QApplication::clipboard()->setImage(FourColours());
    // Lets the news of the clipboard change be delivered before the command's state is checked.
    QApplication::processEvents();
    ASSERT_TRUE(Form().IncollaImmagine1->isEnabled());

    Select(1, 1, 1, 1);
    AnswerImportDialog([](TImageImportDialog& d) {
        d.SELarghezza->setValue(2);
        d.RBIncollaCursore->setChecked(true);
    });
    Choose(Form().IncollaImmagine1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(u' ').toStdString();
    EXPECT_EQ(At(1, 1), Upper(4, 8));
    EXPECT_EQ(At(2, 2), Upper(4, 12));
}

} // namespace

// ------------------------------------------- remembered choices and line bytes

namespace {

// Stripes of four colours a cell wide and a pixel apart in height: every
// cell differs from the next, so rows grow about 8 bytes a cell.
QImage Stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    const QRgb colours[] = {Red, Blue, Yellow, 0xff009300};
    // A step of one pixel right or down moves on one colour, so the two halves of a cell differ
    // and so do neighbouring cells. At 80 cells and about 8 bytes each a row takes some 640 bytes,
    // well over the limit of 200 used below.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(x + y) % 4]);
    return image;
}

} // namespace

TEST_F(ImageImport, TheDialogRemembersItsChoicesAndTheShapeFollows)
{
    QFile::remove(UserSettings::FileName()); // nothing remembered from another test of this run
    const QString path = WriteImage(QStringLiteral("four.png"), FourColours());
    FDialogs.OpenAnswers.push_back(path);
    AnswerImportDialog([](TImageImportDialog& d) {
        EXPECT_EQ(d.SELarghezza->value(), 80) << "the defaults the first time";
        EXPECT_EQ(d.CellShape(), ECellShape::Client);
        d.SELarghezza->setValue(2);
        d.CBColori->setCurrentIndex(1);
        d.CBDithering->setCurrentIndex(1);
        d.CBForma->setCurrentIndex(1);
    });
    Choose(Form().ImportaImmagine1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(u' ').toStdString();
    EXPECT_EQ(Form().StringGrid1->CellShape(), ECellShape::Classic) << "the picture keeps the shape of its preview";
    EXPECT_TRUE(ActionOf(Form(), "FormaClassica1")->isChecked());

    // The next import starts from them; a cancelled one keeps them too.
    FDialogs.OpenAnswers.push_back(path);
    UserSettings::TImportChoices seen;
    // Starts as the shape that is not expected, so the check at the end also fails if the handler
    // did not run.
    ECellShape seenShape = ECellShape::Client;
    WhenDialogShows([&](TImageImportDialog& d) {
        seen = d.Choices();
        seenShape = d.CellShape();
        EXPECT_EQ(d.Options().Colors, 99);
        EXPECT_EQ(d.Options().Dither, EDither::FloydSteinberg);
        d.reject();
    });
    Choose(Form().ImportaImmagine1);
    EXPECT_EQ(seen.Width, 2);
    EXPECT_EQ(seen.Colours, 99);
    EXPECT_TRUE(seen.Dither);
    EXPECT_EQ(seenShape, ECellShape::Classic);
}

TEST_F(ImageImport, TheDialogShowsTheLongestRowAgainstTheLineLimit)
{
    TImageImportDialog dialog(Stripes(80, 20));
    dialog.SetLineLimit(200);
    dialog.SELarghezza->setValue(80);
    dialog.UpdatePreview();
    const int longest = dialog.LongestRow();
    // Guards the rest of the test: if the row already fitted, neither the red label nor the
    // fitting button would be put to work.
    ASSERT_GT(longest, 200);
    EXPECT_EQ(dialog.LBByteRiga->text(), QStringLiteral("Riga più lunga: %1 / 200 byte").arg(longest));
    EXPECT_TRUE(dialog.LBByteRiga->styleSheet().contains(QStringLiteral("red")));

    // The widest width that fits, and one cell more would not.
    dialog.BAdatta->click();
    const int width = dialog.SELarghezza->value();
    EXPECT_LT(width, 80);
    EXPECT_LE(dialog.LongestRow(), 200);
    EXPECT_FALSE(dialog.LBByteRiga->styleSheet().contains(QStringLiteral("red")));
    // Takes the dialog's own options and changes only the width, so the comparison differs from
    // the fitted picture by a single cell.
    TImageImportOptions wider = dialog.Options();
    wider.Width = width + 1;
    // Computed without the dialog, as an independent check that the fitted width is the largest.
    // The converted image is a temporary, but it lives until this whole expression ends, so the
    // view of it stays valid.
    EXPECT_GT(LongestRowBytes(ImageToPicture(ImageViewOf(Stripes(80, 20).convertToFormat(QImage::Format_RGBA8888)),
                                             wider)),
              200);

    // A limit nothing meets says so and leaves the width.
    dialog.SetLineLimit(2);
    dialog.BAdatta->click();
    EXPECT_EQ(dialog.SELarghezza->value(), width);
    EXPECT_EQ(dialog.LBByteRiga->text(), QStringLiteral("Nessuna larghezza sta in 2 byte"));
}

TEST_F(ImageImport, ThePreviewHasTheCellsShape)
{
    TImageImportDialog dialog(FourColours());
    dialog.SELarghezza->setValue(2);
    dialog.UpdatePreview();
    const QSize client = dialog.LBAnteprima->pixmap().size();
    dialog.CBForma->setCurrentIndex(1);
    dialog.UpdatePreview();
    const QSize classic = dialog.LBAnteprima->pixmap().size();
    // 2 x 4 pixels: square in the client shape, each 3:2 in the classic 12 x 16 cell.
    EXPECT_EQ(client.width() * 2, client.height());
    // Two cells by two rows of 12 x 16 make 24 x 32, and 24 * 4 equals 32 * 3. Comparing the ratio
    // leaves the scale of the preview free.
    EXPECT_EQ(classic.width() * 4, classic.height() * 3);
}

TEST_F(ImageImport, ImportedRowsUseSpacesForOneColourBlocks)
{
    // Red above and below at the left, a blue column, then red again: the
    // middle full blocks become spaces, the last one stays.
    QImage image(3, 2, QImage::Format_RGBA8888);
    for (int x = 0; x < 3; ++x) {
        image.setPixel(x, 0, x == 1 ? Blue : Red);
        image.setPixel(x, 1, Red);
    }
    const QString path = WriteImage(QStringLiteral("row.png"), image);
    FDialogs.OpenAnswers.push_back(path);
    AnswerImportDialog([](TImageImportDialog& d) { d.SELarghezza->setValue(3); });
    Choose(Form().ImportaImmagine1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(u' ').toStdString();
    // The font colour is not compared, since a space shows nothing but its background.
    EXPECT_EQ(At(1, 1).Char, U' ');
    EXPECT_EQ(At(1, 1).Back, 4);
    EXPECT_EQ(At(2, 1), Upper(12, 4));
    EXPECT_EQ(At(3, 1), (TCell{U'\u2588', 4, 4}));
}

// A JPEG much wider than the picture is decoded reduced, by the decoder;
// other formats and JPEGs near the target are read whole.
TEST_F(ImageImport, ALargeJpegIsDecodedReducedForASmallTarget)
{
    // The expected sizes follow one rule: the strongest reduction of 1/8, 1/4 or 1/2 that leaves
    // at least twice the target width. For 300 an eighth gives 500, short of 600, so a quarter is
    // used; for 2001 even half is too small, and 0 means no target. In the last row a height of 7
    // shrinks to 1, not 0.
    const struct {
        QSize Size;
        int Target;
        QSize Decoded;
    } sizes[] = {
        {{4000, 3000}, 80, {500, 375}},   {{4000, 3000}, 1000, {2000, 1500}}, {{4000, 3000}, 300, {1000, 750}},
        {{4000, 3000}, 2001, {4000, 3000}}, {{4000, 3000}, 0, {4000, 3000}},  {{801, 7}, 50, {100, 1}},
    };
    for (const auto& c : sizes)
        EXPECT_EQ(JpegDecodeSize(c.Size, c.Target), c.Decoded) << c.Size.width() << " at " << c.Target;

    // Scaling ignores the 1:2 shape, so the picture becomes blocks 400 wide and 100 high. Reduced
    // to 100 x 50 they are 50 wide and about 12 high, so pixel (10, 5) is well inside the red one,
    // away from blurred edges.
    const QImage image = FourColours().scaled(800, 400);
    const QString jpeg = WriteImage(QStringLiteral("big.jpg"), image, "JPG");
    const QString png = WriteImage(QStringLiteral("big.png"), image);
    EXPECT_EQ(ReadImageFile(jpeg, 50).size(), QSize(100, 50));
    EXPECT_EQ(ReadImageFile(jpeg).size(), QSize(800, 400));
    EXPECT_EQ(ReadImageFile(png, 50).size(), QSize(800, 400));
    // The colours survive the reduction.
    EXPECT_EQ(QColor(ReadImageFile(jpeg, 50).pixel(10, 5)).red() > 200, true);
}
