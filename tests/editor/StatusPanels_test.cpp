// The status panels that follow the document: the encoding a save would
// write (and its check mark in the reopen menu), the file name elided in the
// middle with the whole path as tooltip, and the zoom.
#include "DocumentsFixture.h"
#include "WindowParts.h"

#include "StatusBar.h"
#include "StringGrid.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>

#include <functional>

namespace {

// The settings file is removed on both sides of a test, so that what one test leaves in it does
// not reach the next.
class StatusPanels : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        QFile::remove(UserSettings::FileName());
        WriteFile(Path("frasi.txt"), "Ciao a tutti!\r\n");
    }
    void TearDown() override
    {
        TDocumentsFixture::TearDown();
        QFile::remove(UserSettings::FileName());
    }
    QString Encoding() { return Form().FPanelEncoding->text(); }
    // The insert tool paints `ch` into the cell right of the cursor.
    void PaintRight(const char* ch)
    {
        Form().TBEdit->setChecked(true);
        // setChecked() does not emit clicked(), so the click handler is called by hand to make the
        // insert tool the active one.
        Form().TBSelectClick(Form().TBEdit);
        Form().SetCurrentChar(ch);
        QTest::keyClick(Form().StringGrid1, Qt::Key_Right);
    }
    void PasteForeign(const char* irc)
    {
        // Only plain text goes on the clipboard, as if copied in another program.
        QApplication::clipboard()->setText(QString::fromUtf8(irc));
        Choose(Form().Incolla1);
        QTest::keyClick(Form().StringGrid1, Qt::Key_Return); // placed where it floats
    }
    void Phrase(const char* text)
    {
        // The answer is queued first because the dialog asks for it while Choose is still running.
        FDialogs.InputAnswers.push_back(QString::fromUtf8(text));
        Choose(Form().Frase1);
    }
    void Open(const QString& path)
    {
        FDialogs.OpenAnswers.push_back(path);
        Choose(Form().Apri1);
    }
};

TEST_F(StatusPanels, TheEncodingPanelFollowsEveryStep)
{
    QUndoStack& history = *Form().FUndoStack;
    struct TStep {
        const char* What;
        std::function<void()> Do;
        const char* Encoding;
    };
    const std::vector<TStep> steps = {
        {"a new document", [] {}, "ANSI"},
        {"paint \u00E0", [&] { PaintRight("\u00E0"); }, "ANSI"},
        {"paint \u2580", [&] { PaintRight("\u2580"); }, "UTF-8"},
        {"undo", [&] { history.undo(); }, "ANSI"},
        {"redo", [&] { history.redo(); }, "UTF-8"},
        {"the select tool", [&] { QTest::keyClick(Form().StringGrid1, Qt::Key_Escape); }, "UTF-8"},
        {"narrower than the block", [&] { Form().SELarghezza->setValue(2); }, "ANSI"},
        {"wide again", [&] { Form().SELarghezza->setValue(20); }, "UTF-8"},
        {"undo all", [&] { while (history.canUndo()) history.undo(); }, "ANSI"},
        {"paste \u2584", [&] { PasteForeign("\x03" "4,1\u2584\u2584"); }, "UTF-8"},
        {"undo the paste", [&] { history.undo(); }, "ANSI"},
        {"phrase with \u20AC", [&] { Phrase("pi\u00F9 \u20AC"); }, "ANSI"},
        {"phrase with \u2588", [&] { Phrase("ciao \u2588"); }, "UTF-8"},
        {"cut it", [&] { Select(1, 1, 10, 1); Choose(Form().Taglia1); }, "ANSI"},
        {"undo the cut", [&] { history.undo(); }, "UTF-8"},
        {"saved as UTF-8", [&] {
             FDialogs.SaveAnswers.push_back(Path("saved.txt"));
             Choose(Form().Salvaconnome1);
         }, "UTF-8"},
        {"undone after the save: still written as UTF-8", [&] { history.undo(); }, "UTF-8"},
    };
    for (const TStep& step : steps) {
        step.Do();
        const bool utf8 = std::string(step.Encoding) == "UTF-8";
        EXPECT_EQ(Encoding(), step.Encoding) << step.What;
        // Both items are checked on every step, so a menu with two check marks, or with none,
        // fails as well.
        EXPECT_EQ(Form().RiapriUtf81->isChecked(), utf8) << step.What;
        EXPECT_EQ(Form().RiapriAnsi1->isChecked(), !utf8) << step.What;
    }
    EXPECT_TRUE(Failures().isEmpty());
}

TEST_F(StatusPanels, TheReopenMenuChecksTheEncodingInUse)
{
    WriteFile(Path("blocks.txt"), "\u2580\u2584\r\n");
    struct TStep {
        QAction* Action;
        std::optional<TDialogs::TMsgButton> Answer; // to "lose the changes?"
        const char* Encoding;
    };
    Open(Path("blocks.txt"));
    EXPECT_TRUE(Form().RiapriUtf81->isChecked());
    // The rows run in order on one document. The last one reopens in the encoding already in use:
    // its check must stay on, where a plain toggle would turn it off.
    const std::vector<TStep> steps = {
        {Form().RiapriAnsi1, std::nullopt, "ANSI"},
        {Form().RiapriUtf81, std::nullopt, "UTF-8"},
        {Form().RiapriAnsi1, TDialogs::TMsgButton::No, "UTF-8"}, // kept: the check goes back
        {Form().RiapriAnsi1, TDialogs::TMsgButton::Yes, "ANSI"},
        {Form().RiapriAnsi1, std::nullopt, "ANSI"},
    };
    for (const TStep& step : steps) {
        // Rows without an answer reopen an unmodified document and expect no question. For the
        // others the state word is set by hand, which makes the document count as modified without
        // changing a cell.
        if (step.Answer) {
            Form().SetStateWord(QStringLiteral("Modificato"));
            FDialogs.MessageAnswers.push_back(*step.Answer);
        }
        Choose(step.Action);
        const bool utf8 = std::string(step.Encoding) == "UTF-8";
        EXPECT_EQ(Encoding(), step.Encoding) << step.Action->text().toStdString();
        EXPECT_EQ(Form().RiapriUtf81->isChecked(), utf8);
        EXPECT_EQ(Form().RiapriAnsi1->isChecked(), !utf8);
    }
}

