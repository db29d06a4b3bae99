#pragma once

#include "CellsCommand.h"

#include <optional>

// What a fill writes into every selected cell; each part only when given.
struct TFillOptions {
    std::optional<unsigned char> Font;
    std::optional<unsigned char> Back;
    std::optional<char32_t> Char;
};

// The selection filled through a block of its own size: every cell keeps the
// first character of its text (an empty one becomes a space) and its pair,
// except for what the options replace.
class TFillCommand : public TCellsCommand {
public:
    TFillCommand(TFrmMain& form, const QString& caption, const TFillOptions& options);

protected:
    void Apply() override;

private:
    TFillOptions FOptions;
};
