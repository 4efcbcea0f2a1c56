#include "Engine/App/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace eng {

double FramePacer::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double FramePacer::BeginFrame() {
    if (m_headless) return kHeadlessFrameSeconds;
    double now = Now();
    double dt = m_lastBegin < 0 ? 1.0 / m_targetFps : now - m_lastBegin;
    m_lastBegin = now;
    m_frameStart = now;
    return std::clamp(dt, 0.0, kLongestFrameSeconds);
}

int FramePacer::StepsOwed(double frameSeconds) {
    if (m_headless) return 1;
    constexpr double kEarly = 0.002;
    m_owedSeconds += frameSeconds;
    int steps = static_cast<int>(std::floor((m_owedSeconds + kEarly) / kStepSeconds));
    if (steps > kMostStepsPerFrame) {
        m_owedSeconds = 0;  // a stall is not caught up in a burst
        return kMostStepsPerFrame;
    }
    m_owedSeconds = std::max(m_owedSeconds - steps * kStepSeconds, -kEarly);
    return steps;
}

double FramePacer::WaitFor(double elapsed, int fps) {
    double frame = 1.0 / std::max(fps, 1);
    return std::max(0.0, frame - elapsed);
}

void FramePacer::EndFrame() {
    if (m_headless || m_frameStart < 0) return;
    double wait = WaitFor(Now() - m_frameStart, m_targetFps);
    // Sleep most of the wait in microseconds, then spin the last fraction of a millisecond: a
    // whole spun millisecond a frame is a sixteenth of a core at 60 fps.
    if (wait > kSpinSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(wait - kSpinSeconds));
    while (Now() - m_frameStart < 1.0 / m_targetFps) {}
}

}  // namespace eng
