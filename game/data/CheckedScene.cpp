/*
 * Defines the checked scene's default constructor, move operations and destructor, all with their
 * default behaviour.
 */
#include "game/data/CheckedScene.h"

namespace Game::SceneData {

CheckedScene::CheckedScene() = default;
CheckedScene::CheckedScene(CheckedScene&&) noexcept = default;
CheckedScene& CheckedScene::operator=(CheckedScene&&) noexcept = default;
CheckedScene::~CheckedScene() = default;

}  // namespace Game::SceneData
