#pragma once

#include "Cell.h"
#include "ImageScaler.h"
#include "PaletteMatcher.h"
#include "Picture.h"
#include "Pixels.h"
#include "ShortRows.h"

#include <cstdint>

// Turning an image into a picture of half-block pixels: the image is scaled
// by area averaging to Width x (about) twice as many pixel rows as it will
// have cell rows, every pixel takes its nearest palette colour (optionally
// with Floyd–Steinberg error diffusion), and pixel pairs become cells.

enum class EDither { None, FloydSteinberg };

struct TImageImportOptions {
    int Width = 80;                         // cells, clamped to 1..TPicture::MaxCols
    int Colors = 16;                        // 16 (colours 0..15) or 99 (0..98)
    EDither Dither = EDither::None;
    EColorMatch Match = EColorMatch::Perceptual;
    int AlphaThreshold = 128;               // pixels covered less (0..255) are transparent, and
                                            // always those with nothing opaque under them
    std::uint8_t Transparent = DefaultColor; // the colour of transparent pixels
    bool ShortRows = true;                  // one-colour full blocks as spaces where rows get shorter (ShorterRow)
};

// The pixel size of the import of a w x h image at the given width in cells:
// Width = cells (clamped to 1..MaxCols), Height = the aspect's pixel rows
// (at least 1). Should that exceed the picture's rows (two pixels each), the
// width shrinks until it fits. 0 x 0 for an empty image.
struct TPixelSize {
    int Width = 0;
    int Height = 0;
};
TPixelSize ImportPixelSize(int imageWidth, int imageHeight, int cells);

// The image's pixels as palette colours (empty for an invalid image).
TPixelImage ImageToPixels(const TImageView& image, const TImageImportOptions& options);

// The image as a picture of half-block cells; with an odd number of pixel
// rows the lower half of the last row is the transparent colour.
TPicture ImageToPicture(const TImageView& image, const TImageImportOptions& options);

// The largest width, not above options.Width, whose import has no row longer
// than `limit` bytes (WidestFittingWidth); 0 when none fits.
int FitImportWidth(const TImageView& image, const TImageImportOptions& options, int limit);
