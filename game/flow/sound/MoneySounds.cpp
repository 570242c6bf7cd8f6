#include "game/flow/sound/MoneySounds.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/object/Transform.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/flow/sound/ClinicSoundNames.h"

namespace Game::Sound {

namespace {

// Pitch steps of the counting tick: each coin of a run a little higher, up to a limit.
constexpr float kTickRise = 0.035f;
constexpr int kTickSteps = 14;
// How far the purchase tick rises from an empty area to a full one.
constexpr float kFillRise = 0.6f;

}  // namespace

MoneySounds::MoneySounds(engine::AudioSystem& audio) : _audio(audio) {}

void MoneySounds::Watch(MoneyZone& desk) {
    _desks.push_back(engine::MakeHandle(desk));
}

void MoneySounds::Watch(BuyArea& area) {
    _areas.emplace_back(engine::MakeHandle(area), area.RemainingCost());
}

void MoneySounds::WalletOpened(int money) {
    _money = money;
    // The areas have their prices by the time the wallet is up.
    for (auto& [area, remaining] : _areas) {
        if (area) {
            remaining = area->RemainingCost();
        }
    }
}

void MoneySounds::WalletChanged(int money, double now) {
    const int before = std::exchange(_money, money);
    if (money > before) {
        CountTick(now);
    } else if (money < before) {
        AreaPaid();
    }
}

void MoneySounds::Update(double now) {
    for (const engine::Handle<MoneyZone>& desk : _desks) {
        if (!desk) {
            continue;
        }
        for (const MoneyStackController* pile : desk->MoneyStacks()) {
            const int count = pile->MoneyCount();
            auto [known, isNew] = _pileCounts.try_emplace(pile, count);
            // A pile seen for the first time holds the notes laid out from the save.
            for (int note = isNew ? count : known->second; note < count; ++note) {
                _landings.push_back({now + kLandingDelay, pile->GetTransform().GetPosition()});
            }
            known->second = count;
        }
    }
    std::erase_if(_landings, [&](const Landing& landing) {
        if (landing.at > now) {
            return false;
        }
        _audio.PlayAt(Names::kNoteLanded, landing.where);
        return true;
    });
}

void MoneySounds::CountTick(double now) {
    _streak = now - _lastTick > kStreakGap ? 0 : std::min(_streak + 1, kTickSteps);
    _lastTick = now;
    _audio.Play(Names::kCoinTick, 1.0f, 1.0f + kTickRise * static_cast<float>(_streak));
}

void MoneySounds::AreaPaid() {
    for (auto& [area, remaining] : _areas) {
        if (!area) {
            continue;
        }
        const int now = area->RemainingCost();
        if (now < remaining && area->cost > 0) {
            const float paid = 1.0f - static_cast<float>(now) / static_cast<float>(area->cost);
            _audio.PlayAt(Names::kAreaFill, area->GetTransform().GetPosition(), 1.0f,
                          1.0f + kFillRise * std::clamp(paid, 0.0f, 1.0f));
        }
        remaining = now;
    }
}

}  // namespace Game::Sound
