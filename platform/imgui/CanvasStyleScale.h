#pragma once

namespace frontend {

// The canvas fonts and style at the window's UI scale (window points per design point). The
// glyphs are rasterised at one scale; once the window's scale has moved well away from it,
// Follow rebuilds them, so text stays sharp without a rebuild on every small resize.
class CanvasStyleScale {
public:
    // Installs fonts and style (see InstallCanvasStyle). Needs an ImGui context, and comes
    // before the renderer backend builds the font texture.
    void Install(float uiScale);
    // Rebuilds fonts, style and the font texture past a 15 % change; call between frames,
    // with the OpenGL 3 backend started. A scale that is not > 0 is ignored.
    void Follow(float uiScale);

private:
    float _installed = 1.0f;
};

}  // namespace frontend
