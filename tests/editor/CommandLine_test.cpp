// The conversions from the command line, run as the user runs them: the real
// program as a child process, with no display, in a temporary folder. Exit
// status, the message on stderr, and what is (or is not) written.
#include "CellShape.h"
#include "DocumentFile.h"
#include "Images.h"
#include "Picture.h"
#include "PictureExport.h"
#include "RunProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Opaque ARGB values. The import test expects them as palette entries 4, 12, 8 and 0, in this
// order.
constexpr QRgb Red = 0xffff0000, Blue = 0xff0000fc, Yellow = 0xffffff00, White = 0xffffffff;

using TRun = TProgramRun;

// Gives each test a new temporary folder holding four files: "four.png", "broken.png", "doc.txt"
// and "old.txt". The failure tests count the files afterwards, so one more written in SetUp must
// be added to that count too.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs the
        // program in a folder that was not made.
        ASSERT_TRUE(FDir.isValid());
        // The 2 x 4 image of four colours: 2 x 2 known cells at 2 cells wide.
        QImage image(2, 4, QImage::Format_RGBA8888);
        // A cell covers one pixel across and two down at this width: the upper pixel becomes the
        // colour of a half block, the lower one its background. The left column starts red over
        // yellow, which gives the cell (4, 8).
        const QRgb pixels[4][2] = {{Red, Blue}, {Yellow, White}, {Red, Red}, {Blue, Blue}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                image.setPixel(x, y, pixels[y][x]);
        ASSERT_TRUE(image.save(Path("four.png")));
        // Begins with the eight signature bytes of a PNG and goes on as text, so it is recognised
        // as an image and then cannot be decoded. That leads to a different message from the one
        // for a file of unknown format.
        Write("broken.png", "\x89PNG\r\n\x1a\nthis is no image");
        // Blue "H" on yellow, a blank in the default colours, white "B" on red.
        Write("doc.txt", "\x03" "12,08H\x03 \x03" "00,04B\r\n");
        // Stands for an output that already exists: a failed conversion must leave these bytes
        // alone.
        Write("old.txt", "old");
    }

    QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

    // Has to return void, because ASSERT_TRUE leaves the function without a value.
    void Write(const char* name, const std::string& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length comes from the string and not from a terminator, since the UTF-16 documents
        // contain zero bytes.
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // A file that cannot be opened and an empty one give the same empty result.
    QByteArray Bytes(const char* name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the program in the temporary folder, with no display at all: no
    // X server named, and a platform that would need one.
    TRun Run(const QStringList& arguments) const { return RunProgramWithoutDisplay(FDir.path(), arguments); }

    TPicture ReadPicture(const char* name) const
    {
        // Binary mode hands the line ends to the reader as they are in the file.
        std::ifstream in(Path(name).toStdString(), std::ios::binary);
        TPicture picture;
        // The encoding is named and not left to detection, so a test on the cells cannot fail
        // through a wrong guess.
        ReadDocument(in, picture, {}, ETextEncoding::Utf8);
        return picture;
    }

    // Removes the folder when it is destroyed; GoogleTest makes a new fixture object for each
    // test, so nothing passes from one to the next.
    QTemporaryDir FDir;
};

// The cell made from two pixels, one above the other: the font colour paints the upper half and
// the background shows in the lower.
TCell Upper(int font, int back)
{
    return TCell{U'\u2580', static_cast<std::uint8_t>(font), static_cast<std::uint8_t>(back)};
}

TEST_F(CommandLine, ImportImageWritesTheKnownCells)
{
    const TRun run = Run({"--import-image", "four.png", "--width", "2", "out.txt"});
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    // Success must also be silent, because stderr is where the program puts its notices.
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    const TPicture picture = ReadPicture("out.txt");
    ASSERT_EQ(picture.Cols(), 2);
    ASSERT_EQ(picture.Rows(), 2);
    EXPECT_EQ(picture.At(1, 1), Upper(4, 8));
    EXPECT_EQ(picture.At(2, 1), Upper(12, 0));
    EXPECT_EQ(picture.At(1, 2), Upper(4, 12));
    EXPECT_EQ(picture.At(2, 2), Upper(4, 12));
}

TEST_F(CommandLine, ImportOptionsReachTheConversion)
{
    // A dark orange between the sixteen: 99 colours find it among the extended ones.
    QImage image(4, 4, QImage::Format_RGBA8888);
    image.fill(QColor(0x74, 0x3a, 0x00));
    ASSERT_TRUE(image.save(Path("brown.png")));
    // The second and third rows ask for the same 99 colours in different ways: separate values or
    // values after "=", "--colours" or "--colors". The third adds "--dither", which must leave a
    // plain area in its one colour.
    const struct {
        QStringList Arguments;
        int Colour; // -1: one of the sixteen
    } cases[] = {
        {{"--import-image", "brown.png", "--width", "4", "out.txt"}, -1},
        {{"--import-image", "brown.png", "--width", "4", "--colours", "99", "out.txt"}, 29},
        {{"--import-image=brown.png", "--width=4", "--colors=99", "--dither", "out.txt"}, 29},
    };
    for (const auto& c : cases) {
        const TRun run = Run(c.Arguments);
        // Every round writes the same "out.txt", so a failed run has to stop here; otherwise the
        // picture of the round before would be read and compared.
        ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
        const TPicture picture = ReadPicture("out.txt");
        EXPECT_EQ(picture.Cols(), 4);
        EXPECT_EQ(picture.Rows(), 2);
        const TCell cell = picture.At(3, 2);
        // Both halves have the same colour, so the cell is a full block with equal font and
        // background, not a half block.
        EXPECT_EQ(cell.Char, U'\u2588') << c.Arguments.join(u' ').toStdString();
        EXPECT_EQ(cell.Font, cell.Back);
        // The first sixteen colours are numbers 0 to 15. The test leaves open which of them is
        // nearest.
        if (c.Colour < 0)
            EXPECT_LT(cell.Font, 16);
        else
            EXPECT_EQ(cell.Font, c.Colour) << c.Arguments.join(u' ').toStdString();
    }
}

TEST_F(CommandLine, ExportPngDrawsTheCellsAsTheEditorDoes)
{
    for (const int zoom : {100, 200}) {
        // The run at 100 leaves "--zoom" out, which also checks that 100 is the default.
        const TRun run = zoom == 100 ? Run({"--export-png", "doc.txt", "out.png"})
                                     : Run({"--export-png", "doc.txt", "out.png", "--zoom", "200"});
        ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
        const QImage image(Path("out.png"));
        const TCellSize cell = CellSizeAt(ECellShape::Client, zoom);
        // The document is one row of three cells: "H", the blank and "B".
        ASSERT_EQ(image.size(), QSize(3 * cell.Width, cell.Height)) << zoom;
        const int w = cell.Width;
        // The points lie one pixel in from the top left corner of each cell, where the background
        // is expected and not the letter: yellow, the default, red.
        EXPECT_EQ(image.pixelColor(1, 1), PaletteColor(8)) << zoom;
        EXPECT_EQ(image.pixelColor(w + 1, 1), PaletteColor(DefaultColor)) << zoom;
        EXPECT_EQ(image.pixelColor(2 * w + 1, 1), PaletteColor(4)) << zoom;
        // The same pixels as the export drawn in this process.
        std::ifstream in(Path("doc.txt").toStdString(), std::ios::binary);
        TPicture picture;
        ReadDocument(in, picture);
        // QImage's comparison also looks at the pixel format, and a PNG may load in another one
        // than the export draws in, so the loaded image is converted first.
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), PictureExportImage(picture, zoom)) << zoom;
    }
}

