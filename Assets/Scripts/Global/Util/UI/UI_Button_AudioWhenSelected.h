#pragma once
// Plays the selection sound when its button becomes selected or the pointer enters it,
// unless silenced or the pointer button went down or up this frame (a click has its own).
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_Button_AudioWhenSelected : public eng::Component {
public:
    bool ShouldBlockSoundEffect = false;

    void OnCreate() override;
    void OnSelectedOrHovered();

    static void Describe(eng::Fields<UI_Button_AudioWhenSelected>& f);
};
