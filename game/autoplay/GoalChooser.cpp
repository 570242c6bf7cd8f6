/*
 * Picks the scripted player's next goal from the live game state and judges a goal already under
 * way. Choose asks its questions in a fixed order and returns the first candidate that is not
 * blocked; a helper with nothing to suggest returns an empty optional, and control falls through
 * to the next question. IsDone, IsValid and Progress read the same state for the running goal,
 * while GiveUp and Reached keep the strike counts that set how long an abandoned goal stays
 * blocked. Zones, stocks, prices and the wallet are read afresh on each call. Init has to come
 * first, because the player and zones pointers are used unchecked.
 */
#include "game/autoplay/GoalChooser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/GroundPlane.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/autoplay/ZoneVolume.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/BaseCareStation.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/FillModule.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "game/flow/tutorial/BuyOrStep.h"
#include "game/flow/tutorial/BuyStep.h"
#include "game/flow/tutorial/FillStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/PickUpMoney.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/flow/tutorial/WaitForCompleteStep.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"

namespace {

// Drops the height: (3, 1.5, 4) becomes (3, 0, 4). RestZoneFor passes such a point to the
// registry's own search.
glm::vec3 Ground(glm::vec3 point) {
    return {point.x, 0.0f, point.z};
}

// Fields not set here keep AutoGoal's defaults. The zone is not checked, so callers test it with
// IsOpen or an equivalent first.
AutoGoal MakeGoal(AutoGoalKind kind, BaseActionZone* zone) {
    AutoGoal goal;
    goal.kind = kind;
    goal.zone = zone;
    return goal;
}

// The supply is stored with the goal because IsDone and IsValid later compare it with what the
// player's hands hold.
AutoGoal SupplyGoal(AutoGoalKind kind, BaseActionZone* zone, FilledType supply) {
    AutoGoal goal = MakeGoal(kind, zone);
    goal.supply = supply;
    return goal;
}

// The pet is kept as a handle rather than a raw pointer, and the methods that judge the goal test
// the result of Get for null before they use the pet.
AutoGoal PetGoal(AutoGoalKind kind, BaseActionZone* zone, BaseAnimal& pet) {
    AutoGoal goal = MakeGoal(kind, zone);
    goal.pet = engine::MakeHandle(pet);
    return goal;
}

// Appends the area unless it is null or already listed, keeping the order of first insertion.
// Callers lean on the null check: they pass unset fields and failed casts straight in, and code
// that sorts the list dereferences its entries unchecked.
template <class Area>
void AddOnce(std::vector<BuyArea*>& areas, Area* area) {
    if (area != nullptr && std::find(areas.begin(), areas.end(), area) == areas.end()) {
        areas.push_back(area);
    }
}

// The areas a tutorial step would wait for.
void AddStepAreas(std::vector<BuyArea*>& areas, const BaseTutorialStep* step) {
    // A null step fails each of these casts and adds nothing, which is why TutorialAreas can pass
    // the current step on without a check.
    if (const auto* buy = dynamic_cast<const BuyStep*>(step)) {
        AddOnce(areas, buy->buyZone);
    } else if (const auto* any = dynamic_cast<const BuyOrStep*>(step)) {
        for (BuyArea* area : any->buyZones) {
            AddOnce(areas, area);
        }
    } else if (const auto* wait = dynamic_cast<const WaitForCompleteStep*>(step)) {
        // This step may wait on a zone of another kind; the cast then gives null and AddOnce drops
        // it.
        AddOnce(areas, dynamic_cast<BuyArea*>(wait->actionZone));
    }
}

}  // namespace

// Old blocks and strikes hold goals that point at zones of the earlier setup, so they go when a
// new setup arrives.
void GoalChooser::Init(const AutoPlayerSetup& setup, const Settings& settings) {
    _setup = setup;
    _settings = settings;
    _blocked.clear();
    _strikes.clear();
}

