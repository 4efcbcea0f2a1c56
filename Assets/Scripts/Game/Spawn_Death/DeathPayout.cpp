#include "Game/Spawn_Death/DeathPayout.h"

#include "Engine/Core/GameObject.h"
#include "Game/Misc/UnlockAchievement.h"
#include "Global/GameCamera.h"
#include "Player/AddScore.h"

namespace DeathPayout {

bool AddScoreToPlayer(const eng::GameObject* go) {
    AddScore* score = go ? go->GetComponent<AddScore>() : nullptr;
    return score && score->AddScoreToPlayer();
}

bool AddAchievement(const eng::GameObject* go) {
    UnlockAchievement* unlock = go ? go->GetComponent<UnlockAchievement>() : nullptr;
    if (!unlock) return false;
    unlock->AddAchievement();
    return true;
}

bool AddShakeToCamera(const eng::GameObject* go) {
    AddCameraShake* shake = go ? go->GetComponent<AddCameraShake>() : nullptr;
    if (!shake) return false;
    shake->AddShakeToCamera();
    return true;
}

}  // namespace DeathPayout
