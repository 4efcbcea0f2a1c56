#pragma once
// Shows the stored touch-control opacity on its slider whenever the slider is shown.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Selectable.h"

class SetOpacitySlider : public eng::Component {
public:
    eng::Ref<eng::Slider> m_gcSlider;  // the slider on the same object when not set

    void OnCreate() override;
    void OnEnable() override;

    static void Describe(eng::Fields<SetOpacitySlider>& f);
};
