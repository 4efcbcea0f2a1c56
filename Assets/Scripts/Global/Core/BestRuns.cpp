#include "Global/Core/BestRuns.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Prefs/PrefsFile.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"

namespace {

// A score saved into a table takes the finished game's replay along.
const bool s_bHearsTheTables = [] {
    GameGlobals::s_pScoreEnteredTable = &BestRuns::EnteredTable;
    return true;
}();

constexpr size_t kCheckSlots = 15 * 60;  // a check a second for a quarter of an hour
constexpr size_t kCheckLength = 192;     // a check's words: rng, state, ship, score and counts

struct Recording {
    bool bActive = false;
    bool bBrakkus = false;
    bool bOwnInputRecording = false;  // started here, not by a recording of the whole run
    uint64_t iStartFrame = 0;         // the input frame latched when the game started
    uint64_t iSteps = 0;
    size_t iChecks = 0;  // check slots written
    eng::Replay replay;
};

Recording s_current;
std::optional<eng::Replay> s_finished;
bool s_bFinishedBrakkus = false;

std::string_view GameWord(bool bBrakkus) { return bBrakkus ? "brakkus" : "quellan"; }

}  // namespace

std::string BestRuns::StateCheck() {
    std::string state;
    WriteStateCheck(state);
    return state;
}

void BestRuns::WriteStateCheck(std::string& state) {
    char rng[32];
    std::snprintf(rng, sizeof rng, "rng=%016llx", static_cast<unsigned long long>(eng::Random::Global().StateDigest()));
    state = rng;
    if (BestRuns::s_pDescribeState) BestRuns::s_pDescribeState(state);
}

namespace {

std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

/// The game's own input out of a recording that may have begun before the game: what was held
/// when the game started comes first, then every change after it, counted from the game's start.
eng::InputScript GameInput(const eng::InputScript& whole, uint64_t iStartFrame, uint64_t iSteps) {
    eng::InputScript out;
    std::map<std::string, eng::Vec2> held;  // by name: the file reads the same every time
    for (const eng::InputScriptEvent& e : whole.Events())
        if (e.frame <= iStartFrame && e.action.front() != '@') held[e.action] = e.value;
    for (const auto& [action, value] : held)
        if (value != eng::Vec2{}) out.Add(1, action, value);
    for (const eng::InputScriptEvent& e : whole.Events())
        if (e.frame > iStartFrame && e.frame - iStartFrame <= iSteps) out.Add(e.frame - iStartFrame, e.action, e.value);
    return out;
}

}  // namespace

std::string BestRuns::FileName(bool bBrakkus, int iRow) {
    return "bestrun-" + std::string(GameWord(bBrakkus)) + "-" + std::to_string(iRow) + ".replay";
}

std::filesystem::path BestRuns::Folder() {
    const eng::PrefsStore& store = GameGlobals::Store();
    return store.IsOpen() ? store.FilePath().parent_path() : std::filesystem::path{};
}

std::filesystem::path BestRuns::FilePath(const std::filesystem::path& folder, bool bBrakkus, int iRow) {
    return folder / FileName(bBrakkus, iRow);
}

bool BestRuns::HasReplay(bool bBrakkus, int iRow) {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    return !folder.empty() && iRow >= 0 && iRow < s_iRows &&
           std::filesystem::is_regular_file(FilePath(folder, bBrakkus, iRow), ec);
}

int BestRuns::BestRow(bool bBrakkus) {
    for (int k = s_iRows; k-- > 0;)
        if (HasReplay(bBrakkus, k)) return k;
    return -1;
}

std::string BestRuns::ThisVersion() { return std::string(Types::s_sGameName) + " " + QUELLAN_VERSION; }

// ---- the game in progress ----------------------------------------------------------------------

void BestRuns::BeginGame(bool bBrakkus) {
    s_current = Recording{};
    if (GameGlobals::s_bWatchingBestRun) {  // a watched game is not recorded again
        if (s_watcher.BeginGame) s_watcher.BeginGame();
        return;
    }
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    s_current.bActive = true;
    s_current.bBrakkus = bBrakkus;
    s_current.iStartFrame = input->FrameNumber();
    if (!input->IsRecording()) {
        input->StartRecording();
        s_current.bOwnInputRecording = true;
    }
    eng::Replay& replay = s_current.replay;
    replay.version = ThisVersion();
    const eng::Random::Position start = eng::Random::Global().GetPosition();
    replay.run.emplace_back(s_sRunGame, GameWord(bBrakkus));
    replay.run.emplace_back(s_sRunRandom, Hex(start.a) + " " + Hex(start.b));
    replay.run.emplace_back(s_sRunClock, Hex(std::bit_cast<uint32_t>(TimerManager::fGameTime())));
    replay.SetPrefsText(eng::PrefsFile::Format(GameGlobals::Store().Values()));
    // A quarter of an hour of checks, each with room for its words, made now: the check every
    // second then writes into its slot and play allocates nothing for it.
    replay.checks.resize(kCheckSlots);
    for (eng::ReplayCheck& check : replay.checks) check.state.reserve(kCheckLength);
}

