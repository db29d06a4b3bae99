/*
 * Stamps a brush of cells onto the picture and joins the stamps of one stroke into a single undo
 * step.
 */
#include "StampCommand.h"

#include "tools/BrushStamp.h"

#include <algorithm>

TStampCommand::TStampCommand(TFrmMain& form, const QString& caption, std::shared_ptr<const TPicture> brush,
                             TCellPos anchor, int stroke)
    : TCellsCommand(form, caption), FBrush(std::move(brush)), FAnchor(anchor), FStroke(stroke)
{
}

void TStampCommand::Apply()
{
    const TGridRect rect = BlockStampRect(*FBrush, FAnchor);
    const TGridRect inside{std::max(rect.Left, 1), std::max(rect.Top, 1), std::min(rect.Right, Picture().Cols()),
                           std::min(rect.Bottom, Picture().Rows())};
    // A stamp wholly outside gives a reversed range: on 80 columns, 82..84 is cut to 82..80.
    if (inside.Left > inside.Right || inside.Top > inside.Bottom)
        return;
    Watch(inside);
    StampBlock(Picture(), *FBrush, FAnchor);
}

bool TStampCommand::mergeWith(const QUndoCommand* other)
{
    // Qt offers only commands with the same id here, which the cast relies on.
    const auto* next = static_cast<const TStampCommand*>(other);
    if (FStroke == 0 || next->FStroke != FStroke)
        return false;
    Absorb(*next);
    return true;
}
