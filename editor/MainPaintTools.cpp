// Modifica > "Sostituisci colore..." and the gradient's option.
#include "Main.h"

#include "CommandGuard.h"
#include "Picture.h"
#include "ReplaceColorDialog.h"
#include "StringGrid.h"
#include "drawtools/ToolCommand.h"
#include "drawtools/ToolDriver.h"
#include "tools/CellRecord.h"
#include "tools/ColorReplace.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

// Adds the colour replacement and the half-block gradient option to the menus, and carries out the
// replacement. The command first finishes any drawing in progress, then asks for the colours in a
// modal dialog. ReplaceColorIn collects the changed cells in a record and pushes it as one undo
// step; an empty record gives a note instead, so undo gets no step that does nothing.
void TFrmMain::BuildPaintToolEntries(QMenu* edit, QMenu* options)
{
    SostituisciColore1 = edit->addAction(QStringLiteral("Sostituisci colore..."));
    connect(SostituisciColore1, &QAction::triggered, this,
            [this] { RunGuarded([&] { SostituisciColore1Click(); }); });
    GradientMezziBlocchi1 = options->addAction(QStringLiteral("Gradiente a mezzi blocchi"));
    GradientMezziBlocchi1->setCheckable(true);
    GradientMezziBlocchi1->setToolTip(
        QStringLiteral("Il gradiente sfuma con mezzi blocchi invece che con \u2591 \u2592 \u2593"));
}

void TFrmMain::SostituisciColore1Click()
{
    FTools->Finish();
    const TGridRect selection = StringGrid1->Selection();
    const bool single = selection.Left == selection.Right && selection.Top == selection.Bottom;
    TReplaceColorDialog dialog(static_cast<std::uint8_t>(CurrentFontColor()),
                               static_cast<std::uint8_t>(CurrentBackColor()), !single, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A single selected cell stands for the whole picture. A selection from (3,3) to (3,3)
    // replaces within Bounds(), one from (3,3) to (4,3) only in those two cells.
    ReplaceColorIn(single ? FPicture->Bounds() : selection, dialog.From(), dialog.To(), dialog.Part());
}

void TFrmMain::ReplaceColorIn(const TGridRect& rect, std::uint8_t from, std::uint8_t to, EColorPart part)
{
    TCellRecord record;
    ReplaceColor(*FCanvas, record, rect, from, to, part);
    if (record.Empty()) {
        ShowPanelNote(QStringLiteral("Nessuna cella con il colore %1").arg(from));
        return;
    }
    FUndoStack->push(new TToolCommand(*FCanvas, QStringLiteral("Sostituisci colore"), std::move(record)));
}
