#pragma once
// The hook of the components' setup checks: a component checks its scene wiring with
//
//     GAssert::Assert(m_goBulletPrefab != nullptr, "bullet prefab missing", __LINE__, __func__, __FILE__);
//     GAssert::Assert(m_gcCollider != nullptr, "collider missing");   // fills in line, method, file
//
// A failed check never stops anything; the caller carries on and a missing piece shows later.
// Development builds (QUELLAN_DEVELOPMENT) log each failure as a warning with its message,
// method, line and source path; shipped builds are silent.
#include <source_location>
#include <string_view>

class GAssert {
public:
    GAssert() = delete;

    static void Assert(bool bTest, std::string_view sMessage, int iLine, std::string_view sMethod,
                       std::string_view sFile);
    static void Assert(bool bTest, std::string_view sMessage,
                       std::source_location where = std::source_location::current());

    /// Reporting is on in development builds and off otherwise; tests may switch it.
    static void SetReportFailures(bool bReport);
    static bool IsReportingFailures();
};