void BestRuns::Step() {
    if (s_watcher.Step) s_watcher.Step();
    if (!s_current.bActive) return;
    ++s_current.iSteps;
    if (s_current.iSteps % eng::Replay::kCheckEvery != 0) return;
    std::vector<eng::ReplayCheck>& checks = s_current.replay.checks;
    if (s_current.iChecks == checks.size()) checks.emplace_back();  // a game past the slots made
    eng::ReplayCheck& check = checks[s_current.iChecks++];
    check.step = s_current.iSteps;
    WriteStateCheck(check.state);
}

void BestRuns::NotePause(std::string_view sReason) {
    // The pause comes between steps and takes effect before the game's next one.
    if (s_current.bActive) s_current.replay.pauses.push_back({s_current.iSteps + 1, std::string(sReason)});
}

void BestRuns::EndGame() {
    if (s_watcher.EndGame) s_watcher.EndGame();
    if (!s_current.bActive) return;
    eng::InputSystem* input = eng::InputSystem::Current();
    eng::Replay& replay = s_current.replay;
    replay.steps = std::max<uint64_t>(s_current.iSteps, 1);
    replay.checks.resize(s_current.iChecks);  // the slots not written go
    std::erase_if(replay.pauses, [&](const eng::ReplayPause& p) { return p.step > replay.steps; });
    // The last step is checked too: watching it proves where the game ended.
    if (replay.checks.empty() || replay.checks.back().step != replay.steps)
        replay.checks.push_back({replay.steps, StateCheck()});
    if (input) {
        replay.input = GameInput(input->Recording(), s_current.iStartFrame, replay.steps);
        if (s_current.bOwnInputRecording) input->StopRecording();
    }
    s_finished = std::move(replay);
    s_bFinishedBrakkus = s_current.bBrakkus;
    s_current = Recording{};
}

void BestRuns::EnteredTable(bool bBrakkus, int iRow) {
    const std::filesystem::path folder = Folder();
    const bool bOurs = s_finished && s_bFinishedBrakkus == bBrakkus;
    std::optional<eng::Replay> finished = bOurs ? std::move(s_finished) : std::nullopt;
    if (bOurs) s_finished.reset();
    if (folder.empty() || iRow < 0 || iRow >= s_iRows) return;
    MoveDown(folder, bBrakkus, iRow);
    if (!finished) return;
    std::string error;
    if (!WriteFile(FilePath(folder, bBrakkus, iRow), finished->Format(), error))
        eng::Log::Warning("BestRuns: the replay of the new entry is not kept: " + error);
}

const eng::Replay* BestRuns::Finished() { return s_finished ? &*s_finished : nullptr; }

void BestRuns::Forget() {
    s_current = Recording{};
    s_finished.reset();
}

// ---- files -------------------------------------------------------------------------------------

void BestRuns::MoveDown(const std::filesystem::path& folder, bool bBrakkus, int iRow) {
    std::error_code ec;
    std::filesystem::remove(FilePath(folder, bBrakkus, 0), ec);
    // Row j's replay has already moved (or gone) when row j + 1's takes its place.
    for (int j = 0; j < iRow && j + 1 < s_iRows; ++j) {
        const std::filesystem::path from = FilePath(folder, bBrakkus, j + 1);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, FilePath(folder, bBrakkus, j), ec);
        if (ec) eng::Log::Warning("BestRuns: cannot move " + from.string() + " down the table: " + ec.message());
    }
    // The new entry's row starts without a replay; the finished game's is written there next.
    std::filesystem::remove(FilePath(folder, bBrakkus, iRow), ec);
}

bool BestRuns::WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        out << text;
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

BestRuns::ELoad BestRuns::Load(const std::filesystem::path& folder, bool bBrakkus, int iRow, eng::Replay& out,
                               std::string& sMessage) {
    std::error_code ec;
    const std::filesystem::path file = FilePath(folder, bBrakkus, iRow);
    if (folder.empty() || !std::filesystem::exists(file, ec)) return ELoad::_NONE;
    auto refuse = [&](std::string_view shown, const std::string& why) {
        sMessage = shown;
        eng::Log::Warning("BestRuns: " + file.string() + " is not played: " + why);
        out = eng::Replay{};
        return ELoad::_REFUSED;
    };
    std::string error;
    if (eng::Replay::Load(file, out, error) != eng::Replay::LoadResult::Loaded) return refuse("REPLAY DAMAGED", error);
    if (out.version != ThisVersion())
        return refuse("REPLAY FROM ANOTHER VERSION", "recorded by " + out.version + ", this is " + ThisVersion());
    if (out.Run(s_sRunGame) != GameWord(bBrakkus) || !StartPosition(out))
        return refuse("REPLAY DAMAGED", "it does not say which game it holds or where it started");
    return ELoad::_READY;
}

namespace {
bool ReadHex(std::string_view word, uint64_t& v) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, 16);
    return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}
}  // namespace

std::optional<eng::Random::Position> BestRuns::StartPosition(const eng::Replay& replay) {
    const std::string_view text = replay.Run(s_sRunRandom);
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    eng::Random::Position p;
    if (!ReadHex(text.substr(0, space), p.a) || !ReadHex(text.substr(space + 1), p.b)) return std::nullopt;
    return p;
}

std::optional<float> BestRuns::StartClock(const eng::Replay& replay) {
    uint64_t bits = 0;
    if (!ReadHex(replay.Run(s_sRunClock), bits) || bits > UINT32_MAX) return std::nullopt;
    const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (!(f >= 0.0f && f < 1.0e7f)) return std::nullopt;
    return f;
}
