/*
 * Turns a scene into a frame's draw list in one depth-first walk. The presenter's cast is first
 * indexed by object, then Visit carries a world matrix and a Context down the tree, building a rig
 * at each cast model and handing shapes to the Emit methods. Those end in Submit, which records
 * shadows, culls and adds outlines. The list pointer, the view and the reused buffers are members
 * that hold good only during Collect, so the methods depend on its order of calls.
 */
#include "view/scene/SceneCollector.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <span>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Outline.h"
#include "engine/render/ShapeLook.h"
#include "view/scene/FaceFeatures.h"
#include "view/scene/FaceShape.h"
#include "view/scene/ObjectLooks.h"
#include "view/scene/PartGeometry.h"
#include "view/scene/PartRole.h"
#include "view/scene/PetRig.h"
#include "view/scene/RenderStyle.h"
#include "view/scene/ScenePresenter.h"

namespace frontend {

namespace {

// A frame longer than this (a stall, a debugger) moves poses on by this much only.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

void SceneCollector::Collect(engine::Scene& scene, const ViewInfo& view, DrawList& list) {
    _list = &list;
    _view = view;
    _time = scene.GetTime().time;
    // Poses move on with game time, so a paused game holds still whatever the frame rate.
    const double delta =
        _lastTime < 0.0 ? 0.0 : std::clamp(_time - _lastTime, 0.0, kMaxFrameSeconds);
    // A clock that runs from 5.0 back to 3.0 gives a step of 0, and motion then resumes from 3.0;
    // a jump from 5.0 to 5.4 is cut to 0.25.
    _lastTime = _time;
    list.Clear();
    _shadows.Clear();
    _motion.BeginFrame(static_cast<float>(delta));
    CastScene(scene);
    for (const auto& object : scene.Objects()) {
        if (object->GetTransform().GetParent() == nullptr) {
            // Only parentless objects start a walk; the others are reached through their parents,
            // so each gets its parent's finished matrix.
            Visit(*object, glm::mat4(1.0f), Context{});
        }
    }
    // Blobs must wait for the whole walk, because a model's group footprint grows with every part
    // submitted to it.
    _shadows.Build(list.shadows, view.frustum, DefaultRenderStyle().shadowHeight);
    _motion.EndFrame();
    list.Sort(view.eye, view.forward);
    _list = nullptr;
}

void SceneCollector::CastScene(const engine::Scene& scene) {
    _cast.Clear();
    _models.clear();
    _petRoots.clear();
    _icons.clear();
    if (_presenter == nullptr) {
        // The lookups are already empty here, so dropping the presenter also drops the roles of
        // the last frame.
        return;
    }
    _presenter->Cast(scene, _cast);
    for (const engine::GameObject* model : _cast.people) {
        // The kind is only a filler for people; Visit reads it for pets alone.
        _models[model] = CastRole{ModelRole::Person, PetKind::Cat};
    }
    for (const auto& [model, kind] : _cast.petModels) {
        // A model listed both as a person and as a pet ends up as a pet, since this assignment
        // comes later.
        _models[model] = CastRole{ModelRole::Pet, kind};
    }
    for (const CastPet& pet : _cast.pets) {
        _petRoots.insert(pet.root);
        if (pet.effect != nullptr) {
            _icons[pet.effect] = IconRoot{pet.effectKind, EffectIconPhase(pet.effect->GetSerial())};
        }
    }
}

void SceneCollector::Visit(const engine::GameObject& object, const glm::mat4& parentWorld,
                           const Context& context) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    const engine::Transform& transform = object.GetTransform();
    const engine::Transform* parent = transform.GetParent();
    // Only direct children of the model object are posed by the rig. Deeper objects follow through
    // their parent's world matrix, so posing them too would apply the pose twice.
    const bool rigPart =
        context.model != nullptr && parent != nullptr && &parent->GetGameObject() == context.model;
    const PersonRig* partOfPerson = rigPart ? context.person : nullptr;
    const PetRig* partOfPet = rigPart ? context.pet : nullptr;
    const PersonPart personPart =
        context.person != nullptr ? PersonPartOf(object.GetName()) : PersonPart::Other;
    if (context.skipPaintedEyes && personPart == PersonPart::Eyes) {
        return;
    }
    const ObjectLooks found = LooksOf(object);

    glm::mat4 local = LocalMatrix(transform);
    if (partOfPerson != nullptr) {
        local = partOfPerson->PosePart(object, local);
    } else if (partOfPet != nullptr) {
        local = partOfPet->PosePart(object, local);
    }
    glm::mat4 world = parentWorld * local;

