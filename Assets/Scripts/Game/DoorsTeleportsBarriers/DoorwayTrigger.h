#pragma once
// The trigger area on one side of a doorway. When the ship touches it, the ship is sent across
// the wall into the other room: it glides to a point the far trigger's spawn offset inside that
// room, keeping its own coordinate along the wall, and the game mode moves the rooms on. Both
// triggers stay off for 0.35 s so that neither fires again during the glide.
//
// Scene fields: "m_Params": { "_fSpawnOffset": 0.2, "_iDir": 0, "_goOpposingSpawn": {"ref": ...},
// "_goRoom": {"ref": ...} }.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Global/Core/Types.h"

class DoorwayTrigger : public eng::Component {
public:
    /// How long a passed trigger and its partner stay off, in game seconds.
    static constexpr float s_fReEnableDelay = 0.35f;

    SDoorwaySpawn m_Params;
    eng::Ref<eng::Collider> m_gcTrigger;  // the trigger collider on this object

    /// The arrival offset from this trigger along its axis of passage; zero for another _iDir.
    eng::Vec3 GetSpawnOffset() const;
    /// The room on this trigger's side.
    eng::GameObject* GetNextRoom() const { return m_Params._goRoom.Get(); }
    const SDoorwaySpawn& GetParams() const { return m_Params; }
    SDoorwaySpawn& GetParams() { return m_Params; }

    /// Where a ship standing at vPlayer comes out when it passes through this trigger: the far
    /// trigger's position plus its spawn offset, with the ship's along-wall coordinate (and
    /// depth) kept. False when the far trigger is missing.
    bool GetArrivalPoint(eng::Vec3 vPlayer, eng::Vec3& vArrival) const;
    /// The passage itself (what touching the trigger does), for the ship object given.
    void PassThrough(eng::GameObject& player);
    /// True while this trigger waits to be switched back on after a passage.
    bool IsRecovering() const { return m_iReEnableTimer != 0; }

    /// Who carries out the room transition. Null (the default) is the game mode; tests install
    /// their own to watch which rooms were asked for.
    using RoomTransitionHandler = void (*)(eng::GameObject* goRoomFrom, eng::GameObject* goRoomTo);
    static void SetRoomTransitionHandler(RoomTransitionHandler handler) { s_RoomTransitionHandler = handler; }

    void OnCreate() override;
    void OnTriggerEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<DoorwayTrigger>& f);

private:
    void ReEnable();
    DoorwayTrigger* Opposing() const;
    uint64_t m_iReEnableTimer = 0;
    eng::Ref<eng::GameObject> m_goDisabledPartner;  // the far trigger's object, off during a glide
    inline static RoomTransitionHandler s_RoomTransitionHandler = nullptr;
};

namespace eng {
/// { "_fSpawnOffset": 0.2, "_iDir": "_HORIZONTAL_L2R", "_goOpposingSpawn": {"ref": ...}, "_goRoom": {"ref": ...} };
/// every key optional.
template <>
struct FieldCodec<SDoorwaySpawn> {
    static const char* Expected() {
        return "{\"_fSpawnOffset\": number, \"_iDir\": direction, \"_goOpposingSpawn\": ref, \"_goRoom\": ref}";
    }
    static bool Read(const Json& j, SDoorwaySpawn& out, LoadContext& ctx, std::string& error);
    static Json EnumShape() { return {{"fields", {{"_iDir", EnumShapeOf<EDirection>()}}}}; }
};
}  // namespace eng
