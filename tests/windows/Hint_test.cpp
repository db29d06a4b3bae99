/*
 * Checks the window of tips against settings files written for each case. A test writes
 * Tesselvo.ini into the folder that the fixture has made the program folder, creates TFrmHint, and
 * then clicks its buttons through ClickThrough, which compares index, text and button states after
 * each click. The file has to be written before the window is created, because the number of tips
 * is read then, while a tip's text is read when it is stepped to.
 */
#include "Hint.h"

#include "ProgramFolder.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text the label shows, as a reader sees it.
QString Shown(const QLabel* label)
{
    // The label holds rich text, so a round trip through a document drops the tags and turns
    // entities back into characters.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

class HintTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    // Runs before the test body, so windows created there already use the temporary folder. The
    // destructor's body runs while Dir still exists.
    HintTest() { SetProgramFolder(Dir.path()); }
    ~HintTest() override { SetProgramFolder(QString()); }

    void WriteIni(const QByteArray& text)
    {
        QFile file(Dir.filePath(QStringLiteral("Tesselvo.ini")));
        // Truncates, so a second call in one test replaces the whole file. A failed assertion
        // leaves only this function, not the test. The file is closed on return, so its text is on
        // disk before a window reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
};

enum class TClick { Succ, Prec };

// One click and the state expected after it. Text is UTF-8.
struct TStep {
    TClick Click;
    int Index;
    const char* Text;
    bool SuccEnabled;
    bool PrecEnabled;
};

// Clicks the buttons as a user would (a disabled button ignores the click)
// and checks the window after every click.
void ClickThrough(TFrmHint& hint, const std::vector<TStep>& steps)
{
    int n = 0;
    for (const TStep& step : steps) {
        ++n;
        QTest::mouseClick(step.Click == TClick::Succ ? hint.BtnSucc : hint.BtnPrec, Qt::LeftButton);
        EXPECT_EQ(hint.HintIndex(), step.Index) << "click " << n;
        EXPECT_EQ(Shown(hint.StaticText), QString::fromUtf8(step.Text)) << "click " << n;
        EXPECT_EQ(hint.BtnSucc->isEnabled(), step.SuccEnabled) << "click " << n;
        EXPECT_EQ(hint.BtnPrec->isEnabled(), step.PrecEnabled) << "click " << n;
    }
}

// The accented letters are single bytes, as in Latin-1 (E8 is è, F9 is ù), and must show as those
// letters. S4 lies beyond HintNumber, so no step may reach it.
const QByteArray ThreeTips = "[Generale]\r\nHintNumber=3\r\n[Hint]\r\n"
                             "S1=uno\r\nS2=due \xE8 pi\xF9\r\nS3=tre\r\nS4=never shown\r\n";

TEST_F(HintTest, StartsWithTheIntroduction)
{
    WriteIni(ThreeTips);
    TFrmHint hint;
    EXPECT_EQ(hint.windowTitle(), QStringLiteral("Lo sapevi che..."));
    EXPECT_EQ(hint.HintCount(), 3);
    EXPECT_EQ(hint.HintIndex(), 0);
    // The introduction is not in the file. It belongs to index 0 before the first click, with both
    // buttons enabled.
    EXPECT_EQ(Shown(hint.StaticText),
              QStringLiteral("Ecco alcuni suggerimenti per facilitare l'uso del programma"));
    EXPECT_TRUE(hint.BtnSucc->isEnabled());
    EXPECT_TRUE(hint.BtnPrec->isEnabled());
    EXPECT_EQ(hint.size(), QSize(369, 252));
    EXPECT_FALSE(hint.isModal());
}

TEST_F(HintTest, SteppingThroughThreeTips)
{
    WriteIni(ThreeTips);
    TFrmHint hint;
    // Arriving at the last tip leaves BtnSucc enabled; it is the click after that which disables
    // it. A step the other way enables it again, and BtnPrec does the same at tip 1.
    ClickThrough(hint, {
        {TClick::Succ, 1, "uno", true, true},
        {TClick::Succ, 2, "due è più", true, true},
        {TClick::Succ, 3, "tre", true, true},
        // The extra click undoes itself and disables the button.
        {TClick::Succ, 3, "tre", false, true},
        {TClick::Succ, 3, "tre", false, true}, // disabled: nothing happens
        {TClick::Prec, 2, "due è più", true, true},
        {TClick::Prec, 1, "uno", true, true},
        {TClick::Prec, 1, "uno", true, false},
        {TClick::Succ, 2, "due è più", true, true},
    });
}

TEST_F(HintTest, BackBeforeAnyTipShowsS0)
{
    // The first [Hint] section has no S0 and a later one, spelled differently, has. The empty text
    // expected below shows that the two are not merged.
    WriteIni(ThreeTips + "[hint]\r\nS0=second section is never read\r\n");
    TFrmHint hint;
    ClickThrough(hint, {
        {TClick::Prec, 0, "", true, false},
        {TClick::Succ, 1, "uno", true, true},
    });
}

TEST_F(HintTest, WithoutAFileTheButtonsTakeTurns)
{
    TFrmHint hint;
    EXPECT_EQ(hint.HintCount(), 0);
    // With a count of 0 both directions are at their end at once: each click disables its own
    // button, enables the other and leaves the index at 0.
    ClickThrough(hint, {
        {TClick::Succ, 0, "", false, true},
        {TClick::Prec, 0, "", true, false},
        {TClick::Succ, 0, "", false, true},
        {TClick::Prec, 0, "", true, false},
    });
}

TEST_F(HintTest, HintNumberReadings)
{
    struct TCase {
        QByteArray Value;
        int Count;
    };
    // Blanks and quotes around the number are dropped and hexadecimal is accepted. A value that is
    // not wholly a number counts as 0, so "3 tips" does not give 3, while -2 is kept as it is.
    const std::vector<TCase> cases{
        {"2", 2}, {" 0x3 ", 3}, {"\"4\"", 4}, {"tre", 0}, {"3 tips", 0}, {"", 0}, {"-2", -2},
    };
    for (const TCase& c : cases) {
        // Section and key are spelled in other cases than elsewhere, so this also checks that case
        // does not matter. The count is read at creation, hence a new window for each value.
        WriteIni("[GENERALE]\nhintnumber=" + c.Value + "\n");
        TFrmHint hint;
        EXPECT_EQ(hint.HintCount(), c.Count) << c.Value.toStdString();
    }
}

TEST_F(HintTest, TipEditedInTheFileShowsAtTheNextStep)
{
    WriteIni(ThreeTips);
    TFrmHint hint;
    ClickThrough(hint, {{TClick::Succ, 1, "uno", true, true}});
    // The new file allows one tip, yet the step to tip 2 must succeed, with the text written just
    // now.
    WriteIni("[Generale]\r\nHintNumber=1\r\n[Hint]\r\nS1=uno\r\nS2=nuovo\r\n");
    // The count stays as read at creation.
    ClickThrough(hint, {{TClick::Succ, 2, "nuovo", true, true}});
}

TEST_F(HintTest, CloseHidesAndKeepsTheState)
{
    WriteIni(ThreeTips);
    TFrmHint hint;
    hint.show();
    ClickThrough(hint, {{TClick::Succ, 1, "uno", true, true}, {TClick::Prec, 1, "uno", true, false}});
    // Hiding must not reset anything: tip 1 and the disabled BtnPrec are still there when the
    // window is shown again, and after the close box the next step goes on to tip 2.
    QTest::mouseClick(hint.Button3, Qt::LeftButton);
    EXPECT_FALSE(hint.isVisible());
    hint.show();
    EXPECT_EQ(Shown(hint.StaticText), QStringLiteral("uno"));
    EXPECT_FALSE(hint.BtnPrec->isEnabled());
    // The close box hides it too.
    hint.close();
    EXPECT_FALSE(hint.isVisible());
    hint.show();
    ClickThrough(hint, {{TClick::Succ, 2, "due è più", true, true}});
}

TEST_F(HintTest, AmpersandMarksAnAccessKey)
{
    struct TCase {
        QString Caption;
        QString Shown;
        std::vector<int> Underlined; // positions in the shown text
    };
    // A single & underlines the character after it, && stands for one &, and an & at the very end
    // vanishes. In "a &b &&c&" the b lands at position 2 of "a b &c". In the markup case the tags
    // and F2 take positions 0 to 8 and two blanks 9 and 10, so the marked blank is 11.
    const std::vector<TCase> cases{
        {QStringLiteral("&Taglia"), QStringLiteral("Taglia"), {0}},
        {QStringLiteral("Copia && Incolla"), QStringLiteral("Copia & Incolla"), {}},
        {QStringLiteral("a &b &&c&"), QStringLiteral("a b &c"), {2}},
        // Markup stays text; a marked blank is an underlined blank.
        {QStringLiteral("<b>F2</b>  &  F3"), QStringLiteral("<b>F2</b>    F3"), {11}},
        {QStringLiteral("&&&x"), QStringLiteral("&x"), {1}},
    };
    for (const TCase& c : cases) {
        QTextDocument document;
        document.setHtml(TFrmHint::CaptionToRichText(c.Caption));
        EXPECT_EQ(document.toPlainText(), c.Shown) << c.Caption.toStdString();
        const QTextBlock block = document.firstBlock();
        for (int i = 0; i < c.Shown.size(); ++i) {
            QTextCursor cursor(&document);
            // A cursor reports the format of the character before it, so character i is examined
            // from position i + 1.
            cursor.setPosition(block.position() + i + 1);
            const bool expected = std::find(c.Underlined.begin(), c.Underlined.end(), i) != c.Underlined.end();
            EXPECT_EQ(cursor.charFormat().fontUnderline(), expected) << c.Caption.toStdString() << " at " << i;
        }
    }
}

TEST_F(HintTest, TipWithMarkersInTheFile)
{
    WriteIni("[Generale]\r\nHintNumber=1\r\n[Hint]\r\nS1=Premi &F5 per la griglia && le linee\r\n");
    TFrmHint hint;
    QTest::mouseClick(hint.BtnSucc, Qt::LeftButton);
    EXPECT_EQ(Shown(hint.StaticText), QStringLiteral("Premi F5 per la griglia & le linee"));
    // The plain text would be the same without the underline, so the label's markup is checked as
    // well.
    EXPECT_TRUE(hint.StaticText->text().contains(QStringLiteral("<u>F</u>")));
}

} // namespace