// Evaluates the candidates in priority order. Each one must pass the block test before it is
// returned, so a blocked goal gives way to the next candidate instead of ending the search.
std::optional<AutoGoal> GoalChooser::Choose(glm::vec3 position, double now) {
    // Pruning keeps the list short; IsBlocked compares the times itself. Both treat a block as
    // over at the very moment now equals until.
    std::erase_if(_blocked, [now](const Blocked& blocked) { return blocked.until <= now; });
    PlayerController& player = *_setup.player;
    ZoneController& zones = *_setup.zones;

    // No goal for the pet does not end the choice. With its rest zone taken, for example, the
    // player goes on to other work with the pet in its arms, and the waiting goal further down
    // picks it up again.
    if (BaseAnimal* pet = player.Animal()) {
        if (auto goal = ForCarriedPet(*pet, position, now)) {
            return goal;
        }
    }

    const FilledType carried = player.CurrentFilledType();
    if (carried != FilledType::None) {
        BaseActionZone* best = nullptr;
        // Starting at the largest int lets the first eligible stock win. After that only a
        // strictly lower fill replaces it: with fills 4, 1 and 1 the second zone is chosen, since
        // 1 < 1 fails for the third.
        int bestFill = std::numeric_limits<int>::max();
        for (BaseActionZone* zone : StockedZones()) {
            // StockedZones lists only zones for which StockOf is not null, so the result can be
            // dereferenced here.
            const FillModule& stock = *StockOf(zone);
            // The block test sits inside the loop so that a blocked zone does not hide the next
            // emptiest one that could take the supply.
            if (stock.FilledType() == carried && !stock.IsFull() &&
                stock.CurrentFill() < bestFill &&
                !IsBlocked(SupplyGoal(AutoGoalKind::DeliverSupply, zone, carried), now)) {
                best = zone;
                bestFill = stock.CurrentFill();
            }
        }
        if (best != nullptr) {
            return SupplyGoal(AutoGoalKind::DeliverSupply, best, carried);
        }
    }

    if (auto goal = ForTutorial(position, now)) {
        return goal;
    }

    ::MoneyZone* desk = zones.MoneyZone();
    // IsOpen is false for a null desk, so deskOpen also guards the uses of desk below.
    const bool deskOpen = IsOpen(desk);
    const VisitorQueueModule* payLine = deskOpen ? desk->visitorQueue : nullptr;
    const bool cashier = deskOpen && desk->BotIsActive();
    // True also for a payer still walking up the line; the urgent visit below asks in addition
    // that the visitor has reached the spot.
    const bool payerWaits = !cashier && payLine != nullptr && payLine->PeekVisitor() != nullptr;
    // With the cashier bot the notes pile up on their own; they buy nothing until
    // collected.
    const bool pile = deskOpen && desk->MoneyOnTable() >= _settings.collectNotes;
    // A pile counts with or without the cashier bot. With collectNotes at 4, three notes are left
    // for the later desk check, which takes even a single note. payerWaits already implies that
    // payLine is not null.
    if (pile || (payerWaits && payLine->PeekOnPosition(MoneyZone::kOnSpotDistance))) {
        if (auto goal = Offer(MakeGoal(AutoGoalKind::CashDesk, desk), now)) {
            return goal;
        }
    }

    // An empty stock holds up every pet that needs it (pets in a pen without food wait
    // there): it goes before the next pet.
    if (auto goal = ForEmptyStocks(0, position, now)) {
        return goal;
    }

    // A purchase opens the clinic up (or puts a helper to work) for good: it goes before the
    // next pet, as soon as the wallet holds its price.
    if (auto goal = ForPurchases(now)) {
        return goal;
    }

    ::GetAnimalZone* reception = zones.GetAnimalZone();
    // The hands are checked again because a carried pet without a goal gets this far, and taking a
    // second one must not be offered.
    if (player.Animal() == nullptr && IsOpen(reception) && reception->visitorQueue != nullptr) {
        const VisitorController* front = reception->visitorQueue->PeekVisitor();
        // Both an empty line and a front visitor without a pet end up as null here and skip the
        // reception.
        if (const BaseAnimal* pet = front != nullptr ? front->Animal() : nullptr) {
            const Needs needs = NeedsOf(pet->AnimalType(), pet->RequiredCare(), position);
            if (needs.serviceable) {
                // When this goal is blocked, no purchase is tried in its place: needs.unlock
                // matters only for a pet that cannot be served.
                if (auto goal = Offer(MakeGoal(AutoGoalKind::TakePet, reception), now)) {
                    return goal;
                }
            } else if (auto goal = BuyIfAffordable(needs.unlock, now)) {
                return goal;
            }
        }
    }

    // A wider test than the urgent one above: one note is enough, and so is a payer who has not
    // reached the spot yet.
    if (deskOpen && (desk->MoneyOnTable() > 0 || payerWaits)) {
        if (auto goal = Offer(MakeGoal(AutoGoalKind::CashDesk, desk), now)) {
            return goal;
        }
    }
    // Stocks at zero had their turn earlier, so with lowStock at 3 this call mainly adds those
    // holding 1 to 3 units.
    if (auto goal = ForEmptyStocks(_settings.lowStock, position, now)) {
        return goal;
    }
    if (BaseAnimal* pet = player.Animal();
        pet != nullptr && pet->RequiredCare() == CareId::Nothing) {
        // Unlike ForCarriedPet, this does not ask whether the zone is available: the player walks
        // to a taken zone and waits there. RestZoneFor can return such a zone through its
        // fallback.
        if (BaseActionZone* rest = RestZoneFor(pet->AnimalType(), position); IsOpen(rest)) {
            if (auto goal = Offer(PetGoal(AutoGoalKind::RestPet, rest, *pet), now)) {
                return goal;
            }
        }
    }
    if (deskOpen) {
        // The idle flag makes IsDone answer false for as long as this goal runs, so an empty table
        // does not count as having finished it.
        AutoGoal idle = MakeGoal(AutoGoalKind::CashDesk, desk);
        idle.idle = true;
        return Offer(idle, now);
    }
    return std::nullopt;
}

