/*
 * Carries a main window's geometry and dock state to and from the user settings. NoteDefault must
 * run once the docks exist and before Restore, because Reset puts back the state noted there.
 * Restore applies geometry, then docks, then brings a stray window onto a screen. Saving and
 * restoring dock state use the same version number, and Qt refuses a state whose version differs.
 */
#include "WindowLayout.h"

#include "UserSettings.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Bumped when the docks change so much that an old layout means nothing.
constexpr int LayoutVersion = 1;

// The screen whose available area is nearest to a point.
const QScreen* NearestScreen(QPoint point)
{
    const QScreen* nearest = QGuiApplication::primaryScreen();
    // Negative means no screen measured yet, so the first one is taken whatever its distance.
    int best = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        // Zero when the point lies within the area's span: for columns 0 to 1919, x = 2000 gives
        // 81 and x = 500 gives 0.
        const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
        const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
        const int distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

} // namespace

TWindowLayout::TWindowLayout(QMainWindow& window)
    : FWindow(window)
{
}

void TWindowLayout::NoteDefault()
{
    FDefaultState = FWindow.saveState(LayoutVersion);
}

bool TWindowLayout::Restore()
{
    const UserSettings::TKeptLayout kept = UserSettings::WindowLayout();
    if (kept.Geometry.isEmpty() || !FWindow.restoreGeometry(kept.Geometry))
        return false;
    if (!kept.State.isEmpty())
        FWindow.restoreState(kept.State, LayoutVersion);
    KeepOnScreen();
    return true;
}

void TWindowLayout::Save() const
{
    UserSettings::SetWindowLayout({FWindow.saveGeometry(), FWindow.saveState(LayoutVersion)});
}

void TWindowLayout::Reset(QSize outerSize)
{
    UserSettings::SetWindowLayout({});
    if (!FDefaultState.isEmpty())
        FWindow.restoreState(FDefaultState, LayoutVersion);
    if (FWindow.isMaximized() || FWindow.isFullScreen())
        FWindow.showNormal();
    // There is no window handle until the native window is created; the frame then counts as zero.
    const QMargins frame = FWindow.windowHandle() ? FWindow.windowHandle()->frameMargins() : QMargins();
    FWindow.resize(ClientSizeForOuter(outerSize, frame));
    if (const QScreen* screen = FWindow.screen())
        FWindow.move(CentredOuterPos(screen->availableGeometry(), outerSize));
}

QRect TWindowLayout::FittedInside(QRect frame, const QRect& available)
{
    frame.setWidth(std::min(frame.width(), available.width()));
    frame.setHeight(std::min(frame.height(), available.height()));
    // Shrinking came first so that clamp's upper bound is not below its lower one. QRect's right()
    // is the last column inside, hence the + 1: with columns 0 to 1919, a frame 800 wide at 1500
    // moves to 1120.
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    return frame;
}

void TWindowLayout::KeepOnScreen()
{
    if (FWindow.isMaximized() || FWindow.isFullScreen())
        return;
    const QRect frame = FWindow.frameGeometry();
    const QScreen* screen = NearestScreen(frame.center());
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect fitted = FittedInside(frame, available);
    if (fitted == frame)
        return;
    // The frame's margins stay as they are; the client area takes the rest.
    const QSize margins = frame.size() - FWindow.geometry().size();
    FWindow.resize(fitted.size() - margins);
    FWindow.move(fitted.topLeft());
}
