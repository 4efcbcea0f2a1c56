#include "Game/DoorsTeleportsBarriers/DoorwayTrigger.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameMode.h"

ENG_REGISTER_COMPONENT(DoorwayTrigger)

namespace {

bool IsSideWall(EDirection iDir) { return static_cast<int32_t>(iDir) <= 1; }

}  // namespace

void DoorwayTrigger::Describe(eng::Fields<DoorwayTrigger>& f) { f.Field("m_Params", &DoorwayTrigger::m_Params); }

void DoorwayTrigger::OnCreate() {
    m_gcTrigger = GetComponent<eng::Collider>();
    GAssert::Assert(static_cast<bool>(m_gcTrigger), "DoorwayTrigger: unable to find trigger collider!");
}

eng::Vec3 DoorwayTrigger::GetSpawnOffset() const {
    switch (m_Params._iDir) {
        case EDirection::_HORIZONTAL_L2R:
        case EDirection::_HORIZONTAL_R2L: return {m_Params._fSpawnOffset, 0.0f, 0.0f};
        case EDirection::_VERTICAL_U2D:
        case EDirection::_VERTICAL_D2U: return {0.0f, m_Params._fSpawnOffset, 0.0f};
        default: return {};
    }
}

DoorwayTrigger* DoorwayTrigger::Opposing() const {
    eng::GameObject* opposite = m_Params._goOpposingSpawn.Get();
    return opposite ? opposite->GetComponent<DoorwayTrigger>() : nullptr;
}

bool DoorwayTrigger::GetArrivalPoint(eng::Vec3 vPlayer, eng::Vec3& vArrival) const {
    const DoorwayTrigger* opposite = Opposing();
    if (!opposite) return false;
    vArrival = opposite->transform().Position() + opposite->GetSpawnOffset();
    // The ship keeps its place along the wall; it only crosses it.
    if (IsSideWall(m_Params._iDir)) vArrival.y = vPlayer.y;
    else vArrival.x = vPlayer.x;
    vArrival.z = vPlayer.z;
    return true;
}

void DoorwayTrigger::OnTriggerEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_Player)) PassThrough(*contact.other);
}

void DoorwayTrigger::PassThrough(eng::GameObject& player) {
    // After the heart's death the ship stays where it is; not even the respawn point moves.
    if (GameMode::PlayerIsHeldForCompletion()) return;
    DoorwayTrigger* opposite = Opposing();
    if (!opposite) {
        eng::Log::Error("DoorwayTrigger: '" + gameObject()->Path() + "' has no opposing trigger");
        return;
    }
    const eng::Vec3 vPlayer = player.transform().Position();
    eng::Vec3 vArrival;
    GetArrivalPoint(vPlayer, vArrival);
    GameGlobals::s_vRoomTransitionTo = vArrival;
    GameGlobals::s_vRoomTransitionFrom = vPlayer;

    eng::GameObject* goRoomFrom = m_Params._goRoom.Get();
    eng::GameObject* goRoomTo = opposite->m_Params._goRoom.Get();
    if (s_RoomTransitionHandler) s_RoomTransitionHandler(goRoomFrom, goRoomTo);
    else GameMode::BeginRoomTransition(goRoomFrom, goRoomTo);

    // Neither side may fire again while the ship glides through.
    if (eng::Collider* c = m_gcTrigger.Get()) c->SetEnabled(false);
    m_goDisabledPartner = opposite->gameObject();
    opposite->gameObject()->SetActive(false);
    if (m_iReEnableTimer != 0) TimerManager::ClearTimerHandler(m_iReEnableTimer, this, &DoorwayTrigger::ReEnable);
    m_iReEnableTimer = TimerManager::AddTimer(s_fReEnableDelay, this, &DoorwayTrigger::ReEnable);
}

void DoorwayTrigger::ReEnable() {
    m_iReEnableTimer = 0;
    // A room that shut this doorway during the glide keeps its triggers off.
    const Doorway* door = gameObject()->GetComponentInParent<Doorway>();
    if (eng::Collider* c = m_gcTrigger.Get(); c && (!door || door->TriggersOn())) c->SetEnabled(true);
    if (eng::GameObject* partner = m_goDisabledPartner.Get()) partner->SetActive(true);
    m_goDisabledPartner.Reset();
}

namespace eng {

bool FieldCodec<SDoorwaySpawn>::Read(const Json& j, SDoorwaySpawn& out, LoadContext& ctx, std::string& error) {
    if (!j.is_object()) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok = true;
        if (key == "_fSpawnOffset") ok = FieldCodec<float>::Read(it.value(), out._fSpawnOffset, ctx, error);
        else if (key == "_iDir") ok = FieldCodec<EDirection>::Read(it.value(), out._iDir, ctx, error);
        else if (key == "_goOpposingSpawn")
            ok = FieldCodec<Ref<GameObject>>::Read(it.value(), out._goOpposingSpawn, ctx, error);
        else if (key == "_goRoom") ok = FieldCodec<Ref<GameObject>>::Read(it.value(), out._goRoom, ctx, error);
        else {
            error = "unknown key '" + key + "' (expected _fSpawnOffset, _iDir, _goOpposingSpawn, _goRoom)";
            return false;
        }
        if (!ok) {
            error = key + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace eng
