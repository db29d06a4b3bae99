#pragma once

#include "GridAccess.h"
#include "Picture.h"

class TLayerStack;

// A block of one layer's own cells, for the copy buffer: what that layer
// holds, not what shows. Its transparent cells stay transparent (a paste
// leaves what lies under them, TPicture::PasteOver); an empty cell becomes a
// space, as in every copy.
TPicture CopyLayerBlock(const TLayerStack& stack, int index, const TGridRect& rect);

// The block as it shows on its own: transparent cells as the blank. For
// whatever cannot carry transparency (the clipboard's text).
TPicture OpaqueBlock(const TPicture& block, TCell blank);
