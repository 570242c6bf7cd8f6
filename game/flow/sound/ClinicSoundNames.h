#pragma once

#include <string_view>

// The clinic's sounds by name: the bank is filled under these names (ClinicSoundLibrary)
// and the listener plays them (ClinicSoundListener). Each name is spelled here only.
namespace Game::Sound::Names {

inline constexpr std::string_view kPetTaken = "pet_taken";
inline constexpr std::string_view kPetPutDown = "pet_put_down";
inline constexpr std::string_view kWashDone = "wash_done";
inline constexpr std::string_view kHealDone = "heal_done";
inline constexpr std::string_view kSupplyTaken = "supply_taken";
inline constexpr std::string_view kStationRefilled = "station_refilled";
inline constexpr std::string_view kNoteLanded = "note_landed";
inline constexpr std::string_view kCoinTick = "coin_tick";
inline constexpr std::string_view kAreaFill = "area_fill";
inline constexpr std::string_view kAreaBought = "area_bought";
inline constexpr std::string_view kAssistantHired = "assistant_hired";
inline constexpr std::string_view kTutorialStep = "tutorial_step";
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kAvatarChosen = "avatar_chosen";

}  // namespace Game::Sound::Names
