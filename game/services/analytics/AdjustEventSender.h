#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Wait.h"

namespace Korvan::GameData::PPSave {
class BoolPlayerPrefsHandler;
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

namespace Korvan::Analytics {

class AnalyticsTimerService;

// Prepares the attribution events meant for Adjust: progress, tutorial progress, every whole
// minute of play time the timer reports, and advertisement views. The game ships without the
// Adjust kit, so SendEvent hands the events to nobody and writes nothing: it only raises
// OnEventPrepared, which is where a kit would be plugged in.
//
// Reached without a reference as AdjustEventSender::InstObj, which Init sets and the
// component's end clears, so it never points at a destroyed sender.
class AdjustEventSender final : public engine::Cloneable<AdjustEventSender> {
public:
    // An event's parameters, text to text, in the order they were added.
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The event names the sender uses. Adjust itself knows events by the tokens its
    // dashboard gives out; whoever plugs in the kit maps these names to them.
    static constexpr const char* ProgressEvent = "progress";
    static constexpr const char* TutorialEvent = "tutorial";
    static constexpr const char* MinutePassedEvent = "gameplay_time";
    static constexpr const char* InterstitialEvent = "interstitial_watched";
    static constexpr const char* RewardVideoEvent = "reward_video_watched";

    // The sender Init published; null before it and after that sender is destroyed.
    static inline AdjustEventSender* InstObj = nullptr;

    AdjustEventSender();
    // A copy takes nothing of the run and is not InstObj until its own Init.
    AdjustEventSender(const AdjustEventSender& other);
    ~AdjustEventSender() override;

    // Becomes InstObj, listens to the timer's minutes and opens "Analityc.Event_N" (default
    // 1) and "Analityc.IsFirstPurchase" (default true). Once per launch, from start-up; a
    // second call moves the listening to the timer given, without counting any event twice.
    void Init(AnalyticsTimerService& timer);

    // "event_n", "level", "place_name", "status" ("win" or "lose"), "time". Raises
    // "Analityc.Event_N" by one. level: any whole number.
    void SendProgress(int level, const std::string& place_name, bool isWin);
    // "event_n", "step" (the step number with at least 3 characters: 007, 012, 1234),
    // "step_name", "status" ("completed"), "time". Raises "Analityc.Event_N" by one.
    // tutorialStep: steps completed so far, counting this one, >= 1.
    void SendTutorialProgress(const std::string& tutorialName, int tutorialStep);
    // "time".
    void SendWatchInterstitialsComplete();
    // "placement", "time".
    void SendCompleteWatchingRewardVideo(const std::string& rewardName);
    // The send step. No kit is wired in: it does nothing but raise OnEventPrepared (no log
    // line), and the event goes no further.
    void SendEvent(const std::string& eventName, const Params& parameters);

    // The timer's CompletedMinuts, minutes 0..599; 0 while there is no timer.
    int CurrentGameplayTime() const;
    bool IsLoaded() const { return *_isLoaded; }
    // A wait that ends once a sender has run Init and is InstObj. Class-wide, since before
    // Init nothing can reach a sender: a routine awaits it and then uses InstObj.
    static engine::RoutineWait WaitForLoaded();

    // Every event SendEvent was given: (event name, parameters).
    engine::Event<const std::string&, const Params&> OnEventPrepared;

    void OnDestroy() override;

private:
    void SendMinutePassed(int minute);
    // The running number for "event_n", raised and saved at once; 1 when not yet open.
    int TakeEventNumber();
    bool CheckLoaded(const char* operation) const;
    void StopListening();
    void ReleaseInstObj();

    // Given to Init; empty before it. A handle, since the timer may go first at teardown.
    engine::NotCloned<engine::Handle<AnalyticsTimerService>> timerService;
    engine::NotCloned<engine::SubscriptionId> _minuteSubscription;
    engine::NotCloned<std::unique_ptr<GameData::PPSave::IntPlayerPrefsHandler>>
        _progressEventNumber;
    // Opened so the key exists as on every installation; nothing reads it.
    engine::NotCloned<std::unique_ptr<GameData::PPSave::BoolPlayerPrefsHandler>> _isFirstPurchase;
    engine::NotCloned<bool> _isLoaded;
};

}  // namespace Korvan::Analytics