    Context child = context;
    // The flag reaches only the direct children of the object that drew the face; it is cleared
    // here and set again below if this object draws one.
    child.skipPaintedEyes = false;
    if (_petRoots.contains(&object)) {
        // A pet is not part of its carrier: no carrier's pose or outline on it.
        child.model = nullptr;
        child.person = nullptr;
        child.pet = nullptr;
        child.outline = nullptr;
    }
    if (auto icon = _icons.find(&object); icon != _icons.end()) {
        // Only the position survives from the object's own matrix. The fresh Context also cuts the
        // icon's parts off from any rig, outline or shadow group above; its icon pointer stays
        // valid because _icons does not change during the walk.
        world = IconFrame(glm::vec3(world[3]), _view.rotation, _time, icon->second.phase);
        child = Context{};
        child.icon = &icon->second;
        EmitIconBadge(object, world);
    }

    // The rigs live in this call's stack frame while child points at them, which is sound because
    // the children are visited before it returns.
    std::optional<PersonRig> personRig;
    std::optional<PetRig> petRig;
    const auto role = found.animator != nullptr ? _models.find(&object) : _models.end();
    if (role != _models.end() && role->second.role == ModelRole::Person) {
        personRig = PersonRig::Build(object, *found.animator, found.outfit, world, _motion);
        child.model = &object;
        child.person = &*personRig;
        child.pet = nullptr;
        // A model below another one joins the group already open, so a carried pet and its carrier
        // share one blob. Group numbers start at 0, and -1 means none.
        child.shadowGroup = child.shadowGroup >= 0 ? child.shadowGroup : _shadows.NewGroup();
    } else if (role != _models.end()) {
        petRig = PetRig::Build(object, *found.animator, role->second.kind, world, _motion);
        // Multiplying on the right applies the pose in the model's own frame. It has to come after
        // Build, which takes the unposed world matrix, and before the features and children, which
        // must move with it.
        world = world * petRig->ModelPose();
        child.model = &object;
        child.pet = &*petRig;
        child.person = nullptr;
        child.outline = nullptr;
        child.shadowGroup = child.shadowGroup >= 0 ? child.shadowGroup : _shadows.NewGroup();
        _features.clear();
        petRig->AddFeatures(_features);
        EmitFeatures(_features, world * petRig->HeadPose());
    }
    // The nearest drawn outline wins: it replaces an inherited one, while a hidden or zero-width
    // outline leaves the inherited one in force.
    if (found.outline != nullptr && found.outline->IsDrawn() &&
        found.outline->outlineWidth > 0.0f) {
        child.outline = found.outline;
    }

    if (found.shape != nullptr && found.shape->IsDrawn()) {
        if (partOfPerson != nullptr && personPart == PersonPart::Legs) {
            _pieces.clear();
            partOfPerson->AddLegs(*found.shape, world, _pieces);
            SubmitPieces(child);
        } else {
            EmitShape(object, *found.shape, world, partOfPerson, partOfPet, child);
        }
        // The test uses the incoming context, so the sphere has to lie below a person's model
        // object. The flag must be set before the children are visited, or the painted eyes would
        // be drawn as well.
        if (found.face != nullptr && found.shape->shape == engine::ShapeKind::Sphere &&
            context.person != nullptr) {
            EmitFace(*found.face, *found.shape, world, context.person->BrowColour());
            child.skipPaintedEyes = true;
        }
    }

