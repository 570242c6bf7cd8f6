#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "view/scene/DrawItem.h"

namespace frontend {

// The floating icon over a pet (or its carrier) that says what it needs or that it sleeps.
// The effect objects come from the pet's templates; the renderer turns them to face the
// camera, sets them on a round badge and lets them bob.
enum class EffectIconKind { Sleep, Washing, Healing };

// The icon's frame: at the anchor, raised by its bob, turned as the camera is (its +X to
// the screen's right, +Y up) and gently pulsing. seconds: game time; phase: radians that
// keep neighbouring icons from bobbing in step.
glm::mat4 IconFrame(glm::vec3 anchor, const glm::quat& cameraRotation, double seconds, float phase);

// The bob phase of an icon, radians in 0..2 pi, from its object's serial number
// (GameObject::GetSerial): the same icon bobs the same way on every run, and icons made one
// after another are spread far apart in phase.
float EffectIconPhase(std::uint64_t serial);

// The badge behind an icon whose shapes span localMin..localMax in the icon's frame: a
// white disc with a rim in the accent colour, set just behind the shapes.
void AddIconBadge(const glm::mat4& frame, glm::vec3 localMin, glm::vec3 localMax, glm::vec4 accent,
                  std::vector<DrawItem>& items);

// A sleeping icon's box as the letter Z of the same size and colour, in three strokes.
void AddZGlyph(const DrawItem& box, std::vector<DrawItem>& items);

}  // namespace frontend