TEST_F(CommandLine, ExportPngDrawsCellsInTheChosenShape)
{
    // The first two rows must give the same size, which makes "client" the default shape. The last
    // one combines both options, as the shape and the zoom together decide the cell size.
    const struct {
        QStringList Extra;
        ECellShape Shape;
    } cases[] = {
        {{}, ECellShape::Client},
        {{"--cells", "client"}, ECellShape::Client},
        {{"--cells=classic"}, ECellShape::Classic},
        {{"--cells", "classic", "--zoom", "150"}, ECellShape::Classic},
    };
    for (const auto& c : cases) {
        // The extra options come after the two file names, so this also checks that options may
        // follow them.
        const TRun run = Run(QStringList{"--export-png", "doc.txt", "out.png"} + c.Extra);
        ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
        // The table has no field for the zoom; it is taken from the arguments, where only the last
        // row has "150".
        const int zoom = c.Extra.contains(QStringLiteral("150")) ? 150 : 100;
        const TCellSize cell = CellSizeAt(c.Shape, zoom);
        const QImage image(Path("out.png"));
        EXPECT_EQ(image.size(), QSize(3 * cell.Width, cell.Height)) << c.Extra.join(u' ').toStdString();
        // The second cell starts one cell width in.
        EXPECT_EQ(image.pixelColor(cell.Width - 1, 1), PaletteColor(8)) << c.Extra.join(u' ').toStdString();
        EXPECT_EQ(image.pixelColor(cell.Width, 1), PaletteColor(DefaultColor)) << c.Extra.join(u' ').toStdString();
    }
}

