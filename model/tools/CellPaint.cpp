/*
 * Picks the parts of the current cell an insert mode writes; parts left as nullopt keep the
 * target's own value in TCellPaint::Apply.
 */
#include "tools/CellPaint.h"

TCellPaint TCellPaint::For(TInsertMode mode, const TCell& current)
{
    switch (mode) {
    case TInsertMode::CharAndColors:
        return Whole(current);
    case TInsertMode::CharOnly:
        return {current.Char, std::nullopt, std::nullopt};
    case TInsertMode::BackOnly:
        return {std::nullopt, std::nullopt, current.Back};
    case TInsertMode::FontOnly:
        return {std::nullopt, current.Font, std::nullopt};
    }
    return {};
}
