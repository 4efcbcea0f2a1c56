#include "Game/NPC/LaserWindUp.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(LaserWindUp)

LaserWindUp* LaserWindUp::FindOn(eng::GameObject* goLaser) {
    return goLaser ? goLaser->GetComponentInChildren<LaserWindUp>(true) : nullptr;
}

void LaserWindUp::OnCreate() {
    m_gcLine = GetComponent<eng::LineRenderer>();
    if (const eng::LineRenderer* line = m_gcLine.Get()) {
        m_cStart = line->startColor;
        m_cEnd = line->endColor;
    }
    Hide();
}

void LaserWindUp::Show() {
    if (!m_bShowing) m_fShownAt = TimerManager::fGameTime();
    m_bShowing = true;
    ApplyFlicker();
    if (eng::LineRenderer* line = m_gcLine.Get()) line->SetEnabled(true);
}

void LaserWindUp::Hide() {
    m_bShowing = false;
    if (eng::LineRenderer* line = m_gcLine.Get()) line->SetEnabled(false);
}

void LaserWindUp::SetEnds(eng::Vec3 vFrom, eng::Vec3 vTo) {
    eng::LineRenderer* line = m_gcLine.Get();
    if (!line) return;
    if (line->PositionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, vFrom);
    line->SetPosition(1, vTo);
}

bool LaserWindUp::IsBright() const {
    // Game time: the warning freezes with the game while paused.
    const float fShown = TimerManager::fGameTime() - m_fShownAt;
    return static_cast<int>(std::floor(fShown * s_fFlickerPerSecond)) % 2 == 0;
}

void LaserWindUp::OnFrame() {
    if (m_bShowing) ApplyFlicker();
}

void LaserWindUp::ApplyFlicker() {
    eng::LineRenderer* line = m_gcLine.Get();
    if (!line) return;
    const float fAlpha = IsBright() ? 1.0f : s_fDimAlpha;
    line->startColor = m_cStart;
    line->endColor = m_cEnd;
    line->startColor.a *= fAlpha;
    line->endColor.a *= fAlpha;
}
