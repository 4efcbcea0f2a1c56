#pragma once
// The game's event bus: process-wide publish/subscribe keyed by exact, case-sensitive event
// names (Types::s_s..._*). Every event of the game carries no arguments; a one-argument and a
// two-argument form exist beside it, each choice of argument types with its own table, so the
// same name registers independently in each.
//
//     Messenger::AddListener(Types::s_sHUD_ScoreUpdated, this, &InGameHud::OnScoreUpdated);
//     Messenger::Invoke(Types::s_sHUD_ScoreUpdated);
//     Messenger::AddListener("HIT", Delegate<int>(this, &Tally::OnHit));
//     Messenger::Invoke<int>("HIT", 3);
//
// Listeners run in the order added, inside Invoke, on the main thread. The list an Invoke
// walks is the one registered when it began: listeners added or removed meanwhile (even the
// running one removing itself) take effect from the next Invoke. A listener that throws is
// caught and logged with its cause, the event and its receiver (a development build then
// stops, see HandlerFault); the listeners after it are not called in that Invoke. A listener whose
// tracked receiver is gone (see LifeToken) is skipped and the rest still run.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Global/Core/Delegate.h"
#include "Global/Core/Types.h"

class Messenger {
public:
    Messenger() = delete;

    // The two game-select events have no constant in Types; every other name is a Types one.
    static constexpr std::string_view s_sQuellanSelected = "QUELLAN_SELECTED";
    static constexpr std::string_view s_sBrakkusSelected = "BRAKKUS_SELECTED";

    /// Every event the game sends or listens to (diagnostics and tests). The names Types
    /// declares that nothing sends ("_SCREEN_TRANSITION_END", "_PLAYER_RESPAWN_BEING",
    /// "_PLAER_RESPAWN_END", "_DEVMENU_SHOW", "_DEVMENU_HIDE", "_SHOW_COMP_MESSAGE") are not
    /// listed; the battery-saver and bloom keys are preferences keys, not events.
    static constexpr std::string_view s_aEventNames[] = {
        s_sQuellanSelected,
        s_sBrakkusSelected,
        Types::s_sMenu_BeginTransitionToGame,
        Types::s_sMenu_ExitToSelect,
        Types::s_sMenu_ShowHighScoreTableQuellan,
        Types::s_sMenu_ShowHighScoreTableBrakkus,
        Types::s_sOpacity_Message_Command,
        Types::s_sJoystick_Static_Message_Command,
        Types::s_sLeft_Hand_Mode_Message_Command,
        Types::s_sUI_ShowPauseScreen,
        Types::s_sUI_HidePauseScreen,
        Types::s_sGF_BeginExitGame,
        Types::s_sHUD_Hide,
        Types::s_sHUD_ResetHud,
        Types::s_sHUD_ScoreUpdated,
        Types::s_sHUD_LivesUpdated,
        Types::s_sHUD_MultiplierUpdated,
        Types::s_sHUD_WaveNumberUpdated,
        Types::s_sMISC_KillAllParticles,
        Types::s_sGF_BeginRoomTransition,
        Types::s_sGF_EndRoomTransition,
        Types::s_sPLAYER_HasDied,
        Types::s_sGF_InduceSlowdown,
        Types::s_sGF_QuellanCompleted,
        Types::s_sBRAK_ScreenTransitionFull,
    };

    // Zero-argument form: every event of the game.

    /// Appends the listener to the event's list (a listener already present is added again).
    static void AddListener(std::string_view eventType, const Callback& listener);
    template <class R, class T>
    static void AddListener(std::string_view eventType, R* receiver, void (T::*operation)()) {
        AddListener(eventType, Callback(receiver, operation));
    }
    /// Removes the last-added equal listener; the event's entry goes with its last listener.
    /// An unknown event or listener changes nothing.
    static void RemoveListener(std::string_view eventType, const Callback& listener);
    template <class R, class T>
    static void RemoveListener(std::string_view eventType, R* receiver, void (T::*operation)()) {
        RemoveListener(eventType, Callback(receiver, operation));
    }
    /// Calls every listener of the event. True when the event had listeners (also when one
    /// of them threw), false when it had none; only a listener that throws is logged.
    static bool Invoke(std::string_view eventType);
    /// True while the event has at least one listener.
    static bool DoesMessengerContainEventType(std::string_view eventType);
    /// Drops every listener of the zero-argument form.
    static void ClearAll();
    /// Logs "Key: <name>" for each registered event (diagnostics).
    static void ListAll();

    // One-argument form. AddListener logs "Event Table already contains: <name>" when the name
    // has listeners already (and adds all the same); Invoke logs "Invoke failed to find
    // eventType: <name>" when it has none. The argument type is named at the call:
    // Invoke<int>(name, 3).
    template <class T>
    static void AddListener(std::string_view eventType, const Delegate<T>& listener) {
        std::lock_guard lock(TableLock());
        if (TableFor<T>().Contains(eventType)) LogError("Event Table already contains: ", eventType);
        TableFor<T>().Add(eventType, listener);
    }
    template <class T>
    static void RemoveListener(std::string_view eventType, const Delegate<T>& listener) {
        std::lock_guard lock(TableLock());
        TableFor<T>().Remove(eventType, listener);
    }
    template <class T>
    static void Invoke(std::string_view eventType, std::type_identity_t<T> arg) {
        std::lock_guard lock(TableLock());
        if (!TableFor<T>().Invoke(eventType, arg)) LogError("Invoke failed to find eventType: ", eventType);
    }

