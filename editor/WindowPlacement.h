#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The editor window's outer size, frame included.
inline constexpr QSize EditorOuterSize{727, 499};

// The client area that gives a window of `outer` size inside `frame`.
QSize ClientSizeForOuter(QSize outer, const QMargins& frame);
// Where a window of `outer` size goes to stand at the centre of `desktop`
// (the position of its frame's top-left corner).
QPoint CentredOuterPos(const QRect& desktop, QSize outer);
