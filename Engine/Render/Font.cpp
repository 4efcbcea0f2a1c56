#include "Engine/Render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "Engine/Core/Log.h"

namespace eng {

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize, std::string name, std::string* error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    if (pixelSize <= 0) pixelSize = 16;
    TTF_Font* handle = TTF_OpenFont(path.c_str(), pixelSize);
    if (!handle) {
        if (error) *error = "cannot open font '" + path + "': " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->m_font = handle;
    font->m_name = std::move(name);
    font->m_pixelSize = pixelSize;
    font->m_lineHeight = TTF_FontHeight(handle);
    font->m_ascent = TTF_FontAscent(handle);
    font->m_scratch.reserve(256);
    for (auto& slot : font->m_widths) slot.text.reserve(48);
    return font;
}

Font::~Font() {
    // Fonts may outlive TTF_Quit when an app tears down in a careless order; closing then
    // would touch freed FreeType state.
    if (m_font && TTF_WasInit()) TTF_CloseFont(m_font);
}

const char* Font::Terminated(std::string_view text) const {
    m_scratch.assign(text.data(), text.size());
    return m_scratch.c_str();
}

uint64_t HashText(std::string_view text, uint64_t seed) {
    uint64_t h = seed;
    for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

int Font::MeasureWidth(std::string_view text) const {
    if (text.empty()) return 0;
    MeasuredWidth& slot = m_widths[HashText(text) % kMeasuredSlots];
    if (slot.set && slot.text == text) return slot.width;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(m_font, Terminated(text), &w, &h) != 0) return 0;
    slot.set = true;
    slot.text.assign(text.data(), text.size());
    slot.width = w;
    return w;
}

std::unique_ptr<Texture> Font::Render(std::string_view text) const {
    if (text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(m_font, Terminated(text), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning("Font '" + m_name + "': cannot render text: " + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
    std::vector<Rgba8> pixels(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Cut coverage at half: a pixel font has no business with grey edges.
            uint8_t a = (row[x] >> 24) >= 128 ? 255 : 0;
            pixels[static_cast<size_t>(y) * argb->w + x] = {255, 255, 255, a};
        }
    }
    SDL_UnlockSurface(argb);
    int w = argb->w, h = argb->h;
    SDL_FreeSurface(argb);
    return Texture::FromPixels(w, h, std::move(pixels), m_name + ":" + std::string(text));
}

}  // namespace eng
