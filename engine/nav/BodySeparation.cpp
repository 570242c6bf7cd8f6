#include "engine/nav/BodySeparation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"

namespace engine {
namespace {

// A shove that makes less than this part of what was asked was held by a wall.
constexpr float kHeldFraction = 0.5f;
// Of its own radius, the most a body is shoved in one pass: two bodies placed on top of
// each other part over a few frames instead of jumping.
constexpr float kLargestShove = 0.5f;
// Metres: the grid's cells are no smaller, whatever the bodies.
constexpr float kSmallestCell = 0.25f;

}  // namespace

BodySeparation::BodySeparation(Scene& scene) : SceneModule(scene) {}

BodySeparation::~BodySeparation() = default;

void BodySeparation::Register(AvoidanceAgent& agent) {
    ENGINE_ASSERT(std::find(_agents.begin(), _agents.end(), &agent) == _agents.end(),
                  "BodySeparation::Register: the agent is already registered");
    _agents.push_back(&agent);
}

void BodySeparation::Unregister(AvoidanceAgent& agent) {
    std::erase(_agents, &agent);
}

void BodySeparation::OnLateUpdate() {
    Gather();
    // Another pass only where a wall held a body back or a push was cut short, and only for those
    // that touched another in the first: the rest were parted by it.
    for (int pass = 0; pass < kPasses; ++pass) {
        if (pass > 0) {
            Refile();
        }
        if (!WorkOutPushes(pass > 0) || !Push()) {
            break;
        }
    }
}

void BodySeparation::Refile() {
    _grid.Clear();
    for (const Body& body : _bodies) {
        _grid.Add(body.position);
    }
    _grid.Finish();
}

void BodySeparation::Gather() {
    _bodies.clear();
    _grid.Clear();
    _largestRadius = 0.0f;
    for (AvoidanceAgent* agent : _agents) {
        Body& body = _bodies.emplace_back();
        body.agent = agent;
        body.plane = agent->GetMovementPlane();
        body.position = agent->To2D(agent->GetTransform().GetPosition());
        body.radius = std::max(agent->radius, 0.0f);
        body.holds = !agent->WalksThisFrame();
        _largestRadius = std::max(_largestRadius, body.radius);
    }
    // Cells a body across: a query reaches into the few around its own.
    _grid.SetCellSize(std::max(2.0f * _largestRadius, kSmallestCell));
    Refile();
}

bool BodySeparation::WorkOutPushes(bool again) {
    _unfinished = false;
    bool any = false;
    for (std::uint32_t i = 0; i < _bodies.size(); ++i) {
        Body& body = _bodies[i];
        body.push = glm::vec2(0.0f);
        if (body.holds || (again && !body.touched)) {
            continue;
        }
        int touching = 0;
        _grid.ForEachNear(
            body.position, body.radius + _largestRadius, [&](std::uint32_t j, glm::vec2 position) {
                const Body& other = _bodies[j];
                if (j == i || other.plane != body.plane) {
                    return;
                }
                const glm::vec2 offset = body.position - position;
                const float reach = body.radius + other.radius - kSlack;
                const float squared = glm::dot(offset, offset);
                if (!(squared < reach * reach)) {
                    return;  // most are: no root taken
                }
                const float distance = std::sqrt(squared);
                const float overlap = body.radius + other.radius - distance;
                // Bodies at the very same point part along a line fixed by
                // their order, one each way.
                const glm::vec2 away =
                    distance > 0.0f ? offset / distance : glm::vec2(i < j ? -1.0f : 1.0f, 0.0f);
                const float share = other.holds ? 1.0f : 0.5f;
                body.push += away * (overlap * share);
                ++touching;
            });
        body.touched = touching > 0;
        if (touching > kMostTouching) {
            // In a throng: the avoidance's to untangle. (Handing the whole of the overlap to
            // the one touching it alone parted a few more pairs in the open, but left more
            // people wedged in the clinic's crowds.)
            body.push = glm::vec2(0.0f);
            continue;
        }
        const float length = glm::length(body.push);
        const float largest = kLargestShove * body.radius;
        if (length > largest) {
            body.push *= largest / length;
            _unfinished = true;
        }
        any = any || length > 0.0f;
    }
    return any;
}

bool BodySeparation::Push() {
    bool held = _unfinished;
    for (Body& body : _bodies) {
        if (body.push == glm::vec2(0.0f)) {
            continue;
        }
        CharacterMover* mover = body.agent->GetGameObject().GetComponent<CharacterMover>();
        if (mover == nullptr || !mover->IsActiveAndEnabled()) {
            body.holds = true;
            held = true;
            continue;
        }
        const glm::vec2 made = body.agent->To2D(mover->Shove(body.agent->To3D(body.push, 0.0f)));
        body.position += made;
        body.agent->Shoved(made);
        if (glm::dot(made, body.push) < kHeldFraction * glm::dot(body.push, body.push)) {
            body.holds = true;
            held = true;
        }
    }
    return held;
}

}  // namespace engine
