/*
 * Composes the exception's message, cutting a long piece before it is quoted.
 */
#include "ConvertError.h"

EConvertError::EConvertError(std::string_view piece, bool cut)
    : std::runtime_error(MessageFor(piece, cut))
{
}

std::string EConvertError::MessageFor(std::string_view piece, bool cut)
{
    if (piece.size() > MaxShownLength) {
        piece = piece.substr(0, MaxShownLength);
        cut = true;
    }
    std::string message;
    // The fixed parts need at most 34 bytes, so 40 avoids a second allocation.
    message.reserve(piece.size() + 40);
    message += '\'';
    message += piece;
    if (cut)
        message += "...";
    message += "' is not a valid integer value";
    return message;
}
