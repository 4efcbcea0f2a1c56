#include "Game/Spawn_Death/DeathPayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"

#include "Player/AddScore.h"
#include "Global/GameCamera.h"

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
    AddScore* score = go ? go->GetComponent<AddScore>() : nullptr;
    return score && score->AddScoreToPlayer();
}

bool AddShakeToCamera(const eng::GameObject* go) {
    AddCameraShake* shake = go ? go->GetComponent<AddCameraShake>() : nullptr;
    if (!shake) return false;
    shake->AddShakeToCamera();
    return true;
}

}  // namespace DeathPayout
