#pragma once
// A headless world with the null audio back end, a private asset folder of short test sounds,
// a private preferences folder, and one GameAudioManager whose clips are those test sounds:
// sound id n plays the clip "id<n>", the music tracks "menu", "ingame" and "brakkus", the
// jingles "over" (1 s) and "entry".
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"

namespace audiotest {

constexpr float kFrame = 1.0f / 60.0f;

/// A folder under the system's temp folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& what) {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("game-audio-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A silent 16-bit mono 44.1 kHz WAV of the given length (the null back end reads its length).
inline void WriteSilentWav(const std::filesystem::path& file, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto put16 = [&](uint16_t v) {
        out.put(char(v & 0xff));
        out.put(char(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(uint16_t(v & 0xffff));
        put16(uint16_t(v >> 16));
    };
    out.write("RIFF", 4);
    put32(36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    put32(44100 * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), dataBytes);
}

inline std::string ClipName(EGameSFX id) { return "id" + std::to_string(static_cast<int>(id)); }

class AudioManagerFixture : public ::testing::Test {
protected:
    /// Every effect clip lasts this long: long enough to still sound when cut off.
    static constexpr double kEffectSeconds = 1.0;

    AudioManagerFixture() {
        std::filesystem::create_directories(m_assets.Path() / "Audio");
        for (int i = 0; i < GameAudioManager::s_iNumSFX; ++i)
            WriteSilentWav(m_assets.Path() / "Audio" / (ClipName(static_cast<EGameSFX>(i)) + ".wav"), kEffectSeconds);
        WriteSilentWav(m_assets.Path() / "Audio" / "menu.wav", 2.0);
        WriteSilentWav(m_assets.Path() / "Audio" / "ingame.wav", 2.0);
        WriteSilentWav(m_assets.Path() / "Audio" / "brakkus.wav", 2.0);
        WriteSilentWav(m_assets.Path() / "Audio" / "over.wav", 1.0);
        WriteSilentWav(m_assets.Path() / "Audio" / "entry.wav", 1.0);
        WriteSilentWav(m_assets.Path() / "Audio" / "short.wav", 0.1);
        WriteSilentWav(m_assets.Path() / "Audio" / "twosec.wav", 2.0);

        m_audio.Init(true);
        m_audio.SetAssetRoot(m_assets.Path().string());
        m_world.AddSystem(&m_audio);

        m_prefs.Open(m_prefsFolder.Path());
        GameGlobals::UseStore(&m_prefs);
        GameGlobals::ResetToProcessStart();
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
        GameAudioManager::SetRoomOriginSource(nullptr);
    }
    ~AudioManagerFixture() override {
        m_world.RemoveSystem(&m_audio);
        GameGlobals::UseStore(nullptr);
        GameGlobals::ResetToProcessStart();
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
        GameAudioManager::SetRoomOriginSource(nullptr);
    }

    /// A manager on its own object, clips wired to the test sounds, optionally set up.
    GameAudioManager* MakeManager(bool bSetUp = true) {
        eng::GameObject* object = m_world.CreateObject("AudioManager");
        GameAudioManager* manager = object->AddComponent<GameAudioManager>();
        for (int i = 0; i < GameAudioManager::s_iNumSFX; ++i)
            // The table points at the manager's own clip fields; the test fills them in place.
            if (auto* clip = const_cast<eng::AudioClipRef*>(manager->ClipFor(static_cast<EGameSFX>(i))))
                clip->SetName(ClipName(static_cast<EGameSFX>(i)));
        manager->m_acQuellanMusic_MainMenu.SetName("menu");
        manager->m_acQuellanMusic_InGame.SetName("ingame");
        manager->m_acBrakkusMusic_InGame.SetName("brakkus");
        manager->m_acJingle_GameOver.SetName("over");
        manager->m_acJingle_NewHighScore.SetName("entry");
        if (bSetUp) manager->LoadUserPrefs();
        return manager;
    }

    /// One game frame as the game instance runs it: clocks and timers, the manager's frame
    /// window, then the world (hooks, routines, the audio pass).
    void RunFrames(int n, GameAudioManager* manager = nullptr) {
        for (int i = 0; i < n; ++i) {
            TimerManager::Update(kFrame);
            if (manager) manager->NextFrame();
            m_world.RunFrame(kFrame, false);
        }
    }

    eng::NullAudioBackend& Record() { return *m_audio.Recorder(); }
    int Plays(const std::string& clip) const {
        return const_cast<eng::AudioSystem&>(m_audio).Recorder()->Count(eng::AudioEvent::Kind::Play, clip);
    }
    float MixerDb(const char* parameter) const {
        float db = 999.0f;
        EXPECT_TRUE(m_audio.Mixer().GetFloat(parameter, db)) << parameter;
        return db;
    }

    eng::LogCapture m_log;
    TempFolder m_assets{"assets"};
    TempFolder m_prefsFolder{"prefs"};
    eng::PrefsStore m_prefs;
    eng::AudioSystem m_audio;  // declared before the world: outlives every source
    eng::World m_world;
};

}  // namespace audiotest
