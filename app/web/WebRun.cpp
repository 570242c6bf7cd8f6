#include "app/web/WebRun.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/session/AppOptions.h"
#include "app/session/GameSession.h"
#include "engine/input/Joystick.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/startup/GameManager.h"
#include "platform/web/WebFrameLoop.h"
#include "platform/web/WebFrontEnd.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebSurface.h"
#include "view/canvas/CanvasProjection.h"
#include "view/canvas/ElementPlacement.h"
#include "view/clinic/ClinicCanvasPresenter.h"
#include "view/clinic/ClinicScenePresenter.h"

namespace app {

namespace {

namespace Keys = Korvan::GameData::PPSave::StoredKeys;

// The save reaches the browser's storage at most this long after a write: the page flushes
// between frames, never inside one (a frame may be mid-transaction).
constexpr double kFlushSeconds = 1.0;

// Everything one page runs: the canvas, the game, the presenters the view reads it through.
// The browser calls RunFrame once per animation frame for the page's whole life.
class PagePlay {
public:
    PagePlay(std::unique_ptr<frontend::WebFrontEnd> page, std::unique_ptr<GameSession> game)
        : _page(std::move(page)), _game(std::move(game)) {
        _page->Attach(_game->GetScene(), &_worldPresenter, &_canvasPresenter);
        _page->SetNotice(&_game->GetNotice());
        _last = frontend::WebFrameLoop::NowMilliseconds();
        _lastFlush = _last;
    }

    void RunFrame() {
        const double now = frontend::WebFrameLoop::NowMilliseconds();
        if (_page->TakeResumed()) {
            _last = now;
        }
        const float seconds = static_cast<float>((now - _last) / 1000.0);
        _last = now;
        if (!_page->IsPaused()) {
            _game->RunFrame(seconds);
        }
        _page->Draw(seconds);
        Publish();
        if (now - _lastFlush >= kFlushSeconds * 1000.0) {
            _lastFlush = now;
            frontend::WebPage::FlushSave();
        }
    }

private:
    // Where a button's centre is on the page, CSS pixels from the canvas's top-left, as JSON.
    static std::string PagePoint(const engine::UiButton* button, glm::vec2 pageSize) {
        const engine::UiCanvas* canvas = button != nullptr ? button->GetCanvas() : nullptr;
        if (canvas == nullptr) {
            return "null";
        }
        // A button is laid out by the image it sits on, where it has one.
        const engine::UiImage* image = button->GetGameObject().GetComponent<engine::UiImage>();
        const engine::UiElement& shape =
            image != nullptr ? static_cast<const engine::UiElement&>(*image) : *button;
        const frontend::ElementPlacement placed =
            frontend::PlaceElement(shape, canvas->GetGameObject());
        const glm::vec2 point =
            frontend::Apply2D(frontend::ProjectScreenCanvas(*canvas, pageSize).toWindow,
                              frontend::Apply2D(placed.toCanvas, placed.rect.Center()));
        return fmt::format("[{},{}]", point.x, point.y);
    }

    // The avatar choice's buttons while the first launch waits for it, else null.
    std::string AvatarChoice() const {
        const auto* manager = _game->GetScene().FindObjectOfType<GameManager>();
        const auto* canvas = Game::UI::GlobalCanvasController::InstObj();
        if (manager == nullptr || manager->GetState() != GameManager::State::WaitingForAvatar ||
            canvas == nullptr || canvas->chooseScreenUI == nullptr) {
            return "null";
        }
        const glm::vec2 size = _page->GetSurface().Geometry().WindowSize();
        return fmt::format(R"({{"male":{},"female":{}}})",
                           PagePoint(canvas->chooseScreenUI->maleButton, size),
                           PagePoint(canvas->chooseScreenUI->femaleButton, size));
    }

    // The test hook's read-only view of the game.
    void Publish() {
        engine::Scene& scene = _game->GetScene();
        const engine::GameObject* player = scene.Find("Player");
        const glm::vec3 at =
            player != nullptr ? player->GetTransform().GetPosition() : glm::vec3(0.0f);
        const engine::SettingsStore& store = scene.GetStore();
        const engine::Joystick& stick = scene.GetModule<engine::Joystick>();
        frontend::WebPage::PublishState(fmt::format(
            R"({{"player":[{},{},{}],"wallet":{},"tutorialStep":{},"gameTime":{},"paused":{},)"
            R"("avatarChoice":{},"joystick":{{"dragging":{},"direction":[{},{}]}}}})",
            at.x, at.y, at.z, store.GetInt(Keys::kMoneyCount), store.GetInt(Keys::kTutorialStep),
            scene.GetTime().time, _page->IsPaused(), AvatarChoice(), stick.IsDragging(),
            stick.Direction().x, stick.Direction().y));
    }

    const frontend::ClinicScenePresenter _worldPresenter{};
    const frontend::ClinicCanvasPresenter _canvasPresenter{};
    std::unique_ptr<frontend::WebFrontEnd> _page;
    std::unique_ptr<GameSession> _game;
    double _last = 0.0;
    double _lastFlush = 0.0;
};

}  // namespace

int RunInPage(const AppOptions& options) {
    auto opened = frontend::WebFrontEnd::Open("#canvas");
    if (!opened) {
        frontend::WebPage::ShowProblem(opened.Error(), false);
        return 1;
    }
    std::unique_ptr<frontend::WebFrontEnd> page = std::move(opened).Value();
    auto session = GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "pawclinic: %s\n", session.Error().c_str());
        frontend::WebPage::ShowProblem(session.Error(), true);
        return 1;
    }
    // What opening did to the save (a new one, or a damaged one moved aside) is on the
    // browser's storage before the first frame.
    frontend::WebPage::FlushSave();
    // The frame loop owns the game from here to the page's end: the browser runs the frames
    // after main has returned, and closing the tab ends it all at once (the pause on hiding
    // has saved).
    auto play = std::make_shared<PagePlay>(std::move(page), std::move(session).Value());
    frontend::WebFrameLoop::Start([play] { play->RunFrame(); });
    return 0;
}

}  // namespace app
