// Brushes made of cells: "Usa come pennello" (Ctrl+B) and the "Pennelli"
// panel that keeps them across runs.
#include "Main.h"
#include "window/PanelDock.h"
#include "panels/CharPalettePart.h"

#include "BrushList.h"
#include "BrushStore.h"
#include "CommandGuard.h"
#include "Dialogs.h"
#include "Picture.h"
#include "StringGrid.h"
#include "drawtools/ToolDriver.h"
#include "tools/BlockTurn.h"
#include "tools/BrushStamp.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

// Lets a block of grid cells serve as the brush and keeps named blocks in a store, listed in a
// dock panel. The current brush is FBrushBlock, where null means the plain brush; the menu
// command, a click in the list and a turn change it through SetBrushBlock, which updates the label
// and the insert tool. Adding, renaming and deleting change the store, then call ShowBrushNames to
// rebuild the list from it. The character palette's dock and the menus must exist before the panel
// is built.
void TFrmMain::BuildBrushes()
{
    FBrushStore = std::make_unique<TBrushStore>();
    FBrushList = new TBrushList;
    DockPennelli = AddPanelDock(*this, QStringLiteral("Pennelli"), FBrushList);
    tabifyDockWidget(FCharPalettePart->Dock(), DockPennelli);
    FCharPalettePart->Dock()->raise();

    UsaComePennello1 = new QAction(QStringLiteral("Usa come pennello"), this);
    UsaComePennello1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(UsaComePennello1, &QAction::triggered, this, [this] { RunGuarded([&] { UsaComePennello1Click(); }); });
    // Menus are matched by their displayed text, ampersand included, so changing a caption leaves
    // its entry out without any error.
    for (QAction* menu : menuBar()->actions()) {
        if (!menu->menu())
            continue;
        if (menu->text() == QLatin1String("&Modifica"))
            menu->menu()->insertAction(SostituisciColore1, UsaComePennello1);
        if (menu->text() == QLatin1String("&Visualizza")) {
            QAction* shown = DockPennelli->toggleViewAction();
            shown->setText(QStringLiteral("&Pennelli"));
            menu->menu()->addAction(shown);
        }
    }
    PMModSelezione->addAction(UsaComePennello1);

    // itemClicked also fires for the row already current, so clicking it again reloads the stored
    // brush, for example after a turn. Selecting a row from code does not fire it.
    connect(FBrushList->ListaPennelli, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RunGuarded([&] { ChooseKeptBrush(item->text()); }); });
    connect(FBrushList->BTAggiungi, &QPushButton::clicked, this, [this] { RunGuarded([&] { AddBrushClick(); }); });
    connect(FBrushList->BTRinomina, &QPushButton::clicked, this, [this] { RunGuarded([&] { RenameBrushClick(); }); });
    connect(FBrushList->BTElimina, &QPushButton::clicked, this, [this] { RunGuarded([&] { DeleteBrushClick(); }); });
    connect(FBrushList->BTSemplice, &QPushButton::clicked, this,
            [this] { RunGuarded([&] { SetBrushBlock(nullptr); }); });
    ShowBrushNames();
}

// Rebuilds the list from the store and selects the chosen name again by exact match. With an empty
// argument the present selection is kept, if that name still exists.
void TFrmMain::ShowBrushNames(QString chosen)
{
    // The name has to be read before clear(), which deletes the items.
    if (chosen.isEmpty() && FBrushList->ListaPennelli->currentItem())
        chosen = FBrushList->ListaPennelli->currentItem()->text();
    FBrushList->ListaPennelli->clear();
    FBrushList->ListaPennelli->addItems(FBrushStore->Names());
    const QList<QListWidgetItem*> found = FBrushList->ListaPennelli->findItems(chosen, Qt::MatchExactly);
    if (!chosen.isEmpty() && !found.isEmpty())
        FBrushList->ListaPennelli->setCurrentItem(found.front());
    const bool any = FBrushList->ListaPennelli->currentItem() != nullptr;
    FBrushList->BTRinomina->setEnabled(any);
    FBrushList->BTElimina->setEnabled(any);
    FBrushList->BTAggiungi->setEnabled(FBrushBlock != nullptr);
}

// Null selects the plain brush. The block is shared as const, so a turn installs a new picture
// instead of editing this one.
void TFrmMain::SetBrushBlock(std::shared_ptr<const TPicture> brush)
{
    FBrushBlock = std::move(brush);
    FBrushList->LBCorrente->setText(FBrushBlock ? QStringLiteral("Pennello di %1 x %2 celle")
                                                      .arg(FBrushBlock->Cols())
                                                      .arg(FBrushBlock->Rows())
                                                : QStringLiteral("Pennello semplice"));
    if (!FBrushBlock)
        FBrushList->ListaPennelli->setCurrentItem(nullptr);
    FBrushList->BTAggiungi->setEnabled(FBrushBlock != nullptr);
    // A brush is for stamping: the insert tool takes it.
    if (FBrushBlock && !TBEdit->isChecked()) {
        // Checking the button from code emits no click, so the handler is called directly.
        TBEdit->setChecked(true);
        TBSelectClick(TBEdit);
    }
}

