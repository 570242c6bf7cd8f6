/*
 * Looks over a running clinic scene from the outside and writes down whatever breaks its rules.
 * Each call of Check() reads the scene time, then goes through the stored counts, the people and
 * the visitors with their pets. Discover() collects the components to look at, while visitors are
 * picked up as they appear and followed until they leave. Findings from all the checks end in
 * Fault(), which keeps one dated line for each distinct text.
 */
#include "tests/reliability/ClinicWatch.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/input/Joystick.h"
#include "engine/math/GroundPlane.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/store/SettingsStore.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/BaseCareStation.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/zones/FillModule.h"
#include "game/flow/screens/GlobalCanvasController.h"

namespace reliability {
namespace {

// Pushed past this share of its reach, the joystick says the player means to walk.
constexpr float kJoystickIntent = 0.2f;
// Assistants are hired during the run: the whole scene is looked through again this often.
constexpr int kRescanChecks = 30;
// Checks in a row a pet may be nowhere before it counts as lost (see the class comment).
constexpr int kLostChecks = 2;
// A fault that repeats with new numbers every second would bury the others.
constexpr std::size_t kMaxFaults = 100;

}  // namespace

ClinicWatch::ClinicWatch(engine::Scene& scene) : _scene(scene) {}

ClinicWatch::~ClinicWatch() = default;

// The order matters. Discover() fills the lists the others read, and CheckPeople() adds newly
// hired assistants before CheckPet() looks for pets in their hands. _lastCheck moves on only at
// the end, because WatchPerson() needs the time since the previous check.
void ClinicWatch::Check() {
    _now = _scene.GetTime().time;
    // True at checks 0, 30, 60 and so on, so the lists are filled before the first use.
    if (_checks % kRescanChecks == 0) {
        Discover();
    }
    CheckCounts();
    CheckPeople();
    CheckVisitors();
    _lastCheck = _now;
    ++_checks;
}

// Discover() and CheckPeople() both come across the same assistants again and again, so one
// already listed is skipped. A handle is kept instead of a pointer, since an assistant may be gone
// by a later check.
void ClinicWatch::AddAssistant(AssistantController& assistant) {
    for (const auto& handle : _assistants) {
        if (handle.Get() == &assistant) {
            return;
        }
    }
    _assistants.push_back(engine::MakeHandle(assistant));
}

// Assistants are looked for on every pass, everything else on the first one only. The other lists
// hold plain pointers, so those components have to live as long as checks are made.
void ClinicWatch::Discover() {
    const bool first = _checks == 0;
    for (const auto& object : _scene.Objects()) {
        if (auto* assistant = object->GetComponent<AssistantController>()) {
            AddAssistant(*assistant);
        }
        // Without this, each later pass would append the same stocks, beds and pens once more.
        if (!first) {
            continue;
        }
        for (BuyAssistantZone* hiring : object->GetComponents<BuyAssistantZone>()) {
            _hirings.push_back(hiring);
        }
        // The clinic's fixed parts, there from the load on.
        if (auto* spawner = object->GetComponent<VisitorQueueController>()) {
            _spawner = spawner;
        }
        if (auto* player = object->GetComponent<PlayerController>()) {
            _player = player;
        }
        for (FillModule* stock : object->GetComponents<FillModule>()) {
            _stocks.push_back(stock);
        }
        for (BaseCareStation* station : object->GetComponents<BaseCareStation>()) {
            _stations.push_back(station);
        }
        for (SleepZone* bed : object->GetComponents<SleepZone>()) {
            _beds.push_back(bed);
        }
        for (AnimalActionZone* pen : object->GetComponents<AnimalActionZone>()) {
            _pens.push_back(pen);
        }
        for (VisitorQueueModule* line : object->GetComponents<VisitorQueueModule>()) {
            _lines.push_back(line);
        }
        for (BuyArea* area : object->GetComponents<BuyArea>()) {
            _areas.push_back(area);
        }
    }
    // The fault is noted and the checks go on; the later methods test these pointers for null
    // themselves.
    if (first && (_spawner == nullptr || _spawner->baseVisitor == nullptr || _player == nullptr)) {
        Fault("the clinic has no spawner with a visitor parent, or no player, to watch");
    }
}

void ClinicWatch::CheckCounts() {
    engine::SettingsStore& store = _scene.GetStore();
    for (const auto& [key, stored] : store.ReadAll()) {
        // -1 is let through because \"MoneyOnTable\" starts with it on a new game; -2 is a fault
        // under any key. Values that are not integers are passed over.
        if (const int* value = std::get_if<int>(&stored.value); value && *value < -1) {
            Fault(fmt::format("the stored \"{}\" is {}", key, *value));
        }
    }
    if (const auto* wallet = Game::UI::GlobalCanvasController::PlayerMoneyController();
        wallet != nullptr && wallet->PlayerMoneyCount() < 0) {
        Fault(fmt::format("the wallet holds {}", wallet->PlayerMoneyCount()));
    }
    // Read from the store: a stock's component cannot be asked before its station's Init.
    for (const FillModule* stock : _stocks) {
        // No key means that nothing has been stored for this stock yet, so there is no number to
        // judge.
        if (!store.HasKey(stock->prefsID)) {
            continue;
        }
        const int units = store.GetInt(stock->prefsID);
        if (units < 0 || units > stock->maxFill) {
            Fault(fmt::format("the stock \"{}\" holds {} of at most {}", stock->prefsID, units,
                              stock->maxFill));
        }
    }
    // The starting -1 is accepted during the first 60 seconds of scene time; after that the count
    // has to be 0 or more.
    if (store.HasKey("MoneyOnTable") && _now > 60.0 && store.GetInt("MoneyOnTable") < 0) {
        Fault(fmt::format("{} notes lie on the table", store.GetInt("MoneyOnTable")));
    }
    for (const AnimalActionZone* pen : _pens) {
        // A pen without a stock, or whose stock has no stored value, counts as having 0 food, so a
        // single promised portion is then a fault. With 2 in stock, 2 promised portions pass and 3
        // do not.
        const int food = pen->fillModule != nullptr && store.HasKey(pen->fillModule->prefsID)
                             ? store.GetInt(pen->fillModule->prefsID)
                             : 0;
        if (pen->ReservedFood() < 0 || pen->ReservedFood() > food || pen->AwaitingEat() < 0) {
            Fault(fmt::format("the pen of {} promised {} portions with {} in stock, {} waiting",
                              pen->GetGameObject().GetName(), pen->ReservedFood(), food,
                              pen->AwaitingEat()));
        }
    }
    for (const VisitorQueueModule* line : _lines) {
        if (line->QueueCount() < 0 || line->AwaitCount() < 0) {
            Fault(fmt::format("the line {} counts {} and {} waiting",
                              line->GetGameObject().GetName(), line->QueueCount(),
                              line->AwaitCount()));
        }
    }
    for (const BuyArea* area : _areas) {
        if (area->RemainingCost() < 0) {
            Fault(fmt::format("the area \"{}\" has {} left to pay", area->costID,
                              area->RemainingCost()));
        }
    }
    const int served = store.GetInt("PlayerServicedCount");
    if (served < _lastServed) {
        Fault(fmt::format("the served count went back from {} to {}", _lastServed, served));
    }
    // Taken over even after a drop, so the next check compares with the lower number: 5, 3, 3
    // gives one fault, not two.
    _lastServed = served;
    const int spawned = _spawner != nullptr ? _spawner->SpawnedVisitors() : 0;
    if (spawned < _lastSpawned) {
        Fault(fmt::format("the spawned count went back from {} to {}", _lastSpawned, spawned));
    }
    _lastSpawned = spawned;
}

// Works in two passes: first it takes in visitors not seen before, then it judges all those it
// follows. A new visitor is therefore judged in the same check that finds it.
void ClinicWatch::CheckVisitors() {
    if (_spawner == nullptr || _spawner->baseVisitor == nullptr) {
        return;
    }
    for (const engine::Transform* child : _spawner->baseVisitor->Children()) {
        const engine::GameObject& object = child->GetGameObject();
        auto* controller = object.GetComponent<VisitorController>();
        if (controller == nullptr || _visitors.contains(&object)) {
            continue;
        }
        Visitor& visitor = _visitors[&object];
        visitor.controller = engine::MakeHandle(*controller);
        if (BaseAnimal* pet = controller->Pet()) {
            visitor.pet = engine::MakeHandle(*pet);
        }
        visitor.name = fmt::format("visitor #{} ({})", ++_visitorsSeen, object.GetName());
        // Shared with the handler below, which keeps its own reference, so the record stays valid
        // even after the visitor's entry is erased.
        visitor.exit = std::make_shared<Exit>();
        // The facts are taken at the moment of the event, since by the next check the visitor may
        // be hidden or destroyed. The time object is captured by reference, so that the handler
        // reads the time of leaving and not that of subscribing.
        controller->OnCompleteVisitor.Subscribe(
            [exit = visitor.exit, &time = _scene.GetTime()](VisitorController& gone) {
                exit->reached = true;
                exit->at = time.time;
                exit->paid = gone.IsCompletePayment();
                exit->petInArms = gone.Pet() != nullptr && gone.Animal() == gone.Pet();
            });
    }
    // No increment in the loop header: erase() returns the next entry, and the iterator is moved
    // by hand only when the visitor stays.
    for (auto it = _visitors.begin(); it != _visitors.end();) {
        Visitor& visitor = it->second;
        const engine::GameObject* object = it->first;
        const VisitorController* controller = visitor.controller.Get();
        // Three ways to be gone: the exit event came, the controller was destroyed, or the object
        // was hidden. SeeOff() tells them apart.
        if (visitor.exit->reached || controller == nullptr || !object->ActiveInHierarchy()) {
            SeeOff(visitor);
            // Keyed by address: a later visitor may be made where this one was.
            _people.erase(object);
            it = _visitors.erase(it);
            continue;
        }
        ++it;
        // A negative paidAt means no check has seen the payment yet. The time noted is that of the
        // check, so it can be later than the payment itself.
        if (visitor.paidAt < 0.0 && controller->IsCompletePayment()) {
            visitor.paidAt = _now;
        }
        if (visitor.paidAt >= 0.0 && _now - visitor.paidAt > kLeaveSeconds &&
            !visitor.leaveReported) {
            visitor.leaveReported = true;
            Fault(fmt::format("{} paid at {:.0f} s and is still in the clinic", visitor.name,
                              visitor.paidAt));
        }
        CheckPet(visitor);
        WatchPerson(*object, visitor.name, OffServicePoint(*controller));
    }
}

// Passes judgement on a visitor that is no longer followed. Without the exit event there is no
// record of payment or pet to judge, so that case is reported alone and is not counted among those
// who left.
void ClinicWatch::SeeOff(const Visitor& visitor) {
    const Exit& exit = *visitor.exit;
    if (!exit.reached) {
        Fault(visitor.name + (visitor.controller ? " was hidden" : " was destroyed") +
              " without reaching the exit");
        return;
    }
    ++_visitorsLeft;
    // Time from the noted payment to the exit: paid at 100 s and out at 112 s gives 12. If no
    // check saw the payment, the difference is exit.at - exit.at = 0 and the maximum stays as it
    // was.
    _longestLeave =
        std::max(_longestLeave, exit.at - (visitor.paidAt >= 0.0 ? visitor.paidAt : exit.at));
    if (!exit.paid) {
        Fault(visitor.name + " left without paying");
    }
    if (!exit.petInArms) {
        Fault(visitor.name + " left without its pet");
    }
    // The visitor's object is destroyed while the handle to its pet still finds one.
    if (!visitor.controller && visitor.pet) {
        Fault(visitor.name + " is gone but its pet stayed behind");
    }
}

void ClinicWatch::CheckPeople() {
    // A bot hired since the last look is at work at once: it is found where its zone puts it.
    for (const BuyAssistantZone* hiring : _hirings) {
        if (hiring->baseAssistant == nullptr) {
            continue;
        }
        for (const engine::Transform* child : hiring->baseAssistant->Children()) {
            if (auto* assistant = child->GetGameObject().GetComponent<AssistantController>()) {
                AddAssistant(*assistant);
            }
        }
    }
    for (const auto& handle : _assistants) {
        const AssistantController* assistant = handle.Get();
        if (assistant == nullptr || !assistant->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // Its walks are the game's to watch (see the class comment); only its fall is ours.
        WatchPerson(assistant->GetGameObject(), "assistant " + assistant->GetGameObject().GetName(),
                    false);
    }
    if (_player != nullptr && _player->GetGameObject().ActiveInHierarchy()) {
        const glm::vec2 stick = _scene.GetModule<engine::Joystick>().Direction();
        // The stick's length is compared, so the direction does not matter: (0.15, 0.1) is about
        // 0.18 and counts as rest, (0.2, 0.1) is about 0.22 and counts as walking.
        WatchPerson(_player->GetGameObject(), "the player", glm::length(stick) > kJoystickIntent);
    }
}

// True only for a visitor at the head of a line who is not yet within kServiceReach of its place.
// Anyone further back gets false, so waiting behind others does not add to their stuck time.
bool ClinicWatch::OffServicePoint(const VisitorController& visitor) const {
    for (const VisitorQueueModule* line : _lines) {
        if (line->PeekVisitor() == &visitor) {
            return !line->PeekOnPosition(kServiceReach);
        }
    }
    return false;
}

// Counts who or what holds the pet: one place is right, more than one is a fault, and none is
// accepted only inside a fitting pen. The controller must still exist, which CheckVisitors() makes
// sure of before the call. The three faults share petReported, so a visitor's pet is reported at
// most once from here.
void ClinicWatch::CheckPet(Visitor& visitor) {
    const VisitorController& owner = *visitor.controller.Get();
    const BaseAnimal* pet = owner.Pet();
    if (pet == nullptr) {
        if (!visitor.petReported) {
            visitor.petReported = true;
            Fault(visitor.name + "'s pet is gone");
        }
        return;
    }
    int places = owner.Animal() == pet ? 1 : 0;
    for (const auto& handle : _assistants) {
        if (const AssistantController* assistant = handle.Get();
            assistant != nullptr && assistant->Animal() == pet) {
            ++places;
        }
    }
    if (_player != nullptr && _player->Animal() == pet) {
        ++places;
    }
    for (const BaseCareStation* station : _stations) {
        places += station->Animal() == pet ? 1 : 0;
    }
    for (const SleepZone* bed : _beds) {
        places += bed->Animal() == pet ? 1 : 0;
    }
    bool inPen = false;
    // Pens are asked only when nothing holds the pet. A pen is not counted as a place, so a pet
    // carried through one is not taken for being in two.
    if (places == 0) {
        const glm::vec3 where = pet->GetTransform().GetPosition();
        for (const AnimalActionZone* pen : _pens) {
            // The pen must be active and meant for this kind of animal, and the pet must be within
            // the run radius plus kPenReach, measured along the ground.
            inPen = inPen || (pen->IsActive() && pen->targetAnimal == pet->AnimalType() &&
                              pen->centerRunArea != nullptr &&
                              engine::GroundDistance(where, pen->centerRunArea->GetPosition()) <=
                                  pen->runAreaRadius + kPenReach);
        }
    }
    if (places > 1 && !visitor.petReported) {
        visitor.petReported = true;
        Fault(fmt::format("{}'s pet is in {} places at once", visitor.name, places));
    }
    // One check with the pet in place sets the count back to 0. A pet missed once while changing
    // hands gives 1, 0 and no fault; missed twice in a row it reaches 2 and is reported.
    visitor.unaccounted = places == 0 && !inPen ? visitor.unaccounted + 1 : 0;
    if (visitor.unaccounted >= kLostChecks && !visitor.petReported) {
        visitor.petReported = true;
        const glm::vec3 where = pet->GetTransform().GetPosition();
        const glm::vec3 standing = owner.GetTransform().GetPosition();
        const engine::Transform* parent = pet->GetTransform().GetParent();
        Fault(fmt::format(
            "{}'s pet is lost: held by nobody, on no station, in no bed or pen, at ({:.1f}, "
            "{:.1f}, {:.1f}) under '{}' (in hand {}, care {}, procedures done {}); its visitor "
            "stands at ({:.1f}, {:.1f})",
            visitor.name, where.x, where.y, where.z,
            parent != nullptr ? parent->GetGameObject().GetName() : "nothing", pet->InHand(),
            static_cast<int>(pet->RequiredCare()), pet->IsCompleteProcedures(), standing.x,
            standing.z));
    }
}

// Measures how long someone has wanted to walk without getting away from an anchor, the point
// where they were first seen or last got clear of the old one. Visitors, assistants and the player
// share the _people map, keyed by object.
void ClinicWatch::WatchPerson(const engine::GameObject& object, const std::string& name,
                              bool meansToWalk) {
    const glm::vec3 position = object.GetTransform().GetPosition();
    auto [it, added] = _people.try_emplace(&object);
    Person& person = it->second;
    // Tested before the anchor, so a person who is falling and moving is still caught.
    if (position.y < -kFallDepth && !person.fell) {
        person.fell = true;
        Fault(fmt::format("{} fell through the floor at ({:.1f}, {:.1f})", name, position.x,
                          position.z));
    }
    // The anchor does not follow small steps, so shuffling about within kStuckRadius still counts
    // as standing. Getting further away clears the stuck time and allows a new report, but fell is
    // carried over so that one fall is told once.
    if (added || engine::GroundDistance(position, person.anchor) > kStuckRadius) {
        person = Person{position, 0.0, false, person.fell};
        return;
    }
    // A pause neither adds to the stuck time nor clears it: 5 s of trying, a rest and 5 s more at
    // the same anchor make 10 s.
    if (!meansToWalk) {
        return;
    }
    // Adds the scene time since the previous check. A person's first sighting has already returned
    // above, so time before it is not counted.
    person.stuck += _now - _lastCheck;
    if (person.stuck > _longestStuck) {
        _longestStuck = person.stuck;
        _longestStuckWho = name;
    }
    if (person.stuck > kStuckSeconds && !person.reported) {
        person.reported = true;
        Fault(
            fmt::format("{} has meant to walk for {:.0f} s and stands at ({:.1f}, {:.1f}, "
                        "{:.1f})",
                        name, person.stuck, position.x, position.y, position.z));
    }
}

// Repeats are found by the exact text, before the time is put in front, so the same fault at a
// later second is still a repeat. The same fault with other numbers is a new line, until
// kMaxFaults lines are kept.
void ClinicWatch::Fault(const std::string& what) {
    // A count that stays wrong would repeat every second: its first line says it all.
    if (_reported[what] || _faults.size() >= kMaxFaults) {
        return;
    }
    _reported[what] = true;
    _faults.push_back(fmt::format("[{:.0f} s] {}", _now, what));
}

}  // namespace reliability
