#include "ColorCode.h"

#include "ConvertError.h"

void TColorCode::TPiece::Throw() const
{
    const std::size_t shown = Length < Shown ? Length : Shown;
    throw EConvertError(std::string_view(Text, shown), Length > Shown);
}

void TColorCode::EndPiece()
{
    if (FCommas == 0) {
        // The first item is converted whatever follows, so it fails at once.
        if (!FPiece.Converts())
            FPiece.Throw();
        FFont = static_cast<unsigned char>(FPiece.Value);
    } else if (FCommas == 1) {
        FSecond = FPiece;
    }
    if (FCommas < 3)
        ++FCommas;
    FPiece.Clear();
}

void TColorCode::Finish()
{
    const int items = FCommas + (FPiece.Length > 0 ? 1 : 0);
    if (items == 0) {
        FKind = EKind::None;
        return;
    }
    if (FCommas == 0) {
        if (!FPiece.Converts())
            FPiece.Throw();
        FFont = static_cast<unsigned char>(FPiece.Value);
        FKind = EKind::Font;
        return;
    }
    FKind = EKind::Font;
    if (items != 2)
        return;
    // Exactly two items: the second is either the trailing piece or the one
    // a trailing comma ended.
    const TPiece& second = FCommas == 1 ? FPiece : FSecond;
    if (!second.Converts()) {
        FSecondFailed = true;
        if (&second != &FSecond)
            FSecond = second;
        return;
    }
    FBack = static_cast<unsigned char>(second.Value);
    FKind = EKind::FontAndBack;
}

void TColorCode::ThrowSecond() const
{
    FSecond.Throw();
}
