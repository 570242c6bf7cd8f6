#pragma once

#include <array>
#include <string_view>

// Every fixed key the game keeps in the settings store, each spelled here and nowhere else
// in the game, with its owner. The keys taken from scene settings (a hire zone's
// assistantName, a purchase area's costID, a supply module's prefsID) are the level
// designer's texts; the scene checks keep them apart from these.
namespace Korvan::GameData::PPSave::StoredKeys {

// int, -1: the avatar choice (-1 none yet, 0 male, 1 female); GameManager.
inline constexpr const char* kAvatarIsMale = "AvatarIsMale";
// int, -1: launches before this one; GameManager.
inline constexpr const char* kSessionNumber = "SessionNumber";
// text, empty: the first launch's UTC date and time; GameManager.
inline constexpr const char* kRegData = "RegData";
// int, 0: the current tutorial step; TutorialController.
inline constexpr const char* kTutorialStep = "TutorialStep";
// int, the wallet's start amount: the player's money; PlayerMoneyController.
inline constexpr const char* kMoneyCount = "MoneyCount";
// int, -1: notes lying on the cash desk; MoneyZone.
inline constexpr const char* kMoneyOnTable = "MoneyOnTable";
// int, -1: the cashier bot's level (-1 not bought); MoneyZone and AssistantScreen.
inline constexpr const char* kPaymentBotLevel = "PaymentBotLevel";
// int, -1: the level bought with the assistant screen's button; AssistantScreen.
inline constexpr const char* kAssistantLevel = "AssistantLevel";
// int, 0: completed services; VisitorQueueController and MoneyZone.
inline constexpr const char* kPlayerServicedCount = "PlayerServicedCount";
// bool, true: vibration on or off; TapticController.
inline constexpr const char* kTaptickEnable = "TaptickEnable";
// int, 1: the number of the next progress event; AdjustEventSender.
inline constexpr const char* kEventNumber = "Analityc.Event_N";
// bool, true: made at start-up, never read; AdjustEventSender.
inline constexpr const char* kIsFirstPurchase = "Analityc.IsFirstPurchase";
// record as JSON: the play-time record; AnalyticsTimerService.
inline constexpr const char* kAnalitycTimer = "AnalitycTimer";

// bool, true: sound effects on or off; SoundSettings.
inline constexpr const char* kSoundEnable = "SoundEnable";
// bool, true: the music on or off; SoundSettings.
inline constexpr const char* kMusicEnable = "MusicEnable";

// All of the above, in the order listed.
inline constexpr std::array<std::string_view, 15> kAll{
    kAvatarIsMale, kSessionNumber,   kRegData,        kTutorialStep,        kMoneyCount,
    kMoneyOnTable, kPaymentBotLevel, kAssistantLevel, kPlayerServicedCount, kTaptickEnable,
    kEventNumber,  kIsFirstPurchase, kAnalitycTimer,  kSoundEnable,         kMusicEnable};

}  // namespace Korvan::GameData::PPSave::StoredKeys