// Rows whose bytes are known to grow with the width: vertical stripes of
// four colours, two pixels each, so every cell changes colour.
TEST_F(CommandLine, FitLineBytesTakesTheWidestWidthWhoseRowsFit)
{
    QImage image(160, 40, QImage::Format_RGBA8888);
    const QRgb stripes[] = {0xffff0000, 0xff0000fc, 0xffffff00, 0xff009300};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, stripes[(x / 2 + y / 2) % 4]);
    ASSERT_TRUE(image.save(Path("stripes.png")));
    // The bytes of the longest row, measured in UTF-8 as the file is saved. Rows count from 1, and
    // a picture without rows gives 0.
    const auto longest = [&](const TPicture& picture) {
        int bytes = 0;
        for (int r = 1; r <= picture.Rows(); ++r)
            bytes = std::max(bytes, SavedRowBytes(picture, r, ETextEncoding::Utf8));
        return bytes;
    };
    const TRun whole = Run({"--import-image", "stripes.png", "--width", "80", "wide.txt"});
    ASSERT_EQ(whole.Status, 0) << whole.Errors.toStdString();
    // If the rows at 80 columns were already within 300 bytes, the fitted run would have nothing
    // to narrow and its checks would prove nothing.
    ASSERT_GT(longest(ReadPicture("wide.txt")), 300) << "the test needs rows over the limit";

    const TRun fitted = Run({"--import-image", "stripes.png", "--width", "80", "--fit-line-bytes", "300", "out.txt"});
    ASSERT_EQ(fitted.Status, 0) << fitted.Errors.toStdString();
    const TPicture picture = ReadPicture("out.txt");
    EXPECT_LE(longest(picture), 300);
    // The width must have gone down; together with the run one column wider below, this pins the
    // result to the widest that fits and not just to some width that does.
    EXPECT_LT(picture.Cols(), 80);
    // One cell wider would not fit.
    const TRun wider = Run({"--import-image", "stripes.png", "--width", QString::number(picture.Cols() + 1), "w.txt"});
    ASSERT_EQ(wider.Status, 0);
    EXPECT_GT(longest(ReadPicture("w.txt")), 300);

    // Rows that fit already keep the width asked for.
    const TRun roomy = Run({"--import-image", "stripes.png", "--width", "20", "--fit-line-bytes", "400", "r.txt"});
    ASSERT_EQ(roomy.Status, 0);
    // The limit may only narrow the picture; it must not widen it to use up the bytes left.
    EXPECT_EQ(ReadPicture("r.txt").Cols(), 20);
}

// Bad input: status 1, a message on stderr, and the output untouched.
struct TFailureCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // File names are relative to the temporary folder, which is the program's working folder.
    QStringList Arguments;
    // A part of the expected text, in UTF-8; several rows give only its beginning.
    const char* Message;
};

// CommandLine is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CommandLineFailures : public CommandLine, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(CommandLineFailures, TellWhyAndWriteNothing)
{
    const TFailureCase& c = GetParam();
    // Read before the run, because many rows name "old.txt" as the output: a program that emptied
    // it before finding the error would be caught.
    const QByteArray before = Bytes("old.txt");
    const TRun run = Run(c.Arguments);
    EXPECT_EQ(run.Status, 1);
    // Our message has a line of its own (a decoder may have said something before it).
    EXPECT_TRUE(run.Errors.startsWith(QStringLiteral("Tesselvo: ")) || run.Errors.contains(QStringLiteral("\nTesselvo: ")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.Message))) << run.Errors.toStdString();
    EXPECT_EQ(Bytes("old.txt"), before);
    // The other rows write to "new.txt" or "new.png", which must not come into being, not even
    // empty.
    EXPECT_FALSE(QFile::exists(Path("new.txt")));
    EXPECT_FALSE(QFile::exists(Path("new.png")));
    // No temporary file left behind either.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files).size(), 4) << QDir(FDir.path()).entryList().join(u' ').toStdString();
}

