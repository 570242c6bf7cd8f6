/*
 * Turns the scene's object hierarchy into a draw list, a shadow list and outlines, once per
 * Collect call. Pets and effect icons are looked up first, because the walk from the root objects
 * consults them. Visit then carries the world matrix and an inherited Context downwards; at a
 * person's or pet's model it builds a rig from the model's direct children and poses those
 * children as it reaches them. What is drawn goes through Submit, which records shadows, culls and
 * adds outlines. The list pointer, view and time are members set at the start of Collect, so the
 * other methods depend on running inside it.
 */
#include "frontend/render/SceneCollector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <span>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/OutfitRandomizer.h"
#include "engine/render/Outline.h"
#include "engine/render/ShapeLook.h"
#include "frontend/render/FaceFeatures.h"
#include "frontend/render/FaceShape.h"
#include "frontend/render/PartRole.h"
#include "frontend/render/PetSilhouette.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/AnimationController.h"

namespace frontend {

// What the model's direct children need to be posed and coloured. The defaults stay in force for a
// part that is absent or not drawn: without drawn legs, for example, the body leans about a height
// of 0.55.
struct SceneCollector::PersonRig {
    PersonPose pose;
    float hipY = 0.55f;                 // top of the legs, model frame
    glm::vec3 neck{0.0f, 1.41f, 0.0f};  // the head turns about it, model frame
    bool dressed = false;               // outfit colours replace the template's
    glm::vec4 skin{0.98f, 0.84f, 0.71f, 1.0f};
    glm::vec4 clothes{1.0f};
    // Kept unless the head wears a drawn hair piece, whose darkened colour then replaces it.
    glm::vec4 brows{0.3f, 0.2f, 0.12f, 1.0f};
};

// The pet counterpart of PersonRig. The silhouette is null only until BuildPetRig sets it, which
// has to happen before the pose or the features are worked out.
struct SceneCollector::PetRig {
    const PetSilhouette* silhouette = nullptr;
    PetPose pose;
    PetAnatomy anatomy;
    float legLength = 0.0f;                  // floor to the top of the legs, metres
    glm::vec3 bodyCentre{0.0f, 0.2f, 0.0f};  // model frame
    glm::vec3 neck{0.0f, 0.3f, 0.2f};        // the head group turns about it, model frame
};

namespace {

constexpr float kCollectorTwoPi = 6.28318530718f;
// A frame longer than this (a stall, a debugger) moves poses on by this much only.
constexpr double kMaxFrameSeconds = 0.25;

const glm::vec3 kAxisX{1.0f, 0.0f, 0.0f};
const glm::vec3 kAxisY{0.0f, 1.0f, 0.0f};
const glm::vec3 kAxisZ{0.0f, 0.0f, 1.0f};

// The components of one object the collector reads, found by their exact type: every one
// of these classes is final, and comparing types is far cheaper than a cast per component
// per frame.
struct FoundComponents {
    const engine::ShapeLook* shape = nullptr;
    const engine::Animator* animator = nullptr;
    bool personModel = false;  // an AnimationController: the model of a person
    bool petModel = false;     // an AnimalAnimationController: the model of a pet
    const engine::Outline* outline = nullptr;
    const engine::BlendShapeMesh* face = nullptr;
    const engine::OutfitRandomizer* outfit = nullptr;
};

template <class T>
const T* As(const engine::Behaviour& behaviour, const std::type_info& type) {
    // The static cast is valid because the types are equal; a class derived from T would compare
    // unequal and give null.
    return type == typeid(T) ? static_cast<const T*>(&behaviour) : nullptr;
}

FoundComponents Find(const engine::GameObject& object) {
    FoundComponents found;
    for (const auto& component : object.Components()) {
        const engine::Behaviour& behaviour = *component;
        if (behaviour.IsDestroyPending()) {
            // A component about to be destroyed no longer influences how its object is drawn.
            continue;
        }
        // Taken through a reference to a polymorphic class, so typeid gives the component's actual
        // class rather than Behaviour.
        const std::type_info& type = typeid(behaviour);
        if (const auto* shape = As<engine::ShapeLook>(behaviour, type)) {
            // The first shape on an object wins, whereas for the other kinds a later component
            // replaces an earlier one.
            found.shape = found.shape ? found.shape : shape;
        } else if (const auto* animator = As<engine::Animator>(behaviour, type)) {
            found.animator = animator;
        } else if (type == typeid(AnimationController)) {
            found.personModel = true;
        } else if (type == typeid(AnimalAnimationController)) {
            found.petModel = true;
        } else if (const auto* outline = As<engine::Outline>(behaviour, type)) {
            found.outline = outline;
        } else if (const auto* face = As<engine::BlendShapeMesh>(behaviour, type)) {
            found.face = face;
        } else if (const auto* outfit = As<engine::OutfitRandomizer>(behaviour, type)) {
            found.outfit = outfit;
        }
    }
    return found;
}

// Null when the object has no shape or its shape is not drawn. It does not look at whether the
// object is active, so callers that care test ActiveSelf themselves.
const engine::ShapeLook* DrawnShape(const engine::GameObject& object) {
    const engine::ShapeLook* shape = Find(object).shape;
    return shape != nullptr && shape->IsDrawn() ? shape : nullptr;
}

// Scale is applied first, then rotation, then translation, so the local position is not affected
// by the object's own scale or turn.
glm::mat4 LocalMatrix(const engine::Transform& transform) {
    return glm::scale(glm::translate(glm::mat4(1.0f), transform.GetLocalPosition()) *
                          glm::mat4_cast(transform.GetLocalRotation()),
                      transform.GetLocalScale());
}

glm::mat4 Translation(glm::vec3 offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}

// Read from right to left: the pivot is moved to the origin, the turn is made there and the pivot
// is moved back, so the pivot itself stays where it was.
glm::mat4 RotateAbout(glm::vec3 pivot, glm::vec3 axis, float degrees) {
    return glm::translate(glm::rotate(Translation(pivot), glm::radians(degrees), axis), -pivot);
}

glm::mat4 ScaleAbout(glm::vec3 pivot, glm::vec3 scale) {
    return glm::translate(glm::scale(Translation(pivot), scale), -pivot);
}

// The size the shape is drawn at, in its mesh's terms: spheres take x for every axis,
// planes have no thickness, nothing is negative.
glm::vec3 DrawnSize(const engine::ShapeLook& shape) {
    // Clamped before the switch, so a negative size on one axis becomes a flat shape instead of a
    // mirrored one.
    const glm::vec3 size = glm::max(shape.size, glm::vec3(0.0f));
    switch (shape.shape) {
        case engine::ShapeKind::Sphere:
            return glm::vec3(size.x);
        case engine::ShapeKind::Plane:
            return {size.x, 0.0f, size.z};
        default:
            return size;
    }
}

// A part's shape centre and half extents along its parent's axes.
struct PartBounds {
    glm::vec3 centre{0.0f};
    glm::vec3 half{0.0f};
};

// Each parent axis collects the share that each turned and scaled local axis has along it. Half
// extents of (0.1, 0.3, 0.1) turned by 90 degrees about Z become (0.3, 0.1, 0.1).
PartBounds BoundsInParent(const glm::mat4& local, const engine::ShapeLook& shape) {
    PartBounds bounds;
    bounds.centre = glm::vec3(local * glm::vec4(shape.offset, 1.0f));
    const glm::vec3 half = DrawnSize(shape) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        bounds.half[axis] = std::abs(local[0][axis]) * half.x + std::abs(local[1][axis]) * half.y +
                            std::abs(local[2][axis]) * half.z;
    }
    return bounds;
}

// The point on the shape's local Y axis at `share` of its half height (-1 bottom, 1 top),
// in the part's parent's frame.
glm::vec3 AlongAxis(const glm::mat4& local, const engine::ShapeLook& shape, float share) {
    // Works in the part's own frame before applying its matrix, so a tilted part gives its tilted
    // end. With a drawn height of 0.4 and a share of -1 the point lies 0.2 below the offset.
    const glm::vec3 point = shape.offset + glm::vec3(0.0f, share * 0.5f * DrawnSize(shape).y, 0.0f);
    return glm::vec3(local * glm::vec4(point, 1.0f));
}

// Asked before a parameter is read, so an animator without a controller, or with one that lacks
// the parameter, falls back to the caller's default.
bool HasParameter(const engine::Animator& animator, const char* name) {
    return animator.controller != nullptr && animator.controller->FindParameter(name) >= 0;
}

bool ReadBool(const engine::Animator& animator, const char* name) {
    return HasParameter(animator, name) && animator.GetBool(name);
}

glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

glm::vec4 Darker(glm::vec4 colour, float share) {
    return {colour.r * share, colour.g * share, colour.b * share, colour.a};
}

// The sources are compared by name, not by address, so a separate object that carries the same
// name matches too. If names coincide, the earlier test wins: sleep, then washing, then healing.
// With no match the care the animal requires decides, and sleep is the last resort.
EffectIconKind IconKindOf(const BaseAnimal& animal, const engine::GameObject& effect) {
    const auto named = [&](const engine::GameObject* source) {
        return source != nullptr && source->GetName() == effect.GetName();
    };
    if (named(animal.sleepingParticle)) {
        return EffectIconKind::Sleep;
    }
    if (named(animal.washingParticle)) {
        return EffectIconKind::Washing;
    }
    if (named(animal.healingParticle)) {
        return EffectIconKind::Healing;
    }
    switch (animal.RequiredCare()) {
        case CareId::Washing:
            return EffectIconKind::Washing;
        case CareId::Healing:
            return EffectIconKind::Healing;
        default:
            return EffectIconKind::Sleep;
    }
}

// The roll turns about the lengthwise axis at the height of the body's centre, and the lift comes
// after it. This is applied to the whole model, so parts that are not recognised move along as
// well.
glm::mat4 PetModelPose(const PetPose& pose, glm::vec3 bodyCentre) {
    return Translation({0.0f, pose.lift, 0.0f}) *
           RotateAbout({0.0f, bodyCentre.y, 0.0f}, kAxisZ, pose.roll);
}

// The pitch comes first, about the undropped neck, and the drop lowers the result. Painted
// features and the head's own parts both use this matrix, which keeps them together.
glm::mat4 PetHeadPose(const PetPose& pose, glm::vec3 neck) {
    return Translation({0.0f, -pose.drop, 0.0f}) * RotateAbout(neck, kAxisX, pose.headPitch);
}

}  // namespace

