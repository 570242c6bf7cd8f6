#include "platform/imgui/CanvasStyleScale.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdio>

#include "platform/imgui/CanvasStyle.h"

namespace frontend {

namespace {

// How far the scale may drift before the fonts are rebuilt: past it, glyphs drawn scaled
// start to look blurred or blocky.
constexpr float kRebuildRatio = 1.15f;

}  // namespace

void CanvasStyleScale::Install(float uiScale) {
    _installed = uiScale;
    const engine::Status style = InstallCanvasStyle(uiScale);
    if (!style) {
        std::fprintf(stderr, "pawclinic: %s\n", style.Error().c_str());
    }
}

void CanvasStyleScale::Follow(float uiScale) {
    if (!(uiScale > 0.0f)) {
        return;
    }
    const float ratio = uiScale / _installed;
    if (ratio < kRebuildRatio && ratio > 1.0f / kRebuildRatio) {
        return;
    }
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    Install(uiScale);
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

}  // namespace frontend
