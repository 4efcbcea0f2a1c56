#pragma once
// Shows a stored volume slider position on its slider whenever the slider is shown.
#include <cstdint>

#include "Engine/Data/EnumNames.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Selectable.h"

class SetVolumeSlider : public eng::Component {
public:
    enum class ESliderID : int32_t { _MASTER = 0, _MUSIC = 1, _SFX = 2 };
    friend constexpr auto EnumNamesOf(ESliderID) { return eng::EnumNames("_MASTER", "_MUSIC", "_SFX"); }

    ESliderID m_iSliderID = ESliderID::_MASTER;
    eng::Ref<eng::Slider> m_gcSlider;  // the slider on the same object when not set

    void OnCreate() override;
    void OnEnable() override;

    static void Describe(eng::Fields<SetVolumeSlider>& f);
};