void SceneCollector::Collect(engine::Scene& scene, const ViewInfo& view, DrawList& list) {
    _list = &list;
    _view = view;
    _time = scene.GetTime().time;
    // Poses move on with game time, so a paused game holds still whatever the frame rate.
    const double delta =
        _lastTime < 0.0 ? 0.0 : std::clamp(_time - _lastTime, 0.0, kMaxFrameSeconds);
    // The real time is stored, not the clamped step: after a stall of 2 seconds the poses move on
    // by 0.25 seconds and the rest is dropped instead of being caught up. A negative stored time
    // stands for no earlier frame and gives a step of 0, as does time that runs backwards.
    _lastTime = _time;
    list.Clear();
    _shadows.Clear();
    _motion.BeginFrame(static_cast<float>(delta));
    // Must come before the walk, since Visit looks each object up in the sets filled here.
    FindPetsAndIcons(scene);
    for (const auto& object : scene.Objects()) {
        // Only parentless objects start a walk; their descendants are reached through the
        // recursion, so none is drawn twice.
        if (object->GetTransform().GetParent() == nullptr) {
            Visit(*object, glm::mat4(1.0f), Context{});
        }
    }
    // Built after the walk, once the casters of the whole scene have been added.
    _shadows.Build(list.shadows);
    _motion.EndFrame();
    list.Sort(view.eye, view.forward);
    // The list belongs to the caller, so the pointer is not kept beyond this call.
    _list = nullptr;
}

