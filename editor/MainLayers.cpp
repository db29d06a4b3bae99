// The "Livelli" panel and menu: the shown document's layers, each change of
// them one step of its history.
#include "Main.h"
#include "window/PanelDock.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "Images.h"
#include "IrcText.h"
#include "LayerCommand.h"
#include "LayerFlagActions.h"
#include "LayerList.h"
#include "StringGrid.h"
#include "formats/HtmlWriter.h"
#include "document/Document.h"
#include "drawtools/ToolDriver.h"
#include "window/EditorContext.h"
#include "layers/AddLayerStep.h"
#include "layers/DeleteLayerStep.h"
#include "layers/FlattenStep.h"
#include "layers/LayerCopy.h"
#include "layers/LayerFlagStep.h"
#include "layers/MergeDownStep.h"
#include "layers/MoveLayerStep.h"
#include "layers/RenameLayerStep.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUndoStack>

namespace {

// The name a new layer proposes: "Livello N", N one more than the layers.
std::string NewLayerName(const TLayerStack& stack)
{
    // The number is the present count: a stack of three layers proposes "Livello 3". It is not
    // checked against the names in use, so after a deletion the same name can be proposed again.
    return "Livello " + std::to_string(stack.Count());
}

// The history's name for a layer's flag set on or off.
QString FlagStepCaption(ELayerFlag flag, bool on)
{
    // Any flag other than Visible is worded as the lock.
    if (flag == ELayerFlag::Visible)
        return on ? QStringLiteral("Mostra livello") : QStringLiteral("Nascondi livello");
    return on ? QStringLiteral("Blocca livello") : QStringLiteral("Sblocca livello");
}

// The menu of the menu bar with the given caption, or null.
QMenu* BarMenu(QMenuBar* bar, const QString& caption)
{
    // The text is compared whole, with its "&": the caller must pass "&Modifica", not "Modifica".
    // Actions without a menu are passed over.
    for (QAction* action : bar->actions())
        if (action->menu() && action->text() == caption)
            return action->menu();
    return nullptr;
}

} // namespace

