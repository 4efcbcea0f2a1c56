#pragma once
#include <cstdint>

namespace eng {

/// Frame timing, owned by the world. deltaTime is scaled by timeScale; the unscaled values
/// are real (or, headless, exactly 1/60 s per frame).
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    /// Most fixed steps run in one frame; the rest of a long frame is dropped so a stall
    /// never snowballs.
    int maxFixedStepsPerFrame = 4;
    /// Requests to the app's frame pacing.
    int targetFrameRate = 60;
    int vSyncCount = 1;
};

}  // namespace eng
