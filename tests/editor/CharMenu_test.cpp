// The character menu: letters, digits and the symbol groups of "chars.in",
// built when the window is created, and picking a symbol from it.
#include "DocumentsFixture.h"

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

struct TEntry {
    QString Text; // "-" for a separator
    std::string Symbol;

    friend bool operator==(const TEntry&, const TEntry&) = default;
};

void PrintTo(const TEntry& e, std::ostream* os)
{
    *os << '[' << e.Text.toStdString() << " -> " << e.Symbol << ']';
}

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
    for (char c = first; c <= last; ++c)
        entries.push_back({QString(QLatin1Char(c)), std::string(1, c)});
    return entries;
}

QMenu* Submenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

class CharMenu : public TDocumentsFixture {};

TEST_F(CharMenu, SymbolGroupsInFileOrder)
{
    WriteFile(Path("chars.in"), CharsIn);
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
    WriteFile(Path("chars.in"), "[Blocchi]\r\n\u2580=alto\r\n\u2588=pieno\r\n[Simboli]\r\n\u00B7=punto\r\n");
    const std::vector<TSymbolGroup> expected{
        {"Blocchi", {"\u2580", "\u2588"}},
        {"Simboli", {"\u00B7"}},
    };
    EXPECT_EQ(ReadSymbolGroups(TIniFile(Path("chars.in"))), expected);
    TFrmMain& form = Form();
    QMenu* blocks = Submenu(form.PmCarSim, "Blocchi");
    ASSERT_NE(blocks, nullptr);
    Choose(blocks->actions().at(0));
    EXPECT_EQ(form.CurrentChar(), "\u2580");
    EXPECT_EQ(form.TBChar->text(), QString::fromUtf8("\u2580"));
}

// Lists longer than 16 KB of names lose nothing.
TEST_F(CharMenu, LongSectionAndKeyListsAreReadWhole)
{
    std::string text = "[Many]\r\n";
    for (int k = 0; k < 2000; ++k)
        text += "key_" + std::to_string(100000 + k) + "=\r\n";
    for (int s = 0; s < 450; ++s)
        text += "[" + std::string(34, 's') + std::to_string(100000 + s) + "]\r\n";
    WriteFile(Path("chars.in"), text);
    const std::vector<TSymbolGroup> groups = ReadSymbolGroups(TIniFile(Path("chars.in")));
    ASSERT_EQ(groups.size(), 451u);
    ASSERT_EQ(groups[0].Symbols.size(), 2000u);
    EXPECT_EQ(groups[0].Symbols.back(), "key_101999");
    EXPECT_EQ(groups.back().Name, std::string(34, 's') + "100449");

    const QMenu* many = Submenu(Form().PmCarSim, "Many");
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->actions().size(), 2000);
    EXPECT_EQ(Form().PmCarSim->actions().size(), 451);
}

TEST_F(CharMenu, MenusHoldLettersDigitsAndSymbols)
{
    WriteFile(Path("chars.in"), CharsIn);
    TFrmMain& form = Form();
    EXPECT_EQ(Entries(form.PMCarAlfMa), Range('A', 'Z'));
    EXPECT_EQ(Entries(form.PMCarAlfMi), Range('a', 'z'));
    EXPECT_EQ(Entries(form.PMCarNum), Range('0', '9'));

    QStringList titles;
    for (const QAction* action : form.PmCarSim->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"Frecce", "Simboli", "Vuota", "Linee"}));
    EXPECT_EQ(Entries(Submenu(form.PmCarSim, "Frecce")),
              (std::vector<TEntry>{{"<", "<"}, {">", ">"}, {"-", ""}, {"<->", "<->"}}));
    EXPECT_EQ(Entries(Submenu(form.PmCarSim, "Simboli")),
              (std::vector<TEntry>{{"%", "%"},
                                   {"\\", "\\"},
                                   {"&&", "&"},
                                   {",", ","},
                                   {"\"", "\""},
                                   {"a&&b", "a&b"},
                                   {QString::fromUtf8("·"), "\u00B7"}}));
    EXPECT_TRUE(Entries(Submenu(form.PmCarSim, "Vuota")).empty());
    EXPECT_EQ(Entries(Submenu(form.PmCarSim, "Linee")), (std::vector<TEntry>{{"|", "|"}}));
}

// Choosing an entry makes its own symbol the current character, whatever the
// caption shows; nothing else changes.
TEST_F(CharMenu, ChoosingAnEntrySetsTheCurrentCharacter)
{
    WriteFile(Path("chars.in"), CharsIn);
    TFrmMain& form = Form();
    form.SetStateWord(QStringLiteral("Salvato"));
    const struct {
        QMenu* Menu;
        int Index;
        std::string Symbol;
        QString Caption;
    } rows[] = {
        {form.PMCarAlfMa, 0, "A", "A"},
        {form.PMCarAlfMi, 16, "q", "q"},
        {form.PMCarNum, 7, "7", "7"},
        {Submenu(form.PmCarSim, "Simboli"), 2, "&", "&&"},
        {Submenu(form.PmCarSim, "Simboli"), 1, "\\", "\\"},
        {Submenu(form.PmCarSim, "Simboli"), 6, "\u00B7", QString::fromUtf8("·")},
        {Submenu(form.PmCarSim, "Frecce"), 3, "<->", "<->"},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.Menu, nullptr);
        Choose(row.Menu->actions().at(row.Index));
        EXPECT_EQ(form.CurrentChar(), row.Symbol);
        EXPECT_EQ(form.TBChar->text(), row.Caption);
    }
    EXPECT_EQ(State(), "Salvato");
    EXPECT_EQ(Snapshot().Cells, std::vector<std::string>(300));
}

TEST_F(CharMenu, OtherActionsAreIgnored)
{
    Form().SetCurrentChar("x");
    QAction plain(QStringLiteral("AB"));
    Form().CharItemClick(&plain);
    Form().CharItemClick(nullptr);
    EXPECT_EQ(Form().CurrentChar(), "x");
}

TEST_F(CharMenu, MissingOrEmptyFileGivesLettersAndDigitsOnly)
{
    for (const bool present : {false, true}) {
        if (present)
            WriteFile(Path("chars.in"), "");
        RecreateForm();
        EXPECT_TRUE(Form().PmCarSim->actions().isEmpty());
        EXPECT_EQ(Form().PMCarAlfMa->actions().size(), 26);
        EXPECT_EQ(Form().PMCarNum->actions().size(), 10);
        EXPECT_TRUE(FDialogs.Messages.empty());
    }
}

} // namespace
