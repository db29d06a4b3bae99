// The character menu: letters, digits and the symbol groups of "chars.in",
// built when the window is created, and picking a symbol from it.
#include "DocumentsFixture.h"
#include "WindowParts.h"
#include "panels/CharMenuPart.h"

#include "CharMenuBuilder.h"
#include "IniFile.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// Sections in file order, a separator key, keys that a generic settings
// reader would mangle, a multi-character key, blanks and quotes around values.
const std::string CharsIn = "; no section yet\r\n"
                            "stray=ignored\r\n"
                            "[Frecce]\r\n"
                            "<=sinistra\r\n"
                            "  >   =  \"destra\"  \r\n"
                            "-=\r\n"
                            "<->= 'doppia'\r\n"
                            "[Simboli]\r\n"
                            "%=percento\r\n"
                            "\\=barra\n"
                            "&=e commerciale\r"
                            ",=virgola\r\n"
                            "\"=\r\n"
                            "a&b=\r\n"
                            "\xB7=punto\r\n"
                            "[Vuota]\r\n"
                            "[Linee]\r\n"
                            "|\r\n"
                            "|=verticale\r\n";

// One menu action reduced to what the tests compare: its caption as Qt holds it and the symbol
// that choosing it gives. The two differ when the symbol has an ampersand, because Qt takes a
// single & in a caption as a mnemonic mark: "a&b" has to be held as "a&&b".
struct TEntry {
    QString Text; // "-" for a separator
    std::string Symbol;

    // Compares both members, so a right caption with a wrong symbol still fails, and whole vectors
    // can go into one EXPECT_EQ.
    friend bool operator==(const TEntry&, const TEntry&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows entries such as
// [a&&b -> a&b] instead of raw bytes.
void PrintTo(const TEntry& e, std::ostream* os)
{
    *os << '[' << e.Text.toStdString() << " -> " << e.Symbol << ']';
}

// Keeps the order of the menu. A separator gets "-" as its text but is still asked for its symbol,
// which the tests expect to be empty; that is how {"-", ""} differs from an entry for a real dash.
// The menu must not be null.
std::vector<TEntry> Entries(const QMenu* menu)
{
    std::vector<TEntry> entries;
    for (const QAction* action : menu->actions())
        entries.push_back(
            {action->isSeparator() ? QStringLiteral("-") : action->text(), CharEntrySymbol(action)});
    return entries;
}

std::vector<TEntry> Range(char first, char last)
{
    std::vector<TEntry> entries;
    // Both ends are included. The last character must stay below the largest char, or the
    // condition could never turn false; 'z' is the highest used here.
    for (char c = first; c <= last; ++c)
        entries.push_back({QString(QLatin1Char(c)), std::string(1, c)});
    return entries;
}

// A symbol group's submenu, opened once as the user would, which makes its entries.
QMenu* Submenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions()) {
        // Actions without a submenu are passed over before the caption is compared, and the first
        // matching title wins.
        if (action->menu() && action->text() == title) {
            QMenu* submenu = action->menu();
            // popup shows the menu and returns at once, where exec would hold the test in an event
            // loop until something is chosen.
            submenu->popup(QPoint(0, 0));
            submenu->hide();
            return submenu;
        }
    }
    // Null means that there is no such group; a group without keys gives a menu without actions
    // instead.
    return nullptr;
}

// The tests write "chars.in" before they first ask for the form, because a file written after the
// window exists would come too late for its menu.
class CharMenu : public TDocumentsFixture {};

TEST_F(CharMenu, SymbolGroupsInFileOrder)
{
    WriteFile(Path("chars.in"), CharsIn);
    // "stray" is dropped for lack of a section, blanks around ">" go, and CR, LF and CR LF each
    // end a line. "|" stands on two lines, one without "=", and is listed once. The lone byte B7,
    // which is not valid UTF-8, comes out as the middle dot of Windows-1252.
    const std::vector<TSymbolGroup> expected{
        {"Frecce", {"<", ">", "-", "<->"}},
        {"Simboli", {"%", "\\", "&", ",", "\"", "a&b", "\u00B7"}},
        {"Vuota", {}},
        {"Linee", {"|"}},
    };
    EXPECT_EQ(ReadSymbolGroups(TIniFile(Path("chars.in"))), expected);
}

