#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "game/autoplay/AutoGoal.h"
#include "game/autoplay/AutoPlayerSetup.h"
#include "game/autoplay/PathWalker.h"

class ZoneVolume;

// The scripted player of demo runs and end-to-end tests. It plays as a person would, with
// the joystick only: it reads what it carries, what the tutorial asks, what the clinic
// lacks and what the wallet holds (GoalChooser), walks to the zone that needs it along a
// path of the navigation mesh (PathWalker), and stands still in the zone's volume until the
// zone's action has done its work. The one press it makes besides is the assistant screen's
// buy button, the same operation a click on it calls: once the tutorial is over (its money
// goes where the steps say until then), for the levels the buttons list prices for, and
// only with money to spare beyond the cheapest purchase area for sale.
//
// It never gets stuck for good: a goal no path leads to, or one during which nothing moves
// for giveUpSeconds (no step nearer, no change in what it waits for), is dropped and kept
// out of the choice for blockSeconds, longer each time the same goal fails again. A zone
// that should have taken the player but did not (its action ended early, or it refused the
// player on entry) is left and entered again, up to maxEntries times. Everything runs on
// the game clock and the scene's random numbers, so a seed gives the same game twice.
//
// An owner adds it and calls Init once the game is set up (the headless app with
// --autoplay); before Init it does nothing.
class AutoPlayer final : public engine::Cloneable<AutoPlayer> {
public:
    AutoPlayer();
    // A copy takes the settings only: it plays once it has its own Init.
    AutoPlayer(const AutoPlayer& other);
    ~AutoPlayer() override;

    // Starts playing with what the setup gives (player, registry and stick must be set).
    // A second call starts over with the new setup.
    void Init(const AutoPlayerSetup& setup);
    bool IsInited() const { return *_run != nullptr; }

    // The goal being pursued, or null.
    const AutoGoal* CurrentGoal() const;
    // Goals reached and given up so far, and presses on the assistant screen.
    int GoalsReached() const;
    int GoalsDropped() const;
    int ScreenPurchases() const;

    engine::Event<const AutoGoal&> OnGoalBegin;
    engine::Event<const AutoGoal&> OnGoalReached;
    // A goal was given up: the goal and why.
    engine::Event<const AutoGoal&, const std::string&> OnGoalDropped;

    void Update() override;
    // Lets go of the stick.
    void OnDisable() override;
    void OnDestroy() override;

    // Settings, set per instance (the scene references come through Init).
    // Game seconds without progress after which a goal is given up, > 0.
    float giveUpSeconds = 15.0f;
    // Game seconds a goal given up is left out of the choice, >= 0; doubled for each time
    // in a row the same goal was given up before (GoalChooser::GiveUp).
    float blockSeconds = 10.0f;
    // Game seconds between two looks for something better while only filling time, > 0.
    float rechooseSeconds = 1.0f;
    // Game seconds between two looks at the assistant screen, > 0.
    float shopSeconds = 1.0f;
    // Game seconds standing in a free zone that does nothing with the player before it is
    // left and entered again, > 0.
    float retryEntrySeconds = 0.6f;
    // Times a zone is entered again before the goal is given up, >= 0.
    int maxEntries = 3;
    // Stock units at or below which a station or pen is topped up when nothing is more
    // pressing, >= 0; taken at Init.
    int lowStock = 3;
    // Notes on the cash desk's table worth collecting before the next pet, >= 1; taken at
    // Init.
    int collectNotes = 4;
    // Metres from the tutorial's marker at which it counts as reached, > 0.
    float followDistance = 1.0f;
    // Game seconds spent at the tutorial's marker, and then away from it, >= 0.
    float followStandSeconds = 3.0f;
    float followBlockSeconds = 20.0f;
    // Metres beyond a zone's side the player steps to when leaving it, > 0.
    float stepOutClearance = 1.0f;

private:
    enum class Phase {
        Walking,      // on the way to the goal's zone
        Standing,     // in the zone, stick released, waiting for its work
        SteppingOut,  // leaving the zone, to enter it again (or for good, for Leave)
    };
    struct Run;

    bool CanPlay(const Run& run) const;
    void Choose(Run& run, glm::vec3 position, double now);
    void Begin(Run& run, const AutoGoal& goal, glm::vec3 position, double now);
    void Pursue(Run& run, glm::vec3 position, double now);
    void Walk(Run& run, const std::optional<ZoneVolume>& volume, glm::vec3 position, double now);
    void Stand(Run& run, const std::optional<ZoneVolume>& volume, glm::vec3 position, double now);
    void StepOut(Run& run, const std::optional<ZoneVolume>& volume, glm::vec3 position, double now);
    // Walks (again) for the goal's zone, from wherever the player is.
    void HeadForGoal(Run& run);
    void StartStepOut(Run& run, const ZoneVolume& volume, glm::vec3 position);
    // The goal left behind: reached, given up (and blocked) or pointless now.
    void Reach(Run& run, double now);
    void Drop(Run& run, const std::string& reason, double now);
    void Abandon(Run& run, double now);
    // A goal for getting off the purchase area the player stands on, if it stands on one.
    std::optional<AutoGoal> LeaveGoal(const Run& run, glm::vec3 position) const;
    glm::vec3 GoalPoint(const AutoGoal& goal) const;
    void Shop(Run& run);
    void Steer(Run& run, const PathWalker::Step& step);
    void LetGo(Run& run);
    glm::vec3 PlayerPosition(const Run& run) const;

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::unique_ptr<Run>> _run;
};
