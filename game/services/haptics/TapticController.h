#pragma once

#include <memory>
#include <optional>

#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "engine/services/HapticKind.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/haptics/TapticMode.h"

namespace engine {
class HapticsPlugin;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class BoolPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

namespace Game::TapticControl {

// Short vibrations for game events, reached from anywhere as
// TapticController::TriggerTaptic(mode). The component is placed once in the scene. It
// registers itself as the instance the class-wide calls go through as soon as it is in the
// scene (enabled), before any component starts: the start-up sequence and whatever the first
// frame brings (a pickup in the first physics step) vibrate, with the plugin's own default
// switch (on), whatever order the scene starts its components in. When it starts it opens
// the player's stored on/off choice and, a frame later, puts the plugin's switch to it.
// Without a registered instance (in a scene without one, after it is destroyed) every
// class-wide call does nothing.
//
// The player's choice ("TaptickEnable", on by default) is kept in the settings store and
// mirrored in the plugin's switch, which silences every vibration while off.
class TapticController final : public engine::Cloneable<TapticController> {
public:
    TapticController();
    // A copy takes nothing of the run: it registers and opens the choice when it starts.
    TapticController(const TapticController& other);
    ~TapticController() override;

    // One vibration of the kind; None (or a value outside the kinds) does nothing. Never
    // throttled, but silent while the plugin's switch is off.
    static void TriggerTaptic(TapticMode type);
    // Vibrates with the kind every interval seconds (game time, > 0; 0 or less vibrates every
    // frame) until stopped or replaced; the first comes with the next tween update. A kind
    // without a vibration only stops the one running.
    static void StartLongVibrate(TapticMode type, float interval);
    static void StopLongVibrate();

    // The player's stored choice; false until the registered instance has started and
    // opened it.
    static bool TaptickEnable();
    // Stores the choice at once and switches the plugin to it.
    static void TaptickEnable(bool enable);
    // Switches the plugin for now without storing the choice.
    static void SetTapticEnabled(bool enable);
    // True once the stored choice has been applied to the plugin (the first frame after
    // the registered instance started).
    static bool IsInitialize();

    // The plugin's vibration for a kind; none for None and values outside the kinds.
    static std::optional<engine::HapticKind> GetVibrateMethod(TapticMode type);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeRoutine();
    engine::HapticsPlugin& Plugin() const;
    void Unregister();

    static inline TapticController* _instance = nullptr;

    engine::NotCloned<std::unique_ptr<Korvan::GameData::PPSave::BoolPlayerPrefsHandler>>
        _taptickEnable;
    engine::NotCloned<engine::TweenHandle> _longVibrateTween;
    engine::NotCloned<bool> _isInitialize;
};

}  // namespace Game::TapticControl
