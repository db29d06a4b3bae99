/*
 * Pins the exact text that the HTML and plain-text writers make from a small picture, and the file
 * format chosen from a name. SmallPicture feeds the page, fragment and plain-text tests alike, so
 * changing one of its cells can break the expected strings of all three. The palette test builds a
 * one-cell picture of its own, and the format test works on names alone.
 */
#include "formats/DocumentFormat.h"
#include "formats/HtmlWriter.h"
#include "formats/PlainTextWriter.h"

#include "CellText.h"
#include "DocumentFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TPicture SmallPicture()
{
    // Cells left unset stay ReadBlank, here (4, 1), (3, 2) and (4, 2); they show how each writer
    // treats blanks at the end of a row.
    TPicture picture(4, 2, ReadBlank);
    picture.Set(1, 1, C('<', 4, 1));
    picture.Set(2, 1, C('&', 4, 1));
    picture.Set(3, 1, C('b', 4));
    picture.Set(1, 2, C(U'\u2588', 52, 98));
    picture.Set(2, 2, C(' '));
    return picture;
}

TEST(HtmlWriter, AStandalonePageOfSpansWithAClassAPair)
{
    const std::string html = WriteHtml(SmallPicture(), "Gatti & <cani>");
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"));
    EXPECT_NE(html.find("<title>Gatti &amp; &lt;cani&gt;</title>"), std::string::npos);
    // The client's default colours are the page's own.
    EXPECT_NE(html.find("body { margin: 0; padding: 16px; color: #000000; background: #ffffff; }"), std::string::npos);
    EXPECT_NE(html.find("font-family: \"DejaVu Sans Mono\""), std::string::npos);
    // One rule a pair in use, nothing more; the default takes the page's colour.
    EXPECT_NE(html.find(".c4-1 { color:#ff0000;background:#000000; }"), std::string::npos);
    EXPECT_NE(html.find(".c4-99 { color:#ff0000; }"), std::string::npos);
    EXPECT_NE(html.find(".c52-98 { color:#ff0000;background:#ffffff; }"), std::string::npos);
    EXPECT_EQ(html.find(".c99-99"), std::string::npos);
    // Neighbours in the same pair share a span: '<' and '&' are both 4 on 1, while 'b' has the
    // default background and opens a new one. Blanks in the default pair stand outside the spans.
    EXPECT_NE(html.find("<pre><span class=\"c4-1\">&lt;&amp;</span><span class=\"c4-99\">b</span> \n"
                        "<span class=\"c52-98\">\u2588</span>   </pre>"),
              std::string::npos);
    EXPECT_TRUE(html.ends_with("</pre>\n</body>\n</html>\n"));
}

TEST(HtmlWriter, TheClassicPaletteGivesItsColours)
{
    TPicture picture(1, 1, ReadBlank);
    picture.Set(1, 1, C('x', 5, 10));
    const std::string client = WriteHtml(picture, "");
    const std::string classic = WriteHtml(picture, "", EPaletteKind::Classic);
    EXPECT_NE(client.find(".c5-10 { color:#7f0000;background:#009393; }"), std::string::npos);
    // Checks only that the classic red differs from the client's; the classic value itself is not
    // pinned.
    EXPECT_EQ(classic.find(".c5-10 { color:#7f0000;"), std::string::npos);
}

TEST(HtmlWriter, AFragmentCarriesItsColoursInline)
{
    // Columns 1 to 2 of rows 1 to 2, so 'b' falls outside.
    const std::string html = HtmlFragment(SmallPicture(), {1, 1, 2, 2});
    EXPECT_TRUE(html.starts_with("<pre style=\"font-family: 'DejaVu Sans Mono'"));
    EXPECT_NE(html.find("<span style=\"color:#ff0000;background:#000000;\">&lt;&amp;</span>\n"
                        "<span style=\"color:#ff0000;background:#ffffff;\">\u2588</span> </pre>"),
              std::string::npos);
}

TEST(PlainTextWriter, CharactersOnlyWithoutTrailingBlanks)
{
    EXPECT_EQ(WritePlainText(SmallPicture()), "<&b\n\u2588\n");
    // An empty row still gives its line feed, so the row count survives.
    EXPECT_EQ(WritePlainText(TPicture(3, 2, ReadBlank)), "\n\n");
}

TEST(DocumentFormat, TheExtensionTellsTheFormat)
{
    struct TCase {
        const char* Name;
        bool Plain;
        std::optional<EDocumentFormat> Format;
    };
    // The flag decides only between the two text formats. A dot in a folder name, or one that
    // starts the file name, makes no extension.
    const TCase cases[] = {
        {"disegno.txt", false, EDocumentFormat::IrcText},
        {"disegno.TXT", true, EDocumentFormat::PlainText},
        {"/a.b/arte.ans", false, EDocumentFormat::Ansi},
        {"ARTE.ASC", false, EDocumentFormat::Ansi},
        {"pagina.html", false, EDocumentFormat::Html},
        {"pagina.htm", false, EDocumentFormat::Html},
        {"immagine.png", false, EDocumentFormat::Png},
        {"immagine.jpg", false, std::nullopt},
        {"senza", false, std::nullopt},
        {"cartella.ans/senza", false, std::nullopt},
        {".ans", false, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatOfName(c.Name, c.Plain), c.Format) << c.Name;
    EXPECT_TRUE(IsReadable(EDocumentFormat::Ansi));
    EXPECT_FALSE(IsReadable(EDocumentFormat::Html));
}

} // namespace
