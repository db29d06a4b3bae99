#pragma once

#include "StringGrid.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using TCellPos = std::pair<int, int>;

// Collects the regions of the paint events of a widget.
class TPaintSpy : public QObject {
public:
    explicit TPaintSpy(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A shown, focused 21 x 16 grid (20 x 15 document cells) that records every
// cell-entry event with the cursor as it stood while the event was raised.
class TGridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid.resize(300, 200);
        Grid.SetColCount(21);
        Grid.SetRowCount(16);
        Grid.OnSelectCell = [this](int col, int row, bool& mayMove) {
            Entered.emplace_back(col, row);
            CursorDuring.emplace_back(Grid.Col(), Grid.Row());
            mayMove = !Veto;
        };
        Grid.show();
        Grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Grid));
        Grid.setFocus();
        ASSERT_TRUE(Grid.hasFocus());
    }

    TCellPos Cursor() const { return {Grid.Col(), Grid.Row()}; }
    QPoint CellCenter(int col, int row) const { return Grid.CellRect(col, row).center(); }
    QWidget* View() const { return Grid.viewport(); }

    // Processes events until the condition holds or two seconds pass.
    template <class Condition>
    bool WaitFor(Condition condition)
    {
        for (int i = 0; i < 200 && !condition(); ++i)
            QTest::qWait(10);
        return condition();
    }

    TStringGrid Grid;
    std::vector<TCellPos> Entered;
    std::vector<TCellPos> CursorDuring;
    bool Veto = false;
};
