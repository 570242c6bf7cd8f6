#include "game/clinic/economy/BaseTextCounter.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Game::UI {

BaseTextCounter::~BaseTextCounter() {
    // The count writes into this object every frame: it must not outlive it.
    StopCount();
}

void BaseTextCounter::Init(int startMoney, float changeTextTime, const std::string& endSymbol) {
    _lastMoneyValue = startMoney;
    _changeTextTime = changeTextTime;
    _endSymbol = endSymbol;
    ForceChangeTextValue(startMoney);
    OnInit();
}

void BaseTextCounter::ForceChangeTextValue(int newValue) {
    StopCount();
    SetText(FormatValue(newValue));
}

void BaseTextCounter::ChangeTextValue(int newValue) {
    ChangeTextValue(newValue, _changeTextTime);
}

void BaseTextCounter::ChangeTextValue(int newValue, float time) {
    StopCount();
    engine::GameObject* textObject = TextObject();
    if (textObject == nullptr || time <= 0.0f) {
        // Nothing to count on (no element, or no time): the display jumps.
        _lastMoneyValue = newValue;
        SetText(FormatValue(newValue));
        return;
    }
    const auto step = [this](float value) {
        _lastMoneyValue = static_cast<int>(std::lround(value));
        SetText(FormatValue(_lastMoneyValue));
    };
    auto& tweens = textObject->GetScene().GetModule<engine::TweenManager>();
    *textTween =
        tweens.Number(static_cast<float>(_lastMoneyValue), static_cast<float>(newValue), step, time)
            .SetLink(*textObject);
}

std::string BaseTextCounter::FormatValue(int value) const {
    // The magnitude through long long, so the lowest int keeps its digits.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    return (value < 0 ? "-" : "") + std::to_string(magnitude) + _endSymbol;
}

void BaseTextCounter::StopCount() {
    textTween->Kill();
    *textTween = engine::TweenHandle();
}

}  // namespace Game::UI
