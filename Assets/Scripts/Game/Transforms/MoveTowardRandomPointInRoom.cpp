#include "Game/Transforms/MoveTowardRandomPointInRoom.h"

#include "Engine/Core/Random.h"
#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(MoveTowardRandomPointInRoom)

namespace {
constexpr float kMinReaimSeconds = 1.5f;
constexpr float kMaxReaimSeconds = 7.0f;
}  // namespace

void MoveTowardRandomPointInRoom::Describe(eng::Fields<MoveTowardRandomPointInRoom>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardRandomPointInRoom::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fRandomPointDistance", &MoveTowardRandomPointInRoom::m_fRandomPointDistance, eng::Range(-1000, 1000));
}

void MoveTowardRandomPointInRoom::OnStart() {
    FindBody("Assets/Scripts/Game/Transforms/MoveTowardRandomPointInRoom");
    m_bIsActive = true;
    GetRandomPoint();
}

void MoveTowardRandomPointInRoom::FindBody(const char* sSource) {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    GAssert::Assert(m_gcRgdBdy.Get() != nullptr, "Unable to get rigidbody!", __LINE__, __func__, sSource);
}

eng::Vec3 MoveTowardRandomPointInRoom::FoldTargetIntoRoom(eng::Vec3 t, eng::Vec2 o) {
    const float bx = Types::s_fRoomBoundsX, by = Types::s_fRoomBoundsY;
    if (t.x > o.x + bx) t.x = o.x - t.x;
    if (t.x < o.x - bx) t.x = o.x + t.x;
    if (t.y > o.y + by) t.y = o.y - t.y;
    if (t.y < o.y - by) t.y = o.y + t.y;
    return t;
}

void MoveTowardRandomPointInRoom::GetRandomPoint() {
    if (!m_bIsActive) return;  // a timer that fires while inactive schedules no successor
    const eng::Vec3 own{PursuitStep::OwnPosition(m_gcRgdBdy.Get(), *this), transform().Position().z};
    eng::Vec3 target = own + eng::Random::Global().InsideUnitSphere() * m_fRandomPointDistance;
    target.z = own.z;
    if (!MoverContext::BoundsCheckPosition(target.xy(), 0.0f))
        target = FoldTargetIntoRoom(target, MoverContext::RoomOrigin());
    m_vTraj = (target - own).Normalized();
    m_iTimerHandle = TimerManager::AddTimer(eng::Random::Global().Range(kMinReaimSeconds, kMaxReaimSeconds), this,
                                            &MoveTowardRandomPointInRoom::GetRandomPoint);
}

bool MoveTowardRandomPointInRoom::MayMove() const {
    return !MoverContext::PlayerState() || MoverContext::PlayerIsAlive();
}

eng::Vec2 MoveTowardRandomPointInRoom::NextPosition(eng::Vec2 step) {
    return PursuitStep::OwnPosition(m_gcRgdBdy.Get(), *this) + step;
}

void MoveTowardRandomPointInRoom::OnFixedStep() {
    if (!m_bIsActive || MoverContext::IsPaused() || !MayMove()) return;
    PursuitStep::MoveBody(m_gcRgdBdy.Get(), *this,
                          NextPosition(m_vTraj.xy() * (m_fMovementSpeed * MoverContext::s_fFixedStep)));
}

void MoveTowardRandomPointInRoom::CancelTimer() {
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &MoveTowardRandomPointInRoom::GetRandomPoint);
}

void MoveTowardRandomPointInRoom::OnContactEnter(const eng::Contact& contact) {
    CancelTimer();
    if (contact.other && contact.other->CompareTag(Types::s_sTag_PlayerBullets)) return;
    GetRandomPoint();
}

void MoveTowardRandomPointInRoom::OnDisable() {
    m_bIsActive = false;
    CancelTimer();
}
