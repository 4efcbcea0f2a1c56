#include "Global/Util/UI/UI_ForceEventSystem_FirstButton.h"

#include "Engine/UI/UISystem.h"
#include "Global/Util/UI/UI_Button_AudioWhenSelected.h"

void UI_ForceEventSystem_FirstButton::ForceNewButton(eng::GameObject* goButton) {
    auto* ui = eng::UISystem::Current();
    if (!ui || !goButton) return;
    // A selection made by the menu, not the player: no selection sound.
    auto* audio = goButton->GetComponent<UI_Button_AudioWhenSelected>();
    const bool bWasBlocked = audio && audio->ShouldBlockSoundEffect;
    if (audio) audio->ShouldBlockSoundEffect = true;
    if (ui->Selected() && ui->Selected()->gameObject() != goButton)
        ui->SetSelected(static_cast<eng::Selectable*>(nullptr));
    ui->SetSelected(goButton);
    if (audio) audio->ShouldBlockSoundEffect = bWasBlocked;
}

void UI_ForceEventSystem_FirstButton::Describe(eng::Fields<UI_ForceEventSystem_FirstButton>& f) {
    f.Field("m_goButton", &UI_ForceEventSystem_FirstButton::m_goButton);
    f.Operation("ForceFirstButton", &UI_ForceEventSystem_FirstButton::OnEnable);
}

ENG_REGISTER_COMPONENT(UI_ForceEventSystem_FirstButton)
