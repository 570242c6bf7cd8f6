#include "game/actors/movement/RandomPositionGetter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/Assert.h"
#include "engine/math/Random.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Transform.h"
#include "game/base/utils/Extansions.h"

void RandomPositionGetter::Init(engine::Random& random) {
    _lastPositions->clear();
    _positions->clear();
    switch (positionType) {
        case PositionType::FromArea:
            BuildArea(CenterPoint());
            break;
        case PositionType::FromRadius:
            BuildRadius(CenterPoint());
            break;
        case PositionType::FromPositions:
            BuildFromMarkers(random);
            break;
    }
    *_inited = true;
}

Korvan::Types::MoveTargetPoint RandomPositionGetter::GetRandomPosition(engine::Random& random) {
    if (!*_inited) {
        Init(random);
    }
    if (_positions->empty()) {
        // Settings that give no candidate (a count of 0, no markers) are a scene mistake, but
        // not one to stop a running game for: the pick is the centre, or the world origin when
        // there is no centre either, and there is nothing to remember.
        const glm::vec3 fallback = centerTransform ? CenterPoint() : glm::vec3(0.0f);
        return {fallback, LookPoint(random, fallback)};
    }

    std::vector<std::size_t> eligible;
    const auto collectEligible = [&] {
        eligible.clear();
        for (std::size_t i = 0; i < _positions->size(); ++i) {
            const bool remembered =
                std::ranges::any_of(*_lastPositions, [&](const PositionHandler& handler) {
                    return handler.Index == (*_positions)[i].Index;
                });
            if (!remembered) {
                eligible.push_back(i);
            }
        }
    };
    collectEligible();
    // A memory as long as the candidate list leaves nothing to pick. Forgetting the oldest
    // picks until one is free again makes the pick the least recently used candidate, the
    // widest spread the candidates allow. Init empties the memory whenever it renumbers the
    // candidates, so every remembered pick is a candidate and each forgotten one frees one.
    while (eligible.empty() && !_lastPositions->empty()) {
        _lastPositions->pop_front();
        collectEligible();
    }

    const int k = random.Range(0, static_cast<int>(eligible.size()));
    const PositionHandler picked = (*_positions)[eligible[static_cast<std::size_t>(k)]];
    Remember(picked);
    return {picked.Position, LookPoint(random, picked.Position)};
}

void RandomPositionGetter::ClearPositionsHandled() {
    _lastPositions->clear();
}

std::vector<glm::vec3> RandomPositionGetter::Positions() const {
    std::vector<glm::vec3> points;
    points.reserve(_positions->size());
    for (const PositionHandler& handler : *_positions) {
        points.push_back(handler.Position);
    }
    return points;
}

void RandomPositionGetter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(centerTransform);
    for (engine::Transform*& marker : positions) {
        map.Remap(marker);
    }
    map.Remap(lookTargetTransform);
}

glm::vec3 RandomPositionGetter::CenterPoint() const {
    ENGINE_ASSERT(centerTransform != nullptr,
                  "RandomPositionGetter: centerTransform is not set; FromArea and FromRadius "
                  "lay their candidates out around it");
    return centerTransform->GetPosition() + glm::vec3(offset.x, 0.0f, offset.y);
}

void RandomPositionGetter::BuildArea(glm::vec3 centre) {
    // With two or more columns (rows) the outer ones lie on the edges of the area; a single
    // one sits on the centre line.
    for (int i = 0; i < amountCol; ++i) {
        const float x =
            amountCol == 1 ? centre.x
                           : centre.x - area.x / 2.0f +
                                 static_cast<float>(i) * area.x / static_cast<float>(amountCol - 1);
        for (int j = 0; j < amountRow; ++j) {
            const float z = amountRow == 1 ? centre.z
                                           : centre.z - area.y / 2.0f +
                                                 static_cast<float>(j) * area.y /
                                                     static_cast<float>(amountRow - 1);
            const int index = static_cast<int>(_positions->size());
            _positions->push_back({index, {x, centre.y, z}});
        }
    }
}

void RandomPositionGetter::BuildRadius(glm::vec3 centre) {
    for (int i = 0; i < amountToSpawn; ++i) {
        const double angle =
            2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(amountToSpawn);
        const glm::vec3 point(centre.x + radius * static_cast<float>(std::cos(angle)), centre.y,
                              centre.z + radius * static_cast<float>(std::sin(angle)));
        _positions->push_back({i, point});
    }
}

void RandomPositionGetter::BuildFromMarkers(engine::Random& random) {
    const std::vector<engine::Transform*> shuffled =
        Korvan::Extansions::RandomizeList(random, positions);
    for (const engine::Transform* marker : shuffled) {
        ENGINE_ASSERT(marker != nullptr,
                      "RandomPositionGetter: an entry of positions is not set; every marker "
                      "of FromPositions needs a transform");
        const int index = static_cast<int>(_positions->size());
        _positions->push_back({index, marker->GetPosition()});
    }
}

glm::vec3 RandomPositionGetter::LookPoint(engine::Random& random, glm::vec3 picked) const {
    constexpr float fullTurn = 2.0f * std::numbers::pi_v<float>;
    const auto oneUnitAhead = [&](float turns) {
        const float angle = turns * fullTurn;
        return glm::vec3(picked.x + std::cos(angle), picked.y, picked.z + std::sin(angle));
    };
    switch (lookType) {
        case LookType::ToPoint:
            ENGINE_ASSERT(lookTargetTransform != nullptr,
                          "RandomPositionGetter: lookTargetTransform is not set; LookType "
                          "ToPoint faces it");
            return lookTargetTransform->GetPosition();
        case LookType::ToDirection:
            return oneUnitAhead(lookDirection);
        case LookType::ToSelf:
            return picked;
        case LookType::Random:
            return oneUnitAhead(random.Value());
    }
    // A value outside the enumeration (bad scene data): face no particular way.
    return picked;
}

void RandomPositionGetter::Remember(const PositionHandler& picked) {
    _lastPositions->push_back(picked);
    // A negative setting would otherwise ask for a memory shorter than empty.
    const std::size_t keep = static_cast<std::size_t>(std::max(remembersPositions, 0));
    while (_lastPositions->size() > keep) {
        _lastPositions->pop_front();
    }
}
