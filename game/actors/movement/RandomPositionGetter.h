#pragma once

#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/object/Cloneable.h"
#include "game/actors/movement/LookType.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/actors/movement/PositionType.h"

namespace engine {
class CloneMap;
class Random;
class Transform;
}  // namespace engine

// Hands out varied positions inside a zone so that people and pets do not all stand on one
// spot. A zone embeds one as a settings object, calls Init from its own Init and picks with
// GetRandomPosition later.
//
// The random source is passed to each call that draws (the scene's, scene.GetRandom()),
// rather than kept: the getter is copied with its component when a template is
// instantiated, and a kept reference would still point at the template's scene.
//
// Copies take the settings only; the candidates and the memory of picks start afresh, as
// the copy's centre and markers are other transforms.
class RandomPositionGetter {
public:
    // One candidate. Candidates are told apart by Index, their number in creation order,
    // never by Position: two candidates on the same point are still two candidates.
    struct PositionHandler {
        int Index;           // 0 .. candidate count - 1
        glm::vec3 Position;  // world-space point, units
    };

    // Empties the memory of picks and rebuilds the candidates from the settings and the
    // current positions of the centre and the markers (FromPositions shuffles the markers
    // again). Later movement of those transforms is not followed until the next Init.
    void Init(engine::Random& random);
    // A candidate drawn uniformly from those not among the last remembersPositions picks,
    // with its look point. Runs Init first if it has not run. Never fails: when every
    // candidate is remembered it takes the one picked longest ago, and when the settings
    // give no candidate it returns the centre (the world origin without a centre).
    Korvan::Types::MoveTargetPoint GetRandomPosition(engine::Random& random);
    // Forgets the recent picks, so every candidate can be picked again.
    void ClearPositionsHandled();

    // The candidates' positions in Index order; empty until Init has run.
    std::vector<glm::vec3> Positions() const;
    engine::Transform* Center() const { return centerTransform; }
    // The recent picks, oldest first, at most max(remembersPositions, 0) of them.
    const std::deque<PositionHandler>& LastPositions() const { return *_lastPositions; }
    bool IsInited() const { return *_inited; }

    // Points the transform settings into a cloned tree; for the component that embeds it.
    void RemapReferences(const engine::CloneMap& map);

    // Centre of the area or the circle (non-owning); must be set for FromArea and FromRadius.
    // Also the place a pick falls back to when the settings give no candidate.
    engine::Transform* centerTransform = nullptr;
    // How the candidates are built: a grid, a circle or the markers.
    PositionType positionType = PositionType::FromArea;
    // FromPositions: the marker transforms (non-owning, none null).
    std::vector<engine::Transform*> positions;
    // FromArea: full extent in units, x along world X, y along world Z; >= 0.
    glm::vec2 area{0.0f, 0.0f};
    // Shift of the centre in units, x along world X, y along world Z.
    glm::vec2 offset{0.0f, 0.0f};
    // FromArea: number of columns along X; 0 or more (0 gives no candidates).
    int amountCol = 1;
    // FromArea: number of rows along Z; 0 or more (0 gives no candidates).
    int amountRow = 1;
    // FromRadius: circle radius in units; >= 0.
    float radius = 1.0f;
    // FromRadius: number of points on the circle; 0 or more (0 gives no candidates).
    int amountToSpawn = 16;
    // How many of the most recent picks the next pick avoids; 0 or more (negative counts as
    // 0). Meant to be below the number of candidates.
    int remembersPositions = 5;
    // How the point to face at the picked position is built.
    LookType lookType = LookType::ToSelf;
    // ToPoint: the transform to face (non-owning, must be set for ToPoint).
    engine::Transform* lookTargetTransform = nullptr;
    // ToDirection: heading as a fraction of a full turn, 0..1, from +X towards +Z.
    float lookDirection = 0.0f;
    // Size in units of the markers an editor view would draw; no effect on play.
    float drawRadius = 0.3f;

private:
    glm::vec3 CenterPoint() const;
    void BuildArea(glm::vec3 centre);
    void BuildRadius(glm::vec3 centre);
    void BuildFromMarkers(engine::Random& random);
    glm::vec3 LookPoint(engine::Random& random, glm::vec3 picked) const;
    void Remember(const PositionHandler& picked);

    engine::NotCloned<std::vector<PositionHandler>> _positions;
    engine::NotCloned<std::deque<PositionHandler>> _lastPositions;
    engine::NotCloned<bool> _inited;
};
