// The tallies a picture keeps as it changes (what decides the encoding a
// save writes), against a count of every cell within its size.
#include "CellEdit.h"
#include "DocumentFile.h"
#include "FileEncoding.h"
#include "Picture.h"
#include "RowWriter.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts from scratch what the picture keeps as running totals, reading the cells within the size
// through At and never looking at Tally. RowsNotUtf8 rises for a row whose Windows-1252 bytes are
// not valid UTF-8. A row holding just é gives the byte E9, which opens a sequence nothing
// completes, so it counts 1; Ã© in one colour gives C3 A9, a valid pair, and counts 0.
TPictureTally Recount(const TPicture& picture)
{
    TPictureTally tally;
    for (int r = 1; r <= picture.Rows(); ++r) {
        std::vector<TCell> cells;
        int nonAscii = 0, nonAnsi = 0;
        for (int c = 1; c <= picture.Cols(); ++c) {
            cells.push_back(picture.At(c, r));
            if (!IsAsciiChar(cells.back().Char)) {
                ++nonAscii;
                nonAnsi += UnicodeToAnsi(cells.back().Char) ? 0 : 1;
            }
        }
        tally.NonAscii += nonAscii;
        tally.NonAnsi += nonAnsi;
        // An ASCII row is valid UTF-8 anyway, and a row with a character beyond Windows-1252
        // cannot be written in that encoding, so neither is encoded here; the second kind already
        // shows in NonAnsi.
        if (nonAscii > 0 && nonAnsi == 0) {
            // A new check for each row, so a lead byte at the end of one row cannot pair with the
            // first byte of the next.
            TUtf8Check check;
            check.Feed(EncodeRow(cells, ETextEncoding::Ansi));
            check.Finish();
            tally.RowsNotUtf8 += check.Valid() ? 0 : 1;
        }
    }
    return tally;
}

// What a save must write: UTF-8 unless the Windows-1252 text reads back as such.
ETextEncoding EncodingByReadingBack(const TPicture& picture)
{
    std::ostringstream out;
    // WriteDocument returns the encoding it really used, which may be UTF-8 although Ansi was
    // asked for; then there is nothing to read back.
    if (WriteDocument(out, picture, ETextEncoding::Ansi) == ETextEncoding::Utf8)
        return ETextEncoding::Utf8;
    return DetectFileEncoding(std::string_view(out.view())) == EFileEncoding::Ansi ? ETextEncoding::Ansi
                                                                                   : ETextEncoding::Utf8;
}

// A failed ASSERT leaves this helper but not the calling test, so the steps after a first mismatch
// still run and may report too. Look at the lowest step number.
void ExpectTallyOfEveryCell(const TPicture& picture, int step)
{
    const TPictureTally expected = Recount(picture);
    const TPictureTally& kept = picture.Tally();
    ASSERT_EQ(kept.NonAnsi, expected.NonAnsi) << "step " << step;
    ASSERT_EQ(kept.NonAscii, expected.NonAscii) << "step " << step;
    ASSERT_EQ(kept.RowsNotUtf8, expected.RowsNotUtf8) << "step " << step;
    ASSERT_EQ(EncodingToSave(picture, ETextEncoding::Ansi), EncodingByReadingBack(picture)) << "step " << step;
}

