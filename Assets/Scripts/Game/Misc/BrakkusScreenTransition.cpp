#include "Game/Misc/BrakkusScreenTransition.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Global/Core/Messenger.h"
#include "Global/Util/Anims/Anim_PingPong_FixedCount.h"

ENG_REGISTER_COMPONENT(BrakkusScreenTransition)

bool eng::FieldCodec<SArrayOfSpriteRenderers>::Read(const Json& j, SArrayOfSpriteRenderers& out, LoadContext& ctx,
                                                    std::string& error) {
    if (!j.is_object() || !j.contains("_Sprites") || j.size() != 1) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    if (FieldCodec<std::vector<Ref<SpriteRenderer>>>::Read(j["_Sprites"], out._Sprites, ctx, error)) return true;
    error = "_Sprites: " + error;
    return false;
}

void BrakkusScreenTransition::Describe(eng::Fields<BrakkusScreenTransition>& f) {
    f.Field("m_aAnimationFrames", &BrakkusScreenTransition::m_aAnimationFrames);
    f.Field("m_aRows", &BrakkusScreenTransition::m_aRows);
    f.Field("m_bAnimateFromEnd", &BrakkusScreenTransition::m_bAnimateFromEnd);
    f.Field("m_gcAudio", &BrakkusScreenTransition::m_gcAudio);
}

void BrakkusScreenTransition::OnStart() { Setup(); }

void BrakkusScreenTransition::Setup() {
    if (m_bSetUp) return;
    m_bSetUp = true;
    m_iAnimFrame = 0;
    if (m_bAnimateFromEnd) std::reverse(m_aAnimationFrames.begin(), m_aAnimationFrames.end());
    if (m_aAnimationFrames.size() <= 2 * m_aRows.size())
        eng::Log::Warning("BrakkusScreenTransition: " + std::to_string(m_aAnimationFrames.size()) + " frames for " +
                          std::to_string(m_aRows.size()) +
                          " rows; the arena is announced covered before every row has started");
    for (auto& row : m_aRows)
        for (auto& cell : row._Sprites) {
            eng::SpriteRenderer* r = cell.Get();
            if (!r) continue;
            if (auto* anim = r->GetComponent<Anim_PingPong_FixedCount>()) anim->SetAnimFrames(m_aAnimationFrames);
            r->SetEnabled(false);
            r->gameObject()->SetActive(false);
        }
}

int32_t BrakkusScreenTransition::FramesToFull() const {
    return static_cast<int32_t>(m_aAnimationFrames.size()) - static_cast<int32_t>(m_aRows.size());
}

void BrakkusScreenTransition::BeginTransition() {
    Setup();
    m_iAnimFrame = 0;
    m_bIsAnimating = true;
    m_bIsUpdating = true;
    if (eng::AudioSource* source = m_gcAudio.Get()) source->Play();
}

void BrakkusScreenTransition::StartRow(SArrayOfSpriteRenderers& row) {
    for (auto& cell : row._Sprites) {
        eng::SpriteRenderer* r = cell.Get();
        if (!r) continue;
        r->gameObject()->SetActive(true);
        r->SetEnabled(true);
        if (auto* anim = r->GetComponent<Anim_PingPong_FixedCount>()) anim->StartAnimation();
    }
}

void BrakkusScreenTransition::OnFrame() {
    if (!m_bIsUpdating) return;
    const auto iRows = static_cast<int32_t>(m_aRows.size());
    if (m_bIsAnimating && m_iAnimFrame < iRows) StartRow(m_aRows[static_cast<size_t>(m_iAnimFrame)]);
    ++m_iAnimFrame;
    if (m_iAnimFrame >= iRows) m_bIsAnimating = false;
    if (m_iAnimFrame == FramesToFull()) {
        m_bIsUpdating = false;
        Messenger::Invoke(Types::s_sBRAK_ScreenTransitionFull);
    }
}
