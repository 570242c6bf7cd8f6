/*
 * Describes the movement components and the position getter record to the registry, and adds a
 * check of the getters in a scene. Field tables and enum names map file settings to members. What
 * a getter needs depends on its positionType and lookType, which single fields cannot express, so
 * CheckPositionGetter looks at them together. CandidateCount reads the same record to tell how
 * many places it yields.
 */
#include "game/data/MovementTypes.h"

#include <algorithm>
#include <array>

#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/CharacterMover.h"
#include "game/actors/movement/FixOnWordPosition.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/DeclaredComponent.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

using Game::People::Module::PathfindingMoveModule;

// The array is static so the returned span stays valid after the call. Count and rows must change
// together: a count above the rows compiles and leaves a value-initialised entry at the end.
std::span<const EnumName<PositionType>> EnumNames<PositionType>::Values() {
    static constexpr std::array<EnumName<PositionType>, 3> kNames{{
        {"FromArea", PositionType::FromArea},
        {"FromRadius", PositionType::FromRadius},
        {"FromPositions", PositionType::FromPositions},
    }};
    return kNames;
}

std::span<const EnumName<LookType>> EnumNames<LookType>::Values() {
    static constexpr std::array<EnumName<LookType>, 4> kNames{{
        {"ToPoint", LookType::ToPoint},
        {"ToDirection", LookType::ToDirection},
        {"ToSelf", LookType::ToSelf},
        {"Random", LookType::Random},
    }};
    return kNames;
}

// No setting is required here, since which ones matter depends on positionType and lookType. The
// ranges bound the work: at the upper limits a grid has 100 * 100 = 10,000 positions and a circle
// 1,000.
const Fields<RandomPositionGetter>& RecordFields<RandomPositionGetter>::Get() {
    using G = RandomPositionGetter;
    static const Fields<G> fields{
        Field("centerTransform", &G::centerTransform),
        Field("positionType", &G::positionType),
        Field("positions", &G::positions),
        Field("area", &G::area),
        Field("offset", &G::offset),
        Field("amountCol", &G::amountCol).Range(0.0, 100.0),
        Field("amountRow", &G::amountRow).Range(0.0, 100.0),
        Field("radius", &G::radius),
        Field("amountToSpawn", &G::amountToSpawn).Range(0.0, 1000.0),
        Field("remembersPositions", &G::remembersPositions),
        Field("lookType", &G::lookType),
        Field("lookTargetTransform", &G::lookTargetTransform),
        Field("lookDirection", &G::lookDirection),
        Field("drawRadius", &G::drawRadius),
    };
    return fields;
}

const Fields<TransformPositionHandler>& RecordFields<TransformPositionHandler>::Get() {
    static const Fields<TransformPositionHandler> fields{
        Field("fixedObject", &TransformPositionHandler::fixedObject).Required(),
        Field("fix", &TransformPositionHandler::fix),
    };
    return fields;
}

// Negative amounts become 0 before the multiplication, since -2 * -3 would otherwise give 6
// places. A 4 by 3 grid gives 12. For FromPositions, null markers are counted too.
int CandidateCount(const RandomPositionGetter& getter) {
    switch (getter.positionType) {
        case PositionType::FromArea:
            return std::max(getter.amountCol, 0) * std::max(getter.amountRow, 0);
        case PositionType::FromRadius:
            return std::max(getter.amountToSpawn, 0);
        case PositionType::FromPositions:
            return static_cast<int>(getter.positions.size());
    }
    // Reached only when positionType holds none of the named values.
    return 0;
}

// Goes on after each finding, so one call can report several. Run it after references are bound:
// DeferReference leaves a slot null until then, and a reference the file did give would look
// missing.
void CheckPositionGetter(SceneCheckContext& context, const DeclaredComponent& where,
                         const std::string& setting, const RandomPositionGetter& getter,
                         bool centreRequired) {
    const JsonPath path = where.SettingPath(setting);
    // FromPositions is exempt because its places come from the markers. Passing false for
    // centreRequired skips this test alone; the two below still run.
    if (centreRequired && getter.centerTransform == nullptr &&
        getter.positionType != PositionType::FromPositions) {
        context.Report(where.file, path / "centerTransform",
                       "a grid or a circle of positions needs its centre");
    }
    if (getter.lookType == LookType::ToPoint && getter.lookTargetTransform == nullptr) {
        context.Report(where.file, path / "lookTargetTransform",
                       "lookType ToPoint needs the transform to face");
    }
    // Markers are judged only when they are used, so nulls left under another positionType pass.
    // For the list [a, null, b, null], indexes 1 and 3 are both reported.
    if (getter.positionType == PositionType::FromPositions) {
        for (std::size_t i = 0; i < getter.positions.size(); ++i) {
            if (getter.positions[i] == nullptr) {
                context.Report(where.file, path / "positions" / i, "a marker cannot be null");
            }
        }
    }
}

void RegisterMovementTypes(ComponentRegistry& registry) {
    registry.Add<FixOnWordPosition>("FixOnWordPosition")
        .Settings({Field("fixedObjects", &FixOnWordPosition::fixedObjects)});
    registry.Add<RandomPositionGetterObject>("RandomPositionGetterObject")
        .Settings(
            {Field("randomPositionGetter", &RandomPositionGetterObject::randomPositionGetter)});
    using M = PathfindingMoveModule;
    // The strings are what scene files write, so trashold and logProccess must keep their spelling
    // for existing files to match.
    registry.Add<M>("PathfindingMoveModule")
        .Settings({
            Field("moveRotationSpeed", &M::moveRotationSpeed),
            Field("endMoveRotationSpeed", &M::endMoveRotationSpeed),
            Field("speed", &M::speed),
            Field("trashold", &M::trashold),
            Field("notMoveDistance", &M::notMoveDistance),
            Field("moveController", &M::moveController).Required(),
            Field("acceleration", &M::acceleration),
            Field("deceleration", &M::deceleration),
            Field("groundFriction", &M::groundFriction),
            Field("airFriction", &M::airFriction),
            Field("rVO_Controller", &M::rVO_Controller).Required(),
            Field("seeker", &M::seeker).Required(),
            Field("moveNextDist", &M::moveNextDist),
            Field("slowdownDistance", &M::slowdownDistance),
            Field("repathRate", &M::repathRate),
            Field("minTimeToRepath", &M::minTimeToRepath),
            Field("pathColor", &M::pathColor),
            Field("logProccess", &M::logProccess),
            Field("logEvents", &M::logEvents),
        });

    // Covers only getters held by a RandomPositionGetterObject; a getter inside another component
    // needs its own CheckPositionGetter call.
    registry.AddCheck("position getters", [](SceneCheckContext& context) {
        for (const auto& found : context.Components<RandomPositionGetterObject>()) {
            CheckPositionGetter(context, *found.where, "randomPositionGetter",
                                found.component->randomPositionGetter, true);
        }
    });
}

}  // namespace Game::SceneData
