/*
 * Drives the editor's main window with clicks, key presses and menu actions, then reads back what
 * it shows: the active tool, the insert mode, the current colours, the grid lines and the status
 * panels. The first two tests pin down the state and layout at start, and later ones count from
 * those values, such as font colour 1 and back colour 0. Tool and mode are two separate button
 * groups, so many checks look at one group after acting on the other. ToolChange and ToolKey run
 * one test body over a table of rows that name buttons by member pointer, because no form exists
 * yet when the tables are written.
 */
#include "EditorFixture.h"
#include "WindowParts.h"
#include "panels/CharMenuPart.h"
#include "PictureAccess.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

using Tools = EditorFixture;

TEST_F(Tools, StartsWithAnEmptyTwentyByFifteenPictureUnderTheSelectTool)
{
    EXPECT_EQ(Frm->windowHandle()->title(), QStringLiteral("Tesselvo v. 0.4"));
    // Column 0 and row 0 hold the numbers, so a picture of 20 by 15 needs a grid of 21 by 16, and
    // picture cells count from 1.
    EXPECT_EQ(Grid()->ColCount(), 21);
    EXPECT_EQ(Grid()->RowCount(), 16);
    EXPECT_EQ(Text(0, 0), "");
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(Text(c, 0), std::to_string(c));
    for (int r = 1; r <= 15; ++r)
        EXPECT_EQ(Text(0, r), std::to_string(r));
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 20; ++c) {
            EXPECT_EQ(Text(c, r), "");
            // A pair packs two colours into one number. 16 is 1 * 16 + 0, which agrees with the
            // font colour 1 and back colour 0 checked below.
            EXPECT_EQ(Pair(c, r), 16);
        }
    EXPECT_EQ(Frm->FPicture->Cols(), 20);
    EXPECT_EQ(Frm->FPicture->Rows(), 15);
    EXPECT_NE(Frm->FClipRegion, nullptr);

    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
    EXPECT_FALSE(Frm->IsModified());
    EXPECT_EQ(ToolPanel(), QStringLiteral("Selezione"));
    EXPECT_EQ(Frm->FPanelFile->text(), QString());
    // U+00B7 is the middle dot, the same character as the literal in the next line, so the button
    // shows the current character itself.
    EXPECT_EQ(Frm->CurrentChar(), "\u00B7");
    EXPECT_EQ(Frm->TBChar->text(), QStringLiteral("·"));
    EXPECT_EQ(Frm->CurrentFontColor(), 1);
    EXPECT_EQ(Frm->CurrentBackColor(), 0);
    // Stays null until the pointer has moved over one of the two colour buttons. Until then the
    // colour menu has no button to act on.
    EXPECT_EQ(Frm->FColorButton, nullptr);

    EXPECT_TRUE(Frm->TBSelect->isChecked());
    // A mode is down even while the select tool is active. The Ins key counts on from this one, so
    // the first press wraps to TBSfondoFont.
    EXPECT_TRUE(Frm->TBSoloFont->isChecked());
    EXPECT_TRUE(Frm->TBVisGriglia->isChecked());
    EXPECT_TRUE(Grid()->GridLines());
    EXPECT_TRUE(Grid()->RangeSelect());
    // The modes' band shows, disabled, so no band moves when tools change.
    EXPECT_TRUE(Frm->Bands[1]->isVisible());
    EXPECT_FALSE(Frm->Bands[1]->isEnabled());
    // Band 1 is left out because it is checked just above. The band's number is added to a failure
    // to tell which one was hidden.
    for (int band : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_TRUE(Frm->Bands[band]->isVisible()) << band;
    // The size boxes count picture cells without the numbered edge: 20 here where ColCount() gives
    // 21.
    EXPECT_EQ(Frm->SELarghezza->value(), 20);
    EXPECT_EQ(Frm->SEAltezza->value(), 15);
}

