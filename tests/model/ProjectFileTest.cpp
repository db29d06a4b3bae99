/*
 * Checks that a stack of layers and its tracing settings survive being written as project text and
 * read again, and that damaged text is refused with a message naming the place. The round-trip
 * tests build a stack, pass it through WriteProject and ReadProject in memory and compare the
 * layers cell by cell. The damage tests start from one small valid project, change one piece of it
 * and expect EProjectDamaged with the line and the reason in Italian.
 */
#include "formats/ProjectFile.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every cell of every layer within the size, the names, flags and blanks.
void ExpectSameStack(const TLayerStack& read, const TLayerStack& written)
{
    // The counts must agree before the loop, which uses one index for both stacks. As an ASSERT it
    // leaves just this helper, so the calling test goes on.
    ASSERT_EQ(read.Count(), written.Count());
    EXPECT_EQ(read.Cols(), written.Cols());
    EXPECT_EQ(read.Rows(), written.Rows());
    EXPECT_EQ(read.Blank(), written.Blank());
    EXPECT_EQ(read.Active(), written.Active());
    for (int i = 0; i < read.Count(); ++i) {
        const TLayer& a = read.Layer(i);
        const TLayer& b = written.Layer(i);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Visible, b.Visible);
        EXPECT_EQ(a.Locked, b.Locked);
        EXPECT_EQ(a.Cells.Blank(), b.Cells.Blank());
        // Cells are compared within the size alone; what a layer stores beyond it is not part of
        // this check.
        for (int r = 1; r <= read.Rows(); ++r)
            for (int c = 1; c <= read.Cols(); ++c)
                ASSERT_EQ(a.Cells.At(c, r), b.Cells.At(c, r)) << "layer " << i << " cell " << c << "," << r;
    }
}

TProjectRead RoundTrip(const TLayerStack& stack, const TTracingSettings& tracing)
{
    return ReadProject(WriteProject(stack, tracing));
}

TEST(ProjectFileTest, EveryLayerCellNameFlagAndTheTracingSettingsReadBack)
{
    TLayerStack stack(110, 4, TCell{0, 1, 0});
    // The name carries what a quoted, line-based format must escape: quotes, a line break, a tab
    // and control bytes. The last two bytes are not valid UTF-8, while a project that is not valid
    // UTF-8 is refused, so they cannot go into the file as they are.
    stack.Insert(1, stack.NewLayer("Sopra \"citato\"\nriga\tdue \x01\x7f città ✓ \xff\xc3"));
    stack.Insert(2, stack.NewLayer(""));
    // Hidden, locked and active fall on different combinations of layers, so a flag written to the
    // wrong layer or swapped with another would show.
    stack.SetVisible(1, false);
    stack.SetLocked(2, true);
    stack.SetActive(1);
    // Every colour pair kind, on every layer.
    for (int i = 0; i < 3; ++i)
        for (int c = 1; c <= 100; ++c)
            stack.Cells(i).Set(c, 1 + i, TCell{static_cast<char32_t>('!' + (c + i) % 90),
                                               static_cast<std::uint8_t>(c - 1), static_cast<std::uint8_t>(100 - c)});
    // Cells plain text cannot carry, between ordinary ones.
    const std::vector<TCell> odd = {
        TCell{3, 4, 1},       TCell{'\n', D, D}, TCell{'\r', 2, 2}, TCell{NulChar, 5, 6}, TCell{0xD800, 1, 1},
        TCell{2, D, 3},       TCell{15, 1, D},   TCell{22, 7, 7},   TCell{26, 1, 0},      TCell{0x7F, 9, 9},
        TCell{0, 4, 5},       TCell{0, D, D},    TransparentCell,   TCell{'5', 3, 3},     TCell{',', 3, 3},
        TCell{0xFEFF, 1, 1},  TCell{0xFFFD, 1, 1}, TCell{U'█', 4, D}, TCell{0x10FFFF, 2, 0}, TCell{' ', D, D}};
    // Row 4 is free, since the colour pairs above fill rows 1 to 3, one for each layer. The 20
    // cells move right by two columns per layer, to start at 1, 3 and 5, so the transparent one
    // lies over different cells below and the composite has something to tell apart. The '5' and
    // ',' are ordinary characters that could be taken for part of the colour numbers written
    // before them.
    for (int i = 0; i < 3; ++i)
        for (std::size_t k = 0; k < odd.size(); ++k)
            stack.Cells(i).Set(static_cast<int>(k) + 1 + 2 * i, 4, odd[k]);
    stack.Cells(2).Set(110, 3, TransparentCell);
    // A single cell in the last column of a row whose other cells end at column 20: the long gap
    // of unwritten cells between must read back as the layer's blank.
    stack.Cells(0).Set(110, 4, TCell{'z', 1, 0});
    // 0.1 + 0.2 is not the double nearest to 0.3, so it reads back equal just when the scale is
    // written with enough digits. The path needs the same escapes as the names.
    const TTracingSettings tracing{"C:\\cartella \"x\"\n/img.png", 0.1 + 0.2, -3.75, 1e-3, 35, false, true};

    const TProjectRead read = RoundTrip(stack, tracing);
    ExpectSameStack(read.Stack, stack);
    EXPECT_EQ(read.Tracing, tracing);
    // The layers are equal by now; this also compares what they show together in the row with the
    // odd cells, including those under the transparent ones.
    for (int c = 1; c <= 110; ++c)
        EXPECT_EQ(read.Stack.Composite().At(c, 4), stack.Composite().At(c, 4));
    // Written again, the same bytes.
    EXPECT_EQ(WriteProject(read.Stack, read.Tracing), WriteProject(stack, tracing));
}

