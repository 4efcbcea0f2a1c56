#pragma once
// A room without a script: the base relays and nothing more.
#include "Game/RoomControllers/RoomControllerBase.h"

class rc_RoomNoLogic : public RoomControllerBase {
public:
    static void Describe(eng::Fields<rc_RoomNoLogic>& f) {
        auto base = f.As<RoomControllerBase>();
        RoomControllerBase::Describe(base);
    }
};
