#pragma once

#include "GridAccess.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TIRCColorMap;

// What one editing step did to the document: for each cell it changed, the
// text and colour pair before and after. A step is recorded around the code
// that makes it: every cell is watched before it is written, and Finish keeps
// only the cells whose text or pair differs, so a step costs memory for what
// it changed and nothing else.
class TCellEdit {
public:
    // Notes a cell's state before it is written; a cell watched before keeps
    // its first state.
    void Watch(const TGridAccess& cells, const TIRCColorMap& colors, int col, int row);
    void Watch(const TGridAccess& cells, const TIRCColorMap& colors, const TGridRect& rect);
    // Takes every watched cell's state now and drops the unchanged ones.
    void Finish(const TGridAccess& cells, const TIRCColorMap& colors);

    // Writes the states before (Undo) or after (Redo) back into the document.
    void Undo(TGridAccess& cells, TIRCColorMap& colors) const;
    void Redo(TGridAccess& cells, TIRCColorMap& colors) const;

    // Takes a later finished edit into this one: a cell changed by both keeps
    // this edit's state before and the later state after.
    void Append(const TCellEdit& later);

    // The cells changed, once finished.
    std::size_t Count() const { return FChanges.size(); }
    bool Changes(int col, int row) const { return Find(col, row) != nullptr; }
    // Memory held, in bytes (the record's own size aside).
    std::size_t Bytes() const;

private:
    // Texts live in one pool: a cell keeps where its texts lie, not strings.
    struct TText {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
    };
    struct TChange {
        std::int32_t Col = 0;
        std::int32_t Row = 0;
        TText TextBefore;
        TText TextAfter;
        unsigned char PairBefore = 0;
        unsigned char PairAfter = 0;
    };

    TText Keep(std::string_view text);
    std::string_view TextOf(TText text) const;
    const TChange* Find(int col, int row) const;
    static void Write(TGridAccess& cells, TIRCColorMap& colors, int col, int row,
                      std::string_view text, unsigned char pair);

    std::vector<TChange> FChanges;
    std::string FTexts;
    std::set<std::pair<int, int>> FWatched; // only while recording
};
