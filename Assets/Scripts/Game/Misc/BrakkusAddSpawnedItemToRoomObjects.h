#pragma once
// Put on templates of things that must be gone before a wave of game B counts as cleared
// (missiles, mines a spawner leaves): on first activation the object registers with the
// arena's controller as a spawned item.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class BrakkusAddSpawnedItemToRoomObjects : public eng::Component {
public:
    void OnStart() override;
};
