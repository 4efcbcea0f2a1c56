#include "Engine/UI/UIGraphic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Selectable.h"

namespace eng {

Color UIGraphic::Tint() const {
    const Selectable* s = m_tintSource.Get();
    return s ? s->CurrentTint() : Color::White();
}

void UIGraphic::SetTintSource(Selectable* s) { m_tintSource = Ref<Selectable>(s); }
Selectable* UIGraphic::TintSource() const { return m_tintSource.Get(); }

void UIGraphic::Describe(Fields<UIGraphic>& f) {
    f.Field("color", &UIGraphic::color);
    f.Field("raycastTarget", &UIGraphic::raycastTarget);
}

// ---- image -----------------------------------------------------------------------------------

void UIImage::Paint(UiPainter& painter, const Rect& rect, Color c) {
    if (sprite.empty()) {
        painter.FillRect(rect, c);
    } else if (tileSize.x >= 1 && tileSize.y >= 1) {
        // Counted, not stepped by float: a far-off rect would not advance by a tile's width.
        // More tiles than a screen holds pixels are a mistake in the layout; they stop there.
        constexpr float kMaxTilesASide = 1024;
        const int across = static_cast<int>(std::min(std::ceil(rect.w / tileSize.x), kMaxTilesASide));
        const int down = static_cast<int>(std::min(std::ceil(rect.h / tileSize.y), kMaxTilesASide));
        painter.SetClip(rect);
        for (int j = 0; j < down; ++j)
            for (int i = 0; i < across; ++i)
                painter.DrawSprite(sprite,
                                   Rect{rect.x + i * tileSize.x, rect.y + j * tileSize.y, tileSize.x, tileSize.y}, c);
        painter.ClearClip();
    } else {
        painter.DrawSprite(sprite, rect, c);
    }
}

void UIImage::Describe(Fields<UIImage>& f) {
    auto base = f.As<UIGraphic>();  // As() returns a temporary
    UIGraphic::Describe(base);
    f.Field("sprite", &UIImage::sprite);
    f.Field("tileSize", &UIImage::tileSize, Range(0, 10000));
}

// ---- text ------------------------------------------------------------------------------------

void UIText::SetText(std::string_view text) {
    if (m_text == text) return;
    m_text.assign(text.data(), text.size());  // reuses the storage once it is large enough
    ++m_revision;
}

void UIText::SetNumber(long long value, int minDigits, std::string_view prefix) {
    char digits[24];
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    int count = static_cast<int>(end - digits);
    int pad = minDigits > count ? minDigits - count : 0;
    if (pad > 64) pad = 64;
    // Built in a scratch string kept across calls, then compared: no allocation when steady.
    static thread_local std::string scratch;
    scratch.clear();
    scratch.append(prefix.data(), prefix.size());
    if (value < 0) scratch.push_back('-');
    scratch.append(static_cast<size_t>(pad), '0');
    scratch.append(digits, static_cast<size_t>(count));
    SetText(scratch);
}

namespace {

// Calls fn(line) for every line the text shows: hard breaks at '\n', soft breaks at spaces
// when wrapping and a line would pass maxWidth.
template <class Fn>
void ForEachLine(UiPainter& painter, const UIText& t, float maxWidth, Fn&& fn) {
    std::string_view text = t.Text();
    while (true) {
        size_t nl = text.find('\n');
        std::string_view hard = text.substr(0, nl);
        if (!t.wrap || maxWidth <= 0) {
            fn(hard);
        } else {
            while (true) {
                if (painter.TextWidth(t.font, t.pixelSize, hard) <= maxWidth) {
                    fn(hard);
                    break;
                }
                // Longest run of whole words that fits; a word too long stands alone.
                size_t cut = std::string_view::npos;
                for (size_t sp = hard.find(' '); sp != std::string_view::npos; sp = hard.find(' ', sp + 1)) {
                    if (painter.TextWidth(t.font, t.pixelSize, hard.substr(0, sp)) > maxWidth) break;
                    cut = sp;
                }
                if (cut == std::string_view::npos) cut = hard.find(' ');
                if (cut == std::string_view::npos) {
                    fn(hard);
                    break;
                }
                fn(hard.substr(0, cut));
                hard = hard.substr(cut + 1);
            }
        }
        if (nl == std::string_view::npos) break;
        text = text.substr(nl + 1);
    }
}

}  // namespace

void UIText::Paint(UiPainter& painter, const Rect& rect, Color c) {
    if (m_text.empty() || c.a <= 0) return;
    float lineHeight = painter.LineHeight(font, pixelSize) * (lineSpacing > 0 ? lineSpacing : 1.0f);
    int lines = 0;
    ForEachLine(painter, *this, rect.w, [&](std::string_view) { ++lines; });
    float total = lines * lineHeight;
    float y = rect.y;
    if (alignV == TextAlignV::Middle) y = rect.y + (rect.h - total) * 0.5f;
    else if (alignV == TextAlignV::Bottom) y = rect.y + rect.h - total;
    ForEachLine(painter, *this, rect.w, [&](std::string_view line) {
        if (!line.empty()) {
            float x = rect.x;
            if (alignH != TextAlignH::Left) {
                float w = painter.TextWidth(font, pixelSize, line);
                x = alignH == TextAlignH::Center ? rect.x + (rect.w - w) * 0.5f : rect.x + rect.w - w;
            }
            painter.DrawText(font, pixelSize, line, {x, y}, c);
        }
        y += lineHeight;
    });
}

void UIText::Describe(Fields<UIText>& f) {
    auto base = f.As<UIGraphic>();  // As() returns a temporary
    UIGraphic::Describe(base);
    f.Field("font", &UIText::font);
    f.Field("pixelSize", &UIText::pixelSize, Range(1, 512));
    f.Field("alignH", &UIText::alignH);
    f.Field("alignV", &UIText::alignV);
    f.Field("wrap", &UIText::wrap);
    f.Field("lineSpacing", &UIText::lineSpacing, Range(0, 100));
    f.Field("text", &UIText::m_text);
}

ENG_REGISTER_COMPONENT(UIImage)
ENG_REGISTER_COMPONENT(UIText)

}  // namespace eng
