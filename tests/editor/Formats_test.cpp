// Pictures in other formats through the window: an ANSI file opened and
// saved, "Esporta" in every format, "Proprietà del disegno" and the copy
// offered as HTML.
#include "DocumentsFixture.h"

#include "Picture.h"
#include "LoadProgress.h"
#include "PictureInfoDialog.h"
#include "StatusBar.h"
#include "formats/AnsiReader.h"
#include "formats/Sauce.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace {

// The two bytes ESC and "[" that open a control sequence. Kept as a std::string so that the pieces
// below can be joined to it with +.
const std::string E = "\x1B[";

// Red "A", a broken escape, bright blue on cyan "B"; title and author in SAUCE.
std::string SampleAnsi()
{
    // The "12" has no final letter before the next ESC, so that sequence is broken off: it draws
    // nothing, counts as the one skipped sequence, and leaves "B" in column 2. Byte DB is the full
    // block in CP437, read back as U+2588 at (1, 2).
    const std::string art = E + "31mA" + E + "12" + E + "1;34;46mB" + E + "0m\r\n" + E + "32m\xDB";
    TPictureInfo info;
    info.Title = "Gatto";
    info.Author = "Ada";
    info.Group = "Tesselvo";
    info.Date = "20260102";
    // Wider than the two columns drawn, so a picture of 4 columns can only have got its width from
    // the record.
    info.Width = 4;
    // The record goes after the art and is given the art's length, so the art must be complete
    // before this call.
    return art + Sauce::Write(info, art.size());
}

class Formats : public TDocumentsFixture {
protected:
    // The answer is queued before the command runs, because the command takes it while it is still
    // running.
    void Open(const QString& path)
    {
        FDialogs.OpenAnswers.push_back(path);
        Choose(Form().Apri1);
    }
    TCell At(int col, int row) { return Form().FPicture->At(col, row); }

    // Answers the next "Proprietà del disegno" once it shows.
    static void WhenInfoDialogShows(std::function<void(TPictureInfoDialog&)> act)
    {
        // Must be called before the command that shows the dialog: the timer fires from the event
        // loop that runs while the dialog is up. If the dialog is not there yet, the function
        // queues itself again with a copy of act; once act has run it stops, so one call answers
        // one dialog.
        QTimer::singleShot(0, [act = std::move(act)] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<TPictureInfoDialog*>(widget);
                // topLevelWidgets() lists hidden windows too, so a dialog that exists but does not
                // show is passed over.
                if (dialog && dialog->isVisible()) {
                    act(*dialog);
                    return;
                }
            }
            WhenInfoDialogShows(act);
        });
    }
};

