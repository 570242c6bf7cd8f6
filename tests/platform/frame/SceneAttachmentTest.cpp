// A scene attached to a front end and let go of again: input, pause, haptics and the frame
// drawer wired, then unwired in an order that lets nothing held reach what is going. The
// frame drawer needs a GL context: ctest runs this under Xvfb, with Mesa's software renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickDragDriver.h"
#include "engine/object/SceneModule.h"
#include "platform/frame/SceneAttachment.h"

namespace {

using frontend::SceneAttachment;
using frontend::WindowGeometry;

// What happened, in order, as the scene's fakes saw it.
class Journal final : public engine::SceneModule {
public:
    using SceneModule::SceneModule;
    // The fakes of one scene all append here, so a single comparison checks the order of events
    // across the backend and the input.
    std::vector<std::string> entries;
};

class RecordingBackend final : public engine::HapticsBackend {
public:
    // Only a reference is kept, and the destructor still writes through it, so the scene holding
    // the journal must outlive the backend. The tests declare their scenes before the attachment
    // for this reason.
    explicit RecordingBackend(Journal& journal) : _journal(journal) {}
    // Being destroyed is the only sign that the attachment has dropped the backend, so it gets an
    // entry of its own.
    ~RecordingBackend() override { _journal.entries.push_back("backend gone"); }
    void Play(engine::HapticKind) override { _journal.entries.push_back("vibrated"); }

private:
    Journal& _journal;
};

// A platform's input as the attachment needs it: made on the scene's joystick, let go of.
class FakeInput {
public:
    // Both members come from the scene and are held by reference, so this input must be destroyed
    // before the scene is.
    explicit FakeInput(engine::Scene& scene)
        : _drag(scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickDragDriver>()),
          _journal(scene.GetModule<Journal>()) {
        _journal.entries.push_back("input made");
    }
    ~FakeInput() { _journal.entries.push_back("input gone"); }
    // Kept apart from the destructor's entry, so a test can tell that the input was released while
    // it was still alive.
    void ReleaseAll() { _journal.entries.push_back("released"); }
    engine::JoystickDragDriver& GetDragDriver() const { return _drag; }

private:
    engine::JoystickDragDriver& _drag;
    Journal& _journal;
};

// Gives each test a hidden window with a current OpenGL 3.3 core context and a frame drawer
// initialised on it. Scenes and attachments are locals of the tests, so they are gone before
// TearDown takes the drawer away.
class SceneAttachmentTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL reads these attributes when it creates the window and the context; set later, they
        // would not affect either.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        _window =
            SDL_CreateWindow("scene attachment", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _context = SDL_GL_CreateContext(_window);
        ASSERT_NE(_context, nullptr) << SDL_GetError();
        // Comes after the context, which SDL makes current as it creates it, because Init needs
        // one to work with.
        frame = std::make_unique<frontend::FrameDrawer>();
        const engine::Status ready = frame->Init();
        ASSERT_TRUE(ready) << (ready ? "" : ready.Error());
    }