// Judges by the present state of hands, desk and area, not by events, so it can be asked at any
// time and as often as needed.
bool GoalChooser::IsDone(const AutoGoal& goal) const {
    const PlayerController& player = *_setup.player;
    switch (goal.kind) {
        case AutoGoalKind::TakePet:
            return player.Animal() != nullptr;
        case AutoGoalKind::CarePet: {
            const BaseAnimal* pet = goal.pet.Get();
            // The pet must be back in the player's arms with its care cleared; a treated pet still
            // lying in the station does not count yet.
            return pet != nullptr && player.Animal() == pet &&
                   pet->RequiredCare() == CareId::Nothing;
        }
        case AutoGoalKind::RestPet:
            // A pet that no longer exists counts as put to rest, otherwise the goal would wait for
            // something that cannot happen.
            return goal.pet.Get() == nullptr || player.Animal() != goal.pet.Get();
        case AutoGoalKind::FetchSupply:
            return player.CurrentFilledType() == goal.supply;
        case AutoGoalKind::DeliverSupply:
            // Done as soon as the hands hold anything other than this supply, whether they are
            // empty or hold another kind.
            return player.CurrentFilledType() != goal.supply;
        case AutoGoalKind::CashDesk: {
            const auto* desk = dynamic_cast<const MoneyZone*>(goal.zone);
            if (goal.idle || desk == nullptr) {
                return false;
            }
            const VisitorQueueModule* payLine = desk->visitorQueue;
            // Every note counted, those still hopping onto a stack or flying to the wallet
            // included. A payment runs only while the player stands here (without the bot):
            // leaving with a visitor in the line would start it over.
            return desk->MoneyOnTable() == 0 &&
                   (desk->BotIsActive() || payLine == nullptr || payLine->PeekVisitor() == nullptr);
        }
        case AutoGoalKind::Buy: {
            const auto* area = dynamic_cast<const BuyArea*>(goal.zone);
            // An empty wallet ends the visit as well, even with the area only partly paid, because
            // the player has nothing left to pay with.
            return area == nullptr || area->IsBuyed() || Wallet() <= 0;
        }
        case AutoGoalKind::FollowTarget:
        case AutoGoalKind::Leave:
            // Timed and measured by the player itself.
            return false;
    }
    return false;
}

// Ask IsDone before this. Some goals turn invalid by succeeding: a finished delivery leaves the
// hands without the supply and a bought area is no longer for sale, so asking here first would
// make a success look like a failure.
bool GoalChooser::IsValid(const AutoGoal& goal) const {
    const PlayerController& player = *_setup.player;
    // Handled ahead of the zone test because a goal that follows a marker has no zone, and IsOpen
    // would reject its null. It lapses once the tutorial points somewhere else.
    if (goal.kind == AutoGoalKind::FollowTarget) {
        return _setup.tutorial != nullptr && goal.target != nullptr &&
               _setup.tutorial->CurrentTarget() == goal.target;
    }
    if (!IsOpen(goal.zone)) {
        return false;
    }
    switch (goal.kind) {
        case AutoGoalKind::TakePet: {
            const auto* reception = dynamic_cast<const GetAnimalZone*>(goal.zone);
            const VisitorController* front = reception != nullptr && reception->visitorQueue
                                                 ? reception->visitorQueue->PeekVisitor()
                                                 : nullptr;
            // An interaction under way keeps the goal valid even when the front visitor no longer
            // has a pet to show, so the handover is not broken off halfway.
            return player.IsInteracting() || (front != nullptr && front->Animal() != nullptr);
        }
        case AutoGoalKind::CarePet: {
            const BaseAnimal* pet = goal.pet.Get();
            const auto* station = dynamic_cast<const BaseCareStation*>(goal.zone);
            // During treatment the pet may be in the station instead of the arms, so either place
            // keeps the goal valid. The goal lapses when the pet is in neither, or when the
            // station is no longer active.
            return pet != nullptr && station != nullptr && station->IsActive() &&
                   (player.Animal() == pet || station->Animal() == pet);
        }
        case AutoGoalKind::RestPet:
            return goal.pet.Get() != nullptr;
        case AutoGoalKind::DeliverSupply:
            return player.CurrentFilledType() == goal.supply;
        case AutoGoalKind::Buy:
            return IsForSale(dynamic_cast<const BuyArea*>(goal.zone));
        case AutoGoalKind::FetchSupply:
        case AutoGoalKind::CashDesk:
        case AutoGoalKind::FollowTarget:
        case AutoGoalKind::Leave:
            return true;
    }
    return true;
}

