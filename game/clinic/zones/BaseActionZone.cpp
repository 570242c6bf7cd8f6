/*
 * Runs the shared begin and complete steps around each kind's own hooks. BeginAction records the
 * person and closes the zone, then OnBeginAction supplies the point to face; CompleteAction runs
 * OnCompleteAction, frees the zone and raises the event. The success flag set on completion is
 * what WaitForSuccessComplete polls, so the waiting caller and the completing one need not know
 * each other.
 */
#include "game/clinic/zones/BaseActionZone.h"

#include <fmt/format.h>

#include <glm/vec4.hpp>

#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/base/utils/DebugX.h"
#include "game/base/utils/Extansions.h"

namespace {

using Korvan::DebugX;

// The colours of the zones' log lines: the kind's name, a begun or completed action, and
// an interrupted one.
constexpr glm::vec4 kNameColour{0.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCompleteColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kInterruptColour = DebugX::Yellow;

}  // namespace

bool BaseActionZone::IsAwailable() const {
    return *_isAwailable && AdditionalAwailableCondition();
}

glm::vec3 BaseActionZone::BeginAction(BasePeople& basePeople) {
    if (*_currentPeople != nullptr) {
        GetScene().GetLog().Warning("BaseActionZone::BeginAction on a busy " +
                                    ActionIDName(*_actionID) +
                                    " zone: the person served so far gets no completion; "
                                    "test IsAwailable before beginning");
    }
    // Person and flag are set before the hook, so OnBeginAction already sees the zone as taken.
    _currentPeople = &basePeople;
    _isAwailable = false;
    // Formatted rather than concatenated: g++ 12 at -O3 takes "literal" + std::string for
    // an overlapping copy and warns (-Wrestrict).
    DebugX::ColorMessage(GetScene().GetLog(), fmt::format("[{}] : Begin action ", ZoneTag()),
                         kCompleteColour);
    return OnBeginAction(basePeople);
}

void BaseActionZone::CompleteAction(bool notInterrupt) {
    BasePeople* people = *_currentPeople;
    if (people == nullptr) {
        return;
    }
    DebugX::ColorMessage(
        GetScene().GetLog(),
        fmt::format("[{}] : {} action", ZoneTag(), notInterrupt ? "Complete" : "Interrupt"),
        notInterrupt ? kCompleteColour : kInterruptColour);
    // Overwritten each time: an interruption also wipes an earlier success that no wait has
    // consumed.
    _successComplete = notInterrupt;
    OnCompleteAction(*people, notInterrupt);
    // Cleared only after the hook, which may still read CurrentPeople, and before the event, so a
    // listener that begins the next action at once does not have its person wiped.
    _currentPeople = nullptr;
    _isAwailable = true;
    OnActionComplete.Invoke(*this, notInterrupt);
}

void BaseActionZone::TestCompleteAction() {
    CompleteAction(true);
}

bool BaseActionZone::AdditionalAwailableCondition() const {
    return true;
}

engine::Routine BaseActionZone::WaitForSuccessComplete() {
    co_await engine::Until([this] { return *_successComplete; });
    // Consumed before the extra frame, so a success arriving during that frame is kept for the
    // next wait.
    _successComplete = false;
    co_await engine::NextFrame();
}

void BaseActionZone::RemapReferences(const engine::CloneMap& map) {
    map.Remap(assistantPosition);
}

void BaseActionZone::Init(::ActionID actionID) {
    _actionID = actionID;
    if (assistantPosition != nullptr) {
        const glm::vec3 position = Korvan::Extansions::GetXZPosition(*assistantPosition);
        // The look target lies one forward step from the ground point: standing at (3, 0, 5) and
        // facing (0, 0, 1) gives (3, 0, 6).
        _assistantPosition = MoveTargetPoint(position, position + assistantPosition->Forward());
    } else {
        _assistantPosition = std::nullopt;
    }
    _currentPeople = nullptr;
    _isAwailable = true;
}

std::string BaseActionZone::ZoneTag() const {
    return DebugX::ColorPart(ActionIDName(*_actionID), kNameColour);
}
