#include "Game/RoomControllers/RoomControllerBase.h"

#include <string_view>

#include "Engine/Core/GameObject.h"
#include "Global/Core/GameGlobals.h"

ENG_REGISTER_COMPONENT(RoomControllerBase)

void RoomControllerBase::Describe(eng::Fields<RoomControllerBase>& f) {
    f.Field("m_aRoomObjects", &RoomControllerBase::m_aRoomObjects);
    f.Field("m_aDoors", &RoomControllerBase::m_aDoors);
}

void RoomControllerBase::CollectRoomObjects(const eng::GameObject* go, std::vector<IRoom_EnemyObject*>& out) {
    if (!go) return;
    for (const auto& c : go->Components())
        if (c && c->IsAlive())
            if (auto* ro = dynamic_cast<IRoom_EnemyObject*>(c.get())) out.push_back(ro);
}

void RoomControllerBase::RelayToObject(const eng::GameObject* go, void (IRoom_EnemyObject::*fn)()) {
    if (!go) return;
    // By index: a call may add components to the object (a drop handed out), never remove any
    // before the end of the frame.
    const auto& components = go->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        eng::Component* c = components[i].get();
        if (!c || !c->IsAlive()) continue;
        if (auto* ro = dynamic_cast<IRoom_EnemyObject*>(c)) (ro->*fn)();
    }
}

void RoomControllerBase::RelayToRoomObjects(void (IRoom_EnemyObject::*fn)()) {
    for (size_t i = 0; i < m_aRoomObjects.size(); ++i) RelayToObject(m_aRoomObjects[i].Get(), fn);
}

void RoomControllerBase::OnRoomEnter() { RelayToRoomObjects(&IRoom_EnemyObject::OnRoomEnter); }
void RoomControllerBase::OnRoomExit() { RelayToRoomObjects(&IRoom_EnemyObject::OnRoomExit); }
void RoomControllerBase::OnPlayerHasDied(uint32_t) { RelayToRoomObjects(&IRoom_EnemyObject::OnPlayerHasDied); }
void RoomControllerBase::BeginPlayerRespawn() { RelayToRoomObjects(&IRoom_EnemyObject::OnReset); }
void RoomControllerBase::EndPlayerRespawn() { RelayToRoomObjects(&IRoom_EnemyObject::OnPlayerRespawn); }

void RoomControllerBase::DoorOperation(eng::GameObject* goDoor, EDoorOp eOp) {
    if (!goDoor) return;
    // The doorway component registers its door operations by name, so the rooms need not know
    // its class: the first component of the object that offers the operation runs it.
    std::string_view sOp = "Open";
    switch (eOp) {
        case EDoorOp::_OPEN: sOp = "Open"; break;
        case EDoorOp::_CLOSE: sOp = "Close"; break;
        case EDoorOp::_OPEN_INSTANT: sOp = "OpenInstant"; break;
        case EDoorOp::_CLOSE_INSTANT: sOp = "CloseInstant"; break;
    }
    for (const auto& c : goDoor->Components()) {
        const eng::ComponentType* type = c ? c->Type() : nullptr;
        if (type && type->FindOperation(sOp)) {
            eng::ComponentRegistry::Get().Call(c.get(), sOp);
            return;
        }
    }
}

void RoomControllerBase::OpenAllDoors() {
    for (auto& d : m_aDoors) DoorOperation(d.Get(), EDoorOp::_OPEN);
}
void RoomControllerBase::CloseAllDoors() {
    for (auto& d : m_aDoors) DoorOperation(d.Get(), EDoorOp::_CLOSE);
}
void RoomControllerBase::ShowFirstDoorAsRemembered(uint64_t iGameEvent) {
    eng::GameObject* door = m_aDoors.empty() ? nullptr : m_aDoors[0].Get();
    DoorOperation(door, GameGlobals::TestGameEvent(iGameEvent) ? EDoorOp::_OPEN_INSTANT : EDoorOp::_CLOSE_INSTANT);
}

void RoomControllerBase::OpenFirstDoorForGood(uint64_t iGameEvent) {
    if (GameGlobals::TestGameEvent(iGameEvent)) return;
    GameGlobals::SetGameEvent(iGameEvent);
    if (!m_aDoors.empty()) DoorOperation(m_aDoors[0].Get(), EDoorOp::_OPEN);
}

void RoomControllerBase::OpenAllDoorsInstant() {
    for (auto& d : m_aDoors) DoorOperation(d.Get(), EDoorOp::_OPEN_INSTANT);
}
void RoomControllerBase::CloseAllDoorsInstant() {
    for (auto& d : m_aDoors) DoorOperation(d.Get(), EDoorOp::_CLOSE_INSTANT);
}
