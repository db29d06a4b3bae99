// The window's size, place and docks kept between runs, and put back as at
// the first start.
#include "Main.h"
#include "ScriptedDialogs.h"
#include "UserSettings.h"
#include "window/WindowLayout.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the tests compare of a dock: the side it is on and whether it shows. The defaulted
// comparison lets the check macros take two looks as they are.
struct TDockLook {
    Qt::DockWidgetArea Area;
    bool Visible;
    bool operator==(const TDockLook&) const = default;
};

class WindowLayoutTest : public ::testing::Test {
protected:
    // The kept layout is shared by all windows through the settings. Storing an empty one makes
    // the next window open as at a first start.
    void SetUp() override { UserSettings::SetWindowLayout({}); }
    void TearDown() override { UserSettings::SetWindowLayout({}); }

    // A window as a start makes it: shown, its layout restored.
    static std::unique_ptr<TFrmMain> Start()
    {
        auto window = std::make_unique<TFrmMain>();
        window->show();
        // A fatal check can't be used here, as it returns without a value and this function has
        // one to return.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // Quits as the user does: the close question, then the window goes.
    static void Quit(std::unique_ptr<TFrmMain>& window)
    {
        // close() is false when the window refuses to go. The object is destroyed only after that,
        // so both the close handling and the destructor have run before the next start reads the
        // layout.
        EXPECT_TRUE(window->close());
        window.reset();
    }
    static QDockWidget* Dock(TFrmMain& window, const char* name)
    {
        return window.findChild<QDockWidget*>(QString::fromLatin1(name));
    }
    static TDockLook Look(TFrmMain& window, const char* name)
    {
        QDockWidget* dock = Dock(window, name);
        // isVisibleTo() tells whether the dock would show once its window does, so the answer
        // doesn't depend on the window being on screen.
        return {window.dockWidgetArea(dock), dock->isVisibleTo(&window)};
    }
    static QAction* Action(TFrmMain& window, const char* name)
    {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    // A member of the fixture, so it outlasts the windows, which are locals of the tests.
    TScriptedDialogs Dialogs;
};

TEST_F(WindowLayoutTest, ARestartRestoresSizeAndDocks)
{
    auto first = Start();
    first->resize(760, 540);
    first->addDockWidget(Qt::RightDockWidgetArea, Dock(*first, "DockCaratteri"));
    Dock(*first, "DockCaratteri")->show();
    Dock(*first, "DockPennelli")->hide();
    const TDockLook characters = Look(*first, "DockCaratteri");
    const TDockLook brushes = Look(*first, "DockPennelli");
    // The size is read back and not taken as 760 x 540, in case the window could not take exactly
    // that.
    const QSize size = first->size();
    Quit(first);

    auto second = Start();
    EXPECT_EQ(second->size(), size);
    EXPECT_EQ(Look(*second, "DockCaratteri"), characters);
    EXPECT_EQ(Look(*second, "DockPennelli"), brushes);
    // Without these two checks the test would also pass if the dock had never moved or hidden and
    // both windows merely looked like a first start.
    EXPECT_EQ(characters.Area, Qt::RightDockWidgetArea);
    EXPECT_FALSE(brushes.Visible);
}

TEST_F(WindowLayoutTest, ResetPutsBackTheFirstStartAndForgetsTheKeptLayout)
{
    auto fresh = Start();
    const QSize firstSize = fresh->size();
    const TDockLook characters = Look(*fresh, "DockCaratteri");
    const TDockLook brushes = Look(*fresh, "DockPennelli");
    fresh->resize(firstSize + QSize(60, 40));
    fresh->addDockWidget(Qt::RightDockWidgetArea, Dock(*fresh, "DockCaratteri"));
    // Turned to the opposite of what the first start showed, so it is a change whatever the
    // default is.
    Dock(*fresh, "DockPennelli")->setVisible(!brushes.Visible);
    Quit(fresh);

    auto changed = Start();
    // Shows that the changed layout was really restored; otherwise the reset would have nothing to
    // undo and the test would prove nothing.
    ASSERT_NE(Look(*changed, "DockCaratteri"), characters);
    QAction* reset = Action(*changed, "RipristinaDisposizione1");
    ASSERT_TRUE(reset);
    reset->trigger();
    EXPECT_EQ(Look(*changed, "DockCaratteri"), characters);
    EXPECT_EQ(Look(*changed, "DockPennelli"), brushes);
    EXPECT_EQ(changed->size(), firstSize);
    // The stored layout is emptied by the reset itself, while the window is still open.
    EXPECT_TRUE(UserSettings::WindowLayout().Geometry.isEmpty());
}

TEST_F(WindowLayoutTest, ALayoutFromALargerOrMissingScreenOpensOnScreen)
{
    // The rows below are worked out from the real screen, so they stay too large or off it at any
    // resolution.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct TKept {
        const char* What;
        QRect Geometry;
    };
    const TKept rows[] = {
        {"larger than the screen", QRect(available.topLeft(), available.size() * 2)},
        {"on a screen to the right that is gone", QRect(available.right() + 500, 100, 600, 400)},
        {"above and left of every screen", QRect(available.left() - 2000, available.top() - 1500, 600, 400)},
    };
    for (const TKept& row : rows) {
        SCOPED_TRACE(row.What);
        {
            // This window is never shown. It only turns the geometry into the saved form that the
            // settings hold, and is gone before the next one starts.
            TFrmMain kept;
            kept.setGeometry(row.Geometry);
            UserSettings::SetWindowLayout({kept.saveGeometry(), kept.saveState()});
        }
        auto window = Start();
        // As large as the screen allows, never smaller than the window can be.
        const QSize largest = available.size().expandedTo(window->minimumSizeHint());
        const QRect shown = window->geometry();
        // Only the corner has to lie on the screen. Where the window's minimum is larger than the
        // screen, its far edges may still reach beyond.
        EXPECT_TRUE(available.contains(shown.topLeft())) << shown.x() << "," << shown.y();
        EXPECT_LE(shown.width(), largest.width());
        EXPECT_LE(shown.height(), largest.height());
        window.reset();
    }
}

TEST(WindowLayoutFit, AFrameIsMovedAndShrunkInside)
{
    const QRect screen(0, 0, 800, 600);
    struct TRow {
        QRect Frame;
        QRect Fitted;
    };
    // In the second row 700 + 300 passes 800, so x becomes 800 - 300 = 500, and y becomes 600 -
    // 200 = 400 with the size unchanged. In the last row the size is cut to 800 x 600, which
    // leaves (0, 0) as the only place.
    const TRow rows[] = {
        {QRect(10, 10, 300, 200), QRect(10, 10, 300, 200)},     // inside: stays
        {QRect(700, 500, 300, 200), QRect(500, 400, 300, 200)}, // over the right and bottom edges
        {QRect(-50, -20, 300, 200), QRect(0, 0, 300, 200)},     // over the left and top edges
        {QRect(100, 100, 2000, 1000), QRect(0, 0, 800, 600)},   // larger than the screen
    };
    for (const TRow& row : rows)
        EXPECT_EQ(TWindowLayout::FittedInside(row.Frame, screen), row.Fitted) << row.Frame.x();
}

} // namespace
