#pragma once
// The real game, headless: a world with the systems the scenes need (as the app sets them up),
// the built content, a private preferences folder, and the root scene loaded. Frames run at
// 1/60 s; input goes in through the input system's scripted values, by action name, or as a
// player's own keys, pad buttons, sticks and mouse, through the devices.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/App/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/InputTestKit.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/DevModeCheck.h"
#include "Global/GameEngineDef.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Global/GameStates/GameStateManager.h"
#include "Global/LoadingScreen.h"
#include "Global/WatchRun.h"
#include "Support/HeadlessGame.h"
#include "UI/UiGameLink.h"

namespace flowtest {

constexpr float kFrame = 1.0f / 60.0f;

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int s_iCounter = 0;
        m_prefsFolder = std::filesystem::temp_directory_path() /
                        ("flow-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(s_iCounter++));
        std::filesystem::remove_all(m_prefsFolder);
        OpenPrefs();
        ResetStatics();
        m_log = std::make_unique<eng::LogCapture>(true);
        MakeWorld();
    }

    void TearDown() override {
        DestroyWorld();
        m_log.reset();
        ResetStatics();
        GameGlobals::UseStore(nullptr);
        m_prefs.reset();
        std::filesystem::remove_all(m_prefsFolder);
    }

    /// A fresh store on the same folder: what the next run sees.
    void OpenPrefs() {
        m_prefs = std::make_unique<eng::PrefsStore>();
        ASSERT_TRUE(m_prefs->Open(m_prefsFolder));
        GameGlobals::UseStore(m_prefs.get());
    }

    static void ResetStatics() { headless::ResetGameStatics(); }

    void MakeWorld() {
        std::string error;
        m_engine = eng::Engine::Create(HeadlessGameEngineDef(), error);
        ASSERT_NE(m_engine, nullptr) << error;
        world = &m_engine->world();
    }

    void DestroyWorld() {
        world = nullptr;
        m_engine.reset();  // the world first, then the systems
    }

    /// A restart of the game: a new world on the same preferences folder.
    void Restart() {
        DestroyWorld();
        ResetStatics();
        OpenPrefs();
        MakeWorld();
    }

    void Boot() { ASSERT_NE(world->LoadSceneNow("Root"), nullptr) << world->FatalReason(); }

    /// Logic steps as the app runs them: its before-step hook, then the world's frame.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            WatchRun::BeforeStep();
            world->RunFrame(kFrame, false);
            ASSERT_TRUE(world->FatalReason().empty()) << world->FatalReason();
            if (m_afterFrame) m_afterFrame();
        }
    }
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    /// Runs until `pred` holds (checked after each frame); false when it never did.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds) {
        const int maxFrames = static_cast<int>(maxSeconds * 60.0f);
        for (int i = 0; i < maxFrames; ++i) {
            RunFrames(1);
            if (pred()) return true;
        }
        return false;
    }

    GameStateManager* Machine() const { return GameStateManager::Current(); }
    EGameStates State() const { return Machine() ? Machine()->GetActiveState() : EGameStates::_SPLASHSCREEN_ENTER; }
    /// Runs until state `s` is active and has taken its start step.
    bool RunUntilState(EGameStates s, float maxSeconds) {
        if (!RunUntil([this, s] { return State() == s && !Machine()->m_bWaitingForLoad; }, maxSeconds)) return false;
        RunFrames(1);
        return State() == s;
    }
    GameInstance* Game() const { return GameInstance::Object(); }

    /// Holds an action (by name, every set) for `frames` frames, then releases it for as many.
    void Press(std::string_view action, int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            m_engine->input.SetScriptedValue(action, 1.0f);
            RunFrames(1);
        }
        RunFrames(frames);
    }

    // ---- a player at the keyboard, the pad and the mouse --------------------------------------
    // Events go in between frames, as the app pumps them; a tap is down for `holdFrames`
    // frames, then up, then `gapFrames` frames pass: a quick player presses a frame or two
    // apart.
    static constexpr SDL_JoystickID kPad = 7;
    void KeyDown(SDL_Scancode s) { Sys().input.HandleEvent(eng::testkit::KeyEvent(s, true)); }
    void KeyUp(SDL_Scancode s) { Sys().input.HandleEvent(eng::testkit::KeyEvent(s, false)); }
    void TapKey(SDL_Scancode s, int holdFrames = 1, int gapFrames = 1) {
        KeyDown(s);
        RunFrames(holdFrames);
        KeyUp(s);
        RunFrames(gapFrames);
    }
    void TapKeys(std::initializer_list<SDL_Scancode> keys, int holdFrames = 1, int gapFrames = 1) {
        for (SDL_Scancode s : keys) TapKey(s, holdFrames, gapFrames);
    }
    void PadDown(SDL_GameControllerButton b) { Sys().input.HandleEvent(eng::testkit::PadButtonEvent(kPad, b, true)); }
    void PadUp(SDL_GameControllerButton b) { Sys().input.HandleEvent(eng::testkit::PadButtonEvent(kPad, b, false)); }
    void TapPad(SDL_GameControllerButton b, int holdFrames = 1, int gapFrames = 1) {
        PadDown(b);
        RunFrames(holdFrames);
        PadUp(b);
        RunFrames(gapFrames);
    }
    /// -1..1, SDL's sign (+y down).
    void PadAxis(SDL_GameControllerAxis a, float value) {
        Sys().input.HandleEvent(eng::testkit::PadAxisEvent(kPad, a, value));
    }
    /// The mouse in the picture's reference pixels (no window: one window pixel each).
    void MouseMove(eng::Vec2 p) {
        Sys().input.HandleEvent(eng::testkit::MouseMotionEvent(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    void MouseButton(bool bDown, eng::Vec2 p) {
        Sys().input.HandleEvent(eng::testkit::MouseButtonEvent(bDown, static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    void WindowFocusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Sys().input.HandleEvent(e);
    }

    /// Live state objects ("GS_..." objects not being destroyed) in every scene.
    std::vector<std::string> StateObjects() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < world->SceneCount(); ++i)
            for (const auto& o : world->SceneAt(i)->Objects())
                if (!o->IsDestroying() && o->name.rfind("GS_", 0) == 0) names.push_back(o->name);
        return names;
    }

    bool SceneLoaded(std::string_view name) const {
        eng::Scene* s = world->GetSceneByName(name);
        return s && s->IsLoaded();
    }

    /// From boot to the game-select screen waiting for a choice.
    void BootToGameSelect() {
        Boot();
        ASSERT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 20.0f));
    }

    /// From boot through game select and game B's main menu into a game of it; `onMenu` runs
    /// while the menu shows (a table or a setting to prepare before play).
    void BootToBrakkusGame(const std::function<void()>& onMenu = {}) {
        BootToGameSelect();
        RunFrames(5);
        Sys().input.SetScriptedVector("Navigate", {1.0f, 0.0f});
        RunFrames(3);
        Press("Submit");
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
        if (onMenu) onMenu();
        RunFrames(30);
        Press("Submit");
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    }

    eng::Engine& Sys() { return *m_engine; }
    eng::LogCapture& Logged() { return *m_log; }

    eng::World* world = nullptr;         // the engine's
    std::function<void()> m_afterFrame;  // a check run after every frame
    std::unique_ptr<eng::PrefsStore> m_prefs;

private:
    std::filesystem::path m_prefsFolder;
    std::unique_ptr<eng::Engine> m_engine;
    std::unique_ptr<eng::LogCapture> m_log;
};

}  // namespace flowtest
