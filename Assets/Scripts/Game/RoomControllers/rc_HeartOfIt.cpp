#include "Game/RoomControllers/rc_HeartOfIt.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameCamera.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "UI/CompletionSequenceGetter.h"

ENG_REGISTER_COMPONENT(rc_HeartOfIt)

namespace {
// A wait counts as over within this much of its end, so float steps of 1/60 s do not add a
// frame to every wait.
constexpr float kWaitSlack = 1e-4f;
}  // namespace

void rc_HeartOfIt::Describe(eng::Fields<rc_HeartOfIt>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_goRoomObjects", &rc_HeartOfIt::m_goRoomObjects);
    f.Field("m_goLaser", &rc_HeartOfIt::m_goLaser);
    f.Field("m_goScreenWhitener", &rc_HeartOfIt::m_goScreenWhitener);
    f.Field("m_goScreenDarkener", &rc_HeartOfIt::m_goScreenDarkener);
    f.Operation("InduceSlowDown", &rc_HeartOfIt::InduceSlowDown);
}

void rc_HeartOfIt::OnCreate() {
    GAssert::Assert(static_cast<bool>(m_goRoomObjects), "HearOfItRoom not setup!");
    if (eng::GameObject* go = m_goRoomObjects.Get()) go->SetActive(false);
}

void rc_HeartOfIt::OnDisable() {
    if (!m_bListening) return;
    Messenger::RemoveListener(Types::s_sGF_InduceSlowdown, this, &rc_HeartOfIt::InduceSlowDown);
    m_bListening = false;
}

void rc_HeartOfIt::OnRoomEnter() {
    if (eng::GameObject* go = m_goRoomObjects.Get()) go->SetActive(true);
    // The room's objects wake by being switched on; ours wake through their room entry, so the
    // objects listed with the room hear it as soon as they are on.
    RoomControllerBase::OnRoomEnter();
    if (!m_bListening) {
        Messenger::AddListener(Types::s_sGF_InduceSlowdown, this, &rc_HeartOfIt::InduceSlowDown);
        m_bListening = true;
    }
}

void rc_HeartOfIt::InduceSlowDown() {
    if (eng::GameObject* laser = m_goLaser.Get()) laser->SetActive(false);
    RunCompletionSequence();
}

void rc_HeartOfIt::RunCompletionSequence() {
    if (m_iPhase != EPhase::_IDLE) return;
    m_iPhase = EPhase::_SLOWING;
    m_bSlowingDown = true;
    m_iSlowDownSteps = 0;
    m_iLine = -1;
    m_fWaitRemaining = 0.0f;
    GameMode::AchievementUnlocked(EAchievementIdentifier::_CompletedQuellan);
    StepCompletionSequence(0.0f);  // the first slow-down step is taken at once
    if (!eng::World::HasCurrent()) return;
    eng::World& world = eng::World::Current();
    // The routine may first run in this same frame: that frame's time was not waited yet.
    bool bFirst = true;
    m_iRoutine = world.StartRoutine(this, [this, &world, bFirst]() mutable {
        const float fDelta = bFirst ? 0.0f : world.time().unscaledDeltaTime;
        bFirst = false;
        return StepCompletionSequence(fDelta);
    });
}

CompletionSequenceGetter* rc_HeartOfIt::CompletionText() const {
    GameInstance* gi = GameInstance::Object();
    return gi ? gi->GetCompletionSequence() : nullptr;
}

void rc_HeartOfIt::SpawnScreenEffect(const eng::Prefab& prefab, float fDepth) const {
    if (!prefab) return;
    // Centred on what the camera shows (its resting origin sits below the room object); the
    // effect templates are sized to cover that view however far the camera shakes.
    const eng::Vec3 p = transform().Position();
    const eng::Vec3 vView = GameCamera::vCameraOrigin();
    eng::Instantiate(prefab, eng::Vec3{vView.x, vView.y, p.z + fDepth});
}

bool rc_HeartOfIt::StepCompletionSequence(float fRealDelta) {
    if (m_iPhase == EPhase::_IDLE || m_iPhase == EPhase::_DONE) return false;
    m_fWaitRemaining -= fRealDelta;
    if (m_fWaitRemaining > kWaitSlack) return true;
    m_fWaitRemaining = 0.0f;
    switch (m_iPhase) {
        case EPhase::_SLOWING:
            if (TimerManager::fGameDeltaScale() > s_fSlowDownStopAt) {
                TimerManager::SetGameTimeScale(TimerManager::fGameDeltaScale() - s_fSlowDownStep);
                ++m_iSlowDownSteps;
                m_fWaitRemaining = s_fSlowDownStepWait;
                return true;
            }
            m_bSlowingDown = false;
            m_iPhase = EPhase::_HOLDING;
            m_fWaitRemaining = s_fAfterSlowDownWait;
            return true;
        case EPhase::_HOLDING:
            SpawnScreenEffect(m_goScreenWhitener, s_fWhitenerDepth);
            m_iPhase = EPhase::_WHITENED;
            m_fWaitRemaining = s_fAfterWhitenerWait;
            return true;
        case EPhase::_WHITENED: {
            CompletionSequenceGetter* text = CompletionText();
            GAssert::Assert(text != nullptr, "Have the completion sequence lines been added to the game instance?");
            GAssert::Assert(!text || text->HasEveryLine(), "The completion text needs five lines, each with words!");
            if (text) text->OnShowInstant();
            m_iPhase = EPhase::_LINES;
            m_iLine = -1;
            [[fallthrough]];
        }
        case EPhase::_LINES: {
            ++m_iLine;
            if (m_iLine < static_cast<int32_t>(CompletionSequenceGetter::s_iLineCount)) {
                CompletionSequenceGetter* text = CompletionText();
                if (text && m_iLine < static_cast<int32_t>(text->m_aTextLines.size()))
                    if (auto* line = text->m_aTextLines[static_cast<size_t>(m_iLine)].Get()) line->SetEnabled(true);
                m_fWaitRemaining = s_aLineWaits[m_iLine];
                return true;
            }
            if (GameInstance* gi = GameInstance::Object()) gi->HideHud();
            SpawnScreenEffect(m_goScreenDarkener, s_fDarkenerDepth);
            m_iPhase = EPhase::_DARKENED;
            m_fWaitRemaining = s_fAfterDarkenerWait;
            return true;
        }
        case EPhase::_DARKENED:
            if (CompletionSequenceGetter* text = CompletionText()) text->OnHideInstant();
            m_iPhase = EPhase::_DONE;
            Messenger::Invoke(Types::s_sGF_BeginExitGame);
            return false;
        default: return false;
    }
}
