#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/CameraBlend.h"
#include "engine/nav/MovementPlane.h"
#include "engine/physics/Collider.h"
#include "engine/render/OutlineMode.h"
#include "engine/render/ShapeKind.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPanelAnimator.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiText.h"
#include "game/data/Fields.h"
#include "game/data/JsonPath.h"
#include "game/data/SceneTraits.h"

namespace engine {
class AnimatorController;
}  // namespace engine

namespace Game::SceneData {

class ComponentRegistry;
class ReadContext;

// The engine's components a scene places: colliders, the character mover, cameras, the
// animation players, the canvas elements, the navigation pieces people carry and the
// render settings. Scene modules (tweens, physics, navigation, the joystick) are no
// components; the navigation mesh comes from the scene file's "navigation" section.
void RegisterEngineTypes(ComponentRegistry& registry);

// Settings of the engine's abstract bases, for game components derived from them.
Fields<engine::Collider> ColliderFields();
Fields<engine::UiElement> UiElementFields();
Fields<engine::UiImage> UiImageFields();
Fields<engine::UiSelectable> UiSelectableFields();
Fields<engine::ClipPlayer> ClipPlayerFields();

template <>
struct EnumNames<engine::OutlineMode> {
    static std::span<const EnumName<engine::OutlineMode>> Values();
};
template <>
struct EnumNames<engine::ShapeKind> {
    static std::span<const EnumName<engine::ShapeKind>> Values();
};
template <>
struct EnumNames<engine::CameraBlendStyle> {
    static std::span<const EnumName<engine::CameraBlendStyle>> Values();
};
template <>
struct EnumNames<engine::MovementPlane> {
    static std::span<const EnumName<engine::MovementPlane>> Values();
};
template <>
struct EnumNames<engine::UiImage::FillMethod> {
    static std::span<const EnumName<engine::UiImage::FillMethod>> Values();
};
template <>
struct EnumNames<engine::UiText::Alignment> {
    static std::span<const EnumName<engine::UiText::Alignment>> Values();
};
template <>
struct EnumNames<engine::UiCanvas::RenderMode> {
    static std::span<const EnumName<engine::UiCanvas::RenderMode>> Values();
};
template <>
struct EnumNames<engine::UiCanvas::ScaleMode> {
    static std::span<const EnumName<engine::UiCanvas::ScaleMode>> Values();
};
template <>
struct EnumNames<engine::UiPanelAnimator::Visibility> {
    static std::span<const EnumName<engine::UiPanelAnimator::Visibility>> Values();
};
template <>
struct EnumNames<engine::UiPanelAnimator::Ease> {
    static std::span<const EnumName<engine::UiPanelAnimator::Ease>> Values();
};

template <>
struct RecordFields<engine::CameraBlend> {
    static const Fields<engine::CameraBlend>& Get();
};
template <>
struct RecordFields<engine::ClipPlayer::Clip> {
    static const Fields<engine::ClipPlayer::Clip>& Get();
};
template <>
struct RecordFields<engine::UiPanelAnimator::Pose> {
    static const Fields<engine::UiPanelAnimator::Pose>& Get();
};
template <>
struct RecordFields<engine::UiPanelAnimator::Motion> {
    static const Fields<engine::UiPanelAnimator::Motion>& Get();
};

// An animator controller by name: "person" is assets/animation/person.json, read once per
// load and shared.
template <>
struct CustomCodec<std::shared_ptr<const engine::AnimatorController>> {
    static void Read(std::shared_ptr<const engine::AnimatorController>& out,
                     const nlohmann::json& value, ReadContext& context, const JsonPath& path);
    static std::string Describe();
};

}  // namespace Game::SceneData
