#pragma once

#include "view/canvas/CanvasDrawList.h"
#include "view/canvas/TextLayout.h"

struct ImDrawList;

namespace frontend {

// The ImGui half of the canvas: paints a built draw list onto an ImGui draw list, and
// measures text with the fonts CanvasStyle loaded. Needs a current ImGui context with a
// built font atlas; everything before it is plain data.
class CanvasPainter {
public:
    static void Paint(const CanvasDrawList& list, ImDrawList& drawList);
    // Text sizes from the canvas font that PickCanvasFont chooses for each size.
    static TextMeasure Measure();
};

}  // namespace frontend