// A UTF-8 file gives its characters as they are; the block symbols of modern
// art are single cells.
TEST_F(CharMenu, Utf8FileGivesItsCharacters)
{
    // Here the middle dot is the two bytes C2 B7, while CharsIn has the single byte B7; both files
    // must give the same symbol.
    WriteFile(Path("chars.in"), "[Blocchi]\r\n\u2580=alto\r\n\u2588=pieno\r\n[Simboli]\r\n\u00B7=punto\r\n");
    const std::vector<TSymbolGroup> expected{
        {"Blocchi", {"\u2580", "\u2588"}},
        {"Simboli", {"\u00B7"}},
    };
    EXPECT_EQ(ReadSymbolGroups(TIniFile(Path("chars.in"))), expected);
    TFrmMain& form = Form();
    QMenu* blocks = Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Blocchi");
    ASSERT_NE(blocks, nullptr);
    Choose(blocks->actions().at(0));
    // This one character is three bytes in UTF-8 (E2 96 80), so a reader working byte by byte
    // would give something else.
    EXPECT_EQ(form.CurrentChar(), "\u2580");
    EXPECT_EQ(form.TBChar->text(), QString::fromUtf8("\u2580"));
}

// Lists longer than 16 KB of names lose nothing; a menu longer than a screen
// keeps its first 500 groups and a group its first 500 keys.
TEST_F(CharMenu, LongSectionAndKeyListsAreReadWholeUpToWhatAScreenShows)
{
    std::string text = "[Many]\r\n";
    // Each name is 30 letters and 6 digits, so 600 of them make 21600 characters, past 16 KB.
    // Counting from 100000 keeps them all equally long. The 600 section names below, of 40
    // characters, make 24000.
    for (int k = 0; k < 600; ++k)
        text += std::string(30, 'k') + std::to_string(100000 + k) + "=\r\n";
    for (int s = 0; s < 600; ++s)
        text += "[" + std::string(34, 's') + std::to_string(100000 + s) + "]\r\nx=\r\n";
    WriteFile(Path("chars.in"), text);
    const std::vector<TSymbolGroup> groups = ReadSymbolGroups(TIniFile(Path("chars.in")));
    ASSERT_EQ(groups.size(), 500u);
    ASSERT_EQ(groups[0].Symbols.size(), 500u);
    // Keys count from 0, so the 500th ends in 499. "Many" takes the first place among the groups,
    // so the 500th group is section number 498.
    EXPECT_EQ(groups[0].Symbols.back(), std::string(30, 'k') + "100499");
    EXPECT_EQ(groups.back().Name, std::string(34, 's') + "100498");
    EXPECT_EQ(groups.back().Symbols, std::vector<std::string>{"x"});

    EXPECT_EQ(PartOf<TCharMenuPart>(Form()).PmCarSim()->actions().size(), 500);
    const QMenu* many = Submenu(PartOf<TCharMenuPart>(Form()).PmCarSim(), "Many");
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->actions().size(), 500);
}

// Each section lists the keys of the first section of its name, compared
// without case, exactly as reading them one by one would.
TEST_F(CharMenu, RepeatedSectionNamesListTheFirstSectionsKeys)
{
    WriteFile(Path("chars.in"), "[Uno]\r\na=\r\n[DUE]\r\nb=\r\n[uno]\r\nc=\r\n[Due]\r\n");
    const TIniFile file(Path("chars.in"));
    // "uno" lists "a" and its own "c" appears nowhere; "Due" has no keys of its own and lists the
    // "b" of "DUE". Each group still keeps its own spelling as its title.
    const std::vector<TSymbolGroup> expected{
        {"Uno", {"a"}}, {"DUE", {"b"}}, {"uno", {"a"}}, {"Due", {"b"}}};
    EXPECT_EQ(ReadSymbolGroups(file), expected);
    for (const TSymbolGroup& group : expected)
        EXPECT_EQ(file.ReadSection(group.Name), group.Symbols);
}

// A group's entries are made when its submenu first opens, once.
TEST_F(CharMenu, GroupEntriesAreMadeWhenTheirMenuFirstOpens)
{
    WriteFile(Path("chars.in"), CharsIn);
    // The submenu is looked up by hand because Submenu() would open it, and the entries must be
    // seen missing first.
    const QMenu* frecce = nullptr;
    for (const QAction* action : PartOf<TCharMenuPart>(Form()).PmCarSim()->actions())
        if (action->text() == "Frecce")
            frecce = action->menu();
    ASSERT_NE(frecce, nullptr);
    EXPECT_TRUE(frecce->actions().isEmpty());
    EXPECT_EQ(Submenu(PartOf<TCharMenuPart>(Form()).PmCarSim(), "Frecce")->actions().size(), 4);
    // A second opening must not add the entries again, which would make 8.
    EXPECT_EQ(Submenu(PartOf<TCharMenuPart>(Form()).PmCarSim(), "Frecce")->actions().size(), 4);
}

