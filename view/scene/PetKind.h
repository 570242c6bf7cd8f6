#pragma once

namespace frontend {

// The kinds of pet the view tells apart. The game has its own enumeration of them; the
// presenter (ScenePresenter) translates, so the view needs none of the game's headers.
enum class PetKind { Cat, Dog, Pig, Rabbit };

}  // namespace frontend
