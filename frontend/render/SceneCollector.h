#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/render/DrawList.h"
#include "frontend/render/EffectIcon.h"
#include "frontend/render/FeaturePart.h"
#include "frontend/render/MotionCache.h"
#include "frontend/render/PersonPose.h"
#include "frontend/render/PetFeatures.h"
#include "frontend/render/PetPose.h"
#include "frontend/render/ShadowCasters.h"
#include "frontend/render/ViewFrustum.h"

namespace engine {
class Animator;
class BlendShapeMesh;
class GameObject;
class OutfitRandomizer;
class Outline;
class Scene;
class ShapeLook;
}  // namespace engine

namespace frontend {

// Where the world is seen from this frame.
struct ViewInfo {
    glm::vec3 eye{0.0f};                         // camera position, world
    glm::vec3 forward{0.0f, 0.0f, 1.0f};         // unit view direction, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the camera's world rotation
    // Framebuffer pixels per pixel of outline width (outline widths are given for a
    // 960-pixel-tall screen), > 0.
    float outlineScale = 1.0f;
    // Shapes wholly outside it are left out of the list (their shadows are kept, as a blob
    // can reach into view); the default frustum keeps everything.
    ViewFrustum frustum;
};

// Walks a scene and lists what a frame draws (DrawList): every drawn ShapeLook with its
// object's world transform, and what the renderer adds on top of the data. People are posed
// from their state machines (walking, carrying, working), wear their outfit colours, get
// hands, split legs and a face that follows their blend shapes, and an outline when their
// model has one. Pets are posed by kind (PetSilhouette) and get the kind's details. The
// effect a pet shows floats as an icon on a badge facing the camera. Everything that casts
// a shadow gets a blob on the floor.
//
// It keeps each animated model's motion between frames (MotionCache), so one collector
// serves one scene, frame after frame; game time comes from the scene's clock.
class SceneCollector {
public:
    void Collect(engine::Scene& scene, const ViewInfo& view, DrawList& list);

    // Animated models whose motion is remembered (those seen in the last frame).
    std::size_t TrackedModels() const { return _motion.Size(); }

private:
    struct PersonRig;
    struct PetRig;
    struct IconRoot {
        EffectIconKind kind = EffectIconKind::Healing;
        float phase = 0.0f;  // radians, keeps neighbouring icons out of step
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

    void FindPetsAndIcons(engine::Scene& scene);
    void Visit(const engine::GameObject& object, const glm::mat4& parentWorld,
               const Context& context);
    void BuildPersonRig(const engine::GameObject& model, const engine::Animator& animator,
                        const engine::OutfitRandomizer* outfit, const glm::mat4& world,
                        PersonRig& rig);
    void BuildPetRig(const engine::GameObject& model, const engine::Animator& animator,
                     const glm::mat4& world, PetRig& rig);
    glm::mat4 PosePersonPart(const engine::GameObject& part, const glm::mat4& local,
                             const PersonRig& rig) const;
    glm::mat4 PosePetPart(const engine::GameObject& part, const glm::mat4& local,
                          const PetRig& rig) const;
    // person / pet: the rig the object is a direct part of, or null.
    void EmitShape(const engine::GameObject& object, const engine::ShapeLook& shape,
                   const glm::mat4& world, const PersonRig* person, const PetRig* pet,
                   const Context& context);
    void EmitPersonLegs(const engine::ShapeLook& shape, const glm::mat4& world,
                        const PersonRig& rig, const Context& context);
    void EmitFace(const engine::BlendShapeMesh& mesh, const engine::ShapeLook& shape,
                  const glm::mat4& world, glm::vec4 browColour);
    void EmitFeatures(const std::vector<FeaturePart>& parts, const glm::mat4& frame);
    void EmitIconBadge(const engine::GameObject& root, const glm::mat4& frame);
    // Adds the item to the list, its shadow and its outline as the context asks.
    void Submit(const DrawItem& item, bool castShadow, const Context& context);

    DrawList* _list = nullptr;
    ViewInfo _view;
    double _time = 0.0;
    MotionCache _motion;
    ShadowCasters _shadows;
    double _lastTime = -1.0;
    std::unordered_set<const engine::GameObject*> _petRoots;
    std::unordered_map<const engine::GameObject*, IconRoot> _icons;
    std::vector<FeaturePart> _features;  // reused per model
    std::vector<DrawItem> _scratch;      // reused per glyph and badge
};

}  // namespace frontend
