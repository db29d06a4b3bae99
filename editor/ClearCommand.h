#pragma once

#include "CellsCommand.h"

// Every selected cell emptied, with the default pair: the clear command and
// the second half of a cut.
class TClearCommand : public TCellsCommand {
public:
    using TCellsCommand::TCellsCommand;

protected:
    void Apply() override;
};
