#pragma once
// Renderer internals: bloom and the CRT look. Not for use outside Engine/Render.
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "Engine/Render/CrtOverlay.h"
#include "Engine/Render/FlashLimiter.h"
#include "Engine/Render/Renderer.h"

namespace eng {

/// Bloom works on the CPU (bright pass, 2x downscale, blur, then the small picture is
/// stretched with linear filtering and added back). Headless it reads and adds straight in the
/// software renderer's picture surface; in a window it reads the picture back and lets the
/// renderer add the glow (stretched by the GPU, or already stretched for a software window).
/// All show the same glow. Frames that are not drawn pay
/// nothing, and a drawn frame allocates nothing after the first.
class Renderer::PostEffects {
public:
    ~PostEffects() { Release(); }
    /// Frees the textures (before their renderer goes away).
    void Release();
    /// The size of the picture the effects work on (its width and height even: the glow is
    /// figured at half size).
    void SetPicture(PictureSize picture);

    void ApplyBloom(Renderer& r);
    /// The grain moves every kGrainPictures pictures at the game's frame rate (every 5 steps at
    /// 60 fps, every 10 with the battery saver's 30), not every step: faint as it is, it looks
    /// the same, and a still screen in a window then has pictures to spare (see
    /// Renderer::DrawFrame). The static still rolls every step.
    static constexpr int kGrainPictures = 5;
    static int GrainSteps(int targetFrameRate);
    static CrtPlan PlanCrt(const CrtLook& crt, uint64_t step, int grainSteps, int pictureHeight);  // a pure function
    /// Grain, static and vignette, into the reference picture.
    void ApplyCrtPicture(Renderer& r, const CrtLook& crt, const CrtPlan& plan);
    /// Scanlines over the scaled picture in the window (scale 2 and up).
    void ApplyCrtScanlines(Renderer& r, const CrtLook& crt, const Letterbox& box);
    /// The flash limit, last of all, on the reference picture.
    void ApplyFlashLimit(Renderer& r);
    void ResetFlashLimit() { m_flash.Reset(); }

    // Tuned on play screenshots: a tight halo of 3 to 5 reference pixels round bullets, text
    // and explosions, nothing on the dark floors, and colour fills keep their hue. A 4x
    // downscale with one blur pass spread a grey fog a dozen pixels round the ship and text.
    static constexpr int kBloomDivisor = 2;               // bright pass at 192 x 108
    static constexpr float kBloomThreshold = 0.6f;        // brightness (0..1) where glow starts
    static constexpr float kBloomSaturatedWeight = 0.7f;  // share of the strongest channel counted
    static constexpr float kBloomIntensity = 1.1f;        // gain of the added glow
    static constexpr int kBloomBlurPasses = 2;            // 5-tap passes: the halo's width

private:
    bool Own(SDL_Renderer* sdl);
    /// Bright pass of the picture (ARGB, `pitch` pixels a row) into m_small; false if nothing
    /// is bright enough to glow.
    bool BrightPass(const uint32_t* picture, int pitch);
    void Blur();
    /// m_small to ARGB in m_upload.
    void ToPixels();
    /// m_upload stretched to the picture's size and added into it.
    void AddGlow(uint32_t* picture, int pitch);
    /// The grain textures and the vignette, made again when their strength changes.
    void PrepareCrt(SDL_Renderer* sdl, const CrtLook& crt);
    static uint32_t NextRandom(uint64_t& state);
    uint32_t NextRandom() { return NextRandom(m_rng); }

    SDL_Renderer* m_owner = nullptr;
    int m_width = PictureSize{}.width, m_height = PictureSize{}.height;  // the renderer's picture
    SDL_Texture* m_bloom = nullptr;                                      // the glow to add (windowed)
    int m_bloomWidth = 0;
    SDL_Texture* m_noise = nullptr;   // the grain, its strength baked into its alpha
    SDL_Texture* m_static = nullptr;  // the same grain as a faint band of static
    float m_noiseStrength = -1;
    SDL_Texture* m_vignette = nullptr;
    float m_vignetteStrength = -1;
    // Rows of the vignette in bands, each with the span of columns it leaves untouched, so the
    // clear middle of the picture is not copied over.
    struct VignetteBand {
        int y, h, clearFrom, clearTo;
    };
    std::vector<VignetteBand> m_vignetteBands;
    std::vector<SDL_Rect> m_scanRows;  // the darkened rows in the window
    Letterbox m_scanBox;
    FlashLimiter m_flash;
    SDL_Texture* m_flashPicture = nullptr;  // the limited picture copied back (windowed)
    float m_scanStrength = -1;
    uint8_t m_scanAlpha = 0;
    std::vector<uint32_t> m_picture;     // ARGB read-back
    std::vector<float> m_small, m_blur;  // rgb of the downscaled bright pass
    std::vector<uint32_t> m_upload;
    std::vector<uint64_t> m_stretchedRows;  // AddGlow's scratch: m_upload stretched across
    std::vector<uint32_t> m_glow;           // the glow at full size (software window)
    static constexpr uint64_t kGrainSeed = 0x2545F4914F6CDD1Dull;
    uint64_t m_rng = kGrainSeed;  // private: the game's random stream stays untouched
};

}  // namespace eng
