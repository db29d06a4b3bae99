/*
 * Imports an RGBA image as palette pixels and pairs them into half-block cells. ImageToPixels
 * settles the output size, then takes one scaled row at a time and gives each pixel a palette
 * index, either on its own or through error diffusion. The diffusion carries error from one row to
 * the next, so rows have to go through it from top to bottom. FitImportWidth repeats the whole
 * import for the widths it tries.
 */
#include "ImageImport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Floyd–Steinberg diffusion over one row of pixels, serpentine (rows run
// left to right and right to left in turn, which breaks up the diagonal
// "worms" of one-way scanning). The error is kept and spread in linear light:
// neighbouring pixels mix as light on the screen, so that is where their
// average must come out right; the colour itself is chosen in the matcher's
// space (TPaletteMatcher::NearestDithered). Transparent pixels take no error
// and give none.
class TDiffusion {
public:
    explicit TDiffusion(int width)
        : FThis(static_cast<std::size_t>(width) + 2)
        , FNext(static_cast<std::size_t>(width) + 2)
    {
    }

    void Row(const TLinearPixel* in, std::uint8_t* out, int width, bool leftward, const TPaletteMatcher& matcher,
             float opaque, std::uint8_t transparent)
    {
        // After the last swap this buffer still holds the errors the previous row has used up;
        // left in, they would be spread a second time.
        std::fill(FNext.begin(), FNext.end(), TLinearRGB{});
        const int step = leftward ? -1 : 1;
        for (int i = 0; i < width; ++i) {
            const int x = leftward ? width - 1 - i : i;
            const TLinearPixel& p = in[x];
            // The test for zero matters at threshold 0, where opaque is 0 and a pixel without
            // coverage would otherwise get a colour.
            if (p.A <= 0 || p.A < opaque) {
                out[x] = transparent;
                continue;
            }
            // Index x + 1 skips the spare at the left end, so spreading to either neighbour needs
            // no bounds check.
            const TLinearRGB& e = FThis[x + 1];
            // The clamp keeps error that the palette cannot absorb from piling up along a run of
            // pixels.
            const TLinearRGB want{std::clamp(p.R + e.R, 0.0f, 1.0f), std::clamp(p.G + e.G, 0.0f, 1.0f),
                                  std::clamp(p.B + e.B, 0.0f, 1.0f)};
            out[x] = matcher.NearestDithered(want, {p.R, p.G, p.B});
            const TLinearRGB& got = TPaletteMatcher::Linear(out[x]);
            const TLinearRGB err{want.R - got.R, want.G - got.G, want.B - got.B};
            // The four shares add up to 16/16. With step -1 the 7/16 goes to pixel x - 1, the next
            // one visited, and the 3/16 to pixel x + 1 of the row below.
            Spread(FThis[x + 1 + step], err, 7.0f / 16);
            Spread(FNext[x + 1 - step], err, 3.0f / 16);
            Spread(FNext[x + 1], err, 5.0f / 16);
            Spread(FNext[x + 1 + step], err, 1.0f / 16);
        }
        std::swap(FThis, FNext);
    }

private:
    static void Spread(TLinearRGB& to, const TLinearRGB& err, float share)
    {
        to.R += err.R * share;
        to.G += err.G * share;
        to.B += err.B * share;
    }

    std::vector<TLinearRGB> FThis, FNext; // one spare at each end
};

} // namespace

TPixelSize ImportPixelSize(int imageWidth, int imageHeight, int cells)
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return {};
    const double aspect = static_cast<double>(imageHeight) / imageWidth;
    constexpr int maxHeight = 2 * TPicture::MaxRows;
    int width = std::clamp(cells, 1, TPicture::MaxCols);
    // The cast rounds the width down, so the height stays within the limit. Only a width held at 1
    // can still exceed it, and the min in the return cuts that.
    if (width * aspect > maxHeight)
        width = std::max(1, static_cast<int>(maxHeight / aspect));
    const double height = std::max(1.0, std::round(width * aspect));
    return {width, static_cast<int>(std::min<double>(height, maxHeight))};
}

TPixelImage ImageToPixels(const TImageView& image, const TImageImportOptions& options)
{
    if (!image.Valid())
        return {};
    const TPixelSize size = ImportPixelSize(image.Width, image.Height, options.Width);
    TImageScaler scaler(image, size.Width, size.Height);
    const TPaletteMatcher matcher(options.Colors, options.Match);
    const float opaque = std::clamp(options.AlphaThreshold, 0, 255) / 255.0f;
    const std::uint8_t transparent = std::min(options.Transparent, DefaultColor);

    TPixelImage pixels{size.Width, size.Height, {}};
    pixels.Colors.resize(static_cast<std::size_t>(size.Width) * size.Height);
    std::vector<TLinearPixel> row(static_cast<std::size_t>(size.Width));
    TDiffusion diffusion(size.Width);
    for (int y = 0; y < size.Height; ++y) {
        scaler.Row(y, row.data());
        std::uint8_t* out = pixels.Colors.data() + static_cast<std::size_t>(y) * size.Width;
        if (options.Dither == EDither::FloydSteinberg) {
            diffusion.Row(row.data(), out, size.Width, y % 2 == 1, matcher, opaque, transparent);
            continue;
        }
        for (int x = 0; x < size.Width; ++x) {
            const TLinearPixel& p = row[x];
            out[x] = p.A <= 0 || p.A < opaque ? transparent : matcher.Nearest({p.R, p.G, p.B});
        }
    }
    return pixels;
}

TPicture ImageToPicture(const TImageView& image, const TImageImportOptions& options)
{
    // Capped as in ImageToPixels, so the colour passed here equals the one its transparent pixels
    // were given.
    TPicture picture = PixelsToPicture(ImageToPixels(image, options), std::min(options.Transparent, DefaultColor));
    if (options.ShortRows)
        ShortenRows(picture);
    return picture;
}

int FitImportWidth(const TImageView& image, const TImageImportOptions& options, int limit)
{
    if (!image.Valid())
        return 0;
    // Starts from the width left after the height limit: wider settings would shrink to this same
    // import.
    const int chosen = ImportPixelSize(image.Width, image.Height, options.Width).Width;
    return WidestFittingWidth(chosen, limit, [&](int width) {
        TImageImportOptions at = options;
        at.Width = width;
        return LongestRowBytes(ImageToPicture(image, at));
    });
}
