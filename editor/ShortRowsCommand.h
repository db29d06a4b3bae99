#pragma once

#include "CellsCommand.h"

// Modifica > "Ottimizza per IRC": every row's one-colour full blocks become
// spaces on their colour wherever that makes the row shorter (ShorterRow),
// so more of the picture fits an IRC line; what a client shows stays.
class TShortRowsCommand : public TCellsCommand {
public:
    using TCellsCommand::TCellsCommand;

protected:
    void Apply() override;
};
