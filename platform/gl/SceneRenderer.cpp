#include "platform/gl/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <type_traits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/MeshBuffers.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShaderSources.h"
#include "platform/gl/ShadowBuffers.h"
#include "view/scene/DrawList.h"
#include "view/scene/FloorCutter.h"
#include "view/scene/RenderStyle.h"
#include "view/scene/SceneCollector.h"

namespace frontend {

namespace {

// Outline widths in the scene are given for a screen this many pixels tall.
constexpr float kOutlineReferenceHeight = 960.0f;

InstanceData ToInstance(const DrawItem& item) {
    return InstanceData{item.model, item.colour, glm::vec4(item.size, item.tiled ? 1.0f : 0.0f)};
}

InstanceData ToOutlineInstance(const OutlineItem& item) {
    return InstanceData{item.item.model, item.item.colour, glm::vec4(item.item.size, item.width)};
}

// Appends the items' instances and the runs of equal meshes they form.
template <class Item, class Convert>
void Pack(const std::vector<Item>& items, Convert convert, std::vector<InstanceData>& instances,
          std::vector<InstanceRun>& runs) {
    for (const Item& item : items) {
        const InstanceData instance = convert(item);
        const MeshKind mesh = [&] {
            if constexpr (std::is_same_v<Item, OutlineItem>) {
                return item.item.mesh;
            } else {
                return item.mesh;
            }
        }();
        if (runs.empty() || runs.back().mesh != mesh ||
            runs.back().first + runs.back().count != instances.size()) {
            runs.push_back({mesh, instances.size(), 0});
        }
        instances.push_back(instance);
        ++runs.back().count;
    }
}

// Sets the camera and the light of a lit program (uniforms it lacks are skipped by GL).
void UseLit(const ShaderProgram& program, const RenderStyle& style, const glm::mat4& viewProjection,
            glm::vec3 eye) {
    glUseProgram(program.Id());
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(style.lightDirection));
    glUniform3fv(program.Uniform("uLightColour"), 1, glm::value_ptr(style.lightColour));
    glUniform3fv(program.Uniform("uSkyColour"), 1, glm::value_ptr(style.skyColour));
    glUniform3fv(program.Uniform("uGroundColour"), 1, glm::value_ptr(style.groundColour));
    glUniform1f(program.Uniform("uRim"), style.rim);
}

}  // namespace

