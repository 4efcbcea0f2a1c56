#pragma once
// The controller of one room (or of the single arena of game B): a component on the room's
// object, at the room's centre. The game mode keeps exactly one room active and tells it when
// the player enters, leaves, dies and respawns; the base relays each moment to the room's
// objects through IRoom_EnemyObject, so a room's enemies stay dormant until it is entered.
// Rooms with a script of their own derive from it and add to these moments.
//
// m_aDoors lists the room's doorway objects; each door operation is passed on to the doorway
// component of that object.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class RoomControllerBase : public eng::Component {
public:
    /// The room's objects; empty entries are skipped. A listed object's own components (not
    /// its children's) that implement IRoom_EnemyObject hear every moment.
    std::vector<eng::Ref<eng::GameObject>> m_aRoomObjects;
    /// The room's doorway objects; empty entries are skipped.
    std::vector<eng::Ref<eng::GameObject>> m_aDoors;

    virtual void OpenAllDoors();
    virtual void CloseAllDoors();
    virtual void OpenAllDoorsInstant();
    virtual void CloseAllDoorsInstant();
    virtual void OnRoomEnter();
    virtual void FinaliseRoomEntry() {}
    virtual void OnRoomExit();
    virtual void FinaliseRoomExit() {}
    /// The lives left are the room's to use; the objects hear only that the player died.
    virtual void OnPlayerHasDied(uint32_t iPlayerLives);
    /// First half of a respawn: every room object back to its initial state.
    virtual void BeginPlayerRespawn();
    virtual void EndPlayerRespawn();
    virtual void OnGameOver() {}

    /// Every component of `go` itself that implements the room-object interface, in component
    /// order, appended to `out`.
    static void CollectRoomObjects(const eng::GameObject* go, std::vector<IRoom_EnemyObject*>& out);
    /// Calls one interface operation on every room-object component of `go`.
    static void RelayToObject(const eng::GameObject* go, void (IRoom_EnemyObject::*fn)());

    static void Describe(eng::Fields<RoomControllerBase>& f);

protected:
    void RelayToRoomObjects(void (IRoom_EnemyObject::*fn)());
    enum class EDoorOp { _OPEN, _CLOSE, _OPEN_INSTANT, _CLOSE_INSTANT };
    static void DoorOperation(eng::GameObject* goDoor, EDoorOp eOp);
    /// A room whose first door a switch opens for good: on entry the door is shown at once as
    /// the game event remembers it, open or shut.
    void ShowFirstDoorAsRemembered(uint64_t iGameEvent);
    /// The switch's first flip: remember it in the game event and open the first door; later
    /// flips do nothing.
    void OpenFirstDoorForGood(uint64_t iGameEvent);
};
