/*
 * Projects the tracked object to screen pixels once per frame and lays out either the marker on it
 * or the arrow beside it. Init has to come first, since placement relies on the geometry it
 * measures. SetTarget starts UpdateRoutine, which repeats Track until the target is gone; Track
 * picks the mode and passes the point to PonterMode or DirectionMode, and both end in Place, which
 * converts pixels to canvas units. The caption is independent of tracking and runs on one reusable
 * tween.
 */
#include "game/flow/tutorial/ScreenTargetPointer.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

ScreenTargetPointer::ScreenTargetPointer() = default;
ScreenTargetPointer::ScreenTargetPointer(const ScreenTargetPointer& other) = default;
ScreenTargetPointer::~ScreenTargetPointer() = default;

void ScreenTargetPointer::Init() {
    engine::Log& log = GetScene().GetLog();
    if (*_inited) {
        log.Warning("ScreenTargetPointer::Init called again: the overlay is up already");
        return;
    }
    const engine::UiCanvas* canvas = Canvas();
    if (pointer == nullptr || direction == nullptr || canvas == nullptr) {
        log.Error(
            "ScreenTargetPointer::Init: pointer, direction and a canvas (scaler) must be set "
            "in the scene; the overlay stays down");
        return;
    }
    // Set only after the required references are checked, so a failed Init can be called again,
    // and before the end of Init, where SetTarget would refuse the test target without it.
    _inited = true;
    TakeScreenGeometry(*canvas);

    if (summaryBackground != nullptr) {
        _startSummaryColor = summaryBackground->colour;
        // The designed colour with alpha 0, so the fade changes opacity without shifting the hue.
        _transparentColor = glm::vec4(glm::vec3(summaryBackground->colour), 0.0f);
        engine::UiImage* background = summaryBackground;
        // Built once and left paused. Turning auto-kill off keeps the tween after it has finished,
        // so SetSummary can give it a new end value and restart it.
        _summaryTweener =
            GetScene()
                .GetModule<engine::TweenManager>()
                .Colour([background] { return background->colour; },
                        [background](glm::vec4 colour) { background->colour = colour; },
                        *_transparentColor, kSummaryFade)
                .SetLink(background->GetGameObject())
                .SetAutoKill(false)
                .Pause();
        background->colour = *_transparentColor;
    }

    Show(pointer, false);
    Show(direction, false);
    _currentPointer = direction;
    _isTargetMode = false;
    // Taken before tracking starts, because Place overwrites the element's size; reading it later
    // would scale an already scaled size.
    _startPointerSize = direction->size;
    _mainCamera = engine::Handle<engine::Camera>();
    MainCamera();
    SetSummary("");

    if (testTarget != nullptr) {
        SetTarget(testTarget);
    }
}

void ScreenTargetPointer::SetTarget(engine::Transform* target) {
    if (!*_inited) {
        GetScene().GetLog().Error("ScreenTargetPointer::SetTarget before Init: nothing is shown");
        return;
    }
    // The previous routine is stopped first, so two of them never drive the pointers at the same
    // time.
    StopRoutine(*_updateCorr);
    _target = target;
    // The handle tells later whether the object still exists, which the raw transform pointer
    // cannot.
    _targetObject = target != nullptr ? target->GetGameObject().GetHandle()
                                      : engine::Handle<engine::GameObject>();
    if (target == nullptr) {
        Show(pointer, false);
        Show(direction, false);
        return;
    }
    // The flag and the visible element have to agree here, because Track calls ShowMode only when
    // the mode changes.
    _isTargetMode = false;
    Show(pointer, false);
    Show(direction, true);
    _currentPointer = direction;
    _updateCorr = StartRoutine(UpdateRoutine());
}

void ScreenTargetPointer::SetSummary(const std::string& summary) {
    if (targetSummary != nullptr) {
        targetSummary->text = summary;
    }
    // The text above changes at once; only the background fades, starting from its current colour
    // so that a change in mid-fade does not jump.
    _summaryTweener
        ->ChangeEndValue(summary.empty() ? *_transparentColor : *_startSummaryColor, true)
        .Restart();
}

