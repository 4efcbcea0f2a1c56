#pragma once
// Game A's credits panel: any UI button leaves it, the move stick scrolls the text.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIRect.h"

class UI_MainMenu_Quellan_ButtonResponders;

class UI_CreditsButtonResponder : public eng::Component {
public:
    eng::Ref<UI_MainMenu_Quellan_ButtonResponders> m_gcButtonResponder;
    eng::Ref<eng::UIRect> creditsText;
    eng::Vec3 defaultPosition{0, 23, 0};
    /// Canvas units per second at full stick.
    float m_fScrollSpeed = 60.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    static void Describe(eng::Fields<UI_CreditsButtonResponder>& f);

private:
    bool m_bSkipFirstFrame = true;
};
