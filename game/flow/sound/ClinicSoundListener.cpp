/*
 * Turns events and per-frame checks into sounds on the scene's audio system. Start fills the sound
 * bank, applies the stored switches and subscribes to the components that are in the scene at that
 * moment. LateUpdate then does the work that has no subscription made at start: it finds the
 * wallet, moves the point of hearing to the player, detects refills and drives MoneySounds. Start
 * has to run before LateUpdate, because the frame work uses the MoneySounds object made there.
 * Subscribed handlers reach the listener through a handle, so one that outlives it does nothing.
 */
#include "game/flow/sound/ClinicSoundListener.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/IFilledZone.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/sound/ClinicMusic.h"
#include "game/flow/sound/ClinicSoundLibrary.h"
#include "game/flow/sound/ClinicSoundNames.h"
#include "game/flow/sound/MoneySounds.h"
#include "game/flow/sound/SoundSettings.h"
#include "game/flow/tutorial/TutorialController.h"

namespace Game::Sound {

namespace {

// Every component of the type in the scene, on active and inactive objects alike.
template <class T, class Visit>
void ForEachInScene(const engine::Scene& scene, Visit&& visit) {
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            visit(*component);
        }
    }
}

// A handler that reaches the listener only while it is alive.
template <class Handler>
auto WhileAlive(engine::Handle<ClinicSoundListener> self, Handler handler) {
    // The generic argument list fits any event signature. The arguments reach the handler as
    // lvalues, so it can take references such as BaseActionZone&, but it must accept everything
    // the event sends.
    return [self, handler](auto&&... args) {
        if (ClinicSoundListener* listener = self.Get()) {
            handler(*listener, args...);
        }
    };
}

}  // namespace

// These are defined here rather than in the header because the unique_ptr members need
// SoundSettings and MoneySounds as complete types to delete them.
ClinicSoundListener::ClinicSoundListener() = default;
ClinicSoundListener::ClinicSoundListener(const ClinicSoundListener& other) = default;
ClinicSoundListener::~ClinicSoundListener() = default;

// Money and any value without a case fall through to the empty name at the end, which
// ZoneCompleted reads as no sound.
std::string_view ClinicSoundListener::SoundOfAction(::ActionID actionID) {
    switch (actionID) {
        case ::ActionID::Reception:
            return Names::kPetTaken;
        case ::ActionID::Wash:
            return Names::kWashDone;
        case ::ActionID::Healing:
            return Names::kHealDone;
        case ::ActionID::Sleep:
            return Names::kPetPutDown;
        case ::ActionID::GetHeal:
        case ::ActionID::GetWash:
        case ::ActionID::GetEat:
            return Names::kSupplyTaken;
        case ::ActionID::Money:
            break;  // the cash desk and the areas sound through the money they move
    }
    return {};
}

// The order matters: the audio pointer is set first because Audio() dereferences it, and
// MoneySounds is made before ListenToMoney, which hands it the desks and areas to watch.
void ClinicSoundListener::Start() {
    engine::Scene& scene = GetScene();
    _audio = &scene.GetModule<engine::AudioSystem>();
    LoadSounds();
    *_settings = std::make_unique<SoundSettings>(
        scene.GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>(), Audio());
    (*_settings)->Apply();
    *_money = std::make_unique<MoneySounds>(Audio());
    ListenToZones();
    ListenToMoney();
    ListenToScreens();
    ListenToPlayer();
}

// The wallet is looked up first, so its opening amount is known before this frame's money update.
// The listener is moved before CheckRefill and MoneySounds place their sounds.
void ClinicSoundListener::LateUpdate() {
    FindWallet();
    FollowListener();
    CheckRefill();
    (*_money)->Update(GetScene().GetTime().time);
}

void ClinicSoundListener::OnApplicationPause(bool paused) {
    // A pause can arrive before Start has fetched the audio system; there is nothing to silence
    // then.
    if (*_audio != nullptr) {
        Audio().SetPaused(paused);
    }
}

