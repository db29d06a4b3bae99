/*
 * Checks how INI text is read, from disk through TIniFile and from memory through TIniText. Most
 * tests write bytes to one path in the fixture's temporary folder, build a reader on that path and
 * compare its answers with literal values. The shared text, Fixture, gathers the odd lines in one
 * place and mixes CR LF, LF and CR line ends. The two value tables use defaults that the text does
 * not hold, so a missing value cannot pass for a found one.
 */
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Writes the bytes exactly as given (no line-end translation).
void WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test carries on and reads whatever is
    // at the path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("test.ini"));

    // Refills the same file at each call, so a reader returned earlier sees the new bytes too.
    TIniFile Write(const std::string& bytes)
    {
        WriteFile(Path, bytes);
        return TIniFile(Path);
    }
};

// A fixture in the shape of "chars.in" and "Tesselvo.ini" together.
const std::string Fixture =
    "key=before any section\r\n"
    "[Frecce]\r\n"
    "%=percent\r\n"
    "\\=backslash\r\n"
    "&=\r\n"
    ",=comma\r\n"
    ";=semicolon\r\n"
    "-=\r\n"
    "ab=two characters\r\n"
    "  spaced key  =  spaced value  \r\n"
    "a line without equals sign\r\n"
    "\r\n"
    "[ Generale ]\n"
    "HintNumber=3\n"
    "Hex=0x1F\n"
    "HEXUPPER=0XfF\n"
    "Negative=-12\n"
    "Plus=+7\n"
    "AllOnes=0xFFFFFFFF\n"
    "Garbage=12abc\n"
    "BadHex=0xZZ\n"
    "OnlyPrefix=0x\n"
    "TooBig=2147483648\n"
    "Smallest=-2147483648\n"
    "Quoted=\"42\"\n"
    "Empty=\n"
    "[Hint]\r"
    "S1= \"double quoted\" \r"
    "S2='single quoted'\r"
    "S3=\"unbalanced'\r"
    "S4=\"\r"
    "S5=\"inner\" quotes \"kept\"\r"
    "S6=a=b=c\r"
    "s1=duplicate loses\r"
    "S7=Citt\xE0 & dintorni, 100% \\ fine;\r"
    "[frecce]\r\n"
    "second=only listed as a section\r\n";

// Frecce and frecce are both listed as spelled, though lookups treat them as one name. Blanks
// inside [ Generale ] are trimmed, and the key ahead of the first header belongs to no listed
// section.
TEST_F(IniFileTest, SectionsInFileOrder)
{
    const TIniFile ini = Write(Fixture);
    EXPECT_EQ(ini.ReadSections(), (Strings{"Frecce", "Generale", "Hint", "frecce"}));
}

TEST_F(IniFileTest, KeysInFileOrderWhateverTheirCharacters)
{
    const TIniFile ini = Write(Fixture);
    // A line without an equals sign gives no key, and a leading ; does not make a line a comment.
    // The key second is absent because it stands under the later [frecce].
    const Strings expected{"%", "\\", "&", ",", ";", "-", "ab", "spaced key"};
    EXPECT_EQ(ini.ReadSection("Frecce"), expected);
    // Names match without regard to case; the first section of a name is the one read.
    EXPECT_EQ(ini.ReadSection("FRECCE"), expected);
    EXPECT_EQ(ini.ReadSection("Generale").front(), "HintNumber");
    EXPECT_EQ(ini.ReadSection("Missing"), Strings{});
}

struct TStringCase {
    const char* Section;
    const char* Key;
    std::string Expected;
};

TEST_F(IniFileTest, ReadString)
{
    const TIniFile ini = Write(Fixture);
    // The first of two equal keys wins, so S1 is not the later s1. One pair of equal quotes around
    // the whole value is removed: S5 loses its outer pair and keeps the inner ones, while S3, with
    // unlike ends, and S4, a lone quote, stay whole. The value starts after the first equals sign,
    // hence a=b=c for S6. An empty value counts as found and does not give the default.
    const std::vector<TStringCase> cases{
        {"Frecce", "%", "percent"},
        {"frecce", "\\", "backslash"},
        {"Frecce", "&", ""},
        {"Frecce", ",", "comma"},
        {"Frecce", ";", "semicolon"},
        {"Frecce", "-", ""},
        {"Frecce", "AB", "two characters"},
        {"Frecce", "spaced key", "spaced value"},
        {"Frecce", "a line without equals sign", "<default>"},
        {"Frecce", "second", "<default>"},
        {"Frecce", "key", "<default>"},
        {"GENERALE", "hintnumber", "3"},
        {"Generale", "Empty", ""},
        {"Hint", "S1", "double quoted"},
        {"Hint", "S2", "single quoted"},
        {"Hint", "S3", "\"unbalanced'"},
        {"Hint", "S4", "\""},
        {"Hint", "S5", "inner\" quotes \"kept"},
        {"Hint", "S6", "a=b=c"},
        {"Hint", "S7", "Citt\xE0 & dintorni, 100% \\ fine;"},
        {"Hint", "S0", "<default>"},
        {"Nowhere", "S1", "<default>"},
    };
    for (const TStringCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "<default>"), c.Expected)
            << "[" << c.Section << "] " << c.Key;
}

