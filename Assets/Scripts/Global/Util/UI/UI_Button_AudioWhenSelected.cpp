#include "Global/Util/UI/UI_Button_AudioWhenSelected.h"

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UISystem.h"
#include "UI/UiGameLink.h"

void UI_Button_AudioWhenSelected::OnCreate() {
    // Hovering with the pointer selects in this UI, so the selection covers both.
    if (auto* sel = GetComponent<eng::Selectable>())
        sel->onSelect.AddListener(this, [this](const eng::OpArg&) { OnSelectedOrHovered(); });
}

void UI_Button_AudioWhenSelected::OnSelectedOrHovered() {
    if (ShouldBlockSoundEffect) return;
    if (auto* ui = eng::UISystem::Current())
        if (ui->PointerWentDownThisFrame() || ui->PointerWentUpThisFrame()) return;
    UiGameLink::PlayButtonSelected();
}

void UI_Button_AudioWhenSelected::Describe(eng::Fields<UI_Button_AudioWhenSelected>& f) {
    f.Field("ShouldBlockSoundEffect", &UI_Button_AudioWhenSelected::ShouldBlockSoundEffect);
}

ENG_REGISTER_COMPONENT(UI_Button_AudioWhenSelected)