void ClinicSoundListener::LoadSounds() {
    engine::AudioSystem& audio = Audio();
    // One bank per scene: a second listener finds it filled.
    if (audio.Bank().Find(Names::kButton) != nullptr) {
        // The button sound stands for the whole bank. Returning here also skips SetMusic, so a
        // second listener does not set the music again.
        return;
    }
    ClinicSoundLibrary::Load(audio.Bank(), engine::AudioSystem::kSampleRate);
    const auto segments = ClinicMusic::Load(audio.Bank(), engine::AudioSystem::kSampleRate);
    audio.SetMusic(segments, ClinicMusic::kVolume);
}

void ClinicSoundListener::ListenToZones() {
    const auto self = engine::MakeHandle(*this);
    ForEachInScene<BaseActionZone>(GetScene(), [&](BaseActionZone& zone) {
        // Zones report unfinished work through the same event, so the flag is passed on and
        // ZoneCompleted drops the false ones.
        zone.OnActionComplete.Subscribe(
            WhileAlive(self, [](ClinicSoundListener& listener, BaseActionZone& done,
                                bool complete) { listener.ZoneCompleted(done, complete); }));
    });
}

void ClinicSoundListener::ListenToMoney() {
    const auto self = engine::MakeHandle(*this);
    MoneySounds& money = **_money;
    ForEachInScene<MoneyZone>(GetScene(), [&](MoneyZone& desk) { money.Watch(desk); });
    ForEachInScene<BuyArea>(GetScene(), [&](BuyArea& area) {
        money.Watch(area);
        // The area gets its own handle because OnBuy does not say which area raised it. If the
        // area is gone when the event arrives, no sound is played.
        const auto where = engine::MakeHandle(area);
        area.OnBuy.Subscribe(WhileAlive(self, [where](ClinicSoundListener& listener) {
            if (where) {
                listener.Audio().PlayAt(Names::kAreaBought, where->GetTransform().GetPosition());
            }
        }));
    });
    // Hiring is played without a position, unlike the purchase of an area.
    ForEachInScene<BuyButton>(GetScene(), [&](BuyButton& hire) {
        hire.OnBuy.Subscribe(WhileAlive(self, [](ClinicSoundListener& listener, int /*level*/) {
            listener.Audio().Play(Names::kAssistantHired);
        }));
    });
}

void ClinicSoundListener::ListenToScreens() {
    const auto self = engine::MakeHandle(*this);
    // Makes a handler that plays one fixed sound and ignores whatever arguments the event carries.
    // The name is kept as a view that does not own its text, so it must outlive the subscription,
    // as the constants in Names do.
    const auto play = [self](std::string_view name) {
        return WhileAlive(self, [name](ClinicSoundListener& listener, auto&&...) {
            listener.Audio().Play(name);
        });
    };
    engine::Scene& scene = GetScene();
    // Buttons on inactive objects are included, so a screen that is still hidden at start has its
    // clicks wired when it opens.
    ForEachInScene<engine::UiButton>(
        scene, [&](engine::UiButton& button) { button.OnClick.Subscribe(play(Names::kButton)); });
    ForEachInScene<engine::UiToggle>(scene, [&](engine::UiToggle& toggle) {
        toggle.OnValueChanged.Subscribe(play(Names::kButton));
    });
    ForEachInScene<Game::UI::ChooseScreenUI>(scene, [&](Game::UI::ChooseScreenUI& choice) {
        choice.OnSelect.Subscribe(play(Names::kAvatarChosen));
    });
    ForEachInScene<TutorialController>(scene, [&](TutorialController& tutorial) {
        tutorial.OnStepComplete.Subscribe(play(Names::kTutorialStep));
    });
}

