// The replay file: any text reads or is refused with a message naming the line, and a replay
// that reads writes back as text that reads to the same run.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/App/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::Replay replay;
    std::string error;
    if (!eng::Replay::Parse(text, replay, error)) {
        if (error.rfind("line ", 0) != 0 || replay.steps != 0 || !replay.input.Empty()) std::abort();
        return 0;
    }
    eng::Replay again;
    if (!eng::Replay::Parse(replay.Format(), again, error)) std::abort();
    if (again.seed != replay.seed || again.steps != replay.steps || again.run != replay.run ||
        again.prefs != replay.prefs || again.input.Events() != replay.input.Events() || again.pauses != replay.pauses ||
        again.checks != replay.checks)
        std::abort();
    return 0;
}