// "UnwritableOutput" uses /proc, where Linux lets nobody create a file, so it also holds for root,
// whom folder permissions would not stop. In "NoWidthFits" a half block alone takes three bytes in
// UTF-8, so with any colour code even one column goes past the limit of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFailures,
    ::testing::Values(
        TFailureCase{"MissingImage", {"--import-image", "none.png", "--width", "8", "old.txt"}, "il file non esiste"},
        TFailureCase{"CorruptImage", {"--import-image", "broken.png", "--width", "8", "old.txt"},
                     "danneggiata o incompleta"},
        TFailureCase{"TextAsImage", {"--import-image", "doc.txt", "--width", "8", "old.txt"},
                     "il formato non è riconosciuto"},
        TFailureCase{"WidthZero", {"--import-image", "four.png", "--width", "0", "old.txt"},
                     "Larghezza non valida: \"0\" (serve un numero intero da 1 a 1000)"},
        TFailureCase{"WidthTooLarge", {"--import-image", "four.png", "--width", "1001", "old.txt"}, "Larghezza non valida"},
        TFailureCase{"WidthNotANumber", {"--import-image", "four.png", "--width", "abc", "new.txt"}, "Larghezza non valida"},
        TFailureCase{"WidthMissing", {"--import-image", "four.png", "new.txt"}, "Manca --width N"},
        TFailureCase{"WidthWithoutValue", {"--import-image", "four.png", "new.txt", "--width"}, "Manca il valore di --width"},
        TFailureCase{"BadColours", {"--import-image", "four.png", "--width", "2", "--colours", "12", "new.txt"},
                     "Numero di colori non valido: \"12\" (16 oppure 99)"},
        TFailureCase{"NoOutput", {"--import-image", "four.png", "--width", "2"}, "Manca il file da scrivere"},
        TFailureCase{"TwoOutputs", {"--import-image", "four.png", "--width", "2", "new.txt", "old.txt"}, "Troppi file"},
        TFailureCase{"UnknownOption", {"--import-image", "four.png", "--width", "2", "--fast", "new.txt"},
                     "Opzione sconosciuta: --fast"},
        TFailureCase{"ZoomWithImport", {"--import-image", "four.png", "--width", "2", "--zoom", "200", "new.txt"},
                     "L'opzione --zoom non vale con --import-image"},
        TFailureCase{"BothConversions", {"--import-image", "four.png", "--export-png", "doc.txt", "new.txt"},
                     "Una conversione alla volta"},
        TFailureCase{"NoConversion", {"--width", "2", "new.txt"}, "Manca la conversione"},
        TFailureCase{"UnwritableOutput", {"--import-image", "four.png", "--width", "2", "/proc/new.txt"},
                     "Impossibile scrivere il file"},
        TFailureCase{"OutputInMissingFolder", {"--import-image", "four.png", "--width", "2", "none/new.txt"},
                     "Impossibile scrivere il file"},
        TFailureCase{"OutputIsAFolder", {"--export-png", "doc.txt", "."}, "Impossibile scrivere il file: Accesso al file negato"},
        TFailureCase{"MissingDocument", {"--export-png", "none.txt", "new.png"},
                     "Impossibile leggere il documento: File non trovato"},
        TFailureCase{"BadZoom", {"--export-png", "doc.txt", "new.png", "--zoom", "20"},
                     "Ingrandimento non valido: \"20\" (serve un numero intero da 50 a 400)"},
        TFailureCase{"DitherWithExport", {"--export-png", "doc.txt", "new.png", "--dither"},
                     "L'opzione --dither non vale con --export-png"},
        TFailureCase{"ImageAsDocument", {"--export-png", "four.png", "new.png"}, "Il file non è un testo"},
        TFailureCase{"DamagedImageAsDocument", {"--export-png", "broken.png", "new.png"}, "Il file non è un testo"},
        TFailureCase{"UnknownEncoding", {"--export-png", "doc.txt", "new.png", "--encoding", "ebcdic"},
                     "Codifica sconosciuta: \"ebcdic\""},
        TFailureCase{"BadCells", {"--export-png", "doc.txt", "new.png", "--cells", "square"},
                     "Forma delle celle non valida: \"square\" (client oppure classic)"},
        TFailureCase{"CellsWithImport", {"--import-image", "four.png", "--width", "2", "--cells", "classic", "new.txt"},
                     "L'opzione --cells non vale con --import-image"},
        TFailureCase{"FitWithExport", {"--export-png", "doc.txt", "new.png", "--fit-line-bytes", "400"},
                     "L'opzione --fit-line-bytes non vale con --export-png"},
        TFailureCase{"BadLineBytes", {"--import-image", "four.png", "--width", "2", "--fit-line-bytes", "0", "new.txt"},
                     "Lunghezza di riga non valida: \"0\""},
        TFailureCase{"NoWidthFits", {"--import-image", "four.png", "--width", "2", "--fit-line-bytes", "3", "new.txt"},
                     "Nessuna larghezza dà righe di al massimo 3 byte."}),
    [](const auto& info) { return std::string(info.param.Name); });

