/*
 * Adds up the bytes of the steps on the undo stack and forgets steps while the total is over the
 * limit. MakeRoom does this before a step is made, Limit afterwards. Forgotten steps stay on the
 * stack, so CanUndo and CanRedo also look at the step they would replay. Step i leads from state i
 * to state i + 1, and the stack's index is the current state.
 */
#include "HistoryBudget.h"

#include "HistoryStep.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

THistoryBudget::THistoryBudget(QUndoStack& stack, std::size_t limit) : FStack(stack), FLimit(limit) {}

THistoryStep* THistoryBudget::Step(int index) const
{
    if (index < 0 || index >= FStack.count())
        return nullptr;
    // Null also for a command that is no THistoryStep: it counts no bytes and does not stop undo
    // or redo.
    return dynamic_cast<THistoryStep*>(const_cast<QUndoCommand*>(FStack.command(index)));
}

std::size_t THistoryBudget::Kept() const
{
    std::size_t bytes = 0;
    for (int i = 0; i < FStack.count(); ++i)
        if (const THistoryStep* step = Step(i))
            bytes += step->Bytes();
    return bytes;
}

void THistoryBudget::ForgetStep(int index)
{
    THistoryStep* step = Step(index);
    if (!step || step->Forgotten())
        return;
    step->Forget();
    // The clean state lies beyond this step, seen from where the history is.
    const int clean = FStack.cleanIndex();
    // With the history at 5, forgetting step 2 cuts off states 0 to 2, and forgetting step 6 cuts
    // off states 7 and up.
    const bool cleanBehind = index < FStack.index() ? clean >= 0 && clean <= index : clean > index;
    if (cleanBehind)
        FStack.resetClean();
}

void THistoryBudget::MakeRoom(std::size_t running)
{
    std::size_t kept = Kept();
    for (int i = FStack.count() - 1; kept + running > FLimit && i >= FStack.index(); --i) {
        if (THistoryStep* step = Step(i)) {
            // Taken off before ForgetStep, since forgetting may change what Bytes gives.
            kept -= step->Bytes();
            ForgetStep(i);
        }
    }
    for (int i = 0; kept + running > FLimit && i < FStack.index(); ++i) {
        if (THistoryStep* step = Step(i)) {
            kept -= step->Bytes();
            ForgetStep(i);
        }
    }
    FPeak = std::max(FPeak, kept + running);
}

void THistoryBudget::Limit()
{
    std::size_t kept = Kept();
    // Stops short of the step that undo would replay next.
    for (int i = 0; kept > FLimit && i < FStack.index() - 1; ++i) {
        if (THistoryStep* step = Step(i)) {
            kept -= step->Bytes();
            ForgetStep(i);
        }
    }
    FPeak = std::max(FPeak, kept);
}

bool THistoryBudget::CanUndo() const
{
    const THistoryStep* step = Step(FStack.index() - 1);
    return FStack.canUndo() && !(step && step->Forgotten());
}

bool THistoryBudget::CanRedo() const
{
    const THistoryStep* step = Step(FStack.index());
    return FStack.canRedo() && !(step && step->Forgotten());
}
