#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An image in memory, 8-bit R, G, B, A per pixel in that byte order (Qt's
// QImage::Format_RGBA8888), rows from the top, Stride bytes apart.
struct TImageView {
    const std::uint8_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    // Pixels present, both sides positive, rows at least Width pixels apart.
    bool Valid() const;
};

// A pixel of a scaled image: colour in linear light (0..1) and coverage A
// (0 transparent .. 1 opaque). The colour is that of the covered part.
struct TLinearPixel {
    float R = 0, G = 0, B = 0, A = 0;
};

// Scales an image to Width x Height by area averaging (a box filter): every
// output pixel is the mean of the input area under it, in linear light and
// weighted by alpha, so that transparent pixels lend it no colour. Rows come
// out one at a time; each input pixel is read about once, whatever the sizes.
class TImageScaler {
public:
    TImageScaler(const TImageView& image, int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Output row y (0-based) into out[0 .. Width-1]. Rows asked in order
    // read every input row once.
    void Row(int y, TLinearPixel* out);

private:
    // The input pixels First .. First + Count - 1 under one output pixel,
    // with their weights from Weights[Offset].
    struct TSpan {
        int First = 0;
        int Count = 0;
        std::size_t Offset = 0;
    };
    static void MakeSpans(int in, int out, std::vector<TSpan>& spans, std::vector<float>& weights);
    // Input row sy scaled across (premultiplied by alpha), kept for the next output row.
    const TLinearPixel* ScaledAcross(int sy);

    TImageView FImage;
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TSpan> FColumns, FRows;
    std::vector<float> FColumnWeights, FRowWeights;
    std::vector<TLinearPixel> FAcross, FSum;
    int FAcrossRow = -1;
};

// The whole image scaled (a convenience for tests and measurements).
std::vector<TLinearPixel> ScaleImage(const TImageView& image, int width, int height);
