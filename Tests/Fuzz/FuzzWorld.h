#pragma once
// The game's world for one fuzz input at a time: the engine's systems as the app adds them
// (physics, headless renderer, silent audio, input, UI), every game component registered, the
// content the build made, and the game's process-wide services reset before each input, so an
// input behaves the same whenever it runs. The log is silent: a refused file is an expected
// outcome, only a crash, a hang or a sanitizer report is a finding.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/App/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/GameEngineDef.h"
#include "Global/GameMode.h"
#include "Support/HeadlessGame.h"

namespace fuzz {

class FuzzWorld {
public:
    /// Frames each input runs after it is built: the start hooks, then a few steps of play.
    static constexpr int kFrames = 3;

    FuzzWorld() {
        Once();
        ResetStatics();
        std::string error;
        m_engine = eng::Engine::Create(HeadlessGameEngineDef(), error);
        if (!m_engine) std::abort();
        world = &m_engine->world();
    }

    ~FuzzWorld() {
        world = nullptr;
        m_engine.reset();  // the world first, then the systems
        ResetStatics();
    }

    /// Runs frames until kFrames have run or the game asked to stop (a fatal data error).
    void Play() {
        for (int i = 0; i < kFrames && !world->QuitRequested(); ++i) world->RunFrame(1.0f / 60.0f, i + 1 == kFrames);
    }

    /// With FUZZ_EXPLAIN set, says how the input ended: why it was refused, or that it played
    /// (to check that a seed gets past the loader).
    void Explain(const std::string& loadError) const {
        if (!std::getenv("FUZZ_EXPLAIN")) return;
        const std::string& why = !loadError.empty() ? loadError : world->FatalReason();
        std::fprintf(stderr, "%s\n", why.empty() ? "played" : why.c_str());
    }

    eng::World* world = nullptr;  // the engine's

private:
    static void Once() {
        static bool s_bDone = false;
        if (s_bDone) return;
        s_bDone = true;
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Log::SetQuiet(true);
        // The physics refuses positions and speeds that are not finite numbers, so the game
        // plays on; such a number comes from data the loader should have refused (a duration
        // of 0 divided by), so here it is a finding.
        eng::Log::SetSink([](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error && text.starts_with("Physics: ") &&
                text.find("not a finite number") != std::string_view::npos) {
                std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
                std::abort();
            }
        });
        GAssert::SetReportFailures(false);
        static eng::PrefsStore s_prefs;  // in memory only: nothing an input does reaches the disk
        GameGlobals::UseStore(&s_prefs);
    }

    static void ResetStatics() {
        headless::ResetGameStatics();
        GameMode::ResetStatics();
        eng::Random::Global().SetSeed(1);
    }

    std::unique_ptr<eng::Engine> m_engine;
};

}  // namespace fuzz
