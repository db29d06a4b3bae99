/*
 * Computes window sizes and positions.
 */
#include "WindowPlacement.h"

QSize ClientSizeForOuter(QSize outer, const QMargins& frame)
{
    return {outer.width() - frame.left() - frame.right(),
            outer.height() - frame.top() - frame.bottom()};
}

QPoint CentredOuterPos(const QRect& desktop, QSize outer)
{
    // A window 727 wide on a desktop 1920 wide from 0 gets x = 596.
    return {desktop.left() + (desktop.width() - outer.width()) / 2,
            desktop.top() + (desktop.height() - outer.height()) / 2};
}
