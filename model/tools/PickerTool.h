#pragma once

#include "tools/Tool.h"

// "Contagocce": takes the pressed cell's character and both colours as the
// current ones (following the pointer while held); changes no cell. On
// pixels, the pixel's colour becomes the current font colour. It takes what
// is shown; with Shift, what the picture painted on holds.
class TPickerTool : public TTool {
public:
    using TTool::TTool;
    std::string_view Name() const override { return "Contagocce"; }

protected:
    void OnPress(TCellPos cell, TToolModifiers modifiers) override { Pick(cell, modifiers.Shift); }
    void OnMove(TCellPos cell, TToolModifiers modifiers) override { Pick(cell, modifiers.Shift); }
};
