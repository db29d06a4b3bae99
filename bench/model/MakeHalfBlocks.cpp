// Writes the 226 x 9,589 half-block picture the benchmarks read, as a file
// for trying the editor with: make_half_blocks FILE [--full-rows]
#include "BenchPictures.h"

#include <cstring>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: make_half_blocks FILE [--full-rows]\n";
        return 2;
    }
    const bool full = argc > 2 && std::strcmp(argv[2], "--full-rows") == 0;
    const std::string text = BenchPictures::FileOf(BenchPictures::HalfBlocks(false, !full));
    std::ofstream out(argv[1], std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << argv[1] << ": " << text.size() << " bytes\n";
    return 0;
}
