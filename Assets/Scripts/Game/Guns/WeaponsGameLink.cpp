#include "Game/Guns/WeaponsGameLink.h"

#include <concepts>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/Guns/GunBase.h"  // before the player state, which holds its gun by handle
#include "Global/Core/Types.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"

#include "Player/PlayerState.h"
#include "Global/GameCamera.h"

namespace {

// Bullets ask for the room every step, so the game instance is looked up quietly and at most
// once a frame while there is none (tests and benchmarks run without one).
GameInstance* FindGameInstance() {
    static eng::Ref<GameInstance> s_gcCached;
    static uint64_t s_iLastSearchFrame = UINT64_MAX;
    if (GameInstance* gi = s_gcCached.Get()) return gi;
    if (!eng::World::HasCurrent()) return nullptr;
    eng::World& world = eng::World::Current();
    if (world.FrameCount() == s_iLastSearchFrame) return nullptr;
    s_iLastSearchFrame = world.FrameCount();
    s_gcCached = world.FindComponent<GameInstance>();
    return s_gcCached.Get();
}

// Each helper asks the game mode (or camera, or player state) only for what it offers: the
// template parameter keeps the member test dependent, so a member that does not exist yet
// simply selects the fallback.
template <class GM>
bool ModeBounds(eng::Vec2 p, float f, bool& bAnswered) {
    if constexpr (requires { { GM::BoundsCheckPosition(p, f) } -> std::convertible_to<bool>; }) {
        bAnswered = true;
        return GM::BoundsCheckPosition(p, f);
    } else {
        bAnswered = false;
        return false;
    }
}

template <class GM>
bool ModeOrigin(eng::Vec2& out) {
    if constexpr (requires { { GM::GetRoomOrigin() } -> std::convertible_to<eng::Vec2>; }) {
        out = GM::GetRoomOrigin();
        return true;
    } else {
        return false;
    }
}

template <class GM>
bool ModePlayerIsAlive(bool& bAnswered) {
    if constexpr (requires { { GM::PlayerIsAlive() } -> std::convertible_to<bool>; }) {
        bAnswered = true;
        return GM::PlayerIsAlive();
    } else {
        bAnswered = false;
        return false;
    }
}

template <class GM>
bool ModeMarkDeath() {
    if constexpr (requires { GM::OnPlayerHasDied(); }) {
        GM::OnPlayerHasDied();
        return true;
    } else {
        return false;
    }
}

template <class GM>
void ModeCompletion() {
    if constexpr (requires { GM::BeginCompletionSequence(); }) GM::BeginCompletionSequence();
}

template <class PS>
bool StateAlive(PS* ps, bool bNeedMove) {
    bool bAlive = true;
    if constexpr (requires { { ps->PlayerIsAlive() } -> std::convertible_to<bool>; }) bAlive = ps->PlayerIsAlive();
    if constexpr (requires { { ps->GetPlayerCanMove() } -> std::convertible_to<bool>; })
        if (bNeedMove) bAlive = bAlive && ps->GetPlayerCanMove();
    return bAlive;
}

template <class PS>
void StateDecMultiplier(PS* ps, uint32_t n) {
    if constexpr (requires { ps->DecMultiplier(n); }) ps->DecMultiplier(n);
}

template <class PS>
void StateMarkDeath(PS* ps) {
    if constexpr (requires { ps->MarkPlayerForDeath(); }) ps->MarkPlayerForDeath();
}

PlayerState* CurrentPlayerState() {
    return dynamic_cast<PlayerState*>(WeaponsGameLink::FindPlayerState());
}

template <class GC>
bool CameraOrigin(GC* gc, eng::Vec2& out) {
    if constexpr (requires { GC::vCameraOrigin().x; }) {
        if (!gc) return false;
        const auto o = GC::vCameraOrigin();
        out = eng::Vec2{o.x, o.y};
        return true;
    } else {
        return false;
    }
}

template <class GC>
void CameraShake(GC* gc, float f) {
    if constexpr (requires { gc->AddShake(f); }) gc->AddShake(f);
}

GameCamera* CurrentCamera() { return GameCamera::Current(); }

}  // namespace

namespace WeaponsGameLink {

eng::Vec2 GetRoomOrigin() {
    eng::Vec2 o;
    if (ModeOrigin<GameMode>(o)) return o;
    if (CameraOrigin(CurrentCamera(), o)) return o;
    return {};
}

bool BoundsCheckPositionAbout(eng::Vec2 p, float fFudge, eng::Vec2 o) {
    const float fHalfW = Types::s_fRoomBoundsX + fFudge;
    const float fHalfH = Types::s_fRoomBoundsY + fFudge;
    return o.x - fHalfW < p.x && p.x <= o.x + fHalfW && o.y - fHalfH < p.y && p.y <= o.y + fHalfH;
}

bool BoundsCheckPosition(eng::Vec2 vPos, float fFudge) {
    bool bAnswered = false;
    const bool bInside = ModeBounds<GameMode>(vPos, fFudge, bAnswered);
    return bAnswered ? bInside : BoundsCheckPositionAbout(vPos, fFudge, GetRoomOrigin());
}

eng::Component* FindPlayerState(const eng::GameObject* near) {
    GameInstance* gi = FindGameInstance();
    if (eng::Component* ps = gi ? gi->GetPlayerState() : nullptr) return ps;
    if (near) return near->GetComponentInParent<PlayerState>();
    return nullptr;
}

bool PlayerIsAlive() {
    bool bAnswered = false;
    const bool bAlive = ModePlayerIsAlive<GameMode>(bAnswered);
    if (bAnswered) return bAlive;
    if (PlayerState* ps = CurrentPlayerState()) return StateAlive(ps, true);
    return false;
}

bool PlayerStateSaysAlive() {
    if (PlayerState* ps = CurrentPlayerState()) return StateAlive(ps, false);
    return false;
}

void MarkPlayerForDeath() {
    if (ModeMarkDeath<GameMode>()) return;
    if (PlayerState* ps = CurrentPlayerState()) StateMarkDeath(ps);
}

void BeginCompletionSequence() { ModeCompletion<GameMode>(); }

bool IsQuellan() {
    GameInstance* gi = FindGameInstance();
    return gi ? gi->m_bIsQuellan() : true;
}

void DecPlayerMultiplier(eng::Component* gcPlayerState, uint32_t iAmount) {
    if (auto* ps = dynamic_cast<PlayerState*>(gcPlayerState)) StateDecMultiplier(ps, iAmount);
}

void AddCameraShake(float fAmount) {
    if (GameCamera* gc = CurrentCamera()) CameraShake(gc, fAmount);
}

}  // namespace WeaponsGameLink
