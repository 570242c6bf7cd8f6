/*
 * Gathers the figures of a run from the live scene and saves them as JSON. Collect copies plain
 * values into the struct, so ToJson and Write need no scene afterwards. CheckWritable is meant for
 * before the run and looks only at permissions and folders, so Write still checks its own stream,
 * as the disk can change or fill up in between.
 */
#include "app/session/RunReport.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/tutorial/TutorialController.h"

namespace app {

RunReport RunReport::Collect(engine::Scene& scene, double wallSeconds) {
    RunReport report;
    const engine::Time& time = scene.GetTime();
    report.gameSeconds = time.time;
    report.wallSeconds = wallSeconds;
    report.frames = time.frameCount;
    if (const auto* spawner = scene.FindObjectOfType<VisitorQueueController>()) {
        report.visitorsSpawned = spawner->SpawnedVisitors();
    }
    if (const auto* desk = scene.FindObjectOfType<MoneyZone>()) {
        report.petsServed = desk->PlayerServiceCount();
    }
    // The wallet comes from a static accessor, not from a search of the `scene` passed in, so this
    // figure does not depend on that argument.
    if (const auto* wallet = Game::UI::GlobalCanvasController::PlayerMoneyController()) {
        report.money = wallet->PlayerMoneyCount();
    }
    if (const auto* tutorial = scene.FindObjectOfType<TutorialController>()) {
        report.tutorialStep = tutorial->TutorialStep();
        report.tutorialStepsTotal = tutorial->StepsTotal();
        report.tutorialComplete = tutorial->IsComplete();
    }
    // Bought areas hide themselves, so inactive objects count too.
    for (const auto& object : scene.Objects()) {
        if (const auto* area = object->GetComponent<BuyArea>(); area && area->IsBuyed()) {
            ++report.areasBought;
        }
        // Unlike areas, assistants count only while they and their parents are active, so one that
        // is present but switched off is left out.
        if (object->ActiveInHierarchy() && object->GetComponent<AssistantController>()) {
            ++report.assistants;
        }
    }
    return report;
}

std::string RunReport::ToJson() const {
    // The ordered variant writes the keys in the order listed here; the plain json type would sort
    // them by name.
    const nlohmann::ordered_json json{
        {"game_seconds", gameSeconds},
        {"wall_seconds", wallSeconds},
        {"frames", frames},
        {"visitors_spawned", visitorsSpawned},
        {"pets_served", petsServed},
        {"money", money},
        {"tutorial_step", tutorialStep},
        {"tutorial_steps_total", tutorialStepsTotal},
        {"tutorial_complete", tutorialComplete},
        {"areas_bought", areasBought},
        {"assistants", assistants},
    };
    return json.dump(2);
}

engine::Status RunReport::CheckWritable(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    const auto refuse = [&file](const std::string& why) {
        return engine::Failure(
            fmt::format("--report: cannot write the report to {}: {}", file.string(), why));
    };
    // A status that could not be read, for example for lack of permission, is not `not_found`
    // either. It lands in this branch, where access() fails and errno supplies the reason shown.
    if (status.type() != fs::file_type::not_found) {
        if (fs::is_directory(status)) {
            return refuse("it is a folder");
        }
        if (access(file.c_str(), W_OK) != 0) {
            return refuse(std::strerror(errno));
        }
        return engine::Success();
    }
    // A bare name such as "report.json" has an empty parent path, which would fail the folder test
    // below, so the current directory stands in for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) {
        return refuse(fmt::format("its folder {} does not exist", folder.string()));
    }
    // Creating a file in a folder takes both write and search permission on it, hence the two
    // flags.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return refuse(fmt::format("its folder {} takes no new files ({})", folder.string(),
                                  std::strerror(errno)));
    }
    return engine::Success();
}

engine::Status RunReport::Write(const std::filesystem::path& file) const {
    // Truncation replaces an earlier report at the same path, so no old text is left after a
    // shorter new one.
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        return engine::Failure(fmt::format("cannot write the report to {}", file.string()));
    }
    out << ToJson() << '\n';
    // Closing flushes the buffered text, so an error such as a full disk may show up only here.
    // The stream is therefore tested after the close, not right after the output.
    out.close();
    if (!out) {
        return engine::Failure(fmt::format("cannot write the report to {}", file.string()));
    }
    return engine::Success();
}

}  // namespace app