void ScreenTargetPointer::PonterMode(glm::vec2 point) {
    Place(point, 0.0f);
}

void ScreenTargetPointer::DirectionMode(glm::vec2 point) {
    // The angle runs counter-clockwise from the right, so the arrow's image has to point right
    // when unturned. With centre (960, 540), radius 200 and a point at (1260, 840), the angle is
    // 45 degrees and the arrow stands near (1101, 681).
    const glm::vec2 centre = *_centerPosition;
    const float angle = std::atan2(point.y - centre.y, point.x - centre.x) * kDegreesPerRadian;
    const float radians = angle / kDegreesPerRadian;
    Place(centre + glm::vec2(std::cos(radians), std::sin(radians)) * *_dirRadius, angle);
}

engine::Transform* ScreenTargetPointer::Target() const {
    return *_targetObject ? *_target : nullptr;
}

void ScreenTargetPointer::OnDestroy() {
    // The tween does not end by itself after finishing, so it is killed here; false leaves the
    // colour where it is instead of jumping to the end.
    _summaryTweener->Kill(false);
}

void ScreenTargetPointer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pointer);
    map.Remap(direction);
    map.Remap(directionCenter);
    map.Remap(targetSummary);
    map.Remap(summaryBackground);
    map.Remap(scaler);
    map.Remap(testTarget);
}

engine::Routine ScreenTargetPointer::UpdateRoutine() {
    // The first look is taken at once, so the arrow never shows a frame in a stale place;
    // after that once per frame, once the frame is drawn and the camera has settled.
    while (Track()) {
        co_await engine::EndOfFrame();
    }
    // Reached when Track finds the target gone. SetTarget(nullptr) stops the routine instead and
    // does its own hiding.
    Show(pointer, false);
    Show(direction, false);
    _target = nullptr;
    _targetObject = engine::Handle<engine::GameObject>();
}

bool ScreenTargetPointer::Track() {
    const engine::GameObject* targetObject = _targetObject->Get();
    // An object already waiting to be destroyed counts as gone, even while its handle still
    // resolves.
    if (targetObject == nullptr || targetObject->IsDestroyPending()) {
        return false;
    }
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        return true;  // nothing to project with yet; the pointers stay as they are
    }
    const glm::vec3 projected =
        camera->WorldToScreenPoint((*_target)->GetPosition(), _screenRect->Size());
    glm::vec2 point(projected.x, projected.y);
    const bool behind = projected.z < 0.0f;
    // On a 1920 by 1080 screen, (1200, 700) becomes (720, 380).
    if (behind) {
        // A pinhole projection mirrors a point behind the camera through the screen's
        // centre; mirrored back, it lies the way the player has to turn.
        point = 2.0f * _screenRect->Center() - point;
    }
    const bool onScreen = !behind && _markerArea->Contains(point);
    // Visibility changes only when the target crosses the edge of the marker area; placement below
    // is redone on every look, as target and camera may both move.
    if (onScreen != *_isTargetMode) {
        ShowMode(onScreen);
    }
    if (onScreen) {
        PonterMode(point);
    } else {
        DirectionMode(point);
    }
    return true;
}

