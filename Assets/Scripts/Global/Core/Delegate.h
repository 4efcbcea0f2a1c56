#pragma once
// A receiver plus an operation, as the timer manager and the event bus store them. Two
// delegates are equal when they name the same receiver and the same operation, so a caller can
// build a fresh one to cancel or remove what it registered earlier:
//
//     TimerManager::AddTimer(0.5f, Callback(this, &DoorPanel::FinishClosing));
//     ...
//     TimerManager::ClearTimerHandler(m_iCloseTimer, Callback(this, &DoorPanel::FinishClosing));
//
// A delegate copies in a few words and never allocates. It also knows when its receiver is
// gone, so the timer table and the event bus skip it instead of calling freed memory:
//  - a receiver that is an engine entity (every component and game object) is watched through
//    its checked handle: once destroyed, the handle reads empty;
//  - any other receiver may derive from LifeToken, or pass the token it owns as a member.
// A receiver that is neither is taken to outlive its registrations (static services).
#include <cstring>
#include <functional>
#include <type_traits>

#include "Engine/Core/Entity.h"
#include "Global/Core/LifeToken.h"

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    /// Bind a member function. R may be a class derived from the one declaring the operation.
    template <class R, class T>
    requires std::is_base_of_v<T, R> Delegate(R* receiver, void (T::*operation)(Args...)) {
        BindMember<T>(static_cast<T*>(receiver), operation);
        WatchIfTracked(receiver);
    }
    template <class R, class T>
    requires std::is_base_of_v<T, R> Delegate(const R* receiver, void (T::*operation)(Args...) const) {
        BindMember<const T>(static_cast<const T*>(receiver), operation);
        WatchIfTracked(receiver);
    }
    /// Bind a member function of a receiver that holds its LifeToken as a member.
    template <class R, class T>
    requires std::is_base_of_v<T, R> Delegate(R* receiver, void (T::*operation)(Args...), const LifeToken& life) {
        BindMember<T>(static_cast<T*>(receiver), operation);
        WatchIfTracked(receiver);
        if (m_pThunk) m_Life = life.MakeWatch();
    }

    /// Bind a free or static function; it has no receiver.
    static Delegate FromFunction(void (*function)(Args...)) {
        Delegate d;
        if (!function) return d;
        std::memcpy(d.m_aOperation, &function, sizeof function);
        d.m_pThunk = &CallFunction;
        return d;
    }

    /// True for a default-constructed delegate or one bound to a null receiver or operation.
    bool IsEmpty() const { return m_pThunk == nullptr; }
    /// False once a tracked receiver has been destroyed; untracked receivers always read alive.
    bool IsAlive() const {
        if (!m_ReceiverEntity.IsNull() && eng::EntityRegistry::Lookup(m_ReceiverEntity) == nullptr) return false;
        return !m_Life.IsExpired();
    }
    const void* GetReceiver() const { return m_pReceiver; }
    /// The receiver while it is a live engine entity (a component or game object), else null.
    eng::Entity* GetReceiverEntity() const {
        return m_ReceiverEntity.IsNull() ? nullptr : eng::EntityRegistry::Lookup(m_ReceiverEntity);
    }

    /// Calls the operation. An empty delegate throws std::bad_function_call, like std::function.
    void operator()(Args... args) const {
        if (!m_pThunk) throw std::bad_function_call();
        m_pThunk(m_pReceiver, m_aOperation, args...);
    }

    bool operator==(const Delegate& o) const {
        return m_pThunk == o.m_pThunk && m_pReceiver == o.m_pReceiver &&
               std::memcmp(m_aOperation, o.m_aOperation, sizeof m_aOperation) == 0;
    }

private:
    using Thunk = void (*)(void* receiver, const unsigned char* operation, Args... args);
    // Room for a member-function pointer (two words on this ABI).
    static constexpr size_t kOperationBytes = 2 * sizeof(void*);

    template <class T, class Op>
    void BindMember(T* receiver, Op operation) {
        static_assert(sizeof(Op) <= kOperationBytes, "member-function pointer larger than expected");
        if (!receiver || !operation) return;
        std::memcpy(m_aOperation, &operation, sizeof operation);
        m_pReceiver = const_cast<std::remove_const_t<T>*>(receiver);
        m_pThunk = &CallMember<T, Op>;
    }

    template <class R>
    void WatchIfTracked(const R* receiver) {
        if (!m_pThunk) return;
        if constexpr (std::is_base_of_v<eng::Entity, R>) {
            m_ReceiverEntity = static_cast<const eng::Entity*>(receiver)->Id();
            // Bound while already destroyed: never call it.
            if (m_ReceiverEntity.IsNull()) m_ReceiverEntity = kDeadEntity;
        }
        if constexpr (std::is_base_of_v<LifeToken, R>) {
            m_Life = static_cast<const LifeToken&>(*receiver).MakeWatch();
        }
    }
    // A handle no slot ever has: the registry's slots never reach this index.
    static constexpr eng::EntityId kDeadEntity{0xFFFFFFFFu, 0u};

    template <class T, class Op>
    static void CallMember(void* receiver, const unsigned char* operation, Args... args) {
        Op op;
        std::memcpy(&op, operation, sizeof op);
        (static_cast<T*>(receiver)->*op)(args...);
    }

    static void CallFunction(void*, const unsigned char* operation, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, operation, sizeof function);
        function(args...);
    }

    void* m_pReceiver = nullptr;
    Thunk m_pThunk = nullptr;
    alignas(void*) unsigned char m_aOperation[kOperationBytes] = {};
    LifeToken::Watch m_Life;
    eng::EntityId m_ReceiverEntity;  // null when the receiver is not an entity
};

/// The callback of timers and of the zero-argument event bus.
using Callback = Delegate<>;
