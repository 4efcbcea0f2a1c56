#pragma once
// Flashes a UI text between white and red every frame while its owner enables it (the new
// score's row in the high-score table). Disabling leaves the last colour shown.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"

class UI_FlashTextColour : public eng::Component {
public:
    bool m_bIsEnabled = false;
    eng::Ref<eng::UIText> m_gcText;
    bool m_bPing = false;

    void OnStart() override { m_gcText = GetComponent<eng::UIText>(); }
    void OnFrame() override;

    static void Describe(eng::Fields<UI_FlashTextColour>& f) {
        f.Field("m_bIsEnabled", &UI_FlashTextColour::m_bIsEnabled);
    }
};