// Takes the selection as the brush, cut to its top left MaxBrushBlock by MaxBrushBlock cells when
// larger, with a note to the user.
void TFrmMain::UsaComePennello1Click()
{
    FTools->Finish();
    TGridRect rect = StringGrid1->Selection();
    // Both edges are inclusive: columns 3 to 7 make 7 - 3 + 1 = 5, and the right edge is later
    // rebuilt as 3 + 5 - 1 = 7.
    const int cols = std::min(rect.Right - rect.Left + 1, MaxBrushBlock);
    const int rows = std::min(rect.Bottom - rect.Top + 1, MaxBrushBlock);
    if (cols < rect.Right - rect.Left + 1 || rows < rect.Bottom - rect.Top + 1)
        ShowPanelNote(QStringLiteral("Il pennello tiene al più %1 x %1 celle").arg(MaxBrushBlock));
    rect.Right = rect.Left + cols - 1;
    rect.Bottom = rect.Top + rows - 1;
    // The picture's blank cells are the brush's transparent ones.
    TPicture brush = FPicture->Copy(rect);
    FBrushList->ListaPennelli->setCurrentItem(nullptr);
    SetBrushBlock(std::make_shared<const TPicture>(std::move(brush)));
}

void TFrmMain::ChooseKeptBrush(const QString& name)
{
    std::optional<TPicture> brush = FBrushStore->Load(name);
    // A brush that cannot be loaded leaves the current one in use; the list is reread in case the
    // entry is gone.
    if (!brush) {
        Dialogs().MessageDlg(QStringLiteral("Il pennello \"%1\" non si può leggere.").arg(name),
                             TDialogs::TMsgKind::Warning, {TDialogs::TMsgButton::Ok});
        ShowBrushNames();
        return;
    }
    SetBrushBlock(std::make_shared<const TPicture>(std::move(*brush)));
    ShowBrushNames();
}

void TFrmMain::AddBrushClick()
{
    if (!FBrushBlock)
        return;
    const QStringList names = FBrushStore->Names();
    QString proposal;
    // Numbering starts one past the count of kept brushes and skips taken names: with "Pennello 1"
    // and "Pennello 3" kept, n starts at 3, which is taken, so "Pennello 4" is proposed. The
    // isEmpty test makes the first pass run.
    for (int n = names.size() + 1; proposal.isEmpty() || names.contains(proposal); ++n)
        proposal = QStringLiteral("Pennello %1").arg(n);
    const std::optional<QString> name = AskBrushName(QStringLiteral("Aggiungi pennello"), proposal);
    if (!name)
        return;
    if (names.contains(*name) &&
        Dialogs().MessageDlg(QStringLiteral("Il pennello \"%1\" esiste già: sostituirlo?").arg(*name),
                             TDialogs::TMsgKind::Confirmation,
                             {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}) != TDialogs::TMsgButton::Yes)
        return;
    FBrushStore->Save(*name, *FBrushBlock);
    ShowBrushNames(*name);
}

void TFrmMain::RenameBrushClick()
{
    const QListWidgetItem* item = FBrushList->ListaPennelli->currentItem();
    if (!item)
        return;
    const QString old = item->text();
    const std::optional<QString> name = AskBrushName(QStringLiteral("Rinomina pennello"), old);
    if (!name || *name == old)
        return;
    FBrushStore->Rename(old, *name);
    ShowBrushNames(*name);
}

void TFrmMain::DeleteBrushClick()
{
    const QListWidgetItem* item = FBrushList->ListaPennelli->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (Dialogs().MessageDlg(QStringLiteral("Eliminare il pennello \"%1\"?").arg(name),
                             TDialogs::TMsgKind::Confirmation,
                             {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}) != TDialogs::TMsgButton::Yes)
        return;
    FBrushStore->Remove(name);
    // Cleared so that ShowBrushNames does not take the removed name as the one to select again.
    FBrushList->ListaPennelli->setCurrentItem(nullptr);
    ShowBrushNames();
}

// Asks until NameProblem finds nothing wrong, and returns nullopt on cancel. A refused answer
// becomes the next proposal, so the user can correct it.
std::optional<QString> TFrmMain::AskBrushName(const QString& caption, const QString& proposal)
{
    for (QString name = proposal;;) {
        const std::optional<QString> answer =
            Dialogs().InputQuery(caption, QStringLiteral("Nome del pennello:"), name, 60);
        if (!answer)
            return std::nullopt;
        const QString problem = TBrushStore::NameProblem(*answer);
        if (problem.isEmpty())
            return answer;
        Dialogs().MessageDlg(problem, TDialogs::TMsgKind::Warning, {TDialogs::TMsgButton::Ok});
        name = *answer;
    }
}

// Returns true when the brush took the turn and false when nothing was turned. A kept copy in the
// store stays as it was.
bool TFrmMain::TurnBrush(ETurn turn)
{
    // While the insert tool stamps a brush made of cells, the transforms turn the brush.
    if (!FBrushBlock || !TBEdit->isChecked())
        return false;
    SetBrushBlock(std::make_shared<const TPicture>(TurnBlock(*FBrushBlock, turn)));
    return true;
}
