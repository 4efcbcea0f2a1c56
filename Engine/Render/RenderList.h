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
    RenderList() {
        auto& list = Items();
        if (list.capacity() == 0) list.reserve(256);
        list.push_back(static_cast<T*>(this));
        m_sequence = NextSequence()++;
    }
    ~RenderList() {
        auto& list = Items();
        auto it = std::find(list.begin(), list.end(), static_cast<T*>(this));
        if (it != list.end()) list.erase(it);  // keeps creation order for stable draw order
    }
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    /// Every instance alive, in creation order.
    static const std::vector<T*>& All() { return Items(); }
    /// Creation order, for ties in draw order.
    uint64_t CreationSequence() const { return m_sequence; }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static uint64_t& NextSequence() {
        static uint64_t next = 1;
        return next;
    }
    uint64_t m_sequence = 0;
};

}  // namespace eng
