#pragma once
// Rendered strings kept as textures, least recently used dropped first. Steady UI (a score that
// did not change, a menu) hits the cache every frame and allocates nothing.
//
// Entries are keyed by (font, text) only: strings are stored white and coloured when drawn, so
// a fading or blinking label reuses one texture instead of making one per alpha step.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Render/Font.h"

namespace eng {

class TextCache {
public:
    explicit TextCache(size_t capacity = 256);

    /// The texture for this text, rendered on first use. Null for empty text. The pointer is
    /// valid until the entry is evicted: use it in the frame you asked for it.
    const Texture* Get(const Font& font, std::string_view text);

    size_t Size() const { return m_entries.size(); }
    size_t Capacity() const { return m_capacity; }
    uint64_t Hits() const { return m_hits; }
    uint64_t Misses() const { return m_misses; }
    void Clear();

private:
    struct Entry {
        const Font* font = nullptr;
        std::string text;
        uint64_t key = 0;
        std::unique_ptr<Texture> texture;
    };
    static uint64_t KeyOf(const Font& font, std::string_view text);

    size_t m_capacity;
    std::list<Entry> m_entries;  // front = most recently used
    std::unordered_map<uint64_t, std::list<Entry>::iterator> m_index;
    uint64_t m_hits = 0, m_misses = 0;
};

}  // namespace eng
