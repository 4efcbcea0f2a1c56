#pragma once
// A frame loop that advances one frame every displayed frame, at whatever rate the display
// runs; it ignores the game clock, so it keeps cycling while the game is paused.
#include "Global/Util/Anims/Anim_LoopFrames.h"

class Anim_LoopFrames_AnyFPS : public Anim_LoopFrames {
public:
    void OnStart() override { m_gcRenderer = GetComponent<eng::SpriteRenderer>(); }
    void OnFrame() override;
    void StartAnimation() override {}

    static void Describe(eng::Fields<Anim_LoopFrames_AnyFPS>& f);
};
