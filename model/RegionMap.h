#pragma once

#include "ColorMap.h"
#include "GridAccess.h"

// A block of cells taken out of the document: a character per cell (space by
// default) and, in Colors(), a colour pair per cell. Both are views on one
// picture, the block: this map sees its characters, Colors() their font and
// background, each with its own size. It copies the grid's
// selection in, writes itself back at the selection's top-left cell, clears a
// selection and fills its own characters or colours.
class TRegionMap : public TMapOf<char32_t, TCharField> {
public:
    TRegionMap(unsigned char cols, unsigned char rows);

    const TIRCColorMap& Colors() const { return FColors; }

    static int SelWidth(const TGridAccess& grid);
    static int SelHeight(const TGridAccess& grid);

    void CopyFrom(const TGridAccess& grid, const TIRCColorMap& colors);
    void PasteTo(TGridAccess& grid, TIRCColorMap& colors) const;
    static void ClearIn(TGridAccess& grid, TIRCColorMap& colors);

    void FillChars(char32_t c);
    void FillBackColor(unsigned char c);
    void FillFontColor(unsigned char c);

private:
    // Only grows after construction; after a smaller copy its cells outside
    // the block are never read.
    TIRCColorMap FColors;
};
