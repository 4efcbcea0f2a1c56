#pragma once
// A frame loop that runs forward to the last frame and back to the first. Each end frame is
// shown for two ticks: with three frames, 1, 2, 2, 1, 0, 0, 1, 2, 2, ...
#include "Global/Core/Types.h"
#include "Global/Util/Anims/Anim_LoopFrames.h"

class Anim_PingPong : public Anim_LoopFrames {
public:
    EAnimDirection m_iDir = EAnimDirection::_FORWARD;

    void OnStart() override;

    static void Describe(eng::Fields<Anim_PingPong>& f);

protected:
    void UpdateAnimFrame() override;
    /// Moves the index one step in the current direction, turning at the ends.
    void AdvancePingPong();
};
