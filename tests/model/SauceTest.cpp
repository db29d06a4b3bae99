/*
 * Checks that the SAUCE record, which describes a picture at the end of its file, survives writing
 * and reading, and what is read when it is missing, cut or damaged. The tests make a record with
 * Sauce::Write, put art before it or overwrite some of its bytes, and hand the whole file to
 * Sauce::Read.
 */
#include "formats/Sauce.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Record(const TPictureInfo& info, std::size_t dataSize = 0)
{
    // With that byte gone, an index into the string is the offset within the record, as the
    // damaged cases need.
    return Sauce::Write(info, dataSize).substr(1); // without the byte 26
}

TEST(Sauce, RoundTrip)
{
    const TPictureInfo info{"Un titolo \u00E8 lungo", "Autore", "Gruppo", "19960704", 80, 25, IceColorFlag};
    const std::string file = "ART" + Sauce::Write(info, 3);
    ASSERT_EQ(file.size(), 3 + 1 + Sauce::RecordSize);
    const std::optional<Sauce::TFound> found = Sauce::Read(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Info, info);
    EXPECT_EQ(found->DataSize, 3u);
    EXPECT_EQ(found->FontName, "IBM VGA");
}

TEST(Sauce, TextsAreCutToTheirFieldsAndUnknownCharactersBecomeQuestionMarks)
{
    TPictureInfo info;
    // The title field holds 35 characters, so the last five are lost.
    info.Title = std::string(40, 't');
    info.Author = "\u20AC uro";
    const std::optional<Sauce::TFound> found = Sauce::Read(Record(info));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Info.Title, std::string(35, 't'));
    EXPECT_EQ(found->Info.Author, "? uro");
}

TEST(Sauce, AFileWithoutOne)
{
    EXPECT_FALSE(Sauce::Read(""));
    EXPECT_FALSE(Sauce::Read(std::string(500, 'x')));
    // A record cut short is no record.
    EXPECT_FALSE(Sauce::Read(Record({}).substr(1)));
    EXPECT_FALSE(Sauce::Read("ab" + Record({}).substr(0, 100)));
}

TEST(Sauce, ADamagedOneGivesWhatCanBeRead)
{
    struct TCase {
        const char* Name;
        std::size_t At;
        std::string Bytes;
        TPictureInfo Expected;
        std::size_t DataSize;
    };
    TPictureInfo base{"Titolo", "Autore", "", "20000101", 80, 10, 0};
    TPictureInfo noDate = base;
    noDate.Date.clear();
    TPictureInfo cutTitle = base;
    cutTitle.Title = "Tit";
    TPictureInfo notCharacters = base;
    notCharacters.Width = notCharacters.Height = 0;
    // The title starts at offset 7, so a NUL at 10 replaces its fourth character and leaves "Tit".
    // Nine comment lines would take 5 + 9 * 64 = 581 bytes, but only four come before the record.
    const TCase cases[] = {
        {"DateNotDigits", 82, "2000AB01", noDate, 4},
        {"NulInTheTitle", 10, std::string(1, '\0'), cutTitle, 4},
        {"BitmapDataType", 94, std::string(1, '\x02'), notCharacters, 4},
        // Comment lines that the file does not hold: ignored.
        {"CommentsThatDoNotFit", 104, std::string(1, '\x09'), base, 4},
    };
    for (const TCase& c : cases) {
        std::string record = Record(base);
        // Takes out as many bytes as it puts in, so the later fields keep their offsets.
        record.replace(c.At, c.Bytes.size(), c.Bytes);
        const std::optional<Sauce::TFound> found = Sauce::Read("ART\x1A" + record);
        ASSERT_TRUE(found) << c.Name;
        EXPECT_EQ(found->Info, c.Expected) << c.Name;
        // The record was written for a size of 0, so the 3 has to come from the file itself.
        EXPECT_EQ(found->DataSize, 3u) << c.Name;
    }
}

TEST(Sauce, ACommentBlockIsNotArt)
{
    std::string record = Record({});
    // Announces one comment line: the 5 + 64 bytes before the record are then its block.
    record[104] = 1;
    const std::string file = "ART\x1A" "COMNT" + std::string(64, 'c') + record;
    const std::optional<Sauce::TFound> found = Sauce::Read(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->DataSize, 3u);
}

} // namespace
