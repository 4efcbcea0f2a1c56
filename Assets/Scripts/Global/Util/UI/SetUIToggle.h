#pragma once
// Shows a stored on/off setting on its toggle whenever the toggle is shown (silently: the
// toggle's change handler does not fire).
#include <cstdint>

#include "Engine/Data/EnumNames.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/Selectable.h"

class SetUIToggle : public eng::Component {
public:
    enum class EToggleID : int32_t {
        _STATIC_JOYSTICKS_SETTING = 0,
        _LEFT_HAND_MODE = 1,
        _BATTERY_SAVER_MODE = 2,
        _BLOOM_SETTING = 3,
    };
    friend constexpr auto EnumNamesOf(EToggleID) {
        return eng::EnumNames("_STATIC_JOYSTICKS_SETTING", "_LEFT_HAND_MODE", "_BATTERY_SAVER_MODE", "_BLOOM_SETTING");
    }

    EToggleID m_iToggleID = EToggleID::_STATIC_JOYSTICKS_SETTING;
    eng::Ref<eng::Toggle> m_gcToggle;  // the toggle on the same object when not set

    void OnCreate() override;
    void OnEnable() override;

    static void Describe(eng::Fields<SetUIToggle>& f);
};
