#include "Game/DoorsTeleportsBarriers/Doorway.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/DoorsTeleportsBarriers/DoorwayCollision.h"
#include "Game/DoorsTeleportsBarriers/DoorwayTrigger.h"

ENG_REGISTER_COMPONENT(Doorway)

namespace {

eng::Collider* AsCollider(const eng::Ref<eng::Component>& ref) { return dynamic_cast<eng::Collider*>(ref.Get()); }

DoorwayTrigger* TriggerOf(const eng::Ref<eng::Component>& ref) {
    eng::Component* c = ref.Get();
    return c ? c->GetComponent<DoorwayTrigger>() : nullptr;
}

}  // namespace

void Doorway::Describe(eng::Fields<Doorway>& f) {
    f.Field("m_bNoCollision", &Doorway::m_bNoCollision);
    f.Field("m_Params", &Doorway::m_Params);
    f.Field("m_iDoorOrientation", &Doorway::m_iDoorOrientation);
    f.Field("m_goRoomL", &Doorway::m_goRoomL);
    f.Field("m_goRoomR", &Doorway::m_goRoomR);
    f.Field("m_goRoomU", &Doorway::m_goRoomU);
    f.Field("m_goRoomD", &Doorway::m_goRoomD);
    f.Operation("Open", &Doorway::Open);
    f.Operation("Close", &Doorway::Close);
    f.Operation("OpenInstant", &Doorway::OpenInstant);
    f.Operation("CloseInstant", &Doorway::CloseInstant);
}

void Doorway::OnCreate() {
    // A trigger with no room of its own belongs to the room the doorway names for its edge.
    const std::pair<const eng::Ref<eng::Component>*, const eng::Ref<eng::GameObject>*> edges[] = {
        {&m_Params._gcCollider_L, &m_goRoomL},
        {&m_Params._gcCollider_R, &m_goRoomR},
        {&m_Params._gcCollider_U, &m_goRoomU},
        {&m_Params._gcCollider_D, &m_goRoomD},
    };
    for (const auto& [collider, room] : edges)
        if (DoorwayTrigger* trigger = TriggerOf(*collider))
            if (!trigger->m_Params._goRoom && *room) trigger->m_Params._goRoom = room->Get();
}

void Doorway::OnStart() { EnsureSetUp(); }

void Doorway::EnsureSetUp() {
    if (m_bSetUp) return;
    m_bSetUp = true;
    DoorwayCollision* panels[] = {m_Params._gcDoorL.Get(), m_Params._gcDoorR.Get()};
    for (DoorwayCollision* panel : panels) {
        if (!panel) continue;
        if (m_bNoCollision) panel->gameObject()->SetActive(false);
        if (!panel->IsInitialised()) panel->Init(m_iDoorOrientation);
    }
}

eng::Collider* Doorway::TriggerCollider(char cEdge) const {
    switch (cEdge) {
        case 'L': return AsCollider(m_Params._gcCollider_L);
        case 'R': return AsCollider(m_Params._gcCollider_R);
        case 'U': return AsCollider(m_Params._gcCollider_U);
        case 'D': return AsCollider(m_Params._gcCollider_D);
        default: return nullptr;
    }
}

void Doorway::SetTriggersEnabled(bool bEnabled) {
    m_bTriggersOn = bEnabled;
    for (char cEdge : {'L', 'R', 'U', 'D'})
        if (eng::Collider* c = TriggerCollider(cEdge)) c->SetEnabled(bEnabled);
}

void Doorway::Open() {
    EnsureSetUp();
    // A doorway without panels has nothing to slide (and no door sound to make).
    if (!m_bNoCollision) {
        if (DoorwayCollision* p = m_Params._gcDoorL.Get()) p->Open();
        if (DoorwayCollision* p = m_Params._gcDoorR.Get()) p->Open();
    }
    SetTriggersEnabled(true);
}

