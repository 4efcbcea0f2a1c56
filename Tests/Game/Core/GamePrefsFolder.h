#pragma once
// The game's preferences in a folder of a test's own: a fresh temporary folder per test, the
// game's globals pointed at its store, and everything put back when the test ends.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/GameGlobals.h"

class GamePrefsFolder {
public:
    explicit GamePrefsFolder(const std::string& prefix) {
        static std::atomic<int> s_iCounter{0};
        folder = std::filesystem::temp_directory_path() /
                 (prefix + std::to_string(::getpid()) + "-" + std::to_string(s_iCounter++));
        std::filesystem::remove_all(folder);
        GameGlobals::ResetToProcessStart();
    }
    ~GamePrefsFolder() {
        GameGlobals::UseStore(nullptr);
        GameGlobals::ResetToProcessStart();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    GamePrefsFolder(const GamePrefsFolder&) = delete;
    GamePrefsFolder& operator=(const GamePrefsFolder&) = delete;

    /// A fresh store on the same folder: what the next run of the game sees.
    void Reopen() {
        store = std::make_unique<eng::PrefsStore>();
        ASSERT_TRUE(store->Open(folder));
        GameGlobals::UseStore(store.get());
    }
    /// The next run of the game: a fresh store and the globals as a new process has them.
    void Restart() {
        Reopen();
        GameGlobals::ResetToProcessStart();
    }

    std::filesystem::path folder;
    std::unique_ptr<eng::PrefsStore> store;
};
