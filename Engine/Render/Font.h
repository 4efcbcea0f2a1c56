#pragma once
// A pixel font opened through SDL2_ttf. Text is rendered white and without anti-aliasing
// (coverage is cut at half), so it stays crisp at the reference resolution and can be tinted
// to any colour or alpha when drawn.
//
// Measured on this machine: the spleen PCF bitmap fonts (5x8, 6x12, 8x16, ...) load at their
// one native size whatever size is asked and render with no grey pixels; the spleen OTF files
// are crisp only at their native pixel size (6x12 at 12 or 24, 8x16 at 16).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Font {
public:
    /// Opens the font file at the given pixel size (ignored by bitmap fonts). Null and a
    /// message on failure.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize, std::string name,
                                      std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return m_name; }
    int PixelSize() const { return m_pixelSize; }
    /// Height of one line of text in pixels, and the baseline's distance from the top.
    int LineHeight() const { return m_lineHeight; }
    int Ascent() const { return m_ascent; }

    /// Width in pixels of one line of UTF-8 text. Widths are kept per string, so text a UI
    /// measures every frame is shaped once; a kept string allocates nothing.
    int MeasureWidth(std::string_view text) const;
    /// The text as a white-on-transparent texture, one pixel per font pixel. Null for empty
    /// text or when the font cannot render it.
    std::unique_ptr<Texture> Render(std::string_view text) const;

    TTF_Font* Handle() const { return m_font; }

private:
    Font() = default;
    const char* Terminated(std::string_view text) const;

    TTF_Font* m_font = nullptr;
    std::string m_name;
    int m_pixelSize = 0;
    int m_lineHeight = 0;
    int m_ascent = 0;
    mutable std::string m_scratch;
    // Measured widths by the text's hash, one string a slot: SDL_ttf shapes (and allocates)
    // on every measure, and HUD and menu labels are measured each frame unchanged.
    struct MeasuredWidth {
        bool set = false;
        std::string text;
        int width = 0;
    };
    static constexpr size_t kMeasuredSlots = 128;
    mutable std::array<MeasuredWidth, kMeasuredSlots> m_widths;
};

/// FNV-1a of the bytes of `text`, continuing from `seed`.
uint64_t HashText(std::string_view text, uint64_t seed = 1469598103934665603ull);

}  // namespace eng