void Doorway::Close() {
    EnsureSetUp();
    if (!m_bNoCollision) {
        if (DoorwayCollision* p = m_Params._gcDoorL.Get()) p->Close();
        if (DoorwayCollision* p = m_Params._gcDoorR.Get()) p->Close();
    }
    SetTriggersEnabled(false);
}

void Doorway::OpenInstant() {
    EnsureSetUp();
    if (DoorwayCollision* p = m_Params._gcDoorL.Get()) p->OpenInstant();
    if (DoorwayCollision* p = m_Params._gcDoorR.Get()) p->OpenInstant();
    SetTriggersEnabled(true);
}

void Doorway::CloseInstant() {
    EnsureSetUp();
    if (DoorwayCollision* p = m_Params._gcDoorL.Get()) p->CloseInstant();
    if (DoorwayCollision* p = m_Params._gcDoorR.Get()) p->CloseInstant();
    SetTriggersEnabled(false);
}

bool Doorway::GetIsClosed() const {
    const DoorwayCollision* p = m_Params._gcDoorL.Get();
    return p && p->GetDoorwayCollisionState() == EDoorwayCollisionState::_IDLE_CLOSED;
}

SDevMenuDoorDetails Doorway::GetDoorwayDetails() const {
    SDevMenuDoorDetails details;
    const bool bSideWall = m_iDoorOrientation == EDirection::_HORIZONTAL;
    const eng::Ref<eng::Component>& first = bSideWall ? m_Params._gcCollider_L : m_Params._gcCollider_U;
    const eng::Ref<eng::Component>& second = bSideWall ? m_Params._gcCollider_R : m_Params._gcCollider_D;
    auto fill = [bSideWall](const eng::Ref<eng::Component>& ref, eng::Vec2& vPos, eng::Ref<eng::GameObject>& goRoom) {
        eng::Component* c = ref.Get();
        if (!c) return;
        vPos = c->transform().Position().xy();
        if (const DoorwayTrigger* trigger = c->GetComponent<DoorwayTrigger>()) {
            const float fOffset = trigger->GetParams()._fSpawnOffset;
            vPos += bSideWall ? eng::Vec2{fOffset, 0.0f} : eng::Vec2{0.0f, fOffset};
            goRoom = trigger->GetParams()._goRoom.Get();
        }
    };
    fill(first, details._vPos1, details._goRoom1);
    fill(second, details._vPos2, details._goRoom2);
    return details;
}

namespace eng {

bool FieldCodec<SDoorwayColliders>::Read(const Json& j, SDoorwayColliders& out, LoadContext& ctx, std::string& error) {
    if (!j.is_object()) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok = true;
        if (key == "_gcDoorL") {
            ok = FieldCodec<Ref<DoorwayCollision>>::Read(it.value(), out._gcDoorL, ctx, error);
        } else if (key == "_gcDoorR") {
            ok = FieldCodec<Ref<DoorwayCollision>>::Read(it.value(), out._gcDoorR, ctx, error);
        } else {
            Ref<Component>* target = key == "_gcCollider_L"   ? &out._gcCollider_L
                                     : key == "_gcCollider_R" ? &out._gcCollider_R
                                     : key == "_gcCollider_U" ? &out._gcCollider_U
                                     : key == "_gcCollider_D" ? &out._gcCollider_D
                                                              : nullptr;
            if (!target) {
                error = "unknown key '" + key +
                        "' (expected _gcCollider_L, _gcCollider_R, _gcCollider_U, _gcCollider_D, _gcDoorL, _gcDoorR)";
                return false;
            }
            // The collider of the named object, whatever else it carries.
            ok = ReadObjectRef(it.value(), ctx, error, [target](GameObject* o, std::string& err) {
                if (!o) {
                    target->Reset();
                    return true;
                }
                Collider* c = o->GetComponent<Collider>();
                if (!c) {
                    err = "object '" + o->Path() + "' has no collider";
                    return false;
                }
                *target = c;
                return true;
            });
        }
        if (!ok) {
            error = key + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace eng