TEST(ProjectFileTest, RowsReadLikeSavedTextAndEmptyLayersWriteNoRows)
{
    TLayerStack stack(5, 2);
    stack.Insert(1, stack.NewLayer("Vuoto"));
    stack.Cells(0).Set(1, 1, TCell{'a', 4, 1});
    stack.Cells(0).Set(2, 1, TCell{'b', 4, 1});
    const std::string text = WriteProject(stack, {});
    // The literal is split after \x03 because a hex escape takes in all the hex digits that follow
    // and would swallow the 4. Two cells of the same colours share one colour code, and the three
    // unwritten cells after them are left out.
    EXPECT_NE(text.find("\nrow 1 \x03" "4,1ab\n"), std::string::npos) << text;
    const std::size_t upper = text.find("layer \"Vuoto\"");
    ASSERT_NE(upper, std::string::npos);
    // Compares everything from the upper layer to the end of the text, so a row line for the empty
    // layer, or anything after its end, would fail.
    EXPECT_EQ(text.substr(upper), "layer \"Vuoto\"\nvisible 1\nlocked 0\nfill transparent\nend\n");
}

TEST(ProjectFileTest, OneLayerReadsAsTheCompositeWithItsTransparentCellsBlank)
{
    TLayerStack stack(3, 1);
    stack.Cells(0).Set(1, 1, TCell{'a', 2, 2});
    const TProjectRead plain = RoundTrip(stack, {});
    ExpectSameStack(plain.Stack, stack);
    // Compares addresses, not cells: with one layer the composite is that layer's own picture and
    // no merged copy is made. Nothing would then turn transparent cells into blanks on the way, so
    // the reader has to do it.
    EXPECT_EQ(&plain.Stack.Composite(), &plain.Stack.Layer(0).Cells);

    // The single layer is filled with transparent and marks column 1 as transparent after the row
    // wrote an 'a' there. Both the marked cell and the unwritten third one must come out as the
    // blank, while 'b' stays.
    const TProjectRead marked = ReadProject("tesselvo-project 1\nsize 3 1\nblank U+0000 1 0\nactive 0\n"
                                            "tracing-present 0\ntracing-visible 1\ntracing-opacity 50\n"
                                            "tracing-scale 1\ntracing-offset 0 0\ntracing-path \"\"\nlayers 1\n"
                                            "layer \"Sfondo\"\nvisible 1\nlocked 0\nfill transparent\n"
                                            "row 1 ab\ntransparent 1 1\nend\n");
    EXPECT_EQ(marked.Stack.Layer(0).Cells.Blank(), BlankCell);
    EXPECT_EQ(marked.Stack.Composite().At(1, 1), BlankCell);
    EXPECT_EQ(marked.Stack.Composite().At(2, 1), C('b'));
    EXPECT_EQ(marked.Stack.Composite().At(3, 1), BlankCell);
}

