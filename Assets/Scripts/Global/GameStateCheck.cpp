#include "Global/GameStateCheck.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/Guns/GunBase.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/BestRuns.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/GameStates/GameStateFlow.h"
#include "Player/PlayerState.h"

namespace {

// The best-run replays check the same words as a whole run's replay.
const bool s_bChecksBestRuns = [] {
    BestRuns::s_pDescribeState = &GameStateCheck::Describe;
    return true;
}();

// Appended in place, so a check written into a string with room for it allocates nothing.
void Word(std::string& out, const char* key, std::string_view value) {
    out += ' ';
    out += key;
    out += '=';
    out += value;
}

void Word(std::string& out, const char* key, uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Word(out, key, std::string_view(digits, static_cast<size_t>(end - digits)));
}

int BulletsInFlight(const eng::World& world) {
    static std::vector<GunBase*> s_aGuns;  // kept between checks: no allocation once grown
    int iCount = 0;
    for (size_t i = 0; i < world.SceneCount(); ++i)
        for (const auto& go : world.SceneAt(i)->Objects()) {
            if (go->IsDestroying()) continue;
            s_aGuns.clear();
            go->GetComponents<GunBase>(s_aGuns);
            for (const GunBase* gun : s_aGuns) iCount += gun->BulletsInFlight();
        }
    return iCount;
}

}  // namespace

void GameStateCheck::Describe(std::string& out) {
    if (!eng::World::HasCurrent()) return;
    const eng::World& world = eng::World::Current();
    if (const GameStateFlow* machine = GameStateFlow::Current())
        if (const std::string_view sState = machine->GetActiveStateObjectName(); !sState.empty())
            Word(out, "state", sState);
    GameInstance* gi = GameInstance::Object();
    if (!gi || !gi->GetPlayerObject()) return;  // no game in play: the flow is all there is

    const eng::Vec3 vShip = gi->GetPlayerPosition();
    char sShip[64];
    std::snprintf(sShip, sizeof sShip, "%.4f,%.4f", static_cast<double>(vShip.x), static_cast<double>(vShip.y));
    Word(out, "ship", sShip);
    if (const auto* ps = gi->GetPlayerState()) {
        Word(out, "score", ps->m_iScore);
        Word(out, "lives", ps->m_iLives);
        Word(out, "mult", ps->m_iScoreMultiplier);
    }
    static std::vector<eng::GameObject*> s_aEnemies;
    s_aEnemies.clear();
    s_aEnemies.reserve(1024);  // a full wave and its missiles: counting them allocates nothing
    world.FindAllWithTag(Types::s_sTag_Enemy, s_aEnemies);
    Word(out, "enemies", s_aEnemies.size());
    Word(out, "bullets", static_cast<uint64_t>(BulletsInFlight(world)));
    if (gi->m_bIsQuellan()) {
        const RoomControllerBase* room = GameMode::GetRoomController();
        Word(out, "room", room ? std::string_view(room->gameObject()->name) : std::string_view("none"));
    } else {
        Word(out, "wave", GameMode_Brakkus::s_iWaveNumber);
    }
}
