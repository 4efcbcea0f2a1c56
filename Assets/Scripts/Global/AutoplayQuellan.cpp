#include "Global/AutoplayQuellan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/LineRenderer.h"
#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Game/DoorsTeleportsBarriers/DoorwayTrigger.h"
#include "Game/DoorsTeleportsBarriers/Switch_OneTime.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/DoorsTeleportsBarriers/TriggerExitLevelOne.h"
#include "Game/NPC/RotatingLaserBeam.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Game/RoomControllers/rc_HeartOfIt.h"
#include "Game/RoomControllers/rc_R0C3_KeyVault.h"
#include "Game/RoomControllers/rc_R1C3_SwarmRoom.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Autoplay.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Player/PlayerActions.h"
#include "Player/PlayerPickupAction.h"
#include "UI/DevMenu.h"

ENG_REGISTER_COMPONENT(AutoplayQuellan)

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kInteriorX = 1.62f;  // how far from the centre the ship may roam
constexpr float kInteriorTop = 0.62f, kInteriorBottom = -0.72f;
constexpr float kDoorMouth = 0.34f;      // the approach point in front of a doorway
constexpr float kBlockedSeconds = 3.0f;  // a doorway that stays shut this long is a wall

bool Live(const eng::GameObject* go) { return go && go->ActiveInHierarchy() && !go->IsDestroying(); }

// What the pilot has learned about the level beyond the graph itself.
struct SLevelNotes {
    std::vector<eng::Ref<eng::GameObject>> aSwitches, aExitPads, aBarriers, aBeams, aPickups;
    std::vector<std::pair<eng::EntityId, float>> aShutTimes;  // doorway trigger, seconds seen shut
    std::vector<eng::EntityId> aIgnoredPickups;
};
SLevelNotes& Notes() {
    static SLevelNotes s_notes;
    return s_notes;
}
}  // namespace

void AutoplayQuellan::Describe(eng::Fields<AutoplayQuellan>& f) {
    f.Field("m_fThreatRadius", &AutoplayQuellan::m_fThreatRadius);
    f.Field("m_fGiveUpFightSeconds", &AutoplayQuellan::m_fGiveUpFightSeconds);
}

bool AutoplayQuellan::IsFlying() const { return m_gcBot || DevMenu::DevOption("pilot"); }

void AutoplayQuellan::OnStart() {
    m_gcBot = eng::World::Current().FindComponent<Autoplay>();
    m_aFound.reserve(1024);
    m_aThreats.reserve(512);
    m_aTargets.reserve(256);
    BuildGraph();
}

eng::Vec2 AutoplayQuellan::SnapToEight(eng::Vec2 d) {
    if (d.Length() < 1e-5f) return {1.0f, 0.0f};
    const float a = std::atan2(d.y, d.x);
    const float step = 3.14159265f / 4.0f;
    const float snapped = std::round(a / step) * step;
    return {std::cos(snapped), std::sin(snapped)};
}

int AutoplayQuellan::IndexOf(const eng::GameObject* goRoom) const {
    for (size_t i = 0; i < m_aRooms.size(); ++i)
        if (m_aRooms[i]._goRoom.Get() == goRoom) return static_cast<int>(i);
    return -1;
}

