#pragma once
// The UI drawn by the engine's renderer: a UiPainter over Renderer's reference-pixel calls,
// and a bridge that adds the UI system to the renderer's overlay painters (after the world,
// before bloom and the CRT look).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/UiTypes.h"

namespace eng {

class Renderer;
class Font;
class UISystem;

class RendererUiPainter : public UiPainter {
public:
    explicit RendererUiPainter(Renderer& renderer, std::string defaultFont = "spleen-6x12");

    void FillRect(const Rect& rect, Color color) override;
    void DrawSprite(std::string_view sprite, const Rect& rect, Color color) override;
    void DrawText(std::string_view font, int pixelSize, std::string_view text, Vec2 topLeft, Color color) override;
    float TextWidth(std::string_view font, int pixelSize, std::string_view text) override;
    float LineHeight(std::string_view font, int pixelSize) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;

    /// The font an empty font name means.
    void SetDefaultFont(std::string name) { m_defaultFont = std::move(name); }

private:
    const Font* FindFont(std::string_view name, int pixelSize);
    struct CachedFont {
        std::string name;
        int pixelSize;
        const Font* font;  // null: missing (reported once by the asset library)
    };
    Renderer& m_renderer;
    std::string m_defaultFont;
    std::vector<CachedFont> m_fonts;  // a screen uses a handful: a short list beats a map
};

/// While alive, `ui` draws every picture as one of `renderer`'s overlay painters.
class UiRenderBridge {
public:
    UiRenderBridge(UISystem& ui, Renderer& renderer, int order = 0);
    ~UiRenderBridge();
    UiRenderBridge(const UiRenderBridge&) = delete;
    UiRenderBridge& operator=(const UiRenderBridge&) = delete;
    RendererUiPainter& Painter() { return m_painter; }

private:
    Renderer& m_renderer;
    RendererUiPainter m_painter;
    int m_id = 0;
};

}  // namespace eng
