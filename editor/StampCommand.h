#pragma once

#include "CellsCommand.h"
#include "Picture.h"
#include "tools/Spans.h"

#include <memory>

// A brush made of cells stamped with its anchor at an entered cell (its
// transparent cells left out). The stamps of one mouse stroke make one step.
class TStampCommand : public TCellsCommand {
public:
    // stroke: the number of the mouse stroke, 0 for a key or a wheel notch.
    TStampCommand(TFrmMain& form, const QString& caption, std::shared_ptr<const TPicture> brush, TCellPos anchor,
                  int stroke);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;

private:
    static constexpr int Id = 4;

    std::shared_ptr<const TPicture> FBrush;
    TCellPos FAnchor;
    int FStroke;
};