    void TearDown() override {
        // The drawer goes first, while the context it was initialised on still exists.
        frame.reset();
        // A failed assertion in SetUp returns early but TearDown still runs, so the context and
        // the window may each be null here.
        if (_context != nullptr) {
            SDL_GL_DeleteContext(_context);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        SDL_Quit();
    }

    std::vector<std::string>& Entries(engine::Scene& scene) {
        return scene.GetModule<Journal>().entries;
    }
    // Looks up the same journal as Entries and FakeInput do. Making the backend writes no entry,
    // so a test's list starts with the input.
    static std::unique_ptr<engine::HapticsBackend> Backend(engine::Scene& scene) {
        return std::make_unique<RecordingBackend>(scene.GetModule<Journal>());
    }

    std::unique_ptr<frontend::FrameDrawer> frame;

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

TEST_F(SceneAttachmentTest, AttachingWiresTheSceneAndFitsItToTheWindow) {
    engine::Scene scene;
    SceneAttachment<FakeInput> attached(*frame);
    EXPECT_EQ(attached.GetScene(), nullptr);
    EXPECT_FALSE(attached.IsPaused());

    attached.Attach(scene, WindowGeometry({1080, 1920}, {1080, 1920}), true, Backend(scene),
                    nullptr, nullptr);
    EXPECT_EQ(attached.GetScene(), &scene);
    ASSERT_NE(attached.GetInput(), nullptr);
    ASSERT_NE(attached.GetPause(), nullptr);
    // The test never calls Fit itself, so this radius shows that Attach already fitted the
    // joystick to the window it was given.
    EXPECT_FLOAT_EQ(scene.GetModule<engine::Joystick>().handleRadius, 150.0f);

    // The call goes through the scene's plugin, not straight to the fake, so the entry proves that
    // Attach connected the two.
    scene.GetModule<engine::HapticsPlugin>().Vibrate(engine::HapticKind::Selection);
    EXPECT_EQ(Entries(scene), (std::vector<std::string>{"input made", "vibrated"}));

    attached.GetPause()->Minimised();
    EXPECT_TRUE(attached.IsPaused());
}

TEST_F(SceneAttachmentTest, DetachingSilencesTheBackendBeforeLettingGoOfTheInput) {
    engine::Scene scene;
    SceneAttachment<FakeInput> attached(*frame);
    attached.Attach(scene, WindowGeometry(), true, Backend(scene), nullptr, nullptr);
    attached.Detach();
    // The backend goes first, so nothing that letting go of the input sets off can still vibrate;
    // the input is then released before it is destroyed.
    EXPECT_EQ(Entries(scene),
              (std::vector<std::string>{"input made", "backend gone", "released", "input gone"}));
    EXPECT_EQ(attached.GetScene(), nullptr);
    EXPECT_EQ(attached.GetInput(), nullptr);
    EXPECT_EQ(attached.GetPause(), nullptr);

    // Nothing is attached: detaching and fitting again do nothing.
    attached.Detach();
    // A marker unlike the 150 that this window size gives: if Fit still reached the detached
    // scene, the 5 would be overwritten.
    scene.GetModule<engine::Joystick>().handleRadius = 5.0f;
    attached.Fit(WindowGeometry({1080, 1920}, {1080, 1920}));
    EXPECT_FLOAT_EQ(scene.GetModule<engine::Joystick>().handleRadius, 5.0f);
    // Still the four entries from the first Detach, so the second one released nothing twice.
    EXPECT_EQ(Entries(scene).size(), 4u);
}

TEST_F(SceneAttachmentTest, ANewSceneReplacesTheOldOneAndTheLastGoesWithTheAttachment) {
    // Both scenes live outside the block, so their journals can still be read once the attachment
    // is destroyed.
    engine::Scene first;
    engine::Scene second;
    {
        SceneAttachment<FakeInput> attached(*frame);
        // Screenshots and benchmarks: the window's focus must not pause them.
        attached.Attach(first, WindowGeometry(), false, Backend(first), nullptr, nullptr);
        // Passing false leaves no pause object at all, and IsPaused must answer false without one.
        EXPECT_EQ(attached.GetPause(), nullptr);
        EXPECT_FALSE(attached.IsPaused());

        // No Detach comes before this: attaching the second scene must itself let go of the first,
        // in the same order as an explicit Detach.
        attached.Attach(second, WindowGeometry(), true, Backend(second), nullptr, nullptr);
        EXPECT_EQ(attached.GetScene(), &second);
        EXPECT_EQ(Entries(first), (std::vector<std::string>{"input made", "backend gone",
                                                            "released", "input gone"}));
    }
    // Nothing detached the second scene by hand; the end of the block destroyed the attachment,
    // and that alone must produce the full sequence.
    EXPECT_EQ(Entries(second),
              (std::vector<std::string>{"input made", "backend gone", "released", "input gone"}));
}

}  // namespace
