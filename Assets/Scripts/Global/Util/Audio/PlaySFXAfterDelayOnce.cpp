#include "Global/Util/Audio/PlaySFXAfterDelayOnce.h"

ENG_REGISTER_COMPONENT(PlaySFXAfterDelayOnce)

void PlaySFXAfterDelayOnce::OnFrame() {
    if (!didPlaySoundEffectOnce) PlaySFXAfterDelay::OnFrame();
}

void PlaySFXAfterDelayOnce::PlaySoundEffect() {
    didPlaySoundEffectOnce = true;
    PlaySFXAfterDelay::PlaySoundEffect();
}
