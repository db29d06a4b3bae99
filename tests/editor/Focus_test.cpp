// The keyboard belongs to the grid: from the first showing on, and after a
// click on any tool button, colour button or size arrow.
#include "EditorFixture.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

TEST(Focus, TheGridHasTheKeyboardWhenTheWindowFirstShows)
{
    TScriptedDialogs dialogs;
    TFrmMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.StringGrid1);

    // Keys work at once: Ins and an arrow paint without a click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(form.StringGrid1->Cell(2, 1), "\u00B7");
    EXPECT_EQ(form.FPanelState->text(), QStringLiteral("Modificato"));
}

class FocusStays : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frm.get()));
        ASSERT_TRUE(Grid()->hasFocus());
    }
    // The centre of a spin box's up or down arrow.
    static QPoint Arrow(QSpinBox* spin, QStyle::SubControl arrow)
    {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
    }
};

TEST_F(FocusStays, ClicksOnToolAndColourButtonsLeaveTheKeyboardOnTheGrid)
{
    QWidget* const buttons[] = {Frm->TBEdit,     Frm->TBSfondoFont, Frm->TBSoloCar,
                                Frm->TBSoloSfondo, Frm->TBSoloFont, Frm->TBClear,
                                Frm->TBSelect,   Frm->TBVisGriglia, Frm->TBFontColor,
                                Frm->TBBackGColor, Frm->TBChar};
    for (QWidget* button : buttons) {
        if (!button->isVisible())
            QTest::mouseClick(Frm->TBEdit, Qt::LeftButton); // shows the mode band
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, button->height() / 2));
        EXPECT_TRUE(Grid()->hasFocus()) << button->metaObject()->className();
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(FocusStays, SpinArrowsStepTheValueAndLeaveTheKeyboardOnTheGrid)
{
    for (QSpinBox* spin : {Frm->SELarghezza, Frm->SEAltezza}) {
        const int value = spin->value();
        QTest::mouseClick(spin, Qt::LeftButton, {}, Arrow(spin, QStyle::SC_SpinBoxDown));
        EXPECT_EQ(spin->value(), value - 1);
        QTest::mouseClick(spin, Qt::LeftButton, {}, Arrow(spin, QStyle::SC_SpinBoxUp));
        QTest::mouseClick(spin, Qt::LeftButton, {}, Arrow(spin, QStyle::SC_SpinBoxUp));
        EXPECT_EQ(spin->value(), value + 1);
        EXPECT_TRUE(Grid()->hasFocus());
        // A click on the number gives the box the keyboard; Esc gives it back.
        QLineEdit* number = spin->findChild<QLineEdit*>();
        QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(4, number->height() / 2));
        EXPECT_TRUE(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_Escape);
        EXPECT_TRUE(Grid()->hasFocus());
    }
    EXPECT_EQ(Grid()->ColCount(), 22);
    EXPECT_EQ(Grid()->RowCount(), 17);
}

// ---------------------------------------------------------------- strokes

using Stroke = EditorFixture;

// A fast move paints every cell on the line from the last one, for both tools.
TEST_F(Stroke, AFarMovePaintsEveryCellOnTheWay)
{
    ChooseInsertWithColours();
    Press(2, 3);
    MoveHeld(CellCentre(12, 3));
    MoveHeld(CellCentre(12, 8));
    MoveHeld(CellCentre(7, 13));
    Release(7, 13);
    std::vector<std::pair<int, int>> painted;
    for (int c = 2; c <= 12; ++c)
        painted.emplace_back(c, 3);
    for (int r = 4; r <= 8; ++r)
        painted.emplace_back(12, r);
    for (int i = 1; i <= 5; ++i)
        painted.emplace_back(12 - i, 8 + i);
    for (const auto& [c, r] : painted) {
        EXPECT_EQ(Text(c, r), "X") << c << "," << r;
        EXPECT_EQ(Pair(c, r), 0x48) << c << "," << r;
    }
    EXPECT_EQ(Entries, painted);
    EXPECT_EQ(Text(4, 4), "");

    Key(Qt::Key_Delete);
    Press(3, 3);
    MoveHeld(CellCentre(11, 3));
    Release(11, 3);
    for (int c = 3; c <= 11; ++c) {
        EXPECT_EQ(Text(c, 3), "") << c;
        EXPECT_EQ(Pair(c, 3), 16) << c;
    }
    EXPECT_EQ(Text(2, 3), "X");
    EXPECT_EQ(Text(12, 3), "X");
}

} // namespace
