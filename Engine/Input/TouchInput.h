#pragma once
// Fingers (and the mouse as finger 0, so that touch controls can be tried on a desktop) as
// touch points in the game's reference pixels: origin top-left, +y down, the
// picture's own pixels whatever the window size and letterboxing.
//
// Events arrive between frames; Latch() takes the frame's snapshot. A finger that touched
// and lifted between two frames still shows for one frame, went down and up at once.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "Engine/Core/Math.h"
#include "Engine/Core/PictureSize.h"

namespace eng {

struct TouchPoint {
    int64_t id = 0;         ///< 0 is the mouse; fingers get SDL's finger id + 1
    Vec2 position{};        ///< reference pixels, now
    Vec2 startPosition{};   ///< where it went down
    bool wentDown = false;  ///< went down during this frame
    bool wentUp = false;    ///< lifted during this frame (the point is gone next frame)
    bool IsMouse() const { return id == 0; }
};

/// The one pointer a UI follows: the mouse, or the first finger down.
struct PrimaryPointer {
    bool present = false;  ///< a mouse was seen, or a finger touches
    Vec2 position{};       ///< reference pixels
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
};

/// One change of the touch points, in reference pixels: what an SDL event comes to, and what
/// a recording keeps so that a replay touches where the player did.
struct TouchEvent {
    enum class Kind : uint8_t { Down, Move, Up, MouseAt, FingerDown, ReleaseAll };
    Kind kind = Kind::Move;
    int64_t id = 0;
    Vec2 position{};
};

class TouchInput {
public:
    static constexpr size_t kMaxPoints = 10;
    static constexpr int64_t kMouseId = 0;
    /// Window pixels -> reference pixels (the renderer knows the letterbox).
    using WindowToReference = std::function<Vec2(float x, float y)>;

    void SetWindowToReference(WindowToReference fn) { m_toReference = std::move(fn); }
    /// The picture a finger maps onto when there is no window to measure (headless runs).
    void SetPictureSize(PictureSize picture) { m_picture = picture; }
    /// Finger, mouse-button and mouse-motion events; everything else is ignored.
    void HandleEvent(const SDL_Event& e);
    /// One change, from an SDL event or a replay.
    void Apply(const TouchEvent& e);
    /// Hears every change as it is applied (recording).
    void SetObserver(std::function<void(const TouchEvent&)> observer) { m_observer = std::move(observer); }
    /// The frame's touch points become what Points() shows.
    void Latch();
    /// Every finger lifts (focus lost).
    void ReleaseAll();

    std::span<const TouchPoint> Points() const { return {m_frame.data(), m_frameCount}; }
    const PrimaryPointer& Pointer() const { return m_pointer; }
    const TouchPoint* Find(int64_t id) const;
    /// Where the mouse last was (reference pixels); false before it was ever seen.
    bool HasMousePosition() const { return m_hasMouse; }
    /// A real finger has touched the screen during this run (not the mouse): on-screen
    /// controls are worth showing.
    bool FingerSeen() const { return m_fingerSeen; }
    Vec2 MousePosition() const { return m_mouse; }

    bool PressedInside(const Rect& r) const;  ///< a point went down inside r this frame
    bool HeldInside(const Rect& r) const;     ///< a point is inside r now
    /// A point that went down inside r lifted inside r this frame: an on-screen button tap.
    bool TappedInside(const Rect& r) const;

private:
    Vec2 ToReference(float windowX, float windowY) const;
    Vec2 FingerToReference(const SDL_TouchFingerEvent& f) const;
    void Down(int64_t id, Vec2 p);
    void Move(int64_t id, Vec2 p);
    void Up(int64_t id, Vec2 p);
    void UpdatePointer();
    void ReleaseAllNow();

    struct Live {
        bool used = false;
        bool lifted = false;  // lifted since the last latch; dropped after it
        TouchPoint point;
    };
    WindowToReference m_toReference;
    PictureSize m_picture;
    std::function<void(const TouchEvent&)> m_observer;
    bool m_fingerSeen = false;
    std::array<Live, kMaxPoints> m_live{};
    std::array<TouchPoint, kMaxPoints> m_frame{};
    size_t m_frameCount = 0;
    PrimaryPointer m_pointer;
    int64_t m_pointerId = -1;  // the touch point the pointer follows
    bool m_hasMouse = false;
    Vec2 m_mouse{};
};

}  // namespace eng
