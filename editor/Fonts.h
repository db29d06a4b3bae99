#pragma once

#include <QFont>

// The grid's fonts: a fixed-pitch face for the document cells (11 pixels, to
// fit a 12 x 16 cell) and a small serif face for the header numbers. Both fall
// back by style hint when the family is missing.
QFont GridCellFont();
QFont GridHeaderFont();
