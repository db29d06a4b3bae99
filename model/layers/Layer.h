#pragma once

#include "Picture.h"

#include <string>

// One layer of a document: a picture of the document's size with a name and
// two flags. An upper layer's blank is TransparentCell (a new layer stores
// nothing and lets everything below show); the bottom layer of a new
// document has the document's blank.
struct TLayer {
    std::string Name;
    bool Visible = true;
    bool Locked = false;
    TPicture Cells;
};
