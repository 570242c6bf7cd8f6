#pragma once

namespace engine {
class Scene;
}

namespace frontend {

struct SceneCast;

// What the world view asks of the game. The engine's components say how each thing looks
// (shapes, animators, outlines, faces, outfits), but only the game knows which object is a
// person's or a pet's model, what kind of pet it is and which care effect it shows. The
// view does not look for the game's classes itself: the application hands it a presenter,
// the one place that knows both, so the view builds on the engine alone, any platform can
// reuse it, and a change to a game class never reaches the renderer. Without a presenter
// the view draws every shape, unposed.
class ScenePresenter {
public:
    virtual ~ScenePresenter() = default;

    // Fills `cast` (empty on entry) with the scene's people and pets as they are now. Called
    // once per drawn frame, before the scene is walked.
    virtual void Cast(const engine::Scene& scene, SceneCast& cast) const = 0;
};

}  // namespace frontend