void AutoplayQuellan::BuildGraph() {
    m_aRooms.clear();
    SLevelNotes& notes = Notes();
    notes = SLevelNotes{};
    eng::World& world = eng::World::Current();
    for (size_t s = 0; s < world.SceneCount(); ++s)
        for (const auto& o : world.SceneAt(s)->Objects()) {
            if (o->IsDestroying()) continue;
            if (o->GetComponent<RoomControllerBase>() && IndexOf(o.get()) < 0) m_aRooms.push_back({o.get(), {}, false});
            if (o->GetComponent<Switch_OneTime>()) notes.aSwitches.push_back(o.get());
            if (o->GetComponent<TriggerExitLevelOne>()) notes.aExitPads.push_back(o.get());
            if (o->GetComponent<TimedLaserBarrier>()) notes.aBarriers.push_back(o.get());
            if (o->GetComponent<RotatingLaserBeam>()) notes.aBeams.push_back(o.get());
            if (o->GetComponent<PlayerPickupAction>()) notes.aPickups.push_back(o.get());
        }
    for (size_t s = 0; s < world.SceneCount(); ++s)
        for (const auto& o : world.SceneAt(s)->Objects()) {
            const Doorway* doorway = o->GetComponent<Doorway>();
            if (!doorway) continue;
            for (char edge : {'L', 'R', 'U', 'D'}) {
                eng::Collider* c = doorway->TriggerCollider(edge);
                const DoorwayTrigger* t = c ? c->GetComponent<DoorwayTrigger>() : nullptr;
                const eng::GameObject* far = t ? t->GetParams()._goOpposingSpawn.Get() : nullptr;
                const DoorwayTrigger* ft = far ? far->GetComponent<DoorwayTrigger>() : nullptr;
                const int from = t ? IndexOf(t->GetNextRoom()) : -1;
                if (from < 0 || !ft || !ft->GetNextRoom()) continue;
                m_aRooms[static_cast<size_t>(from)]._aExits.push_back({c->gameObject(), ft->GetNextRoom()});
            }
        }
    m_aWanted.assign(m_aRooms.size(), false);
    // Room for what the pilot learns in play, so flying the level allocates nothing.
    notes.aPickups.reserve(notes.aPickups.size() + 256);
    notes.aShutTimes.reserve(64);
    m_aSearchFirstExit.reserve(m_aRooms.size());
    m_aSearchQueue.reserve(m_aRooms.size());
}

namespace {
bool ExitOpen(const AutoplayQuellan::SExit& e) {
    const eng::GameObject* go = e._goTrigger.Get();
    if (!go || !go->ActiveInHierarchy()) return false;
    const auto* c = go->GetComponent<eng::Collider>();
    return c && c->Enabled();
}
bool ExitKnownShut(const AutoplayQuellan::SExit& e) {
    const eng::GameObject* go = e._goTrigger.Get();
    for (const auto& [id, t] : Notes().aShutTimes)
        if (go && id == go->Id()) return t >= kBlockedSeconds;
    return false;
}
}  // namespace

int AutoplayQuellan::NextExitTowards(int iFrom, const std::vector<bool>& aWanted) const {
    if (iFrom < 0) return -1;
    // First through open doorways only; then also through shut ones not yet known to stay shut
    // (rooms open some of their doors as the player arrives).
    for (int pass = 0; pass < 2; ++pass) {
        // Kept between searches: the pilot searches every frame and must not allocate doing so.
        std::vector<int>& firstExit = m_aSearchFirstExit;
        std::vector<int>& queue = m_aSearchQueue;  // each room enters once: a list read from the front
        firstExit.assign(m_aRooms.size(), -2);
        queue.clear();
        firstExit[static_cast<size_t>(iFrom)] = -1;
        queue.push_back(iFrom);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int r = queue[head];
            if (r != iFrom && aWanted[static_cast<size_t>(r)]) return firstExit[static_cast<size_t>(r)];
            const auto& exits = m_aRooms[static_cast<size_t>(r)]._aExits;
            for (size_t i = 0; i < exits.size(); ++i) {
                const bool open = ExitOpen(exits[i]);
                if (!open && (pass == 0 || ExitKnownShut(exits[i]))) continue;
                const int to = IndexOf(exits[i]._goRoomTo.Get());
                if (to < 0 || firstExit[static_cast<size_t>(to)] != -2) continue;
                firstExit[static_cast<size_t>(to)] =
                    r == iFrom ? static_cast<int>(i) : firstExit[static_cast<size_t>(r)];
                queue.push_back(to);
            }
        }
    }
    return -1;
}

