#include "Global/GameMode.h"

#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameInstance.h"

ENG_REGISTER_COMPONENT(rc_StandInRoom)

namespace {
constexpr float kSpawnRoomPlayerDelay = 2.0f;

void SetOnScreenControls(bool bEnabled) {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(bEnabled);
}
}  // namespace

void GameMode::TransitionToDefaultRoom() {
    m_bCanPause = true;
    m_gcActiveRoomController.Reset();
    if (eng::World::HasCurrent())
        if (eng::GameObject* room = eng::World::Current().Find(Types::s_sRC_DefaultRoomController))
            if (auto* rc = room->GetComponent<rc_StandInRoom>()) {
                m_gcActiveRoomController = rc;
                rc->OnRoomEnter();
            }
    GameInstance* gi = GameInstance::Object();
    if (gi && gi->m_bIsQuellan())
        TimerManager::AddTimer(kSpawnRoomPlayerDelay, Callback::FromFunction(&GameMode::EndTransitionToDefaultRoom));
}

void GameMode::EndTransitionToDefaultRoom() {
    GameInstance* gi = GameInstance::Object();
    if (eng::GameObject* player = gi ? gi->GetPlayerObject() : nullptr) player->transform().SetPosition(eng::Vec3{});
}

void GameMode::PauseGame() {
    if (!m_bCanPause) return;
    SetOnScreenControls(false);
    TimerManager::PauseGame();
    Messenger::Invoke(Types::s_sHUD_Hide);
    Messenger::Invoke(Types::s_sUI_ShowPauseScreen);
}

void GameMode::UnPauseGame() {
    if (!m_bCanPause) return;
    SetOnScreenControls(true);
    TimerManager::UnPauseGame();
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    Messenger::Invoke(Types::s_sUI_HidePauseScreen);
}

void GameMode::DoLateUpdatePlayerDeathCheck() {
    // Deaths are marked by the player's hit detection, which comes with the player module.
}

void GameMode::AchievementUnlocked(EAchievementIdentifier iAchievementID) {
    if (!GameGlobals::UnlockAchievementOnce(iAchievementID)) return;
    if (GameInstance* gi = GameInstance::Object()) gi->SpawnAchievementIcon(iAchievementID);
}
