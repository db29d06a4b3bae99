#pragma once

#include "layers/LayerStack.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Where the tracing image lies under the cells and how it shows.
struct TTracingSettings {
    std::string Path;
    double Scale = 1.0;
    double OffsetX = 0, OffsetY = 0; // in cells
    int Opacity = 50;                // percent
    bool Visible = true;
    bool Present = false;

    friend bool operator==(const TTracingSettings&, const TTracingSettings&) = default;
};

// A project: the document's layers and its tracing image, as a UTF-8 text
// file ending in ".tesselvo" (the format: docs/project-format.md).
inline constexpr std::string_view ProjectExtension = ".tesselvo";
inline constexpr std::string_view ProjectHeader = "tesselvo-project 1";

std::string WriteProject(const TLayerStack& stack, const TTracingSettings& tracing);

struct TProjectRead {
    TLayerStack Stack;
    TTracingSettings Tracing;
};

// A project file that cannot be read; the message says where and what, in
// Italian, for the user ("Il progetto è danneggiato: riga 12: ...").
class EProjectDamaged : public std::runtime_error {
public:
    // line 0: the file as a whole.
    EProjectDamaged(int line, const std::string& what);
    int Line() const { return FLine; }

private:
    int FLine;
};

// Reads a whole project file; every field is checked and any fault throws
// EProjectDamaged. A project of one layer reads with that layer's
// transparent cells turned into the blank (a lone layer never holds any).
TProjectRead ReadProject(std::string_view bytes);

// Whether a file's first bytes (any number of them) begin like a project,
// for callers choosing a reader.
bool LooksLikeProject(std::string_view firstBytes);