// Makes the panel, the menu and their connections once for the window. The callbacks look up
// FDocument->Layers() when they run and keep no reference to a stack, so they act on whichever
// document is shown at that moment.
void TFrmMain::BuildLayers()
{
    FLayerList = new TLayerList;
    DockLivelli = AddPanelDock(*this, QStringLiteral("Livelli"), FLayerList);
    // Hidden at the start; ShowLayerList brings it up when a document has more than one layer.
    DockLivelli->hide();

    QMenu* layers = FContext->Menus.Layers;
    // Takes the member by reference to fill it in, and copies the handler, a pointer to a member
    // function, into the slot because the slot outlives this function. Each handler runs inside
    // RunGuarded.
    const auto add = [&](QAction*& action, const QString& caption, auto handler) {
        action = layers->addAction(caption);
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    add(NuovoLivello1, QStringLiteral("&Nuovo livello"), &TFrmMain::NuovoLivello1Click);
    add(DuplicaLivello1, QStringLiteral("&Duplica livello"), &TFrmMain::DuplicaLivello1Click);
    add(EliminaLivello1, QStringLiteral("&Elimina livello"), &TFrmMain::EliminaLivello1Click);
    add(RinominaLivello1, QStringLiteral("&Rinomina livello..."), &TFrmMain::RinominaLivello1Click);
    layers->addSeparator();
    // The active layer shown and locked, as the panel's check boxes do.
    const auto setFlag = [this](int layer, ELayerFlag flag, bool on) {
        // Shared by the menu, which passes the active layer, and the panel, which passes the layer
        // of the row clicked. Either way the change is a history step, never a direct write to the
        // layer.
        RunGuarded([&] {
            PushLayerStep(FlagStepCaption(flag, on),
                          std::make_unique<TLayerFlagStep>(FDocument->Layers(), layer, flag, on));
        });
    };
    FLayerFlags = new TLayerFlagActions(layers);
    FLayerFlags->OnVisible = [this, setFlag](bool on) {
        setFlag(FDocument->Layers().Active(), ELayerFlag::Visible, on);
    };
    FLayerFlags->OnLocked = [this, setFlag](bool on) {
        setFlag(FDocument->Layers().Active(), ELayerFlag::Locked, on);
    };
    layers->addSeparator();
    add(LivelloSu1, QStringLiteral("Sposta &su"), &TFrmMain::LivelloSu1Click);
    add(LivelloGiu1, QStringLiteral("Sposta &giù"), &TFrmMain::LivelloGiu1Click);
    add(UnisciSotto1, QStringLiteral("&Unisci al livello sotto"), &TFrmMain::UnisciSotto1Click);
    add(Appiattisci1, QStringLiteral("&Appiattisci"), &TFrmMain::Appiattisci1Click);
    layers->addSeparator();
    // The dock's own action: Qt keeps its check mark in step with the panel, also when the panel
    // is closed by its title bar.
    QAction* shown = DockLivelli->toggleViewAction();
    shown->setText(QStringLiteral("&Pannello dei livelli"));
    layers->addAction(shown);
    NuovoLivello1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));

    // Modifica > "Copia livello", beside "Copia": the active layer's own
    // cells into the copy buffer, its transparent ones too. Ctrl+Shift+C is
    // "Copia disegno come testo IRC".
    auto* copyLayer = new QAction(QStringLiteral("Copia &livello"), this);
    copyLayer->setObjectName(QStringLiteral("CopiaLivello1"));
    copyLayer->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    if (QMenu* edit = BarMenu(menuBar(), QStringLiteral("&Modifica"))) {
        const QList<QAction*> entries = edit->actions();
        const qsizetype copy = entries.indexOf(Copia1);
        // The entry that follows "Copia", before which the new one is inserted. A null here, when
        // "Copia" is last or not in the menu, makes insertAction append at the end.
        QAction* after = copy >= 0 && copy + 1 < entries.size() ? entries[copy + 1] : nullptr;
        edit->insertAction(after, copyLayer);
    }
    connect(copyLayer, &QAction::triggered, this, [this] {
        RunGuarded([&] {
            // Two forms of one block are kept: FClipRegion holds the layer's cells with their
            // transparency, while the system clipboard gets a version made opaque with the stack's
            // blank cell, as IRC text and as HTML.
            const TLayerStack& stack = FDocument->Layers();
            const TGridRect selection = StringGrid1->Selection();
            *FClipRegion = CopyLayerBlock(stack, stack.Active(), selection);
            FRegionCopied = true;
            // The clipboard's text cannot be transparent: it shows the layer alone.
            const TPicture alone = OpaqueBlock(*FClipRegion, stack.Blank());
            FClipboard.PutRegionCopy(EncodeIrcText(alone, alone.Bounds()),
                                     HtmlFragment(alone, alone.Bounds(), CurrentPaletteKind()));
            UpdatePasteEnabled();
        });
    });

    // The buttons trigger the menu's actions and do not call the handlers, so each command has one
    // path and one guard.
    connect(FLayerList->BTAggiungi, &QPushButton::clicked, NuovoLivello1, &QAction::trigger);
    connect(FLayerList->BTDuplica, &QPushButton::clicked, DuplicaLivello1, &QAction::trigger);
    connect(FLayerList->BTElimina, &QPushButton::clicked, EliminaLivello1, &QAction::trigger);
    connect(FLayerList->BTSu, &QPushButton::clicked, LivelloSu1, &QAction::trigger);
    connect(FLayerList->BTGiu, &QPushButton::clicked, LivelloGiu1, &QAction::trigger);
    connect(FLayerList->BTUnisci, &QPushButton::clicked, UnisciSotto1, &QAction::trigger);
    connect(FLayerList->BTAppiattisci, &QPushButton::clicked, Appiattisci1, &QAction::trigger);
    // Choosing the active layer is set directly and adds no undo step, unlike the callbacks below,
    // which change the layers.
    FLayerList->OnActivate = [this](int layer) { RunGuarded([&] { FDocument->Layers().SetActive(layer); }); };
    FLayerList->OnVisible = [setFlag](int layer, bool on) { setFlag(layer, ELayerFlag::Visible, on); };
    FLayerList->OnLocked = [setFlag](int layer, bool on) { setFlag(layer, ELayerFlag::Locked, on); };
    FLayerList->OnRename = [this](int layer) { RunGuarded([&] { RenameLayer(layer); }); };
    FLayerList->OnMove = [this](int from, int to) {
        RunGuarded([&] {
            PushLayerStep(QStringLiteral("Sposta livello"),
                          std::make_unique<TMoveLayerStep>(FDocument->Layers(), from, to));
        });
    };
}

// Brings the panel and the menu in line with the shown document's stack: the rows, the active
// layer, its two flags and which commands are possible. It only reads the stack. Called before
// BuildLayers has made the panel, it does nothing.
void TFrmMain::ShowLayerList()
{
    if (!FLayerList)
        return;
    const TLayerStack& stack = FDocument->Layers();
    std::vector<TLayerRow> rows;
    // Rows are handed over in stack order, index 0 being the bottom layer, so a row's index is the
    // layer's index the callbacks receive.
    for (int i = 0; i < stack.Count(); ++i) {
        const TLayer& layer = stack.Layer(i);
        rows.push_back({QString::fromStdString(layer.Name), layer.Visible, layer.Locked});
    }
    FLayerList->Show(rows, stack.Active());
    FLayerFlags->Follow(stack.ActiveLayer().Visible, stack.ActiveLayer().Locked);
    const int active = stack.Active();
    DuplicaLivello1->setEnabled(stack.CanAdd());
    NuovoLivello1->setEnabled(stack.CanAdd());
    // A document keeps at least one layer, so the last one cannot be deleted.
    EliminaLivello1->setEnabled(stack.Count() > 1);
    // Up means a higher index. With three layers and the top one active, 2 < 2 is false and
    // "Sposta su" is off; with the bottom one active, index 0 turns off both "Sposta giù" and the
    // merge, as nothing lies below.
    LivelloSu1->setEnabled(active < stack.Count() - 1);
    LivelloGiu1->setEnabled(active > 0);
    UnisciSotto1->setEnabled(active > 0);
    Appiattisci1->setEnabled(stack.Count() > 1);
    // The panel comes by itself once a document has layers to show.
    if (stack.Count() > 1 && !DockLivelli->isVisible() && isVisible())
        DockLivelli->show();
}