void SceneCollector::FindPetsAndIcons(engine::Scene& scene) {
    _petRoots.clear();
    _icons.clear();
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyPending()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            // A cast is needed here, unlike in Find, because the component may be of any class
            // derived from BaseAnimal and an exact type comparison would miss it.
            const auto* animal = dynamic_cast<const BaseAnimal*>(component.get());
            if (animal == nullptr || component->IsDestroyPending()) {
                continue;
            }
            _petRoots.insert(object.get());
            if (const engine::GameObject* effect = animal->CurrentParticle()) {
                const auto bits = reinterpret_cast<std::uintptr_t>(effect);
                // Derives a phase from the effect's address so that icons do not move in step.
                // Dropping four bits removes those that alignment tends to leave equal; the
                // remainder 0 to 627 divided by 100 gives 0 to 6.27, just under a full turn in
                // radians. It stays the same from frame to frame while the object exists.
                const float phase = static_cast<float>((bits >> 4) % 628u) / 100.0f;
                _icons[effect] = IconRoot{IconKindOf(*animal, *effect), phase};
            }
        }
    }
}

void SceneCollector::Visit(const engine::GameObject& object, const glm::mat4& parentWorld,
                           const Context& context) {
    // Returning here leaves out the whole subtree, so children need not check their ancestors.
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    const engine::Transform& transform = object.GetTransform();
    const engine::Transform* parent = transform.GetParent();
    // Only direct children of the model are posed. Anything deeper, such as hair on a head, gets
    // the pose through its parent's world matrix, and posing it again would double the movement.
    const bool rigPart =
        context.model != nullptr && parent != nullptr && &parent->GetGameObject() == context.model;
    const PersonRig* partOfPerson = rigPart ? context.person : nullptr;
    const PetRig* partOfPet = rigPart ? context.pet : nullptr;
    const PersonPart personPart =
        context.person != nullptr ? PersonPartOf(object.GetName()) : PersonPart::Other;
    // Set for the direct children of a head whose face has just been generated, so that modelled
    // eyes do not appear along with the generated ones.
    if (context.skipPaintedEyes && personPart == PersonPart::Eyes) {
        return;
    }
    const FoundComponents found = Find(object);

    glm::mat4 local = LocalMatrix(transform);
    if (partOfPerson != nullptr) {
        // The pose is worked into the local matrix, before the parent's world matrix, because its
        // pivots are given in the model's frame.
        local = PosePersonPart(object, local, *partOfPerson);
    } else if (partOfPet != nullptr) {
        local = PosePetPart(object, local, *partOfPet);
    }
    glm::mat4 world = parentWorld * local;

    Context child = context;
    // The flag reaches one level down and no further unless this object sets it again below.
    child.skipPaintedEyes = false;
    if (_petRoots.contains(&object)) {
        // A pet is not part of its carrier: no carrier's pose or outline on it.
        child.model = nullptr;
        child.person = nullptr;
        child.pet = nullptr;
        child.outline = nullptr;
    }
    if (auto icon = _icons.find(&object); icon != _icons.end()) {
        // Only the position survives from the object's own world matrix; its turn and scale are
        // replaced by the icon's frame. The fresh context drops the rig and outline of whatever
        // the icon hangs on.
        world = IconFrame(glm::vec3(world[3]), _view.rotation, _time, icon->second.phase);
        child = Context{};
        child.icon = &icon->second;
        EmitIconBadge(object, world);
    }

    // The child context points at these locals. That holds because the children are visited before
    // this call returns, and a Context must not be kept any longer.
    PersonRig personRig;
    PetRig petRig;
    if (found.animator != nullptr && found.personModel) {
        BuildPersonRig(object, *found.animator, found.outfit, world, personRig);
        child.model = &object;
        child.person = &personRig;
        child.pet = nullptr;
        // A group inherited from further up is kept, so a model nested below another shares its
        // shadow group; otherwise a new one is started.
        child.shadowGroup = child.shadowGroup >= 0 ? child.shadowGroup : _shadows.NewGroup();
    } else if (found.animator != nullptr && found.petModel) {
        BuildPetRig(object, *found.animator, world, petRig);
        // Applied after the rig is built, so the position handed to the motion cache is free of
        // the pose's own lift and roll.
        world = world * PetModelPose(petRig.pose, petRig.bodyCentre);
        child.model = &object;
        child.pet = &petRig;
        child.person = nullptr;
        child.outline = nullptr;
        child.shadowGroup = child.shadowGroup >= 0 ? child.shadowGroup : _shadows.NewGroup();
        _features.clear();
        AddPetFeatures(*petRig.silhouette, petRig.anatomy, petRig.pose.eyesClosed, _features);
        // The features are in the model's frame and are not children in the scene, so they are
        // given the head's pose explicitly.
        EmitFeatures(_features, world * PetHeadPose(petRig.pose, petRig.neck));
    }
    if (found.outline != nullptr && found.outline->IsDrawn() &&
        found.outline->outlineWidth > 0.0f) {
        // Comes after the resets above, so a pet loses its carrier's outline but keeps one set on
        // its own model. It applies to this object's shape and is inherited by its descendants.
        child.outline = found.outline;
    }

    if (found.shape != nullptr && found.shape->IsDrawn()) {
        // The legs are a single shape in the scene, drawn as two swinging ones.
        if (partOfPerson != nullptr && personPart == PersonPart::Legs) {
            EmitPersonLegs(*found.shape, world, *partOfPerson, child);
        } else {
            EmitShape(object, *found.shape, world, partOfPerson, partOfPet, child);
        }
        // The person is taken from the context, not from partOfPerson, so a face also works on a
        // sphere nested deeper than the model's direct children.
        if (found.face != nullptr && found.shape->shape == engine::ShapeKind::Sphere &&
            context.person != nullptr) {
            EmitFace(*found.face, *found.shape, world, context.person->brows);
            child.skipPaintedEyes = true;
        }
    }

    for (const engine::Transform* next : transform.Children()) {
        Visit(next->GetGameObject(), world, child);
    }
}