// The caller compares whole vectors, so a change in length counts as well, for instance when the
// pet disappears and its care entry drops out. Single values have no meaning beyond being equal or
// different.
std::vector<std::int64_t> GoalChooser::Progress(const AutoGoal& goal) const {
    const PlayerController& player = *_setup.player;
    std::vector<std::int64_t> signs = {
        Wallet(),
        reinterpret_cast<std::intptr_t>(player.Animal()),
        static_cast<std::int64_t>(player.CurrentFilledType()),
        player.IsInteracting() ? 1 : 0,
        goal.zone != nullptr && goal.zone->IsAwailable() ? 1 : 0,
    };
    if (const BaseAnimal* pet = goal.pet.Get()) {
        signs.push_back(static_cast<std::int64_t>(pet->RequiredCare()));
    }
    // The desk and the reception are included whatever the goal is, so movement there counts as
    // progress even for a goal at another zone.
    if (const ::MoneyZone* desk = _setup.zones->MoneyZone()) {
        signs.push_back(desk->MoneyOnTable());
        signs.push_back(desk->PlayerServiceCount());
        if (desk->visitorQueue != nullptr) {
            signs.push_back(desk->visitorQueue->QueueCount());
        }
    }
    if (const ::GetAnimalZone* reception = _setup.zones->GetAnimalZone();
        reception != nullptr && reception->visitorQueue != nullptr) {
        signs.push_back(reception->visitorQueue->QueueCount());
    }
    if (const auto* area = dynamic_cast<const BuyArea*>(goal.zone)) {
        signs.push_back(area->RemainingCost());
    }
    if (const auto* bed = dynamic_cast<const SleepZone*>(goal.zone)) {
        // A bed counts down its sleeper: whole seconds show it getting on.
        signs.push_back(static_cast<std::int64_t>(bed->RemainingSleepTime()));
    }
    if (_setup.tutorial != nullptr) {
        signs.push_back(_setup.tutorial->TutorialStep());
    }
    return signs;
}

// Appends without merging. Several entries for one goal may coexist, and since IsBlocked accepts
// any that still runs, the latest end time decides.
void GoalChooser::Block(const AutoGoal& goal, double until) {
    _blocked.push_back({goal, until});
}

bool GoalChooser::IsBlocked(const AutoGoal& goal, double now) const {
    return std::any_of(_blocked.begin(), _blocked.end(), [&](const Blocked& blocked) {
        return blocked.until > now && blocked.goal.SameAs(goal);
    });
}

// With blockSeconds at 20, give-ups in a row block the goal for 20, 40, 80 and 160 seconds, and
// then 160 each time, because kMaxBlockDoublings caps the shift at 3.
double GoalChooser::GiveUp(const AutoGoal& goal, double now, double blockSeconds) {
    auto strikes = std::find_if(_strikes.begin(), _strikes.end(),
                                [&](const Strikes& entry) { return entry.goal.SameAs(goal); });
    if (strikes == _strikes.end()) {
        _strikes.push_back({goal, 0});
        // push_back may move the vector's storage and invalidate the old iterator, so it is taken
        // again from the new end.
        strikes = std::prev(_strikes.end());
    }
    // The count is read before it is raised, so the first give-up has zero doublings and blocks
    // for exactly blockSeconds.
    const int doublings = std::min(strikes->count, kMaxBlockDoublings);
    ++strikes->count;
    const double seconds = blockSeconds * static_cast<double>(1 << doublings);
    Block(goal, now + seconds);
    return seconds;
}

// Clears the strikes only. A block already set for the goal runs on until its time is up.
void GoalChooser::Reached(const AutoGoal& goal) {
    std::erase_if(_strikes, [&](const Strikes& entry) { return entry.goal.SameAs(goal); });
}

bool GoalChooser::MaySpendFreely() const {
    return _setup.tutorial == nullptr || _setup.tutorial->IsComplete();
}

// Neither the wallet nor the blocks are consulted, so the price returned may be out of reach for
// now.
std::optional<int> GoalChooser::CheapestAreaForSale() const {
    std::optional<int> cheapest;
    for (const BuyArea* area : AllAreas()) {
        if (IsForSale(area) && (!cheapest || area->RemainingCost() < *cheapest)) {
            cheapest = area->RemainingCost();
        }
    }
    return cheapest;
}

