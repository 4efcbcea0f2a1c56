#include "Game/Misc/BrakkusAddSpawnedItemToRoomObjects.h"

#include "Global/GameMode_Brakkus.h"

ENG_REGISTER_COMPONENT(BrakkusAddSpawnedItemToRoomObjects)

void BrakkusAddSpawnedItemToRoomObjects::OnStart() { GameMode_Brakkus::AddRoomItemToRoomController(gameObject()); }
