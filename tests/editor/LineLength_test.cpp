// How long each row is when sent to IRC: the status bar, red row numbers,
// the limit in Opzioni, and the note after a copy.
#include "DocumentsFixture.h"

#include "ColorMap.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace {

class LineLength : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        UserSettings::SetLineLimit(UserSettings::DefaultLineLimit);
    }
    void TearDown() override
    {
        TDocumentsFixture::TearDown();
        UserSettings::SetLineLimit(UserSettings::DefaultLineLimit);
    }
    // The saved file's lines, without their ends.
    std::vector<std::string> SavedLines()
    {
        FDialogs.SaveAnswers.push_back(Path("pic.txt"));
        Choose(Form().Salvaconnome1);
        std::vector<std::string> lines;
        const std::string bytes = FileBytes(Path("pic.txt"));
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", start);
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    QString Panel() { return Form().FPanelLineBytes->text(); }
    void MoveTo(int col, int row) { Form().StringGrid1->SetCursor(col, row); }
};

// Rows with and without codes, Windows-1252 and UTF-8 characters, and a
// digit fenced after a code: the status bar counts what the writer writes.
TEST_F(LineLength, StatusBarCountsTheBytesTheWriterWritesForTheCursorsRow)
{
    SetDocSize(6, 4);
    Put(1, 1, "a", 16);           // row 1: no code at all
    Put(1, 2, "x", 0x41);         // row 2: codes
    Put(2, 2, "5", 0x41);
    Put(4, 2, "y", 0x23);
    Put(1, 3, "\u00e9", 16);      // row 3: a Windows-1252 character
    Put(1, 4, "5", 0x4C);         // row 4: a digit fenced after its code
    Form().SetStateWord(QStringLiteral("Modificato"));
    const std::vector<std::string> lines = SavedLines();
    ASSERT_EQ(lines.size(), 4u);
    for (int row = 1; row <= 4; ++row) {
        MoveTo(1, row);
        EXPECT_EQ(Panel(), QStringLiteral("%1 / 400").arg(lines[row - 1].size())) << row;
        EXPECT_EQ(Form().RowBytes(row), static_cast<int>(lines[row - 1].size()));
    }

    // A character Windows-1252 lacks makes the document UTF-8: every count follows.
    Put(6, 3, "\u2580", 16);
    Form().SetStateWord(QStringLiteral("Modificato"));
    MoveTo(1, 3);
    const std::vector<std::string> utf8 = SavedLines();
    EXPECT_EQ(Panel(), QStringLiteral("%1 / 400").arg(utf8[2].size()));
    EXPECT_EQ(utf8[2].size(), lines[2].size() + 1 + 2); // é takes two bytes, ▀ three for one
}

// Windows-1252 bytes that would read back as UTF-8 ("Ã©" is the UTF-8 of
// "é") are saved as UTF-8: the count follows what the save writes.
TEST_F(LineLength, CountsFollowASaveThatTurnsToUtf8)
{
    SetDocSize(2, 1);
    Put(1, 1, "\u00c3", 16);
    Put(2, 1, "\u00a9", 16);
    Form().SetStateWord(QStringLiteral("Modificato"));
    MoveTo(2, 1);
    const int counted = Form().RowBytes(1);
    const std::vector<std::string> lines = SavedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "\x03" "1,0\u00c3\u00a9");
    EXPECT_EQ(counted, static_cast<int>(lines[0].size()));
}

TEST_F(LineLength, RowsOverTheLimitHaveRedNumbersAndTheLimitIsRemembered)
{
    SetDocSize(10, 3);
    for (int c = 1; c <= 10; ++c)
        Put(c, 2, "x", c % 2 ? 0x41 : 0x23); // a code before every cell: 6 bytes each
    Form().SetStateWord(QStringLiteral("Modificato"));
    TStringGrid& grid = *Form().StringGrid1;
    EXPECT_FALSE(grid.OnRowHeaderAlert(2));

    FDialogs.InputAnswers.push_back(QStringLiteral("20"));
    Choose(Form().LunghezzaRiga1);
    ASSERT_EQ(FDialogs.Inputs.size(), 1u);
    EXPECT_EQ(FDialogs.Inputs[0].DefaultText, "400");
    EXPECT_EQ(Form().LineLimit(), 20);
    EXPECT_FALSE(grid.OnRowHeaderAlert(1));
    EXPECT_TRUE(grid.OnRowHeaderAlert(2));
    EXPECT_FALSE(grid.OnRowHeaderAlert(3));
    MoveTo(1, 2);
    EXPECT_EQ(Panel(), QStringLiteral("%1 / 20").arg(Form().RowBytes(2)));

    // The header number of row 2 is drawn in red, row 1's is not.
    const QImage image = grid.viewport()->grab().toImage();
    auto hasRed = [&](int row) {
        const QRect header = grid.CellRect(0, row);
        for (int y = header.top(); y <= header.bottom(); ++y)
            for (int x = header.left(); x <= header.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRed(2));
    EXPECT_FALSE(hasRed(1));

    RecreateForm();
    EXPECT_EQ(Form().LineLimit(), 20);
}

TEST_F(LineLength, AWrongLimitIsRefused)
{
    for (const char* typed : {"0", "abc", "100001", ""}) {
        FDialogs.InputAnswers.push_back(QString::fromUtf8(typed));
        Choose(Form().LunghezzaRiga1);
        EXPECT_EQ(Form().LineLimit(), 400) << typed;
    }
    EXPECT_EQ(FDialogs.Messages.size(), 4u);
}

TEST_F(LineLength, CopyingRowsOverTheLimitSaysSo)
{
    SetDocSize(10, 3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 10; ++c)
            Put(c, r, "x", c % 2 ? 0x41 : 0x23);
    Form().SetLineLimit(20);
    Choose(Form().CopiaDisegno1);
    EXPECT_EQ(Panel(), "Copia: 2 righe > 20 byte");
    // The note stays until the cursor moves.
    MoveTo(2, 3);
    EXPECT_EQ(Panel(), QStringLiteral("%1 / 20").arg(Form().RowBytes(3)));
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    Select(1, 1, 10, 1);
    Choose(Form().Copia1);
    EXPECT_EQ(Panel(), "Copia: 1 riga > 20 byte");
}

} // namespace