void SceneCollector::BuildPersonRig(const engine::GameObject& model,
                                    const engine::Animator& animator,
                                    const engine::OutfitRandomizer* outfit, const glm::mat4& world,
                                    PersonRig& rig) {
    // Starts as the default skin and becomes the head's colour if a drawn head is found; a
    // prepared outfit overrides both further down.
    glm::vec4 headColour = rig.skin;
    for (const engine::Transform* childTransform : model.GetTransform().Children()) {
        const engine::GameObject& part = childTransform->GetGameObject();
        // Inactive and undrawn parts are left out, so they neither move a pivot nor give a colour.
        const engine::ShapeLook* shape = part.ActiveSelf() ? DrawnShape(part) : nullptr;
        if (shape == nullptr) {
            continue;
        }
        const PartBounds bounds = BoundsInParent(LocalMatrix(*childTransform), *shape);
        switch (PersonPartOf(part.GetName())) {
            case PersonPart::Legs:
                // The top of the legs' bounds is the height about which the upper body leans.
                rig.hipY = bounds.centre.y + bounds.half.y;
                break;
            case PersonPart::Head:
                // The middle of the underside of the head's bounds, so a nod keeps the head
                // resting on the body.
                rig.neck = bounds.centre - glm::vec3(0.0f, bounds.half.y, 0.0f);
                headColour = shape->colour;
                for (const engine::Transform* worn : childTransform->Children()) {
                    const engine::GameObject& wear = worn->GetGameObject();
                    // Both tests are needed: other headwear, such as a hat, must not set the brow
                    // colour.
                    if (PersonPartOf(wear.GetName()) == PersonPart::Headwear &&
                        wear.GetName().find("hair") != std::string::npos) {
                        if (const engine::ShapeLook* hair = DrawnShape(wear)) {
                            rig.brows = Darker(hair->colour, 0.8f);
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
    rig.skin = headColour;
    // An outfit that is not yet prepared is ignored, and the shapes keep their own colours until
    // it is.
    if (outfit != nullptr && outfit->IsPrepared()) {
        rig.dressed = true;
        rig.skin = outfit->BodyColor();
        rig.clothes = outfit->ClothesColor();
    }

    PersonMotion motion;
    motion.activity =
        PersonActivityOf(animator.CurrentState(), ReadBool(animator, "walk"),
                         ReadBool(animator, "pet"), ReadBool(animator, "working"),
                         HasParameter(animator, "workId") ? animator.GetInteger("workId") : -1);
    // The cache is keyed by the animator, which is how gait and pose carry over from one frame to
    // the next although the rig is rebuilt each time.
    MotionCache::Entry& entry = _motion.Touch(&animator, glm::vec3(world[3]));
    const float reported =
        HasParameter(animator, "moveSpeed") ? animator.GetFloat("moveSpeed") : 0.0f;
    // A positive speed from the animator takes precedence; a missing or zero one falls back to the
    // speed the cache holds for this model.
    motion.moveSpeed = reported > 0.0f ? reported : entry.groundSpeed;
    motion.stateSeconds = animator.StateSeconds();
    // The phase advances only while walking and is kept otherwise, so a new walk resumes from it.
    // The remainder keeps it below one full turn, where a float stays precise.
    if (motion.activity == PersonActivity::Walk || motion.activity == PersonActivity::CarryWalk) {
        entry.gaitPhase =
            std::fmod(entry.gaitPhase + GaitAdvance(_motion.DeltaSeconds(), motion.moveSpeed),
                      kCollectorTwoPi);
    }
    motion.gaitPhase = entry.gaitPhase;
    const PersonPose target = PersonPoseFor(motion);
    // A fresh entry has no earlier pose worth blending from, so it takes the target at once
    // instead of easing in from the defaults.
    entry.person = entry.fresh ? target : Blend(entry.person, target, _motion.BlendFactor());
    rig.pose = entry.person;
}

void SceneCollector::BuildPetRig(const engine::GameObject& model, const engine::Animator& animator,
                                 const glm::mat4& world, PetRig& rig) {
    const BaseAnimal* animal = model.GetComponentInParent<BaseAnimal>();
    // A model without an animal above it is drawn with the cat's silhouette, so the reference is
    // valid in either case.
    rig.silhouette = &SilhouetteFor(animal != nullptr ? animal->AnimalType() : ::AnimalType::Cat);
    PetAnatomy& anatomy = rig.anatomy;
    bool hasBody = false;
    glm::vec3 bodyHalf{0.1f};
    for (const engine::Transform* childTransform : model.GetTransform().Children()) {
        const engine::GameObject& part = childTransform->GetGameObject();
        const engine::ShapeLook* shape = part.ActiveSelf() ? DrawnShape(part) : nullptr;
        if (shape == nullptr) {
            continue;
        }
        const PartBounds bounds = BoundsInParent(LocalMatrix(*childTransform), *shape);
        switch (PetPartOf(part.GetName())) {
            case PetPart::Body:
                hasBody = true;
                rig.bodyCentre = bounds.centre;
                bodyHalf = bounds.half;
                break;
            case PetPart::Head:
                anatomy.hasHead = true;
                anatomy.roundHead = shape->shape == engine::ShapeKind::Sphere;
                anatomy.headCentre = bounds.centre;
                anatomy.headHalf = bounds.half;
                break;
            case PetPart::Snout:
                anatomy.hasSnout = true;
                anatomy.snoutCentre = bounds.centre;
                anatomy.snoutHalf = bounds.half;
                break;
            case PetPart::Nose:
                anatomy.hasNose = true;
                anatomy.nose = bounds.centre;
                anatomy.noseRadius = bounds.half.x;
                break;
            case PetPart::Eye:
                anatomy.hasEyes = true;
                break;
            case PetPart::Leg:
                // The highest top among the legs counts, measured from the model's origin. Legs
                // topping out at 0.18 and 0.2 give 0.2.
                rig.legLength = std::max(rig.legLength, bounds.centre.y + bounds.half.y);
                break;
            default:
                break;
        }
    }
    if (anatomy.hasHead) {
        // The pivot lies low at the back of the head. A head centred at (0, 0.4, 0.2) with half
        // extents of 0.1 gets its neck at (0, 0.36, 0.14).
        rig.neck = anatomy.headCentre -
                   glm::vec3(0.0f, 0.4f * anatomy.headHalf.y, 0.6f * anatomy.headHalf.z);
    } else if (hasBody) {
        // Without a head the pivot moves to the front part of the body; without a body either, the
        // rig's default remains.
        rig.neck = rig.bodyCentre + glm::vec3(0.0f, 0.0f, 0.6f * bodyHalf.z);
    }

    MotionCache::Entry& entry = _motion.Touch(&animator, glm::vec3(world[3]));
    PetMotion motion;
    motion.activity = PetActivityOf(animator.CurrentState(), entry.groundSpeed);
    motion.stateSeconds = animator.StateSeconds();
    // As with people, the phase stands still outside the moving activity and is picked up again
    // later.
    if (motion.activity == PetActivity::Run) {
        entry.gaitPhase =
            std::fmod(entry.gaitPhase + PetGaitAdvance(_motion.DeltaSeconds(), *rig.silhouette),
                      kCollectorTwoPi);
    }
    motion.gaitPhase = entry.gaitPhase;
    // Needs the leg length gathered in the loop above, so the parts have to be measured first.
    const PetPose target = PetPoseFor(motion, *rig.silhouette, rig.legLength);
    entry.pet = entry.fresh ? target : Blend(entry.pet, target, _motion.BlendFactor());
    rig.pose = entry.pet;
}

glm::mat4 SceneCollector::PosePersonPart(const engine::GameObject& part, const glm::mat4& local,
                                         const PersonRig& rig) const {
    const PersonPart role = PersonPartOf(part.GetName());
    if (role == PersonPart::Legs) {
        return local;  // split and swung where they are drawn
    }
    const PersonPose& pose = rig.pose;
    // The lean is made about the hips first and the bob raises the result. Parts other than the
    // legs share this matrix, so they stay joined while the feet keep their place.
    const glm::mat4 upper = Translation({0.0f, pose.bob, 0.0f}) *
                            RotateAbout({0.0f, rig.hipY, 0.0f}, kAxisX, pose.lean);
    switch (role) {
        case PersonPart::Head:
            // The nod is innermost: it turns about the neck of the upright model, and the lean
            // then carries head and neck together.
            return upper * RotateAbout(rig.neck, kAxisX, pose.headNod) * local;
        case PersonPart::ArmLeft:
        case PersonPart::ArmRight: {
            const engine::ShapeLook* shape = DrawnShape(part);
            // With no drawn shape there is no size to find a shoulder from, so the arm just
            // follows the upper body.
            if (shape == nullptr) {
                return upper * local;
            }
            // For an arm 0.5 long and 0.12 wide the shoulder is 0.5 * (0.5 - 0.12) = 0.19 above
            // the centre. An arm wider than it is long turns about its centre.
            const glm::vec3 size = DrawnSize(*shape);
            // The shoulder: the centre of the arm's upper round end.
            const glm::vec3 shoulder =
                glm::vec3(local * glm::vec4(shape->offset, 1.0f)) +
                glm::vec3(0.0f, 0.5f * std::max(size.y - size.x, 0.0f), 0.0f);
            const bool left = role == PersonPart::ArmLeft;
            // The roll changes sign between the sides, so equal values give a mirrored pair, while
            // the pitch turns both arms the same way. The pitch is applied before the roll.
            const ArmPose& arm = left ? pose.armLeft : pose.armRight;
            const glm::mat4 turn =
                glm::rotate(glm::rotate(Translation(shoulder),
                                        glm::radians(left ? arm.roll : -arm.roll), kAxisZ),
                            glm::radians(arm.pitch), kAxisX);
            return upper * glm::translate(turn, -shoulder) * local;
        }
        default:
            return upper * local;
    }
}

glm::mat4 SceneCollector::PosePetPart(const engine::GameObject& part, const glm::mat4& local,
                                      const PetRig& rig) const {
    const PetPose& pose = rig.pose;
    const glm::mat4 drop = Translation({0.0f, -pose.drop, 0.0f});
    const PetPart role = PetPartOf(part.GetName());
    switch (role) {
        case PetPart::Head:
        case PetPart::Eye:
        case PetPart::Nose:
        case PetPart::Snout:
            return PetHeadPose(pose, rig.neck) * local;
        case PetPart::EarLeft:
        case PetPart::EarRight: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return PetHeadPose(pose, rig.neck) * local;
            }
            // The ear's lower end is the pivot, so it bends without coming off the head. The
            // head's pose is applied after the bend.
            const glm::vec3 base = AlongAxis(local, *shape, -1.0f);
            return PetHeadPose(pose, rig.neck) * RotateAbout(base, kAxisX, -pose.earPitch) * local;
        }
        case PetPart::Tail: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return drop * local;
            }
            // Both turns share the tail's lower end as pivot. The vertical one is applied first
            // and the sideways one swings the result.
            const glm::vec3 base = AlongAxis(local, *shape, -1.0f);
            return drop * RotateAbout(base, kAxisY, pose.tailYaw) *
                   RotateAbout(base, kAxisX, -pose.tailDrop) * local;
        }
        case PetPart::Leg: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return drop * local;
            }
            const glm::vec3 top = AlongAxis(local, *shape, 1.0f);
            // Trotting pairs: front left with back right, front right with back left.
            const int leg = PetLegIndex(part.GetName());
            // Legs 1 and 2 swing against the other ones: a swing of 20 turns them by 20 degrees
            // and the others by -20 about their tops.
            const float pair = (leg == 1 || leg == 2) ? -1.0f : 1.0f;
            const glm::mat4 turn =
                glm::rotate(Translation(top), glm::radians(-pair * pose.legSwing), kAxisX);
            // The tuck shortens the leg towards its top, which stays attached: a tuck of 0.7
            // leaves 30 percent of the length. The floor of 0.05 keeps the matrix from collapsing
            // or flipping when the tuck reaches 1 or more.
            return drop *
                   glm::translate(
                       glm::scale(turn, {1.0f, std::max(1.0f - pose.legTuck, 0.05f), 1.0f}), -top) *
                   local;
        }
        case PetPart::Body:
        case PetPart::Other:
            // Breathing widens and raises the part about the body's centre but leaves its length
            // alone. Unrecognised parts take the same scaling, so something attached to the body
            // moves with its surface.
            return drop *
                   ScaleAbout(rig.bodyCentre, {1.0f + pose.breathe, 1.0f + pose.breathe, 1.0f}) *
                   local;
    }
    return local;
}

