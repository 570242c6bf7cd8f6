#include "game/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Assert.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/log/Log.h"
#include "engine/math/GroundPlane.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "game/autoplay/GoalChooser.h"
#include "game/autoplay/ZoneVolume.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/startup/GameManager.h"

namespace {

// Metres the path must shorten by to count as getting on.
constexpr float kProgressMetres = 0.5f;
// Metres beyond a volume's sides within which the capsule still touches it: the player is
// out only past this.
constexpr float kOutsideMargin = 0.45f;
// Metres beyond a volume's sides within which the capsule (0.3 m round the centre in the
// clinic) surely overlaps it: the player counts as in up to there.
constexpr float kEnteredMargin = 0.2f;
// The walk heads for the middle of the volume, which often lies in the desk or shelf
// itself, so the path ends where the mesh does, at the furniture. It may stop short of the
// end once in the volume: with kNearEndPath metres of path left, or already with
// kDeepInsidePath left when kDeepInside metres inside the sides (it brakes to a stop
// within the volume from there).
constexpr float kNearEndPath = 0.4f;
// Game seconds of pushing on from the end of the path toward the middle of a volume the
// path ends short of.
constexpr double kPressInSeconds = 1.5;
constexpr float kDeepInside = 0.5f;
constexpr float kDeepInsidePath = 1.0f;
// Half extents of the box in which a step-off point must find the mesh.
constexpr glm::vec3 kStepOffExtents{0.5f, 1.0f, 0.5f};
// Turns tried, in this order, from "straight away from the middle" when looking for a
// place to step off to: degrees.
constexpr float kStepOffTurns[] = {0.0f, 90.0f, -90.0f, 45.0f, -45.0f, 135.0f, -135.0f, 180.0f};
constexpr float kNoDistance = std::numeric_limits<float>::max();

glm::vec2 Turned(glm::vec2 direction, float degrees) {
    const float angle = glm::radians(degrees);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * direction.x - s * direction.y, s * direction.x + c * direction.y};
}

}  // namespace

struct AutoPlayer::Run {
    AutoPlayerSetup setup;
    engine::NavMeshWorld* nav = nullptr;
    GoalChooser chooser;
    PathWalker walker;

    std::optional<AutoGoal> goal;
    Phase phase = Phase::Walking;
    double lastProgress = 0.0;
    float bestDistance = kNoDistance;
    std::vector<std::int64_t> progress;
    double standSince = 0.0;
    double pressSince = -1.0;  // game time the push past the path's end began; -1: none
    double lastInteracting = 0.0;
    int entries = 0;

    double nextChoose = 0.0;
    double nextShop = 0.0;
    int reached = 0;
    int dropped = 0;
    int purchases = 0;
};

AutoPlayer::AutoPlayer() = default;

AutoPlayer::AutoPlayer(const AutoPlayer& other) = default;

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Init(const AutoPlayerSetup& setup) {
    ENGINE_ASSERT(setup.player != nullptr, "AutoPlayer::Init needs the player character");
    ENGINE_ASSERT(setup.zones != nullptr, "AutoPlayer::Init needs the zone registry");
    ENGINE_ASSERT(setup.stick != nullptr,
                  "AutoPlayer::Init needs a JoystickScriptDriver of the scene's joystick");
    if (*_run != nullptr) {
        LetGo(**_run);
    }
    auto run = std::make_unique<Run>();
    run->setup = setup;
    run->nav = &GetScene().GetModule<engine::NavMeshWorld>();
    run->chooser.Init(setup, {.lowStock = lowStock, .collectNotes = collectNotes});
    run->walker.Init(*run->nav, GetScene().GetRandom());
    run->nextChoose = GetScene().GetTime().time;
    run->nextShop = run->nextChoose;
    _run = std::move(run);
}

const AutoGoal* AutoPlayer::CurrentGoal() const {
    const Run* run = _run->get();
    return run != nullptr && run->goal ? &*run->goal : nullptr;
}

int AutoPlayer::GoalsReached() const {
    return *_run != nullptr ? (*_run)->reached : 0;
}

int AutoPlayer::GoalsDropped() const {
    return *_run != nullptr ? (*_run)->dropped : 0;
}

int AutoPlayer::ScreenPurchases() const {
    return *_run != nullptr ? (*_run)->purchases : 0;
}

