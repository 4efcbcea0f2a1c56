#include "Global/Core/GAssert.h"

#include <string>

#include "Engine/Core/Log.h"

namespace {
#ifdef QUELLAN_DEVELOPMENT
bool s_bReportFailures = true;
#else
bool s_bReportFailures = false;
#endif
// A compiler-given path (/home/.../Assets/Scripts/Player/PlayerGun.cpp) shortened to the
// repository path the messages are written against (Assets/Scripts/Player/PlayerGun.cpp).
std::string_view RepositoryPath(std::string_view sFile) {
    const size_t at = sFile.rfind("/Assets/Scripts/");
    return at == std::string_view::npos ? sFile : sFile.substr(at + 1);
}

}  // namespace

void GAssert::Assert(bool bTest, std::string_view sMessage, int iLine, std::string_view sMethod,
                     std::string_view sFile) {
    if (bTest || !s_bReportFailures) return;
    sFile = RepositoryPath(sFile);
    std::string line = "GAssert failed: ";
    line.append(sMessage);
    line += " (method ";
    line.append(sMethod);
    line += ", line " + std::to_string(iLine) + ", ";
    line.append(sFile);
    line += ')';
    eng::Log::Warning(line);
}

void GAssert::Assert(bool bTest, std::string_view sMessage, Where where) {
    if (bTest) return;
    Assert(bTest, sMessage, where.iLine, where.sMethod, where.sFile);
}

void GAssert::SetReportFailures(bool bReport) { s_bReportFailures = bReport; }
bool GAssert::IsReportingFailures() { return s_bReportFailures; }
