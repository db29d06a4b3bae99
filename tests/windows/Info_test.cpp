/*
 * Checks the about window: its title that runs as a marquee, the home page button, and the texts
 * on its four pages. The fixture points the program folder at an empty temporary folder, so the
 * defaults apply unless a test calls WriteIni before it creates TFrmAbout. Addresses go to an
 * opener set by the test and not to a browser. The marquee is stepped by calling TimerTimer
 * directly, or by the real timer while ShowForAWhile keeps the window open.
 */
#include "Info.h"

#include "ProgramFolder.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The part of the title before the address; the blank at its end separates the two.
const QString Sentence = QStringLiteral("Programma realizzato da Quellmar... visitate la mia home page su ");

class AboutTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    AboutTest() { SetProgramFolder(Dir.path()); }
    ~AboutTest() override { SetProgramFolder(QString()); }

    void WriteIni(const QByteArray& text)
    {
        QFile file(Dir.filePath(QStringLiteral("Tesselvo.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// Moves the first characters to the end: "abcd" after 1 step is "bcda", and 5 steps give the same.
// The text must not be empty, because the steps are taken modulo its length.
QString Rotated(const QString& text, qsizetype steps)
{
    steps %= text.size();
    return text.mid(steps) + text.left(steps);
}

// How many marquee steps lie between the starting title and this one.
qsizetype StepsFrom(const QString& start, const QString& title)
{
    // Tries the rotations from 0 up and returns the first that fits, so the result is below the
    // title's length and full turns are lost. A title that is no rotation of start gives -1.
    for (qsizetype n = 0; n < start.size(); ++n) {
        if (Rotated(start, n) == title)
            return n;
    }
    return -1;
}

TEST_F(AboutTest, TitleAndButtonUseTheDefaultHomePage)
{
    TFrmAbout about;
    std::vector<QUrl> opened;
    about.SetUrlOpener([&](const QUrl& url) { opened.push_back(url); return true; });

    // Without a settings file the title starts with 31 blanks and shows the address with its final
    // slash, while the address handed to the opener below has none.
    EXPECT_EQ(about.windowTitle(),
              QString(31, QLatin1Char(' ')) + Sentence + QStringLiteral("https://tesselvo.example.org/"));
    about.PageControl1->setCurrentWidget(about.TabSheet3);
    QTest::mouseClick(about.Button1, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://tesselvo.example.org")));
}

TEST_F(AboutTest, HomePageComesFromTheSettingsFile)
{
    // The blanks around the equals sign and the quotes must not end up in the address.
    WriteIni("[Generale]\r\nHomePage = \"http://127.0.0.1:8080/quellmar/\"\r\n");
    TFrmAbout about;
    std::vector<QUrl> opened;
    // Reports a failed opening this time; there must still be exactly one call.
    about.SetUrlOpener([&](const QUrl& url) { opened.push_back(url); return false; });

    EXPECT_TRUE(about.windowTitle().endsWith(Sentence + QStringLiteral("http://127.0.0.1:8080/quellmar/")));
    about.Button1Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://127.0.0.1:8080/quellmar"));
}

TEST_F(AboutTest, MarqueeStepMovesTheFirstCharacterToTheEnd)
{
    TFrmAbout about;
    const QString start = about.windowTitle();
    about.TimerTimer();
    EXPECT_EQ(about.windowTitle(), start.mid(1) + start.front());
    // One step has been made and the loop makes size - 1 more, so the title is back at the start
    // after exactly one full turn. For three characters that is 1 + 2 steps. That no earlier title
    // equals the start is what makes the step counts from StepsFrom unambiguous.
    for (qsizetype n = 1; n < start.size(); ++n) {
        EXPECT_NE(about.windowTitle(), start) << "after " << n << " steps";
        about.TimerTimer();
    }
    EXPECT_EQ(about.windowTitle(), start);

    // An empty title has no first character to move, so a step must leave it empty.
    about.setWindowTitle(QString());
    about.TimerTimer();
    EXPECT_EQ(about.windowTitle(), QString());
}

// Shows the window modally through the menu's path and closes it with the OK
// button after a few marquee steps; returns how many steps ran.
int ShowForAWhile(TFrmAbout& about)
{
    // ShowModalWithMarquee blocks until the window closes, so everything that has to happen
    // meanwhile is set up as timers beforehand and runs inside its event loop.
    int steps = 0;
    const QMetaObject::Connection counter =
        QObject::connect(about.Timer, &QTimer::timeout, [&] { ++steps; });
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Looks every 20 ms and clicks once at least three steps have run, so the count returned
        // may be higher than 3.
        if (steps >= 3 && about.isVisible())
            QTest::mouseClick(about.BitBtn1, Qt::LeftButton);
    });
    closer.start();
    // Closes with a rejected result, so a caller that expects Accepted notices when this fallback
    // had to step in.
    QTimer::singleShot(5000, &about, &QDialog::reject); // never hang
    about.ShowModalWithMarquee();
    // The handler refers to the local variable steps, so it must be gone before this function
    // returns.
    QObject::disconnect(counter);
    return steps;
}

TEST_F(AboutTest, MarqueeRunsOnlyWhileShownAndResumesWhereItStopped)
{
    TFrmAbout about;
    const QString start = about.windowTitle();
    EXPECT_FALSE(about.Timer->isActive());
    EXPECT_EQ(about.Timer->interval(), 0);
    about.PageControl1->setCurrentWidget(about.TabSheet4);

    const int first = ShowForAWhile(about);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_GE(first, 3);
    EXPECT_FALSE(about.Timer->isActive());
    EXPECT_EQ(about.Timer->interval(), 0);
    // The title must have moved by exactly as many steps as the timer fired. This holds as long as
    // the first showing takes less than one full turn.
    EXPECT_EQ(StepsFrom(start, about.windowTitle()), first);

    // Closed: the title stands still.
    const QString stopped = about.windowTitle();
    // Long enough for a timer still running to change the title.
    QTest::qWait(250);
    EXPECT_EQ(about.windowTitle(), stopped);

    // Shown again: it goes on from where it stopped, on the page last chosen.
    const int second = ShowForAWhile(about);
    // StepsFrom counts from the original title, so both showings add up, modulo the length: with
    // 100 characters, 60 and 50 steps would read as 10.
    EXPECT_EQ(StepsFrom(start, about.windowTitle()), (first + second) % start.size());
    EXPECT_EQ(about.PageControl1->currentWidget(), about.TabSheet4);
}

TEST_F(AboutTest, PagesHoldTheirTexts)
{
    TFrmAbout about;
    struct TPage {
        QWidget* Sheet;
        QPlainTextEdit* Memo;
        QString Caption;
        int Lines;
        QString FirstLine;
    };
    const std::vector<TPage> pages{
        {about.TabSheet1, about.Memo1, QStringLiteral("Informazioni Sul Programma"), 16,
         QStringLiteral("Nome:                          Tesselvo")},
        {about.TabSheet2, about.Memo2, QStringLiteral("Funzionamento del programma"), 23,
         QStringLiteral("Con Tesselvo è possibile realizzare file Ascii colorati secondo lo standard IRC, ")},
        {about.TabSheet3, about.Memo3, QStringLiteral("Informazioni sull'autore"), 12,
         QStringLiteral("Per domande sul funzionamento  o su aggiunta di alcune funzionalità potete ")},
        {about.TabSheet4, about.Memo4, QStringLiteral("Novità"), 25, QStringLiteral("Versione 0.4")},
    };
    EXPECT_EQ(about.PageControl1->currentIndex(), 0);
    // Stops the test here if a page is missing, since the loop below asks for four.
    ASSERT_EQ(about.PageControl1->count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TPage& page = pages[static_cast<std::size_t>(i)];
        EXPECT_EQ(about.PageControl1->widget(i), page.Sheet);
        EXPECT_EQ(about.PageControl1->tabText(i), page.Caption);
        EXPECT_TRUE(page.Memo->isReadOnly());
        // A block is one line of the text as written; wrapping on the screen does not add to the
        // count.
        EXPECT_EQ(page.Memo->blockCount(), page.Lines) << page.Caption.toStdString();
        EXPECT_EQ(page.Memo->document()->firstBlock().text(), page.FirstLine);
    }
    // The greeting: four channels, then their server in parentheses.
    const QString channels = about.Memo3->document()->findBlockByNumber(6).text();
    // Block numbers start at 0, so this is the seventh line of the memo. A doubled or trailing
    // blank would yield an empty name and break the count of four.
    const QStringList names = channels.split(QLatin1Char(' '));
    EXPECT_EQ(names.size(), 4);
    for (const QString& name : names)
        EXPECT_TRUE(name.startsWith(QLatin1Char('#')) && name.size() > 1) << name.toStdString();
    // The eighth line, directly below the channels.
    const QString server = about.Memo3->document()->findBlockByNumber(7).text();
    EXPECT_TRUE(server.startsWith(QLatin1Char('(')) && server.endsWith(QLatin1Char(')')));
    EXPECT_EQ(about.Button1->text(), QStringLiteral(">> My Home Page <<"));
    EXPECT_EQ(about.size(), QSize(568, 351));
}

} // namespace
