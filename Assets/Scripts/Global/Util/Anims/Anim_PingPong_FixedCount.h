#pragma once
// A ping-pong that runs a set number of round trips on the physics clock, one frame per
// step, and then switches its object off (the wave arena's screen-transition blocks).
#include "Global/Util/Anims/Anim_PingPong.h"

class Anim_PingPong_FixedCount : public Anim_PingPong {
public:
    int m_iLoopCount = 1;
    int m_iAnimCount = 0;

    void OnStart() override { m_iAnimCount = 0; }
    void OnEnable() override { m_iAnimCount = 0; }
    void OnFixedStep() override;
    void StartAnimation() override;

    static void Describe(eng::Fields<Anim_PingPong_FixedCount>& f);
};
