#pragma once
// A world with the UI system, the screens built from their shipped templates, a preferences
// store in a temporary folder, and the screens' game hooks recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Data/Template.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/UI/RecordingUiPainter.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameStatics.h"
#include "UI/UiGameLink.h"

namespace screentest {

namespace fs = std::filesystem;

class UiScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AssetPaths::SetRoot(std::string(TEST_DATA_DIR) + "/../../Assets");
        eng::SceneLoader::ClearCache();
        static std::atomic<int> s_iCounter{0};
        m_folder = fs::temp_directory_path() /
                   ("screens-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(s_iCounter++));
        fs::remove_all(m_folder);
        GameStatics::ResetToProcessStart();
        Reopen();
        TimerManager::SetDefaults(1, 1);
        auto& h = UiGameLink::Get();
        h.playSound = [this](EUiSound s) { sounds.push_back(s); };
        h.setCursorVisible = [](bool) {};
        h.setOnScreenControlsEnabled = [this](bool on) { controls.push_back(on); };
        h.setTouchSettingsPreview = [this](bool on) { preview.push_back(on); };
        world.AddSystem(&ui);
    }
    void TearDown() override {
        world.RemoveSystem(&ui);
        GameGlobals::UseStore(nullptr);
        GameStatics::ResetToProcessStart();
        store.reset();
        fs::remove_all(m_folder);
    }
    /// A fresh store on the same folder: what the next run of the game reads.
    void Reopen() {
        store = std::make_unique<eng::PrefsStore>();
        ASSERT_TRUE(store->Open(m_folder));
        GameGlobals::UseStore(store.get());
    }

    /// One copy of a shipped screen template; fails the test when it does not load.
    eng::GameObject* Spawn(const std::string& name) {
        std::string error;
        eng::Prefab prefab = eng::Prefab::Load(name, &error);
        EXPECT_TRUE(prefab.IsValid()) << name << ": " << error;
        if (!prefab.IsValid()) return nullptr;
        eng::GameObject* o = eng::Instantiate(prefab, eng::Vec3{0, 0, 0});
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    template <class T>
    T* SpawnScreen(const std::string& name) {
        eng::GameObject* o = Spawn(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name << " carries no screen component of the expected type";
        return c;
    }

    /// One frame of 1/60 s: the game clocks first (as the game instance does), then the world.
    void Frame(const eng::UiInputFrame& in = {}) {
        TimerManager::Update(1.0f / 60.0f);
        ui.QueueInput(in);
        world.RunFrame(1.0f / 60.0f, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Submit() {
        eng::UiInputFrame in;
        in.submit = true;
        Frame(in);
    }
    void Cancel() {
        eng::UiInputFrame in;
        in.cancel = true;
        Frame(in);
    }
    void Navigate(int dx, int dy) {
        eng::UiInputFrame in;
        in.navigateX = dx;
        in.navigateY = dy;
        Frame(in);
    }
    /// A tap at the centre of an object's rect (pointer down and up in one frame).
    void Tap(eng::GameObject* o);

    /// What the screens draw now.
    const eng::RecordingUiPainter& Draw() {
        painter.Clear();
        ui.Draw(painter);
        return painter;
    }
    bool Shows(const std::string& text) { return Draw().FindText(text) != nullptr; }

    static eng::GameObject* Child(eng::GameObject* root, const std::string& path) {
        return root ? root->transform().Find(path) : nullptr;
    }
    int Count(EUiSound s) const {
        int n = 0;
        for (EUiSound x : sounds) n += x == s;
        return n;
    }

    eng::World world;
    eng::UISystem ui;
    eng::RecordingUiPainter painter;
    std::unique_ptr<eng::PrefsStore> store;
    std::vector<EUiSound> sounds;
    std::vector<bool> controls;
    std::vector<bool> preview;
    fs::path m_folder;
};

inline void UiScreenTest::Tap(eng::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ui.Refresh();
    auto* rect = o->GetComponent<eng::UIRect>();
    ASSERT_NE(rect, nullptr);
    eng::Rect r = rect->ScreenRect();
    eng::UiInputFrame in;
    in.pointerActive = true;
    in.pointer = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Frame(in);  // hover first, as a finger landing does
    in.pointerDown = true;
    in.pointerUp = true;
    Frame(in);
}

/// Counts the calls of one zero-argument event while the test runs.
class EventCounter : public LifeToken {
public:
    explicit EventCounter(std::string_view name) : m_sName(name) {
        Messenger::AddListener(m_sName, Callback(this, &EventCounter::Hit));
    }
    ~EventCounter() { Messenger::RemoveListener(m_sName, Callback(this, &EventCounter::Hit)); }
    void Hit() { ++count; }
    int count = 0;

private:
    std::string m_sName;
};

}  // namespace screentest
