#pragma once

#include <span>
#include <string>

#include "game/actors/movement/LookType.h"
#include "game/actors/movement/PositionType.h"
#include "game/actors/movement/RandomPositionGetter.h"
#include "game/actors/movement/TransformPositionHandler.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;
class SceneCheckContext;
struct DeclaredComponent;

// The path-following mover, the shared position getters and the position pins.
void RegisterMovementTypes(ComponentRegistry& registry);

// How many candidate positions the getter's settings give (what Init would build), >= 0.
int CandidateCount(const RandomPositionGetter& getter);
// Reports what the getter's settings lack for its kind: a centre for a grid or a circle
// (when centreRequired), a transform to face for ToPoint, markers that are null.
void CheckPositionGetter(SceneCheckContext& context, const DeclaredComponent& where,
                         const std::string& setting, const RandomPositionGetter& getter,
                         bool centreRequired);

template <>
struct EnumNames<PositionType> {
    static std::span<const EnumName<PositionType>> Values();
};
template <>
struct EnumNames<LookType> {
    static std::span<const EnumName<LookType>> Values();
};
template <>
struct RecordFields<RandomPositionGetter> {
    static const Fields<RandomPositionGetter>& Get();
};
template <>
struct RecordFields<TransformPositionHandler> {
    static const Fields<TransformPositionHandler>& Get();
};

}  // namespace Game::SceneData
