#pragma once

#include "tools/Tool.h"

#include <map>
#include <utility>

// "Testo": a press puts the text cursor on a cell; typed characters are
// written there in the current colours and the cursor goes right. Backspace
// goes one cell left and gives that cell back what it held before the typing;
// the arrows move the cursor; Enter goes to the start column on the next row.
// Everything typed until the tool is left (or Esc) is one step.
class TTextTool : public TTool {
public:
    using TTool::TTool;
    std::string_view Name() const override { return "Testo"; }
    std::optional<TCellPos> Cursor() const override { return FCursor; }

protected:
    void OnPress(TCellPos cell, TToolModifiers modifiers) override;
    void OnRelease(TCellPos, TToolModifiers) override {}
    void OnKey(TToolKey key) override;
    void OnLeave() override;

private:
    void Type(char32_t ch);
    void Erase();
    void MoveTo(int col, int row);

    std::optional<TCellPos> FCursor;
    int FStartCol = 1;
    // The cells typed over, as they were before the first write.
    std::map<std::pair<int, int>, TCell> FOriginal;
};
