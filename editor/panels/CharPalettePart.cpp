/*
 * Puts a scrollable character palette in a dock and keeps its recent characters in step with the
 * current one. A choice goes from the palette to FContext.Char, whose Chosen signal comes back
 * here to note the character and save the list. Stepping takes the same path with FSteppingRecent
 * set, so the list being walked is not reordered.
 */
#include "CharPalettePart.h"

#include "CharPalette.h"
#include "CommandGuard.h"
#include "StringGrid.h"
#include "TextEncoding.h"
#include "UserSettings.h"
#include "drawtools/CurrentChar.h"
#include "window/EditorContext.h"
#include "window/PanelDock.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollArea>

TCharPalettePart::TCharPalettePart(TEditorContext& context)
    : QObject(&context.Window)
    , FContext(context)
{
    FCharPalette = new TCharPalette;
    std::vector<char32_t> recent;
    for (const char32_t ch : UserSettings::RecentChars().toUcs4())
        recent.push_back(ch);
    FCharPalette->SetRecent(std::move(recent));
    FCharPalette->OnChoose = [this](char32_t ch) { RunGuarded([&] { FContext.Char.Set(ch); }); };
    // Enter in the field gives the keyboard back to the grid.
    connect(FCharPalette->Field(), &QLineEdit::returnPressed, this, [this] { FContext.Grid.setFocus(); });
    connect(&context.Char, &TCurrentChar::Chosen, this, [this](const std::string& text) {
        if (text.empty() || FSteppingRecent)
            return;
        // Only the first character of the text is noted: "ab" counts as a use of "a".
        std::size_t pos = 0;
        FCharPalette->NoteUsed(NextUtf8Char(text, pos));
        SaveRecentChars();
    });

    auto* scroll = new QScrollArea;
    scroll->setWidget(FCharPalette);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A narrow window narrows the panel (it scrolls) rather than widening the window.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setMinimumWidth(60);
    scroll->setFocusPolicy(Qt::NoFocus);
    DockCaratteri = AddPanelDock(context.Window, QStringLiteral("Caratteri"), scroll);

    QMainWindow& window = context.Window;
    RecentePrecedente1 = new QAction(QStringLiteral("Carattere recente precedente"), &window);
    RecentePrecedente1->setObjectName(QStringLiteral("RecentePrecedente1"));
    RecentePrecedente1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp));
    RecenteSuccessivo1 = new QAction(QStringLiteral("Carattere recente successivo"), &window);
    RecenteSuccessivo1->setObjectName(QStringLiteral("RecenteSuccessivo1"));
    RecenteSuccessivo1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown));
    // The latest character comes first in the list, so the previous one lies one place further on,
    // hence +1.
    connect(RecentePrecedente1, &QAction::triggered, this, [this] { RunGuarded([&] { StepRecentChar(1); }); });
    connect(RecenteSuccessivo1, &QAction::triggered, this, [this] { RunGuarded([&] { StepRecentChar(-1); }); });
    // These actions are in no menu, and Qt answers a shortcut only for an action added to a
    // widget.
    window.addAction(RecentePrecedente1);
    window.addAction(RecenteSuccessivo1);
    context.Menus.View->addSeparator();
    // The dock's own action follows its visibility, so the tick stays right when the panel is
    // closed by other means.
    QAction* shown = DockCaratteri->toggleViewAction();
    shown->setText(QStringLiteral("&Caratteri"));
    context.Menus.View->addAction(shown);
}

void TCharPalettePart::StepRecentChar(int steps)
{
    if (const std::optional<char32_t> ch = FCharPalette->StepRecent(steps)) {
        // The flag has to be up while Set runs, since Chosen is handled during that call; it is
        // restored even when Set throws.
        const QScopedValueRollback<bool> stepping(FSteppingRecent, true);
        FContext.Char.Set(*ch);
    }
}

void TCharPalettePart::SaveRecentChars()
{
    QString chars;
    // A character above U+FFFF takes two QChars here, and toUcs4 in the constructor joins them
    // again.
    for (const char32_t ch : FCharPalette->Recent())
        chars += QString::fromUcs4(&ch, 1);
    UserSettings::SetRecentChars(chars);
}
