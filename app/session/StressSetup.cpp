#include "app/session/StressSetup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>

#include "app/session/AppOptions.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathResult.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/clinic/stations/GetAnimalZone.h"

namespace app {
namespace {

// Metres between two neighbouring arrival spots: room for a person to walk between two
// who stand there (two bodies of the mesh's agent radius, 0.3 m, side by side, and a little
// more). Closer, the crowd is a wall: whoever is called out of its middle cannot get out,
// and whoever must pass cannot get by.
constexpr float kSpotSpacing = 1.8f;
// Metres between spots when the plaza cannot hold the crowd at kSpotSpacing: a person's
// width and a little room.
constexpr float kCloseSpotSpacing = 0.7f;
// Spots are looked for up to this many spacings from the arrival area's centre.
constexpr int kMaxSpotRings = 20;
// More spots than this add nothing but setup time; the visitors share them instead.
constexpr int kMaxSpots = 400;
// Recent picks the arrival area avoids.
constexpr int kRememberedSpots = 24;
// Metres: a spot counts as on the mesh when the nearest mesh point is this close to it.
constexpr float kOnMesh = 0.05f;
// A spot is in plain sight of the centre when the path there is no longer than the
// straight line by this factor and margin (metres): no corner or doorway on the way.
constexpr float kStraightFactor = 1.02f;
constexpr float kStraightMargin = 0.05f;

// The stored level of a purchase place whose bot has not been hired (as BuyAssistantZone
// keeps it).
constexpr int kNotHired = -1;

float PathLength(const engine::PathResult& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.vectorPath.size(); ++i) {
        length += glm::distance(path.vectorPath[i - 1], path.vectorPath[i]);
    }
    return length;
}

// Metres walked from `from` to `to` on the mesh; negative when there is no full path.
float WalkLength(engine::NavMeshWorld& nav, glm::vec3 from, glm::vec3 to) {
    engine::PathResult path;
    nav.ComputePath(from, to, path);
    return path.error || path.vectorPath.size() < 2 ? -1.0f : PathLength(path);
}

// The purchase places of bots, in the registry's order.
std::vector<BuyAssistantZone*> PurchasePlaces(engine::Scene& scene) {
    std::vector<BuyAssistantZone*> places;
    if (const auto* zones = scene.FindObjectOfType<ZoneController>()) {
        for (IRegistryInitZone* zone : zones->buyAssistantZones) {
            if (auto* place = dynamic_cast<BuyAssistantZone*>(zone)) {
                places.push_back(place);
            }
        }
    }
    return places;
}

// Hires at the purchase places, in order, until `wanted` bots are hired there or no place
// is left, by storing each place's level as hired: the place then makes its bot at the
// start-up as it does for a returning player who bought it. Places the save has hired
// already count. Returns how many places have a bot.
int HireAtPurchasePlaces(engine::Scene& scene, const std::vector<BuyAssistantZone*>& places,
                         int wanted) {
    auto& registry = scene.GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    int hired = 0;
    for (BuyAssistantZone* place : places) {
        Korvan::GameData::PPSave::IntPlayerPrefsHandler level(registry, place->assistantName,
                                                              kNotHired);
        if (level.Value() < 0 && hired < wanted) {
            level.Value(0);
        }
        if (level.Value() >= 0) {
            ++hired;
        }
    }
    return hired;
}

// Spreads the arrival area over the open ground around it, so that a crowd waiting in the
// reception line's overflow stands side by side instead of on the area's few spots. Spots
// lie on a square lattice around the area's centre, nearest first, each on the mesh, in
// plain sight of the centre and no nearer the reception desk (by the way walked) than the
// centre is, which keeps the doorway and the line clear. Returns the number of spots (0:
// the area was left as it is).
int SpreadArrivalSpots(engine::Scene& scene, VisitorQueueController& spawner, int visitors,
                       engine::Log& log) {
    RandomPositionGetterObject* area = spawner.spawnVisitorZone;
    auto* nav = scene.FindModule<engine::NavMeshWorld>();
    if (area == nullptr || nav == nullptr || !nav->IsBuilt()) {
        log.Warning(
            "--visitors: the spawner has no arrival area or the scene no navigation mesh; "
            "the crowd arrives on the area's own spots");
        return 0;
    }
    RandomPositionGetter& getter = area->randomPositionGetter;
    const engine::Transform& centreTransform =
        getter.Center() != nullptr ? *getter.Center() : area->GetTransform();
    const auto centre = nav->FindNearestPoint(centreTransform.GetPosition());
    if (!centre) {
        log.Warning("--visitors: the arrival area is off the navigation mesh; it is left as it is");
        return 0;
    }
    const glm::vec3 origin = centre.Value();
    const auto* zones = scene.FindObjectOfType<ZoneController>();
    const GetAnimalZone* reception = zones != nullptr ? zones->GetAnimalZone() : nullptr;
    float receptionWalk = -1.0f;
    glm::vec3 desk(0.0f);
    if (reception != nullptr && reception->visitorQueue != nullptr) {
        desk = reception->visitorQueue->visitorPosition != nullptr
                   ? reception->visitorQueue->visitorPosition->GetPosition()
                   : reception->GetTransform().GetPosition();
        receptionWalk = WalkLength(*nav, origin, desk);
    }

    const int wanted = std::clamp(visitors, 1, kMaxSpots);
    std::vector<glm::vec3> spots;
    const auto lay = [&](float spacing) {
        spots.clear();
        for (int ring = 0; ring <= kMaxSpotRings && static_cast<int>(spots.size()) < wanted;
             ++ring) {
            for (int row = -ring; row <= ring; ++row) {
                for (int column = -ring; column <= ring; ++column) {
                    if (std::max(std::abs(row), std::abs(column)) != ring ||
                        static_cast<int>(spots.size()) >= wanted) {
                        continue;
                    }
                    const glm::vec3 point =
                        origin + glm::vec3(static_cast<float>(column) * spacing, 0.0f,
                                           static_cast<float>(row) * spacing);
                    const auto onMesh = nav->FindNearestPoint(point, glm::vec3(0.2f, 1.0f, 0.2f));
                    if (!onMesh || glm::distance(glm::vec2(onMesh.Value().x, onMesh.Value().z),
                                                 glm::vec2(point.x, point.z)) > kOnMesh) {
                        continue;
                    }
                    const glm::vec3 spot = onMesh.Value();
                    const float straight = glm::distance(origin, spot);
                    const float walk = ring == 0 ? 0.0f : WalkLength(*nav, origin, spot);
                    if (walk < 0.0f || walk > straight * kStraightFactor + kStraightMargin) {
                        continue;
                    }
                    if (receptionWalk >= 0.0f) {
                        const float toDesk = WalkLength(*nav, spot, desk);
                        if (toDesk < 0.0f || toDesk < receptionWalk) {
                            continue;
                        }
                    }
                    spots.push_back(spot);
                }
            }
        }
    };
    // Room to walk between while the plaza holds everybody so; a bigger crowd shares close
    // spots and stands as a wall, as a real one would.
    lay(kSpotSpacing);
    if (static_cast<int>(spots.size()) < wanted) {
        lay(kCloseSpotSpacing);
    }
    if (spots.size() < 2) {
        log.Warning("--visitors: no open ground around the arrival area; it is left as it is");
        return 0;
    }
    // Markers under the area, picked from as the scene's marker areas are.
    getter.positions.clear();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        engine::GameObject& marker =
            scene.CreateObject(fmt::format("stress-arrival-spot-{}", i), &area->GetTransform());
        marker.GetTransform().SetPosition(spots[i]);
        getter.positions.push_back(&marker.GetTransform());
    }
    getter.positionType = PositionType::FromPositions;
    // Enough memory of recent picks that a burst of arrivals spreads out; each pick looks
    // through all of it for every spot, so not more.
    getter.remembersPositions = std::min(static_cast<int>(spots.size()) / 2, kRememberedSpots);
    return static_cast<int>(spots.size());
}

}  // namespace

