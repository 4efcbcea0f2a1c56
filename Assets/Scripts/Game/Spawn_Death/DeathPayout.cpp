#include "Game/Spawn_Death/DeathPayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"

#if __has_include("Player/AddScore.h")
#include "Player/AddScore.h"
#define QUELLAN_PAYOUT_HAS_ADD_SCORE 1
#endif
#if __has_include("Global/GameCamera.h")
#include "Global/GameCamera.h"
#define QUELLAN_PAYOUT_HAS_CAMERA_SHAKE 1
#endif

namespace DeathPayout {

eng::Component* FindSibling(const eng::GameObject* go, std::string_view sType) {
    if (!go) return nullptr;
    const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(sType);
    if (!type) return nullptr;
    for (const auto& c : go->Components())
        if (c->IsAlive() && type->isInstance(c.get())) return c.get();
    return nullptr;
}

bool CallSibling(const eng::GameObject* go, std::string_view sType, std::string_view sOperation) {
    eng::Component* c = FindSibling(go, sType);
    if (!c) return false;
    const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(sType);
    const eng::OperationInfo* op = type ? type->FindOperation(sOperation) : nullptr;
    if (!op) return false;
    op->call(c, {});
    return true;
}

bool AddScoreToPlayer(const eng::GameObject* go) {
#if QUELLAN_PAYOUT_HAS_ADD_SCORE
    AddScore* score = go ? go->GetComponent<AddScore>() : nullptr;
    return score && score->AddScoreToPlayer();
#else
    return CallSibling(go, s_sAddScore, "AddScoreToPlayer");
#endif
}

bool AddShakeToCamera(const eng::GameObject* go) {
#if QUELLAN_PAYOUT_HAS_CAMERA_SHAKE
    AddCameraShake* shake = go ? go->GetComponent<AddCameraShake>() : nullptr;
    if (!shake) return false;
    shake->AddShakeToCamera();
    return true;
#else
    return CallSibling(go, s_sAddCameraShake, "AddShakeToCamera");
#endif
}

}  // namespace DeathPayout
