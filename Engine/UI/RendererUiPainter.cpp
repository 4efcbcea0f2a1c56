#include "Engine/UI/RendererUiPainter.h"

#include <cmath>

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UISystem.h"

namespace eng {

RendererUiPainter::RendererUiPainter(Renderer& renderer, std::string defaultFont)
    : m_renderer(renderer), m_defaultFont(std::move(defaultFont)) {
    m_fonts.reserve(16);
}

const Font* RendererUiPainter::FindFont(std::string_view name, int pixelSize) {
    if (name.empty()) name = m_defaultFont;
    for (const CachedFont& f : m_fonts)
        if (f.pixelSize == pixelSize && f.name == name) return f.font;
    const Font* font = m_renderer.GetFont(name, pixelSize);
    m_fonts.push_back({std::string(name), pixelSize, font});
    return font;
}

void RendererUiPainter::FillRect(const Rect& rect, Color color) { m_renderer.FillRect(rect, color); }

void RendererUiPainter::DrawSprite(std::string_view sprite, const Rect& rect, Color color) {
    if (const Sprite* s = m_renderer.GetSprite(sprite)) m_renderer.DrawSprite(s, rect, color);
}

void RendererUiPainter::DrawText(std::string_view font, int pixelSize, std::string_view text, Vec2 topLeft,
                                 Color color) {
    // Whole pixels keep pixel fonts crisp.
    if (const Font* f = FindFont(font, pixelSize))
        m_renderer.DrawText(f, text, std::round(topLeft.x), std::round(topLeft.y), color);
}

float RendererUiPainter::TextWidth(std::string_view font, int pixelSize, std::string_view text) {
    const Font* f = FindFont(font, pixelSize);
    return f ? m_renderer.MeasureText(f, text).x : 0.0f;
}

float RendererUiPainter::LineHeight(std::string_view font, int pixelSize) {
    const Font* f = FindFont(font, pixelSize);
    return f ? static_cast<float>(f->LineHeight()) : static_cast<float>(pixelSize);
}

UiRenderBridge::UiRenderBridge(UISystem& ui, Renderer& renderer, int order)
    : m_renderer(renderer), m_painter(renderer) {
    UISystem* target = &ui;
    m_id = renderer.AddOverlayPainter([this, target](Renderer&) { target->Draw(m_painter); }, order);
}

UiRenderBridge::~UiRenderBridge() { m_renderer.RemoveOverlayPainter(m_id); }

void RendererUiPainter::SetClip(const Rect& rect) { m_renderer.SetClip(rect); }
void RendererUiPainter::ClearClip() { m_renderer.ClearClip(); }

}  // namespace eng
