#pragma once
// How long each frame lasts. Headless, every frame is exactly 1/60 s and nothing sleeps, so a
// run is as fast as the machine and the same seed and inputs always give the same run. In a
// window the frame lasts as long as it really took, waiting out the rest of the target frame
// when vertical sync is off (or the display is faster than the target), and capped so that a
// stall (a dragged window, a breakpoint) is not replayed as a burst of catch-up steps.
#include <cstdint>

namespace eng {

class FramePacer {
public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    static constexpr double kLongestFrameSeconds = 0.25;

    explicit FramePacer(bool headless) : m_headless(headless) {}

    void SetTargetFrameRate(int fps) { m_targetFps = fps > 0 ? fps : 60; }
    int TargetFrameRate() const { return m_targetFps; }

    static constexpr double kStepSeconds = 1.0 / 60.0;
    static constexpr int kMostStepsPerFrame = 4;
    /// The end of a frame's wait spun rather than slept, for sleeps that wake a little late.
    static constexpr double kSpinSeconds = 0.0003;

    /// Call once per frame before running it: returns the frame's duration in seconds.
    double BeginFrame();
    /// The logic steps of 1/60 s that a frame of `frameSeconds` owes the game: headless
    /// always one; in a window as many as real time has run up (none on a display faster
    /// than 60 Hz between steps, two a frame at 30 fps), at most kMostStepsPerFrame after a
    /// stall. A frame that comes a little early still takes its step, so a 60 Hz display's
    /// jitter never drops one.
    int StepsOwed(double frameSeconds);
    /// Call after presenting: sleeps out the rest of the target frame (window runs only).
    void EndFrame();

    /// The wait a frame that took `elapsed` seconds needs to last a 1/`fps` s frame.
    static double WaitFor(double elapsed, int fps);

private:
    double Now() const;

    bool m_headless;
    int m_targetFps = 60;
    double m_frameStart = -1;
    double m_lastBegin = -1;
    double m_owedSeconds = 0;
};

}  // namespace eng
