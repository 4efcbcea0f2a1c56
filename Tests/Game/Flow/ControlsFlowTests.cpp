// The controls screen as a player meets it: from a main menu's settings, choose a cell, press
// the new key or pad button; a key already in use swaps; the choice survives a restart and
// drives the ship; "defaults" puts everything back.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UISystem.h"
#include "FlowTestKit.h"
#include "Game/Guns/GunBase.h"
#include "Global/Util/UI/UI_ControlsScreen.h"
#include "Player/ControlBindings.h"
#include "Player/PlayerActions.h"
#include "Player/PlayerController.h"
#include "Player/PlayerState.h"
#include "UI/InGamePauseScreen.h"
#include "UI/MainMenu.h"

namespace flowtest {
namespace {

using MenuState = MainMenu::EMainMenuState;
using EDevice = ControlBindings::EDevice;

class ControlsFlow : public FlowTest {
protected:
    bool Brakkus() const { return m_bBrakkus; }
    MainMenu* Menu() const { return Menu(Brakkus()); }
    MainMenu* Menu(bool bBrakkus) const {
        return bBrakkus ? Game()->GetMainMenuBrakkus() : Game()->GetMainMenuQuellan();
    }
    std::string Selected() {
        const eng::Selectable* s = Sys().ui.Selected();
        return s ? s->gameObject()->name : "<none>";
    }
    /// Taps `key` until `name` is selected; false after `limit` taps.
    bool StepTo(SDL_Scancode key, std::string_view name, int limit = 20) {
        for (int i = 0; i < limit && Selected() != name; ++i) TapKey(key, 2, 2);
        return Selected() == name;
    }
    UI_ControlsScreen* Screen() const {
        eng::GameObject* o = Menu()->gameObject()->transform().Find("Screen/Controls");
        return o ? o->GetComponent<UI_ControlsScreen>() : nullptr;
    }
    std::string CellText(std::string_view cell) const {
        eng::GameObject* o = Screen()->gameObject()->transform().Find("Panel/" + std::string(cell) + "/Label");
        const auto* text = o ? o->GetComponent<eng::UIText>() : nullptr;
        return text ? text->Text() : "<no cell>";
    }
    void ToMenu(bool bBrakkus) {
        BootToGameSelect();
        RunFrames(2);
        if (bBrakkus) TapKey(SDL_SCANCODE_RIGHT);
        TapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntilState(bBrakkus ? EGameStates::_BRAKKUS_MAINMENU_IN : EGameStates::_MAINMENU_IN, 2.0f));
        ASSERT_TRUE(RunUntil([&] { return Menu(bBrakkus)->GetMenuState() == MenuState::_IDLEIN_BUTTONS; }, 1.0f));
        RunFrames(2);
    }
    /// Settings, then its CONTROLS button beside BACK.
    void ToControls() {
        ToMenu(Brakkus());
        ASSERT_TRUE(StepTo(SDL_SCANCODE_DOWN, "SettingsButton"));
        TapKey(SDL_SCANCODE_RETURN, 2, 3);
        ASSERT_EQ(Menu()->GetMenuState(), MenuState::_IDLEIN_SETTINGS);
        ASSERT_TRUE(StepTo(SDL_SCANCODE_DOWN, "Back"));
        ASSERT_TRUE(StepTo(SDL_SCANCODE_RIGHT, "ControlsButton", 1)) << "straight from BACK";
        TapKey(SDL_SCANCODE_RETURN, 2, 3);
        ASSERT_TRUE(Screen()->gameObject()->ActiveInHierarchy());
        ASSERT_EQ(Selected(), "Key0");
    }
    /// Chooses `cell` and answers with `answer` (a key, or a pad button when `pad` is set).
    void Rebind(std::string_view cell, SDL_Scancode answer,
                SDL_GameControllerButton pad = SDL_CONTROLLER_BUTTON_INVALID) {
        ASSERT_TRUE(StepTo(SDL_SCANCODE_DOWN, "Key" + std::string(cell.substr(3))));
        if (cell.starts_with("Pad")) {
            ASSERT_TRUE(StepTo(SDL_SCANCODE_RIGHT, cell, 1));
        }
        TapKey(SDL_SCANCODE_RETURN, 3, 3);
        ASSERT_TRUE(Screen()->IsCapturing());
        EXPECT_EQ(CellText(cell), pad == SDL_CONTROLLER_BUTTON_INVALID ? "PRESS A KEY" : "PRESS A BUTTON");
        if (pad == SDL_CONTROLLER_BUTTON_INVALID) TapKey(answer, 4, 3);
        else TapPad(pad, 4, 3);
        ASSERT_FALSE(Screen()->IsCapturing());
        EXPECT_EQ(Selected(), std::string(cell)) << "the answer neither moved nor chose";
        // Back to the keyboard column's top for the next one.
        StepTo(SDL_SCANCODE_LEFT, "Key" + std::string(cell.substr(3)), 2);
        StepTo(SDL_SCANCODE_UP, "Key0");
    }
    /// From boot into a Brakkus wave where the ship may move.
    void ToBrakkusPlay() {
        ToMenu(true);
        TapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
        ASSERT_TRUE(RunUntil([] { return GameMode::CanPause(); }, 4.0f));
        RunFrames(2);
    }
    PlayerController* Ship() const { return static_cast<PlayerController*>(Game()->GetPlayerController()); }
    eng::Vec2 ShipAt() const { return Ship()->transform().Position().xy(); }
    /// How far the ship goes while `key` is held for half a second.
    eng::Vec2 MoveWhileHeld(SDL_Scancode key) {
        const eng::Vec2 from = ShipAt();
        KeyDown(key);
        RunFrames(30);
        const eng::Vec2 moved = ShipAt() - from;
        KeyUp(key);
        RunFrames(2);
        return moved;
    }
    eng::Vec2 FireWhileHeld(SDL_Scancode key) {
        KeyDown(key);
        RunFrames(5);
        const auto* state = static_cast<PlayerState*>(Game()->GetPlayerState());
        const GunBase* gun = state ? state->GetEquippedWeapon() : nullptr;
        const eng::Vec2 fire = gun && gun->m_bCanFire ? gun->m_vFireDirection : eng::Vec2{};
        KeyUp(key);
        RunFrames(2);
        return fire;
    }
    bool m_bBrakkus = true;
};

/// The same on both main menus.
class ControlsFlowTest : public ControlsFlow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ControlsFlow::SetUp();
        m_bBrakkus = GetParam();
    }
};

