#pragma once

#include <glm/vec3.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/Handle.h"

namespace engine {
class AudioSystem;
}  // namespace engine

class BuyArea;
class MoneyStackController;
class MoneyZone;

namespace Game::Sound {

// The sounds of money: notes landing on the cash desk's piles, the wallet counting up as
// notes come in, and money going into a purchase area. The piles and the areas raise no
// event of their own for these moments, so it compares their counts once a frame and
// when the wallet changes.
class MoneySounds {
public:
    // Seconds a paid note takes to hop onto its pile (Money3DVisual's jump).
    static constexpr double kLandingDelay = 0.5;
    // Seconds without a coin after which the counting tick starts low again.
    static constexpr double kStreakGap = 0.6;

    explicit MoneySounds(engine::AudioSystem& audio);

    void Watch(MoneyZone& desk);
    void Watch(BuyArea& area);

    // The wallet is up (its amount read from the store): changes are told from here on.
    void WalletOpened(int money);
    // The wallet now holds `money` (after a change): up is a counting tick, down is money
    // paid into whichever purchase area took it.
    void WalletChanged(int money, double now);
    // Notes added to a pile since the last frame land kLandingDelay later.
    void Update(double now);

private:
    struct Landing {
        double at;
        glm::vec3 where;
    };

    void CountTick(double now);
    void AreaPaid();

    engine::AudioSystem& _audio;
    std::vector<engine::Handle<MoneyZone>> _desks;
    std::unordered_map<const MoneyStackController*, int> _pileCounts;
    // Each area with the price it had left when last looked at.
    std::vector<std::pair<engine::Handle<BuyArea>, int>> _areas;
    std::vector<Landing> _landings;
    int _money = 0;
    int _streak = 0;
    double _lastTick = -1.0;
};

}  // namespace Game::Sound
