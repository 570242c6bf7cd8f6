/*
 * Runs Dear ImGui without a platform backend: the context and fonts are made first, then the
 * OpenGL backend is started on them. Each frame, BeginFrame fills in by hand the size, time and
 * mouse state that such a backend would supply, and EndFrame renders what was drawn in between.
 */
#include "platform/web/WebImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/imgui/CanvasStyleScale.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

engine::Result<std::unique_ptr<WebImGuiLayer>> WebImGuiLayer::Create(float uiScale) {
    using Outcome = engine::Result<std::unique_ptr<WebImGuiLayer>>;
    IMGUI_CHECKVERSION();
    auto layer = std::make_unique<WebImGuiLayer>(CreateKey{}, uiScale);
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        return Outcome::Fail("cannot start Dear ImGui's OpenGL ES 3 backend");
    }
    return Outcome::Ok(std::move(layer));
}

WebImGuiLayer::WebImGuiLayer(CreateKey, float uiScale) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing a settings file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "pawclinic_web";
    _style.Install(uiScale);
}

WebImGuiLayer::~WebImGuiLayer() {
    // The backend sets this pointer when it starts, and its shutdown asserts without it, so a
    // layer whose start failed skips the call.
    if (ImGui::GetIO().BackendRendererUserData != nullptr) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext();
}

void WebImGuiLayer::FollowScale(float uiScale) {
    _style.Follow(uiScale);
}

void WebImGuiLayer::BeginFrame(const WindowGeometry& geometry, float seconds, glm::vec2 pointer,
                               bool pointerDown) {
    ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 points = geometry.WindowSize();
    const glm::vec2 pixels(geometry.DrawablePixels());
    io.DisplaySize = ImVec2(points.x, points.y);
    // Framebuffer pixels per point: a canvas 400 points wide with 800 pixels gives 2.
    io.DisplayFramebufferScale = ImVec2(pixels.x / points.x, pixels.y / points.y);
    // ImGui asserts on a zero step after its first frame, so a sixtieth of a second stands in.
    io.DeltaTime = seconds > 0.0f ? seconds : 1.0f / 60.0f;
    io.MousePos = ImVec2(pointer.x, pointer.y);
    io.MouseDown[0] = pointerDown;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void WebImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace frontend
