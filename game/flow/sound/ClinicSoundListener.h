#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/clinic/zones/ActionID.h"
#include "game/clinic/zones/FilledType.h"

namespace engine {
class AudioSystem;
}  // namespace engine

namespace Game::Metagame {
class PlayerMoneyController;
}  // namespace Game::Metagame

class BaseActionZone;
class IFilledZone;
class PlayerController;

namespace Game::Sound {

class MoneySounds;
class SoundSettings;

// The clinic's ears: it listens to what the game already reports (zones finishing their
// work, the wallet, purchase areas, assistant hiring, the tutorial, the canvas controls)
// and plays the matching sound, so no gameplay code makes a sound itself. Sounds that
// happen somewhere are placed there, heard from the player's position.
//
// At start it makes the sounds and the music into the scene's audio system, applies the
// stored switches and starts the music; the app's pause silences everything.
class ClinicSoundListener final : public engine::Cloneable<ClinicSoundListener> {
public:
    ClinicSoundListener();
    ClinicSoundListener(const ClinicSoundListener& other);
    ~ClinicSoundListener() override;

    // The sound of a completed action in a zone of this kind, or empty for none.
    static std::string_view SoundOfAction(::ActionID actionID);

    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadSounds();
    void ListenToZones();
    void ListenToMoney();
    void ListenToScreens();
    void ListenToPlayer();
    void ZoneCompleted(const BaseActionZone& zone, bool complete);
    void FillOffered(IFilledZone& zone);
    // The wallet appears once the canvas is up; listened to from then on.
    void FindWallet();
    void FollowListener();
    void CheckRefill();

    engine::AudioSystem& Audio() const { return **_audio; }

    // Run-time state, made by Start: a copy starts afresh.
    engine::NotCloned<engine::AudioSystem*> _audio;
    engine::NotCloned<std::unique_ptr<SoundSettings>> _settings;
    engine::NotCloned<std::unique_ptr<MoneySounds>> _money;
    engine::NotCloned<engine::Handle<PlayerController>> _player;
    engine::NotCloned<Game::Metagame::PlayerMoneyController*> _wallet;
    engine::NotCloned<FilledType> _carried;
    // Where the player was offered to refill a station this frame.
    engine::NotCloned<std::optional<glm::vec3>> _refillOffer;
};

}  // namespace Game::Sound
