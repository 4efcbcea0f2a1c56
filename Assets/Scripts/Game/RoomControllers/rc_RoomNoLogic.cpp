#include "Game/RoomControllers/rc_RoomNoLogic.h"

ENG_REGISTER_COMPONENT(rc_RoomNoLogic)