struct SceneRenderer::State {
    ShaderProgram shapes;
    ShaderProgram floorProgram;
    ShaderProgram pads;
    ShaderProgram outlines;
    ShaderProgram shadows;
    MeshBuffers meshes;
    ShadowBuffers blobs;
    SceneCollector collector;
    FloorCutter floors;
    DrawList list;
    std::vector<InstanceData> instances;
    std::vector<InstanceRun> opaqueRuns;
    std::vector<InstanceRun> outlineRuns;
    std::vector<InstanceRun> transparentRuns;
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::SetPresenter(const ScenePresenter* presenter) {
    _state->collector.SetPresenter(presenter);
}

engine::Status SceneRenderer::Init() {
    auto state = std::make_unique<State>();
    if (auto built = state->shapes.Build("shapes", kShapeVertexShader, kFlatFragmentShader);
        !built) {
        return built;
    }
    if (auto built =
            state->floorProgram.Build("floors", kSurfaceVertexShader, kFloorFragmentShader);
        !built) {
        return built;
    }
    if (auto built = state->pads.Build("pads", kSurfaceVertexShader, kPadFragmentShader); !built) {
        return built;
    }
    if (auto built = state->outlines.Build("outlines", kOutlineVertexShader, kFlatFragmentShader);
        !built) {
        return built;
    }
    if (auto built = state->shadows.Build("shadows", kShadowVertexShader, kShadowFragmentShader);
        !built) {
        return built;
    }
    if (auto built = state->meshes.Init(); !built) {
        return built;
    }
    if (auto built = state->blobs.Init(); !built) {
        return built;
    }
    _state = std::move(state);
    return engine::Success();
}

void SceneRenderer::Draw(engine::Scene& scene, const engine::Camera& camera,
                         glm::ivec2 framebufferPixels) {
    const RenderStyle& style = DefaultRenderStyle();
    glViewport(0, 0, framebufferPixels.x, framebufferPixels.y);
    glClearColor(style.background.r, style.background.g, style.background.b, 1.0f);
    glDepthMask(GL_TRUE);
    // The stencil too, though nothing draws with it: a depth buffer that shares its words
    // with a stencil is cleared by a plain fill only when both are, and otherwise word by
    // word around the stencil bits (a software rasteriser spends a tenth of the frame there).
    glStencilMask(0xFFu);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _counts = FrameCounts{};
    if (_state == nullptr || framebufferPixels.x <= 0 || framebufferPixels.y <= 0) {
        return;
    }
    State& state = *_state;
    const engine::Transform& eye = camera.GetTransform();
    ViewInfo view;
    view.eye = eye.GetPosition();
    view.forward = camera.Forward();
    view.rotation = eye.GetRotation();
    view.outlineScale = static_cast<float>(framebufferPixels.y) / kOutlineReferenceHeight;
    const float aspect =
        static_cast<float>(framebufferPixels.x) / static_cast<float>(framebufferPixels.y);
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    view.frustum = ViewFrustum::FromViewProjection(viewProjection);
    state.collector.Collect(scene, view, state.list);
    // The land around the level, after every floor (it is the lowest), so the depth test
    // spares it wherever a floor already covers it.
    state.list.opaque.push_back(DrawItem{
        MeshKind::Plane,
        glm::translate(glm::mat4(1.0f), glm::vec3(view.eye.x, style.groundPlaneHeight, view.eye.z)),
        glm::vec3(style.groundPlaneSize, 0.0f, style.groundPlaneSize),
        glm::vec4(style.groundPlaneColour, 1.0f)});
    state.floors.Cut(state.list.opaque);

    state.instances.clear();
    state.opaqueRuns.clear();
    state.outlineRuns.clear();
    state.transparentRuns.clear();
    Pack(state.list.opaque, ToInstance, state.instances, state.opaqueRuns);
    Pack(state.list.outlines, ToOutlineInstance, state.instances, state.outlineRuns);
    Pack(state.list.transparent, ToInstance, state.instances, state.transparentRuns);
    state.meshes.Upload(state.instances);
    _counts.instances = state.instances.size() + state.list.shadows.size();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Meshes are wound clockwise on screen seen from outside (MeshBuilder).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // Opaque shapes; planes (floors) with their own program.
    for (ShaderProgram* program : {&state.shapes, &state.floorProgram, &state.pads}) {
        UseLit(*program, style, viewProjection, view.eye);
    }
    const auto drawRuns = [&](const std::vector<InstanceRun>& runs, const ShaderProgram& planes) {
        GLuint current = 0;
        for (const InstanceRun& run : runs) {
            const GLuint program = run.mesh == MeshKind::Plane ? planes.Id() : state.shapes.Id();
            if (program != current) {
                glUseProgram(program);
                current = program;
                ++_counts.programChanges;
            }
            state.meshes.Draw(run.mesh, run.first, run.count);
            ++_counts.drawCalls;
        }
    };
    drawRuns(state.opaqueRuns, state.floorProgram);

    // Outlines: the pushed-out hulls seen from behind, around what was just drawn. Every
    // outline mode is drawn as the outline of the visible parts: showing parts hidden behind
    // walls would take a stencil buffer the window does not promise, and from the clinic's
    // high camera people are hardly ever hidden.
    if (!state.outlineRuns.empty()) {
        glUseProgram(state.outlines.Id());
        ++_counts.programChanges;
        glUniformMatrix4fv(state.outlines.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform2f(state.outlines.Uniform("uViewport"), static_cast<float>(framebufferPixels.x),
                    static_cast<float>(framebufferPixels.y));
        glCullFace(GL_FRONT);
        for (const InstanceRun& run : state.outlineRuns) {
            state.meshes.Draw(run.mesh, run.first, run.count);
            ++_counts.drawCalls;
        }
        glCullFace(GL_BACK);
    }

    // Blob shadows on the floor, over what lies on it, under everything standing on it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    if (!state.list.shadows.empty()) {
        glDisable(GL_CULL_FACE);
        glUseProgram(state.shadows.Id());
        glUniformMatrix4fv(state.shadows.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform1f(state.shadows.Uniform("uFloorY"), style.shadowHeight);
        glUniform3fv(state.shadows.Uniform("uShadowColour"), 1, glm::value_ptr(style.shadowColour));
        state.blobs.Draw(state.list.shadows);
        ++_counts.programChanges;
        ++_counts.drawCalls;
        glEnable(GL_CULL_FACE);
    }

    // See-through shapes, far to near; planes as pads.
    drawRuns(state.transparentRuns, state.pads);

    // Leave the state as a UI pass expects to find it.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace frontend
