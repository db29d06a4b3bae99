// The "Modifica" menu: undo and redo over the document's history, the
// selection commands with their shortcuts, and the picture copied to the
// system clipboard as IRC text. The state word follows the history.
#include "Main.h"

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
#include "drawtools/ToolDriver.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUndoStack>

namespace {

const QString Modified = QStringLiteral("Modificato");

// Steps kept; each holds only the cells it changed, and all of them together,
// with the step being made, at most HistoryBytes: beyond that the oldest
// steps are forgotten.
constexpr int UndoSteps = 1000;
constexpr std::size_t HistoryBytes = std::size_t{512} << 20;

} // namespace

void TFrmMain::BuildEditMenu()
{
    FUndoStack = new QUndoStack(this);
    FUndoStack->setUndoLimit(UndoSteps);
    FHistory = std::make_unique<THistoryBudget>(*FUndoStack, HistoryBytes);
    FCleanWord = QStringLiteral("Nuovo");
    connect(FUndoStack, &QUndoStack::indexChanged, this, [this] {
        ++FGeneration;
        LimitHistory();
        UpdateStateWord();
        // Any step may bring in or take away a character Windows-1252 lacks.
        RunGuarded([&] { ShowEncoding(); });
    });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Modifica"));
    // Qt's actions keep their captions; whether they may act is the
    // history budget's word, as forgotten steps cannot be replayed.
    Annulla1 = FUndoStack->createUndoAction(this, QStringLiteral("&Annulla"));
    Ripeti1 = FUndoStack->createRedoAction(this, QStringLiteral("&Ripeti"));
    disconnect(FUndoStack, &QUndoStack::canUndoChanged, Annulla1, &QAction::setEnabled);
    disconnect(FUndoStack, &QUndoStack::canRedoChanged, Ripeti1, &QAction::setEnabled);
    disconnect(Annulla1, &QAction::triggered, FUndoStack, &QUndoStack::undo);
    disconnect(Ripeti1, &QAction::triggered, FUndoStack, &QUndoStack::redo);
    connect(Annulla1, &QAction::triggered, this, [this] {
        if (FHistory->CanUndo())
            FUndoStack->undo();
    });
    connect(Ripeti1, &QAction::triggered, this, [this] {
        if (FHistory->CanRedo())
            FUndoStack->redo();
    });
    connect(FUndoStack, &QUndoStack::canUndoChanged, this, [this] { UpdateHistoryActions(); });
    connect(FUndoStack, &QUndoStack::canRedoChanged, this, [this] { UpdateHistoryActions(); });
    UpdateHistoryActions();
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

void TFrmMain::LimitHistory()
{
    FHistory->Limit();
    UpdateHistoryActions();
}

void TFrmMain::MakeHistoryRoom(std::size_t running)
{
    FHistory->MakeRoom(running);
    UpdateHistoryActions();
}

void TFrmMain::UpdateHistoryActions()
{
    Annulla1->setEnabled(FHistory->CanUndo());
    Ripeti1->setEnabled(FHistory->CanRedo());
}

void TFrmMain::UpdateStateWord()
{
    SetStateWord(FUndoStack->isClean() ? FCleanWord : Modified);
}

void TFrmMain::ResetHistory(const QString& word)
{
    // A use of a tool begun on the document that was replaced makes no step.
    FTools->Abandon();
    FCleanWord = word;
    FUndoStack->clear();
    FHistory->ResetPeak();
    ++FGeneration;
    // The document is replaced: a copy it was recovered from has served.
    if (FAutoSave)
        FAutoSave->ForgetRecovered();
    SetStateWord(word);
}

void TFrmMain::MarkClean(const QString& word)
{
    FCleanWord = word;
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