TEST_F(StatusPanels, TheFileNameIsElidedInTheMiddleWithTheWholePathAsTooltip)
{
    TStatusPanel* panel = Form().FPanelFile;
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    Form().resize(900, Form().height()); // room for every panel's own width
    const QString deep = QStringLiteral("/home/utente/disegni/") + QString(30, QLatin1Char('x')) +
                         QStringLiteral("/archivio/") + QString(40, QLatin1Char('y')) +
                         QStringLiteral("/tramonto sul mare.txt");
    // The four names are a short one that should fit, a path with several folders, the empty name,
    // and one of 120 equal letters with no folder to cut at.
    const QStringList names = {QStringLiteral("/tmp/a.txt"), deep, QString(),
                               QStringLiteral("/") + QString(120, QLatin1Char('z')) +
                                   QStringLiteral("fine.txt")};
    for (const QString& name : names) {
        panel->setText(name);
        // Lets pending layout and paint work finish before the text and the widths are measured.
        QApplication::processEvents();
        const QString shown = panel->ShownText();
        EXPECT_EQ(panel->width(), 200) << "the panel keeps its width";
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
        // The expected result is chosen by measuring the name in the panel's own font, so the test
        // does not depend on which font is installed.
        if (panel->fontMetrics().horizontalAdvance(name) <= panel->contentsRect().width()) {
            EXPECT_EQ(shown, name);
        } else {
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            // Splits at the first ellipsis: field 0 is the text before it, and fields from 1 on
            // are everything after. Both pieces must be a true start and a true end of the name,
            // so nothing but the middle may be missing.
            const QString head = shown.section(QChar(0x2026), 0, 0);
            const QString tail = shown.section(QChar(0x2026), 1);
            EXPECT_TRUE(name.startsWith(head)) << shown.toStdString();
            EXPECT_TRUE(name.endsWith(tail)) << shown.toStdString();
            // Four characters are the length of ".txt", the least that must remain of the end.
            EXPECT_GE(tail.size(), 4) << "the file name's end shows";
        }
        if (name.isEmpty())
            continue;
        const QPoint at = panel->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, panel->mapToGlobal(at));
        // The event is sent directly, so there is no hover delay to wait for and the tooltip can
        // be read at once. No visible tooltip counts as an empty text, which cannot equal the
        // names that get this far.
        QApplication::sendEvent(panel, &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), name) << name.toStdString();
        QToolTip::hideText();
    }
}

// The line length's panel takes the room the other panels leave: its count
// shows at the window's first width, and a note in a wide window.
TEST_F(StatusPanels, TheLineLengthPanelShowsItsText)
{
    TStatusPanel* panel = Form().FPanelLineBytes;
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    // Read before the pending events run, so that a panel pushing the window wider would show as a
    // difference.
    const int firstWidth = Form().width();
    QApplication::processEvents();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
        << panel->text().toStdString();
    EXPECT_EQ(Form().width(), firstWidth) << "the panel never widens the window";

    Form().resize(1200, Form().height());
    // The note replaces the panel's text, and the tooltip has to follow it.
    Form().ShowPanelNote(QStringLiteral("Incollate 19 x 15 celle di 60 x 150"));
    QApplication::processEvents();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width());
    EXPECT_EQ(panel->toolTip(), panel->text());
}

TEST_F(StatusPanels, TheZoomPanelShowsTheZoom)
{
    const TStatusPanel* panel = Form().FPanelZoom;
    EXPECT_EQ(panel->text(), "100%");
    struct TStep {
        QAction* Action;
        const char* Shown;
    };
    // The levels are not evenly spaced: from 100% the panel goes to 125% and 150% upwards, but to
    // 75% and then 67% downwards. The steps build on each other and end at 67%, which the
    // recreated form must show.
    const std::vector<TStep> steps = {
        {ActionOf(Form(), "Ingrandisci1"), "125%"}, {ActionOf(Form(), "Ingrandisci1"), "150%"}, {ActionOf(Form(), "Riduci1"), "125%"},
        {ActionOf(Form(), "DimensioneNormale1"), "100%"}, {ActionOf(Form(), "Riduci1"), "75%"}, {ActionOf(Form(), "Riduci1"), "67%"},
    };
    for (const TStep& step : steps) {
        Choose(step.Action);
        EXPECT_EQ(panel->text(), step.Shown);
        // The panel must have room for "400%" at every level, not just for the text it shows now.
        EXPECT_TRUE(panel->Fits(QStringLiteral("400%")));
    }
    RecreateForm();
    EXPECT_EQ(Form().FPanelZoom->text(), "67%") << "the remembered zoom";
    // Back to 100%, so that the remembered zoom is not left at 67%.
    Choose(ActionOf(Form(), "DimensioneNormale1"));
}

} // namespace
