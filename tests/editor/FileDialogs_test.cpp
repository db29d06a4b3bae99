// What the file commands make of the dialogs' answers: the extension a typed
// name gets, and where a newly opened file shows.
#include "DocumentsFixture.h"

#include "StringGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QToolButton>

namespace {

struct TNameCase {
    const char* Name;
    const char* Typed;
    const char* Saved;
};

void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.Name; }

class SaveNames : public TDocumentsFixture, public ::testing::WithParamInterface<TNameCase> {};

// The save dialog's only filter is "*.txt": a name without an extension gets it.
TEST_P(SaveNames, TxtIsAddedToANameWithoutExtension)
{
    const TNameCase& c = GetParam();
    QDir(FDir.path()).mkpath(QStringLiteral("v1.2"));
    FDialogs.SaveAnswers.push_back(Path(QString::fromUtf8(c.Typed)));
    Form().Salvaconnome1->trigger();
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join(u'\n').toStdString();
    EXPECT_EQ(FileName(), Path(QString::fromUtf8(c.Saved)));
    EXPECT_TRUE(QFileInfo::exists(Path(QString::fromUtf8(c.Saved))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveNames,
    ::testing::Values(TNameCase{"NoExtension", "pic", "pic.txt"}, TNameCase{"TxtKept", "pic.txt", "pic.txt"},
                      TNameCase{"OtherExtensionKept", "pic.art", "pic.art"},
                      TNameCase{"DotInTheFolderOnly", "v1.2/pic", "v1.2/pic.txt"}),
    [](const auto& info) { return std::string(info.param.Name); });

class OpenPlace : public TDocumentsFixture {};

TEST_F(OpenPlace, AFileOpensAtItsTopLeft)
{
    std::string tall;
    for (int r = 0; r < 300; ++r)
        tall += std::string(200, 'x') + "\r\n";
    WriteFile(Path("tall.txt"), tall);
    WriteFile(Path("other.txt"), tall);
    FDialogs.OpenAnswers.push_back(Path("tall.txt"));
    Form().Apri1->trigger();
    TStringGrid& grid = *Form().StringGrid1;
    grid.SetCursor(180, 290);
    ASSERT_GT(grid.TopRow(), 100);
    ASSERT_GT(grid.LeftCol(), 100);
    FDialogs.OpenAnswers.push_back(Path("other.txt"));
    Form().Apri1->trigger();
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);
}

// With "Inserisci" chosen, a smaller picture opened never gets the current
// character where the cursor stood.
TEST_F(OpenPlace, OpeningASmallerPictureUnderInserisciPaintsNothing)
{
    std::string wide;
    for (int r = 0; r < 50; ++r)
        wide += std::string(60, 'x') + "\r\n";
    WriteFile(Path("wide.txt"), wide);
    WriteFile(Path("small.txt"), "ab\r\ncd\r\n");
    FDialogs.OpenAnswers.push_back(Path("wide.txt"));
    Form().Apri1->trigger();
    Form().TBEdit->click();
    Form().StringGrid1->SetCursor(40, 30);
    FDialogs.OpenAnswers.push_back(Path("small.txt"));
    Form().Apri1->trigger();
    EXPECT_EQ(Cell(1, 1), "a");
    EXPECT_EQ(Cell(2, 1), "b");
    EXPECT_EQ(Cell(1, 2), "c");
    EXPECT_EQ(Cell(2, 2), "d");
    EXPECT_EQ(State(), "Non Modificato");
}

} // namespace
