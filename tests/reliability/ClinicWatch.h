#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class AnimalActionZone;
class AssistantController;
class BaseAnimal;
class BaseCareStation;
class BasePeople;
class BuyArea;
class BuyAssistantZone;
class FillModule;
class PlayerController;
class SleepZone;
class VisitorController;
class VisitorQueueController;
class VisitorQueueModule;

namespace reliability {

// Watches a running clinic for the faults a long run shows: counts below zero, visitors who
// paid and never leave, people stuck in one spot, pets lost. Check() is called once per game
// second; each fault is reported once per thing it is about, with the game time.
//
// Definitions:
//  - Stuck: a person who means to walk and does not get anywhere. The game watches every
//    walk of a visitor or an assistant itself, frame by frame, and logs one that gets
//    nowhere for a minute as an error (StuckErrorsIn reads those); the watch, looking once a
//    second, would count a person who retries a blocked walk every second as walking the
//    whole time, so it leaves walks to the game and watches what no mover sees: the first
//    visitor of a line while it stands farther than kServiceReach from the service point
//    (its desk waits for it there, walking or not), and the player while the joystick is
//    pushed past a fifth of its reach.
//    Each check where the person means to walk and still stands within kStuckRadius of the
//    spot it stood on when it last got anywhere adds the time since the last check; leaving
//    that circle starts afresh. Standing by choice (in a line, at a desk, waiting for work)
//    adds nothing. More than kStuckSeconds of it is a fault.
//  - A visitor who paid (its banknotes are on the desk) must reach the exit within
//    kLeaveSeconds, paid and with its pet in its arms, and be gone from then on (hidden, or
//    destroyed together with its pet); nobody may vanish any other way.
//  - A pet is accounted for while it is in somebody's arms (its visitor, an assistant, the
//    player), on a care station, in a bed, or put down in the pen of its kind (within
//    kPenReach of the pen's running area); its visitor leaves with it in its arms (see
//    above). A pet accounted for nowhere at two checks in a row is lost (a single
//    check may fall in the instant a hand-over is under way), as is a pet that is gone
//    while its visitor is still in the clinic, or held in two places at once.
//  - Fallen: a visitor, an assistant or the player more than kFallDepth below the floor
//    (nothing in the clinic lies below it, so whoever is there has left the floor and is
//    falling for ever).
//  - Counts: the wallet, every stock (0..its maximum), the notes on the table, the food
//    promised in a pen (0..the stock), the prices still to pay, every int in the settings
//    store (>= -1: -1 is the game's "not yet"), and the served and spawned counts, which
//    must never go down.
class ClinicWatch {
public:
    static constexpr float kStuckRadius = 0.5f;    // units, on the ground
    static constexpr double kStuckSeconds = 60.0;  // game seconds
    static constexpr double kLeaveSeconds = 90.0;  // game seconds from payment to the exit
    static constexpr float kPenReach = 3.0f;       // units beyond the running area's radius
    static constexpr float kServiceReach = 1.0f;   // units: the desks' own "on the spot"
    static constexpr float kFallDepth = 1.0f;      // units below the floor's top (y = 0)

    explicit ClinicWatch(engine::Scene& scene);
    ~ClinicWatch();
    ClinicWatch(const ClinicWatch&) = delete;
    ClinicWatch& operator=(const ClinicWatch&) = delete;

    void Check();

    // Every fault found so far, one line each, oldest first.
    const std::vector<std::string>& Faults() const { return _faults; }
    // Figures of the run so far, for the test's summary line.
    int VisitorsLeft() const { return _visitorsLeft; }
    double LongestLeave() const { return _longestLeave; }  // game seconds, payment to exit
    double LongestStuck() const { return _longestStuck; }  // game seconds of the worst person
    std::string LongestStuckWho() const { return _longestStuckWho; }

private:
    struct Person {
        glm::vec3 anchor{0.0f};
        double stuck = 0.0;
        bool reported = false;
        bool fell = false;
    };
    // What a visitor was like the moment it reached the exit, noted by its own event (the
    // spawner destroys it at the end of that frame, before the next check could look).
    struct Exit {
        bool reached = false;
        double at = 0.0;  // game seconds
        bool paid = false;
        bool petInArms = false;
    };
    struct Visitor {
        engine::Handle<VisitorController> controller;
        engine::Handle<BaseAnimal> pet;
        std::string name;
        std::shared_ptr<Exit> exit;
        double paidAt = -1.0;  // game seconds; -1 until a check saw it paid
        bool leaveReported = false;
        int unaccounted = 0;  // checks in a row its pet was nowhere
        bool petReported = false;
    };

    void Discover();
    void AddAssistant(AssistantController& assistant);
    void CheckCounts();
    void CheckVisitors();
    void CheckPeople();
    void CheckPet(Visitor& visitor);
    // The visitor is gone from the clinic (reached the exit, or vanished otherwise).
    void SeeOff(const Visitor& visitor);
    bool OffServicePoint(const VisitorController& visitor) const;
    void WatchPerson(const engine::GameObject& object, const std::string& name, bool meansToWalk);
    void Fault(const std::string& what);

    engine::Scene& _scene;
    double _now = 0.0;
    double _lastCheck = 0.0;
    int _checks = 0;

    VisitorQueueController* _spawner = nullptr;
    PlayerController* _player = nullptr;
    std::vector<FillModule*> _stocks;
    std::vector<BaseCareStation*> _stations;
    std::vector<SleepZone*> _beds;
    std::vector<AnimalActionZone*> _pens;
    std::vector<VisitorQueueModule*> _lines;
    std::vector<BuyArea*> _areas;
    std::vector<BuyAssistantZone*> _hirings;
    std::vector<engine::Handle<AssistantController>> _assistants;

    std::map<const engine::GameObject*, Visitor> _visitors;
    std::map<const engine::GameObject*, Person> _people;
    std::map<std::string, bool> _reported;  // one line per fault subject

    int _lastServed = 0;
    int _lastSpawned = 0;
    int _visitorsSeen = 0;
    int _visitorsLeft = 0;
    double _longestLeave = 0.0;
    double _longestStuck = 0.0;
    std::string _longestStuckWho;
    std::vector<std::string> _faults;
};

}  // namespace reliability
