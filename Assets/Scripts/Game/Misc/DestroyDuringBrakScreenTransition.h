#pragma once
// Put on things that must vanish when the arena is covered between waves (drops, effects):
// the object destroys itself at "_SCREEN_TRANSITION_FULL".
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class DestroyDuringBrakScreenTransition : public eng::Component {
public:
    void OnStart() override;
    void OnDestroy() override;
    void OnReuse() override;
    void OnScreenTransition();

private:
    bool m_bListening = false;
};
