// Zoom, picture export, and files opened from outside: the command line and
// a drop on the window.
#include "CellShape.h"
#include "WindowParts.h"
#include "DocumentsFixture.h"

#include "ColorMap.h"
#include "Images.h"
#include "StartUp.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>

namespace {

// A colour pair is packed as font * 16 + background. Here 12 * 16 + 8 = 200 is font 12 on
// background 8, and the export tests look for those two palette entries in the picture.
constexpr int BlueOnYellow = 12 * 16 + 8;
// The zero term is kept to show the font: 0 * 16 + 4 = 4 is font 0 on background 4.
constexpr int WhiteOnRed = 0 * 16 + 4;

// Zoom and cell shape are kept in a settings file that outlives the form, so a test that left it
// behind would change where the next one starts. Each test therefore begins and ends without the
// file.
class View : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        QFile::remove(UserSettings::FileName());
    }
    void TearDown() override
    {
        // The base goes first, so anything its tear-down still writes to the settings is removed
        // with the file.
        TDocumentsFixture::TearDown();
        QFile::remove(UserSettings::FileName());
    }

    // Asks Form() on each call instead of keeping a reference, so it stays right after
    // RecreateForm().
    TStringGrid& Grid() { return *Form().StringGrid1; }

    // A small picture: a blue "H" on yellow at (1,1), a white "B" on red at (3,2).
    void PaintPicture()
    {
        SetDocSize(4, 3);
        Put(1, 1, "H", BlueOnYellow);
        Put(3, 2, "B", WhiteOnRed);
    }

    // Qt counts a wheel notch as 120 units of angle, so 2 notches give 240 and -1 gives -120. The
    // event goes to the viewport, where a scroll area receives its mouse input, with Ctrl as the
    // only modifier.
    void CtrlWheel(int notches)
    {
        const QPoint pos = Grid().CellRect(2, 2).center();
        // The pixel delta stays null, so the angle alone tells how far the wheel turned.
        QWheelEvent wheel(pos, Grid().viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid().viewport(), &wheel);
    }

    // Drops the files on the editor window as a file manager would.
    void Drop(const QList<QUrl>& urls)
    {
        // The events hold only a pointer to this object. It may live on the stack because
        // sendEvent() returns after the handler has run.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = Form().rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Form(), &enter);
        // Qt offers a drop only to a widget that accepted the drag entering it, so the helper
        // requires that before sending the drop. A failure here leaves this function only; the
        // calling test goes on to its own checks.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Form(), &drop);
    }
};

