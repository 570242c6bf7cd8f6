/*
 * Maps the engine's own components to scene files: colliders, cameras, animation, canvas elements,
 * navigation pieces and render settings. Enum tables, record field lists and a codec for animator
 * controllers say how single values are read. The shared field lists for colliders, UI elements
 * and clip players are put into the settings of each type built on them. RegisterEngineTypes ties
 * these together in the registry and adds a check on box sizes, which runs once a scene is loaded.
 */
#include "game/data/EngineTypes.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/OutfitRandomizer.h"
#include "engine/render/Outline.h"
#include "engine/render/ShapeLook.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiToggle.h"
#include "game/data/AssetLibrary.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/ReadContext.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

using namespace engine;

// The enum tables from here on pair the text a file may give with its value. An enumerator without
// a row has no name in files, so a new one needs a row here and a larger array size.
std::span<const EnumName<OutlineMode>> EnumNames<OutlineMode>::Values() {
    // Static storage keeps the rows alive after the return, since the span handed back does not
    // own them.
    static constexpr std::array<EnumName<OutlineMode>, 5> kNames{{
        {"OutlineAll", OutlineMode::OutlineAll},
        {"OutlineVisible", OutlineMode::OutlineVisible},
        {"OutlineHidden", OutlineMode::OutlineHidden},
        {"OutlineAndSilhouette", OutlineMode::OutlineAndSilhouette},
        {"SilhouetteOnly", OutlineMode::SilhouetteOnly},
    }};
    return kNames;
}

std::span<const EnumName<ShapeKind>> EnumNames<ShapeKind>::Values() {
    static constexpr std::array<EnumName<ShapeKind>, 6> kNames{{
        {"Box", ShapeKind::Box},
        {"Sphere", ShapeKind::Sphere},
        {"Capsule", ShapeKind::Capsule},
        {"Cylinder", ShapeKind::Cylinder},
        {"Cone", ShapeKind::Cone},
        {"Plane", ShapeKind::Plane},
    }};
    return kNames;
}

std::span<const EnumName<CameraBlendStyle>> EnumNames<CameraBlendStyle>::Values() {
    static constexpr std::array<EnumName<CameraBlendStyle>, 2> kNames{{
        {"Cut", CameraBlendStyle::Cut},
        {"Linear", CameraBlendStyle::Linear},
    }};
    return kNames;
}

std::span<const EnumName<MovementPlane>> EnumNames<MovementPlane>::Values() {
    static constexpr std::array<EnumName<MovementPlane>, 2> kNames{{
        {"XZ", MovementPlane::XZ},
        {"XY", MovementPlane::XY},
    }};
    return kNames;
}

std::span<const EnumName<UiImage::FillMethod>> EnumNames<UiImage::FillMethod>::Values() {
    static constexpr std::array<EnumName<UiImage::FillMethod>, 4> kNames{{
        {"None", UiImage::FillMethod::None},
        {"Horizontal", UiImage::FillMethod::Horizontal},
        {"Vertical", UiImage::FillMethod::Vertical},
        {"Radial", UiImage::FillMethod::Radial},
    }};
    return kNames;
}

std::span<const EnumName<UiText::Alignment>> EnumNames<UiText::Alignment>::Values() {
    using A = UiText::Alignment;
    // The rows cover three heights by three sides. The middle ones drop the half that says
    // "middle": "Left" is the middle row's left, and "Top" is the top row's centre.
    static constexpr std::array<EnumName<A>, 9> kNames{{
        {"TopLeft", A::TopLeft},
        {"Top", A::Top},
        {"TopRight", A::TopRight},
        {"Left", A::Left},
        {"Center", A::Center},
        {"Right", A::Right},
        {"BottomLeft", A::BottomLeft},
        {"Bottom", A::Bottom},
        {"BottomRight", A::BottomRight},
    }};
    return kNames;
}

std::span<const EnumName<UiCanvas::RenderMode>> EnumNames<UiCanvas::RenderMode>::Values() {
    static constexpr std::array<EnumName<UiCanvas::RenderMode>, 2> kNames{{
        {"ScreenSpace", UiCanvas::RenderMode::ScreenSpace},
        {"WorldSpace", UiCanvas::RenderMode::WorldSpace},
    }};
    return kNames;
}

