#pragma once

#include "layers/LayerStack.h"

#include <string>
#include <vector>

// Layer stacks drawn with strings, one string per layer (bottom first), one
// character per cell of row 1: '.' writes the transparent cell, '_' writes
// nothing, any other character is written in colours 4 on the layer's index.
struct TLayerArt {
    std::string Cells;
    bool Visible = true;
};

inline void PaintArt(TPicture& cells, const std::string& art, int index)
{
    for (std::size_t c = 0; c < art.size(); ++c) {
        const int col = static_cast<int>(c) + 1;
        if (art[c] == '.')
            cells.Set(col, 1, TransparentCell);
        else if (art[c] != '_')
            cells.Set(col, 1, TCell{static_cast<char32_t>(art[c]), 4, static_cast<std::uint8_t>(index)});
    }
}

// A stack as wide as the longest string, one row high, every layer named
// by its index ("Sfondo" at the bottom), the top layer active.
inline void BuildArt(TLayerStack& stack, const std::vector<TLayerArt>& layers)
{
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int index = static_cast<int>(i);
        if (i > 0)
            stack.Insert(index, stack.NewLayer("L" + std::to_string(i)));
        PaintArt(stack.Cells(index), layers[i].Cells, index);
        stack.SetVisible(index, layers[i].Visible);
    }
    stack.SetActive(stack.Count() - 1);
}

// Row 1 of a picture as the art strings write it: '.' transparent, '_' the
// given blank, else the character.
inline std::string ArtOf(const TPicture& picture, TCell blank, int cols)
{
    std::string art;
    for (int c = 1; c <= cols; ++c) {
        const TCell cell = picture.At(c, 1);
        art += IsTransparent(cell) ? '.' : cell == blank ? '_' : static_cast<char>(cell.Char);
    }
    return art;
}

// Everything a layer step may change, as one string: each layer (bottom
// first) with its name, flags and cells, the active layer starred, and the
// composite.
inline std::string Describe(const TLayerStack& stack)
{
    std::string text;
    for (int i = 0; i < stack.Count(); ++i) {
        const TLayer& layer = stack.Layer(i);
        text += (i == stack.Active() ? "*" : "") + layer.Name + (layer.Visible ? "" : " hidden") +
                (layer.Locked ? " locked" : "") + " [" + ArtOf(layer.Cells, stack.Blank(), stack.Cols()) + "] ";
    }
    return text + "= " + ArtOf(stack.Composite(), stack.Blank(), stack.Cols());
}

inline std::vector<const TLayer*> Identities(const TLayerStack& stack)
{
    std::vector<const TLayer*> layers;
    for (int i = 0; i < stack.Count(); ++i)
        layers.push_back(&stack.Layer(i));
    return layers;
}
