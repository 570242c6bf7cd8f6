/*
 * Registers the visitor spawner with its settings and adds a whole-scene check that compares
 * spawners with tutorial steps. The check follows each spawner to its visitor template, collects
 * the kinds of pet listed there, and reports each kind a step asks for that the spawner cannot
 * bring. It only reports problems and changes nothing in the scene.
 */
#include "game/data/SpawningTypes.h"

#include <set>
#include <string>

#include "engine/object/GameObject.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/InventoryController.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/data/AnimalTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"
#include "game/data/VisitorTypes.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace Game::SceneData {
namespace {

// A value without a name falls back to its number, so an unnamed value 7 reads as "7" and the
// message still says which kind is meant.
std::string KindName(AnimalType kind) {
    for (const EnumName<AnimalType>& named : EnumNames<AnimalType>::Values()) {
        if (named.value == kind) {
            return std::string(named.name);
        }
    }
    return std::to_string(static_cast<int>(kind));
}

// Ids are optional on components, so one without an id is named by its path in the file.
std::string Named(const DeclaredComponent& where) {
    return where.id.empty() ? where.path.Text() : "\"" + where.id + "\"";
}

// A visitor brings a pet drawn from the kinds the running step names, from the templates
// its visitor template lists: a kind no template has would leave that visitor without a
// pet, and its whole road (desk, station, payment) with nothing to do.
void CheckPetTemplates(SceneCheckContext& context) {
    const auto spawners = context.Components<VisitorQueueController>(CheckScope::SceneFile);
    const auto steps = context.Components<BaseTutorialStep>(CheckScope::SceneFile);
    for (const auto& spawner : spawners) {
        const VisitorController* visitor = spawner.component->visitorPrefab;
        if (visitor == nullptr) {
            continue;  // reported as a missing or dangling setting already
        }
        // A set, so two templates of one kind count once and the kinds are listed in a fixed
        // order. Null entries add nothing: a list holding only nulls is reported as empty below.
        std::set<AnimalType> brought;
        for (const BaseAnimal* pet : visitor->animalsPrefabs) {
            if (pet != nullptr) {
                brought.insert(pet->animalType);
            }
        }
        std::string list;
        for (const AnimalType kind : brought) {
            list += list.empty() ? "" : ", ";
            list += KindName(kind);
        }
        if (brought.empty()) {
            context.Report(*spawner.where, "visitorPrefab",
                           "the visitor template lists no pet templates (animalsPrefabs)");
            // Without this, every kind the steps name would be reported again for the same empty
            // list.
            continue;
        }
        // Steps are compared with every spawner, so a kind missing from two spawners gives two
        // problems for one entry.
        for (const auto& step : steps) {
            const std::vector<QueueSpawn>& kinds = step.component->queueSpawn;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                const std::optional<AnimalType> kind = PetKindOf(kinds[i]);
                if (kind && !brought.contains(*kind)) {
                    // The index is added to the path to point at the exact entry: for the second
                    // one, i is 1.
                    context.Report(step.where->file, step.where->SettingPath("queueSpawn") / i,
                                   "the visitors of spawner " + Named(*spawner.where) +
                                       " bring no " + KindName(*kind) +
                                       " (their pet templates: " + list + ")");
                }
            }
        }
    }
}

}  // namespace

void RegisterSpawningTypes(ComponentRegistry& registry) {
    using Spawner = VisitorQueueController;
    registry.Add<Spawner>("VisitorQueueController")
        .Settings({
            Field("visitorPrefab", &Spawner::visitorPrefab).Required(),
            Field("baseVisitor", &Spawner::baseVisitor),
            Field("completePosition", &Spawner::completePosition).Required(),
            Field("spawnVisitorZone", &Spawner::spawnVisitorZone).Required(),
            Field("awaitZone", &Spawner::awaitZone),
        });
    // Whole-scene checks run after references are resolved, which is why the check can follow
    // visitorPrefab and animalsPrefabs as pointers.
    registry.AddCheck("pet templates", CheckPetTemplates);
}

}  // namespace Game::SceneData
