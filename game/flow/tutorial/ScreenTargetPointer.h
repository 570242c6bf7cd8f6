#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Camera;
class CloneMap;
class GameObject;
class Transform;
class UiCanvas;
class UiElement;
class UiImage;
class UiText;
}  // namespace engine

// A canvas overlay that shows where the current target is. While the target is on the
// screen a marker sits on it; while it is off the screen an arrow stands on a circle
// around a centre point, on the target's side, turned to point at it. It can also fade a
// short caption in and out.
//
// All of its geometry is worked out in screen pixels (origin bottom-left, y up) and
// written to its elements in the canvas's own units, so it lands in the right place on a
// canvas of any scale mode. The screen's size is taken once, at Init, against the
// reference resolution the canvas was designed for: the marker and the arrow scale with
// the smaller of the width and height ratios, the circle's radius with the width ratio,
// and on a screen narrower than the reference the circle's centre moves down by the
// missing share of its height.
//
// A target behind the camera is off the screen, whatever its mirrored projection says:
// the arrow then points the way the target really lies.
class ScreenTargetPointer final : public engine::Cloneable<ScreenTargetPointer> {
public:
    // Seconds the caption's background takes to fade in or out.
    static constexpr float kSummaryFade = 0.5f;

    ScreenTargetPointer();
    ScreenTargetPointer(const ScreenTargetPointer& other);
    ~ScreenTargetPointer() override;

    // Brings the overlay up, once, at start-up: takes the screen's geometry and the main
    // camera, hides marker and arrow and fades the caption out; aims at testTarget if the
    // scene sets one. The arrow's designed size (its size now) is what both marker and
    // arrow are drawn at, scaled to the screen.
    void Init();
    // Tracks the target from now on, or with null hides marker and arrow. A target
    // destroyed while tracked hides both and ends the tracking. Needs Init first.
    void SetTarget(engine::Transform* target);
    // Puts the text in the caption; an empty one fades the caption's background out, any
    // other fades it in, each from the colour it shows now.
    void SetSummary(const std::string& summary);
    // Places the marker over a screen point (pixels): unturned, at the pointer's size.
    void PonterMode(glm::vec2 point);
    // Places the arrow on its circle toward a screen point (pixels), turned to point at it.
    void DirectionMode(glm::vec2 point);

    // What is tracked; null while hidden (or once that object is gone).
    engine::Transform* Target() const;
    // The target is on the screen (the marker shows) rather than off it (the arrow shows).
    bool IsTargetMode() const { return *_isTargetMode; }
    // Whichever of marker and arrow is in use.
    engine::UiElement* CurrentPointer() const { return *_currentPointer; }
    // The arrow circle's centre and radius on this screen, pixels.
    glm::vec2 CenterPosition() const { return *_centerPosition; }
    float DirRadius() const { return *_dirRadius; }
    // interfaceScale adapted to this screen, percent.
    float InterfaceScale() const { return *_interfaceScale; }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set per instance in the scene.
    // The marker drawn over an on-screen target (non-owning, must be set).
    engine::UiElement* pointer = nullptr;
    // The arrow drawn for an off-screen target (non-owning, must be set); its size as laid
    // out is the designed size of both.
    engine::UiElement* direction = nullptr;
    // Size of marker and arrow in percent of their designed size, > 0.
    float interfaceScale = 100.0f;
    // The centre of the arrow's circle: the element's pivot, and its offset's y as its
    // height (non-owning; without one the screen's centre).
    engine::UiElement* directionCenter = nullptr;
    // Radius of the arrow's circle in pixels of the reference resolution, >= 0.
    float dirRadius = 200.0f;
    // The caption (non-owning, optional).
    engine::UiText* targetSummary = nullptr;
    // The caption's background, faded in and out (non-owning, optional).
    engine::UiImage* summaryBackground = nullptr;
    // The canvas the overlay is on, with the reference resolution it was designed for
    // (non-owning; without one the arrow's own canvas).
    engine::UiCanvas* scaler = nullptr;
    // Aimed at by Init when set (non-owning, optional).
    engine::Transform* testTarget = nullptr;
    // Canvas units at the top of the screen kept for the heads-up widgets (the wallet, the
    // goal under it, the corner buttons), >= 0: a target that would put the marker there
    // counts as off the screen, and the arrow points up at it instead. 0: the whole screen.
    float topInset = 0.0f;

private:
    engine::Routine UpdateRoutine();
    // One look at the target; false once it is gone.
    bool Track();
    void TakeScreenGeometry(const engine::UiCanvas& canvas);
    void ShowMode(bool onScreen);
    // Puts the current pointer's pivot at a screen point with the pointer size, turned by
    // angle degrees about the screen's forward axis.
    void Place(glm::vec2 point, float angleDegrees) const;
    engine::Camera* MainCamera();
    engine::UiCanvas* Canvas() const;
    static void Show(engine::UiElement* element, bool show);

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<bool> _inited;
    engine::NotCloned<glm::vec2> _startPointerSize;
    engine::NotCloned<engine::Handle<engine::Camera>> _mainCamera;
    engine::NotCloned<engine::RoutineHandle> _updateCorr;
    engine::NotCloned<engine::UiElement*> _currentPointer;
    engine::NotCloned<bool> _isTargetMode;
    engine::NotCloned<engine::TweenHandle> _summaryTweener;
    engine::NotCloned<glm::vec4> _startSummaryColor;
    engine::NotCloned<glm::vec4> _transparentColor;
    engine::NotCloned<engine::UiRect> _screenRect;
    // Where a target gets the marker: the screen less its top inset, pixels.
    engine::NotCloned<engine::UiRect> _markerArea;
    engine::NotCloned<float> _interfaceScale;
    engine::NotCloned<glm::vec2> _centerPosition;
    engine::NotCloned<float> _dirRadius;
    // Pixels per canvas unit at the reference resolution and on this screen.
    engine::NotCloned<float> _referencePixelsPerUnit;
    engine::NotCloned<float> _pixelsPerUnit;
    engine::NotCloned<engine::Transform*> _target;
    engine::NotCloned<engine::Handle<engine::GameObject>> _targetObject;
};
