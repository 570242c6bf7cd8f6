#pragma once

#include "engine/core/Result.h"

struct ImFont;

namespace frontend {

// Loads the canvas fonts (DejaVu Sans Bold at a ladder of sizes, so chunky labels stay sharp at
// any size the canvas asks for) and the ImGui style. Call right after ImGui::CreateContext and
// before the renderer backend builds the font texture. uiScale: window pixels per canvas design
// pixel (> 0, typically 0.5..4); it sizes the rasterised glyphs. On failure (fonts missing) the
// built-in ImGui font is installed instead, the style is still set, and the error names the file.
engine::Status InstallCanvasStyle(float uiScale);

// The loaded canvas font whose rasterised size best serves text drawn at pixelSize (> 0):
// the smallest one at least that large, else the largest. Never null once an ImGui context with
// a font exists.
ImFont* PickCanvasFont(float pixelSize);

}  // namespace frontend