TEST_F(View, ZoomScalesCellsAndFontsAndLeavesTheDocumentAlone)
{
    PaintPicture();
    // A state word set by hand gives a known value, so a zoom that marked the document as modified
    // would show at the end.
    Form().SetStateWord(QStringLiteral("Salvato"));
    const TDocumentSnapshot before = Snapshot();
    const QRect normal = Grid().CellRect(1, 1);
    const int fontSize = Grid().CellFont().pixelSize();
    const TCellSize normalSize = CellSizeAt(ECellShape::Client, 100);
    // The grid has to start at 100%, as the font size taken above is the base for the expected
    // size at each step.
    ASSERT_EQ(normal.size(), QSize(normalSize.Width, normalSize.Height));

    struct TStep {
        QAction* Action;
        int Zoom;
    };
    // The steps build on one another: 100 goes to 125, 150, 200, back to 150, then straight to 100
    // and down to 75. The levels are not evenly spaced, so a step from 150 adds 50 while one from
    // 100 adds 25.
    const std::vector<TStep> steps = {
        {ActionOf(Form(), "Ingrandisci1"), 125}, {ActionOf(Form(), "Ingrandisci1"), 150}, {ActionOf(Form(), "Ingrandisci1"), 200},
        {ActionOf(Form(), "Riduci1"), 150},      {ActionOf(Form(), "DimensioneNormale1"), 100}, {ActionOf(Form(), "Riduci1"), 75},
    };
    for (const TStep& step : steps) {
        Choose(step.Action);
        EXPECT_EQ(Grid().Zoom(), step.Zoom) << step.Action->text().toStdString();
        const TCellSize size = CellSizeAt(ECellShape::Client, step.Zoom);
        EXPECT_EQ(Grid().CellRect(1, 1).width(), size.Width);
        EXPECT_EQ(Grid().CellRect(1, 1).height(), size.Height);
        // The expected size is scaled from the 100% font and not from the step before, so rounding
        // can't add up. A base of 13 pixels would give 16.25, rounded to 16, at 125%.
        EXPECT_EQ(Grid().CellFont().pixelSize(), qRound(fontSize * step.Zoom / 100.0));
        EXPECT_EQ(Grid().CellRect(0, 1).height(), Grid().CellRect(1, 1).height()) << "headers too";
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(State(), QStringLiteral("Salvato")) << "a view setting, not an edit";
}

TEST_F(View, ZoomStopsAtHalfAndFourTimes)
{
    // Twenty steps are more than the range holds, so the last ones are chosen with the zoom
    // already at its end and must leave it there.
    for (int i = 0; i < 20; ++i)
        Choose(ActionOf(Form(), "Ingrandisci1"));
    // Turns a TCellSize into the QSize that CellRect() can be compared with.
    const auto cellAt = [](int zoom) {
        const TCellSize size = CellSizeAt(ECellShape::Client, zoom);
        return QSize(size.Width, size.Height);
    };
    EXPECT_EQ(Grid().Zoom(), 400);
    EXPECT_EQ(Grid().CellRect(1, 1).size(), cellAt(400));
    // This run starts from 400, so it crosses the whole range down to 50.
    for (int i = 0; i < 20; ++i)
        Choose(ActionOf(Form(), "Riduci1"));
    EXPECT_EQ(Grid().Zoom(), 50);
    EXPECT_EQ(Grid().CellRect(1, 1).size(), cellAt(50));
}

TEST_F(View, ShortcutsAndTheWheelWithCtrlZoom)
{
    // Zooming in may have several key sequences, so the standard one is looked for in the whole
    // list. shortcut() below gives just the first of an action's list.
    EXPECT_TRUE(ActionOf(Form(), "Ingrandisci1")->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
    EXPECT_EQ(ActionOf(Form(), "Riduci1")->shortcut(), QKeySequence(QKeySequence::ZoomOut));
    EXPECT_EQ(ActionOf(Form(), "DimensioneNormale1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));

    Form().show();
    // The wheel is aimed at the middle of a cell, so the window is shown and exposed before the
    // position is worked out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    // One event of two notches counts as two steps, 100 to 125 to 150. The single notch back then
    // gives 125.
    CtrlWheel(2);
    EXPECT_EQ(Grid().Zoom(), 150);
    CtrlWheel(-1);
    EXPECT_EQ(Grid().Zoom(), 125);
    EXPECT_EQ(Grid().Row(), 1) << "the wheel with Ctrl moves no cursor";
    // The settings already hold the new zoom while the form is still open; closing it is not
    // needed to keep the value.
    EXPECT_EQ(UserSettings::Zoom(), 125);
}

TEST_F(View, TheZoomIsRememberedInTheUsersSettings)
{
    Choose(ActionOf(Form(), "Ingrandisci1"));
    Choose(ActionOf(Form(), "Ingrandisci1"));
    EXPECT_EQ(Grid().Zoom(), 150);
    EXPECT_TRUE(QFile::exists(UserSettings::FileName()));
    // The settings must not lie beside the program, in a folder the user may be unable to write
    // to.
    EXPECT_FALSE(UserSettings::FileName().startsWith(QApplication::applicationDirPath()));
    // The new form has nothing but the settings file to learn the zoom from.
    RecreateForm();
    EXPECT_EQ(Grid().Zoom(), 150);
    const TCellSize size = CellSizeAt(ECellShape::Client, 150);
    EXPECT_EQ(Grid().CellRect(1, 1).size(), QSize(size.Width, size.Height));
}

// Visualizza > "Forma delle celle": 1:2 cells where half-block pixels are
// square, as IRC clients show them, or the classic 12 x 16; at every zoom,
// in the export too, and remembered.
TEST_F(View, TheCellShapeIsChosenShownExportedAndRemembered)
{
    EXPECT_TRUE(ActionOf(Form(), "FormaClient1")->isChecked()) << "the client shape by default";
    EXPECT_EQ(Grid().CellShape(), ECellShape::Client);
    SetDocSize(2, 1);
    Put(1, 1, "\u2580", BlueOnYellow);
    // Reads the zoom and the grid at each call, so the same check serves after a zoom step and
    // after the form has been made anew.
    const auto sizeIs = [&](ECellShape shape) {
        const TCellSize size = CellSizeAt(shape, Grid().Zoom());
        return Grid().CellRect(1, 1).size() == QSize(size.Width, size.Height);
    };
    EXPECT_TRUE(sizeIs(ECellShape::Client));
    Choose(ActionOf(Form(), "FormaClassica1"));
    EXPECT_EQ(Grid().CellShape(), ECellShape::Classic);
    EXPECT_TRUE(sizeIs(ECellShape::Classic));
    Choose(ActionOf(Form(), "Ingrandisci1"));
    EXPECT_TRUE(sizeIs(ECellShape::Classic)) << "at every zoom";
    Choose(ActionOf(Form(), "DimensioneNormale1"));
    // Plain numbers here, not CellSizeAt(): the checks above compare the grid with that function,
    // and would still agree if both were wrong in the same way.
    EXPECT_EQ(Grid().CellRect(1, 1).size(), QSize(12, 16)) << "the original's cell";

    FDialogs.SaveAnswers.push_back(Path("classic.png"));
    Choose(Form().EsportaImmagine1);
    // Two columns of 12 pixels and one row of 16 give 24 x 16. The export follows the current
    // zoom, so this holds only because the zoom was put back to 100% above.
    EXPECT_EQ(QImage(Path("classic.png")).size(), QSize(2 * 12, 16));

    // The choice is read back before the form goes, so it is kept when chosen and not when the
    // form is destroyed.
    EXPECT_EQ(UserSettings::CellShape(), ECellShape::Classic);
    RecreateForm();
    EXPECT_EQ(Grid().CellShape(), ECellShape::Classic);
    EXPECT_TRUE(ActionOf(Form(), "FormaClassica1")->isChecked());
    Choose(ActionOf(Form(), "FormaClient1"));
    EXPECT_TRUE(sizeIs(ECellShape::Client));
    EXPECT_EQ(UserSettings::CellShape(), ECellShape::Client);
}

// Modifica > "Ottimizza per IRC": one-colour full blocks become spaces where
// the rows get shorter, as one step of the history; the picture looks the same.
TEST_F(View, OptimizeForIrcShortensRowsInOneStep)
{
    SetDocSize(3, 2);
    // Font and background are both 4 in the first pair, so a full block looks the same as a space
    // on background 4. The second pair shares that background, so a space in column 1 can take its
    // font as well and still look the same.
    const int red = 4 * 16 + 4, blueOnRed = 12 * 16 + 4;
    for (int row = 1; row <= 2; ++row) {
        Put(1, row, "\u2588", red);
        Put(2, row, "\u2580", blueOnRed);
        Put(3, row, "\u2588", red);
    }
    Form().SetStateWord(QStringLiteral("Salvato"));
    const TDocumentSnapshot before = Snapshot();
    Choose(Form().OttimizzaIrc1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(u' ').toStdString();
    // Column 1 becomes a space in both rows, while the block in column 3 is kept although it too
    // is of one colour.
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(Cell(1, row), " ") << row;
        EXPECT_EQ(Cell(3, row), "\u2588") << "the row's last block stays";
    }
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    // One undo has to bring back both rows; a history step for each row would leave one of them
    // changed.
    Form().Annulla1->trigger();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(View, ExportWritesThePictureInItsColoursAtTheCurrentZoom)
{
    PaintPicture();
    Choose(ActionOf(Form(), "Ingrandisci1")); // 125%
    // Taken after the zoom step, so the expected picture size and the pixel positions below are
    // those of 125%.
    const int w = Grid().CellWidth(), h = Grid().CellHeight();
    Select(1, 1, 4, 3);          // a selection shows in the grid, never in the picture
    FDialogs.SaveAnswers.push_back(Path("picture.png"));
    const QString stateBefore = State();
    Choose(Form().EsportaImmagine1);
    ASSERT_TRUE(Failures().isEmpty()) << Failures().join(QLatin1Char(' ')).toStdString();
    // One filter in the list also shows that the save dialog was asked exactly once.
    ASSERT_EQ(FDialogs.SaveFilters, QStringList{QStringLiteral("Immagini PNG|*.png")});

    QImage image(Path("picture.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(4 * w, 3 * h)) << "no headers, no lines";
    // Looks one pixel in from the cell's top left, where the letters used here leave the
    // background bare. Cells count from 1 and pixels from 0: cell (3, 2) is read at x = 2 * w + 1,
    // y = h + 1.
    const auto corner = [&](int col, int row) {
        return image.pixelColor((col - 1) * w + 1, (row - 1) * h + 1);
    };
    EXPECT_EQ(corner(1, 1), PaletteColor(8));
    EXPECT_EQ(corner(3, 2), PaletteColor(4));
    // Cells that were never painted come out in colour 0.
    EXPECT_EQ(corner(2, 2), PaletteColor(0));
    EXPECT_EQ(corner(4, 3), PaletteColor(0));
    // The characters are there in their font colours.
    const auto hasColour = [&](int col, int row, const QColor& colour) {
        // Searches the whole cell for one pixel of exactly this colour. Smoothed edges of a letter
        // are mixtures of two colours, so only its solid parts can match.
        for (int y = (row - 1) * h; y < row * h; ++y)
            for (int x = (col - 1) * w; x < col * w; ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(1, 1, PaletteColor(12)));
    EXPECT_TRUE(hasColour(3, 2, PaletteColor(0)));
    EXPECT_FALSE(hasColour(2, 2, PaletteColor(1))) << "an empty cell is plain";
    EXPECT_EQ(State(), stateBefore) << "exporting changes nothing in the document";
}

// Half-block art: an upper half block is its font colour above and its
// background below, edge to edge, in the picture as in the grid.
TEST_F(View, ExportDrawsBlockElementsAsPartsOfTheCell)
{
    SetDocSize(2, 1);
    Put(1, 1, "\u2580", BlueOnYellow);
    FDialogs.SaveAnswers.push_back(Path("blocks.png"));
    Choose(Form().EsportaImmagine1);
    const QImage image(Path("blocks.png"));
    const int w = Grid().CellWidth(), h = Grid().CellHeight();
    ASSERT_EQ(image.size(), QSize(2 * w, h));
    // The left edge, the middle and the right edge: a block drawn as a glyph with side margins
    // would fail at 0 or w - 1.
    for (int x : {0, w / 2, w - 1}) {
        EXPECT_EQ(image.pixelColor(x, 0), PaletteColor(12)) << x;
        // The last pixel row of the upper half and the first of the lower one. With h = 16 these
        // are rows 7 and 8, and the exact colours leave no room for a blended row between them.
        EXPECT_EQ(image.pixelColor(x, h / 2 - 1), PaletteColor(12)) << x;
        EXPECT_EQ(image.pixelColor(x, h / 2), PaletteColor(8)) << x;
        EXPECT_EQ(image.pixelColor(x, h - 1), PaletteColor(8)) << x;
    }
}

TEST_F(View, ExportProposesTheDocumentsNameWithPng)
{
    WriteFile(Path("cat.txt"), "ab\r\n");
    FDialogs.OpenAnswers.push_back(Path("cat.txt"));
    Choose(Form().Apri1);
    // No name comes back from the dialog, so the test sees only what was proposed.
    FDialogs.SaveAnswers.push_back(std::nullopt);
    Choose(Form().EsportaImmagine1);
    // The proposal is the full path of the open document with its extension replaced, so cat.txt
    // gives cat.png in the same folder.
    EXPECT_EQ(FDialogs.SaveProposedNames, QStringList{Path("cat.png")});
    EXPECT_EQ(FDialogs.SaveDefaultExtensions, QStringList{QStringLiteral("png")});
}

TEST_F(View, AFailedExportShowsItsMessage)
{
    PaintPicture();
    // A folder with the chosen name can't be opened as a file for writing, which gives the first
    // of the two messages.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder")));
    struct TCase {
        QString Name;
        QString Message;
    };
    const std::vector<TCase> cases = {
        {Path("folder"), QStringLiteral("Accesso al file negato")},
        {Path("no/such/folder/x.png"), QStringLiteral("File non trovato")},
    };
    for (const TCase& c : cases) {
        FDialogs.SaveAnswers.push_back(c.Name);
        // The answers are queued before the action, because the message is shown and answered
        // while Choose() runs.
        FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
        Choose(Form().EsportaImmagine1);
        ASSERT_FALSE(Failures().isEmpty());
        // The loop runs on one form and one set of dialogs, so the newest failure is the one that
        // belongs to this case.
        EXPECT_EQ(Failures().back(), c.Message) << c.Name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

// A write that fails halfway (at the process's file size limit) leaves the
// old picture in place and no temporary file behind.
TEST_F(View, AnExportFailingMidwayKeepsTheOldFile)
{
    PaintPicture();
    // Written before the limit is lowered. The content need not be a picture, as it is only
    // compared byte for byte.
    WriteFile(Path("old.png"), "old");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead and the export can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A PNG's signature and header chunk alone take 33 bytes, so 16 stops any picture partway.
    // Only the soft limit is lowered, as a process without privileges can raise that again up to
    // the hard one.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    FDialogs.SaveAnswers.push_back(Path("old.png"));
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Choose(Form().EsportaImmagine1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are both restored before the checks, since the limit holds for every file
    // the process writes, a test report included.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Failures(), QStringList{QStringLiteral("Errore di I/O %1").arg(EFBIG)});
    EXPECT_EQ(FileBytes(Path("old.png")), "old");
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.png")});
}

TEST_F(View, TheCommandLinesFileOpensAsOpenWould)
{
    // The literal is split after \x03 because a hex escape takes all the hex digits that follow,
    // and the 4 would become part of it. The code sets font 4 on background 8.
    WriteFile(Path("art.txt"), "\x03" "4,8xy\r\nz\r\n");
    // The first argument is the program's own name, so the file is the second.
    OpenCommandLineFile(Form(), {QStringLiteral("Tesselvo"), Path("art.txt")});
    EXPECT_EQ(FileName(), Path("art.txt"));
    EXPECT_EQ(State(), QStringLiteral("Non Modificato"));
    EXPECT_EQ(Cell(1, 1), "x");
    EXPECT_EQ(Cell(2, 1), "y");
    EXPECT_EQ(Cell(1, 2), "z");
    EXPECT_EQ(Pair(1, 1), 4 * 16 + 8);
    EXPECT_TRUE(FDialogs.Messages.empty());

    // Without an argument nothing happens.
    RecreateForm();
    OpenCommandLineFile(Form(), {QStringLiteral("Tesselvo")});
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(View, AMissingCommandLineFileShowsItsMessageAndLeavesAnEmptyDocument)
{
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    OpenCommandLineFile(Form(), {QStringLiteral("Tesselvo"), Path("missing.txt")});
    EXPECT_EQ(Failures(), QStringList{QStringLiteral("File non trovato\n") + Path("missing.txt")});
    // The failed open leaves the state word and the empty file name of a new document, so a later
    // save can't take the missing path for its own.
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
    EXPECT_EQ(FileName(), QString());
    EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(View, ADroppedFileOpens)
{
    WriteFile(Path("drop.txt"), "hi\r\n");
    // The web address comes first and must be passed over without a message, not end the whole
    // drop.
    Drop({QUrl(QStringLiteral("https://example.org/x.txt")), QUrl::fromLocalFile(Path("drop.txt"))});
    EXPECT_EQ(FileName(), Path("drop.txt"));
    EXPECT_EQ(Cell(1, 1), "h");
    EXPECT_EQ(Cell(2, 1), "i");
    EXPECT_EQ(State(), QStringLiteral("Non Modificato"));
}

TEST_F(View, ADropOfSeveralFilesOpensEachInATabAndKeepsTheModifiedDocument)
{
    WriteFile(Path("drop.txt"), "hi\r\n");
    WriteFile(Path("other.txt"), "yo\r\n");
    Put(1, 1, "q", 16);
    // The state word marks the document as having unsaved changes, which a drop must neither
    // discard nor ask about.
    Form().SetStateWord(QStringLiteral("Modificato"));

    Drop({QUrl::fromLocalFile(Path("drop.txt")), QUrl::fromLocalFile(Path("other.txt"))});
    EXPECT_TRUE(FDialogs.Messages.empty());
    // The modified document keeps its tab and each file adds one, 1 + 2 = 3. The file dropped last
    // is the one shown.
    EXPECT_EQ(Form().DocumentCount(), 3);
    EXPECT_EQ(Cell(1, 1), "y");
    EXPECT_EQ(State(), QStringLiteral("Non Modificato"));
    Form().ShowDocument(Form().DocumentOfFile(Path("drop.txt")));
    EXPECT_EQ(Cell(1, 1), "h");
    // One tab to the left of drop.txt is the modified document, so the new tabs were added after
    // it in the order of the drop.
    Form().StepTab(-1);
    EXPECT_EQ(Cell(1, 1), "q");
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
}

TEST_F(View, ADroppedMissingFileShowsItsMessage)
{
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    // The drop is accepted before the file is looked for, so a missing one is told by the open and
    // not by a refused drag.
    Drop({QUrl::fromLocalFile(Path("gone.txt"))});
    EXPECT_EQ(Failures(), QStringList{QStringLiteral("File non trovato\n") + Path("gone.txt")});
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

} // namespace
