// The editor window as a new user meets it: whole state words, its outer
// size, and the context menu from the keyboard.
#include "EditorFixture.h"

#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QMenu>

namespace {

using RoughEdges = EditorFixture;

TEST_F(RoughEdges, EveryStateWordShowsWhole)
{
    for (const char* word : {"Nuovo", "Modificato", "Salvato", "Non Modificato"}) {
        Frm->SetStateWord(QString::fromUtf8(word));
        QApplication::processEvents();
        EXPECT_TRUE(Frm->FPanelState->Fits(QString::fromUtf8(word))) << word;
    }
}

TEST_F(RoughEdges, EveryToolsNameShowsWholeInTheActivityPanel)
{
    const QList<QAbstractButton*> tools = Frm->ToolGroup->buttons();
    ASSERT_GE(tools.size(), 10);
    for (QAbstractButton* tool : tools) {
        tool->click();
        QApplication::processEvents();
        EXPECT_EQ(Frm->FPanelTool->text(), tool->text());
        EXPECT_TRUE(Frm->FPanelTool->Fits(tool->text())) << tool->text().toStdString();
    }
}

TEST_F(RoughEdges, StateWordsStillFitAfterTheFontChanges)
{
    QFont larger = Frm->font();
    larger.setPointSize(14);
    Frm->setFont(larger);
    QApplication::processEvents();
    EXPECT_TRUE(Frm->FPanelState->Fits(QStringLiteral("Non Modificato")));
    EXPECT_TRUE(Frm->FPanelTool->Fits(QStringLiteral("Selezione")));
    EXPECT_TRUE(Frm->FPanelTool->Fits(QStringLiteral("Riempimento")));
}

// Without a window frame (as here) the client area is the outer size.
TEST_F(RoughEdges, WindowIsSevenTwentySevenByFourNinetyNine)
{
    EXPECT_EQ(Frm->frameGeometry().size(), QSize(727, 499));
}

struct TPlacementCase {
    QSize Outer;
    QMargins Frame;
    QSize Client;
};

TEST(WindowPlacement, ClientAreaIsTheOuterSizeLessTheFrame)
{
    const TPlacementCase cases[] = {
        {{727, 499}, {0, 0, 0, 0}, {727, 499}},
        {{727, 499}, {4, 24, 4, 4}, {719, 471}},
        {{727, 499}, {1, 30, 2, 3}, {724, 466}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClientSizeForOuter(c.Outer, c.Frame), c.Client);
}

TEST(WindowPlacement, OuterFrameStandsAtTheDesktopCentre)
{
    EXPECT_EQ(CentredOuterPos(QRect(0, 0, 1027, 799), QSize(727, 499)), QPoint(150, 150));
    EXPECT_EQ(CentredOuterPos(QRect(100, 20, 1027, 799), QSize(727, 499)), QPoint(250, 170));
    // A desktop smaller than the window puts it partly off the left and top.
    EXPECT_EQ(CentredOuterPos(QRect(0, 0, 627, 399), QSize(727, 499)), QPoint(-50, -50));
}

// Shift+F10 opens the grid's context menu, as the Menu key does.
TEST_F(RoughEdges, ShiftF10OpensTheContextMenu)
{
    Key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(Frm->PMModSelezione->isVisible());
    Frm->PMModSelezione->close();
    Key(Qt::Key_F10);
    EXPECT_FALSE(Frm->PMModSelezione->isVisible());
    EXPECT_EQ(State(), "Nuovo");
}

} // namespace
