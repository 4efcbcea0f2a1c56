#pragma once
// The block wipe between two waves of game B: a grid of cells sweeps over the arena one row
// per frame, each cell playing the frame list forward and back once (Anim_PingPong_FixedCount)
// and then hiding itself. (frames - rows) frames after BeginTransition the arena is fully
// covered, and "_SCREEN_TRANSITION_FULL" is sent once: the wave controller rebuilds the arena
// behind the cover then.
//
// The frame list must be more than twice as long as there are rows (end frames repeated for
// a long hold), or the cover moment would come before every row has started; first
// activation warns when it is not.
#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/FieldCodec.h"
#include "Engine/Render/SpriteField.h"
#include "Engine/Render/SpriteRenderer.h"

/// The cells of one row of the wipe.
struct SArrayOfSpriteRenderers {
    std::vector<eng::Ref<eng::SpriteRenderer>> _Sprites;
};

namespace eng {
/// { "_Sprites": [ {"ref": "Row0/Cell0"}, ... ] }
template <>
struct FieldCodec<SArrayOfSpriteRenderers> {
    static const char* Expected() { return "{\"_Sprites\": [references to sprite renderers]}"; }
    static bool Read(const Json& j, SArrayOfSpriteRenderers& out, LoadContext& ctx, std::string& error);
};
}  // namespace eng

class BrakkusScreenTransition : public eng::Component {
public:
    std::vector<const eng::Sprite*> m_aAnimationFrames;
    std::vector<SArrayOfSpriteRenderers> m_aRows;
    bool m_bAnimateFromEnd = true;
    /// The sweep sound, optional.
    eng::Ref<eng::AudioSource> m_gcAudio;

    int32_t m_iAnimFrame = 0;
    bool m_bIsAnimating = false;
    bool m_bIsUpdating = false;

    void BeginTransition();
    /// Frames from BeginTransition to the cover moment.
    int32_t FramesToFull() const;
    bool IsUpdating() const { return m_bIsUpdating; }

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<BrakkusScreenTransition>& f);

private:
    void Setup();
    void StartRow(SArrayOfSpriteRenderers& row);
    bool m_bSetUp = false;
};