// No test for open or unlocked is made here, so zones that are closed at the moment are listed
// too. Null registry entries are dropped and each zone appears once.
std::vector<BaseActionZone*> GoalChooser::AllZones() const {
    const ZoneController& zones = *_setup.zones;
    std::vector<BaseActionZone*> all;
    auto add = [&all](BaseActionZone* zone) {
        if (zone != nullptr && std::find(all.begin(), all.end(), zone) == all.end()) {
            all.push_back(zone);
        }
    };
    add(zones.GetAnimalZone());
    add(zones.WashZone());
    add(zones.HealingZone());
    add(zones.MoneyZone());
    for (SleepZone* bed : zones.sleepZones) {
        add(bed);
    }
    for (AnimalActionZone* pen : zones.animalActionZones) {
        add(pen);
    }
    for (GetFillObjectZone* shelf : zones.getFillObjectZones) {
        add(shelf);
    }
    for (BuyArea* area : AllAreas()) {
        add(area);
    }
    return all;
}

// The order matters: ForPurchases sorts stably, so areas of equal price are tried in the order
// built here. Bought and hidden areas are included, and callers filter them with IsForSale.
std::vector<BuyArea*> GoalChooser::AllAreas() const {
    const ZoneController& zones = *_setup.zones;
    std::vector<BuyArea*> areas;
    if (const ::WashZone* wash = zones.WashZone()) {
        AddOnce(areas, wash->buyManager);
    }
    if (const ::HealingZone* healing = zones.HealingZone()) {
        AddOnce(areas, healing->buyManager);
    }
    for (const SleepZone* bed : zones.sleepZones) {
        if (bed != nullptr) {
            AddOnce(areas, bed->buyManager);
        }
    }
    for (const AnimalActionZone* pen : zones.animalActionZones) {
        if (pen != nullptr) {
            AddOnce(areas, pen->buyManager);
        }
    }
    if (const ::MoneyZone* desk = zones.MoneyZone()) {
        AddOnce(areas, desk->buyBot);
    }
    for (const OpenRoomZone* room : zones.buyRoomZones) {
        if (room != nullptr) {
            AddOnce(areas, room->buyArea);
        }
    }
    for (IRegistryInitZone* zone : zones.buyAssistantZones) {
        // The registry holds these as a general interface, so the cast picks out the zones that
        // have an area to buy and skips the rest.
        if (const auto* hire = dynamic_cast<const BuyAssistantZone*>(zone)) {
            AddOnce(areas, hire->buyArea);
        }
    }
    if (const TutorialController* tutorial = _setup.tutorial) {
        // Goes through all the tutorial's steps, not just the running one, to find areas no zone
        // above refers to. Those already listed are skipped by AddOnce.
        for (const BaseTutorialStep* step : tutorial->tutorialSteps) {
            AddStepAreas(areas, step);
        }
    }
    return areas;
}

// An area with nothing left to pay is refused even if it is not marked as bought yet. Null is
// allowed, so callers can pass an unset field or a failed cast.
bool GoalChooser::IsForSale(const BuyArea* area) {
    return area != nullptr && !area->IsBuyed() && area->RemainingCost() > 0 && IsOpen(area);
}

// Null counts as closed, and many callers rely on this single test as their null check before they
// use the zone.
bool GoalChooser::IsOpen(const BaseActionZone* zone) {
    return zone != nullptr && zone->IsEnabled() && ZoneVolume::Of(*zone).has_value();
}

// The common exit for candidates: a blocked goal becomes an empty optional, which callers read as
// a cue to try their next option.
std::optional<AutoGoal> GoalChooser::Offer(AutoGoal goal, double now) const {
    if (IsBlocked(goal, now)) {
        return std::nullopt;
    }
    return goal;
}

// Settles the care first and looks for a rest zone only when none is left. An empty result means
// the pet cannot be moved on right now, and Choose carries on with other work.
std::optional<AutoGoal> GoalChooser::ForCarriedPet(BaseAnimal& pet, glm::vec3 position,
                                                   double now) const {
    const CareId care = pet.RequiredCare();
    if (care != CareId::Nothing) {
        BaseCareStation* station = StationFor(care);
        if (station == nullptr) {
            return std::nullopt;
        }
        if (!station->IsActive()) {
            // The area may be null or already paid; BuyIfAffordable treats both as not for sale
            // and returns nothing.
            return BuyIfAffordable(station->buyManager, now);
        }
        if (!IsOpen(station)) {
            return std::nullopt;
        }
        const FillModule* stock = station->fillModule;
        // With the right supply already in hand this is skipped and the player heads straight for
        // the station with pet and supply together.
        if (stock != nullptr && stock->CurrentFill() <= 0 &&
            _setup.player->CurrentFilledType() != stock->FilledType()) {
            // Walking in with the supply fills the station before it is asked whether it
            // can work.
            return FetchFor(stock->FilledType(), position, now);
        }
        return Offer(PetGoal(AutoGoalKind::CarePet, station, pet), now);
    }
    BaseActionZone* rest = RestZoneFor(pet.AnimalType(), position);
    if (rest == nullptr) {
        return BuyIfAffordable(LockedRestArea(pet.AnimalType()), now);
    }
    // A pen without food: the food comes along, so that one entry fills the pen and puts
    // the pet down.
    if (const FillModule* stock = StockOf(rest);
        stock != nullptr && stock->CurrentFill() <= 0 &&
        _setup.player->CurrentFilledType() != stock->FilledType()) {
        // A failed fetch is not final here, unlike at a care station: the player may still bring
        // the pet to the pen without food.
        if (auto goal = FetchFor(stock->FilledType(), position, now)) {
            return goal;
        }
    }
    // RestZoneFor can fall back to a zone that is taken, so availability is tested again. If it is
    // taken, Choose offers other work before it sends the player to wait.
    if (IsOpen(rest) && rest->IsAwailable()) {
        return Offer(PetGoal(AutoGoalKind::RestPet, rest, pet), now);
    }
    return std::nullopt;
}