TEST_F(Tools, LaysOutTheBandsButtonsAndStatusPanels)
{
    const char* captions[8] = {"Strumenti",        "Edit Mode",     "Carattere", "Colore Carattere",
                               "Colore Sfondo",    "Larghezza",     "Altezza",   "Griglia"};
    const int images[8] = {0, 5, 8, 3, 4, 6, 7, 11};
    // One index ties a band to its caption and image. Band 1, "Edit Mode", is the one that other
    // tests expect to be enabled or disabled with the tool.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Frm->Bands[i]->Caption(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(Frm->Bands[i]->ImageIndex(), images[i]);
    }

    struct TButtonRow {
        QToolButton* Button;
        const char* Caption;
        const char* Hint;
    };
    // The texts of the two colour buttons are the numbers of the current colours, so "1" and "0"
    // have to change here if the starting colours do.
    const TButtonRow buttons[] = {
        {Frm->TBSelect, "Seleziona", "Seleziona"},
        {Frm->TBEdit, "Inserisci", "Scrivi"},
        {Frm->TBClear, "Cancella", "Cancella"},
        {Frm->TBSfondoFont, "", "Modifica il carattere, il colore dello sfondo e del carattere"},
        {Frm->TBSoloCar, "", "Modifica solo il carattere"},
        {Frm->TBSoloSfondo, "", "Modifica solo il colore dello sfondo"},
        {Frm->TBSoloFont, "", "Modifica solo il colore del carattere"},
        {Frm->TBFontColor, "1", "Puoi modificare il colore del carattere con il tasto <F2>"},
        {Frm->TBBackGColor, "0", "Puoi modificare il colore dello sfondo con il tasto <F3>"},
        {Frm->TBVisGriglia, "Visualizza", ""},
    };
    for (const auto& row : buttons) {
        EXPECT_EQ(row.Button->text(), QString::fromUtf8(row.Caption));
        EXPECT_EQ(row.Button->toolTip(), QString::fromUtf8(row.Hint));
    }
    EXPECT_EQ(Frm->TBChar->menu(), PartOf<TCharMenuPart>(*Frm).PMCaratteri());
    // Both colour buttons open the same menu, so a picked item cannot tell by itself which colour
    // is meant. FColorButton settles that.
    EXPECT_EQ(Frm->TBFontColor->menu(), Frm->PMColor);
    EXPECT_EQ(Frm->TBBackGColor->menu(), Frm->PMColor);

    struct TPanelRow {
        const char* Text;
        int Width;
    };
    // Labels and values take turns: panel 4 names the swatch in panel 5, panel 6 the swatch in 7
    // and panel 8 the file name in 9. Other tests use these indexes, so a panel put in between
    // would shift them.
    const TPanelRow panels[12] = {{"Stato:", 40},     {"Nuovo", 65},     {"Attività:", 50},
                                  {"Selezione", 60},  {"Font:", 40},     {"FontColor", 19},
                                  {"Sfondo:", 50},    {"BackGColor", 19}, {"Nome file:", 60},
                                  {"", 200},          {"ANSI", 45},      {"100%", 30}};
    // The row's IRC line length follows, in the room that is left.
    ASSERT_EQ(Frm->StatusBar->PanelCount(), 13);
    // The twelve panels of the table have indexes 0 to 11, which makes this one index 12. The
    // count is asserted first so that no index runs past the end.
    EXPECT_EQ(Frm->StatusBar->Panel(12), Frm->FPanelLineBytes);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Frm->StatusBar->Panel(i)->text(), QString::fromUtf8(panels[i].Text));
        // At least as wide as laid out, wider where a text needs it; the
        // file name, elided in the middle, gives way to the zoom when the
        // window is narrow.
        if (i != 9) {
            EXPECT_GE(Frm->StatusBar->Panel(i)->width(), panels[i].Width);
        }
        if (!Frm->StatusBar->Panel(i)->OwnerDraw()) { // a swatch's text only names it
            EXPECT_TRUE(Frm->StatusBar->Panel(i)->Fits(Frm->StatusBar->Panel(i)->text())) << i;
        }
    }
    // The loop above sets just a lower bound, while a swatch must keep its exact width.
    EXPECT_EQ(Frm->StatusBar->Panel(5)->width(), 19);
    // At the first width the file name gives up to half its room, so the
    // line length's count shows.
    EXPECT_LE(Frm->StatusBar->Panel(9)->width(), 200);
    // Half of the table's 200 is 100, so a width from 100 to 200 passes at the first window size.
    EXPECT_GE(Frm->StatusBar->Panel(9)->width(), 100);
    EXPECT_TRUE(Frm->FPanelLineBytes->Fits(Frm->FPanelLineBytes->text()));
    // (The status bar's frame takes a few pixels of the added room.)
    Frm->resize(Frm->width() + 160, Frm->height());
    // The new widths are read after pending events have run, since the layout may still be waiting
    // for them.
    QApplication::processEvents();
    // The name had at least 100 pixels before, so it lacked at most 100. The 160 added cover that
    // and leave 60 for the frame.
    EXPECT_EQ(Frm->StatusBar->Panel(9)->width(), 200) << "when the window has room";
    Frm->resize(Frm->width() - 160, Frm->height());
    EXPECT_EQ(Frm->StatusBar->height(), 19);

    QStringList menus;
    for (QAction* menu : Frm->menuBar()->actions())
        menus << menu->text();
    // The texts keep the & that marks the Alt letter, so a moved mnemonic fails here as well as a
    // renamed or reordered menu.
    EXPECT_EQ(menus, QStringList({"&File", "&Modifica", "&Opzioni", "&Visualizza", "&Livelli", "&Tools", "&Help"}));
    EXPECT_EQ(Frm->Salvaconnome1->text(), QStringLiteral("Sal&va su"));
    EXPECT_FALSE(Frm->Incolla1->isEnabled());
    EXPECT_FALSE(Frm->PMCancella->isEnabled());
    EXPECT_FALSE(Frm->Selezione1->menuAction()->isEnabled());
    for (QAction* option : {Frm->ColoreCarattere1, Frm->ColoreSfondo1, Frm->Carattere1})
        EXPECT_TRUE(option->isChecked());
}

