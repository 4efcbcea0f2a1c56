#pragma once
// The base of every enemy behaviour. It makes the enemy a room object: it remembers where the
// enemy stood when its room became active, hides and silences it when the player dies, puts it
// back when the room resets and shows it again when the player respawns. An enemy of game B
// (m_bBrakkusSpecific) also hears the full-screen moment of the wave transition, which counts
// as a respawn for it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/Types.h"

class EnemyObjectBase : public eng::Component, public IRoom_EnemyObject {
public:
    // ---- set by the template -----------------------------------------------------------------
    bool m_bBrakkusSpecific = false;

    // ---- state -------------------------------------------------------------------------------
    eng::Ref<eng::SpriteRenderer> m_gcRenderer;  // taken at creation
    eng::Vec3 m_vInitPosition{};                 // recorded at room entry; the reset position
    bool m_bBehaviourCanUpdate = false;          // cleared while the player is dead

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override;
    virtual eng::Vec3 GetInitPosition() const { return m_vInitPosition; }

    /// True while this enemy hears "_SCREEN_TRANSITION_FULL" (tests).
    bool IsListeningForTransition() const { return m_bListening; }

    void OnCreate() override;
    /// Back from its template's pool: as it was made, out of any room.
    void OnReuse() override;
    /// A disabled (or destroyed) behaviour leaves its room: no transition call reaches it.
    void OnDisable() override { OnRoomExit(); }

    static void Describe(eng::Fields<EnemyObjectBase>& f);

protected:
    /// Puts the enemy at vPos; a body follows before the next physics step.
    void MoveEnemyTo(eng::Vec3 vPos);
    void SetRendererEnabled(bool bEnabled);

private:
    // The game B enforcer enters its room twice (wave, then first activation): one listener.
    bool m_bListening = false;
};
