#pragma once
// A doorway between two neighbouring rooms: its two door panels (one on each side of the wall)
// and the trigger colliders of its two trigger areas. Room controllers open and shut their
// doorways through it; a shut doorway's triggers are off, so touching it does nothing. Every
// doorway starts open. Missing panels or colliders are skipped.
//
// Scene fields: "m_bNoCollision", "m_iDoorOrientation" (4 _VERTICAL: in a top or bottom wall,
// 5 _HORIZONTAL: in a side wall), "m_Params" { "_gcCollider_L": {"ref": ...}, ..., "_gcDoorL":
// {"ref": ...}, "_gcDoorR": ... }. "m_goRoomL", "m_goRoomR", "m_goRoomU", "m_goRoomD" name the
// room on the side of each trigger: they fill in a trigger's own room when it has none, so a
// doorway template placed in a scene is wired from its root alone.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Global/Core/Types.h"

class DoorwayTrigger;

class Doorway : public eng::Component {
public:
    bool m_bNoCollision = false;  // no panels: the doorway can never be shut
    SDoorwayColliders m_Params;
    EDirection m_iDoorOrientation = EDirection::_VERTICAL;
    eng::Ref<eng::GameObject> m_goRoomL, m_goRoomR, m_goRoomU, m_goRoomD;

    /// Both panels slide open; the triggers come on.
    void Open();
    /// Both panels slide shut; the triggers go off.
    void Close();
    /// Both panels at their open or shut place at once (no slide, no sound, state kept).
    void OpenInstant();
    void CloseInstant();
    /// True when panel L has finished an animated close.
    bool GetIsClosed() const;
    /// Both arrival points and rooms, for the developer menu's jump list.
    SDevMenuDoorDetails GetDoorwayDetails() const;

    /// False while the doorway is shut (its triggers off).
    bool TriggersOn() const { return m_bTriggersOn; }
    /// The trigger collider of one edge (L, R, U, D), or null.
    eng::Collider* TriggerCollider(char cEdge) const;

    void OnCreate() override;
    void OnStart() override;

    static void Describe(eng::Fields<Doorway>& f);

private:
    /// Panels take their closed place from where they stand the first time the doorway is used.
    void EnsureSetUp();
    void SetTriggersEnabled(bool bEnabled);
    bool m_bSetUp = false;
    bool m_bTriggersOn = true;
};

namespace eng {
/// { "_gcCollider_L": {"ref": ...}, "_gcCollider_R", "_gcCollider_U", "_gcCollider_D",
/// "_gcDoorL", "_gcDoorR" }; every key optional. A collider reference takes the collider of
/// the named object.
template <>
struct FieldCodec<SDoorwayColliders> {
    static const char* Expected() {
        return "{\"_gcCollider_L\" / \"_gcCollider_R\" / \"_gcCollider_U\" / \"_gcCollider_D\" / \"_gcDoorL\" / "
               "\"_gcDoorR\": {\"ref\": \"Path\"}}";
    }
    static bool Read(const Json& j, SDoorwayColliders& out, LoadContext& ctx, std::string& error);
};
}  // namespace eng