// One row is a button to click and what the window must show after it. Button is a member pointer,
// because the table is built before a test has made its form; it is joined to the form inside the
// test.
struct TToolRow {
    const char* Name;
    QToolButton* TFrmMain::*Button;
    const char* Panel;
    bool BandShown;
    bool RangeSelect;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the type. Without it a
// failing row would be printed as raw bytes.
void PrintTo(const TToolRow& row, std::ostream* os)
{
    *os << row.Name;
}


class ToolChange : public EditorFixture, public ::testing::WithParamInterface<TToolRow> {};

TEST_P(ToolChange, ClickSetsPanelBandAndRangeSelection)
{
    const TToolRow& row = GetParam();
    // Start from another tool so every row changes something.
    QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    // Leaves a mode down that is neither the starting one nor the one a click on TBEdit chooses,
    // so the check further down can tell a reset mode from an untouched one.
    Frm->TBSoloCar->click();
    // The standard smart pointers have no ->* operator, so the raw pointer is taken first.
    QToolButton* button = Frm.get()->*row.Button;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Frm->ToolGroup->checkedButton(), button);
    EXPECT_EQ(ToolPanel(), QString::fromUtf8(row.Panel));
    EXPECT_EQ(Frm->Bands[1]->isEnabled(), row.BandShown);
    EXPECT_EQ(Grid()->RangeSelect(), row.RangeSelect);
    // A click on the insert tool always starts with the character and both colours.
    if (button == Frm->TBEdit)
        EXPECT_TRUE(Frm->TBSfondoFont->isChecked());
    else
        EXPECT_TRUE(Frm->TBSoloCar->isChecked());
    // Clicking the button that is down leaves it down and runs the change again.
    Frm->FPanelTool->setText(QString());
    // The panel was emptied just before, so its text can come back only if this second click ran
    // the tool change. The checked state alone would not show that.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(ToolPanel(), QString::fromUtf8(row.Panel));
}