void ApplyStressOptions(engine::Scene& scene, const AppOptions& options, engine::Log& log) {
    if (options.visitors <= 0 && options.assistants <= 0) {
        return;
    }
    auto* spawner = scene.FindObjectOfType<VisitorQueueController>();
    if (spawner == nullptr) {
        log.Warning(
            "--visitors and --assistants: the scene has no visitor spawner; nothing is "
            "raised");
        return;
    }
    const int spots =
        options.visitors > 0 ? SpreadArrivalSpots(scene, *spawner, options.visitors, log) : 0;
    const std::vector<BuyAssistantZone*> places = PurchasePlaces(scene);
    const int atPlaces =
        options.assistants > 0 ? HireAtPurchasePlaces(scene, places, options.assistants) : 0;
    const int extra = std::max(options.assistants - atPlaces, 0);
    if (extra > 0 && places.empty()) {
        log.Warning(
            "--assistants: the clinic has no purchase place to copy bots from; none is "
            "hired");
    }
    StressSetup& stress = scene.CreateObject("StressSetup").AddComponent<StressSetup>();
    stress.Init(*spawner, options.visitors, places, places.empty() ? 0 : extra);
    log.Info(fmt::format(
        "Stress run: at least {} visitors in the clinic ({} arrival spots), {} assistants ({} at "
        "the purchase places, {} more from their template)",
        options.visitors, spots, atPlaces + (places.empty() ? 0 : extra), atPlaces,
        places.empty() ? 0 : extra));
}

