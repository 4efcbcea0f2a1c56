#pragma once
// What a fault in a handler leads to: a component hook, a scene or physics callback, an event
// listener or a timer callback that throws. The fault is always logged with its cause (the
// exception's what()) and the handler that raised it. A development build then ends the run at
// the end of the frame (World::Fatal), so the fault shows where it happened instead of as a
// missing effect much later; a shipped build plays on.
//
//     try { listener(); } catch (...) { HandlerFault::Report("listener of event \"_RESET_HUD\""); }
#include <exception>
#include <string>
#include <string_view>

namespace eng {

class Entity;

enum class HandlerFaultOutcome { PlayOn, Stop };

namespace HandlerFault {

/// "<handler> threw: <cause>", or "<handler> threw an unknown error" for a fault that is no
/// std::exception.
std::string Describe(std::string_view handler, const std::exception_ptr& fault);
/// "<hook> of <component type> on '<object name>'", how a component's hook is named (the
/// entity names itself, Entity::FaultName).
std::string HookName(const Entity& owner, std::string_view hook);
/// Who receives a callback, for a fault's line: "<component type> on '<object name>'" or
/// "'<object name>'"; "" for no receiver or one that does not name itself.
std::string OwnerName(const Entity* receiver);
/// What Report does with a line when the decision is Stop. The world sets it (World::Fatal
/// of the current world); with none set a stop only logs.
void SetStop(void (*stop)(const std::string& line));
/// Stop in a development build while stopping is on; play on otherwise.
HandlerFaultOutcome Decide(bool bDevelopmentBuild, bool bStopOn);
/// The decision for this build.
HandlerFaultOutcome Decide();
/// On by default; tests that throw from handlers on purpose and let play go on switch it off.
void SetStopInDevelopment(bool bStop);
bool IsStopInDevelopment();
/// Logs the exception being handled (call inside a catch block) as an error and, when the
/// decision is Stop, ends the current run with that line as its reason.
HandlerFaultOutcome Report(std::string_view handler);

}  // namespace HandlerFault
}  // namespace eng