// --export-png reads a document as the window opens it: the encoding its
// bytes show (or the one asked for), and a word on stderr when it was cut.
struct TExportReadCase {
    const char* Name;
    std::string Bytes;
    // Added after the file names; when empty, the program has to find the encoding from the bytes.
    QStringList Options;
    std::string SameAs; // the UTF-8 document that draws the same picture
    const char* Notice; // part of what stderr says; null for nothing
};

std::string Utf16(const std::u16string& text, bool bigEndian)
{
    // The byte order mark comes first: FE FF for big endian, FF FE for little endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        // Splits each 16-bit unit into two bytes: U+2580 gives 25 and 80, stored as 80 25 in
        // little endian. A zero byte is kept, since the strings are built from characters and not
        // from a terminated text.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

class ExportReads : public CommandLine, public ::testing::WithParamInterface<TExportReadCase> {};

TEST_P(ExportReads, AsTheWindowDoes)
{
    const TExportReadCase& c = GetParam();
    Write("in.txt", c.Bytes);
    Write("same.txt", c.SameAs);
    const TRun run = Run(QStringList{"--export-png", "in.txt", "out.png"} + c.Options);
    ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
    // A notice does not make the run fail: the status is 0 in every row, and rows without a notice
    // must leave stderr empty.
    if (c.Notice)
        EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.Notice))) << run.Errors.toStdString();
    else
        EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    // The reference is drawn by the same program without options, so the two images can differ
    // only through how the documents were read.
    ASSERT_EQ(Run({"--export-png", "same.txt", "same.png"}).Status, 0);
    EXPECT_EQ(QImage(Path("out.png")), QImage(Path("same.png")));
}

// The same document twice, as UTF-16 and as UTF-8; a change to one needs the same change in the
// other. The literals are split after \x03 because a hex escape takes in all the hex digits that
// follow, and would swallow "12" or "00".
const std::u16string Doc16 = u"\x03" "12,08H\x03 \x03" "00,04B\u2580\r\n";
const std::string Doc8 = "\x03" "12,08H\x03 \x03" "00,04B\u2580\r\n";

// In "AnsiAsked" the bytes C3 A9 would also be valid UTF-8 for a single letter, but the requested
// encoding must win and give two characters. "WideLineCut" loses 5 of 1005 columns and keeps both
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportReads,
    ::testing::Values(
        TExportReadCase{"Utf16LittleEndian", Utf16(Doc16, false), {}, Doc8, nullptr},
        TExportReadCase{"Utf16BigEndian", Utf16(Doc16, true), {}, Doc8, nullptr},
        TExportReadCase{"Cp437Asked", "\xDB\xB0x\r\n", {"--encoding", "cp437"}, "\u2588\u2591x\r\n", nullptr},
        TExportReadCase{"AnsiAsked", "\xC3\xA9\r\n", {"--encoding", "ansi"}, "\u00c3\u00a9\r\n", nullptr},
        TExportReadCase{"WideLineCut", std::string(1005, 'o') + "\r\nab\r\n", {},
                        std::string(1000, 'o') + "\r\nab\r\n",
                        "Il disegno letto è di 1005 x 2 celle; ne sono state tenute 1000 x 2"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CommandLine, ImportTellsWhenATallImageGivesFewerColumns)
{
    // One pixel wide and 10000 high: each column asked for needs 5000 rows of two pixels. With at
    // most 30000 rows in a picture only 6 columns are possible, where 80 would need 400000 rows.
    QImage tall(1, 10000, QImage::Format_RGBA8888);
    tall.fill(Qt::red);
    ASSERT_TRUE(tall.save(Path("tall.png")));
    const TRun run = Run({"--import-image", "tall.png", "--width", "80", "out.txt"});
    // Getting fewer columns is still a success; the program only tells about it on stderr.
    ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("l'immagine dà 6 colonne invece di 80"))) << run.Errors.toStdString();
    EXPECT_EQ(ReadPicture("out.txt").Cols(), 6);
}

TEST_F(CommandLine, HelpShowsTheUsage)
{
    const TRun run = Run({"--help"});
    // Asking for help is not an error, so the status is 0, although the text goes to stderr like
    // the messages.
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("Tesselvo --import-image IMMAGINE --width N"))) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("Tesselvo --export-png DOCUMENTO.txt USCITA.png [--zoom P]")));
}

} // namespace
