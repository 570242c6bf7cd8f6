#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/FramePhases.h"
#include "engine/loop/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine::test {

// Where the frame loop is: which hook or resume pass runs, in which frame and after how
// many physics steps. FixedUpdate and Update are the behaviours' hooks, the others the
// scheduler's resume passes.
enum class Stage { Setup, FixedUpdate, PhysicsStep, Update, Frame, EndOfFrame };

struct Moment {
    std::int64_t frame = 0;  // Time::frameCount
    Stage stage = Stage::Setup;
    std::int64_t step = 0;  // physics steps begun so far

    bool operator==(const Moment&) const = default;
    std::string ToString() const;
};

// Drives a scheduler the way a scene does, with the engine's own frame loop: every frame
// of 0.25 s holds two physics steps of 0.125 s, each running the fixedUpdate hook and then
// Resume(PhysicsStep); then the update hook and Resume(Frame); then Resume(EndOfFrame).
// The trace is declared before the scheduler so that frames destroyed with it can still
// write to it.
class RoutineFrames : public FramePhases {
public:
    static constexpr float kFrameSeconds = 0.25f;

    RoutineFrames() { time.fixedDeltaTime = 0.125f; }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(kFrameSeconds);
        }
    }
    Moment Now() const { return {time.frameCount, stage, steps}; }
    // Appends "text @moment" to the trace.
    void Log(const std::string& text) { trace.push_back(text + " @" + Now().ToString()); }

    RoutineHandle Start(Routine routine) { return scheduler.Start(std::move(routine), this); }

    void BeginFrame() override {}
    void PhysicsStep() override {
        ++steps;
        stage = Stage::FixedUpdate;
        if (fixedUpdate) {
            fixedUpdate();
        }
        stage = Stage::PhysicsStep;
        scheduler.Resume(RoutinePhase::PhysicsStep);
    }
    void Update() override {
        stage = Stage::Update;
        if (update) {
            update();
        }
        stage = Stage::Frame;
        scheduler.Resume(RoutinePhase::Frame);
    }
    void LateUpdate() override {}
    void Render() override {}
    void EndFrame() override {
        stage = Stage::EndOfFrame;
        scheduler.Resume(RoutinePhase::EndOfFrame);
    }

    std::vector<std::string> trace;
    std::function<void()> fixedUpdate;  // game code in every physics step, before its resume pass
    std::function<void()> update;       // game code in every frame, before the Frame pass
    Time time;
    RoutineScheduler scheduler{time};
    FrameLoop loop{*this, time};
    Stage stage = Stage::Setup;
    std::int64_t steps = 0;
};

inline std::string Moment::ToString() const {
    static constexpr const char* kNames[] = {"Setup",  "FixedUpdate", "PhysicsStep",
                                             "Update", "Frame",       "EndOfFrame"};
    std::string text = std::to_string(frame) + ":" + kNames[static_cast<int>(stage)];
    if (stage == Stage::FixedUpdate || stage == Stage::PhysicsStep) {
        text += "#" + std::to_string(step);
    }
    return text;
}

inline void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.ToString();
}

// Writes "<name> destroyed" to a trace when the frame holding it goes.
class FrameGuard {
public:
    FrameGuard(std::vector<std::string>& trace, std::string name)
        : _trace(trace), _name(std::move(name)) {}
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { _trace.push_back(_name + " destroyed"); }

private:
    std::vector<std::string>& _trace;
    std::string _name;
};

// Stops another routine when the frame holding it goes.
class StopOnDestroy {
public:
    StopOnDestroy(RoutineScheduler& scheduler, RoutineHandle& other)
        : _scheduler(scheduler), _other(other) {}
    StopOnDestroy(const StopOnDestroy&) = delete;
    StopOnDestroy& operator=(const StopOnDestroy&) = delete;
    ~StopOnDestroy() { _scheduler.Stop(_other); }

private:
    RoutineScheduler& _scheduler;
    RoutineHandle& _other;
};

// Logs "<name> begin", awaits the wait, logs "<name> end".
inline Routine AwaitRoutine(RoutineFrames& frames, std::string name, RoutineWait wait) {
    frames.Log(name + " begin");
    co_await wait;
    frames.Log(name + " end");
}

// Logs "<name> <i>" every frame, forever.
inline Routine TickRoutine(RoutineFrames& frames, std::string name) {
    for (int i = 1;; ++i) {
        co_await NextFrame();
        frames.Log(name + " " + std::to_string(i));
    }
}

}  // namespace engine::test