TEST_F(CharMenu, MenusHoldLettersDigitsAndSymbols)
{
    WriteFile(Path("chars.in"), CharsIn);
    TFrmMain& form = Form();
    EXPECT_EQ(Entries(PartOf<TCharMenuPart>(form).PMCarAlfMa()), Range('A', 'Z'));
    EXPECT_EQ(Entries(PartOf<TCharMenuPart>(form).PMCarAlfMi()), Range('a', 'z'));
    EXPECT_EQ(Entries(PartOf<TCharMenuPart>(form).PMCarNum()), Range('0', '9'));

    QStringList titles;
    for (const QAction* action : PartOf<TCharMenuPart>(form).PmCarSim()->actions())
        titles << action->text();
    // "Vuota" has no keys and still gets its submenu.
    EXPECT_EQ(titles, (QStringList{"Frecce", "Simboli", "Vuota", "Linee"}));
    EXPECT_EQ(Entries(Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Frecce")),
              (std::vector<TEntry>{{"<", "<"}, {">", ">"}, {"-", ""}, {"<->", "<->"}}));
    EXPECT_EQ(Entries(Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Simboli")),
              (std::vector<TEntry>{{"%", "%"},
                                   {"\\", "\\"},
                                   {"&&", "&"},
                                   {",", ","},
                                   {"\"", "\""},
                                   {"a&&b", "a&b"},
                                   {QString::fromUtf8("·"), "\u00B7"}}));
    EXPECT_TRUE(Entries(Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Vuota")).empty());
    EXPECT_EQ(Entries(Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Linee")), (std::vector<TEntry>{{"|", "|"}}));
}

// Choosing an entry makes its own symbol the current character, whatever the
// caption shows; nothing else changes.
TEST_F(CharMenu, ChoosingAnEntrySetsTheCurrentCharacter)
{
    WriteFile(Path("chars.in"), CharsIn);
    TFrmMain& form = Form();
    // A known state word is set first, so that the check at the end would notice a choice that
    // marked the document as modified.
    form.SetStateWord(QStringLiteral("Salvato"));
    // Index counts actions from 0, separators included: "<->" is number 3 in "Frecce" because the
    // separator holds number 2, and 16 steps from "a" give "q".
    const struct {
        QMenu* Menu;
        int Index;
        std::string Symbol;
        QString Caption;
    } rows[] = {
        {PartOf<TCharMenuPart>(form).PMCarAlfMa(), 0, "A", "A"},
        {PartOf<TCharMenuPart>(form).PMCarAlfMi(), 16, "q", "q"},
        {PartOf<TCharMenuPart>(form).PMCarNum(), 7, "7", "7"},
        {Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Simboli"), 2, "&", "&&"},
        {Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Simboli"), 1, "\\", "\\"},
        {Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Simboli"), 6, "\u00B7", QString::fromUtf8("·")},
        {Submenu(PartOf<TCharMenuPart>(form).PmCarSim(), "Frecce"), 3, "<->", "<->"},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.Menu, nullptr);
        Choose(row.Menu->actions().at(row.Index));
        EXPECT_EQ(form.CurrentChar(), row.Symbol);
        EXPECT_EQ(form.TBChar->text(), row.Caption);
    }
    EXPECT_EQ(State(), "Salvato");
    // All 300 cells are still empty, so choosing a symbol stamped nothing.
    EXPECT_EQ(Snapshot().Cells, std::vector<std::string>(300));
}

TEST_F(CharMenu, OtherActionsAreIgnored)
{
    // With "x" set beforehand, a handler that went by the caption "AB", or cleared the character
    // on null, would be caught.
    Form().SetCurrentChar("x");
    QAction plain(QStringLiteral("AB"));
    PartOf<TCharMenuPart>(Form()).CharItemClick(&plain);
    PartOf<TCharMenuPart>(Form()).CharItemClick(nullptr);
    EXPECT_EQ(Form().CurrentChar(), "x");
}

TEST_F(CharMenu, MissingOrEmptyFileGivesLettersAndDigitsOnly)
{
    // The first pass has no file and the second an empty one. The window is made anew in each,
    // since the menu is read only when it is built.
    for (const bool present : {false, true}) {
        if (present)
            WriteFile(Path("chars.in"), "");
        RecreateForm();
        EXPECT_TRUE(PartOf<TCharMenuPart>(Form()).PmCarSim()->actions().isEmpty());
        EXPECT_EQ(PartOf<TCharMenuPart>(Form()).PMCarAlfMa()->actions().size(), 26);
        EXPECT_EQ(PartOf<TCharMenuPart>(Form()).PMCarNum()->actions().size(), 10);
        EXPECT_TRUE(FDialogs.Messages.empty());
    }
}

} // namespace