TEST_F(Formats, OpenReadsAnsiIntoTheDocumentAndTellsWhatWasSkipped)
{
    WriteFile(Path("gatto.ans"), SampleAnsi());
    // Answers the notice about the skipped sequence, which the open brings up.
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Open(Path("gatto.ans"));
    EXPECT_EQ(FDialogs.OpenFilters, QStringList{"Disegni|*.txt;*.ans;*.asc;*.tesselvo|File di testo|*.txt|ANSI art|*.ans;*.asc|Progetti Tesselvo|*.tesselvo"});
    EXPECT_EQ(State(), "Non Modificato");
    EXPECT_EQ(FileName(), Path("gatto.ans"));
    // A TCell is character, text colour, background, numbered as in IRC: ANSI 31 becomes 5 (dark
    // red), while 1;34 on 46 becomes 12 on 10. A colour the file never sets stays DefaultColor.
    EXPECT_EQ(At(1, 1), (TCell{U'A', 5, DefaultColor}));
    EXPECT_EQ(At(2, 1), (TCell{U'B', 12, 10}));
    EXPECT_EQ(At(1, 2), (TCell{U'\u2588', 3, DefaultColor}));
    EXPECT_EQ(Form().FPicture->Cols(), 4); // the SAUCE width
    EXPECT_EQ(Form().PictureInfo().Title, "Gatto");
    EXPECT_EQ(FDialogs.MessageTexts(),
              QStringList{"1 sequenza di escape sconosciuta o interrotta è stata saltata."});
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

// What a cut of a file is told: the size read and the size kept.
QString CutText(long long readCols, long long readRows, int keptCols, int keptRows)
{
    // The size read comes first, then the size kept; the limits are part of the fixed text.
    return QStringLiteral("Il disegno letto è di %1 x %2 celle; ne sono state tenute %3 x %4 (al massimo "
                          "1000 x 30000): il resto non è stato caricato.")
        .arg(readCols)
        .arg(readRows)
        .arg(keptCols)
        .arg(keptRows);
}

// The art followed by a SAUCE record claiming a size.
std::string WithSauceSize(const std::string& art, int width, int height)
{
    TPictureInfo info;
    info.Width = width;
    info.Height = height;
    return art + Sauce::Write(info, art.size());
}

// Files whose SAUCE record or escapes claim far more than they draw open as
// what they draw (so that a save or a send does not carry 30,000 rows of
// nothing); what lay beyond the limits is told with the size read and kept.
struct THostileAnsi {
    // Cols and Rows are the size the picture must open with, not the one the file claims. Notices
    // holds the expected messages in order, and is empty when the open must stay silent.
    const char* Name;
    std::string File;
    int Cols, Rows;
    QStringList Notices;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const THostileAnsi& c, std::ostream* os)
{
    *os << c.Name;
}

class FormatsHostileAnsi : public Formats, public testing::WithParamInterface<THostileAnsi> {};

TEST_P(FormatsHostileAnsi, OpensAsWhatWasDrawnAndTellsTheCut)
{
    const THostileAnsi& c = GetParam();
    WriteFile(Path("ostile.ans"), c.File);
    Open(Path("ostile.ans"));
    EXPECT_EQ(FileName(), Path("ostile.ans"));
    EXPECT_EQ(Form().FPicture->Cols(), c.Cols);
    EXPECT_EQ(Form().FPicture->Rows(), c.Rows);
    // The height box has to follow the rows drawn as well, or it would disagree with the picture.
    EXPECT_EQ(Form().SEAltezza->value(), c.Rows);
    EXPECT_EQ(FDialogs.MessageTexts(), c.Notices);
}

// Too large for a 64-bit integer; the cases below expect the reader to count it as row 99999.
const std::string HugeRow = "99999999999999999999999999999"; // 29 digits

// In "CursorDownBeyondTheLimit", "A" leaves the cursor in column 2 of row 1 and 40000 rows down is
// row 40001, so "X" makes the size read 2 x 40001. That row is past 30000, so only "A" stays and 1
// x 1 is kept. A claimed height alone gives neither rows nor a notice: 25 over three drawn rows
// opens as 3. A claimed width of 4 or 80 is used, but 65535 gives 80 columns.
INSTANTIATE_TEST_SUITE_P(
    Files, FormatsHostileAnsi,
    testing::Values(THostileAnsi{"SauceOf80By65535OverOneRow", WithSauceSize("A", 80, 65535), 80, 1, {}},
                    THostileAnsi{"SauceOf65535By65535OverOneRow", WithSauceSize("A", 65535, 65535), 80, 1, {}},
                    THostileAnsi{"HugeCursorRow", "AB" + E + HugeRow + ";1HX", 2, 1, {CutText(2, 99999, 2, 1)}},
                    THostileAnsi{"HugeCursorRowUnderASauceHeight", WithSauceSize("AB" + E + HugeRow + ";1HX", 80, 65535),
                                 80, 1, {CutText(80, 99999, 80, 1)}},
                    THostileAnsi{"CursorDownBeyondTheLimit", "A" + E + "40000BX", 1, 1, {CutText(2, 40001, 1, 1)}},
                    THostileAnsi{"ThreeRowsUnderASauceHeightOf25", WithSauceSize("A\r\nB\r\nC", 4, 25), 4, 3, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Reading a large ANSI file shows the progress dialog a text file gets, and
// its "Annulla" gives the open up, leaving the documents as they were.
TEST_F(Formats, ALargeAnsiFileShowsTheProgressDialogAndAnnullaGivesItUp)
{
    // 4 << 20 is 4,194,304 characters, enough for the read to be still going when the dialog is
    // cancelled.
    WriteFile(Path("grande.ans"), E + "31m" + std::string(4 << 20, 'x'));
    const int documents = Form().DocumentCount();
    const QString state = State();
    // The delay is static and so shared with other tests: 0 shows the dialog at once, and the
    // guard puts 500 back however this test ends.
    TLoadProgress::ShowAfterMs = 0;
    const auto restore = qScopeGuard([] { TLoadProgress::ShowAfterMs = 500; });
    QString label, button;
    QTimer poll;
    // With interval 0 the timer fires whenever events are processed, which is how it gets a turn
    // while Open is still running.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QProgressDialog* dialog : Form().findChildren<QProgressDialog*>()) {
            if (!dialog->isVisible())
                continue;
            // The texts are copied before cancel(), since the dialog need not outlive the load.
            label = dialog->labelText();
            if (const auto* cancel = dialog->findChild<QPushButton*>())
                button = cancel->text();
            dialog->cancel();
        }
    });
    // Started before Open, which returns only when the load has ended or been given up.
    poll.start();
    Open(Path("grande.ans"));
    poll.stop();
    EXPECT_EQ(label, QStringLiteral("Caricamento del disegno..."));
    EXPECT_EQ(button, QStringLiteral("Annulla"));
    // A load given up adds no document, names none, leaves the state word alone and shows no
    // message.
    EXPECT_EQ(Form().DocumentCount(), documents);
    EXPECT_EQ(FileName(), QString());
    EXPECT_EQ(State(), state);
    EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.MessageTexts().join('\n').toStdString();
}

TEST_F(Formats, AFileStartingWithAnEscapeIsAnsiWhateverItsName)
{
    // A space on ANSI background 41 must keep its colour 5 even though nothing is drawn in it; the
    // 0 then takes both colours of "X" back to the default.
    WriteFile(Path("disegno.txt"), E + "41m " + E + "0mX");
    Open(Path("disegno.txt"));
    EXPECT_EQ(At(1, 1), (TCell{U' ', DefaultColor, 5}));
    EXPECT_EQ(At(2, 1), (TCell{U'X', DefaultColor, DefaultColor}));
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(Formats, SavingUnderAnAnsiNameKeepsTheSauceRecord)
{
    WriteFile(Path("gatto.ans"), SampleAnsi());
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Open(Path("gatto.ans"));
    Put(3, 1, "C", 0x41);
    // The word is set by hand, and the save must replace it with "Salvato".
    Form().SetStateWord(QStringLiteral("Modificato"));
    Choose(Form().Salva1);
    EXPECT_EQ(State(), "Salvato");
    const std::string saved = FileBytes(Path("gatto.ans"));
    // The saved file is read back rather than compared byte by byte, so the check holds however
    // the writer groups its escapes.
    const TAnsiReadResult read = ReadAnsi(saved);
    EXPECT_EQ(read.Info.Title, "Gatto");
    EXPECT_EQ(read.Info.Author, "Ada");
    EXPECT_EQ(read.Info.Group, "Tesselvo");
    EXPECT_EQ(read.Info.Date, "20260102");
    EXPECT_EQ(read.Picture.At(3, 1), (TCell{U'C', 4, 1}));
    EXPECT_EQ(read.Picture.At(2, 1), (TCell{U'B', 12, 10}));
    // Saved as IRC text, the same picture.
    FDialogs.SaveAnswers.push_back(Path("gatto.txt"));
    Choose(Form().Salvaconnome1);
    EXPECT_EQ(FDialogs.SaveFilters.back(), "File di testo|*.txt|ANSI art|*.ans|Progetto Tesselvo|*.tesselvo");
    // The literal is split because "\x035A" would be read as one long hex escape. "A" has no
    // background of its own, so its code is a plain 5 without a comma.
    EXPECT_EQ(FileBytes(Path("gatto.txt")).substr(0, 6), "\x03" "5A\x03" "12");
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

// Panel is the text expected in the encoding panel after the open, or after the save when SaveAs
// is given.
struct TArtEncodingRow {
    const char* Name;
    const char* File;   // opened
    std::string Bytes;
    const char* SaveAs; // then saved under this name, or nullptr
    const char* Panel;
};

void PrintTo(const TArtEncodingRow& row, std::ostream* os) { *os << row.Name; }

class ArtEncoding : public Formats, public ::testing::WithParamInterface<TArtEncodingRow> {};

// The encoding panel names what a save writes: ANSI art keeps its CP437
// bytes, IRC text is UTF-8.
TEST_P(ArtEncoding, ThePanelNamesWhatTheFileIs)
{
    const TArtEncodingRow& row = GetParam();
    WriteFile(Path(row.File), row.Bytes);
    // Some rows bring up a notice and others none, so an Ok is queued when a message comes instead
    // of beforehand; an answer is never left over.
    FDialogs.OnMessage = [&](const QString&) { FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok); };
    Open(Path(row.File));
    if (row.SaveAs) {
        FDialogs.SaveAnswers.push_back(Path(row.SaveAs));
        Choose(Form().Salvaconnome1);
        EXPECT_EQ(FileName(), Path(row.SaveAs));
    }
    EXPECT_EQ(Form().FPanelEncoding->text(), row.Panel);
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

// A lone DB byte is not valid UTF-8, so that art is CP437, while blocks stored as UTF-8 stay
// UTF-8. Art under a .txt name shows UTF-8 because a save there writes IRC text. The euro sign is
// not in CP437, so even as .ans it needs UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, ArtEncoding,
    ::testing::Values(TArtEncodingRow{"Cp437Art", "gatto.ans", SampleAnsi(), nullptr, "CP437"},
                      TArtEncodingRow{"Utf8Art", "blocchi.ans", E + "31m\u2588\u2584" + E + "0m\r\n", nullptr, "UTF-8"},
                      TArtEncodingRow{"ArtNamedAsText", "disegno.txt", E + "41m\xDB" + E + "0m", nullptr, "UTF-8"},
                      TArtEncodingRow{"ArtSavedAsText", "gatto.ans", SampleAnsi(), "gatto.txt", "UTF-8"},
                      TArtEncodingRow{"TextSavedAsArt", "testo.txt", "\x03" "4ab\r\n", "testo.ans", "CP437"},
                      TArtEncodingRow{"TextBeyondCp437SavedAsArt", "euro.txt", "\x03" "4\xE2\x82\xAC\r\n", "euro.ans",
                                      "UTF-8"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Formats, EsportaOffersEveryFormat)
{
    Form();
    // A pair holds the text colour in the high four bits and the background in the low four: 0x41
    // is 4 on 1, and 0x2C is 2 on 12.
    Put(1, 1, "A", 0x41);
    Put(2, 1, "<", 0x2C);
    const QList<QAction*> items = Form().Esporta1->actions();
    QStringList captions;
    for (QAction* item : items)
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{"Testo IRC...", "ANSI art...", "Pagina HTML...", "Testo semplice...",
                                     "Immagine PNG..."}));
    // Start is how the exported file must begin. An empty Filter means that the filter is not
    // checked.
    struct TCase {
        QAction* Item;
        const char* Name;
        const char* Filter;
        std::string Start;
    };
    // The "A" of pair 0x41 shows up as "4,1" in IRC text and as 1;31;40 in ANSI, bright red on
    // black; plain text drops the colours.
    const TCase cases[] = {
        {Form().EsportaIrc1, "a.txt", "Testo IRC|*.txt", "\x03" "4,1A"},
        {Form().EsportaAnsi1, "a.ans", "ANSI art|*.ans", E + "0;1;31;40mA"},
        {Form().EsportaHtml1, "a.html", "Pagina HTML|*.html", "<!DOCTYPE html>"},
        {Form().EsportaTesto1, "b.txt", "Testo semplice|*.txt", "A<"},
        {Form().EsportaPng1, "a.png", "", "\x89PNG"},
    };
    for (const TCase& c : cases) {
        FDialogs.SaveAnswers.push_back(Path(QString::fromUtf8(c.Name)));
        Choose(c.Item);
        EXPECT_TRUE(FileBytes(Path(QString::fromUtf8(c.Name))).starts_with(c.Start)) << c.Name;
        if (*c.Filter) {
            EXPECT_EQ(FDialogs.SaveFilters.back(), QString::fromUtf8(c.Filter)) << c.Name;
        }
    }
    const std::string html = FileBytes(Path("a.html"));
    EXPECT_NE(html.find("<title>Disegno</title>"), std::string::npos);
    // Pair 0x2C gives the class c2-12, and "<" has to be escaped or it would open a tag.
    EXPECT_NE(html.find("<span class=\"c2-12\">&lt;</span>"), std::string::npos);
    // Exporting changes nothing of the document.
    EXPECT_EQ(State(), "Nuovo");
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

TEST_F(Formats, ExportingAnsiBeyondCp437SaysItIsUtf8)
{
    Form();
    Put(1, 1, "\xE2\x82\xAC", 16); // the euro sign
    FDialogs.SaveAnswers.push_back(Path("euro.ans"));
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Choose(Form().EsportaAnsi1);
    EXPECT_EQ(FDialogs.MessageTexts(),
              QStringList{"Il disegno ha caratteri che CP437 non ha: il file ANSI è scritto in UTF-8."});
    // The three bytes are the euro sign in UTF-8, the encoding the message announced.
    EXPECT_TRUE(FileBytes(Path("euro.ans")).find("\xE2\x82\xAC") != std::string::npos);
}

TEST_F(Formats, ProprietaDelDisegnoEditsTheInfoAsAStepOfTheHistory)
{
    WriteFile(Path("gatto.ans"), SampleAnsi());
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Open(Path("gatto.ans"));
    QString shownTitle;
    // Queued before the command, which does not return until the dialog is closed. The references
    // it captures stay valid because the dialog is answered within this test.
    WhenInfoDialogShows([&](TPictureInfoDialog& dialog) {
        shownTitle = dialog.Title->text();
        // 35 and 20 are the lengths of the title and author fields in a SAUCE record; longer text
        // could not be stored.
        EXPECT_EQ(dialog.Title->maxLength(), 35);
        EXPECT_EQ(dialog.Author->maxLength(), 20);
        dialog.Title->setText(QStringLiteral("Gatto nero"));
        // The spaces around the name are there to be trimmed: the info must end up with "Nuovo
        // gruppo".
        dialog.Group->setText(QStringLiteral("  Nuovo gruppo "));
        dialog.accept();
    });
    Choose(Form().ProprietaDisegno1);
    EXPECT_EQ(shownTitle, "Gatto");
    EXPECT_EQ(Form().PictureInfo().Title, "Gatto nero");
    EXPECT_EQ(Form().PictureInfo().Group, "Nuovo gruppo");
    EXPECT_EQ(Form().PictureInfo().Author, "Ada");
    EXPECT_EQ(State(), "Modificato");
    // Undoing the edit also brings back the state word, as the picture is again what was opened.
    Form().FUndoStack->undo();
    EXPECT_EQ(Form().PictureInfo().Title, "Gatto");
    EXPECT_EQ(State(), "Non Modificato");
    // A cancelled dialog changes nothing.
    WhenInfoDialogShows([](TPictureInfoDialog& dialog) {
        dialog.Title->setText(QStringLiteral("Altro"));
        dialog.reject();
    });
    Choose(Form().ProprietaDisegno1);
    EXPECT_EQ(Form().PictureInfo().Title, "Gatto");
    EXPECT_EQ(State(), "Non Modificato");
    // New forgets the info.
    Choose(Form().Nuovo1);
    EXPECT_EQ(Form().PictureInfo(), TPictureInfo{});
}

TEST_F(Formats, ACopyIsOfferedAsIrcTextAndAsHtml)
{
    Form();
    Put(1, 1, "A", 0x41);
    Put(2, 1, "B", 16);
    Select(1, 1, 2, 1);
    Choose(Form().Copia1);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // Pair 16 is 1 * 16 + 0, hence "1,0" for "B". The copied row ends with a line feed.
    EXPECT_EQ(data->text(), "\x03" "4,1A\x03" "1,0B\n");
    EXPECT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().contains("<span style=\"color:#ff0000;background:#000000;\">A</span>"))
        << data->html().toStdString();
    // The clipboard owns its data and this copy replaces it, so the pointer fetched above is not
    // used again.
    Choose(Form().CopiaDisegno1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml());
}

} // namespace
