#include "Game/Transforms/WarningLerpController.h"

#include "Engine/Core/World.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(WarningLerpController)

void WarningLerpController::Describe(eng::Fields<WarningLerpController>& f) {
    f.Field("m_gcLerpIn", &WarningLerpController::m_gcLerpIn);
    f.Field("m_gcLerpOut", &WarningLerpController::m_gcLerpOut);
    f.Field("m_bFromLeft", &WarningLerpController::m_bFromLeft);
}

void WarningLerpController::OnCreate() {
    const eng::Vec3 p = transform().Position();
    const eng::Vec3 w{m_bFromLeft ? Types::s_fRoomWidth : -Types::s_fRoomWidth, 0.0f, 0.0f};
    GAssert::Assert(m_gcLerpIn && m_gcLerpOut, "Warning banner needs both slides!", __LINE__, __func__,
                    "Assets/Scripts/Game/Transforms/WarningLerpController");
    if (auto* in = m_gcLerpIn.Get()) in->SetupParams(p - w, p, s_fInDelay);
    if (auto* out = m_gcLerpOut.Get()) out->SetupParams(p, p + w, s_fOutDelay);
    transform().SetPosition(p - w);
    TimerManager::AddTimer(s_fLifetime, this, &WarningLerpController::DestroyThis);
}

void WarningLerpController::DestroyThis() {
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}