bool AutoplayQuellan::WantedRooms(int iRoom, std::vector<bool>& aWanted) const {
    std::fill(aWanted.begin(), aWanted.end(), false);
    bool any = false;
    auto want = [&](int i) {
        if (i >= 0 && i != iRoom) aWanted[static_cast<size_t>(i)] = any = true;
    };
    // What the way on needs, in order.
    for (size_t i = 0; i < m_aRooms.size(); ++i) {
        const eng::GameObject* go = m_aRooms[i]._goRoom.Get();
        if (!go) continue;
        if (go->GetComponent<rc_HeartOfIt>() && GameMode::GetRoomController() &&
            GameMode::GetRoomController()->gameObject()->transform().Position().y < -10.0f)
            want(static_cast<int>(i));
    }
    if (any) return true;
    for (size_t i = 0; i < m_aRooms.size(); ++i) {
        const eng::GameObject* go = m_aRooms[i]._goRoom.Get();
        if (!go) continue;
        const bool z2 = GameGlobals::TestGameEvent(Types::s_iGE_Zentrak2);
        const bool z4 = GameGlobals::TestGameEvent(Types::s_iGE_Zentrak4);
        const bool key = GameGlobals::TestGameEvent(Types::s_iGE_ExitKey);
        if (go->GetComponent<rc_R1C3_SwarmRoom>() && z2 && !GameGlobals::TestGameEvent(Types::s_iGE_SwarmKilled))
            want(static_cast<int>(i));
        if (const auto* zk = go->GetComponent<rc_TestRoom_Zentrak>();
            zk && zk->m_iEvent == rc_TestRoom_Zentrak::EZentrakEvents::_ZK4_LoadsaBaddies && !z4)
            want(static_cast<int>(i));
        for (const auto& pad : Notes().aExitPads)
            if (pad && pad->transform().Parent() == go && key && z4) want(static_cast<int>(i));
        if (go->GetComponent<rc_R0C3_KeyVault>() && !key) want(static_cast<int>(i));
    }
    // Only what can be reached now counts; otherwise explore.
    if (any && NextExitTowards(iRoom, aWanted) >= 0) return true;
    std::fill(aWanted.begin(), aWanted.end(), false);
    any = false;
    for (size_t i = 0; i < m_aRooms.size(); ++i)
        if (!m_aRooms[i]._bVisited) want(static_cast<int>(i));
    return any;
}

void AutoplayQuellan::OnRoomBecameActive(int iRoom) {
    m_fRoomSeconds = 0.0f;
    if (iRoom >= 0) m_aRooms[static_cast<size_t>(iRoom)]._bVisited = true;
}

void AutoplayQuellan::CollectRoomThings(eng::Vec2 vShip) {
    eng::World& world = eng::World::Current();
    m_aThreats.clear();
    m_aTargets.clear();
    m_bBeamClose = false;
    m_aFound.clear();
    world.FindAllWithTag(Types::s_sTag_Enemy, m_aFound);
    world.FindAllWithTag(Types::s_sTag_Destructible, m_aFound);
    float nearest = 1e9f;
    for (eng::GameObject* o : m_aFound) {
        if (!Live(o)) continue;
        const eng::Vec2 p = o->transform().Position().xy();
        if (!GameMode::BoundsCheckPosition(p, -0.06f)) continue;
        const bool bEnemy = o->CompareTag(Types::s_sTag_Enemy);
        if (bEnemy) m_aThreats.push_back(p);
        if (o->GetComponent<TrackHitPoints>()) {
            m_aTargets.push_back(p);
            // Nearest first.
            const float d = eng::Vec2::Distance(p, vShip);
            if (d < nearest) {
                nearest = d;
                std::swap(m_aTargets.front(), m_aTargets.back());
            }
        }
    }
    m_aFound.clear();
    world.FindAllWithTag(Types::s_sTag_EnemyBullets, m_aFound);
    for (eng::GameObject* o : m_aFound)
        if (Live(o) && GameMode::BoundsCheckPosition(o->transform().Position().xy(), 0.0f))
            m_aThreats.push_back(o->transform().Position().xy());
    for (const auto& b : Notes().aBarriers) {
        const eng::GameObject* go = b.Get();
        const auto* barrier = go ? go->GetComponent<TimedLaserBarrier>() : nullptr;
        if (!barrier || !barrier->IsOn() || !GameMode::BoundsCheckPosition(go->transform().Position().xy(), 0.0f))
            continue;
        const float a = go->transform().RotationZ() * 3.14159265f / 180.0f;
        const eng::Vec2 up{-std::sin(a), std::cos(a)}, c = go->transform().Position().xy();
        for (float s : {-0.3f, -0.15f, 0.0f, 0.15f, 0.3f}) m_aThreats.push_back(c + up * s);
    }
    for (const auto& b : Notes().aBeams) {
        const eng::GameObject* go = b.Get();
        const auto* line = go ? go->GetComponent<eng::LineRenderer>() : nullptr;
        if (!line || !line->Enabled() || !Live(go) || line->PositionCount() < 2) continue;
        if (!GameMode::BoundsCheckPosition(go->transform().Position().xy(), 0.05f)) continue;
        const eng::Vec2 a = line->WorldPoint(0).xy(), z = line->WorldPoint(line->PositionCount() - 1).xy();
        for (int i = 1; i <= 12; ++i) {
            const eng::Vec2 p = a + (z - a) * (static_cast<float>(i) / 12.0f);
            m_aThreats.push_back(p);
            if (eng::Vec2::Distance(p, vShip) < 0.4f) m_bBeamClose = true;
        }
    }
}