// The way by which the layer commands of this window reach the history: the caller builds the
// step, and this wraps it in a command under the given caption. The step belongs to the command
// and the command to the undo stack.
void TFrmMain::PushLayerStep(const QString& caption, std::unique_ptr<TLayerStep> step)
{
    // A use of a tool ends before the layers change under it.
    FTools->Finish();
    // push runs the command's redo() at once, which is why the tool has to be finished before this
    // line and not after it.
    FUndoStack->push(new TLayerCommand(FDocument->Layers(), caption, std::move(step)));
}

void TFrmMain::NuovoLivello1Click()
{
    PushLayerStep(QStringLiteral("Nuovo livello"),
                  std::make_unique<TAddLayerStep>(FDocument->Layers(), NewLayerName(FDocument->Layers())));
}

void TFrmMain::DuplicaLivello1Click()
{
    const TLayerStack& stack = FDocument->Layers();
    // The copy's name is the source's with " copia" added, so "Sfondo" becomes "Sfondo copia" and
    // a copy of that "Sfondo copia copia". The name is not made unique.
    const std::string name = stack.ActiveLayer().Name + " copia";
    PushLayerStep(QStringLiteral("Duplica livello"), std::make_unique<TAddLayerStep>(stack, stack.Active(), name));
}

void TFrmMain::EliminaLivello1Click()
{
    // ShowLayerList enables this action only with two or more layers, so a layer remains after the
    // deletion.
    PushLayerStep(QStringLiteral("Elimina livello"),
                  std::make_unique<TDeleteLayerStep>(FDocument->Layers(), FDocument->Layers().Active()));
}

void TFrmMain::RinominaLivello1Click()
{
    RenameLayer(FDocument->Layers().Active());
}

// Serves the menu, with the active layer, and the panel, with the row's layer, which need not be
// the active one.
void TFrmMain::RenameLayer(int layer)
{
    const QString old = QString::fromStdString(FDocument->Layers().Layer(layer).Name);
    const std::optional<QString> name =
        Dialogs().InputQuery(QStringLiteral("Rinomina livello"), QStringLiteral("Nome del livello:"), old, 100);
    // A cancelled dialog, a name of blanks alone and the old name unchanged all end here without a
    // history step.
    if (!name || name->trimmed().isEmpty() || *name == old)
        return;
    PushLayerStep(QStringLiteral("Rinomina livello"),
                  std::make_unique<TRenameLayerStep>(FDocument->Layers(), layer, name->trimmed().toStdString()));
}

void TFrmMain::LivelloSu1Click()
{
    // The target index active + 1 needs a layer above: ShowLayerList enables the action only then.
    // With three layers and layer 1 active, the move is from 1 to 2.
    const int active = FDocument->Layers().Active();
    PushLayerStep(QStringLiteral("Sposta livello"),
                  std::make_unique<TMoveLayerStep>(FDocument->Layers(), active, active + 1));
}

void TFrmMain::LivelloGiu1Click()
{
    // The mirror of LivelloSu1Click: active - 1 stays at 0 or more because the action is enabled
    // only above the bottom layer.
    const int active = FDocument->Layers().Active();
    PushLayerStep(QStringLiteral("Sposta livello"),
                  std::make_unique<TMoveLayerStep>(FDocument->Layers(), active, active - 1));
}

void TFrmMain::UnisciSotto1Click()
{
    // Needs a layer under the active one; the action is off while the bottom layer is active.
    PushLayerStep(QStringLiteral("Unisci livello"),
                  std::make_unique<TMergeDownStep>(FDocument->Layers(), FDocument->Layers().Active()));
}

void TFrmMain::Appiattisci1Click()
{
    // Takes no layer index: the step concerns the whole stack, not the active layer.
    PushLayerStep(QStringLiteral("Appiattisci"), std::make_unique<TFlattenStep>(FDocument->Layers()));
}

// Asks the document whether painting is possible now. On a refusal the answer is returned at once,
// and the reason appears in the status bar only when the event loop runs again. The queued call
// holds a copy of the text, as the local one is gone by then.
bool TFrmMain::MayPaint()
{
    QString why;
    if (FDocument->CanPaint(&why))
        return true;
    // Told once the cursor's move that asked for the paint is over (a
    // move takes the passing note away).
    QMetaObject::invokeMethod(this, [this, why] { ShowPanelNote(why); }, Qt::QueuedConnection);
    return false;
}