std::span<const EnumName<UiCanvas::ScaleMode>> EnumNames<UiCanvas::ScaleMode>::Values() {
    static constexpr std::array<EnumName<UiCanvas::ScaleMode>, 2> kNames{{
        {"ConstantPixelSize", UiCanvas::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", UiCanvas::ScaleMode::ScaleWithScreenSize},
    }};
    return kNames;
}

std::span<const EnumName<UiPanelAnimator::Visibility>>
EnumNames<UiPanelAnimator::Visibility>::Values() {
    using V = UiPanelAnimator::Visibility;
    // All three names are explicit choices a file can write; "Keep" sits beside "Show" and "Hide"
    // rather than being expressed by leaving something out.
    static constexpr std::array<EnumName<V>, 3> kNames{{
        {"Keep", V::Keep},
        {"Show", V::Show},
        {"Hide", V::Hide},
    }};
    return kNames;
}

std::span<const EnumName<UiPanelAnimator::Ease>> EnumNames<UiPanelAnimator::Ease>::Values() {
    using E = UiPanelAnimator::Ease;
    static constexpr std::array<EnumName<E>, 3> kNames{{
        {"Linear", E::Linear},
        {"OutQuad", E::OutQuad},
        {"InQuad", E::InQuad},
    }};
    return kNames;
}

const Fields<CameraBlend>& RecordFields<CameraBlend>::Get() {
    // The field list is built on the first call and then shared by every later one, so the
    // reference returned stays valid for the rest of the program.
    static const Fields<CameraBlend> fields{
        Field("style", &CameraBlend::style),
        Field("duration", &CameraBlend::duration),
    };
    return fields;
}

const Fields<ClipPlayer::Clip>& RecordFields<ClipPlayer::Clip>::Get() {
    using C = ClipPlayer::Clip;
    // Only the name is required; an entry that gives just a name leaves length and loop as the
    // Clip has them by default.
    static const Fields<C> fields{
        Field("name", &C::name).Required(),
        Field("length", &C::length),
        Field("loop", &C::loop),
    };
    return fields;
}

const Fields<UiPanelAnimator::Pose>& RecordFields<UiPanelAnimator::Pose>::Get() {
    using P = UiPanelAnimator::Pose;
    // None of the three is required, so a pose may list only the values that differ from Pose's
    // defaults.
    static const Fields<P> fields{
        Field("alpha", &P::alpha),
        Field("scale", &P::scale),
        Field("offset", &P::offset),
    };
    return fields;
}

const Fields<UiPanelAnimator::Motion>& RecordFields<UiPanelAnimator::Motion>::Get() {
    using M = UiPanelAnimator::Motion;
    // A motion has to say which clip it belongs to; everything else may be left to Motion's
    // defaults.
    static const Fields<M> fields{
        Field("clip", &M::clip).Required(),
        Field("visibility", &M::visibility),
        Field("from", &M::from),
        Field("to", &M::to),
        Field("ease", &M::ease),
    };
    return fields;
}

// Turns a controller's name in the file into the shared controller object, by asking the context's
// asset library. On either failure a problem is recorded at the setting's path and out is left as
// it was, so the caller sees the failure through the context and not through a return value.
void CustomCodec<std::shared_ptr<const AnimatorController>>::Read(
    std::shared_ptr<const AnimatorController>& out, const nlohmann::json& value,
    ReadContext& context, const JsonPath& path) {
    // This test has to come first: get_ref below throws when the JSON value is not a string.
    if (!value.is_string()) {
        context.Problem(path, "expected " + Describe() + ", got " + ShownValue(value));
        return;
    }
    auto controller = context.Assets().AnimatorController(value.get_ref<const std::string&>());
    if (!controller.IsOk()) {
        // The library's own error text is passed on, with the path added to show which setting
        // named the controller.
        context.Problem(path, controller.Error());
        return;
    }
    out = controller.Value();
}

std::string CustomCodec<std::shared_ptr<const AnimatorController>>::Describe() {
    // Read puts this text into its "expected ..." message, so it is worded to fit in the middle of
    // a sentence. As an example, the file "animation/cat.json" is named "cat".
    return "the name of an animator controller (a file in animation/ without \".json\")";
}

// Shared by the box, sphere and capsule colliders, so a setting added here becomes available on
// all three.
Fields<Collider> ColliderFields() {
    return {
        Field("isTrigger", &Collider::isTrigger),
        Field("kinematic", &Collider::kinematic),
    };
}

// The base of the canvas lists: panels and texts use it directly, images and masks through
// UiImageFields, and buttons and toggles through UiSelectableFields. A type takes it by one route
// only, so its settings are not listed twice.
Fields<UiElement> UiElementFields() {
    return {
        Field("anchorMin", &UiElement::anchorMin),
        Field("anchorMax", &UiElement::anchorMax),
        Field("pivot", &UiElement::pivot),
        Field("size", &UiElement::size),
        Field("offset", &UiElement::offset),
        Field("colour", &UiElement::colour),
        Field("raycastTarget", &UiElement::raycastTarget),
    };
}

// Starts from the element settings and adds the image's own; UiMask builds on this list in turn.
Fields<UiImage> UiImageFields() {
    return {
        UiElementFields(),
        Field("sprite", &UiImage::sprite),
        Field("fillMethod", &UiImage::fillMethod),
        Field("fillAmount", &UiImage::fillAmount),
        Field("preserveAspect", &UiImage::preserveAspect),
    };
}

Fields<UiSelectable> UiSelectableFields() {
    return {UiElementFields(), Field("interactable", &UiSelectable::interactable)};
}

// Used by both ClipPlayer and UiPanelAnimator, so the two take their clips from the same setting.
Fields<ClipPlayer> ClipPlayerFields() {
    return {Field("clips", &ClipPlayer::clips)};
}

// Call once per registry, since a type added again trips the registry's assertion. The setting
// names are part of the file format: renaming a string here breaks the scenes and templates that
// use it, while renaming a member alone does not.
void RegisterEngineTypes(ComponentRegistry& registry) {
    // Physics.
    registry.Add<BoxCollider>("BoxCollider")
        .Settings({ColliderFields(), Field("center", &BoxCollider::center),
                   Field("size", &BoxCollider::size)});
    // The check sees sizes after loading, so it also covers a box whose file gave no size and
    // which kept the default.
    registry.AddCheck("box sizes", [](SceneCheckContext& context) {
        // A box of no size (a floor, a wall, a trigger) is never touched nor walked on.
        for (const auto& found : context.Components<BoxCollider>()) {
            const glm::vec3 size = found.component->size;
            // One flat axis is enough to fail. A floor of [10, 0, 10] is reported because of its
            // y, while [10, 0.1, 10] passes, so a thin floor still needs some thickness.
            if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
                // A box gets a single report however many axes are wrong, and the message shows
                // all three. std::to_string prints six decimals, so 0 appears as "0.000000".
                context.Report(*found.where, "size",
                               "a box collider's size is above 0 along each axis, got [" +
                                   std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                                   std::to_string(size.z) + "]");
            }
        }
    });
    registry.Add<SphereCollider>("SphereCollider")
        .Settings({ColliderFields(), Field("center", &SphereCollider::center),
                   Field("radius", &SphereCollider::radius)});
    registry.Add<CapsuleCollider>("CapsuleCollider")
        .Settings({ColliderFields(), Field("center", &CapsuleCollider::center),
                   Field("radius", &CapsuleCollider::radius),
                   Field("height", &CapsuleCollider::height)});
    // The collider list is not included here, so isTrigger and kinematic are not settings of a
    // mover.
    registry.Add<CharacterMover>("CharacterMover")
        .Settings({
            Field("radius", &CharacterMover::radius),
            Field("height", &CharacterMover::height),
            Field("center", &CharacterMover::center),
            Field("skinWidth", &CharacterMover::skinWidth),
            Field("stepOffset", &CharacterMover::stepOffset),
            Field("slopeLimit", &CharacterMover::slopeLimit),
            Field("groundProbeDistance", &CharacterMover::groundProbeDistance),
        });

    // Cameras.
    registry.Add<Camera>("Camera").Settings({
        Field("fieldOfView", &Camera::fieldOfView),
        Field("nearClipPlane", &Camera::nearClipPlane),
        Field("farClipPlane", &Camera::farClipPlane),
        Field("isMain", &Camera::isMain),
    });
    registry.Add<VirtualCamera>("VirtualCamera")
        .Settings({
            Field("priority", &VirtualCamera::priority),
            Field("fieldOfView", &VirtualCamera::fieldOfView),
            Field("follow", &VirtualCamera::follow),
            Field("followOffset", &VirtualCamera::followOffset),
            Field("lookAt", &VirtualCamera::lookAt),
            Field("lookAtOffset", &VirtualCamera::lookAtOffset),
        });
    registry.Add<CameraBrain>("CameraBrain")
        .Settings({
            Field("defaultBlend", &CameraBrain::defaultBlend),
        });

    // Animation. The controller is what an Animator is made with.
    registry.Add<Animator>("Animator")
        .Construct(
            [](GameObject& object, ArgumentReader& arguments) -> Animator& {
                // Stays null unless the read below succeeds. The name list after this factory must
                // repeat each setting it reads, because SettingNames takes the names from that
                // list and cannot see inside the function.
                std::shared_ptr<const AnimatorController> controller;
                // The setting is required, so leaving it out is recorded as a problem. Read also
                // notes the name as consumed, which keeps the later pass over the component's own
                // settings from dealing with it again.
                arguments.Read("controller", controller, true);
                // The result of the read is not tested: after a failure the Animator is still
                // added, with a null controller, because the factory has to return a component.
                // The recorded problem is what tells the load that something went wrong.
                return object.AddComponent<Animator>(std::move(controller));
            },
            {"controller"});
    registry.Add<BlendShapeMesh>("BlendShapeMesh")
        .Settings({
            Field("shapeCount", &BlendShapeMesh::shapeCount),
            Field("shapeNames", &BlendShapeMesh::shapeNames),
        });
    registry.Add<ClipPlayer>("ClipPlayer").Settings(ClipPlayerFields());

    // Canvas.
    registry.Add<UiCanvas>("UiCanvas")
        .Settings({
            Field("renderMode", &UiCanvas::renderMode),
            Field("scaleMode", &UiCanvas::scaleMode),
            Field("referenceResolution", &UiCanvas::referenceResolution),
            Field("matchWidthOrHeight", &UiCanvas::matchWidthOrHeight),
            Field("scaleFactor", &UiCanvas::scaleFactor),
        });
    // A panel adds nothing to the shared element settings, so a change to that list changes all
    // that a panel accepts.
    registry.Add<UiPanel>("UiPanel").Settings(UiElementFields());
    registry.Add<UiImage>("UiImage").Settings(UiImageFields());
    registry.Add<UiText>("UiText").Settings({
        UiElementFields(),
        Field("text", &UiText::text),
        Field("font", &UiText::font),
        Field("fontSize", &UiText::fontSize),
        Field("alignment", &UiText::alignment),
    });
    registry.Add<UiButton>("UiButton").Settings(UiSelectableFields());
    // A toggle accepts what a button does, plus its starting state.
    registry.Add<UiToggle>("UiToggle")
        .Settings({UiSelectableFields(), Field("isOn", &UiToggle::isOn)});
    registry.Add<UiMask>("UiMask").Settings({
        UiImageFields(),
        Field("inverted", &UiMask::inverted),
        Field("target", &UiMask::target),
    });
    // The clips come from the shared list and the motions stand beside them as a setting of their
    // own.
    registry.Add<UiPanelAnimator>("UiPanelAnimator")
        .Settings({ClipPlayerFields(), Field("motions", &UiPanelAnimator::motions)});

    // Navigation pieces a person carries.
    registry.Add<AvoidanceAgent>("AvoidanceAgent")
        .Settings({
            Field("radius", &AvoidanceAgent::radius),
            Field("neighbourDistance", &AvoidanceAgent::neighbourDistance),
            Field("maxNeighbours", &AvoidanceAgent::maxNeighbours),
            Field("timeHorizon", &AvoidanceAgent::timeHorizon),
            Field("movementPlane", &AvoidanceAgent::movementPlane),
        });
    // Has no settings: a file can only add it to an object.
    registry.Add<PathRequester>("PathRequester");
    registry.Add<NavCut>("NavCut").Settings({
        Field("radius", &NavCut::radius),
        Field("height", &NavCut::height),
        Field("updateDistance", &NavCut::updateDistance),
    });

    // Render settings.
    registry.Add<Outline>("Outline").Settings({
        Field("outlineMode", &Outline::outlineMode),
        Field("outlineWidth", &Outline::outlineWidth),
        Field("outlineColor", &Outline::outlineColor),
    });
    // This type spells its setting "colour", while Outline above uses "outlineColor"; each string
    // follows its member, and files have to follow both.
    registry.Add<ShapeLook>("ShapeLook")
        .Settings({
            Field("shape", &ShapeLook::shape),
            Field("size", &ShapeLook::size),
            Field("offset", &ShapeLook::offset),
            Field("colour", &ShapeLook::colour),
            Field("castShadow", &ShapeLook::castShadow),
        });
    // Neither palette is required, so an entry without them loads with whatever the component
    // holds by default.
    registry.Add<OutfitRandomizer>("OutfitRandomizer")
        .Settings({
            Field("bodyPalette", &OutfitRandomizer::bodyPalette),
            Field("clothesPalette", &OutfitRandomizer::clothesPalette),
        });
}

}  // namespace Game::SceneData