void StressSetup::Init(VisitorQueueController& spawner, int visitors,
                       std::vector<BuyAssistantZone*> slots, int extraAssistants) {
    State& state = *_state;
    state.spawner = &spawner;
    state.visitors = std::max(visitors, 0);
    state.slots = std::move(slots);
    state.extraAssistants = state.slots.empty() ? 0 : std::max(extraAssistants, 0);
    StartRoutine(StressRoutine());
}

engine::Routine StressSetup::StressRoutine() {
    State& state = *_state;
    // The registry is up before the spawner starts (after the avatar choice on a first
    // launch), and both are needed from here on.
    const engine::RoutineWait started =
        engine::Until([spawner = state.spawner] { return spawner->IsInited(); });
    co_await started;
    HireExtraAssistants();
    if (state.visitors <= 0) {
        co_return;
    }
    ZoneController* zones = GetScene().FindObjectOfType<ZoneController>();
    GetAnimalZone* reception = zones != nullptr ? zones->GetAnimalZone() : nullptr;
    if (reception == nullptr) {
        co_return;  // the spawner has told the log already
    }
    for (;;) {
        state.present = CountVisitors();
        const int missing = state.visitors - state.present;
        for (int i = 0; i < missing; ++i) {
            // The spawner makes one visitor for every call: the line grew short.
            reception->OnLowVisitors.Invoke();
            ++state.requested;
        }
        if (missing <= 0 && !state.reportedFull) {
            state.reportedFull = true;
            GetScene().GetLog().Info(
                fmt::format("Stress run: {} visitors in the clinic", state.present));
        }
        co_await engine::WaitForSeconds(kRefillSeconds);
    }
}

void StressSetup::HireExtraAssistants() {
    State& state = *_state;
    ZoneController* zones = GetScene().FindObjectOfType<ZoneController>();
    if (zones == nullptr || state.extraAssistants <= 0) {
        return;
    }
    for (int i = 0; i < state.extraAssistants; ++i) {
        const BuyAssistantZone& place =
            *state.slots[static_cast<std::size_t>(i) % state.slots.size()];
        if (place.assistantPrefab == nullptr) {
            continue;  // the place reports its missing template itself
        }
        // Made as the place makes its own bot: under its bot parent, hired at its first level.
        engine::Transform* parent =
            place.baseAssistant != nullptr ? place.baseAssistant : &place.GetTransform();
        engine::GameObject& copy =
            GetScene().Instantiate(place.assistantPrefab->GetGameObject(), parent);
        copy.SetName(fmt::format("{} (stress {})", copy.GetName(), i + 1));
        copy.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        if (AssistantController* bot = copy.GetComponent<AssistantController>()) {
            bot->Init(place.isMale, *zones, place.startLevel, place.servedTypes);
        }
    }
}

int StressSetup::CountVisitors() const {
    const engine::Transform* parent = _state->spawner->baseVisitor;
    int count = 0;
    const auto countObject = [&count](const engine::GameObject& object) {
        if (object.ActiveInHierarchy() && !object.IsDestroyPending() &&
            object.GetComponent<VisitorController>() != nullptr) {
            ++count;
        }
    };
    if (parent != nullptr) {
        for (const engine::Transform* child : parent->Children()) {
            countObject(child->GetGameObject());
        }
    } else {
        for (const auto& object : GetScene().Objects()) {
            countObject(*object);
        }
    }
    return count;
}

}  // namespace app
