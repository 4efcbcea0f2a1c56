#pragma once
// The live instances of one drawable component type. Each instance joins on construction and
// leaves on destruction, so the renderer finds everything it draws without walking scenes, and
// a component never lingers here after it is freed. Main thread only.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <class T>
class RenderList {
public:
    /// The live instances seen as T. The list keeps the base part: while the base is being built
    /// or torn down the T around it is not alive, so `this` may only become a T* when read.
    class Instances {
    public:
        class Iterator {
        public:
            explicit Iterator(typename std::vector<RenderList*>::const_iterator at) : m_at(at) {}
            T* operator*() const { return static_cast<T*>(*m_at); }
            Iterator& operator++() {
                ++m_at;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

        private:
            typename std::vector<RenderList*>::const_iterator m_at;
        };
        Iterator begin() const { return Iterator(Items().begin()); }
        Iterator end() const { return Iterator(Items().end()); }
    };

    RenderList() {
        auto& list = Items();
        if (list.capacity() == 0) list.reserve(256);
        list.push_back(this);
        m_sequence = NextSequence()++;
    }
    ~RenderList() {
        auto& list = Items();
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) list.erase(it);  // keeps creation order for stable draw order
    }
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    /// Every instance alive, in creation order.
    static Instances All() { return {}; }
    /// Creation order, for ties in draw order.
    uint64_t CreationSequence() const { return m_sequence; }

private:
    static std::vector<RenderList*>& Items() {
        static std::vector<RenderList*> items;
        return items;
    }
    static uint64_t& NextSequence() {
        static uint64_t next = 1;
        return next;
    }
    uint64_t m_sequence = 0;
};

}  // namespace eng
