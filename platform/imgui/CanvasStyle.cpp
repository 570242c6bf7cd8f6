#include "platform/imgui/CanvasStyle.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace frontend {

namespace {

constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Design-pixel sizes of the rasterised ladder. Text is drawn with the nearest size at or above
// what it needs and scaled down, which stays crisp; scaling a small glyph up would blur it.
constexpr std::array<float, 6> kLadder = {16.0f, 22.0f, 30.0f, 40.0f, 54.0f, 72.0f};

// Beyond this the atlas grows past what a software renderer uploads comfortably; bigger text
// is scaled up from the largest face, which is acceptable for the few huge labels.
constexpr float kMaxRasterPixels = 120.0f;

void ApplyStyle(float uiScale) {
    ImGuiStyle& style = ImGui::GetStyle();
    // From the defaults, so installing again for a new scale does not scale twice.
    style = ImGuiStyle();
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = 14.0f;
    style.FrameRounding = 10.0f;
    style.GrabRounding = 10.0f;
    style.PopupRounding = 10.0f;
    style.ScrollbarRounding = 10.0f;
    style.ChildRounding = 10.0f;
    style.WindowBorderSize = 0.0f;
    style.FrameBorderSize = 0.0f;
    style.WindowPadding = ImVec2(14.0f, 12.0f);
    style.FramePadding = ImVec2(12.0f, 8.0f);
    style.ItemSpacing = ImVec2(10.0f, 8.0f);
    style.AntiAliasedLines = true;
    style.AntiAliasedFill = true;
    // Round buttons and dots within 0.4 pixels of the true circle (ImGui's default is 0.3):
    // under the soft edge nobody sees the difference, and a software renderer pays for
    // every corner of the fill and its edge.
    style.CircleTessellationMaxError = 0.4f;
    // Soft cream panels with a warm accent, matching the game's pastel canvas.
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_WindowBg] = ImVec4(1.00f, 0.97f, 0.92f, 0.96f);
    colours[ImGuiCol_Text] = ImVec4(0.20f, 0.20f, 0.25f, 1.00f);
    colours[ImGuiCol_Button] = ImVec4(0.36f, 0.74f, 0.55f, 1.00f);
    colours[ImGuiCol_ButtonHovered] = ImVec4(0.42f, 0.80f, 0.61f, 1.00f);
    colours[ImGuiCol_ButtonActive] = ImVec4(0.29f, 0.64f, 0.47f, 1.00f);
    colours[ImGuiCol_FrameBg] = ImVec4(0.93f, 0.89f, 0.83f, 1.00f);
    colours[ImGuiCol_TitleBgActive] = ImVec4(0.98f, 0.60f, 0.45f, 1.00f);
    colours[ImGuiCol_TitleBg] = ImVec4(0.98f, 0.70f, 0.58f, 1.00f);
    style.ScaleAllSizes(uiScale);
}

}  // namespace

engine::Status InstallCanvasStyle(float uiScale) {
    const float scale = uiScale > 0.0f ? uiScale : 1.0f;
    ApplyStyle(scale);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();

    // ImGui asserts on a missing font file, so look before loading.
    std::error_code error;
    if (!std::filesystem::is_regular_file(kBoldFontPath, error)) {
        atlas.AddFontDefault();
        return engine::Failure(std::string("canvas font not found: ") + kBoldFontPath +
                               " (install fonts-dejavu-core); using ImGui's built-in font");
    }
    // The middle of the ladder first: the first font is ImGui's default for any plain widget.
    std::array<float, kLadder.size()> order = kLadder;
    std::rotate(order.begin(), order.begin() + 2, order.end());
    for (float designPixels : order) {
        const float pixels = std::min(designPixels * scale, kMaxRasterPixels);
        ImFontConfig config;
        // Big glyphs gain nothing from sub-pixel oversampling but cost atlas space.
        config.OversampleH = pixels > 40.0f ? 1 : 2;
        config.OversampleV = 1;
        config.PixelSnapH = pixels > 40.0f;
        if (atlas.AddFontFromFileTTF(kBoldFontPath, pixels, &config,
                                     atlas.GetGlyphRangesDefault()) == nullptr) {
            atlas.Clear();
            atlas.AddFontDefault();
            return engine::Failure(std::string("canvas font could not be read: ") + kBoldFontPath +
                                   "; using ImGui's built-in font");
        }
    }
    return engine::Success();
}

ImFont* PickCanvasFont(float pixelSize) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ImFont* best = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* font : atlas.Fonts) {
        if (largest == nullptr || font->FontSize > largest->FontSize) {
            largest = font;
        }
        if (font->FontSize + 0.5f >= pixelSize &&
            (best == nullptr || font->FontSize < best->FontSize)) {
            best = font;
        }
    }
    if (best != nullptr) {
        return best;
    }
    return largest != nullptr ? largest : ImGui::GetFont();
}

}  // namespace frontend
