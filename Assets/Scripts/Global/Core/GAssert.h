#pragma once
// The hook of the components' setup checks: a component checks its scene wiring with
//
//     GAssert::Assert(m_goBulletPrefab != nullptr, "bullet prefab missing", __LINE__, __func__, __FILE__);
//     GAssert::Assert(m_gcCollider != nullptr, "collider missing");   // fills in line, method, file
//
// A failed check never stops anything; the caller carries on and a missing piece shows later.
// Development builds (QUELLAN_DEVELOPMENT) log each failure as a warning with its message,
// method, line and source path; shipped builds are silent.
#include <string_view>

class GAssert {
public:
    GAssert() = delete;

    /// Where a check sits, filled in by the compiler at the call. std::source_location would do,
    /// but clang 14 (the fuzz build's compiler) has none with this standard library.
    struct Where {
        static constexpr Where Current(int iLine = __builtin_LINE(), const char* sMethod = __builtin_FUNCTION(),
                                       const char* sFile = __builtin_FILE()) {
            return {iLine, sMethod, sFile};
        }
        int iLine;
        const char* sMethod;
        const char* sFile;
    };

    static void Assert(bool bTest, std::string_view sMessage, int iLine, std::string_view sMethod,
                       std::string_view sFile);
    static void Assert(bool bTest, std::string_view sMessage, Where where = Where::Current());

    /// Reporting is on in development builds and off otherwise; tests may switch it.
    static void SetReportFailures(bool bReport);
    static bool IsReportingFailures();
};
