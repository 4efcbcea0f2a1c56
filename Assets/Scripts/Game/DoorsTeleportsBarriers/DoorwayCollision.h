#pragma once
// One solid door panel of a doorway. It starts open and slides along its wall to close or
// open: 0.48 units (right for a doorway in a top or bottom wall, up for one in a side wall) and
// 0.01 units back in depth when open, so an open panel tucks in behind the wall tiles. A slide
// takes 0.3 s of game time with a quartic ease-out, so it halts while the game is paused.
//
// The panel's collider has no rigid body: moving the transform turns it into a kinematic body
// that blocks the ship.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class DoorwayCollision : public eng::Component {
public:
    /// How far an open panel stands from its closed place along the wall, and behind it.
    static constexpr float s_fSlideDistance = 0.48f;
    static constexpr float s_fOpenDepthOffset = 0.01f;

    EDoorwayCollisionState m_iState = EDoorwayCollisionState::_IDLE_OPEN;
    EDirection m_iDir = EDirection::_VERTICAL;
    float m_fEventTime = 0.0f;  // game time the current slide began
    eng::Vec3 m_vClosedPosition{};
    eng::Vec3 m_vOpenPosition{};

    /// Takes the current position as the closed one, works out the open one for a _VERTICAL or
    /// _HORIZONTAL doorway (any other direction has none) and moves the panel open at once.
    void Init(EDirection iDir);
    /// Slides open or shut from the far end, over the full 0.3 s (a slide in progress restarts).
    void Open();
    void Close();
    /// Puts the panel at its open or closed place at once; the state and sounds are untouched.
    void OpenInstant();
    void CloseInstant();
    EDoorwayCollisionState GetDoorwayCollisionState() const { return m_iState; }
    bool IsInitialised() const { return m_bInitialised; }
    void OnRoomExit() {}

    /// Where the panel stands after fElapsed seconds of a slide (opening or closing).
    eng::Vec3 SlidePosition(bool bOpening, float fElapsed) const;

    void OnFrame() override;

    static void Describe(eng::Fields<DoorwayCollision>& f);

private:
    void BeginSlide(EDoorwayCollisionState iState, EGameSFX iSound);
    void PlaySound(EGameSFX iSound) const;
    bool m_bInitialised = false;
};
