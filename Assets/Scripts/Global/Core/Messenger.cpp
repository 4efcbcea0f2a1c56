#include "Global/Core/Messenger.h"

#include "Engine/Core/HandlerFault.h"
#include "Engine/Core/Log.h"

std::recursive_mutex& Messenger::TableLock() {
    static std::recursive_mutex s_Lock;
    return s_Lock;
}

void Messenger::LogError(std::string_view text, std::string_view eventType) {
    std::string line(text);
    line += eventType;
    eng::Log::Error(line);
}

void Messenger::ReportListenerFault(std::string_view eventType, const eng::Entity* receiver) {
    const std::string owner = eng::HandlerFault::OwnerName(receiver);
    std::string handler = owner.empty() ? "listener" : "listener " + owner;
    handler += " of event \"";
    handler += eventType;
    handler += '"';
    eng::HandlerFault::Report(handler);
}

void Messenger::AddListener(std::string_view eventType, const Callback& listener) {
    std::lock_guard lock(TableLock());
    TableFor<>().Add(eventType, listener);
}

void Messenger::RemoveListener(std::string_view eventType, const Callback& listener) {
    std::lock_guard lock(TableLock());
    TableFor<>().Remove(eventType, listener);
}

bool Messenger::Invoke(std::string_view eventType) {
    std::lock_guard lock(TableLock());
    return TableFor<>().Invoke(eventType);
}

bool Messenger::DoesMessengerContainEventType(std::string_view eventType) {
    std::lock_guard lock(TableLock());
    return TableFor<>().Contains(eventType);
}

void Messenger::ClearAll() {
    std::lock_guard lock(TableLock());
    TableFor<>().Clear();
}

void Messenger::ListAll() {
    std::lock_guard lock(TableLock());
    TableFor<>().ForEachName([](const std::string& name) { eng::Log::Info("Key: " + name); });
}
