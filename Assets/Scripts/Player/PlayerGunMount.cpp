#include "Player/PlayerGunMount.h"

ENG_REGISTER_COMPONENT(PlayerGunMount)