void SceneCollector::EmitShape(const engine::GameObject& object, const engine::ShapeLook& shape,
                               const glm::mat4& world, const PersonRig* person, const PetRig* pet,
                               const Context& context) {
    // The size is kept apart from the matrix, so the emitters below can change it without
    // disturbing the placement.
    DrawItem item{MeshFor(shape.shape), glm::translate(world, shape.offset), DrawnSize(shape),
                  shape.colour};
    if (person != nullptr) {
        const PersonPart role = PersonPartOf(object.GetName());
        const bool clothes = role == PersonPart::Body || role == PersonPart::Skirt ||
                             role == PersonPart::ArmLeft || role == PersonPart::ArmRight;
        if (person->dressed && clothes) {
            // The outfit replaces the hue only; the shape's own alpha is kept, so a translucent
            // part remains translucent.
            item.colour = WithAlpha(person->clothes, shape.colour.a);
        } else if (person->dressed && role == PersonPart::Head) {
            item.colour = WithAlpha(person->skin, shape.colour.a);
        }
        Submit(item, shape.castShadow, context);
        if (role == PersonPart::ArmLeft || role == PersonPart::ArmRight) {
            // A hand at the lower end of the sleeve.
            const glm::vec3 size = item.size;
            // Uses the item's matrix, so the hand follows the posed arm. For a sleeve 0.5 long and
            // 0.12 wide it sits 0.25 - 0.048 = 0.202 below the centre and is about 0.134 across,
            // slightly wider than the sleeve.
            DrawItem hand{MeshKind::Bead,
                          glm::translate(item.model, {0.0f, -0.5f * size.y + 0.4f * size.x, 0.0f}),
                          glm::vec3(size.x * 1.12f), WithAlpha(person->skin, shape.colour.a)};
            Submit(hand, false, context);
        }
        return;
    }
    if (pet != nullptr && pet->pose.eyesClosed && PetPartOf(object.GetName()) == PetPart::Eye) {
        // A closed eye is the same shape flattened to 18 percent of its height, so 0.05 becomes
        // 0.009.
        item.size.y *= 0.18f;
    }
    if (context.icon != nullptr && context.icon->kind == EffectIconKind::Sleep &&
        item.mesh == MeshKind::Box) {
        // The scratch list is shared with the icon badge, so it is emptied before each use and
        // consumed before returning.
        _scratch.clear();
        AddZGlyph(item, _scratch);
        for (const DrawItem& stroke : _scratch) {
            Submit(stroke, false, context);
        }
        return;
    }
    Submit(item, shape.castShadow, context);
}

