#include "Engine/Render/TextCache.h"

namespace eng {

TextCache::TextCache(size_t capacity) : m_capacity(capacity < 1 ? 1 : capacity) { m_index.reserve(m_capacity + 1); }

uint64_t TextCache::KeyOf(const Font& font, std::string_view text) {
    // FNV-1a over the font's address and the bytes of the text.
    const auto fontBits = reinterpret_cast<uintptr_t>(&font);
    return HashText(text, HashText(std::string_view(reinterpret_cast<const char*>(&fontBits), sizeof(fontBits))));
}

const Texture* TextCache::Get(const Font& font, std::string_view text) {
    if (text.empty()) return nullptr;
    uint64_t key = KeyOf(font, text);
    if (auto it = m_index.find(key); it != m_index.end()) {
        Entry& e = *it->second;
        if (e.font == &font && e.text == text) {
            ++m_hits;
            m_entries.splice(m_entries.begin(), m_entries, it->second);
            return e.texture.get();
        }
        // Hash collision: the newer string takes the slot.
        m_entries.erase(it->second);
        m_index.erase(it);
    }
    ++m_misses;
    auto texture = font.Render(text);
    if (!texture) return nullptr;
    if (m_entries.size() >= m_capacity) {
        m_index.erase(m_entries.back().key);
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{&font, std::string(text), key, std::move(texture)});
    m_index[key] = m_entries.begin();
    return m_entries.front().texture.get();
}

void TextCache::Clear() {
    m_index.clear();
    m_entries.clear();
}

}  // namespace eng
