// The "Modifica" menu: undo and redo over the document's history, the
// selection commands with their shortcuts, and the picture copied to the
// system clipboard as IRC text. The state word follows the history.
#include "Main.h"

#include "FloatingPaste.h"

#include "Picture.h"
#include "CommandGuard.h"
#include "CellsCommand.h"
#include "HistoryBudget.h"
#include "Images.h"
#include "IrcText.h"
#include "formats/HtmlWriter.h"
#include "ReduceColorsCommand.h"
#include "ShortRowsCommand.h"
#include "StringGrid.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "window/EditorContext.h"
#include "drawtools/ToolDriver.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

const QString Modified = QStringLiteral("Modificato");

} // namespace

void TFrmMain::BuildEditMenu()
{
    // Undo and redo act on the shown document's history.
    FUndoGroup = &FDocuments->UndoGroup();
    QMenu* edit = FContext->Menus.Edit;
    // Qt's actions keep their captions; whether they may act is the
    // history budget's word, as forgotten steps cannot be replayed.
    Annulla1 = FUndoGroup->createUndoAction(this, QStringLiteral("&Annulla"));
    Ripeti1 = FUndoGroup->createRedoAction(this, QStringLiteral("&Ripeti"));
    disconnect(FUndoGroup, &QUndoGroup::canUndoChanged, Annulla1, &QAction::setEnabled);
    disconnect(FUndoGroup, &QUndoGroup::canRedoChanged, Ripeti1, &QAction::setEnabled);
    disconnect(Annulla1, &QAction::triggered, FUndoGroup, &QUndoGroup::undo);
    disconnect(Ripeti1, &QAction::triggered, FUndoGroup, &QUndoGroup::redo);
    connect(Annulla1, &QAction::triggered, this, [this] {
        if (FHistory->CanUndo())
            FUndoStack->undo();
    });
    connect(Ripeti1, &QAction::triggered, this, [this] {
        if (FHistory->CanRedo())
            FUndoStack->redo();
    });
    connect(FUndoGroup, &QUndoGroup::canUndoChanged, this, [this] { UpdateHistoryActions(); });
    connect(FUndoGroup, &QUndoGroup::canRedoChanged, this, [this] { UpdateHistoryActions(); });
    Annulla1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Ripeti1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(Annulla1);
    edit->addAction(Ripeti1);
    edit->addSeparator();

    // The context menu's own actions, so both menus share their enabled state.
    // Only Ctrl shortcuts: Shift+Del and Shift+Ins stay the keys of the tools.
    Taglia1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Copia1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Incolla1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addAction(Taglia1);
    edit->addAction(Copia1);
    edit->addAction(Incolla1);
    IncollaImmagine1 = edit->addAction(QStringLiteral("Incolla immagine"));
    connect(IncollaImmagine1, &QAction::triggered, this,
            [this] { RunGuarded([&] { IncollaImmagine1Click(); }); });
    SelezionaTutto1 = edit->addAction(QStringLiteral("Seleziona t&utto"));
    SelezionaTutto1->setShortcut(QKeySequence::SelectAll);
    connect(SelezionaTutto1, &QAction::triggered, this,
            [this] { RunGuarded([&] { SelezionaTutto1Click(); }); });
    edit->addSeparator();
    BuildTransformMenu(edit);
    RiduciColori1 = edit->addAction(QStringLiteral("Riduci a 16 colori"));
    connect(RiduciColori1, &QAction::triggered, this,
            [this] { RunGuarded([&] { RiduciColori1Click(); }); });
    OttimizzaIrc1 = edit->addAction(QStringLiteral("Ottimizza per IRC"));
    connect(OttimizzaIrc1, &QAction::triggered, this,
            [this] { RunGuarded([&] { OttimizzaIrc1Click(); }); });
    CopiaDisegno1 = edit->addAction(QStringLiteral("Copia &disegno come testo IRC"));
    CopiaDisegno1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(CopiaDisegno1, &QAction::triggered, this,
            [this] { RunGuarded([&] { CopiaDisegno1Click(); }); });

    // Text put on the clipboard by another program can be pasted.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { UpdatePasteEnabled(); });
    UpdatePasteEnabled();
}

void TFrmMain::MakeHistoryRoom(std::size_t running)
{
    FHistory->MakeRoom(running);
    UpdateHistoryActions();
}

void TFrmMain::UpdateHistoryActions()
{
    if (!FHistory)
        return; // no document yet
    Annulla1->setEnabled(FHistory->CanUndo());
    Ripeti1->setEnabled(FHistory->CanRedo());
}

void TFrmMain::ResetHistory(const QString& word)
{
    // A use of a tool begun on the document that was replaced makes no step,
    // nor does a paste floating over it.
    FTools->Abandon();
    if (FFloatingPaste)
        FFloatingPaste->Drop();
    FDocument->SetCleanWord(word);
    FUndoStack->clear();
    FHistory->ResetPeak();
    FDocument->MoveGeneration();
    // The document is replaced: a copy it was recovered from has served.
    if (FAutoSave)
        FAutoSave->ForgetRecovered();
    SetStateWord(word);
}

void TFrmMain::MarkClean(const QString& word)
{
    FDocument->SetCleanWord(word);
    FUndoStack->setClean();
    // Saved: a copy the document was recovered from has served.
    if (FAutoSave)
        FAutoSave->ForgetRecovered();
    SetStateWord(word);
}

void TFrmMain::UpdatePasteEnabled()
{
    Incolla1->setEnabled(FRegionCopied || TIrcClipboard::HasText());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    IncollaImmagine1->setEnabled(data && data->hasImage());
}

void TFrmMain::RiduciColori1Click()
{
    FUndoStack->push(new TReduceColorsCommand(*this, QStringLiteral("Riduci a 16 colori")));
}

void TFrmMain::OttimizzaIrc1Click()
{
    FUndoStack->push(new TShortRowsCommand(*this, QStringLiteral("Ottimizza per IRC")));
}

void TFrmMain::CopiaDisegno1Click()
{
    FClipboard.PutText(EncodeIrcText(*FPicture, FPicture->Bounds()),
                       HtmlFragment(*FPicture, FPicture->Bounds(), CurrentPaletteKind()));
}
