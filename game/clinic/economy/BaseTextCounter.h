#pragma once

#include <string>

#include "engine/object/Cloneable.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Game::UI {

// An animated number display: a change counts from the number shown to the new one over
// a short time instead of jumping. A value reads as an optional "-", the decimal digits of
// its magnitude without grouping, then the end symbol ("1250", "-10", "300$").
//
// A plain object embedded in the component that shows it; the concrete counters own the
// text element. Copying a counter (when its owner is copied) takes the settings and the
// element, not a running count.
class BaseTextCounter {
public:
    BaseTextCounter() = default;
    BaseTextCounter(const BaseTextCounter& other) = default;
    BaseTextCounter& operator=(const BaseTextCounter& other) = default;
    virtual ~BaseTextCounter();

    // Shows startMoney at once, remembers the default count time (seconds, >= 0) and the
    // end symbol, then runs OnInit.
    void Init(int startMoney, float changeTextTime, const std::string& endSymbol);
    // Stops a running count where it is and shows newValue at once. The number the next
    // count starts from (LastMoneyValue) is left alone.
    void ForceChangeTextValue(int newValue);
    // Counts to newValue over the default count time.
    void ChangeTextValue(int newValue);
    // Stops a running count where it is and counts from the number shown to newValue over
    // time seconds; 0 or less shows it at once. Without a text element nothing is shown
    // but LastMoneyValue still follows.
    void ChangeTextValue(int newValue, float time);

    // The number the display has reached (the start of the next count).
    int LastMoneyValue() const { return _lastMoneyValue; }
    // A count is running.
    bool IsCounting() const { return textTween->IsActive(); }
    // The text form of a value with this counter's end symbol.
    std::string FormatValue(int value) const;

protected:
    // Run at the end of Init.
    virtual void OnInit() = 0;
    // Puts the text into the concrete text element.
    virtual void SetText(const std::string& newText) = 0;
    // The object of the concrete text element, null without one. A count runs on its
    // scene's tweens and dies with it.
    virtual engine::GameObject* TextObject() const = 0;

private:
    void StopCount();

    engine::NotCloned<engine::TweenHandle> textTween;
    int _lastMoneyValue = 0;
    // Seconds, >= 0.
    float _changeTextTime = 0.3f;
    std::string _endSymbol;
};

}  // namespace Game::UI