void AutoPlayer::Update() {
    Run* run = _run->get();
    if (run == nullptr) {
        return;
    }
    if (!CanPlay(*run)) {
        LetGo(*run);
        return;
    }
    const double now = GetScene().GetTime().time;
    const glm::vec3 position = PlayerPosition(*run);

    if (now >= run->nextShop) {
        run->nextShop = now + shopSeconds;
        Shop(*run);
    }
    if (run->goal) {
        if (run->chooser.IsDone(*run->goal)) {
            Reach(*run, now);
        } else if (!run->chooser.IsValid(*run->goal)) {
            Abandon(*run, now);
        }
    }
    if (now >= run->nextChoose && (!run->goal || run->goal->idle)) {
        Choose(*run, position, now);
    }
    if (!run->goal) {
        LetGo(*run);
        return;
    }
    Pursue(*run, position, now);
}

void AutoPlayer::OnDisable() {
    if (Run* run = _run->get()) {
        LetGo(*run);
    }
}

void AutoPlayer::OnDestroy() {
    if (Run* run = _run->get()) {
        LetGo(*run);
    }
}

bool AutoPlayer::CanPlay(const Run& run) const {
    if (run.setup.gameManager != nullptr &&
        run.setup.gameManager->GetState() != GameManager::State::Running) {
        return false;
    }
    return run.setup.player->GetGameObject().ActiveInHierarchy();
}

void AutoPlayer::Choose(Run& run, glm::vec3 position, double now) {
    run.nextChoose = now + rechooseSeconds;
    std::optional<AutoGoal> next = run.chooser.Choose(position, now);
    if (!next) {
        next = LeaveGoal(run, position);
    }
    if (!next) {
        return;
    }
    if (run.goal && next->SameAs(*run.goal)) {
        return;
    }
    if (run.goal) {
        Abandon(run, now);
    }
    Begin(run, *next, position, now);
}

void AutoPlayer::Begin(Run& run, const AutoGoal& goal, glm::vec3 position, double now) {
    run.goal = goal;
    run.lastProgress = now;
    run.progress = run.chooser.Progress(goal);
    run.standSince = now;
    run.lastInteracting = now;
    run.entries = 0;
    HeadForGoal(run);
    if (goal.kind == AutoGoalKind::Leave) {
        if (const std::optional<ZoneVolume> volume = ZoneVolume::Of(*goal.zone)) {
            StartStepOut(run, *volume, position);
        }
    }
    OnGoalBegin.Invoke(goal);
}

void AutoPlayer::Pursue(Run& run, glm::vec3 position, double now) {
    const AutoGoal& goal = *run.goal;
    const std::optional<ZoneVolume> volume =
        goal.zone != nullptr ? ZoneVolume::Of(*goal.zone) : std::nullopt;
    switch (run.phase) {
        case Phase::Walking:
            Walk(run, volume, position, now);
            break;
        case Phase::Standing:
            Stand(run, volume, position, now);
            break;
        case Phase::SteppingOut:
            StepOut(run, volume, position, now);
            break;
    }
    // Filling time at the desk waits for nothing in particular: only the way there can
    // fail to progress.
    const bool waitingIdly = run.goal && run.goal->idle && run.phase == Phase::Standing;
    if (run.goal && !waitingIdly && now - run.lastProgress > giveUpSeconds) {
        Drop(run, fmt::format("nothing has moved for {} s", giveUpSeconds), now);
    }
}

void AutoPlayer::Walk(Run& run, const std::optional<ZoneVolume>& volume, glm::vec3 position,
                      double now) {
    const AutoGoal& goal = *run.goal;
    const bool following = goal.kind == AutoGoalKind::FollowTarget;
    if (following) {
        // The marker may be moved by the step; the walk follows it.
        const glm::vec3 marker = GoalPoint(goal);
        if (engine::GroundDistance(marker, run.walker.Destination()) > kProgressMetres) {
            run.walker.SetDestination(marker);
        }
    }
    const PathWalker::Step step = run.walker.Update(position, now);
    if (run.walker.IsUnreachable()) {
        Drop(run, "no path leads there", now);
        return;
    }
    if (run.walker.RemainingDistance() < run.bestDistance - kProgressMetres) {
        run.bestDistance = run.walker.RemainingDistance();
        run.lastProgress = now;
    }
    const float left = run.walker.RemainingDistance();
    const bool entered = volume && volume->Contains(position, -kEnteredMargin);
    const bool inPlace =
        entered && (left <= kNearEndPath ||
                    (volume->Contains(position, kDeepInside) && left <= kDeepInsidePath));
    const bool near =
        inPlace || (step.arrived && !volume) ||
        (following && engine::GroundDistance(position, GoalPoint(goal)) <= followDistance);
    if (step.arrived && volume && !entered) {
        // The path ends at the furniture's edge, a little short of the volume: pushing on
        // toward the middle brings the character up against the furniture, in the volume.
        if (run.pressSince < 0.0) {
            run.pressSince = now;
        } else if (now - run.pressSince > kPressInSeconds) {
            Drop(run, "the nearest walkable point is outside the zone's volume", now);
            return;
        }
        const glm::vec3 middle = volume->Center();
        const glm::vec2 in(middle.x - position.x, middle.z - position.z);
        if (glm::length(in) > 1e-4f) {
            Steer(run, {.direction = glm::normalize(in), .deflection = run.walker.minDeflection});
        }
        return;
    }
    if (!near) {
        Steer(run, step);
        return;
    }
    run.phase = Phase::Standing;
    run.standSince = now;
    run.lastInteracting = now;
    run.lastProgress = now;
    run.progress = run.chooser.Progress(goal);
    LetGo(run);
}