TEST(ProjectFileTest, SixtyFourLayersAtTheLargestWidthReadBack)
{
    TLayerStack stack(TPicture::MaxCols, 3);
    // A new stack already has its first layer, so the loop adds the other 63 and ends exactly at
    // the limit.
    for (int i = 1; i < TLayerStack::MaxLayers; ++i)
        stack.Insert(i, stack.NewLayer("Livello " + std::to_string(i)));
    for (int i = 0; i < TLayerStack::MaxLayers; ++i)
        for (int c = i + 1; c <= TPicture::MaxCols; c += 7)
            stack.Cells(i).Set(c, 1 + i % 3, TCell{static_cast<char32_t>(0x2500 + c % 128),
                                                   static_cast<std::uint8_t>(c % 100), static_cast<std::uint8_t>(i)});
    // The top layer's own pattern is in row 1 (63 % 3 is 0), so this adds a second row, with all
    // 1000 columns filled, instead of writing over the first.
    stack.Cells(63).Fill({1, 2, TPicture::MaxCols, 2}, TCell{'#', 0, 99});
    const TProjectRead read = RoundTrip(stack, {});
    ExpectSameStack(read.Stack, stack);
}

TEST(ProjectFileTest, LooksLikeProjectByItsHeader)
{
    EXPECT_TRUE(LooksLikeProject("tesselvo-project 1\nsize"));
    // A later version still counts as a project, so ReadProject gets to refuse it with a message
    // about the version instead of the text being taken for something else. The name without a
    // version does not count.
    EXPECT_TRUE(LooksLikeProject("\xEF\xBB\xBFtesselvo-project 2"));
    EXPECT_FALSE(LooksLikeProject("tesselvo-project"));
    EXPECT_FALSE(LooksLikeProject(""));
    EXPECT_FALSE(LooksLikeProject("Tesselvo-project 1"));
    EXPECT_FALSE(LooksLikeProject("\x03" "4,1ciao"));
}

// A small valid project; each damaged case changes one piece of it.
const std::string Valid = "tesselvo-project 1\n"    // 1
                          "size 4 2\n"              // 2
                          "blank U+0000 1 0\n"      // 3
                          "active 1\n"              // 4
                          "tracing-present 1\n"     // 5
                          "tracing-visible 0\n"     // 6
                          "tracing-opacity 40\n"    // 7
                          "tracing-scale 2.5\n"     // 8
                          "tracing-offset -1.5 3\n" // 9
                          "tracing-path \"a.png\"\n" // 10
                          "layers 2\n"              // 11
                          "layer \"Sfondo\"\n"      // 12
                          "visible 1\n"             // 13
                          "locked 0\n"              // 14
                          "fill U+0000 1 0\n"       // 15
                          "row 1 \x03" "4,1ab\n"    // 16
                          "end\n"                   // 17
                          "layer \"Sopra\"\n"       // 18
                          "visible 1\n"             // 19
                          "locked 1\n"              // 20
                          "fill transparent\n"      // 21
                          "row 2 xy\n"              // 22
                          "transparent 2 1\n"       // 23
                          "cell 2 3 U+0003 4 1\n"   // 24
                          "end\n";                  // 25

// The first match of Find in Valid is replaced; an empty Find makes Replace the whole input. A
// Find that also occurs earlier in Valid would damage the wrong line, so it must be long enough to
// be unique.
struct TDamageCase {
    const char* Name;
    std::string Find;    // replaced in Valid ...
    std::string Replace; // ... by this
    const char* Says;    // within the message
};

void PrintTo(const TDamageCase& c, std::ostream* os) { *os << c.Name; }

class DamagedProject : public testing::TestWithParam<TDamageCase> {};

