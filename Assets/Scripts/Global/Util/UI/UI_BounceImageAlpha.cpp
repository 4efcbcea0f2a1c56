#include "Global/Util/UI/UI_BounceImageAlpha.h"

#include <cmath>

#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(UI_BounceImageAlpha)

void UI_BounceImageAlpha::Describe(eng::Fields<UI_BounceImageAlpha>& f) {
    f.Field("m_fSine1Speed", &UI_BounceImageAlpha::m_fSine1Speed, eng::Range(-1000, 1000));
    f.Field("m_fSine2Speed", &UI_BounceImageAlpha::m_fSine2Speed, eng::Range(-1000, 1000));
    f.Field("m_fMaxAlpha", &UI_BounceImageAlpha::m_fMaxAlpha, eng::Range(0, 1));
}

void UI_BounceImageAlpha::OnStart() {
    m_gcImage = GetComponent<eng::UIImage>();
    GAssert::Assert(m_gcImage.Get() != nullptr, "Unable to get UI image component!", __LINE__, __func__,
                    "Assets/Scripts/Global/Util/UI/UI_BounceImageAlpha");
    if (const eng::UIImage* image = m_gcImage.Get()) m_vColour = image->color;
}

void UI_BounceImageAlpha::OnFrame() {
    eng::UIImage* image = m_gcImage.Get();
    if (!image) return;
    const float dt = TimerManager::fUIDeltaTime();
    m_fAngle1 += m_fSine1Speed * dt;
    m_fAngle2 += m_fSine2Speed * dt;
    m_vColour.a = m_fMaxAlpha * (std::sin(m_fAngle1) + std::sin(m_fAngle2)) * 0.5f;
    image->color = m_vColour;
}
