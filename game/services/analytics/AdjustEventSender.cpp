/*
 * Turns moments of play into named events with text parameters, all of which leave through
 * SendEvent. Progress and tutorial events need Init first, because they draw a running number from
 * a stored counter; minute and advertisement events carry no number and skip that check. The timer
 * given to Init triggers the minute events and also supplies the "time" value of the others.
 */
#include "game/services/analytics/AdjustEventSender.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/base/utils/DebugX.h"
#include "game/base/utils/Extansions.h"
#include "game/services/analytics/AnalyticsTimerService.h"

namespace Korvan::Analytics {
namespace {

constexpr const char* kEventNumberKey = Korvan::GameData::PPSave::StoredKeys::kEventNumber;
constexpr const char* kFirstPurchaseKey = Korvan::GameData::PPSave::StoredKeys::kIsFirstPurchase;

// Left-padded with "0" to 3 characters; longer numbers are kept whole.
std::string StepText(int tutorialStep) {
    // For 7 the text has one character, so 3 - 1 = 2 zeros go in front and give "007". The size
    // test has to come first: the subtraction is unsigned and would wrap round to a huge count for
    // "1234".
    std::string text = std::to_string(tutorialStep);
    if (text.size() < 3) {
        text.insert(0, 3 - text.size(), '0');
    }
    return text;
}

}  // namespace

AdjustEventSender::AdjustEventSender() = default;

AdjustEventSender::AdjustEventSender(const AdjustEventSender& other)
    : engine::Cloneable<AdjustEventSender>(other) {}

AdjustEventSender::~AdjustEventSender() {
    // OnDestroy has normally done this; a sender that never joined a scene has not.
    StopListening();
    ReleaseInstObj();
}

void AdjustEventSender::Init(AnalyticsTimerService& timer) {
    InstObj = this;
    // The old subscription must go before the new timer is stored, because StopListening finds the
    // timer to unsubscribe from through the handle that is about to be replaced.
    StopListening();
    *timerService = engine::MakeHandle(timer);
    *_minuteSubscription =
        timer.OnMinutePassed.Subscribe([this, life = WatchLife()](int minute, int /*session*/) {
            // The callback holds a plain this, so it asks life first; once the sender's life has
            // ended, a minute still delivered is ignored.
            if (!life.expired()) {
                SendMinutePassed(minute);
            }
        });
    // Only the first Init opens the stored values; a repeated one keeps the handlers and changes
    // just the timer.
    if (!*_progressEventNumber) {
        auto& registry = GetScene().GetModule<GameData::PPSave::PlayerPrefsRegistry>();
        *_progressEventNumber =
            std::make_unique<GameData::PPSave::IntPlayerPrefsHandler>(registry, kEventNumberKey, 1);
        *_isFirstPurchase = std::make_unique<GameData::PPSave::BoolPlayerPrefsHandler>(
            registry, kFirstPurchaseKey, true);
    }
    *_isLoaded = true;
}

void AdjustEventSender::SendProgress(int level, const std::string& place_name, bool isWin) {
    if (!CheckLoaded("SendProgress")) {
        return;
    }
    // Taken after the load check, so a refused event uses up no number.
    const int eventNumber = TakeEventNumber();
    SendEvent(ProgressEvent, {{"event_n", std::to_string(eventNumber)},
                              {"level", std::to_string(level)},
                              {"place_name", place_name},
                              {"status", isWin ? "win" : "lose"},
                              {"time", std::to_string(CurrentGameplayTime())}});
}

void AdjustEventSender::SendTutorialProgress(const std::string& tutorialName, int tutorialStep) {
    if (!CheckLoaded("SendTutorialProgress")) {
        return;
    }
    const int eventNumber = TakeEventNumber();
    SendEvent(TutorialEvent, {{"event_n", std::to_string(eventNumber)},
                              {"step", StepText(tutorialStep)},
                              {"step_name", tutorialName},
                              {"status", "completed"},
                              {"time", std::to_string(CurrentGameplayTime())}});
}

void AdjustEventSender::SendWatchInterstitialsComplete() {
    SendEvent(InterstitialEvent, {{"time", std::to_string(CurrentGameplayTime())}});
}

void AdjustEventSender::SendCompleteWatchingRewardVideo(const std::string& rewardName) {
    SendEvent(RewardVideoEvent,
              {{"placement", rewardName}, {"time", std::to_string(CurrentGameplayTime())}});
}

void AdjustEventSender::SendEvent(const std::string& eventName, const Params& parameters) {
    // The send step does nothing: no kit, no log line (a line per minute of play and per
    // tutorial step would only fill the log). OnEventPrepared is where a kit would listen.
    OnEventPrepared.Invoke(eventName, parameters);
}

int AdjustEventSender::CurrentGameplayTime() const {
    const AnalyticsTimerService* timer = timerService->Get();
    return timer ? timer->CompletedMinuts() : 0;
}

engine::RoutineWait AdjustEventSender::WaitForLoaded() {
    // The condition captures nothing and looks at InstObj anew at each test, so it also follows a
    // sender published later. IsLoaded is asked as well because Init publishes InstObj at its
    // start, before the stored values are open.
    return engine::Until([] { return InstObj != nullptr && InstObj->IsLoaded(); });
}

void AdjustEventSender::OnDestroy() {
    StopListening();
    ReleaseInstObj();
}

void AdjustEventSender::SendMinutePassed(int minute) {
    SendEvent(MinutePassedEvent, {{"time", std::to_string(minute)}});
}

int AdjustEventSender::TakeEventNumber() {
    // The first star unwraps NotCloned, the second the unique_ptr, which is empty until Init. Both
    // callers therefore pass CheckLoaded before coming here.
    GameData::PPSave::IntPlayerPrefsHandler& number = **_progressEventNumber;
    const int current = number.Value();
    // The event gets the value from before the raise: a stored 1 is returned as 1 and leaves 2 for
    // the next event. The saturating add keeps the counter from overflowing at the largest int.
    number.Value(Korvan::Extansions::SaturatingAdd(current, 1));
    return current;
}

bool AdjustEventSender::CheckLoaded(const char* operation) const {
    if (*_isLoaded) {
        return true;
    }
    // Only the running number needs Init; without it the event would carry a number that
    // is not the installation's.
    GetScene().GetLog().Error(
        fmt::format("AdjustEventSender: {} before Init; the event is not prepared", operation));
    return false;
}

void AdjustEventSender::StopListening() {
    // An id of 0 means there is no subscription, and the handle may be empty. Both are reset
    // below, so a repeated call does nothing; OnDestroy followed by the destructor relies on that.
    if (AnalyticsTimerService* timer = timerService->Get(); timer && *_minuteSubscription != 0) {
        timer->OnMinutePassed.Unsubscribe(*_minuteSubscription);
    }
    *_minuteSubscription = 0;
    *timerService = engine::Handle<AnalyticsTimerService>();
}

void AdjustEventSender::ReleaseInstObj() {
    // Only the published sender clears the pointer. A copy that never ran Init, or a sender since
    // replaced by another one's Init, leaves it as it is.
    if (InstObj == this) {
        InstObj = nullptr;
    }
}

}  // namespace Korvan::Analytics
