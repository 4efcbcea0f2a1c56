#include "Game/NPC/Behaviour_Default.h"

ENG_REGISTER_COMPONENT(Behaviour_Default)

void Behaviour_Default::Describe(eng::Fields<Behaviour_Default>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
}