// An empty result does not stop the player: the ordinary service work further down in Choose then
// runs, and that is how steps without a goal of their own move forward.
std::optional<AutoGoal> GoalChooser::ForTutorial(glm::vec3 position, double now) const {
    const TutorialController* tutorial = _setup.tutorial;
    if (tutorial == nullptr || tutorial->IsComplete()) {
        return std::nullopt;
    }
    const BaseTutorialStep* step = tutorial->CurrentStep();
    if (step == nullptr) {
        return std::nullopt;
    }
    const FilledType carried = _setup.player->CurrentFilledType();
    if (const auto* fill = dynamic_cast<const FillStep*>(step)) {
        const FillModule* stock = StockOf(fill->actionZone);
        // IsOpen is tested as well because a stock can exist on a zone whose volume cannot be
        // entered yet.
        if (stock == nullptr || stock->IsFull() || !IsOpen(fill->actionZone)) {
            return std::nullopt;
        }
        if (carried == stock->FilledType()) {
            return Offer(SupplyGoal(AutoGoalKind::DeliverSupply, fill->actionZone, carried), now);
        }
        return FetchFor(stock->FilledType(), position, now);
    }
    if (const auto* pick = dynamic_cast<const PickUpMoney*>(step)) {
        // IsOpen comes first because it also rejects a null moneyZone before IsEmpty is called on
        // it.
        if (IsOpen(pick->moneyZone) && !pick->moneyZone->IsEmpty()) {
            return Offer(MakeGoal(AutoGoalKind::CashDesk, pick->moneyZone), now);
        }
        return std::nullopt;
    }
    if (const auto* wait = dynamic_cast<const WaitForCompleteStep*>(step)) {
        // The reception, the stations, the rest zones and the desk are the service loop's
        // own work; a shelf or an area needs a visit of its own.
        if (auto* shelf = dynamic_cast<GetFillObjectZone*>(wait->actionZone);
            IsOpen(shelf) && carried != shelf->FilledType()) {
            return Offer(SupplyGoal(AutoGoalKind::FetchSupply, shelf, shelf->FilledType()), now);
        }
        // For a zone that is not a purchase area the cast gives null, which leads to no goal and
        // leaves the step to the service loop.
        return BuyIfAffordable(dynamic_cast<BuyArea*>(wait->actionZone), now);
    }
    if (dynamic_cast<const BuyStep*>(step) != nullptr ||
        dynamic_cast<const BuyOrStep*>(step) != nullptr) {
        // Areas are tried in the order the step lists them, and the first one that is affordable
        // and not blocked wins.
        for (BuyArea* area : TutorialAreas()) {
            if (auto goal = BuyIfAffordable(area, now)) {
                return goal;
            }
        }
        return std::nullopt;
    }
    // These steps return before the marker fallback below, so the player keeps serving the clinic
    // instead of walking to a marker.
    if (dynamic_cast<const WaitForMoneyCount*>(step) != nullptr ||
        dynamic_cast<const FinalStep*>(step) != nullptr) {
        return std::nullopt;
    }
    // A kind of step this player does not know: going where it points is the best guess.
    if (engine::Transform* target = tutorial->CurrentTarget()) {
        AutoGoal follow;
        follow.kind = AutoGoalKind::FollowTarget;
        // Only the target is set, no zone. IsValid compares it with the tutorial's current target
        // to notice when the marker moves on.
        follow.target = target;
        return Offer(follow, now);
    }
    return std::nullopt;
}