AutoplayQuellan::SSteer AutoplayQuellan::Decide(eng::GameObject& player, int iRoom) {
    SSteer s;
    const eng::Vec2 vShip = player.transform().Position().xy();
    const eng::Vec2 vOrigin = GameMode::GetRoomOrigin();
    CollectRoomThings(vShip);

    eng::Vec2 vMove{};
    eng::Vec2 vGoal = vShip;
    bool bHaveGoal = false, bPrecise = false;
    // 1. Fight what woke, lined up with one of the gun's eight directions.
    if (!m_aTargets.empty() && m_fRoomSeconds < m_fGiveUpFightSeconds) {
        const eng::Vec2 d = m_aTargets.front() - vShip;
        const eng::Vec2 u = SnapToEight(d);
        s._vFire = u;
        const eng::Vec2 offLine = d - u * eng::Vec2::Dot(d, u);
        vMove += offLine * 6.0f;
        const float range = d.Length();
        vMove += u * ((range - 0.75f) * 1.2f);
    } else if (!m_aTargets.empty()) {
        s._vFire = SnapToEight(m_aTargets.front() - vShip);
    }
    // 2. An unused switch: stand in line with it and shoot.
    if (m_aTargets.empty())
        for (const auto& sw : Notes().aSwitches) {
            const eng::GameObject* go = sw.Get();
            const auto* flip = go ? go->GetComponent<Switch_OneTime>() : nullptr;
            if (!flip || !flip->CanBeShot()) continue;
            const eng::Vec2 p = go->transform().Position().xy();
            if (!GameMode::BoundsCheckPosition(p, 0.0f)) continue;
            // Along its row, from the room's side of the switch.
            const float x = p.x > vOrigin.x ? p.x - 0.9f : p.x + 0.9f;
            vGoal = {x, p.y};
            bHaveGoal = bPrecise = true;
            if (std::fabs(vShip.y - p.y) < 0.03f) s._vFire = SnapToEight(p - vShip);
            break;
        }
    // 3. What lies about: pick-ups come to a ship that passes close.
    if (!bHaveGoal && m_aTargets.empty()) {
        float best = 1e9f;
        for (const auto& pk : Notes().aPickups) {
            const eng::GameObject* go = pk.Get();
            if (!Live(go)) continue;
            const eng::Vec2 p = go->transform().Position().xy();
            if (!GameMode::BoundsCheckPosition(p, -0.1f)) continue;
            auto& ignored = Notes().aIgnoredPickups;
            if (std::find(ignored.begin(), ignored.end(), go->Id()) != ignored.end()) continue;
            // One that does not come to the ship standing on it never will: forget it.
            if (eng::Vec2::Distance(p, vShip) < 0.05f && (m_fOnPickupSeconds += kFrame) > 1.0f) {
                ignored.push_back(go->Id());
                m_fOnPickupSeconds = 0.0f;
                continue;
            }
            if (const float d = eng::Vec2::Distance(p, vShip); d < best) {
                best = d;
                vGoal = p;
                bHaveGoal = true;
            }
        }
    }
    // 4. The exit pad, once it works.
    if (!bHaveGoal && m_aTargets.empty() && GameGlobals::TestGameEvent(Types::s_iGE_Zentrak4))
        for (const auto& pad : Notes().aExitPads)
            if (Live(pad.Get()) && GameMode::BoundsCheckPosition(pad->transform().Position().xy(), 0.0f)) {
                vGoal = pad->transform().Position().xy();
                bHaveGoal = bPrecise = true;
            }
    // 5. The way on: the nearest room that is wanted, through the doorways.
    if (!bHaveGoal && (m_aTargets.empty() || m_fRoomSeconds >= m_fGiveUpFightSeconds) && iRoom >= 0) {
        if (WantedRooms(iRoom, m_aWanted)) {
            const int e = NextExitTowards(iRoom, m_aWanted);
            const auto& exits = m_aRooms[static_cast<size_t>(iRoom)]._aExits;
            if (e >= 0 && static_cast<size_t>(e) < exits.size() && exits[static_cast<size_t>(e)]._goTrigger) {
                const eng::GameObject* trig = exits[static_cast<size_t>(e)]._goTrigger.Get();
                const eng::Vec2 t = trig->transform().Position().xy();
                const eng::Vec2 rel = t - vOrigin;
                const bool side = std::fabs(rel.x) > 1.5f;
                const eng::Vec2 inward =
                    side ? eng::Vec2{rel.x > 0 ? -1.0f : 1.0f, 0.0f} : eng::Vec2{0.0f, rel.y > 0 ? -1.0f : 1.0f};
                const eng::Vec2 mouth = t + inward * kDoorMouth;
                const float along = side ? vShip.y - t.y : vShip.x - t.x;
                const float depth = eng::Vec2::Dot(vShip - t, inward);  // how far in front of the trigger
                if (std::fabs(along) < 0.07f && depth < kDoorMouth + 0.1f) {
                    // Lined up: straight into the trigger, correcting along the wall.
                    vGoal = t - inward * 0.2f;
                    if (side) vGoal.y = t.y;
                    else vGoal.x = t.x;
                } else {
                    vGoal = mouth;
                }
                bHaveGoal = bPrecise = true;
                // A doorway that stays shut in front of the ship is remembered as a wall.
                if (!ExitOpen(exits[static_cast<size_t>(e)]) && eng::Vec2::Distance(vShip, mouth) < 0.3f) {
                    auto& shut = Notes().aShutTimes;
                    auto it =
                        std::find_if(shut.begin(), shut.end(), [&](const auto& p) { return p.first == trig->Id(); });
                    if (it == shut.end()) shut.push_back({trig->Id(), kFrame});
                    else it->second += kFrame;
                }
            }
        }
    }
    // A beam sweeping close: get out of its way first.
    if (bHaveGoal && !m_bBeamClose) {
        const eng::Vec2 d = vGoal - vShip;
        const float len = d.Length();
        if (len > 0.01f) vMove += d / len * std::min(1.0f, 0.4f + len * 6.0f) * 2.0f;
    }
    // Threats push the ship away, the closer the harder.
    for (const eng::Vec2& p : m_aThreats) {
        const eng::Vec2 d = vShip - p;
        const float dist = d.Length();
        if (dist >= m_fThreatRadius) continue;
        const float k = (m_fThreatRadius - dist) / m_fThreatRadius;
        vMove += (dist > 1e-4f ? d / dist : eng::Vec2{0.0f, 1.0f}) * (k * k * 4.0f);
    }
    // Keep off the walls, except when heading into a doorway.
    if (!bPrecise) {
        const eng::Vec2 rel = vShip - vOrigin;
        if (rel.x > kInteriorX) vMove.x -= 2.0f;
        if (rel.x < -kInteriorX) vMove.x += 2.0f;
        if (rel.y > kInteriorTop) vMove.y -= 2.0f;
        if (rel.y < kInteriorBottom) vMove.y += 2.0f;
    }
    // Stuck against something: slide sideways for a moment.
    if (eng::Vec2::Distance(vShip, m_vLastPos) < 0.002f && vMove.Length() > 0.3f) m_fStuckSeconds += kFrame;
    else m_fStuckSeconds = 0.0f;
    m_vLastPos = vShip;
    if (m_fStuckSeconds > 0.6f) {
        m_fUnstickSeconds = 0.5f;
        m_vUnstick = eng::Vec2{-vMove.y, vMove.x}.Normalized();
        if (std::sin(TimerManager::fGameTime() * 1.7f) > 0.0f) m_vUnstick = m_vUnstick * -1.0f;
        m_fStuckSeconds = 0.0f;
    }
    if (m_fUnstickSeconds > 0.0f) {
        m_fUnstickSeconds -= kFrame;
        vMove = m_vUnstick * 2.0f;
    }
    s._vMove = vMove.Length() > 0.05f ? vMove.Normalized() * std::min(1.0f, vMove.Length()) : eng::Vec2{};
    return s;
}

