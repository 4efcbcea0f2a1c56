// Heap allocations per frame in real play: the game as the shipped binary runs it (the attract
// mode's pilot playing one game, seeded), with every allocation of the process counted and
// booked to the frame that made it. Printed per game: the share of frames after warm-up that
// allocate nothing (target at least 99%), allocations per frame, the worst frames, and with
// --stacks N the N most frequent allocating call stacks; with --frame-stacks too, only the first
// allocation of each allocating frame is traced, so the counts are frames by what set them off.
//
//   PlayAllocations                      both games headless, one process each, then a summary
//   PlayAllocations --game brakkus [--seconds S] [--warmup FRAMES] [--stacks N [--frame-stacks]] [--window]
//
// Headless, as the game runs headless, a frame is drawn only when a screenshot is due, so the
// figures are those of play itself. --window opens a real window and draws every frame (give it a
// display, e.g. Xvfb; SDL_RENDER_DRIVER=software keeps the drawing on the CPU). The stacks also
// hold what the run's shutdown frees and allocates. Any other argument (such as the benchmark
// runner's --benchmark_filter) is ignored.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/World.h"
#include "Global/GameApp.h"
#include "Support/AllocCounter.h"

namespace {

struct Options {
    std::string game;   // empty: both, one child process each
    int seconds = 180;  // of play (the attract mode loops its game)
    int warmup = 600;   // frames left out: start-up, the first level load, first uses
    int stacks = 0;
    int seed = 7;
    bool window = false;
    bool frameStacks = false;  // --frame-stacks: count frames, not allocations
};

/// Books every allocation to its frame: the count between two frame starts is one frame's.
class FrameAllocations : public eng::EngineSystem {
public:
    // Room for every frame of the run up front: the counter's own list must not allocate in play.
    explicit FrameAllocations(int warmup, int seconds) : m_warmup(warmup) {
        m_perFrame.reserve(static_cast<size_t>(seconds) * 60 + 60);
    }
    int Order() const override { return -1000; }  // first in, before any system's own work
    void OnFrameBegin() override {
        const uint64_t now = AllocCounter::Count();
        if (m_frame > m_warmup) m_perFrame.push_back(now - m_last);
        if (m_frame == m_warmup && m_stacks)
            m_firstOnly ? AllocCounter::StartTracingFirstOnly() : AllocCounter::StartTracing();
        if (m_frame > m_warmup && m_firstOnly) AllocCounter::ArmTrace();
        m_last = now;
        ++m_frame;
    }
    void TraceStacks(bool on, bool firstOnly) {
        m_stacks = on;
        m_firstOnly = firstOnly;
    }
    const std::vector<uint64_t>& PerFrame() const { return m_perFrame; }

private:
    int m_warmup;
    int m_frame = 0;
    bool m_stacks = false;
    bool m_firstOnly = false;  // one stack per allocating frame: its first allocation
    uint64_t m_last = 0;
    std::vector<uint64_t> m_perFrame;
};

void Report(const char* game, const std::vector<uint64_t>& perFrame) {
    if (perFrame.empty()) {
        std::printf("  %-8s no frames after warm-up\n", game);
        return;
    }
    uint64_t total = 0, zero = 0;
    for (uint64_t n : perFrame) {
        total += n;
        zero += n == 0;
    }
    std::vector<uint64_t> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    const size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    std::printf(
        "  %-8s %.2f%% of %zu frames allocate nothing (target >= 99%%); %.2f allocations per frame, "
        "99th percentile %llu, worst %llu\n",
        game, 100.0 * static_cast<double>(zero) / static_cast<double>(perFrame.size()), perFrame.size(),
        static_cast<double>(total) / static_cast<double>(perFrame.size()), static_cast<unsigned long long>(sorted[p99]),
        static_cast<unsigned long long>(sorted.back()));
}

int RunOne(const Options& o) {
    const std::string prefs =
        (std::filesystem::temp_directory_path() / ("play_allocations_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(prefs);
    const std::string seconds = std::to_string(o.seconds), seed = std::to_string(o.seed);
    std::vector<const char*> argv = {"quellan",    "--autoplay", "--game",        o.game.c_str(), "--seed",
                                     seed.c_str(), "--seconds",  seconds.c_str(), "--prefs",      prefs.c_str()};
    if (!o.window) argv.push_back("--headless");
    std::fflush(stdout);

    FrameAllocations counter(o.warmup, o.seconds);
    counter.TraceStacks(o.stacks > 0, o.frameStacks);
    const int code = RunGame(static_cast<int>(argv.size()), argv.data(),
                             [&counter](eng::World& world) { world.AddSystem(&counter); });
    AllocCounter::StopTracing();
    std::filesystem::remove_all(prefs);
    if (code != 0) {
        std::fprintf(stderr, "PlayAllocations: the %s run ended with exit code %d\n", o.game.c_str(), code);
        return code;
    }
    Report(o.game.c_str(), counter.PerFrame());
    if (o.stacks > 0) {
        std::printf("\nallocating call stacks after warm-up (%s%s):\n", o.game.c_str(),
                    o.frameStacks ? ", the first allocation of each allocating frame" : "");
        AllocCounter::PrintTraces(stdout, o.stacks, 16, "/Assets/Scripts/");
    }
    return 0;
}

bool ParseInt(const char* text, int low, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (a == "--game" && hasValue) {
            o.game = argv[++i];
            ok = o.game == "brakkus" || o.game == "quellan";
        } else if (a == "--seconds" && hasValue) ok = ParseInt(argv[++i], 1, o.seconds);
        else if (a == "--warmup" && hasValue) ok = ParseInt(argv[++i], 0, o.warmup);
        else if (a == "--stacks" && hasValue) ok = ParseInt(argv[++i], 0, o.stacks);
        else if (a == "--seed" && hasValue) ok = ParseInt(argv[++i], 0, o.seed);
        else if (a == "--window") o.window = true;
        else if (a == "--frame-stacks") o.frameStacks = true;
        if (!ok) {
            std::fprintf(stderr, "PlayAllocations: bad value for %s: '%s'\n", a.c_str(), argv[i]);
            return 64;
        }
    }
    if (!o.game.empty()) return RunOne(o);

    // Both games, each in a fresh process: the game's services are process-wide.
    std::printf("heap allocations per frame, seeded autoplay, %d s each, first %d frames left out:\n", o.seconds,
                o.warmup);
    int worst = 0;
    for (const char* game : {"brakkus", "quellan"}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            o.game = game;
            const int code = RunOne(o);
            std::fflush(stdout);
            std::_Exit(code);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) worst = 1;
        else worst = std::max(worst, WEXITSTATUS(status));
    }
    return worst;
}
