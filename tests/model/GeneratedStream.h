/*
 * Makes up a long input chunk by chunk while it is read, so a test can stream megabytes without
 * holding them in memory.
 */
#pragma once

#include <algorithm>
#include <streambuf>
#include <string>

// A stream of `size` bytes: head, then filler repeated, made up as it is read.
class TGeneratedBuf : public std::streambuf {
public:
    TGeneratedBuf(std::string head, std::string filler, std::size_t size)
        : FHead(std::move(head)), FFiller(std::move(filler)), FLeft(size)
    {
    }

protected:
    int_type underflow() override
    {
        if (FLeft == 0)
            return traits_type::eof();
        const std::size_t n = std::min(FLeft, sizeof FChunk);
        for (std::size_t i = 0; i < n; ++i) {
            if (FHeadPos < FHead.size()) {
                FChunk[i] = FHead[FHeadPos++];
            } else {
                // The filler must not be empty once the head is used up. Its position outlives the
                // chunk: with six bytes of filler and no head, the second chunk starts at index 4,
                // as 65536 % 6 is 4.
                FChunk[i] = FFiller[FFillerPos];
                FFillerPos = (FFillerPos + 1) % FFiller.size();
            }
        }
        FLeft -= n;
        setg(FChunk, FChunk, FChunk + n);
        // The conversion keeps a 0xFF byte from looking like end of file.
        return traits_type::to_int_type(FChunk[0]);
    }

private:
    std::string FHead;
    std::string FFiller;
    std::size_t FLeft;
    std::size_t FHeadPos = 0;
    std::size_t FFillerPos = 0;
    char FChunk[1 << 16];
};
