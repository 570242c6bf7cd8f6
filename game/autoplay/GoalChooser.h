#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "game/actors/animals/AnimalType.h"
#include "game/actors/animals/CareId.h"
#include "game/autoplay/AutoGoal.h"
#include "game/autoplay/AutoPlayerSetup.h"
#include "game/clinic/zones/FilledType.h"

class BaseCareStation;
class BuyArea;
class FillModule;
class GetFillObjectZone;

// Decides what the scripted player does next, from what it can see: what it carries, the
// tutorial's step, the stations' stocks, the lines, the table and the wallet. It changes
// nothing in the game; the player's hands and feet do that.
//
// Priorities, first match wins:
//  1. a pet in the arms goes to the station its care names, then to a free rest zone of
//     its kind, fetching the supply first when that station or pen is out of it; a locked
//     station or rest zone it needs is bought when the wallet holds the whole price;
//  2. a supply carried goes to a station that takes it and is not full;
//  3. what the tutorial's step asks for: filling its station, emptying the table, buying its
//     area, fetching from its shelf, or (a step of a kind it does not know) walking up to
//     the step's target marker;
//  4. a visitor waiting on the paying spot while no cashier bot works, or a pile of notes
//     on the table (collectNotes or more);
//  5. a supply for an unlocked station or pen whose stock is empty;
//  6. a purchase area paid in full, cheapest first: during the tutorial only the areas its
//     step names;
//  7. with empty hands, the first pet of the reception line, when the clinic can serve it:
//     the station its care names is open and stocked (or a shelf can refill it) and a rest
//     zone of its kind is open; otherwise buying what it lacks, when affordable (a pet
//     taken that can go nowhere would keep the hands full for good);
//  8. the cash desk while notes lie on the table or a visitor queues to pay;
//  9. a supply for a station whose stock is low;
// 10. a pet in the arms whose rest zone is taken: waiting there;
// 11. with nothing else to do, standing at the cash desk.
// Goals given up a little while ago (GiveUp, Block) are passed over.
class GoalChooser {
public:
    // What the player weighs its choice with.
    struct Settings {
        int lowStock = 3;      // stock units at or below which a station is topped up, >= 0
        int collectNotes = 4;  // notes on the table that are worth a trip of their own, >= 1
    };

    // setup as the player got it.
    void Init(const AutoPlayerSetup& setup, const Settings& settings);

    // The goal to pursue now, seen from the player's position at game time now; none when
    // there is nothing to do.
    std::optional<AutoGoal> Choose(glm::vec3 playerPosition, double now);
    // The goal has been reached.
    bool IsDone(const AutoGoal& goal) const;
    // The goal still makes sense (its zone is there and open, its pet still in the arms...).
    bool IsValid(const AutoGoal& goal) const;
    // Numbers that change when something happens that the goal waits for (money moves, the
    // hands change, a line moves, a zone frees up); the same numbers mean no progress.
    std::vector<std::int64_t> Progress(const AutoGoal& goal) const;

    // Keeps the goal from being chosen until game time `until`.
    void Block(const AutoGoal& goal, double until);
    bool IsBlocked(const AutoGoal& goal, double now) const;
    // The goal was given up at game time now: it is blocked for blockSeconds, twice as long
    // for each time in a row it was given up before (up to kMaxBlockDoublings doublings), so
    // a goal that stays out of reach costs less and less. Returns the game seconds it is
    // blocked for.
    double GiveUp(const AutoGoal& goal, double now, double blockSeconds);
    // The goal was reached: its record of give-ups starts over.
    void Reached(const AutoGoal& goal);

    static constexpr int kMaxBlockDoublings = 3;

    // Money may go anywhere: no tutorial, or it is complete.
    bool MaySpendFreely() const;
    // The smallest remaining price of a purchase area for sale; none when none is.
    std::optional<int> CheapestAreaForSale() const;
    // Every zone with a trigger volume the player may walk into: to keep step-off points
    // clear of them.
    std::vector<BaseActionZone*> AllZones() const;
    // Every purchase area the clinic has, in registry order, each once.
    std::vector<BuyArea*> AllAreas() const;
    // The area for sale (shown, not paid for, with a volume to stand in).
    static bool IsForSale(const BuyArea* area);
    // The zone can be walked into: its object active and its trigger volume on.
    static bool IsOpen(const BaseActionZone* zone);

private:
    struct Blocked {
        AutoGoal goal;
        double until = 0.0;
    };
    // What the clinic still lacks to serve a pet: whether it can, and the locked area that
    // would make it possible (if any).
    struct Needs {
        bool serviceable = false;
        BuyArea* unlock = nullptr;
    };

    std::optional<AutoGoal> Offer(AutoGoal goal, double now) const;
    std::optional<AutoGoal> ForCarriedPet(BaseAnimal& pet, glm::vec3 position, double now) const;
    std::optional<AutoGoal> ForTutorial(glm::vec3 position, double now) const;
    std::optional<AutoGoal> ForEmptyStocks(int atMost, glm::vec3 position, double now) const;
    std::optional<AutoGoal> ForPurchases(double now) const;
    std::optional<AutoGoal> BuyIfAffordable(BuyArea* area, double now) const;
    std::optional<AutoGoal> FetchFor(FilledType supply, glm::vec3 position, double now) const;

    Needs NeedsOf(AnimalType type, CareId care, glm::vec3 position) const;
    // The stock has something in it, or a shelf is open to refill it from.
    bool CanStock(const FillModule* stock) const;
    BaseCareStation* StationFor(CareId care) const;
    BaseActionZone* RestZoneFor(AnimalType type, glm::vec3 position) const;
    // The locked rest zone of this kind whose area is cheapest; null when there is none.
    BuyArea* LockedRestArea(AnimalType type) const;
    // The unlocked stations and pens that keep a stock, in registry order.
    std::vector<BaseActionZone*> StockedZones() const;
    static FillModule* StockOf(const BaseActionZone* zone);
    // The areas the tutorial's running step asks to buy.
    std::vector<BuyArea*> TutorialAreas() const;
    int Wallet() const;

    struct Strikes {
        AutoGoal goal;
        int count = 0;  // give-ups in a row
    };

    AutoPlayerSetup _setup;
    Settings _settings;
    std::vector<Blocked> _blocked;
    std::vector<Strikes> _strikes;
};
