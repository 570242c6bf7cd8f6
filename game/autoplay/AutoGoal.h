#pragma once

#include <string>

#include "engine/object/Handle.h"
#include "game/clinic/zones/FilledType.h"

namespace engine {
class Transform;
}  // namespace engine

class BaseActionZone;
class BaseAnimal;

// What the scripted player is out to do.
enum class AutoGoalKind {
    TakePet,        // stand at the reception desk until a pet is in the arms
    CarePet,        // stand at the station the carried pet's care names until it is done
    RestPet,        // put the carried pet down in its rest zone
    FetchSupply,    // stand at a supply shelf until its supply is carried
    DeliverSupply,  // walk into a station with the supply it takes
    CashDesk,       // stand at the cash desk while visitors pay and notes lie on the table
    Buy,            // stand on a purchase area while it drains the wallet
    FollowTarget,   // walk up to the tutorial's target marker and wait there a little
    Leave,          // step off a zone the player stands in for no reason (a purchase area)
};

// One goal: a place to stand (a zone, or the tutorial's marker) and what has to happen
// there. Plain data; the goal chooser says when it is reached or has lost its point.
struct AutoGoal {
    AutoGoalKind kind = AutoGoalKind::CashDesk;
    // Where to stand (non-owning); null only for FollowTarget.
    BaseActionZone* zone = nullptr;
    // The marker to walk to, for FollowTarget (non-owning).
    engine::Transform* target = nullptr;
    // The supply fetched or delivered; None for the other kinds.
    FilledType supply = FilledType::None;
    // The pet being cared for or put to rest (CarePet, RestPet).
    engine::Handle<BaseAnimal> pet;
    // A goal that only fills time (the cash desk with nothing going on): it is weighed
    // against the others again every little while instead of being pursued to its end.
    bool idle = false;

    // The same errand: kind, place and supply (the pet handle aside).
    bool SameAs(const AutoGoal& other) const;
    // "TakePet at Reception" and so on, for the log and test messages.
    std::string Describe() const;
};

std::string AutoGoalKindName(AutoGoalKind kind);