// The band is enabled for insert alone and range selection for select alone, so both are false for
// clear. The lambda turns Name into part of the test's name, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolChange,
    ::testing::Values(TToolRow{"Select", &TFrmMain::TBSelect, "Seleziona", false, true},
                      TToolRow{"Insert", &TFrmMain::TBEdit, "Inserisci", true, false},
                      TToolRow{"Clear", &TFrmMain::TBClear, "Cancella", false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Tools, InsCyclesTheInsertModesFromTheModeThatWasDown)
{
    // The mode down at start is TBSoloFont, last of the four, so the first press wraps to
    // TBSfondoFont. Six presses make one whole round and two steps of the next, and the first also
    // switches from select to insert.
    const std::vector<QToolButton*> expected = {Frm->TBSfondoFont, Frm->TBSoloCar,
                                                Frm->TBSoloSfondo, Frm->TBSoloFont,
                                                Frm->TBSfondoFont, Frm->TBSoloCar};
    for (QToolButton* mode : expected) {
        Key(Qt::Key_Insert);
        EXPECT_EQ(Frm->ModeGroup->checkedButton(), mode);
        EXPECT_TRUE(Frm->TBEdit->isChecked());
        EXPECT_TRUE(Frm->Bands[1]->isEnabled());
        EXPECT_FALSE(Grid()->RangeSelect());
        EXPECT_EQ(ToolPanel(), QStringLiteral("Inserisci"));
    }
    // The loop ended on TBSoloCar. The click goes back to the first mode, so the next Ins gives
    // TBSoloCar again and not TBSoloSfondo.
    QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    EXPECT_TRUE(Frm->TBSfondoFont->isChecked());
    Key(Qt::Key_Insert);
    EXPECT_TRUE(Frm->TBSoloCar->isChecked());

    // From the clear tool the mode advances from the one left down.
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Frm->TBSoloCar->isChecked());
    Key(Qt::Key_Insert);
    // Unlike a click on TBEdit, the key does not start over at TBSfondoFont: it goes one on from
    // TBSoloCar.
    EXPECT_TRUE(Frm->TBSoloSfondo->isChecked());
    EXPECT_TRUE(Frm->TBEdit->isChecked());
}

// The counterpart of TToolRow for keys. It has no field for the modes' band, since that is
// disabled after both Esc and Del.
struct TKeyRow {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    QToolButton* TFrmMain::*Tool;
    const char* Panel;
    bool RangeSelect;
};

void PrintTo(const TKeyRow& row, std::ostream* os)
{
    *os << row.Name;
}


class ToolKey : public EditorFixture, public ::testing::WithParamInterface<TKeyRow> {};