TEST_P(ControlsFlowTest, RebindingSurvivesARestartAndDrivesTheShip) {
    ToControls();
    EXPECT_EQ(CellText("Key3"), "D");
    EXPECT_EQ(CellText("Pad8"), "START");
    Rebind("Key3", SDL_SCANCODE_L);                                 // move right: a free key
    Rebind("Key0", SDL_SCANCODE_S);                                 // move up: move down's key, swapped
    Rebind("Key4", SDL_SCANCODE_I);                                 // fire up
    Rebind("Pad8", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_X);  // pause on the pad
    EXPECT_EQ(CellText("Key3"), "L");
    EXPECT_EQ(CellText("Key0"), "S");
    EXPECT_EQ(CellText("Key1"), "W") << "move down took move up's old key";
    EXPECT_EQ(CellText("Pad8"), "X");
    // Escape leaves the controls for the settings, not the settings for the menu.
    TapKey(SDL_SCANCODE_ESCAPE, 2, 3);
    EXPECT_FALSE(Screen()->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Menu()->GetMenuState(), MenuState::_IDLEIN_SETTINGS);
    const eng::Selectable* selected = eng::UISystem::Current()->Selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->gameObject()->name, "ControlsButton") << "back on the button that opened the screen";

    Restart();
    ToBrakkusPlay();
    EXPECT_GT(MoveWhileHeld(SDL_SCANCODE_L).x, 0.2f);
    EXPECT_LT(MoveWhileHeld(SDL_SCANCODE_D).Length(), 1e-4f) << "the old key is free now";
    EXPECT_GT(MoveWhileHeld(SDL_SCANCODE_S).y, 0.2f) << "S moves up";
    EXPECT_LT(MoveWhileHeld(SDL_SCANCODE_W).y, -0.2f) << "W moves down";
    const eng::Vec2 fire = FireWhileHeld(SDL_SCANCODE_I);
    EXPECT_NEAR(fire.y, 1.0f, 1e-4f);
    TapPad(SDL_CONTROLLER_BUTTON_X, 2, 3);
    EXPECT_TRUE(Game()->GetPauseScreen()->IsShowing());
}

TEST_P(ControlsFlowTest, DefaultsPutsEveryControlBackAndTheOneHandedModeSwitches) {
    ToControls();
    Rebind("Key3", SDL_SCANCODE_L);
    ASSERT_TRUE(m_prefs->HasKey(PlayerActions::s_sKEY_InputBindings));
    ASSERT_TRUE(StepTo(SDL_SCANCODE_DOWN, "Reset")) << "below the keyboard column";
    TapKey(SDL_SCANCODE_RETURN, 2, 3);
    EXPECT_EQ(CellText("Key3"), "D");
    EXPECT_EQ(ControlBindings::Bound(PlayerActions::s_sMoveRight, EDevice::_KEYBOARD),
              eng::InputControl::Key(SDL_SCANCODE_D));
    EXPECT_FALSE(m_prefs->HasKey(PlayerActions::s_sKEY_InputBindings));
    // The one-handed mode sits left of DEFAULTS, off until switched on.
    ASSERT_TRUE(StepTo(SDL_SCANCODE_LEFT, "FireTowardMove", 1));
    EXPECT_FALSE(ControlBindings::FireTowardMove());
    TapKey(SDL_SCANCODE_RETURN, 2, 3);
    EXPECT_TRUE(ControlBindings::FireTowardMove());
    EXPECT_EQ(m_prefs->GetInt(ControlBindings::s_sKEY_FireTowardMove), 1);
}

TEST_F(ControlsFlow, AFileFromBeforeRebindingPlaysWithTodaysKeys) {
    // Only the settings of old: no bindings key at all.
    m_prefs->SetInt("BLOOM_SETTING_CHANGED", 1);
    Restart();
    ToBrakkusPlay();
    EXPECT_GT(MoveWhileHeld(SDL_SCANCODE_D).x, 0.2f);
    EXPECT_NEAR(FireWhileHeld(SDL_SCANCODE_UP).y, 1.0f, 1e-4f);
    EXPECT_EQ(FireWhileHeld(SDL_SCANCODE_D), eng::Vec2{}) << "moving alone does not fire by default";
}

INSTANTIATE_TEST_SUITE_P(Menus, ControlsFlowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Brakkus" : "Quellan"; });

}  // namespace
}  // namespace flowtest
