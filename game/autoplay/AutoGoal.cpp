/*
 * Compares the scripted player's goals and puts them into words. AutoPlayer uses the comparison to
 * decide whether a newly chosen goal replaces the current one, and the text when it logs a goal it
 * gave up.
 */
#include "game/autoplay/AutoGoal.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/clinic/zones/BaseActionZone.h"

// The idle flag counts too: a cash desk goal that turns from filling time into real work differs,
// so AutoPlayer::Choose begins it afresh; an equal goal keeps its walk and progress.
bool AutoGoal::SameAs(const AutoGoal& other) const {
    return kind == other.kind && zone == other.zone && target == other.target &&
           supply == other.supply && idle == other.idle;
}

std::string AutoGoal::Describe() const {
    std::string text = AutoGoalKindName(kind);
    switch (supply) {
        case FilledType::Heal:
            text += " of healing supplies";
            break;
        case FilledType::Wash:
            text += " of washing supplies";
            break;
        case FilledType::Eat:
            text += " of food";
            break;
        case FilledType::None:
            break;
    }
    // A zone hides the target, and with neither set no place is named: FetchSupply with Heal at a
    // zone object called Shelf reads "FetchSupply of healing supplies at Shelf".
    if (zone != nullptr) {
        text += " at " + zone->GetGameObject().GetName();
    } else if (target != nullptr) {
        text += " to " + target->GetGameObject().GetName();
    }
    if (idle) {
        text += ", idling";
    }
    return text;
}

std::string AutoGoalKindName(AutoGoalKind kind) {
    switch (kind) {
        case AutoGoalKind::TakePet:
            return "TakePet";
        case AutoGoalKind::CarePet:
            return "CarePet";
        case AutoGoalKind::RestPet:
            return "RestPet";
        case AutoGoalKind::FetchSupply:
            return "FetchSupply";
        case AutoGoalKind::DeliverSupply:
            return "DeliverSupply";
        case AutoGoalKind::CashDesk:
            return "CashDesk";
        case AutoGoalKind::Buy:
            return "Buy";
        case AutoGoalKind::FollowTarget:
            return "FollowTarget";
        case AutoGoalKind::Leave:
            return "Leave";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}
