#include "Global/Core/GAssert.h"

#include <string>

#include "Engine/Core/Log.h"

namespace {
#ifdef QUELLAN_DEVELOPMENT
bool s_bReportFailures = true;
#else
bool s_bReportFailures = false;
#endif
}  // namespace

void GAssert::Assert(bool bTest, std::string_view sMessage, int iLine, std::string_view sMethod,
                     std::string_view sFile) {
    if (bTest || !s_bReportFailures) return;
    std::string line = "GAssert failed: ";
    line.append(sMessage);
    line += " (method ";
    line.append(sMethod);
    line += ", line " + std::to_string(iLine) + ", ";
    line.append(sFile);
    line += ')';
    eng::Log::Warning(line);
}

void GAssert::Assert(bool bTest, std::string_view sMessage, std::source_location where) {
    if (bTest) return;
    Assert(bTest, sMessage, static_cast<int>(where.line()), where.function_name(), where.file_name());
}

void GAssert::SetReportFailures(bool bReport) { s_bReportFailures = bReport; }
bool GAssert::IsReportingFailures() { return s_bReportFailures; }
