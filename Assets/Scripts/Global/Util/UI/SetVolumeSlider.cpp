#include "Global/Util/UI/SetVolumeSlider.h"

#include <string>

#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"

void SetVolumeSlider::OnCreate() {
    if (!m_gcSlider) m_gcSlider = GetComponent<eng::Slider>();
    GAssert::Assert(static_cast<bool>(m_gcSlider), "SetVolumeSlider: no slider on " + gameObject()->name);
}

void SetVolumeSlider::OnEnable() {
    eng::Slider* slider = m_gcSlider.Get();
    if (!slider) return;
    switch (m_iSliderID) {
        case ESliderID::_MASTER: slider->SetValue(GameGlobals::s_fUI_SliderMaster); break;
        case ESliderID::_MUSIC: slider->SetValue(GameGlobals::s_fUI_SliderMusic); break;
        case ESliderID::_SFX: slider->SetValue(GameGlobals::s_fUI_SliderSFX); break;
    }
}

void SetVolumeSlider::Describe(eng::Fields<SetVolumeSlider>& f) {
    f.Field("m_iSliderID", &SetVolumeSlider::m_iSliderID);
    f.Field("m_gcSlider", &SetVolumeSlider::m_gcSlider);
}

ENG_REGISTER_COMPONENT(SetVolumeSlider)
