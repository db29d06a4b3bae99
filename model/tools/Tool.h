#pragma once

#include "tools/Addressing.h"
#include "tools/Preview.h"
#include "tools/Spans.h"
#include "tools/ToolContext.h"

#include <optional>
#include <string_view>

// Modifier keys held at a pointer event.
struct TToolModifiers {
    bool Shift = false; // constrains lines to 45 degrees, boxes to squares
    bool Alt = false;   // a press picks the cell's character and colours, with any tool
};

// The keys a tool hears; Char carries a typed character.
enum class TToolKeyKind { Escape, Backspace, Enter, Left, Right, Up, Down, Char };
struct TToolKey {
    TToolKeyKind Kind = TToolKeyKind::Char;
    char32_t Char = 0;
};

// A drawing tool, driven by the pointer over picture cells and by keys, with
// no knowledge of widgets. One use (press to release, or for the text tool
// the typing until the tool is left) writes the picture through one record and
// ends in one call of the context's OnStep. Move and release count only after
// a press. Every tool paints also at the places the context's mirrors give,
// and only inside the picture. The positions a tool is given are those of its
// addressing: cells, or half-block pixels; the tools are the same on both.
class TTool {
public:
    explicit TTool(TToolContext& context, const TAddressing& addressing = CellAddressing())
        : FContext(context), FAddressing(addressing) {}
    virtual ~TTool() = default;
    TTool(const TTool&) = delete;
    TTool& operator=(const TTool&) = delete;

    // The tool's name as the status bar and the undo caption show it.
    virtual std::string_view Name() const = 0;

    void Press(TCellPos cell, TToolModifiers modifiers = {});
    void Move(TCellPos cell, TToolModifiers modifiers = {});
    void Release(TCellPos cell, TToolModifiers modifiers = {});
    void Key(TToolKey key);
    // The tool is left (another tool chosen, or before an undo): a use in
    // progress ends; a shape being dragged is dropped.
    void Leave();
    // The pointer is over a position with no button held, or has left the
    // picture (nothing): a tool may show in its preview what a press there
    // would do. Ignored during a use.
    void Hover(std::optional<TCellPos> pos);

    const TPreview& Preview() const { return FPreview; }
    // The cell as a view shows it now: the picture's, or what the preview
    // would make of it.
    virtual TCell Shown(int col, int row) const { return FAddressing.Shown(Picture(), FPreview, col, row); }
    // The cells the preview covers, as normalized spans (what a view repaints).
    virtual TSpans PreviewCells() const { return FAddressing.CellsOf(FPreview.Spans); }
    // Where typing goes (the text tool), if anywhere.
    virtual std::optional<TCellPos> Cursor() const { return std::nullopt; }

protected:
    virtual void OnPress(TCellPos cell, TToolModifiers modifiers) = 0;
    virtual void OnMove(TCellPos /*cell*/, TToolModifiers /*modifiers*/) {}
    virtual void OnRelease(TCellPos /*cell*/, TToolModifiers /*modifiers*/) { EndUse(); }
    virtual void OnKey(TToolKey /*key*/) {}
    virtual void OnLeave() { EndUse(); }
    virtual void OnHover(std::optional<TCellPos> /*pos*/) {}

    TToolContext& Context() const { return FContext; }
    TPicture& Picture() const { return *FContext.Picture; }
    const TAddressing& Addressing() const { return FAddressing; }
    // What the ink writes with the current cell and insert mode.
    TCellPaint Ink(EInk ink) const { return FAddressing.Ink(ink, FContext.Current, FContext.Mode, FContext.Erased); }
    bool Inside(TCellPos pos) const;
    // The positions of the spans with their mirror images, cut to the picture.
    TSpans Placed(const TSpans& spans) const;
    // Paints the spans and their mirror images through the use's record.
    void Paint(const TSpans& spans, const TCellPaint& paint);
    // Fills the areas around the position and its mirror images.
    void Fill(TCellPos pos, const TCellPaint& paint);
    // Writes the cell at each mirrored place of pos through the record.
    void Write(TCellPos pos, const TCell& cell);
    void ShowPreview(const TSpans& spans, const TCellPaint& paint);
    void ClearPreview() { FPreview = {}; }
    // Hands the use's changes on as one step (nothing when there are none).
    void EndUse();
    // Takes what the addressing picks at the position (the cell's character
    // and colours, or a pixel's colour) as the current cell: from what is
    // shown, or from the picture painted on only.
    void Pick(TCellPos pos, bool paintedOnly = false);

    TCellRecord FRecord;

private:
    TToolContext& FContext;
    const TAddressing& FAddressing;
    TPreview FPreview;
    bool FPressed = false;
    bool FPicking = false; // this press picks (Alt), the tool does nothing
};
