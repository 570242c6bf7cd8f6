#include "platform/desktop/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/desktop/SdlWindow.h"
#include "platform/imgui/CanvasStyleScale.h"

namespace frontend {

engine::Result<std::unique_ptr<ImGuiLayer>> ImGuiLayer::Create(SdlWindow& window, float uiScale) {
    using Outcome = engine::Result<std::unique_ptr<ImGuiLayer>>;
    IMGUI_CHECKVERSION();
    auto layer = std::make_unique<ImGuiLayer>(CreateKey{}, window, uiScale);
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Get(), window.Context())) {
        return Outcome::Fail("cannot start Dear ImGui's SDL2 backend");
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        ImGui_ImplSDL2_Shutdown();
        return Outcome::Fail("cannot start Dear ImGui's OpenGL 3 backend");
    }
    return Outcome::Ok(std::move(layer));
}

ImGuiLayer::ImGuiLayer(CreateKey, SdlWindow& window, float uiScale) : _window(window) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The canvas is only drawn with ImGui, never saved: no imgui.ini in the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    _style.Install(uiScale);
}

ImGuiLayer::~ImGuiLayer() {
    // Shutting down a backend that never started is harmless only for OpenGL3; the SDL one
    // asserts, so each goes only if it is there.
    const ImGuiIO& io = ImGui::GetIO();
    if (io.BackendRendererUserData != nullptr) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (io.BackendPlatformUserData != nullptr) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::FollowScale(float uiScale) {
    _style.Follow(uiScale);
}

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace frontend
