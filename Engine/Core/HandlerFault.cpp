#include "Engine/Core/HandlerFault.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace eng::HandlerFault {
namespace {
#ifdef QUELLAN_DEVELOPMENT
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif
bool s_bStopOn = true;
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

namespace {
std::string ComponentName(const Component& c) {
    return std::string(c.TypeName()) + " on '" + (c.gameObject() ? c.gameObject()->name : std::string("?")) + "'";
}
}  // namespace

std::string HookName(const Component& c, std::string_view hook) { return std::string(hook) + " of " + ComponentName(c); }

std::string OwnerName(const Entity* receiver) {
    if (const auto* c = dynamic_cast<const Component*>(receiver)) return ComponentName(*c);
    if (const auto* o = dynamic_cast<const GameObject*>(receiver)) return "'" + o->name + "'";
    return "";
}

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
    if (outcome == HandlerFaultOutcome::Stop && World::HasCurrent()) World::Current().Fatal(line);
    return outcome;
}

}  // namespace eng::HandlerFault
