/*
 * Tells the component registry how scene files spell the screen components and their settings.
 * Each registration ties a type name to a class and each setting key to a member of it, so the
 * loader can fill that member from JSON. Settings marked Required are a load problem when missing,
 * while the others may stay unset. The quoted names are part of the file format: changing one
 * breaks the scene files that use it, whereas a C++ member can be renamed freely as long as its
 * string stays.
 */
#include "game/data/ScreenTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiToggle.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/EngineTypes.h"
#include "game/data/ValueReader.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/CutOutMask.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/HiddenDuringAvatarChoice.h"
#include "game/flow/screens/LeaderboardScreen.h"
#include "game/flow/screens/LeaderboardTable.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/services/cameras/VirtualCameraController.h"

namespace Game::SceneData {

using Game::UI::ChooseScreenUI;
using Game::UI::GlobalCanvasController;
using Game::UI::LeaderboardScreen;
using Game::UI::SettingWindow;
using Korvan::UI::CutOutMask;
using Korvan::UI::ToggleUIController;

void RegisterScreenTypes(ComponentRegistry& registry) {
    using G = GlobalCanvasController;
    // The canvas root refers to the other screens by component, so a scene file has to give the
    // ids of the money controller, the avatar choice, the assistant screen and the leaderboard.
    // The transition, the base content, the settings window and the show and hide buttons can be
    // left out.
    registry.Add<G>("GlobalCanvasController")
        .Settings({
            Field("playerMoneyController", &G::playerMoneyController).Required(),
            Field("transitionAnimation", &G::transitionAnimation),
            Field("chooseScreenUI", &G::chooseScreenUI).Required(),
            Field("assistantScreen", &G::assistantScreen).Required(),
            Field("baseContent", &G::baseContent),
            // Opened once the tutorial is over, so a running game always needs it.
            Field("leaderboardScreen", &G::leaderboardScreen).Required(),
            Field("settingWindow", &G::settingWindow),
            Field("showScreenButton", &G::showScreenButton),
            Field("hideScreenButton", &G::hideScreenButton),
        });
    // Without its buttons a first launch could never be answered.
    registry.Add<ChooseScreenUI>("ChooseScreenUI")
        .Settings({
            Field("hideAnimation", &ChooseScreenUI::hideAnimation),
            Field("maleButton", &ChooseScreenUI::maleButton).Required(),
            Field("femaleButton", &ChooseScreenUI::femaleButton).Required(),
        });
    // Only the vibration switch has to be there; a window without an animation, buttons or
    // backdrop still loads.
    registry.Add<SettingWindow>("SettingWindow")
        .Settings({
            Field("taptickEnable", &SettingWindow::taptickEnable).Required(),
            Field("showAnimation", &SettingWindow::showAnimation),
            Field("openButton", &SettingWindow::openButton),
            Field("closeButton", &SettingWindow::closeButton),
            Field("backdrop", &SettingWindow::backdrop),
        });
    // The toggle is required because it is what the controller handles; either state object may be
    // missing, for a switch that shows something in one state only.
    registry.Add<ToggleUIController>("ToggleUIController")
        .Settings({
            Field("handledToggle", &ToggleUIController::handledToggle).Required(),
            Field("onState", &ToggleUIController::onState),
            Field("offState", &ToggleUIController::offState),
        });
    // Nothing is required here, so an entry with no settings at all loads without a problem.
    registry.Add<LeaderboardScreen>("LeaderboardScreen")
        .Settings({
            Field("showAnimation", &LeaderboardScreen::showAnimation),
            Field("closeButton", &LeaderboardScreen::closeButton),
        });
    using H = Game::UI::HiddenDuringAvatarChoice;
    // The list of objects may be left out, but the choice screen they depend on may not.
    registry.Add<H>("HiddenDuringAvatarChoice")
        .Settings({
            Field("chooseScreen", &H::chooseScreen).Required(),
            Field("objects", &H::objects),
        });
    using T = Game::UI::LeaderboardTable;
    // The name and score cells and the score key are required. Plates, clinic names and scores,
    // the player's name and both colours are optional and otherwise keep the defaults of the
    // class.
    registry.Add<T>("LeaderboardTable")
        .Settings({
            Field("rowNames", &T::rowNames).Required(),
            Field("rowScores", &T::rowScores).Required(),
            Field("rowPlates", &T::rowPlates),
            Field("clinicNames", &T::clinicNames),
            Field("clinicScores", &T::clinicScores),
            Field("playerName", &T::playerName),
            Field("scoreKey", &T::scoreKey).Required(),
            Field("playerColour", &T::playerColour),
            Field("otherColour", &T::otherColour),
        });
    // The shared image fields go into the same list as the mask, so a file sets both kinds of key
    // side by side in one "settings" object.
    registry.Add<CutOutMask>("CutOutMask")
        .Settings({UiImageFields(), Field("mask", &CutOutMask::mask)});

    // Each camera left unset is skipped with an error in the log; a headless run needs none.
    using V = VirtualCameraController;
    registry.Add<V>("VirtualCameraController")
        .Settings({
            Field("brain", &V::brain),
            Field("chooseCamera", &V::chooseCamera),
            Field("idleCamera", &V::idleCamera),
        });
}

}  // namespace Game::SceneData
