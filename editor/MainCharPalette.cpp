// The "Caratteri" palette beside the tool bands, and the keys that step
// through its recent characters.
#include "Main.h"

#include "CharPalette.h"
#include "CommandGuard.h"
#include "StringGrid.h"
#include "TextEncoding.h"
#include "UserSettings.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScopedValueRollback>

// Builds the dock of characters and routes both a choice in the palette and a step through the
// recent ones to SetCurrentChar. The recent characters are loaded from the user settings here and
// written back by SaveRecentChars. The menu bar must already hold Visualizza, or the dock gets no
// menu entry.
void TFrmMain::BuildCharPalette()
{
    FCharPalette = new TCharPalette;
    std::vector<char32_t> recent;
    for (const char32_t ch : UserSettings::RecentChars().toUcs4())
        recent.push_back(ch);
    FCharPalette->SetRecent(std::move(recent));
    FCharPalette->OnChoose = [this](char32_t ch) { RunGuarded([&] { SetCurrentChar(ch); }); };
    // Enter in the field gives the keyboard back to the grid.
    connect(FCharPalette->Field(), &QLineEdit::returnPressed, this, [this] { StringGrid1->setFocus(); });

    auto* scroll = new QScrollArea;
    scroll->setWidget(FCharPalette);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A narrow window narrows the panel (it scrolls) rather than widening the window.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setMinimumWidth(60);
    scroll->setFocusPolicy(Qt::NoFocus);
    DockCaratteri = AddPanelDock(QStringLiteral("Caratteri"), scroll);

    RecentePrecedente1 = new QAction(QStringLiteral("Carattere recente precedente"), this);
    RecentePrecedente1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp));
    RecenteSuccessivo1 = new QAction(QStringLiteral("Carattere recente successivo"), this);
    RecenteSuccessivo1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown));
    connect(RecentePrecedente1, &QAction::triggered, this, [this] { RunGuarded([&] { StepRecentChar(1); }); });
    connect(RecenteSuccessivo1, &QAction::triggered, this, [this] { RunGuarded([&] { StepRecentChar(-1); }); });
    // The actions are in no menu, so adding them to the window is what makes their shortcuts work.
    addAction(RecentePrecedente1);
    addAction(RecenteSuccessivo1);
    for (QAction* menu : menuBar()->actions())
        if (menu->menu() && menu->text() == QLatin1String("&Visualizza")) {
            menu->menu()->addSeparator();
            QAction* shown = DockCaratteri->toggleViewAction();
            shown->setText(QStringLiteral("&Caratteri"));
            menu->menu()->addAction(shown);
        }
}

QDockWidget* TFrmMain::AddPanelDock(const QString& title, QWidget* panel)
{
    auto* dock = new QDockWidget(title, this);
    // QMainWindow::saveState and restoreState identify docks by object name, so a title such as
    // "Caratteri", giving "DockCaratteri", must be unique and stay stable.
    dock->setObjectName(QStringLiteral("Dock") + title);
    dock->setWidget(panel);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    return dock;
}

// Encodes the code point as UTF-8 and passes it to the string overload.
void TFrmMain::SetCurrentChar(char32_t ch)
{
    std::string text;
    AppendUtf8(text, ch);
    SetCurrentChar(text);
}

void TFrmMain::StepRecentChar(int steps)
{
    if (const std::optional<char32_t> ch = FCharPalette->StepRecent(steps)) {
        // FSteppingRecent is true while SetCurrentChar runs, and the rollback restores it even if
        // that throws. When StepRecent gives no character, the current one stays.
        const QScopedValueRollback<bool> stepping(FSteppingRecent, true);
        SetCurrentChar(*ch);
    }
}

// The characters are stored as one string without separators. One beyond U+FFFF takes two UTF-16
// units in it, and toUcs4 joins them again on loading.
void TFrmMain::SaveRecentChars()
{
    QString chars;
    for (const char32_t ch : FCharPalette->Recent())
        chars += QString::fromUcs4(&ch, 1);
    UserSettings::SetRecentChars(chars);
}
