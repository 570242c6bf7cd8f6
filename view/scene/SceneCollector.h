#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "view/scene/DrawList.h"
#include "view/scene/EffectIcon.h"
#include "view/scene/FeaturePart.h"
#include "view/scene/MotionCache.h"
#include "view/scene/PersonRig.h"
#include "view/scene/PetKind.h"
#include "view/scene/SceneCast.h"
#include "view/scene/ShadowCasters.h"
#include "view/scene/ViewFrustum.h"

namespace engine {
class BlendShapeMesh;
class GameObject;
class Outline;
class Scene;
class ShapeLook;
}  // namespace engine

namespace frontend {

class PetRig;
class ScenePresenter;

// Where the world is seen from this frame.
struct ViewInfo {
    glm::vec3 eye{0.0f};                         // camera position, world
    glm::vec3 forward{0.0f, 0.0f, 1.0f};         // unit view direction, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the camera's world rotation
    // Framebuffer pixels per pixel of outline width (outline widths are given for a
    // 960-pixel-tall screen), > 0.
    float outlineScale = 1.0f;
    // Shapes wholly outside it are left out of the list, and so are the shadow blobs that
    // cannot reach into it (a shape out of view can still throw its blob into it); the
    // default frustum keeps everything.
    ViewFrustum frustum;
};

// Walks a scene and lists what a frame draws (DrawList): every drawn ShapeLook with its
// object's world transform, and what the view adds on top of the data. People (PersonRig)
// are posed from their state machines, dressed and given hands, split legs and a face that
// follows their blend shapes, and an outline when their model has one. Pets (PetRig) are
// posed by kind and get the kind's details. The effect a pet shows floats as an icon on a
// badge facing the camera. Everything that casts a shadow gets a blob on the floor.
//
// Which objects are people and pets comes from the presenter (ScenePresenter); without one
// every shape is drawn unposed. It keeps each animated model's motion between frames
// (MotionCache), so one collector serves one scene, frame after frame; game time comes from
// the scene's clock, and every phase from game time or an object's serial number, so the
// same game draws the same frames.
class SceneCollector {
public:
    // presenter: may be null; must outlive its use here.
    void SetPresenter(const ScenePresenter* presenter) { _presenter = presenter; }
    void Collect(engine::Scene& scene, const ViewInfo& view, DrawList& list);

    // Animated models whose motion is remembered (those seen in the last frame).
    std::size_t TrackedModels() const { return _motion.Size(); }

private:
    struct IconRoot {
        EffectIconKind kind = EffectIconKind::Healing;
        float phase = 0.0f;  // radians, keeps neighbouring icons out of step
    };
    enum class ModelRole { Person, Pet };
    struct CastRole {
        ModelRole role = ModelRole::Person;
        PetKind kind = PetKind::Cat;
    };
    // What a part inherits from the objects above it.
    struct Context {
        const engine::GameObject* model = nullptr;  // the rig's model object, or null
        const PersonRig* person = nullptr;
        const PetRig* pet = nullptr;
        const engine::Outline* outline = nullptr;
        int shadowGroup = -1;
        const IconRoot* icon = nullptr;
        bool skipPaintedEyes = false;  // a face is drawn on this head: leave its "-eyes" out
    };

    void CastScene(const engine::Scene& scene);
    void Visit(const engine::GameObject& object, const glm::mat4& parentWorld,
               const Context& context);
    // person / pet: the rig the object is a direct part of, or null.
    void EmitShape(const engine::GameObject& object, const engine::ShapeLook& shape,
                   const glm::mat4& world, const PersonRig* person, const PetRig* pet,
                   const Context& context);
    void EmitFace(const engine::BlendShapeMesh& mesh, const engine::ShapeLook& shape,
                  const glm::mat4& world, glm::vec4 browColour);
    void EmitFeatures(const std::vector<FeaturePart>& parts, const glm::mat4& frame);
    void EmitIconBadge(const engine::GameObject& root, const glm::mat4& frame);
    void SubmitPieces(const Context& context);
    // Adds the item to the list, its shadow and its outline as the context asks.
    void Submit(const DrawItem& item, bool castShadow, const Context& context);

    const ScenePresenter* _presenter = nullptr;
    DrawList* _list = nullptr;
    ViewInfo _view;
    double _time = 0.0;
    MotionCache _motion;
    ShadowCasters _shadows;
    double _lastTime = -1.0;
    SceneCast _cast;  // reused per frame
    std::unordered_map<const engine::GameObject*, CastRole> _models;
    std::unordered_set<const engine::GameObject*> _petRoots;
    std::unordered_map<const engine::GameObject*, IconRoot> _icons;
    std::vector<FeaturePart> _features;  // reused per model
    std::vector<DrawItem> _scratch;      // reused per glyph and badge
    std::vector<RigPiece> _pieces;       // reused per rig part
};

}  // namespace frontend
