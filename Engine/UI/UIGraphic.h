#pragma once
// Things that draw: images and texts. Colour alpha multiplies with the canvas groups above.
// A graphic that is a selectable's target is tinted by that selectable's state (selected,
// pressed, disabled).
#include <string>
#include <string_view>

#include "Engine/Core/Entity.h"
#include "Engine/UI/UIElement.h"
#include "Engine/UI/UiTypes.h"

namespace eng {

template <class T>
class Fields;
class Selectable;

class UIGraphic : public UIElement {
public:
    Color color = Color::White();
    /// Whether the pointer stops here (an image over a button keeps the button from a click).
    bool raycastTarget = true;

    UiKind Kind() const override { return UiKind::Graphic; }

    /// Draws into `rect` (screen pixels) with colour already multiplied by tint and alpha.
    virtual void Paint(UiPainter& painter, const Rect& rect, Color color) = 0;

    /// The tint of the selectable this graphic shows, white when it shows none.
    Color Tint() const;
    void SetTintSource(Selectable* s);
    Selectable* TintSource() const;

    static void Describe(Fields<UIGraphic>& f);

private:
    Ref<Selectable> m_tintSource;
};

/// A sprite by asset name, or a plain filled rectangle when no sprite is named.
class UIImage : public UIGraphic {
public:
    std::string sprite;
    /// Above zero: the sprite repeats at this size from the rect's top-left corner (backdrop
    /// tiles) instead of stretching over the rect.
    Vec2 tileSize{0, 0};
    void Paint(UiPainter& painter, const Rect& rect, Color color) override;
    static void Describe(Fields<UIImage>& f);
};

/// Text in one font at one pixel size, aligned within its rect; "\n" breaks lines and `wrap`
/// breaks long lines at spaces. Setting the same text again costs nothing and a changed text
/// reuses the string's storage, so a HUD rewritten every frame does not allocate.
class UIText : public UIGraphic {
public:
    UIText() { raycastTarget = false; }

    std::string font;  // asset name; empty = the painter's default font
    int pixelSize = 12;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = false;
    float lineSpacing = 1.0f;  // multiple of the font's line height

    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    /// `prefix` then `value` in decimal, zero-padded to `minDigits` ("X:" 3 -> "X:3",
    /// 1234 with 12 digits -> "000000001234"). Allocates nothing once the text has grown.
    void SetNumber(long long value, int minDigits = 0, std::string_view prefix = {});
    /// Bumped on every real change (for caches that rebuild on change).
    uint32_t Revision() const { return m_revision; }

    void Paint(UiPainter& painter, const Rect& rect, Color color) override;
    static void Describe(Fields<UIText>& f);

private:
    std::string m_text;
    uint32_t m_revision = 0;
};

}  // namespace eng
