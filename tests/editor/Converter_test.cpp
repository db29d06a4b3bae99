// The converter, run as the user runs it: the real program as a child
// process with no display, in a temporary folder. What it writes in each
// format, and each failure with its message and exit status.
#include "DocumentFile.h"
#include "formats/AnsiReader.h"
#include "formats/ProjectFile.h"
#include "formats/Sauce.h"
#include "RunProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string E = "\x1B[";

class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Blue "H" on yellow, a blank in the default colours, white "B" on red.
        Write("doc.txt", "\x03" "12,08H\x03 \x03" "00,04B\r\n");
        // The same cells as ANSI art (bright backgrounds by blink and iCE),
        // with an escape the reader does not know.
        const std::string art = E + "0;1;34;5;43mH" + E + "0m " + E + "0;1;37;5;41mB" + E + "9Z";
        TPictureInfo info;
        info.Title = "Titolo <ANSI>";
        info.Width = 3;
        info.Flags = IceColorFlag;
        Write("art.ans", art + Sauce::Write(info, art.size()));
        Write("old.txt", "old");
        // An image under a name that does not say so.
        Write("photo.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    }

    QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

    void Write(const char* name, const std::string& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string Bytes(const char* name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Returns the exit status; stderr goes to Errors.
    int Run(const QStringList& arguments)
    {
        const TProgramRun run = RunProgramWithoutDisplay(FDir.path(), arguments);
        Errors = run.Errors;
        return run.Status;
    }

    QTemporaryDir FDir;
    QString Errors;
};

TEST_F(Converter, EveryFormatFromIrcTextAndAnsi)
{
    struct TCase {
        const char* In;
        const char* Out;
        bool Plain;
        std::string Expected; // the start of what is written
    };
    const TCase cases[] = {
        {"doc.txt", "doc.ans", false, E + "0;1;34;5;43mH" + E + "0m " + E + "0;1;37;5;41mB" + E + "0m"},
        {"doc.txt", "doc.html", false, "<!DOCTYPE html>"},
        {"doc.txt", "plain.txt", true, "H B\n"},
        {"doc.txt", "doc2.txt", false, "\x03" "12"},
        {"art.ans", "art.txt", false, "\x03" "12"},
        {"art.ans", "art.html", false, "<!DOCTYPE html>"},
        {"art.ans", "art.png", false, "\x89PNG"},
        {"art.ans", "again.ans", false, E + "0;1;34;5;43mH"},
    };
    for (const TCase& c : cases) {
        QStringList arguments{"--convert", c.In, c.Out};
        if (c.Plain)
            arguments << "--plain";
        const int status = Run(arguments);
        EXPECT_EQ(status, 0) << c.Out << ": " << Errors.toStdString();
        EXPECT_TRUE(Bytes(c.Out).starts_with(c.Expected)) << c.Out << ": " << Bytes(c.Out);
    }
    // ANSI art and IRC text of the same cells give the same IRC text.
    EXPECT_EQ(Bytes("art.txt"), Bytes("doc2.txt"));
    // The SAUCE title names the page; IRC text has none, so its file does.
    EXPECT_NE(Bytes("art.html").find("<title>Titolo &lt;ANSI&gt;</title>"), std::string::npos);
    EXPECT_NE(Bytes("doc.html").find("<title>doc</title>"), std::string::npos);
    // The ANSI file written from IRC text reads back as the same cells.
    const TAnsiReadResult read = ReadAnsi(Bytes("doc.ans"));
    EXPECT_EQ(read.Picture.At(1, 1), (TCell{U'H', 12, 8}));
    EXPECT_EQ(read.Picture.At(3, 1), (TCell{U'B', 0, 4}));
    // Three cells in the client's shape (8 x 16 at 100%).
    EXPECT_EQ(QImage(Path("art.png")).size(), QSize(24, 16));
}

TEST_F(Converter, SkippedEscapesAreToldButTheConversionIsDone)
{
    EXPECT_EQ(Run({"--convert", "art.ans", "art.txt"}), 0);
    EXPECT_TRUE(Errors.contains("1 sequenza di escape sconosciuta o interrotta è stata saltata.")) << Errors.toStdString();
}

struct TFailureCase {
    const char* Name;
    QStringList Arguments;
    const char* Message;
};

class ConverterFailures : public Converter, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(ConverterFailures, ExitOneWithAMessageAndWriteNothing)
{
    const TFailureCase& c = GetParam();
    const std::string before = Bytes("old.txt");
    EXPECT_EQ(Run(c.Arguments), 1);
    EXPECT_TRUE(Errors.contains(QString::fromUtf8(c.Message))) << Errors.toStdString();
    EXPECT_EQ(Bytes("old.txt"), before);
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files).size(), 4) << QDir(FDir.path()).entryList().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterFailures,
    ::testing::Values(
        TFailureCase{"UnknownOutputFormat", {"--convert", "doc.txt", "new.jpg"},
                     "Formato del file da scrivere sconosciuto: \"new.jpg\" (si scrivono .txt, .ans, .html e .png)."},
        TFailureCase{"NoOutputExtension", {"--convert", "doc.txt", "new"}, "Formato del file da scrivere sconosciuto"},
        TFailureCase{"PlainWithoutText", {"--convert", "doc.txt", "new.ans", "--plain"},
                     "L'opzione --plain vale solo con un file .txt da scrivere."},
        TFailureCase{"UnreadableFormat", {"--convert", "page.html", "new.txt"},
                     "Impossibile leggere il documento: un file Pagina HTML non è un disegno da leggere"},
        TFailureCase{"MissingInput", {"--convert", "none.ans", "new.txt"},
                     "Impossibile leggere il documento: File non trovato"},
        TFailureCase{"InputIsNoText", {"--convert", "photo.dat", "new.txt"},
                     "Impossibile leggere il documento: Il file non è un testo (un'immagine o un altro file binario?)"},
        TFailureCase{"InputIsAFolder", {"--convert", ".", "new.txt"}, "Impossibile leggere il documento"},
        TFailureCase{"OutputEndsInASlash", {"--convert", "doc.txt", "x.ans/"}, "Formato del file da scrivere sconosciuto"},
        TFailureCase{"UnwritableOutput", {"--convert", "doc.txt", "/proc/new.ans"}, "Impossibile scrivere il file"},
        TFailureCase{"NoOutput", {"--convert", "doc.txt"}, "Manca il file da scrivere"},
        TFailureCase{"WidthWithConvert", {"--convert", "doc.txt", "new.ans", "--width", "3"},
                     "L'opzione --width non vale con --convert"},
        TFailureCase{"TwoConversions", {"--convert", "doc.txt", "--export-png", "doc.txt", "new.png"},
                     "Una conversione alla volta"},
        TFailureCase{"BadZoom", {"--convert", "doc.txt", "new.png", "--zoom", "20"}, "Ingrandimento non valido"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Converter, HelpNamesTheConverter)
{
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_TRUE(Errors.contains("Tesselvo --convert INGRESSO USCITA [--plain] [--zoom P]")) << Errors.toStdString();
}

} // namespace

namespace {

// A project of two layers: "A" on the bottom, "B" over its second cell, and
// a transparent third cell on top that lets the bottom's "C" show.
TLayerStack TwoLayers()
{
    TLayerStack stack(3, 1);
    stack.Cells(0).Set(1, 1, TCell{U'A', 4, 1});
    stack.Cells(0).Set(2, 1, TCell{U'x', 4, 1});
    stack.Cells(0).Set(3, 1, TCell{U'C', 4, 1});
    stack.Insert(1, stack.NewLayer("Sopra"));
    stack.Cells(1).Set(2, 1, TCell{U'B', 2, 0});
    return stack;
}

TEST_F(Converter, AProjectIsFlattenedToWhatItShows)
{
    const TLayerStack stack = TwoLayers();
    Write("proj.tesselvo", WriteProject(stack, {}));
    ASSERT_EQ(Run({"--convert", "proj.tesselvo", "flat.txt"}), 0) << Errors.toStdString();
    std::ostringstream expected;
    WriteDocument(expected, stack.Flattened(), ETextEncoding::Ansi);
    EXPECT_EQ(Bytes("flat.txt"), expected.str());
    EXPECT_EQ(Bytes("flat.txt").find('x'), std::string::npos); // covered by the upper layer
    ASSERT_EQ(Run({"--convert", "proj.tesselvo", "flat.png"}), 0) << Errors.toStdString();
    EXPECT_FALSE(QImage(Path("flat.png")).isNull());
}

TEST_F(Converter, ADamagedProjectExitsOneAndWritesNothing)
{
    std::string bytes = WriteProject(TwoLayers(), {});
    bytes.resize(bytes.size() / 2);
    Write("bad.tesselvo", bytes);
    EXPECT_EQ(Run({"--convert", "bad.tesselvo", "flat.txt"}), 1);
    EXPECT_TRUE(Errors.contains("Il progetto è danneggiato")) << Errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("flat.txt")));
}

} // namespace
