#pragma once
// PlaySFXAfterDelay that starts its sound once only, then stays silent until it is removed.
#include "Global/Util/Audio/PlaySFXAfterDelay.h"

class PlaySFXAfterDelayOnce : public PlaySFXAfterDelay {
public:
    bool didPlaySoundEffectOnce = false;

    void OnFrame() override;

    static void Describe(eng::Fields<PlaySFXAfterDelayOnce>& f) {
        eng::Fields<PlaySFXAfterDelay> base = f.As<PlaySFXAfterDelay>();
        PlaySFXAfterDelay::Describe(base);
    }

protected:
    void PlaySoundEffect() override;
};
