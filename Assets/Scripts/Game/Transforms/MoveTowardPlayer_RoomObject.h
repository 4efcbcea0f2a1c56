#pragma once
// The room's version of MoveTowardPlayer: stands at the place the scene gave it until its
// room is entered, chases the ship while the room is active, and goes home on leaving.
#include "Engine/Data/ComponentRegistry.h"
#include "Game/Transforms/ChaseRoomObject.h"

class MoveTowardPlayer_RoomObject : public ChaseRoomObject {
public:
    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<MoveTowardPlayer_RoomObject>& f);

protected:
    const char* SourcePath() const override { return "Assets/Scripts/Game/Transforms/MoveTowardPlayer_RoomObject"; }
};
