#pragma once

#include "Picture.h"

#include <string>
#include <vector>

// The pictures the model benchmarks measure, made up the same way every run.
namespace BenchPictures {

// 100 x 100, a change of colours at every cell (both numbers, one and two
// digits, the default among them): letters (blocks false) or UTF-8 block
// characters. With sixteen, only the colours 0..15, as the old writer knew them.
TPicture WorstCase(bool blocks, bool sixteen = false);

// Half-block art the size of the tallest real picture: 226 x 9,589 cells of
// ▀ ▄ █ and spaces in changing colours. Ragged, its rows are 30 to 226 cells
// long (as a drawn outline), about 2.8 MB written, the size of the real
// file; otherwise every row is 226 cells long (about 6.7 MB). With sixteen,
// only the colours 0..15.
TPicture HalfBlocks(bool sixteen = false, bool ragged = true);

// Text art: words in a few colours on the default background, 120 x 60.
TPicture TextArt();

// The picture written as a file (UTF-8, CR LF).
std::string FileOf(const TPicture& picture);

} // namespace BenchPictures