// The damage cases rely on this one: if Valid itself were refused, they could throw for a reason
// other than the piece they change.
TEST(ProjectFileTest, TheValidProjectReads)
{
    const TProjectRead read = ReadProject(Valid);
    EXPECT_EQ(read.Stack.Count(), 2);
    // The upper layer is visible but has no cell written here, so it is transparent and the 'a' of
    // the layer below shows.
    EXPECT_EQ(read.Stack.Composite().At(1, 1), C('a', 4, 1));
    // The row line wrote 'x' in this column and the line "transparent 2 1" then replaced it.
    // Numbers in these lines are the row first, then the column, so "cell 2 3" below is At(3, 2).
    EXPECT_EQ(read.Stack.Layer(1).Cells.At(1, 2), TransparentCell);
    EXPECT_EQ(read.Stack.Layer(1).Cells.At(2, 2), C('y'));
    EXPECT_EQ(read.Stack.Layer(1).Cells.At(3, 2), C(3, 4, 1));
    EXPECT_EQ(read.Tracing, (TTracingSettings{"a.png", 2.5, -1.5, 3, 40, false, true}));
    // Lines ended by CR LF and a byte-order mark read the same.
    std::string windows = "\xEF\xBB\xBF";
    for (const char ch : Valid)
        windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Comparing the text written from both stacks covers names, flags and cells at once; the
    // tracing settings are left empty on both sides.
    EXPECT_EQ(WriteProject(ReadProject(windows).Stack, {}), WriteProject(read.Stack, {}));
}

