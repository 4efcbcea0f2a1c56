#pragma once
// Small shared pieces of the UI: the reference resolution, alignment and navigation enums
// (readable from scene files by name), the per-frame input the UI reads, and the drawing
// interface the UI paints through.
//
// Coordinates: layout fields (anchors, pivots, anchored positions) are y-up like the world:
// anchor (0, 0) is the bottom-left of the parent, +y moves up. Everything resolved for
// drawing and pointer hits is in screen reference pixels: origin top-left, +y down, the
// same pixels the renderer draws the picture in.
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Core/PictureSize.h"
#include "Engine/Data/FieldCodec.h"

namespace eng {

/// The reference resolution of a UI told nothing else: the default picture's size.
constexpr float kUiReferenceWidth = static_cast<float>(PictureSize{}.width);
constexpr float kUiReferenceHeight = static_cast<float>(PictureSize{}.height);

enum class TextAlignH { Left, Center, Right };
constexpr auto EnumNamesOf(TextAlignH) { return EnumNames("left", "center", "right"); }
enum class TextAlignV { Top, Middle, Bottom };
constexpr auto EnumNamesOf(TextAlignV) { return EnumNames("top", "middle", "bottom"); }

/// How keyboard / gamepad navigation leaves a selectable.
enum class NavigationMode {
    Automatic,  // explicit neighbours where set, otherwise the nearest selectable that way
    Explicit,   // explicit neighbours only
    None,       // never left by navigation
};
constexpr auto EnumNamesOf(NavigationMode) { return EnumNames("automatic", "explicit", "none"); }

/// One frame of UI input. Navigation is a step, not a held axis: the input layer sets it on
/// the frame a direction is pressed and again on each auto-repeat.
struct UiInputFrame {
    int navigateX = 0;  // -1 left, +1 right
    int navigateY = 0;  // -1 down, +1 up
    bool submit = false;
    bool cancel = false;
    bool pointerActive = false;  // a mouse is present or a finger touches
    Vec2 pointer{};              // screen reference pixels (top-left origin, y down)
    bool pointerDown = false;    // the primary button / touch went down this frame
    bool pointerUp = false;      // ... went up this frame
    bool pointerHeld = false;    // is down now
};

/// Where the UI system gets its input each frame (the Input module's adapter, a script).
class UiInputSource {
public:
    virtual ~UiInputSource() = default;
    virtual void Poll(UiInputFrame& out) = 0;
};

/// What the UI needs from a renderer, in screen reference pixels. The renderer adapter
/// resolves asset names; a recording painter stands in for tests.
class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void DrawSprite(std::string_view sprite, const Rect& rect, Color color) = 0;
    /// One line of text with its top-left corner at `topLeft`.
    virtual void DrawText(std::string_view font, int pixelSize, std::string_view text, Vec2 topLeft, Color color) = 0;
    virtual float TextWidth(std::string_view font, int pixelSize, std::string_view text) = 0;
    virtual float LineHeight(std::string_view font, int pixelSize) = 0;
    /// Drawing outside `rect` is cut off until ClearClip (painters without clipping ignore it).
    virtual void SetClip(const Rect& rect) {}
    virtual void ClearClip() {}

    /// A frame of `thickness` pixels just inside `rect`, from four filled rectangles.
    void OutlineRect(const Rect& rect, Color color, float thickness);
};

}  // namespace eng
