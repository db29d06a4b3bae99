// The File menu's standard keys, checked against the keys the grid uses.
#include "EditorFixture.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fstream>

namespace {

struct TShortcutRow {
    const char* Name;
    // A pointer to member lets the rows be built before any window exists; each test applies it to
    // its own Frm.
    QAction* TFrmMain::*Action;
    QKeySequence Keys;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when it describes
// the parameter, instead of dumping its raw bytes.
void PrintTo(const TShortcutRow& row, std::ostream* os) { *os << row.Name; }

class FileShortcut : public EditorFixture, public ::testing::WithParamInterface<TShortcutRow> {};

TEST_P(FileShortcut, IsShownAndWorksFromTheGrid)
{
    const TShortcutRow& row = GetParam();
    QAction* action = Frm.get()->*row.Action;
    EXPECT_TRUE(action->shortcuts().contains(row.Keys)) << action->text().toStdString();
    // Every dialog the command may ask is cancelled.
    Dialogs->OpenAnswers.push_back(std::nullopt);
    Dialogs->SaveAnswers.push_back(std::nullopt);
    // The spy must exist before the key is sent. A count of 1 also rules out a key shared by two
    // enabled actions, because Qt then reports an ambiguous shortcut and triggers neither.
    QSignalSpy triggered(action, &QAction::triggered);
    // A QKeySequence can hold several key combinations; each row has just one, so element 0 is the
    // whole shortcut, split below into key and modifiers for keyClick.
    const QKeyCombination key = row.Keys[0];
    QTest::keyClick(Grid(), key.key(), key.keyboardModifiers());
    EXPECT_EQ(triggered.count(), 1);
}

// The lambda turns Name into the test's suffix, as in
// Keys/FileShortcut.IsShownAndWorksFromTheGrid/Nuovo, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileShortcut,
    ::testing::Values(
        TShortcutRow{"Nuovo", &TFrmMain::Nuovo1, QKeySequence(Qt::CTRL | Qt::Key_N)},
        TShortcutRow{"Apri", &TFrmMain::Apri1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        TShortcutRow{"Salva", &TFrmMain::Salva1, QKeySequence(Qt::CTRL | Qt::Key_S)},
        TShortcutRow{"SalvaConNome", &TFrmMain::Salvaconnome1,
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        TShortcutRow{"Esci", &TFrmMain::Esci1, QKeySequence(Qt::CTRL | Qt::Key_Q)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every key the grid acts on, as TStringGrid and the editor's key handler read them.
const QKeySequence GridKeys[] = {
    Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_Home, Qt::Key_End,
    Qt::CTRL | Qt::Key_Up, Qt::CTRL | Qt::Key_Down, Qt::CTRL | Qt::Key_Left,
    Qt::CTRL | Qt::Key_Right, Qt::CTRL | Qt::Key_PageUp, Qt::CTRL | Qt::Key_PageDown,
    Qt::CTRL | Qt::Key_Home, Qt::CTRL | Qt::Key_End,
    Qt::SHIFT | Qt::Key_Up, Qt::SHIFT | Qt::Key_Down, Qt::SHIFT | Qt::Key_Left,
    Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Home, Qt::SHIFT | Qt::Key_End,
    Qt::Key_Escape, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F2, Qt::Key_F3, Qt::Key_F5,
    Qt::SHIFT | Qt::Key_F10, Qt::SHIFT | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Delete,
    Qt::CTRL | Qt::Key_Insert, Qt::CTRL | Qt::Key_Delete, Qt::SHIFT | Qt::Key_F2,
    Qt::CTRL | Qt::Key_F3,
};

using DesktopKeys = EditorFixture;

TEST_F(DesktopKeys, NoMenuShortcutTakesAGridKey)
{
    // findChildren searches the whole object tree, so actions owned by nested objects are checked
    // too; one without shortcuts adds no checks.
    for (const QAction* action : Frm->findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            for (const QKeySequence& key : GridKeys)
                EXPECT_NE(shortcut, key) << action->text().toStdString() << " takes "
                                         << key.toString().toStdString();
            // Typed characters reach the grid without Ctrl; no shortcut is a bare character.
            const QKeyCombination first = shortcut[0];
            // Qt numbers the keys that type no character from Key_Escape (0x01000000) upwards.
            // Ctrl+S passes by its modifier and a plain F2 by its value, while N (0x4E) fails,
            // with Shift or without.
            EXPECT_TRUE(first.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
                        first.key() >= Qt::Key_Escape)
                << action->text().toStdString();
        }
    }
}

TEST_F(DesktopKeys, GridKeysStillMoveTheCursor)
{
    Key(Qt::Key_End, Qt::ControlModifier);
    // Columns and rows count from 0, so the last is the count less one; Ctrl+Home below stops at
    // 1, not 0.
    EXPECT_EQ(Grid()->Col(), Grid()->ColCount() - 1);
    EXPECT_EQ(Grid()->Row(), Grid()->RowCount() - 1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Grid()->Col(), 1);
    EXPECT_EQ(Grid()->Row(), 1);
}

TEST_F(DesktopKeys, CtrlSSavesTheNamedDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("pic.txt");
    ChooseInsertWithColours();
    Key(Qt::Key_Right);
    // Without a modified document first, the later "Salvato" would not show that the save did
    // anything.
    ASSERT_EQ(State(), QStringLiteral("Modificato"));
    Dialogs->SaveAnswers.push_back(name);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(State(), QStringLiteral("Salvato"));
    EXPECT_TRUE(QFileInfo(name).isFile());
    Key(Qt::Key_Right);
    Key(Qt::Key_S, Qt::ControlModifier); // the second save asks nothing
    EXPECT_TRUE(Dialogs->SaveAnswers.empty());
    // The only queued answer goes to the first save, so the empty queue alone proves little; the
    // single recorded filter shows that no second dialog was opened.
    EXPECT_EQ(Dialogs->SaveFilters.size(), 1);
    EXPECT_EQ(State(), QStringLiteral("Salvato"));
}

} // namespace