// Random writes, fills, pastes, size changes, undo and redo: the kept tallies
// always equal a count of every cell.
TEST(PictureTallyTest, KeptCountsEqualAFullRecount)
{
    // The fixed seed makes a failing step come up again on the next run. Adding or removing a call
    // of random() shifts all the steps after it.
    std::mt19937 random(20261217);
    // Windows-1252 letters that make UTF-8 sequences ("Ã©"), others that do
    // not, one beyond Windows-1252, NUL and ASCII.
    const std::u32string chars = std::u32string(U"a0, \u00c3\u00a9\u00e8\u00ff\u00fe\u2580") + NulChar;
    const auto anyCell = [&] {
        const char32_t ch = random() % 6 == 0 ? 0 : chars[random() % chars.size()];
        return C(ch, static_cast<std::uint8_t>(random() % 3 == 0 ? D : random() % 16),
                 static_cast<std::uint8_t>(random() % 3 == 0 ? D : random() % 16));
    };
    // The corner may lie two cells past the size, and the rectangle spans 1 to 4 columns and 1 to
    // 3 rows: at 6 x 5 it can reach column 11 and row 9. Writes out there must not count until a
    // resize brings the cells in.
    const auto anyRect = [&](const TPicture& picture) {
        const int left = 1 + static_cast<int>(random() % (picture.Cols() + 2));
        const int top = 1 + static_cast<int>(random() % (picture.Rows() + 2));
        return TGridRect{left, top, left + static_cast<int>(random() % 4), top + static_cast<int>(random() % 3)};
    };
    TPicture picture(6, 5, ReadBlank);
    std::vector<TCellEdit> done;
    std::vector<TCellEdit> undone;
    for (int step = 0; step < 3000; ++step) {
        switch (random() % 8) {
        case 0:
        case 1: {
            const TGridRect rect = anyRect(picture);
            TCellEdit edit;
            // Watch must come before the write and Finish after it, since the edit needs the cells
            // of both moments to undo and redo.
            edit.Watch(picture, rect.Left, rect.Top);
            picture.Set(rect.Left, rect.Top, anyCell());
            edit.Finish(picture);
            done.push_back(edit);
            // A new edit ends the chain of undone ones, as in an editor, so Redo never follows a
            // branch that was left.
            undone.clear();
            break;
        }
        case 2: {
            const TGridRect rect = anyRect(picture);
            TCellEdit edit;
            edit.Watch(picture, rect);
            picture.Fill(rect, anyCell());
            edit.Finish(picture);
            done.push_back(edit);
            undone.clear();
            break;
        }
        case 3: {
            TPicture block(1 + static_cast<int>(random() % 3), 1 + static_cast<int>(random() % 3), ReadBlank);
            for (int r = 1; r <= block.Rows(); ++r)
                for (int c = 1; c <= block.Cols(); ++c)
                    block.Set(c, r, anyCell());
            const TGridRect rect = anyRect(picture);
            // Pastes are not recorded and leave both stacks alone, so a later Undo or Redo writes
            // over cells that are no longer as the edit left them. The tallies must follow what is
            // really replaced.
            picture.Paste(block, rect.Left, rect.Top);
            break;
        }
        case 4:
            // Shrinking hides stored cells and growing shows them again, so the counts must change
            // here although no cell is written.
            picture.Resize(1 + static_cast<int>(random() % 9), 1 + static_cast<int>(random() % 8));
            break;
        case 5:
        case 6:
            if (!done.empty()) {
                done.back().Undo(picture);
                undone.push_back(done.back());
                done.pop_back();
            }
            break;
        default:
            if (!undone.empty()) {
                undone.back().Redo(picture);
                done.push_back(undone.back());
                undone.pop_back();
            }
            break;
        }
        ExpectTallyOfEveryCell(picture, step);
    }
}

// The half block is outside Windows-1252 and é is inside it, so Assign must bring over NonAscii 2
// and NonAnsi 1, and Reset must then drop both.
TEST(PictureTallyTest, PictureTakenOverKeepsItsCounts)
{
    TPicture read(3, 2, ReadBlank);
    read.Set(1, 2, C(U'\u2580'));
    read.Set(2, 1, C(U'\u00e9'));
    TPicture shown;
    shown.Assign(std::move(read));
    ExpectTallyOfEveryCell(shown, 0);
    EXPECT_EQ(shown.Tally().NonAnsi, 1);
    shown.Reset(2, 2, BlankCell);
    ExpectTallyOfEveryCell(shown, 1);
}

// A row's revision changes when its cells or the width change, and only then.
TEST(PictureTallyTest, RowRevisionFollowsTheRowsChanges)
{
    TPicture picture(4, 3);
    picture.Set(1, 1, C('a'));
    picture.Set(1, 2, C('b'));
    const std::uint64_t first = picture.RowRevision(1);
    const std::uint64_t second = picture.RowRevision(2);
    picture.Set(2, 2, C('c'));
    EXPECT_EQ(picture.RowRevision(1), first);
    EXPECT_NE(picture.RowRevision(2), second);
    picture.Resize(4, 5);
    EXPECT_EQ(picture.RowRevision(1), first);
    // Narrowing counts as a change of row 1 although its one written cell, at column 1, stays
    // within the width; the change of height above did not.
    picture.Resize(3, 5);
    EXPECT_NE(picture.RowRevision(1), first);
}

} // namespace