TEST_P(DamagedProject, ThrowsSayingWhatIsDamaged)
{
    const TDamageCase& c = GetParam();
    std::string bytes = Valid;
    if (c.Find.empty()) {
        bytes = c.Replace;
    } else {
        const std::size_t at = bytes.find(c.Find);
        // When Valid is edited and a Find no longer matches, the case stops here and shows the
        // text it looked for, before replace is called with npos.
        ASSERT_NE(at, std::string::npos) << c.Find;
        bytes.replace(at, c.Find.size(), c.Replace);
    }
    try {
        ReadProject(bytes);
        // Reached when ReadProject returns, since damage must throw and never give a partly read
        // project. An exception of another type is not caught below and fails the test too.
        FAIL() << "read without complaint";
    } catch (const EProjectDamaged& damage) {
        const std::string message = damage.what();
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the message begins with the fixed phrase. The details that follow are compared in part,
        // which lets a case name as much of the message as it cares about.
        EXPECT_EQ(message.rfind("Il progetto è danneggiato: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.Says), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProject,
    testing::Values(
        TDamageCase{"Empty", "", "", "riga 1: non è un progetto"},
        TDamageCase{"OtherText", "", "\x03" "4,1ciao\n", "riga 1: non è un progetto"},
        TDamageCase{"NewerVersion", "project 1", "project 2", "riga 1: versione del formato sconosciuta"},
        TDamageCase{"TruncatedAfterSize", "blank U+0000 1 0\n", "", "riga 3: attesa la riga «blank»"},
        TDamageCase{"TruncatedHeaderOnly", "", "tesselvo-project 1\n", "il file finisce prima di «size»"},
        TDamageCase{"BadNumber", "size 4 2", "size 4x 2", "riga 2: numero di colonne non valido"},
        TDamageCase{"NegativeSize", "size 4 2", "size -4 2", "riga 2: numero di colonne"},
        TDamageCase{"WidthOverLimit", "size 4 2", "size 1001 2", "riga 2: numero di colonne non valido (da 0 a 1000)"},
        TDamageCase{"HeightOverLimit", "size 4 2", "size 4 30001", "riga 2: numero di righe"},
        TDamageCase{"HugeNumber", "size 4 2", "size 99999999999999999999 2", "riga 2: numero di colonne"},
        TDamageCase{"ExtraValue", "size 4 2", "size 4 2 9", "riga 2: la riga «size» non ha 2 valori"},
        TDamageCase{"TransparentBlank", "blank U+0000 1 0", "blank U+110001 1 0", "riga 3: carattere non valido"},
        TDamageCase{"BadColour", "blank U+0000 1 0", "blank U+0000 100 0", "riga 3: colore non valido"},
        TDamageCase{"BadCharCode", "blank U+0000", "blank U+00G0", "riga 3: carattere non valido"},
        TDamageCase{"ActiveMissing", "active 1\n", "active 2\n", "riga 11: il livello attivo non esiste"},
        TDamageCase{"BadFlag", "tracing-visible 0", "tracing-visible 2", "riga 6: tracing-visible non valido"},
        TDamageCase{"OpacityOver", "tracing-opacity 40", "tracing-opacity 101", "riga 7: tracing-opacity"},
        TDamageCase{"ScaleNotANumber", "tracing-scale 2.5", "tracing-scale nan", "riga 8: tracing-scale"},
        TDamageCase{"ScaleInfinite", "tracing-scale 2.5", "tracing-scale inf", "riga 8: tracing-scale"},
        TDamageCase{"ScaleZero", "tracing-scale 2.5", "tracing-scale 0", "riga 8: tracing-scale"},
        TDamageCase{"OffsetWord", "tracing-offset -1.5 3", "tracing-offset -1.5 tre", "riga 9: tracing-offset"},
        TDamageCase{"PathUnquoted", "\"a.png\"", "a.png", "riga 10: tracing-path non valido"},
        TDamageCase{"TooManyLayers", "layers 2", "layers 65", "riga 11: numero di livelli non valido (da 1 a 64)"},
        TDamageCase{"NoLayers", "layers 2", "layers 0", "riga 11: numero di livelli"},
        TDamageCase{"FewerLayersThanSaid", "layers 2", "layers 3", "il file finisce prima del livello 3"},
        TDamageCase{"NameUnterminated", "layer \"Sopra\"", "layer \"Sopra", "riga 18: nome del livello non valido"},
        TDamageCase{"NameUnknownEscape", "layer \"Sopra\"", "layer \"So\\qpra\"", "riga 18: nome del livello"},
        TDamageCase{"NameRawControl", "layer \"Sopra\"", "layer \"So\x01pra\"", "riga 18: nome del livello"},
        TDamageCase{"NameCutEscape", "layer \"Sopra\"", "layer \"Sopra\\x4\"", "riga 18: nome del livello"},
        TDamageCase{"FillWord", "fill transparent", "fill clear", "riga 21: la riga «fill»"},
        TDamageCase{"RowBeyondHeight", "row 2 xy", "row 3 xy", "riga 22: riga oltre l'altezza"},
        TDamageCase{"RowZero", "row 2 xy", "row 0 xy", "riga 22: numero di riga non valido"},
        TDamageCase{"RowWiderThanPicture", "row 2 xy", "row 2 xyzzy", "riga 22: riga più larga del disegno"},
        TDamageCase{"RowRepeated", "row 2 xy\n", "row 2 xy\nrow 2 xy\n", "riga 23: riga fuori ordine"},
        TDamageCase{"RowsOutOfOrder", "row 1 \x03" "4,1ab\n", "row 2 a\nrow 1 b\n", "riga 17: riga fuori ordine"},
        TDamageCase{"RangeBeyondWidth", "transparent 2 1", "transparent 2 1-5", "riga 23: colonna oltre la larghezza"},
        TDamageCase{"RangesOutOfOrder", "transparent 2 1", "transparent 2 3 1", "riga 23: colonne fuori ordine"},
        TDamageCase{"RangeBackwards", "transparent 2 1", "transparent 2 3-2", "riga 23: colonne fuori ordine"},
        TDamageCase{"CellBeyondUnicode", "U+0003 4 1", "U+110001 4 1", "riga 24: carattere non valido"},
        TDamageCase{"CellColumnOutside", "cell 2 3", "cell 2 5", "riga 24: colonna oltre la larghezza"},
        TDamageCase{"CellMissingValue", "U+0003 4 1", "U+0003 4", "riga 24: la riga «cell»"},
        TDamageCase{"UnknownLine", "locked 1\n", "locked 1\ncolour 3\n", "riga 21: attesa la riga «fill»"},
        TDamageCase{"UnknownRowLine", "row 2 xy\n", "row 2 xy\nblink 2\n", "riga 23: riga sconosciuta"},
        TDamageCase{"EndMissing", "cell 2 3 U+0003 4 1\nend\n", "cell 2 3 U+0003 4 1\n",
                    "il file finisce prima della fine del livello 2"},
        TDamageCase{"TruncatedMidLine", "cell 2 3 U+0003 4 1\nend\n", "cell 2 3 U+00",
                    "riga 24: la riga «cell»"},
        TDamageCase{"MoreAfterTheEnd", "U+0003 4 1\nend\n", "U+0003 4 1\nend\nend\n", "riga 26: righe in più"},
        TDamageCase{"NotUtf8", "\"a.png\"", "\"a\xff.png\"", "il testo non è UTF-8 valido"},
        TDamageCase{"NulByte", "row 2 xy", std::string("row 2 x\0y", 9), "il file contiene byte nulli"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
