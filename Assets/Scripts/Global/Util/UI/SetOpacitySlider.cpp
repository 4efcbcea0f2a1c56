#include "Global/Util/UI/SetOpacitySlider.h"

#include <string>

#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"

void SetOpacitySlider::OnCreate() {
    if (!m_gcSlider) m_gcSlider = GetComponent<eng::Slider>();
    GAssert::Assert(static_cast<bool>(m_gcSlider), "SetOpacitySlider: no slider on " + gameObject()->name);
}

void SetOpacitySlider::OnEnable() {
    if (eng::Slider* slider = m_gcSlider.Get()) slider->SetValue(GameGlobals::s_fTouchControlOpacity);
}

void SetOpacitySlider::Describe(eng::Fields<SetOpacitySlider>& f) {
    f.Field("m_gcSlider", &SetOpacitySlider::m_gcSlider);
}

ENG_REGISTER_COMPONENT(SetOpacitySlider)
