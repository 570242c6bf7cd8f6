#pragma once

// The steps of the game's start-up, as GameManager raises them (OnStartUpStep), each just
// before it runs. A first launch runs OpenAvatarChoice to AwaitAvatar when the scene starts,
// then, once the player has picked an avatar, AvatarChosen, Spawner, Player, IdleCamera and
// TutorialBegin. A returning player's launch runs OpenAvatarChoice to Zones, then
// TutorialBegin, Spawner and Player, all when the scene starts.
enum class StartUpStep : int {
    OpenAvatarChoice = 0,  // the stored avatar choice is opened
    ScreenMessages = 1,    // the on-screen message panel
    Analytics = 2,         // session count, registration date, the analytics fan-out
    SessionTimer = 3,      // the play-time timer and the attribution sender
    Camera = 4,            // the first camera shot
    Canvas = 5,            // the canvas root and its screens
    ScreenPointer = 6,     // the tutorial's screen pointer (when the scene has one)
    Tutorial = 7,          // the tutorial runner
    Zones = 8,             // the zone registry
    AwaitAvatar = 9,       // first launch: listens for the pick, both avatars smile
    AvatarChosen = 10,     // first launch: the pick buzzes and is stored
    TutorialBegin = 11,    // the tutorial starts running its steps
    Spawner = 12,          // the visitor spawner
    Player = 13,           // the player character becomes controllable
    IdleCamera = 14,       // first launch: the camera blends to the play area
};