void AutoPlayer::Stand(Run& run, const std::optional<ZoneVolume>& volume, glm::vec3 position,
                       double now) {
    LetGo(run);
    const AutoGoal& goal = *run.goal;
    if (goal.kind == AutoGoalKind::FollowTarget) {
        if (now - run.standSince >= followStandSeconds) {
            run.chooser.Block(goal, now + followBlockSeconds);
            Reach(run, now);
        }
        return;
    }
    if (!volume || !volume->Contains(position, -kOutsideMargin)) {
        // Slid or pushed out: back in.
        HeadForGoal(run);
        return;
    }
    std::vector<std::int64_t> progress = run.chooser.Progress(goal);
    if (progress != run.progress) {
        run.progress = std::move(progress);
        run.lastProgress = now;
    }
    const PlayerController& player = *run.setup.player;
    if (player.IsInteracting()) {
        run.lastInteracting = now;
        return;
    }
    // A busy zone lets the player in once it is free; a supply is handed over on entry
    // whether the station is free or not.
    const bool waitsForZone = goal.kind != AutoGoalKind::DeliverSupply && !goal.zone->IsAwailable();
    if (waitsForZone || now - run.lastInteracting < retryEntrySeconds) {
        return;
    }
    // Free, and yet nothing going on: the zone's action ended (a desk served with nobody in
    // line) or the zone turned the player away on entry; either way only a new entry helps.
    if (run.entries >= maxEntries) {
        Drop(run, "the zone does nothing with the player", now);
        return;
    }
    ++run.entries;
    StartStepOut(run, *volume, position);
}

void AutoPlayer::StepOut(Run& run, const std::optional<ZoneVolume>& volume, glm::vec3 position,
                         double now) {
    const PathWalker::Step step = run.walker.Update(position, now);
    if (run.walker.RemainingDistance() < run.bestDistance - kProgressMetres) {
        run.bestDistance = run.walker.RemainingDistance();
        run.lastProgress = now;
    }
    const bool out = !volume || !volume->Contains(position, -kOutsideMargin);
    if (!out && !step.arrived && !run.walker.IsUnreachable()) {
        Steer(run, step);
        return;
    }
    if (run.goal->kind == AutoGoalKind::Leave) {
        Reach(run, now);
        return;
    }
    HeadForGoal(run);
}

void AutoPlayer::HeadForGoal(Run& run) {
    run.phase = Phase::Walking;
    run.bestDistance = kNoDistance;
    run.pressSince = -1.0;
    run.walker.SetDestination(GoalPoint(*run.goal));
}

void AutoPlayer::StartStepOut(Run& run, const ZoneVolume& volume, glm::vec3 position) {
    const glm::vec3 center = volume.Center();
    glm::vec2 away(position.x - center.x, position.z - center.z);
    if (glm::length(away) < 0.1f) {
        const float angle = glm::radians(GetScene().GetRandom().Range(0.0f, 360.0f));
        away = {std::cos(angle), std::sin(angle)};
    }
    const std::vector<BaseActionZone*> zones = run.chooser.AllZones();
    glm::vec3 chosen = volume.ExitPoint(away, stepOutClearance);
    for (float turn : kStepOffTurns) {
        const glm::vec3 point = volume.ExitPoint(Turned(away, turn), stepOutClearance);
        if (!run.nav->FindNearestPoint(point, kStepOffExtents).IsOk()) {
            continue;
        }
        const bool inAnother = std::any_of(zones.begin(), zones.end(), [&](BaseActionZone* zone) {
            const std::optional<ZoneVolume> other = ZoneVolume::Of(*zone);
            return other && other->Contains(point, -kOutsideMargin);
        });
        if (!inAnother) {
            chosen = point;
            break;
        }
    }
    run.phase = Phase::SteppingOut;
    run.bestDistance = kNoDistance;
    run.walker.SetDestination(chosen);
}