struct TIntegerCase {
    const char* Key;
    int Expected;
};

TEST_F(IniFileTest, ReadInteger)
{
    const TIniFile ini = Write(Fixture);
    // 0xFFFFFFFF has all 32 bits set and wraps to -1, but the decimal 2147483648, one above the
    // largest int, gives the default. Quotes come off before the conversion, so a quoted 42 is
    // still a number. The smallest int is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int.
    const std::vector<TIntegerCase> cases{
        {"HintNumber", 3},   {"Hex", 31},           {"HexUpper", 255}, {"Negative", -12},
        {"Plus", 7},         {"AllOnes", -1},       {"Garbage", -5},   {"BadHex", -5},
        {"OnlyPrefix", -5},  {"TooBig", -5},        {"Quoted", 42},    {"Empty", -5},
        {"Missing", -5},     {"Smallest", -2147483647 - 1},
    };
    for (const TIntegerCase& c : cases)
        EXPECT_EQ(ini.ReadInteger("Generale", c.Key, -5), c.Expected) << c.Key;
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    const TIniFile ini(Dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(ini.ReadSections(), Strings{});
    EXPECT_EQ(ini.ReadSection("Hint"), Strings{});
    EXPECT_EQ(ini.ReadString("Hint", "S1", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("Generale", "HintNumber", 0), 0);
}

TEST_F(IniFileTest, EditsShowAtTheNextCall)
{
    const TIniFile ini = Write("[Hint]\nS1=old\n");
    EXPECT_EQ(ini.ReadString("Hint", "S1", ""), "old");
    // The same object must give the new text, so the first answer may not be kept for the next
    // call.
    WriteFile(Path, "[Hint]\nS1=new\n[Other]\n");
    EXPECT_EQ(ini.ReadString("Hint", "S1", ""), "new");
    EXPECT_EQ(ini.ReadSections(), (Strings{"Hint", "Other"}));
}

TEST_F(IniFileTest, LongValuesAreCutListsAreNot)
{
    // The value of 3000 letters comes back as 2047 without its opening quote, while the key list
    // comes back whole. The 3000 names alone take 40 + 450 + 5400 + 14000 = 19890 bytes, and the
    // key named value makes the count 3001.
    std::string text = "[Long]\nvalue=\"" + std::string(3000, 'v') + "\"\n";
    // Far more key names than a 16 KB list buffer would hold.
    for (int i = 0; i < 3000; ++i)
        text += "key" + std::to_string(i) + "=\n";
    const TIniFile ini = Write(text);
    EXPECT_EQ(ini.ReadString("Long", "value", ""), std::string(2047, 'v'));
    const Strings keys = ini.ReadSection("Long");
    ASSERT_EQ(keys.size(), 3001u);
    EXPECT_EQ(keys.back(), "key2999");
}

TEST_F(IniFileTest, WindowsLettersMatchWithoutCase)
{
    // In Windows-1252 E0 and C0 are the small and capital a grave, E8 and C8 the same for e grave.
    // Folding ASCII letters alone would find neither the section nor the key.
    const TIniFile ini = Write("[Citt\xE0]\n\xC8=e grave\n");
    EXPECT_EQ(ini.ReadString("CITT\xC0", "\xE8", ""), "e grave");
}

// Reading every section at once gives what reading them one by one gives,
// repeated and differently cased names included, within the limits asked for.
TEST_F(IniFileTest, AllSectionsInOneReadingMatchOneByOne)
{
    const TIniFile ini = Write(Fixture + "[frecce]\nlater=\n[]\nnameless=\n[Ultima]\na=\nb=\nc=\n");
    std::vector<TIniSection> oneByOne;
    // Asking for frecce by name gives the keys of the first match, Frecce, so the reading of all
    // sections must repeat those keys there, not list second or later.
    for (const std::string& name : ini.ReadSections())
        oneByOne.push_back({name, ini.ReadSection(name)});
    EXPECT_EQ(ini.ReadAllSections(1000, 1000), oneByOne);

    const std::vector<TIniSection> limited = ini.ReadAllSections(2, 3);
    ASSERT_EQ(limited.size(), 2u);
    for (std::size_t i = 0; i < limited.size(); ++i) {
        EXPECT_EQ(limited[i].Name, oneByOne[i].Name);
        EXPECT_EQ(limited[i].Keys, Strings(oneByOne[i].Keys.begin(), oneByOne[i].Keys.begin() + 3));
    }
}

// Only a regular file of at most 1 MiB is read; anything else reads as a
// missing file, at once (a pipe with no writer does not block).
TEST_F(IniFileTest, OnlyRegularFilesUpToOneMebibyteAreRead)
{
    const std::string head = "[Generale]\r\nHintNumber=7\r\n";
    // Semicolons fill the file to exactly MaxFileSize and add no key, having no equals sign. With
    // one byte more, below, even the value at the head is no longer read.
    WriteFile(Path, head + std::string(TIniFile::MaxFileSize - head.size(), ';'));
    EXPECT_EQ(TIniFile(Path).ReadInteger("Generale", "HintNumber", 0), 7);
    WriteFile(Path, head + std::string(TIniFile::MaxFileSize - head.size() + 1, ';'));
    EXPECT_EQ(TIniFile(Path).ReadInteger("Generale", "HintNumber", 0), 0);

    const QString fifo = Dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = Dir.filePath(QStringLiteral("zero.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    for (const QString& path : {fifo, link, Dir.path(), QStringLiteral("/dev/null"), QString()}) {
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadSections(), Strings{}) << path.toStdString();
        EXPECT_EQ(ini.ReadInteger("Generale", "HintNumber", 3), 3) << path.toStdString();
        EXPECT_TRUE(ini.ReadAllSections(10, 10).empty()) << path.toStdString();
    }
}

// The same rules over text in memory.
TEST(IniText, ReadsTextInMemory)
{
    const TIniText text(Fixture);
    EXPECT_EQ(text.ReadInteger("generale", "hintnumber", 0), 3);
    EXPECT_EQ(text.ReadSections(), TIniText(std::string_view(Fixture)).ReadSections());
}

// Section headers are found however the lines around them look.
struct THeaderCase {
    const char* Name;
    std::string Text;
    Strings Sections;
    Strings FirstKeys; // the keys of the first section listed
};

TEST(IniTextHeaders, AreFoundWhereverTheLineStarts)
{
    // A header needs [ as the first character after any blanks and a ] on the same line. Its name
    // runs to the last ], so [[[]]] is named [[]]. Without a ] the line is read like any other:
    // [=x has the key [, and [b gives nothing. In EmptyName k belongs to the nameless section, so
    // a, the first one listed, has no keys.
    const THeaderCase cases[] = {
        {"AtTheStart", "[a]\nk=\n", {"a"}, {"k"}},
        {"AfterBlanks", " \t[a] \nk=\n", {"a"}, {"k"}},
        {"BracketInsideALine", "x=[b]\n[a]\nk=[c]\n", {"a"}, {"k"}},
        {"NoClosingBracket", "[a]\n[=x\n[b\n[c]\n", {"a", "c"}, {"["}},
        {"CrLfCrAndLf", "[a]\r\nk=\r[b]\rm=\n[c]\r\n", {"a", "b", "c"}, {"k"}},
        {"LfCrIsTwoBreaks", "[a]\n\r[b]\n\rk=\n", {"a", "b"}, {}},
        {"ClosingBracketFarRight", "[a] trailing ] text\nk=\n", {"a] trailing"}, {"k"}},
        {"OnlyBrackets", "[[[]]]\n[\n]\n", {"[[]]"}, {}},
        {"EmptyName", "[]\nk=\n[a]\n", {"a"}, {}},
    };
    for (const THeaderCase& c : cases) {
        const TIniText text(c.Text);
        EXPECT_EQ(text.ReadSections(), c.Sections) << c.Name;
        const std::vector<TIniSection> all = text.ReadAllSections(100, 100);
        ASSERT_EQ(all.size(), c.Sections.size()) << c.Name;
        EXPECT_EQ(all[0].Keys, c.FirstKeys) << c.Name;
        EXPECT_EQ(text.ReadSection(c.Sections[0]), c.FirstKeys) << c.Name;
    }
    // A section without a name is not listed, but its keys can be read.
    EXPECT_EQ(TIniText("[]\nk=\n[a]\n").ReadSection(""), Strings{"k"});
}

} // namespace
