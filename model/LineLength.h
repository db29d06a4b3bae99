#pragma once

#include <string_view>
#include <vector>

// How long the lines of a picture are when sent to IRC, where a server cuts a
// message at 512 bytes, its prefix included.

// The bytes of each line of a saved document (the writer's output), without
// the line end that follows every line.
std::vector<int> LineByteCounts(std::string_view saved, std::string_view lineEnd = "\r\n");

// How many lines of a text are longer than limit bytes; lines end at LF, an
// optional CR before it not counted.
int LinesOverLimit(std::string_view text, int limit);
