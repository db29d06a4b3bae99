#pragma once

#include "Picture.h"

#include <string>
#include <vector>

// The picture's rows as a UTF-8 document holds them (colour codes and
// characters, no line ends): what an IRC channel is sent, one row a line.
std::vector<std::string> PictureRows(const TPicture& picture);