void SceneCollector::EmitPersonLegs(const engine::ShapeLook& shape, const glm::mat4& world,
                                    const PersonRig& rig, const Context& context) {
    const glm::vec3 size = DrawnSize(shape);
    const glm::vec3 centre = shape.offset;
    const glm::vec4 trousers = shape.colour;
    for (float side : {-1.0f, 1.0f}) {
        // The person's left leg is at -X; positive swing brings it forward.
        const float angle = side < 0.0f ? -rig.pose.legSwing : rig.pose.legSwing;
        // Each leg is centred a quarter of the width from the middle. For a shape 0.4 wide the
        // centres are at -0.1 and 0.1 and each leg is 0.176 wide, leaving a gap of 0.024.
        const glm::vec3 legCentre = centre + glm::vec3(side * 0.25f * size.x, 0.0f, 0.0f);
        const glm::vec3 hip = legCentre + glm::vec3(0.0f, 0.5f * size.y, 0.0f);
        // Turns about the hip and then puts the origin at the leg's middle, so the shoe, placed
        // relative to this matrix, swings with the leg. The shoe is 0.09 high and centred 0.045
        // above the leg's lower end, which makes its sole level with that end.
        const glm::mat4 leg = world * RotateAbout(hip, kAxisX, angle) * Translation(legCentre);
        Submit({MeshKind::Box, leg, {0.44f * size.x, size.y, size.z}, trousers}, shape.castShadow,
               context);
        // A shoe, a shade darker, with its toe forward.
        Submit({MeshKind::Box,
                glm::translate(leg, {0.0f, -0.5f * size.y + 0.045f, 0.035f}),
                {0.47f * size.x, 0.09f, size.z * 1.3f},
                Darker(trousers, 0.55f)},
               false, context);
    }
}

