#pragma once

#include "Picture.h"

#include <string>

// The picture's characters only, as UTF-8 lines ended by LF: an empty cell
// is a space, and blanks at a row's end are left out.
std::string WritePlainText(const TPicture& picture);
