#pragma once
// The behaviour of enemies whose movement components do all the work: only the room-object
// rules of the base.
#include "Game/NPC/EnemyObjectBase.h"

class Behaviour_Default : public EnemyObjectBase {
public:
    static void Describe(eng::Fields<Behaviour_Default>& f);
};