void SceneCollector::EmitFace(const engine::BlendShapeMesh& mesh, const engine::ShapeLook& shape,
                              const glm::mat4& world, glm::vec4 browColour) {
    std::array<float, kFaceBlendShapeCount> weights{};
    // The mesh may have more or fewer blend shapes than the face knows. Extra ones are ignored,
    // and the span passed on covers just the weights that were read.
    const int count = std::min(mesh.BlendShapeCount(), kFaceBlendShapeCount);
    for (int index = 0; index < count; ++index) {
        weights[static_cast<std::size_t>(index)] = mesh.GetBlendShapeWeight(index);
    }
    const FaceShape face =
        FaceShapeFor(std::span<const float>(weights.data(), static_cast<std::size_t>(count)));
    _features.clear();
    // The head is a sphere here, as Visit checks before calling, so half of its x size is the
    // radius on which the features are placed.
    AddFaceFeatures(face, 0.5f * DrawnSize(shape).x, browColour, _features);
    EmitFeatures(_features, glm::translate(world, shape.offset));
}

void SceneCollector::EmitFeatures(const std::vector<FeaturePart>& parts, const glm::mat4& frame) {
    for (const FeaturePart& part : parts) {
        // The empty context means that no outline is drawn around the features, and they cast no
        // shadow.
        Submit({part.mesh, frame * part.local, part.size, part.colour}, false, Context{});
    }
}

