// The input-script and replay text: any file reads or is refused with a message, and a script
// that reads writes back as text that reads to the same events.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::InputScript script;
    std::string error;
    if (!eng::InputScript::Parse(text, script, error)) {
        if (error.empty() || !script.Empty()) std::abort();
        return 0;
    }
    eng::InputScript again;
    if (!eng::InputScript::Parse(script.Format(), again, error) || again.Events() != script.Events()) std::abort();
    return 0;
}
