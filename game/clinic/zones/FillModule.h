#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/base/utils/CameraViewFacing.h"
#include "game/clinic/zones/FilledType.h"

namespace engine {
class CloneMap;
class GameObject;
class UiText;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

// A station's stock of one supply kind, kept in the settings store under prefsID, with a
// small world-space panel that shows it as "stock/max" and keeps its forward axis on the
// main camera's. Every change pulses the panel; the label shows the new count when the
// pulse's scale punch ends, 0.4 s after the change. While the stock is 0 the label takes
// emptyColor and the empty marker shows.
class FillModule final : public engine::Cloneable<FillModule> {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    // Seconds from a change until the label shows it: the scale punch of the pulse.
    static constexpr float kLabelDelay = 0.4f;
    // The most units a station's scene settings may give it (maxFill, startFill).
    static constexpr int kMaxFill = 1000;

    ~FillModule() override;

    // Reads the stored stock (startFill for a new game), shows it and builds the pulse. A
    // stored stock outside 0..maxFill is taken as the nearer edge, with a warning.
    // amountText must be set; prefsID should be unique per station.
    void Init();
    // Uses one unit. An empty stock stays at 0: nothing is spent and a warning is logged,
    // since the stations spend only while they have stock.
    void SpendFill();
    // Back to maxFill, whatever the stock was.
    void Fill();
    // The stock is at maxFill (the stock never goes above it).
    bool IsFull() const;
    // Units in stock, 0..maxFill.
    int CurrentFill() const;
    ::FilledType FilledType() const { return filledType; }

    // After every frame's updates, so the camera has moved already.
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The supply kind this stock holds.
    ::FilledType filledType = ::FilledType::None;
    // The count label (non-owning, must be set).
    engine::UiText* amountText = nullptr;
    // Units when full, 1..kMaxFill.
    int maxFill = 10;
    // Units of a new game, 0..maxFill.
    int startFill = 10;
    // The stored key of this stock; one per station.
    std::string prefsID;
    // The label's colour while the stock is 0: RGBA, each channel 0..1.
    glm::vec4 emptyColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Shown only while the stock is 0 (non-owning, optional).
    engine::GameObject* emptyObject = nullptr;

private:
    IntPlayerPrefsHandler& Stock() const;
    // "stock/max".
    std::string AmountText() const;
    // Label colour and empty marker for an empty (or not empty) stock.
    void ShowEmpty(bool empty) const;
    void FaceCamera();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<CameraViewFacing> _camera;
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _currentFill;
    engine::NotCloned<engine::TweenHandle> _textPulseTween;
};