void AutoPlayer::Reach(Run& run, double now) {
    const AutoGoal goal = *run.goal;
    run.goal.reset();
    run.walker.Stop();
    run.nextChoose = now;
    run.chooser.Reached(goal);
    ++run.reached;
    OnGoalReached.Invoke(goal);
}

void AutoPlayer::Drop(Run& run, const std::string& reason, double now) {
    const AutoGoal goal = *run.goal;
    run.goal.reset();
    run.walker.Stop();
    run.nextChoose = now;
    const double blocked = run.chooser.GiveUp(goal, now, blockSeconds);
    ++run.dropped;
    GetScene().GetLog().Info(fmt::format("AutoPlayer: gave up {}: {}; not again for {} s",
                                         goal.Describe(), reason, blocked));
    OnGoalDropped.Invoke(goal, reason);
}

void AutoPlayer::Abandon(Run& run, double now) {
    run.goal.reset();
    run.walker.Stop();
    run.nextChoose = now;
}

std::optional<AutoGoal> AutoPlayer::LeaveGoal(const Run& run, glm::vec3 position) const {
    // Standing still on a purchase area spends the wallet on it.
    for (BuyArea* area : run.chooser.AllAreas()) {
        if (!GoalChooser::IsForSale(area)) {
            continue;
        }
        if (const std::optional<ZoneVolume> volume = ZoneVolume::Of(*area);
            volume && volume->Contains(position, -kOutsideMargin)) {
            AutoGoal leave;
            leave.kind = AutoGoalKind::Leave;
            leave.zone = area;
            return leave;
        }
    }
    return std::nullopt;
}

glm::vec3 AutoPlayer::GoalPoint(const AutoGoal& goal) const {
    if (goal.target != nullptr) {
        return goal.target->GetPosition();
    }
    if (goal.zone == nullptr) {
        return glm::vec3(0.0f);
    }
    if (const std::optional<ZoneVolume> volume = ZoneVolume::Of(*goal.zone)) {
        return volume->Center();
    }
    return goal.zone->GetTransform().GetPosition();
}

void AutoPlayer::Shop(Run& run) {
    AssistantScreen* screen = run.setup.assistantScreen;
    Game::Metagame::PlayerMoneyController* wallet =
        Game::UI::GlobalCanvasController::PlayerMoneyController();
    if (screen == nullptr || wallet == nullptr || !run.chooser.MaySpendFreely()) {
        return;
    }
    // Only the levels the button lists a price for: past them every level costs the last
    // price again, and buying on and on would leave nothing for the clinic.
    BuyButton* cheapest = nullptr;
    int cheapestPrice = 0;
    for (BuyButton* button : {screen->paymentButton, screen->assistentButton}) {
        if (button == nullptr) {
            continue;
        }
        const std::optional<int> price = button->Price();
        if (!price || button->HandledLevel() + 1 >= static_cast<int>(button->costs.size())) {
            continue;
        }
        if (cheapest == nullptr || *price < cheapestPrice) {
            cheapest = button;
            cheapestPrice = *price;
        }
    }
    // The areas come first: what one for sale still costs stays in the wallet.
    const int reserve = run.chooser.CheapestAreaForSale().value_or(0);
    if (cheapest == nullptr || wallet->PlayerMoneyCount() < cheapestPrice + reserve) {
        return;
    }
    const int levelBefore = cheapest->HandledLevel();
    cheapest->BuyClick();
    if (cheapest->HandledLevel() != levelBefore) {
        ++run.purchases;
        GetScene().GetLog().Info(fmt::format("AutoPlayer: bought level {} on the assistant screen",
                                             cheapest->HandledLevel()));
    }
}

void AutoPlayer::Steer(Run& run, const PathWalker::Step& step) {
    if (step.deflection <= 0.0f || glm::length(step.direction) < 1e-4f) {
        LetGo(run);
        return;
    }
    // The character's mover turns the stick by the camera's heading; turning the wanted
    // world direction back by it gives the push that walks that way.
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    const float heading = camera != nullptr ? camera->Heading() : 0.0f;
    const glm::quat back = glm::angleAxis(glm::radians(-heading), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 push = back * glm::vec3(step.direction.x, 0.0f, step.direction.y);
    engine::JoystickScriptDriver& stick = *run.setup.stick;
    stick.SetDirection(glm::vec2(push.x, push.z) * step.deflection);
    if (!stick.HoldsJoystick()) {
        stick.Begin();
    }
}

void AutoPlayer::LetGo(Run& run) {
    engine::JoystickScriptDriver& stick = *run.setup.stick;
    if (stick.HoldsJoystick()) {
        stick.End();
    }
}

glm::vec3 AutoPlayer::PlayerPosition(const Run& run) const {
    return run.setup.player->GetTransform().GetPosition();
}
