#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Splits a document stream into lines, reading it in chunks so that a line
// of any length costs memory only for the chunk:
// - a line ends at LF or CR LF; a CR anywhere else is dropped;
// - a Ctrl-Z (byte 26) inside a line is a character when more text follows
//   it on that line; before the line end, a CR, another Ctrl-Z or the end of
//   the file it ends the line's text, and the rest up to the line end is
//   skipped; a Ctrl-Z as the first byte of a line, or met while skipping,
//   ends the file;
// - a last line without a line end is a line; an empty file has no lines.
// A stream that has already failed, or fails while read (badbit), raises
// EInOutError.
class TLineReader {
public:
    static constexpr std::size_t DefaultChunkSize = 64 * 1024;

    explicit TLineReader(std::istream& in, std::size_t chunkSize = DefaultChunkSize);

    // Moves to the next line (skipping what is left of the current one);
    // false when the file holds no more lines.
    bool NextLine();
    // The next piece of the current line's text, in order; false once the
    // text has ended. A piece stays valid until the next call.
    bool NextPiece(std::string_view& piece);

    // The whole next line in one string; false at the end of the file.
    bool ReadLine(std::string& line);

private:
    enum class EState { BetweenLines, InText, Finished };

    bool Fill();          // true when unread bytes are buffered
    // Where the byte next occurs in the buffer from FPos on (FEnd when it
    // does not), kept in cached until the reader passes it.
    std::size_t NextOf(char byte, std::size_t& cached) const;
    void SkipRestOfLine(); // after a Ctrl-Z inside a line
    // Whether the Ctrl-Z at FPos has a byte of text after it on its line
    // (reading the next chunk when it lies there).
    bool TextFollows();

    std::istream& FIn;
    std::vector<char> FBuffer;
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    bool FEndOfStream = false;
    EState FState = EState::BetweenLines;
    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);
    std::size_t FNextLF = Unknown, FNextCR = Unknown, FNextCtrlZ = Unknown;
};
