// Files in UTF-16 and CP437, the reopen entries, and documents whose ANSI
// bytes would read back as something else.
#include "PictureAccess.h"
#include "DocumentsFixture.h"

#include "ColorMap.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QMenu>

namespace {

using TButton = TDialogs::TMsgButton;

// Builds the bytes of a UTF-16 file from code units, whatever the byte order of the machine
// running the test. U+2580 becomes 80 25 in little endian and 25 80 in big endian.
std::string Utf16(std::u16string_view units, bool littleEndian)
{
    std::string bytes;
    // The byte order mark goes through the same loop as the text, so it comes out as FF FE or FE
    // FF to match.
    for (const char16_t unit : std::u16string(1, u'\uFEFF') + std::u16string(units)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// The notice expected when a file is converted on reading; only the encoding's name varies.
QString Notice(const char* encoding)
{
    return QStringLiteral("Il file è in %1: è stato letto come tale e sarà salvato in UTF-8, "
                          "la codifica dei testi IRC.")
        .arg(QString::fromUtf8(encoding));
}

// One file and what the window must show after reading it. Name becomes part of the test's name,
// so it must be unique and hold only letters and digits. Reopen is a pointer to member because the
// rows are built before a form exists.
struct TEncodingRow {
    const char* Name;
    std::string Bytes;
    QAction* TFrmMain::*Reopen; // nullptr: as detected
    std::vector<std::string> Row1;
    int Font11;
    const char* Panel;
    const char* Tip;
    QStringList Notices;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const TEncodingRow& row, std::ostream* os) { *os << row.Name; }

class FileEncodings : public TDocumentsFixture,
                      public ::testing::WithParamInterface<TEncodingRow> {};

TEST_P(FileEncodings, AreReadAsSuchAndSavedAsUtf8)
{
    const TEncodingRow& row = GetParam();
    WriteFile(Path("pic.txt"), row.Bytes);
    FDialogs.OpenAnswers.push_back(Path("pic.txt"));
    Choose(Form().Apri1);
    if (row.Reopen) {
        // Drops what the first opening reported, so that Notices is compared with the reopening
        // alone.
        FDialogs.Messages.clear();
        Choose(Form().*row.Reopen);
    }
    for (std::size_t i = 0; i < row.Row1.size(); ++i)
        EXPECT_EQ(Cell(static_cast<int>(i) + 1, 1), row.Row1[i]) << i;
    // Column 0 of the grid is not part of the document, hence the minus one. This also catches
    // extra cells, which the loop above would miss.
    EXPECT_EQ(Form().StringGrid1->ColCount() - 1, static_cast<int>(row.Row1.size()));
    EXPECT_EQ(Form().FPicture->At(1, 1).Font, row.Font11);
    EXPECT_EQ(Form().FPanelEncoding->text(), row.Panel);
    EXPECT_EQ(Form().FPanelEncoding->toolTip(), QString::fromUtf8(row.Tip));
    EXPECT_EQ(FDialogs.MessageTexts(), row.Notices);
    EXPECT_EQ(State(), "Non Modificato");

    // Saved as UTF-8, it reads back cell for cell.
    const TDocumentSnapshot read = Snapshot();
    // No cell was edited, so the state is set by hand before saving.
    Form().SetStateWord(QStringLiteral("Modificato"));
    Choose(Form().Salva1);
    EXPECT_EQ(Form().FPanelEncoding->text(), row.Panel);
    FDialogs.OpenAnswers.push_back(Path("pic.txt"));
    FDialogs.Messages.clear();
    Choose(Form().Apri1);
    EXPECT_EQ(Snapshot(), read);
    // A second notice would mean the file on disk was still in its old encoding.
    EXPECT_TRUE(FDialogs.Messages.empty());
}

// Literals are split after \x03 because a hex escape would swallow the digit that follows. In the
// reopened UTF-16 row the bytes are FE FF 41 00 42 00; read in little endian they give U+FFFE, A
// and B, so the mark itself becomes a cell.
INSTANTIATE_TEST_SUITE_P(
    Files, FileEncodings,
    ::testing::Values(
        TEncodingRow{"Utf16LittleEndian", Utf16(u"\x03" "4,1\u2580\u00e9\r\nab\r\n", true), nullptr,
                     {"\u2580", "\u00e9"}, 4, "UTF-8", "Letto da UTF-16 LE, sarà salvato in UTF-8", {Notice("UTF-16 LE")}},
        TEncodingRow{"Utf16BigEndian", Utf16(u"\x03" "9x\u2584\r\n", false), nullptr,
                     {"x", "\u2584"}, 9, "UTF-8", "Letto da UTF-16 BE, sarà salvato in UTF-8", {Notice("UTF-16 BE")}},
        TEncodingRow{"Cp437Reopened", "\x03" "4\xdb\xdc\xb1\r\n", &TFrmMain::RiapriCp4371,
                     {"\u2588", "\u2584", "\u2592"}, 4, "UTF-8", "Letto da CP437, sarà salvato in UTF-8", {Notice("CP437")}},
        TEncodingRow{"Utf16ReopenedInTheOtherOrder", Utf16(u"\u4100\u4200", false),
                     &TFrmMain::RiapriUtf16Le1, {"\uFFFE", "A", "B"}, DefaultColor, "UTF-8", "Letto da UTF-16 LE, sarà salvato in UTF-8",
                     {Notice("UTF-16 LE")}},
        TEncodingRow{"AnsiStaysAnsi", "\xe9\xb7\r\n", nullptr, {"\u00e9", "\u00b7"}, DefaultColor, "ANSI", "",
                     {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReopenMenu, OffersEveryEncoding)
{
    // Declared before the form, so it is destroyed after it.
    TScriptedDialogs dialogs;
    TFrmMain form;
    QStringList captions;
    for (const QAction* action : form.RiapriCodifica1->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"UTF-8", "ANSI (Windows-1252)", "UTF-16 LE", "UTF-16 BE",
                                     "DOS (CP437)"}));
}

struct TRoundTripRow {
    const char* Name;
    std::vector<std::string> Cells; // row 1 from column 1
    const char* Panel;              // the encoding written
};

void PrintTo(const TRoundTripRow& row, std::ostream* os) { *os << row.Name; }

class AnsiRoundTrip : public TDocumentsFixture,
                      public ::testing::WithParamInterface<TRoundTripRow> {};

// Saves one row of cells under a new name, checks which encoding was chosen, then opens the file
// and expects identical cells.
TEST_P(AnsiRoundTrip, ReopensAsTheSameCells)
{
    const TRoundTripRow& row = GetParam();
    SetDocSize(static_cast<int>(row.Cells.size()), 1);
    for (std::size_t i = 0; i < row.Cells.size(); ++i)
        Put(static_cast<int>(i) + 1, 1, row.Cells[i], 16);
    FDialogs.SaveAnswers.push_back(Path("pic.txt"));
    Choose(Form().Salvaconnome1);
    EXPECT_EQ(Form().FPanelEncoding->text(), row.Panel);
    const TDocumentSnapshot saved = Snapshot();
    FDialogs.OpenAnswers.push_back(Path("pic.txt"));
    Choose(Form().Apri1);
    EXPECT_EQ(Snapshot(), saved);
}

// In Windows-1252 the second row would be C3 A9, which is also UTF-8 for a single é, so two cells
// would return as one. The last row hides the same trap after a letter: E2 96 80 is UTF-8 for
// U+2580. E9 61 in the first row is not valid UTF-8, so ANSI can stay.
INSTANTIATE_TEST_SUITE_P(
    Cells, AnsiRoundTrip,
    ::testing::Values(
        TRoundTripRow{"PlainAccents", {"\u00e9", "a"}, "ANSI"},
        TRoundTripRow{"BytesOfUtf8", {"\u00c3", "\u00a9"}, "UTF-8"},
        TRoundTripRow{"BytesOfAUtf8Mark", {"\u00ef", "\u00bb", "\u00bf", "x"}, "UTF-8"},
        // Black on white is written as a code before the first cell, so no mark can start the file.
        TRoundTripRow{"BytesOfAUtf16Mark", {"\u00ff", "\u00fe", "x"}, "ANSI"},
        TRoundTripRow{"BytesOfUtf8AfterALetter", {"a", "\u00e2", "\u2013", "\u20ac"}, "UTF-8"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
