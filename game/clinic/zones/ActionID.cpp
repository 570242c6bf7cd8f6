/*
 * Turns a zone kind into text for log lines.
 */
#include "game/clinic/zones/ActionID.h"

std::string ActionIDName(ActionID actionID) {
    // Without a default case, compilers can warn when a new kind is missing here.
    switch (actionID) {
        case ActionID::Money:
            return "Money";
        case ActionID::Reception:
            return "Reception";
        case ActionID::Wash:
            return "Wash";
        case ActionID::Healing:
            return "Healing";
        case ActionID::Sleep:
            return "Sleep";
        case ActionID::GetHeal:
            return "GetHeal";
        case ActionID::GetWash:
            return "GetWash";
        case ActionID::GetEat:
            return "GetEat";
    }
    // Reached by values cast from outside the list: 12 gives "12".
    return std::to_string(static_cast<int>(actionID));
}