void ClinicSoundListener::ListenToPlayer() {
    // The player is searched for only here. Without one, _player stays empty, and FollowListener
    // and CheckRefill return early each frame.
    PlayerController* player = GetScene().FindObjectOfType<PlayerController>();
    if (player == nullptr) {
        return;
    }
    _player = engine::MakeHandle(*player);
    // Taken now so that the first CheckRefill compares against what the player really holds.
    _carried = player->CurrentFilledType();
    if (player->playerTriggers != nullptr) {
        player->playerTriggers->OnInteractFilledZone.Subscribe(WhileAlive(
            engine::MakeHandle(*this),
            [](ClinicSoundListener& listener, IFilledZone& zone) { listener.FillOffered(zone); }));
    }
}

// Plays only when the zone reports completion and its action has a sound, placed at the zone
// itself.
void ClinicSoundListener::ZoneCompleted(const BaseActionZone& zone, bool complete) {
    const std::string_view sound = SoundOfAction(zone.ActionID());
    if (complete && !sound.empty()) {
        Audio().PlayAt(sound, zone.GetTransform().GetPosition());
    }
}

void ClinicSoundListener::FillOffered(IFilledZone& zone) {
    // IFilledZone is cast across to Behaviour to reach a transform. A zone that is not a Behaviour
    // gives null and leaves no offer. A later offer in the same frame replaces the earlier one.
    if (const auto* station = dynamic_cast<const engine::Behaviour*>(&zone)) {
        _refillOffer = station->GetTransform().GetPosition();
    }
}

// Runs each frame until a wallet exists, and goes on checking so that a different wallet is picked
// up too. The stored pointer is only compared, never dereferenced; it keeps one wallet from being
// subscribed to on every frame.
void ClinicSoundListener::FindWallet() {
    Game::Metagame::PlayerMoneyController* wallet =
        Game::UI::GlobalCanvasController::PlayerMoneyController();
    if (wallet == nullptr || wallet == *_wallet) {
        return;
    }
    // The opening amount is handed over before the subscription, so it is not heard as income.
    // With 500 in the wallet at opening, a change to 510 is one tick, and the 500 itself is
    // silent.
    _wallet = wallet;
    (*_money)->WalletOpened(wallet->PlayerMoneyCount());
    const auto self = engine::MakeHandle(*this);
    const auto walletLife = engine::MakeHandle(*wallet);
    wallet->OnChangePlayerMoney.Subscribe(
        WhileAlive(self, [walletLife](ClinicSoundListener& listener) {
            // The event carries no amount, so it is read from the wallet, provided that still
            // exists.
            if (walletLife) {
                listener._money->get()->WalletChanged(walletLife->PlayerMoneyCount(),
                                                      listener.GetScene().GetTime().time);
            }
        }));
}

void ClinicSoundListener::FollowListener() {
    PlayerController* player = _player->Get();
    if (player == nullptr) {
        return;
    }
    // The position comes from the player but the sideways direction from the camera, so left and
    // right match the picture however the player is turned. World X serves when there is no main
    // camera. Up (0,1,0) crossed with forward (0,0,1) gives (1,0,0), the same as that fallback;
    // swapping the operands would mirror the sides.
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    if (const engine::Camera* camera = engine::Camera::Main(GetScene())) {
        right = glm::cross(camera->Up(), camera->Forward());
    }
    Audio().SetListener(player->GetTransform().GetPosition(), right);
}

// Needs both an offer noted since the last check and hands that went from holding something to
// holding nothing. An offer that leaves the supply in hand is silent, and so is a supply that
// leaves the hands with no offer.
void ClinicSoundListener::CheckRefill() {
    PlayerController* player = _player->Get();
    if (player == nullptr) {
        return;
    }
    // A refill is the supply leaving the player's hands as it steps into a station.
    const FilledType carried = player->CurrentFilledType();
    if (*_refillOffer && *_carried != FilledType::None && carried == FilledType::None) {
        Audio().PlayAt(Names::kStationRefilled, **_refillOffer);
    }
    // Both are renewed on every check, played or not, so an old offer cannot match hands that
    // empty in a later frame.
    _carried = carried;
    _refillOffer = std::nullopt;
}

}  // namespace Game::Sound
