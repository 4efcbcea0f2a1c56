#pragma once
// Small death rules attached to scene objects: kill on impact, obstacles that clear what they
// land on, kill when the player dies, go on a room transition, kill the player on touch, and
// the option's maximum-damage touch.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class TrackHitPoints;

/// Kills its own object (an instant kill with payout) on touching anything, or only the
/// environment and the player.
class DestroyOnImpact : public eng::Component {
public:
    bool m_bAnyObject = false;

    void OnContactEnter(const eng::Contact& contact) override { Touch(contact); }
    void OnContactStay(const eng::Contact& contact) override { Touch(contact); }

    static void Describe(eng::Fields<DestroyOnImpact>& f);

private:
    void Touch(const eng::Contact& contact);
};

/// An obstacle placed in the arena: it clears enemies and enemy bullets it touches and, from
/// 3 s after its first activation, dies with them.
class DestroyObstacleOnImpact : public eng::Component {
public:
    static constexpr float s_fProtectiveSeconds = 3.0f;
    float m_fEventTime = 0.0f;
    bool m_bKillEverything = false;

    void OnStart() override;
    void OnFrame() override;
    void OnContactEnter(const eng::Contact& contact) override { Touch(contact); }
    void OnTriggerEnter(const eng::Contact& contact) override { Touch(contact); }

    static void Describe(eng::Fields<DestroyObstacleOnImpact>& f);

private:
    void Touch(const eng::Contact& contact);
    void KillSelf();
};

/// Kills its own object (environment kill, no payout) while the player is dead.
class DestroyOnPlayerDeath : public eng::Component {
public:
    eng::Ref<TrackHitPoints> m_gcHitPoints;

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(eng::Fields<DestroyOnPlayerDeath>& f);
};

/// Destroys its own object when a room transition begins (game A).
class DestroyOnRoomTransition : public eng::Component {
public:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRoomTransition();

    static void Describe(eng::Fields<DestroyOnRoomTransition>& f);

private:
    bool m_bStarted = false;
    bool m_bListening = false;
};

/// Kills the player who touches this solid body.
class ColliderDoPlayerDeath : public eng::Component {
public:
    void OnContactEnter(const eng::Contact& contact) override;
    static void Describe(eng::Fields<ColliderDoPlayerDeath>&) {}
};

/// Kills the player who enters this trigger area.
class TriggerDoPlayerDeath : public eng::Component {
public:
    void OnTriggerEnter(const eng::Contact& contact) override;
    static void Describe(eng::Fields<TriggerDoPlayerDeath>&) {}
};

/// On a player-side object (the option): destroys enemy bullets and deals the maximum damage
/// to whatever enters its area.
class TriggerMaxDamageFromPlayer : public eng::Component {
public:
    void OnTriggerEnter(const eng::Contact& contact) override;
    static void Describe(eng::Fields<TriggerMaxDamageFromPlayer>&) {}
};
