#include "app/web/WebRun.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>

#include "app/session/AppOptions.h"
#include "app/session/GameSession.h"
#include "engine/object/GameObject.h"
#include "game/base/gamedata/StoredKeys.h"
#include "platform/web/WebFrontEnd.h"
#include "platform/web/WebPage.h"
#include "view/clinic/ClinicCanvasPresenter.h"
#include "view/clinic/ClinicScenePresenter.h"

namespace app {

namespace {

namespace Keys = Korvan::GameData::PPSave::StoredKeys;

// The save reaches the browser's storage at most this long after a write: the page flushes
// between frames, never inside one (a frame may be mid-transaction).
constexpr double kFlushSeconds = 1.0;

// Everything one page runs: the canvas, the game, the presenters the view reads it through.
// The browser calls Frame once per animation frame for the page's whole life.
class PagePlay {
public:
    PagePlay(std::unique_ptr<frontend::WebFrontEnd> page, std::unique_ptr<GameSession> game)
        : _page(std::move(page)), _game(std::move(game)) {
        _page->Attach(_game->GetScene(), &_worldPresenter, &_canvasPresenter);
        _last = emscripten_get_now();
        _lastFlush = _last;
    }

    static void Frame(void* self) { static_cast<PagePlay*>(self)->RunFrame(); }

private:
    void RunFrame() {
        const double now = emscripten_get_now();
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

    // The test hook's read-only view of the game.
    void Publish() {
        engine::Scene& scene = _game->GetScene();
        const engine::GameObject* player = scene.Find("Player");
        const glm::vec3 at =
            player != nullptr ? player->GetTransform().GetPosition() : glm::vec3(0.0f);
        const engine::SettingsStore& store = scene.GetStore();
        frontend::WebPage::PublishState(fmt::format(
            R"({{"player":[{},{},{}],"wallet":{},"tutorialStep":{},"gameTime":{},"paused":{}}})",
            at.x, at.y, at.z, store.GetInt(Keys::kMoneyCount), store.GetInt(Keys::kTutorialStep),
            scene.GetTime().time, _page->IsPaused()));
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
    // The page owns the game from here to its end: the browser runs the frames after main
    // has returned, and closing the tab ends it all at once (the pause on hiding has saved).
    auto play = std::make_unique<PagePlay>(std::move(page), std::move(session).Value());
    emscripten_set_main_loop_arg(&PagePlay::Frame, play.release(), 0, EM_FALSE);
    return 0;
}

}  // namespace app
