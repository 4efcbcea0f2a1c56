// The preferences file: whatever is on the disk reads without a crash, and what was read
// writes back as a file that reads again to the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Engine/Prefs/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::PrefsParseResult read = eng::PrefsFile::Parse(text);
    const eng::PrefsParseResult again = eng::PrefsFile::Parse(eng::PrefsFile::Format(read.values));
    if (!again.wholeFileValid || again.droppedCount != 0 || again.values != read.values) std::abort();
    return 0;
}