TEST_P(ToolKey, ChoosesTheToolWhateverTheModifiers)
{
    const TKeyRow& row = GetParam();
    // Starts from the insert tool with its band enabled and TBSfondoFont down. Without this the
    // Esc rows would begin in the select tool and prove nothing.
    Key(Qt::Key_Insert);
    Key(row.Key, row.Mods);
    EXPECT_TRUE((Frm.get()->*row.Tool)->isChecked());
    EXPECT_EQ(ToolPanel(), QString::fromUtf8(row.Panel));
    EXPECT_FALSE(Frm->Bands[1]->isEnabled());
    EXPECT_EQ(Grid()->RangeSelect(), row.RangeSelect);
    EXPECT_TRUE(Frm->TBSfondoFont->isChecked()) << "the mode stays down while disabled";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolKey,
    ::testing::Values(
        TKeyRow{"Esc", Qt::Key_Escape, Qt::NoModifier, &TFrmMain::TBSelect, "Seleziona", true},
        TKeyRow{"ShiftEsc", Qt::Key_Escape, Qt::ShiftModifier, &TFrmMain::TBSelect, "Seleziona", true},
        TKeyRow{"Del", Qt::Key_Delete, Qt::NoModifier, &TFrmMain::TBClear, "Cancella", false},
        TKeyRow{"CtrlDel", Qt::Key_Delete, Qt::ControlModifier, &TFrmMain::TBClear, "Cancella", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Tools, F2AndF3StepTheCurrentColoursAndWrapAfterFifteen)
{
    for (int i = 1; i <= 16; ++i) {
        // Odd presses hold Shift and even ones do not, so both must step the colour alike.
        Key(Qt::Key_F2, i % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        // Counting starts at 1: press 14 gives 15, press 15 gives 16 % 16 = 0 and press 16 gives
        // 17 % 16 = 1, the starting colour again.
        EXPECT_EQ(Frm->CurrentFontColor(), (1 + i) % 16);
    }
    EXPECT_EQ(Frm->CurrentFontColor(), 1);
    SetFontColor(15);
    Key(Qt::Key_F2);
    EXPECT_EQ(Frm->CurrentFontColor(), 0);

    Key(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Frm->CurrentBackColor(), 1);
    SetBackColor(15);
    Key(Qt::Key_F3);
    EXPECT_EQ(Frm->CurrentBackColor(), 0);
    // The current colours belong to the tools and not to the picture, so stepping them does not
    // make the document modified.
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

TEST_F(Tools, StatusSwatchesShowTheCurrentColours)
{
    // Pending events run first so that a colour just set has been painted. The pixel is taken two
    // in from the corner, past the grey frame.
    auto swatch = [&](int panel) {
        QApplication::processEvents();
        TStatusPanel* p = Frm->StatusBar->Panel(panel);
        // Beside the colour's number, inside the frame.
        const QImage image = p->grab().toImage();
        return image.pixelColor(p->contentsRect().left() + 2, p->contentsRect().top() + 2);
    };
    EXPECT_EQ(swatch(5), Palette(1));
    EXPECT_EQ(swatch(7), Palette(0));
    SetFontColor(4);
    SetBackColor(8);
    EXPECT_EQ(swatch(5), Palette(4));
    EXPECT_EQ(swatch(7), Palette(8));
}

// Every swatch has a grey frame, so white shows on a white menu.
TEST_F(Tools, SwatchesHaveAGreyFrame)
{
    const QColor grey(128, 128, 128);
    for (int i = 0; i < 16; ++i) {
        // Pixels run from 0 to 15, so (0, 0) and (15, 8) lie on the frame and (8, 8) in the middle
        // of the filling.
        const QImage menuIcon = Frm->ColorItems[i]->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(menuIcon.pixelColor(0, 0), grey) << i;
        EXPECT_EQ(menuIcon.pixelColor(15, 8), grey) << i;
        EXPECT_EQ(menuIcon.pixelColor(8, 8), Palette(i)) << i;
    }
    // The button's swatch leaves room for the colour's number.
    const QImage button = Frm->TBBackGColor->icon().pixmap(20, 16).toImage();
    // Row 15 is the bottom line of a 16 pixel high icon, so this is the frame. The colour is read
    // near the corner, away from the number.
    EXPECT_EQ(button.pixelColor(10, 15), grey);
    EXPECT_EQ(button.pixelColor(2, 2), Palette(0));

    QApplication::processEvents();
    TStatusPanel* panel = Frm->StatusBar->Panel(7);
    const QImage status = panel->grab().toImage();
    const QRect inside = panel->contentsRect();
    EXPECT_EQ(status.pixelColor(inside.left(), inside.center().y()), grey);
    EXPECT_EQ(status.pixelColor(inside.left() + 2, inside.top() + 2), Palette(0));
}

TEST_F(Tools, ColourMenuSetsTheButtonThePointerLastMovedOver)
{
    // Before the pointer has moved over either button a picked colour changes nothing.
    Frm->Item4->trigger();
    EXPECT_EQ(Frm->CurrentFontColor(), 1);
    EXPECT_EQ(Frm->CurrentBackColor(), 0);

    // A move with no button pressed is enough to make this the button that the menu acts on.
    QTest::mouseMove(Frm->TBBackGColor, QPoint(4, 4));
    EXPECT_EQ(Frm->FColorButton, Frm->TBBackGColor);
    Frm->Item4->trigger();
    EXPECT_EQ(Frm->CurrentBackColor(), 4);
    EXPECT_EQ(Frm->CurrentFontColor(), 1);

    QTest::mouseMove(Frm->TBFontColor, QPoint(5, 5));
    EXPECT_EQ(Frm->FColorButton, Frm->TBFontColor);
    // The back colour must still be 4 from the pick before, which shows that a pick reaches one
    // colour and leaves the other.
    Frm->Item13->trigger();
    EXPECT_EQ(Frm->CurrentFontColor(), 13);
    EXPECT_EQ(Frm->CurrentBackColor(), 4);
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

TEST_F(Tools, ColourMenuListsTheSixteenColoursInOrder)
{
    const char* names[16] = {"Bianco", "Nero",  "Blu Scuro", "Verde", "Rosso",  "Marrone",
                             "Porpora", "Arancione", "Giallo", "Lime", "Turchese", "Cyan",
                             "Blu", "Fucsia", "Grigio Scuro", "Grigio Chiaro"};
    // The sixteen come first; the chart of the other colours follows them.
    const QList<QAction*> items = Frm->PMColor->actions();
    ASSERT_GE(items.size(), 16);
    // The place in this array is the colour's number. Members without a number in their name fill
    // the gaps: Lime1 is 9, Cyan1 is 11 and Blu1 is 12.
    QAction* named[16] = {Frm->Item0, Frm->Item1, Frm->Item2,  Frm->Item3,  Frm->Item4,  Frm->Item5,
                          Frm->Item6, Frm->Item7, Frm->Item8,  Frm->Lime1,  Frm->Item10, Frm->Cyan1,
                          Frm->Blu1,  Frm->Item13, Frm->Item14, Frm->Item15};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(items[i], named[i]);
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(names[i]));
        EXPECT_EQ(items[i]->data().toInt(), i);
        EXPECT_EQ(items[i]->icon().pixmap(16, 16).toImage().pixelColor(8, 8), Palette(i));
    }
}

TEST_F(Tools, F5AndTheGridButtonSwitchTheLines)
{
    Key(Qt::Key_F5);
    EXPECT_FALSE(Frm->TBVisGriglia->isChecked());
    EXPECT_FALSE(Grid()->GridLines());
    Key(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(Frm->TBVisGriglia->isChecked());
    EXPECT_TRUE(Grid()->GridLines());
    QTest::mouseClick(Frm->TBVisGriglia, Qt::LeftButton);
    EXPECT_FALSE(Grid()->GridLines());
    QTest::mouseClick(Frm->TBVisGriglia, Qt::LeftButton);
    EXPECT_TRUE(Grid()->GridLines());
}

TEST_F(Tools, IsModifiedOnlyForTheExactWordModificato)
{
    // The near misses matter: "Non Modificato" contains the word, one row differs in case and one
    // by a trailing space, so a search or a loose comparison would fail.
    const std::pair<const char*, bool> rows[] = {
        {"Modificato", true}, {"Non Modificato", false}, {"Nuovo", false},
        {"Salvato", false},   {"modificato", false},    {"Modificato ", false},
    };
    for (const auto& [word, modified] : rows) {
        Frm->SetStateWord(QString::fromUtf8(word));
        EXPECT_EQ(Frm->IsModified(), modified) << word;
    }
}

} // namespace