void AutoplayQuellan::OnFrame() {
    if (!IsFlying() || TimerManager::IsPaused()) return;
    GameInstance* gi = GameInstance::Object();
    eng::GameObject* player = gi ? gi->GetPlayerObject() : nullptr;
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!player || !input) return;
    if (!m_bAnnounced) {
        m_bAnnounced = true;
        eng::Log::Info("Autoplay: piloting the ship through the rooms (" + std::to_string(m_aRooms.size()) +
                       " rooms known)");
    }
    const RoomControllerBase* rc = GameMode::GetRoomController();
    eng::GameObject* goRoom = rc ? rc->gameObject() : nullptr;
    if (goRoom != m_goLastRoom.Get()) {
        m_goLastRoom = goRoom;
        if (goRoom) {
            char sLine[128];  // on the stack: entering a room allocates nothing
            std::snprintf(sLine, sizeof sLine, "Autoplay: room %s is active", goRoom->name.c_str());
            eng::Log::Info(sLine);
        }
        OnRoomBecameActive(IndexOf(goRoom));
    }
    m_fRoomSeconds += kFrame;
    // Drops and rewards appear at the top of the level's scene: look for new ones now and then.
    if (++m_iScanFrames >= 30) {
        m_iScanFrames = 0;
        if (eng::Scene* scene = goRoom ? goRoom->GetScene() : nullptr)
            for (const auto& o : scene->Objects())
                if (!o->transform().Parent() && !o->IsDestroying() && o->GetComponent<PlayerPickupAction>()) {
                    auto& list = Notes().aPickups;
                    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == o.get(); }))
                        list.push_back(o.get());
                }
    }
    // Seen open again: a doorway is not a wall after all.
    for (auto& [id, t] : Notes().aShutTimes)
        if (const auto* e = static_cast<eng::GameObject*>(eng::EntityRegistry::Lookup(id)))
            if (const auto* c = e->GetComponent<eng::Collider>(); c && c->Enabled()) t = 0.0f;
    if (!GameMode::PlayerIsAlive()) {
        input->SetScriptedVector(PlayerActions::s_sMove, {});
        input->SetScriptedVector(PlayerActions::s_sFire, {});
        return;
    }
    const SSteer s = Decide(*player, IndexOf(goRoom));
    input->SetScriptedVector(PlayerActions::s_sMove, s._vMove);
    input->SetScriptedVector(PlayerActions::s_sFire, s._vFire);
}