    // Two-argument form: as the one-argument form, without either message.
    template <class T, class U>
    static void AddListener(std::string_view eventType, const Delegate<T, U>& listener) {
        std::lock_guard lock(TableLock());
        TableFor<T, U>().Add(eventType, listener);
    }
    template <class T, class U>
    static void RemoveListener(std::string_view eventType, const Delegate<T, U>& listener) {
        std::lock_guard lock(TableLock());
        TableFor<T, U>().Remove(eventType, listener);
    }
    template <class T, class U>
    static void Invoke(std::string_view eventType, std::type_identity_t<T> arg1, std::type_identity_t<U> arg2) {
        std::lock_guard lock(TableLock());
        TableFor<T, U>().Invoke(eventType, arg1, arg2);
    }

private:
    // One event table: name -> listeners in the order added. Lists are shared with the Invoke
    // calls walking them, so a change made during an Invoke goes to a fresh copy and the walk
    // carries on over the list it started with; with no walk under way a list changes in place.
    // Each name keeps the list its last walked change left behind as a spare, so the next change
    // during a walk copies into that one once its walk is over (adding allocates rarely), and a
    // name keeps its (empty) lists when its last listener leaves or the table is cleared.
    template <class... Args>
    class Table {
    public:
        using Listener = Delegate<Args...>;
        using List = std::vector<Listener>;

        bool Contains(std::string_view name) const {
            auto it = m_aEntries.find(name);
            return it != m_aEntries.end() && !it->second.current->empty();
        }

        void Add(std::string_view name, const Listener& listener) {
            auto it = m_aEntries.find(name);
            if (it == m_aEntries.end()) it = m_aEntries.emplace(std::string(name), Entry{MakeList(), MakeList()}).first;
            List& list = Writable(it->second);
            // A list that outgrows its room (every effect's listener, say) takes four times as
            // much, so a busy event stops growing after one or two steps.
            if (list.size() == list.capacity()) list.reserve(list.capacity() * 4);
            list.push_back(listener);
        }

        void Remove(std::string_view name, const Listener& listener) {
            auto it = m_aEntries.find(name);
            if (it == m_aEntries.end()) return;
            const List& current = *it->second.current;
            for (size_t i = current.size(); i-- > 0;) {
                if (!(current[i] == listener)) continue;
                List& list = Writable(it->second);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }

        /// False when the name has no listener.
        bool Invoke(std::string_view name, Args... args) {
            auto it = m_aEntries.find(name);
            if (it == m_aEntries.end() || it->second.current->empty()) return false;
            const std::shared_ptr<List> walking = it->second.current;  // the list as this call found it
            for (const Listener& listener : *walking) {
                if (!listener.IsAlive()) continue;
                try {
                    listener(args...);
                } catch (...) {
                    ReportListenerFault(name, listener.GetReceiverEntity());
                    break;
                }
            }
            return true;
        }

        // Every list emptied (a walk under way keeps its own), the names and their room kept
        // for the listeners of the next game.
        void Clear() {
            for (auto& entry : m_aEntries) Writable(entry.second).clear();
        }

        template <class F>
        void ForEachName(F&& f) const {
            for (const auto& entry : m_aEntries)
                if (!entry.second.current->empty()) f(entry.first);
        }

    private:
        struct Entry {
            std::shared_ptr<List> current;  // what the next Invoke walks
            std::shared_ptr<List> spare;    // the list before the last change made during a walk
        };

        static std::shared_ptr<List> MakeList() {
            auto list = std::make_shared<List>();
            list->reserve(kListRoom);  // room for the listeners to come: adding allocates rarely
            return list;
        }

        // The entry's list, made private to the table first if an Invoke is walking it.
        static List& Writable(Entry& entry) {
            if (entry.current.use_count() > 1) {
                if (!entry.spare || entry.spare.use_count() > 1) entry.spare = MakeList();
                entry.spare->reserve(entry.current->capacity());
                entry.spare->assign(entry.current->begin(), entry.current->end());
                std::swap(entry.current, entry.spare);
            }
            return *entry.current;
        }

        static constexpr size_t kListRoom = 32;

        std::map<std::string, Entry, std::less<>> m_aEntries;
    };

    template <class... Args>
    static Table<Args...>& TableFor() {
        static Table<Args...> s_Table;
        return s_Table;
    }

    /// The one re-entrant lock of every form, held while listeners run.
    static std::recursive_mutex& TableLock();
    static void LogError(std::string_view text, std::string_view eventType);
    /// Inside the catch of a listener that threw.
    static void ReportListenerFault(std::string_view eventType, const eng::Entity* receiver);
};