// Tries the emptiest stock first. With atMost at 3 and fills of 5, 0 and 2, the zones are visited
// as 0, 2, 5 and the last is skipped. If no goal can be offered for one zone, the next gets its
// chance.
std::optional<AutoGoal> GoalChooser::ForEmptyStocks(int atMost, glm::vec3 position,
                                                    double now) const {
    std::vector<BaseActionZone*> zones = StockedZones();
    std::stable_sort(zones.begin(), zones.end(),
                     [](const BaseActionZone* a, const BaseActionZone* b) {
                         return StockOf(a)->CurrentFill() < StockOf(b)->CurrentFill();
                     });
    const FilledType carried = _setup.player->CurrentFilledType();
    for (BaseActionZone* zone : zones) {
        const FillModule& stock = *StockOf(zone);
        // The full test matters for small stocks: one that is full at 3 units also lies within a
        // limit of 3 but needs nothing.
        if (stock.CurrentFill() > atMost || stock.IsFull()) {
            continue;
        }
        if (carried == stock.FilledType()) {
            if (auto goal =
                    Offer(SupplyGoal(AutoGoalKind::DeliverSupply, zone, stock.FilledType()), now)) {
                return goal;
            }
        } else if (auto goal = FetchFor(stock.FilledType(), position, now)) {
            return goal;
        }
    }
    return std::nullopt;
}

// Sorted by what is left to pay, so the first area that passes is the cheapest one not blocked.
// With 100 in the wallet and areas at 150, 80 and 120, the one at 80 is chosen.
std::optional<AutoGoal> GoalChooser::ForPurchases(double now) const {
    std::vector<BuyArea*> areas = MaySpendFreely() ? AllAreas() : TutorialAreas();
    std::stable_sort(areas.begin(), areas.end(), [](const BuyArea* a, const BuyArea* b) {
        return a->RemainingCost() < b->RemainingCost();
    });
    for (BuyArea* area : areas) {
        if (auto goal = BuyIfAffordable(area, now)) {
            return goal;
        }
    }
    return std::nullopt;
}

std::optional<AutoGoal> GoalChooser::BuyIfAffordable(BuyArea* area, double now) const {
    // A wallet that holds exactly the remaining cost is enough. The sale test also covers a null
    // area, so it has to stand first.
    if (!IsForSale(area) || Wallet() < area->RemainingCost()) {
        return std::nullopt;
    }
    return Offer(MakeGoal(AutoGoalKind::Buy, area), now);
}

// Offers the nearest open shelf with this supply and moves on to the next nearest if that goal is
// blocked. What the hands already hold is not checked here; callers compare it first.
std::optional<AutoGoal> GoalChooser::FetchFor(FilledType supply, glm::vec3 position,
                                              double now) const {
    std::vector<GetFillObjectZone*> shelves;
    for (GetFillObjectZone* shelf : _setup.zones->getFillObjectZones) {
        // IsOpen comes first so that a null registry entry is skipped before its supply is read.
        if (IsOpen(shelf) && shelf->FilledType() == supply) {
            shelves.push_back(shelf);
        }
    }
    std::stable_sort(shelves.begin(), shelves.end(),
                     [&](const BaseActionZone* a, const BaseActionZone* b) {
                         return engine::GroundDistance(a->GetTransform().GetPosition(), position) <
                                engine::GroundDistance(b->GetTransform().GetPosition(), position);
                     });
    for (GetFillObjectZone* shelf : shelves) {
        if (auto goal = Offer(SupplyGoal(AutoGoalKind::FetchSupply, shelf, supply), now)) {
            return goal;
        }
    }
    return std::nullopt;
}

// Starts from not serviceable with nothing to buy, so a bare early return means that no purchase
// would help. If both the station and the rest zone are locked, the station is named first, and
// the rest zone comes up in a later call once the station is unlocked.
GoalChooser::Needs GoalChooser::NeedsOf(AnimalType type, CareId care, glm::vec3 position) const {
    Needs needs;
    if (care != CareId::Nothing) {
        const BaseCareStation* station = StationFor(care);
        if (station == nullptr) {
            return needs;
        }
        if (!station->IsActive()) {
            // Names the area only while it can really be bought; LockedRestArea applies the same
            // filter for rest zones.
            needs.unlock = IsForSale(station->buyManager) ? station->buyManager : nullptr;
            return needs;
        }
        // An empty station nobody can refill would leave the pet in the arms for good.
        if (!CanStock(station->fillModule)) {
            return needs;
        }
    }
    if (RestZoneFor(type, position) == nullptr) {
        needs.unlock = LockedRestArea(type);
        return needs;
    }
    needs.serviceable = true;
    return needs;
}

bool GoalChooser::CanStock(const FillModule* stock) const {
    // Null means the station uses no supply, so nothing can run out.
    if (stock == nullptr || stock->CurrentFill() > 0) {
        return true;
    }
    const std::vector<GetFillObjectZone*>& shelves = _setup.zones->getFillObjectZones;
    return std::any_of(shelves.begin(), shelves.end(), [stock](const GetFillObjectZone* shelf) {
        return IsOpen(shelf) && shelf->FilledType() == stock->FilledType();
    });
}

