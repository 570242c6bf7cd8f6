/*
 * Turns the game's vibration kinds into haptics plugin calls made through one registered
 * component. OnEnable registers it and Start runs InitializeRoutine, which opens the stored choice
 * and applies it a frame later; the class-wide calls that vibrate or switch go through _instance.
 * At most one repeating vibration runs at a time, held as a tween handle on that instance. The
 * stored choice and the plugin's switch are separate state: TaptickEnable(bool) sets both,
 * SetTapticEnabled only the switch.
 */
#include "game/services/haptics/TapticController.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOptions.h"
#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StoredKeys.h"

namespace Game::TapticControl {
namespace {

constexpr const char* kTaptickEnableKey = Korvan::GameData::PPSave::StoredKeys::kTaptickEnable;

}  // namespace

// The constructors and the destructor are defined here because the header only forward-declares
// BoolPlayerPrefsHandler, and the unique_ptr needs the complete type to delete it.
TapticController::TapticController() = default;

// Only the base is copied. The members start afresh, so two controllers never share a
// stored-choice handler or a tween.
TapticController::TapticController(const TapticController& other)
    : engine::Cloneable<TapticController>(other) {}

TapticController::~TapticController() {
    // OnDestroy has normally done this; a controller that never joined a scene has not.
    Unregister();
}

void TapticController::TriggerTaptic(TapticMode type) {
    if (_instance == nullptr) {
        return;
    }
    if (const std::optional<engine::HapticKind> kind = GetVibrateMethod(type)) {
        _instance->Plugin().Vibrate(*kind);
    }
}

void TapticController::StartLongVibrate(TapticMode type, float interval) {
    StopLongVibrate();
    if (_instance == nullptr) {
        return;
    }
    const std::optional<engine::HapticKind> kind = GetVibrateMethod(type);
    if (!kind) {
        return;
    }
    // The callback outlives this call: it holds the kind by value, and its reference leads to the
    // scene's plugin module, not to a local. The callback stands before the interval, so with an
    // interval of 0.5 the vibrations come at about 0, 0.5 and 1.0 seconds after the first tween
    // update.
    engine::HapticsPlugin& plugin = _instance->Plugin();
    const engine::HapticKind vibration = *kind;
    // Tied to the controller's object too, so the repetition goes with it however the
    // object is torn down.
    *_instance->_longVibrateTween =
        _instance->GetScene()
            .GetModule<engine::TweenManager>()
            .Sequence()
            .AppendCallback([&plugin, vibration] { plugin.Vibrate(vibration); })
            .AppendInterval(interval)
            .SetLoops(engine::kEndlessLoops)
            .SetLink(_instance->GetGameObject());
}

// Also runs when nothing is repeating, since StartLongVibrate calls it first each time; the handle
// is then simply empty.
void TapticController::StopLongVibrate() {
    if (_instance != nullptr) {
        _instance->_longVibrateTween->Kill();
        *_instance->_longVibrateTween = engine::TweenHandle();
    }
}

bool TapticController::TaptickEnable() {
    return _instance != nullptr && *_instance->_taptickEnable &&
           (*_instance->_taptickEnable)->Value();
}

void TapticController::TaptickEnable(bool enable) {
    if (_instance == nullptr || !*_instance->_taptickEnable) {
        // No controller has started, so there is no stored choice to write to.
        return;
    }
    (*_instance->_taptickEnable)->Value(enable);
    _instance->Plugin().SetEnabled(enable);
}

void TapticController::SetTapticEnabled(bool enable) {
    if (_instance != nullptr) {
        _instance->Plugin().SetEnabled(enable);
    }
}

bool TapticController::IsInitialize() {
    return _instance != nullptr && *_instance->_isInitialize;
}

// The switch has no default label, so a compiler can warn when a new kind is left out. A number
// outside the enum, such as 12 cast from scene data, matches no case and ends at nullopt, just as
// None does.
std::optional<engine::HapticKind> TapticController::GetVibrateMethod(TapticMode type) {
    switch (type) {
        case TapticMode::Warning:
            return engine::HapticKind::Warning;
        case TapticMode::Failure:
            return engine::HapticKind::Failure;
        case TapticMode::Success:
            return engine::HapticKind::Success;
        case TapticMode::Light:
            return engine::HapticKind::Light;
        case TapticMode::Medium:
            return engine::HapticKind::Medium;
        case TapticMode::Heavy:
            return engine::HapticKind::Heavy;
        case TapticMode::Default:
            return engine::HapticKind::Default;
        case TapticMode::Vibrate:
            return engine::HapticKind::Vibrate;
        case TapticMode::Selection:
            return engine::HapticKind::Selection;
        case TapticMode::None:
            break;
    }
    return std::nullopt;
}

void TapticController::OnEnable() {
    if (_instance == nullptr) {
        _instance = this;
    }
}

void TapticController::Start() {
    if (_instance == nullptr) {
        _instance = this;  // the first one went before this one started
    }
    // Returning before the routine starts means the second controller never opens the stored
    // choice or touches the plugin's switch.
    if (_instance != this) {
        // The class-wide calls can only go one way; the first controller keeps them.
        GetScene().GetLog().Warning(
            "TapticController: a second controller started; vibrations keep going through "
            "the first, this one does nothing");
        return;
    }
    _instance = this;
    StartRoutine(InitializeRoutine());
}

void TapticController::OnDestroy() {
    // StopLongVibrate acts on whichever controller is registered, so without this check a second
    // controller going away would end the first one's vibration. It must come before Unregister,
    // after which the call would find no instance and do nothing.
    if (_instance == this) {
        StopLongVibrate();
    }
    Unregister();
}

engine::Routine TapticController::InitializeRoutine() {
    *_taptickEnable = std::make_unique<Korvan::GameData::PPSave::BoolPlayerPrefsHandler>(
        GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>(), kTaptickEnableKey,
        true);
    // The plugin keeps its own default (on) for this first frame; the stored choice takes
    // over from the next.
    co_await engine::NextFrame();
    // The value is read after the wait, so a choice stored through TaptickEnable(bool) during that
    // frame is the one applied. A SetTapticEnabled call in the same frame is overridden here.
    Plugin().SetEnabled((*_taptickEnable)->Value());
    *_isInitialize = true;
}

engine::HapticsPlugin& TapticController::Plugin() const {
    return GetScene().GetModule<engine::HapticsPlugin>();
}

// Normally runs twice, from OnDestroy and then from the destructor. The comparison makes the
// second run harmless, even if another controller has registered in between.
void TapticController::Unregister() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

}  // namespace Game::TapticControl
