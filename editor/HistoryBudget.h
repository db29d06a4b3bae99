#pragma once

#include <cstddef>

class QUndoStack;
class THistoryStep;

// Keeps the memory of a history within a limit, the step being made
// counted with the steps kept: the oldest steps are forgotten first. A state
// that only a forgotten step leads back to can never be reached again, so
// the clean state goes with it (the document then counts as modified, as it
// is), and undo and redo stop at the forgotten steps.
class THistoryBudget {
public:
    THistoryBudget(QUndoStack& stack, std::size_t limit);

    // Forgets steps until those kept and a step of `running` bytes being
    // made fit the limit. The steps that could be redone go first: the new
    // step will replace them.
    void MakeRoom(std::size_t running);
    // After a step was added or replayed: forgets the oldest steps beyond
    // the limit, never the latest one.
    void Limit();
    // Whether undo (redo) has a kept step to replay.
    bool CanUndo() const;
    bool CanRedo() const;

    // Memory the steps hold now, and the most the steps and a step being
    // made held together since the last ResetPeak.
    std::size_t Kept() const;
    std::size_t Peak() const { return FPeak; }
    void ResetPeak() { FPeak = Kept(); }
    std::size_t LimitBytes() const { return FLimit; }
    void SetLimit(std::size_t bytes) { FLimit = bytes; }

private:
    THistoryStep* Step(int index) const;
    void ForgetStep(int index);

    QUndoStack& FStack;
    std::size_t FLimit;
    std::size_t FPeak = 0;
};