void SceneCollector::EmitIconBadge(const engine::GameObject& root, const glm::mat4& frame) {
    // Starts inside out, so the first shape found sets both corners.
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
                // The first drawn shape in hierarchy order gives the badge its accent colour.
                accent = shape->colour;
            }
            any = true;
        }
        for (const engine::Transform* next : object.GetTransform().Children()) {
            self(self, next->GetGameObject(), origin + next->GetLocalPosition());
        }
    };
    // The lambda receives itself as an argument because it cannot name itself while recursing. The
    // root starts at zero, since the frame passed in already holds its position.
    gather(gather, root, glm::vec3(0.0f));
    // An icon without drawn shapes gets no badge; its bounds would still be inside out.
    if (!any) {
        return;
    }
    _scratch.clear();
    AddIconBadge(frame, low, high, accent, _scratch);
    for (const DrawItem& item : _scratch) {
        Submit(item, false, Context{});
    }
}

void SceneCollector::Submit(const DrawItem& item, bool castShadow, const Context& context) {
    // Recorded before the frustum test, because something outside the view can still throw a
    // shadow into it. Shapes with an alpha below 0.5 cast none.
    if (castShadow && item.colour.a >= 0.5f) {
        _shadows.Add(item.mesh, item.model, item.size, context.shadowGroup);
    }
    // Half the sum of the axes' lengths bounds the half diagonal of any turn of them.
    const float radius = 0.5f * (glm::length(glm::vec3(item.model[0]) * item.size.x) +
                                 glm::length(glm::vec3(item.model[1]) * item.size.y) +
                                 glm::length(glm::vec3(item.model[2]) * item.size.z));
    // The radius errs on the large side: a unit cube gives 1.5 where its half diagonal is about
    // 0.87. Some items just outside the view may therefore be kept.
    if (!_view.frustum.Touches(glm::vec3(item.model[3]), radius)) {
        return;
    }
    _list->Add(item);
    // Planes and translucent items get no outline, and neither does anything culled above.
    if (context.outline != nullptr && item.mesh != MeshKind::Plane &&
        item.colour.a >= kOpaqueAlpha) {
        // A copy of the item is stored, so recolouring it leaves the one already in the list as it
        // was.
        OutlineItem outline{item, context.outline->outlineWidth * _view.outlineScale};
        outline.item.colour = context.outline->outlineColor;
        _list->outlines.push_back(outline);
    }
}

}  // namespace frontend
