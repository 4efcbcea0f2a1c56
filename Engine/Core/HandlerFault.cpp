#include "Engine/Core/HandlerFault.h"

#include "Engine/Core/Entity.h"
#include "Engine/Core/Log.h"

namespace eng::HandlerFault {
namespace {
#ifdef QUELLAN_DEVELOPMENT
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif
bool s_bStopOn = true;
void (*s_stop)(const std::string& line) = nullptr;
}  // namespace

std::string Describe(std::string_view handler, const std::exception_ptr& fault) {
    std::string line(handler);
    try {
        if (fault) std::rethrow_exception(fault);
        line += " threw an unknown error";
    } catch (const std::exception& e) {
        line += " threw: ";
        line += e.what();
    } catch (...) {
        line += " threw an unknown error";
    }
    return line;
}

std::string HookName(const Entity& owner, std::string_view hook) {
    return std::string(hook) + " of " + owner.FaultName();
}

std::string OwnerName(const Entity* receiver) { return receiver ? receiver->FaultName() : std::string(); }

void SetStop(void (*stop)(const std::string& line)) { s_stop = stop; }

HandlerFaultOutcome Decide(bool bDevelopmentBuild, bool bStopOn) {
    return bDevelopmentBuild && bStopOn ? HandlerFaultOutcome::Stop : HandlerFaultOutcome::PlayOn;
}

HandlerFaultOutcome Decide() { return Decide(kDevelopmentBuild, s_bStopOn); }

void SetStopInDevelopment(bool bStop) { s_bStopOn = bStop; }
bool IsStopInDevelopment() { return s_bStopOn; }

HandlerFaultOutcome Report(std::string_view handler) {
    const std::string line = Describe(handler, std::current_exception());
    Log::Error(line);
    const HandlerFaultOutcome outcome = Decide();
    if (outcome == HandlerFaultOutcome::Stop && s_stop) s_stop(line);
    return outcome;
}

}  // namespace eng::HandlerFault
