#pragma once

#include "CellsCommand.h"

// Every colour beyond the sixteen (16..98) becomes the nearest of them, for
// IRC clients that know only the sixteen; the default colour stays.
class TReduceColorsCommand : public TCellsCommand {
public:
    using TCellsCommand::TCellsCommand;

protected:
    void Apply() override;
};