// Null can mean a care without a single station or a station the registry does not have, so
// callers must check the result.
BaseCareStation* GoalChooser::StationFor(CareId care) const {
    switch (care) {
        case CareId::Washing:
            return _setup.zones->WashZone();
        case CareId::Healing:
            return _setup.zones->HealingZone();
        case CareId::Nothing:
        case CareId::All:
            return nullptr;
    }
    return nullptr;
}

// Beds are considered before pens, and only a strictly shorter distance replaces the choice, so a
// tie keeps the earlier one. The result may be null, closed or taken, because of the fallback at
// the end.
BaseActionZone* GoalChooser::RestZoneFor(AnimalType type, glm::vec3 position) const {
    // A free zone of the kind, the nearest; the registry's choice ranks a bed whose pet is
    // awake but not yet collected with an empty one, and that bed is not free.
    BaseActionZone* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    auto consider = [&](BaseActionZone* zone, AnimalType kind, bool active) {
        if (kind != type || !active || !IsOpen(zone) || !zone->IsAwailable()) {
            return;
        }
        const float distance = engine::GroundDistance(zone->GetTransform().GetPosition(), position);
        if (distance < nearestDistance) {
            nearest = zone;
            nearestDistance = distance;
        }
    };
    for (SleepZone* bed : _setup.zones->sleepZones) {
        if (bed != nullptr) {
            consider(bed, bed->AnimalType(), bed->IsActive());
        }
    }
    for (AnimalActionZone* pen : _setup.zones->animalActionZones) {
        if (pen != nullptr) {
            consider(pen, pen->AnimalType(), pen->IsActive());
        }
    }
    if (nearest != nullptr) {
        return nearest;
    }
    // Reached when no zone of the kind is free. The registry's pick gives the player somewhere to
    // wait, so callers that need a free zone must still test IsOpen and IsAwailable.
    return _setup.zones->GetNearestSleepZone(type, Ground(position));
}

// Looks at inactive beds and pens of the kind whose area is for sale. The wallet is left out here,
// since BuyIfAffordable checks it afterwards. On equal prices the first one found stays.
BuyArea* GoalChooser::LockedRestArea(AnimalType type) const {
    BuyArea* cheapest = nullptr;
    auto consider = [&](BuyArea* area, AnimalType kind, bool active) {
        if (kind == type && !active && IsForSale(area) &&
            (cheapest == nullptr || area->RemainingCost() < cheapest->RemainingCost())) {
            cheapest = area;
        }
    };
    for (const SleepZone* bed : _setup.zones->sleepZones) {
        if (bed != nullptr) {
            consider(bed->buyManager, bed->AnimalType(), bed->IsActive());
        }
    }
    for (const AnimalActionZone* pen : _setup.zones->animalActionZones) {
        if (pen != nullptr) {
            consider(pen->buyManager, pen->AnimalType(), pen->IsActive());
        }
    }
    return cheapest;
}

// Guarantees that StockOf is not null for each zone returned. Choose and ForEmptyStocks
// dereference it on that promise, so the filter here must stay.
std::vector<BaseActionZone*> GoalChooser::StockedZones() const {
    std::vector<BaseActionZone*> stocked;
    auto add = [&stocked](BaseActionZone* zone, bool active) {
        if (active && StockOf(zone) != nullptr && IsOpen(zone)) {
            stocked.push_back(zone);
        }
    };
    if (::WashZone* wash = _setup.zones->WashZone()) {
        add(wash, wash->IsActive());
    }
    if (::HealingZone* healing = _setup.zones->HealingZone()) {
        add(healing, healing->IsActive());
    }
    for (AnimalActionZone* pen : _setup.zones->animalActionZones) {
        if (pen != nullptr) {
            add(pen, pen->IsActive());
        }
    }
    return stocked;
}

// Null for a zone that is neither a care station nor a pen, and for a null zone, as dynamic_cast
// passes null through. A station or pen may also have no stock set.
FillModule* GoalChooser::StockOf(const BaseActionZone* zone) {
    if (const auto* station = dynamic_cast<const BaseCareStation*>(zone)) {
        return station->fillModule;
    }
    if (const auto* pen = dynamic_cast<const AnimalActionZone*>(zone)) {
        return pen->fillModule;
    }
    return nullptr;
}

std::vector<BuyArea*> GoalChooser::TutorialAreas() const {
    std::vector<BuyArea*> areas;
    if (_setup.tutorial != nullptr) {
        AddStepAreas(areas, _setup.tutorial->CurrentStep());
    }
    return areas;
}

// Without a money controller the wallet reads as 0. No area is then affordable, since IsForSale
// asks for a remaining cost above zero, and IsDone ends a running purchase.
int GoalChooser::Wallet() const {
    const Game::Metagame::PlayerMoneyController* wallet =
        Game::UI::GlobalCanvasController::PlayerMoneyController();
    return wallet != nullptr ? wallet->PlayerMoneyCount() : 0;
}
