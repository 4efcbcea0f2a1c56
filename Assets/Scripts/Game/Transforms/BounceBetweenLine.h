#pragma once
// Shuttles end to end along a Line, one eased leg per m_fDuration seconds of game time,
// resting at neither end. m_fTOffset starts the first leg part of the way along. The clock
// keeps running while the room is inactive, so a respawn continues the leg in progress.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"
#include "Global/Util/Tools/Line.h"

class BounceBetweenLine : public eng::Component, public IRoom_EnemyObject {
public:
    eng::Ref<Line> m_LineComponent;
    float m_fDuration = 1.0f;
    EEasingType m_iEasing = EEasingType::Quartic;
    float m_fTOffset = 0.0f;
    float m_fOffset = 0.0f;
    float m_fEventTime = 0.0f;
    eng::Vec3 v1{}, v2{};
    bool m_bIsActive = false;

    void OnFrame() override;

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override;

    static void Describe(eng::Fields<BounceBetweenLine>& f);
};