    for (const engine::Transform* next : transform.Children()) {
        Visit(next->GetGameObject(), world, child);
    }
}

void SceneCollector::EmitShape(const engine::GameObject& object, const engine::ShapeLook& shape,
                               const glm::mat4& world, const PersonRig* person, const PetRig* pet,
                               const Context& context) {
    // The size stays beside the matrix instead of being scaled into it, so later steps can change
    // one dimension alone.
    DrawItem item{MeshFor(shape.shape), glm::translate(world, shape.offset), DrawnSize(shape),
                  shape.colour};
    if (person != nullptr) {
        _pieces.clear();
        person->Dress(object, item, shape.castShadow, _pieces);
        SubmitPieces(context);
        return;
    }
    // Closed eyes are the same shapes flattened to 18% of their height: 0.05 becomes 0.009. The
    // pet pointer is null for deeper objects, so only direct parts of the model are affected.
    if (pet != nullptr && pet->Pose().eyesClosed && PetPartOf(object.GetName()) == PetPart::Eye) {
        item.size.y *= 0.18f;
    }
    // In a sleep icon each box stands for a letter and is replaced by the strokes of a Z, none of
    // which casts a shadow.
    if (context.icon != nullptr && context.icon->kind == EffectIconKind::Sleep &&
        item.mesh == MeshKind::Box) {
        _scratch.clear();
        AddZGlyph(item, _scratch);
        for (const DrawItem& stroke : _scratch) {
            Submit(stroke, false, context);
        }
        return;
    }
    Submit(item, shape.castShadow, context);
}

void SceneCollector::EmitFace(const engine::BlendShapeMesh& mesh, const engine::ShapeLook& shape,
                              const glm::mat4& world, glm::vec4 browColour) {
    std::array<float, kFaceBlendShapeCount> weights{};
    // The mesh may have fewer or more blend shapes than the face reads: extra ones are ignored,
    // and the span passed on covers only the weights filled in.
    const int count = std::min(mesh.BlendShapeCount(), kFaceBlendShapeCount);
    for (int index = 0; index < count; ++index) {
        weights[static_cast<std::size_t>(index)] = mesh.GetBlendShapeWeight(index);
    }
    const FaceShape face =
        FaceShapeFor(std::span<const float>(weights.data(), static_cast<std::size_t>(count)));
    _features.clear();
    // Half the drawn width is the head's radius, so a sphere 0.4 across passes 0.2; the frame
    // below is centred on the sphere.
    AddFaceFeatures(face, 0.5f * DrawnSize(shape).x, browColour, _features);
    EmitFeatures(_features, glm::translate(world, shape.offset));
}

void SceneCollector::EmitFeatures(const std::vector<FeaturePart>& parts, const glm::mat4& frame) {
    for (const FeaturePart& part : parts) {
        // The empty Context keeps outlines off these small details, and they cast no shadow.
        Submit({part.mesh, frame * part.local, part.size, part.colour}, false, Context{});
    }
}

void SceneCollector::EmitIconBadge(const engine::GameObject& root, const glm::mat4& frame) {
    // The bounds start inside out, so the first shape found sets both corners.
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    glm::vec4 accent{1.0f};
    bool any = false;
    // The icon's shapes in its own frame: its parts are small and unturned, so their
    // positions and sizes are enough.
    const auto gather = [&](const auto& self, const engine::GameObject& object,
                            glm::vec3 origin) -> void {
        if (!object.ActiveSelf()) {
            return;
        }
        if (const engine::ShapeLook* shape = DrawnShape(object)) {
            const glm::vec3 centre = origin + shape->offset;
            const glm::vec3 half = DrawnSize(*shape) * 0.5f;
            low = glm::min(low, centre - half);
            high = glm::max(high, centre + half);
            if (!any) {
                // The badge takes its accent from the first drawn shape, with a parent coming
                // before its children.
                accent = shape->colour;
            }
            any = true;
        }
        for (const engine::Transform* next : object.GetTransform().Children()) {
            // Offsets add up from the root, whose own position is left out because the frame
            // already stands there. A part at height 0.1 with a half height of 0.05 raises the top
            // to 0.15.
            self(self, next->GetGameObject(), origin + next->GetLocalPosition());
        }
    };
    gather(gather, root, glm::vec3(0.0f));
    if (!any) {
        return;
    }
    _scratch.clear();
    AddIconBadge(frame, low, high, accent, _scratch);
    for (const DrawItem& item : _scratch) {
        Submit(item, false, Context{});
    }
}

void SceneCollector::SubmitPieces(const Context& context) {
    for (const RigPiece& piece : _pieces) {
        Submit(piece.item, piece.castShadow, context);
    }
}

void SceneCollector::Submit(const DrawItem& item, bool castShadow, const Context& context) {
    // Shadows are recorded before the frustum test, since a shape out of view can still throw its
    // blob into it. Shapes less than half opaque cast none.
    if (castShadow && item.colour.a >= 0.5f) {
        _shadows.Add(item.mesh, item.model, item.size, context.shadowGroup);
    }
    // Half the sum of the axes' lengths bounds the half diagonal of any turn of them.
    const float radius = 0.5f * (glm::length(glm::vec3(item.model[0]) * item.size.x) +
                                 glm::length(glm::vec3(item.model[1]) * item.size.y) +
                                 glm::length(glm::vec3(item.model[2]) * item.size.z));
    // The bound is generous: a unit cube gets a radius of 1.5 where about 0.87 would do, so
    // culling errs toward keeping shapes.
    if (!_view.frustum.Touches(glm::vec3(item.model[3]), radius)) {
        return;
    }
    _list->Add(item);
    if (context.outline != nullptr && item.mesh != MeshKind::Plane &&
        item.colour.a >= kOpaqueAlpha) {
        // The outline is a copy of the item in the outline's colour. With an outlineScale of 2, a
        // width of 3 becomes 6 framebuffer pixels.
        OutlineItem outline{item, context.outline->outlineWidth * _view.outlineScale};
        outline.item.colour = context.outline->outlineColor;
        _list->outlines.push_back(outline);
    }
}

}  // namespace frontend