void ScreenTargetPointer::TakeScreenGeometry(const engine::UiCanvas& canvas) {
    const glm::vec2 screen = canvas.GetScreenSize();
    const glm::vec2 reference = canvas.referenceResolution;
    _screenRect = engine::UiRect{glm::vec2(0.0f), screen};
    _pixelsPerUnit = canvas.ScaleFactorFor(screen);
    // Engine screen points count y up: the strip is the top of the rectangle.
    const float inset = std::clamp(topInset * *_pixelsPerUnit, 0.0f, screen.y);
    // An inset of 120 units at 1.5 pixels per unit takes 180 pixels, so on a 1080-pixel-high
    // screen the marker area ends at 900. The clamp above keeps an oversized inset from turning
    // the rectangle inside out.
    _markerArea = engine::UiRect{glm::vec2(0.0f), screen - glm::vec2(0.0f, inset)};
    _referencePixelsPerUnit = canvas.ScaleFactorFor(reference);

    // For a 1920 by 1080 reference and a 1440 by 1080 screen, wr is 0.75 and hr is 1: an interface
    // scale of 100 becomes 75 and a radius of 200 becomes 150.
    const float wr = screen.x / reference.x;
    const float hr = screen.y / reference.y;
    _interfaceScale = interfaceScale * std::min(wr, hr);
    _dirRadius = dirRadius * wr;

    if (directionCenter == nullptr) {
        _centerPosition = _screenRect->Center();
        return;
    }
    const engine::UiRect rect = directionCenter->GetRect();
    const glm::vec2 pivotAt = rect.min + rect.Size() * directionCenter->pivot;
    // Capped at 1, so a screen wider than the reference leaves the centre alone. With wr 0.75 and
    // a height of 300 pixels the centre moves down by 75.
    const float t = std::clamp(wr, 0.0f, 1.0f);
    const float height = directionCenter->offset.y * *_pixelsPerUnit;
    _centerPosition = pivotAt * *_pixelsPerUnit + glm::vec2(0.0f, (t - 1.0f) * height);
}

void ScreenTargetPointer::ShowMode(bool onScreen) {
    _isTargetMode = onScreen;
    Show(pointer, onScreen);
    Show(direction, !onScreen);
    _currentPointer = onScreen ? pointer : direction;
}

void ScreenTargetPointer::Place(glm::vec2 point, float angleDegrees) const {
    engine::UiElement* element = *_currentPointer;
    if (element == nullptr) {
        return;
    }
    const float unitsPerPixel = 1.0f / *_pixelsPerUnit;
    const glm::vec2 designedPixels = *_startPointerSize * *_referencePixelsPerUnit;
    // The interface scale is a percentage: 80 designed pixels at scale 75 give 60, which is 40
    // canvas units at 1.5 pixels per unit.
    const glm::vec2 sizePixels = designedPixels / 100.0f * *_interfaceScale;

    // Written as the element's layout, whatever its anchors: the pivot lands on the point.
    const engine::UiRect parent = element->GetParentRect();
    const glm::vec2 anchorLow = parent.min + element->anchorMin * parent.Size();
    const glm::vec2 anchorHigh = parent.min + element->anchorMax * parent.Size();
    // The size is relative to the span between the anchors, so that span is subtracted: for 40
    // units across a 400-unit span it is -360. Where the anchors coincide the span is zero and the
    // size is the plain one.
    element->size = sizePixels * unitsPerPixel - (anchorHigh - anchorLow);
    element->offset =
        point * unitsPerPixel - (anchorLow + (anchorHigh - anchorLow) * element->pivot);
    element->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angleDegrees});
}

engine::Camera* ScreenTargetPointer::MainCamera() {
    // The cached camera is kept while it lives, even if another becomes the main one; once it is
    // gone the scene is asked again.
    if (engine::Camera* camera = _mainCamera->Get()) {
        return camera;
    }
    engine::Camera* camera = engine::Camera::Main(GetScene());
    _mainCamera =
        camera != nullptr ? engine::MakeHandle(*camera) : engine::Handle<engine::Camera>();
    return camera;
}

engine::UiCanvas* ScreenTargetPointer::Canvas() const {
    if (scaler != nullptr) {
        return scaler;
    }
    // Init calls this before it has checked direction, hence the null test.
    return direction != nullptr ? direction->GetCanvas() : nullptr;
}

void ScreenTargetPointer::Show(engine::UiElement* element, bool show) {
    if (element != nullptr) {
        element->SetVisible(show);
    }
}
