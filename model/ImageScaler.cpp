/*
 * Scales in two passes: the input rows under an output row are each averaged across, then added up
 * with that row's vertical weights. The constructor works out the spans and weights of both
 * directions once, and Row only applies them. Colours stay multiplied by alpha through both passes
 * and are divided by the summed coverage at the very end. Just one row scaled across is kept,
 * which is enough because neighbouring output rows share at most the input row at their border.
 */
#include "ImageScaler.h"

#include "ColorSpace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Alpha is coverage, not light, so it is divided by 255 without the sRGB curve: 128 becomes about
// 0.502.
const std::array<float, 256>& AlphaTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<float>(i / 255.0);
        return t;
    }();
    return table;
}

} // namespace

bool TImageView::Valid() const
{
    // A negative Stride passes, for rows stored bottom-up with Pixels at the top row. The product
    // is taken in ptrdiff_t so that a large Width does not overflow int.
    return Pixels != nullptr && Width > 0 && Height > 0 && std::abs(Stride) >= std::ptrdiff_t{4} * Width;
}

// Copies the view but not the pixels, which must outlive the scaler. On bad input both sizes stay
// 0 and Row writes nothing.
TImageScaler::TImageScaler(const TImageView& image, int width, int height)
    : FImage(image)
{
    if (!image.Valid() || width <= 0 || height <= 0)
        return;
    FWidth = width;
    FHeight = height;
    MakeSpans(image.Width, width, FColumns, FColumnWeights);
    MakeSpans(image.Height, height, FRows, FRowWeights);
    FAcross.resize(static_cast<std::size_t>(width));
    FSum.resize(static_cast<std::size_t>(width));
}

// Weights are each input pixel's share of the output pixel's span. From 5 to 2 the scale is 2.5:
// output 0 covers inputs 0 to 2 with 0.4, 0.4, 0.2, and output 1 covers 2 to 4 with 0.2, 0.4, 0.4.
void TImageScaler::MakeSpans(int in, int out, std::vector<TSpan>& spans, std::vector<float>& weights)
{
    spans.resize(static_cast<std::size_t>(out));
    weights.clear();
    const double scale = static_cast<double>(in) / out;
    for (int j = 0; j < out; ++j) {
        const double lo = j * scale;
        // The last span ends exactly at the input's edge, whatever rounding the product would
        // bring.
        const double hi = j + 1 == out ? in : (j + 1) * scale;
        const int first = std::min(static_cast<int>(lo), in - 1);
        const int last = std::clamp(static_cast<int>(std::ceil(hi)) - 1, first, in - 1);
        spans[j] = {first, last - first + 1, weights.size()};
        for (int i = first; i <= last; ++i) {
            const double overlap = std::min<double>(i + 1, hi) - std::max<double>(i, lo);
            weights.push_back(static_cast<float>(std::max(overlap, 0.0) / (hi - lo)));
        }
    }
}

// The result points into FAcross and is overwritten by a call for another row.
const TLinearPixel* TImageScaler::ScaledAcross(int sy)
{
    if (sy == FAcrossRow)
        return FAcross.data();
    const std::uint8_t* row = FImage.Pixels + sy * FImage.Stride;
    const float* linear = SrgbToLinearTable().data();
    const float* alpha = AlphaTable().data();
    for (int j = 0; j < FWidth; ++j) {
        const TSpan& span = FColumns[j];
        const std::uint8_t* p = row + std::ptrdiff_t{4} * span.First;
        const float* w = FColumnWeights.data() + span.Offset;
        float r = 0, g = 0, b = 0, a = 0;
        for (int k = 0; k < span.Count; ++k, p += 4) {
            const float weight = alpha[p[3]] * w[k];
            r += linear[p[0]] * weight;
            g += linear[p[1]] * weight;
            b += linear[p[2]] * weight;
            a += weight;
        }
        FAcross[j] = {r, g, b, a};
    }
    FAcrossRow = sy;
    return FAcross.data();
}

void TImageScaler::Row(int y, TLinearPixel* out)
{
    if (y < 0 || y >= FHeight)
        return;
    std::fill(FSum.begin(), FSum.end(), TLinearPixel{});
    const TSpan& span = FRows[y];
    for (int k = 0; k < span.Count; ++k) {
        const float w = FRowWeights[span.Offset + k];
        const TLinearPixel* across = ScaledAcross(span.First + k);
        for (int j = 0; j < FWidth; ++j) {
            FSum[j].R += across[j].R * w;
            FSum[j].G += across[j].G * w;
            FSum[j].B += across[j].B * w;
            FSum[j].A += across[j].A * w;
        }
    }
    for (int j = 0; j < FWidth; ++j) {
        const TLinearPixel& s = FSum[j];
        // Dividing by coverage restores the colour: opaque red beside a transparent pixel sums to
        // R 0.5, A 0.5 and comes out as R 1 at half coverage. Without coverage the pixel is all
        // zero, which avoids dividing by 0.
        out[j] = s.A > 0 ? TLinearPixel{s.R / s.A, s.G / s.A, s.B / s.A, std::min(s.A, 1.0f)} : TLinearPixel{};
    }
}

std::vector<TLinearPixel> ScaleImage(const TImageView& image, int width, int height)
{
    TImageScaler scaler(image, width, height);
    // Sized by the scaler, not the arguments, so invalid input gives an empty result.
    std::vector<TLinearPixel> pixels(static_cast<std::size_t>(scaler.Width()) * scaler.Height());
    for (int y = 0; y < scaler.Height(); ++y)
        scaler.Row(y, pixels.data() + static_cast<std::size_t>(y) * scaler.Width());
    return pixels;
}
