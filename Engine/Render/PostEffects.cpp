#include "Engine/Render/Detail/PostEffects.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Render/CrtOverlay.h"

namespace eng {

namespace {
constexpr int kW = Renderer::kReferenceWidth, kH = Renderer::kReferenceHeight;
constexpr int kNoiseSize = 64;
constexpr Uint8 kStaticBandAlpha = 56;  // a faint bright stripe, not a flash

void Destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}
}  // namespace

void Renderer::PostEffects::Release() {
    if (m_owner) {
        Destroy(m_bloom);
        Destroy(m_noise);
        Destroy(m_vignette);
        Destroy(m_scanlines);
    }
    m_bloom = m_noise = m_vignette = m_scanlines = nullptr;
    m_vignetteStrength = m_scanStrength = -1;
    m_scanScale = 0;
    m_owner = nullptr;
}

bool Renderer::PostEffects::Own(SDL_Renderer* sdl) {
    if (!sdl) return false;
    if (m_owner != sdl) {
        Release();
        m_owner = sdl;
    }
    return true;
}

uint32_t Renderer::PostEffects::NextRandom() {
    uint64_t z = (m_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

void Renderer::PostEffects::ApplyBloom(Renderer& r) {
    SDL_Renderer* sdl = r.m_sdl;
    if (!Own(sdl)) return;
    constexpr int sw = kW / kBloomDivisor, sh = kH / kBloomDivisor;
    if (!m_bloom) {
        m_bloom = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
        if (!m_bloom) return;
        SDL_SetTextureScaleMode(m_bloom, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(m_bloom, SDL_BLENDMODE_ADD);
        m_picture.resize(static_cast<size_t>(kW) * kH);
        m_small.resize(static_cast<size_t>(sw) * sh * 3);
        m_blur.resize(m_small.size());
        m_upload.resize(static_cast<size_t>(sw) * sh);
    }
    r.FlushGeometry();
    r.SetTarget();
    SDL_Rect all{0, 0, kW, kH};
    if (SDL_RenderReadPixels(sdl, &all, SDL_PIXELFORMAT_ARGB8888, m_picture.data(), kW * 4) != 0) return;

    // Bright pass and downscale: each small pixel is the mean of what exceeds the threshold.
    // Brightness is the luma, or most of the strongest channel for saturated neon (magenta has
    // a low luma but should still glow a little). The knee is squared, so white cores (bullet
    // centres, text, explosions) give nearly all the glow while mid-bright colour fills add
    // only a little and keep their hue.
    const float knee = 1.0f / (1.0f - kBloomThreshold);
    const float norm = 1.0f / (255.0f * kBloomDivisor * kBloomDivisor);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            float acc[3] = {0, 0, 0};
            for (int dy = 0; dy < kBloomDivisor; ++dy) {
                const uint32_t* row = &m_picture[static_cast<size_t>(y * kBloomDivisor + dy) * kW + x * kBloomDivisor];
                for (int dx = 0; dx < kBloomDivisor; ++dx) {
                    uint32_t p = row[dx];
                    float cr = (p >> 16) & 0xFF, cg = (p >> 8) & 0xFF, cb = p & 0xFF;
                    float luma = (0.299f * cr + 0.587f * cg + 0.114f * cb) / 255.0f;
                    float bright = std::max(luma, kBloomSaturatedWeight * std::max({cr, cg, cb}) / 255.0f);
                    float t = std::max(0.0f, bright - kBloomThreshold) * knee;
                    float k = t * t;
                    acc[0] += cr * k, acc[1] += cg * k, acc[2] += cb * k;
                }
            }
            float* out = &m_small[(static_cast<size_t>(y) * sw + x) * 3];
            out[0] = acc[0] * norm, out[1] = acc[1] * norm, out[2] = acc[2] * norm;
        }
    }
    // Separable 5-tap blur, horizontal then vertical, kBloomBlurPasses times: each pass widens
    // the glow by about one small pixel.
    static constexpr float kTap[5] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};
    auto blur = [&](const std::vector<float>& from, std::vector<float>& to, int stepX, int stepY) {
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                float sum[3] = {0, 0, 0};
                for (int t = -2; t <= 2; ++t) {
                    int sx = std::clamp(x + t * stepX, 0, sw - 1), sy = std::clamp(y + t * stepY, 0, sh - 1);
                    const float* p = &from[(static_cast<size_t>(sy) * sw + sx) * 3];
                    sum[0] += p[0] * kTap[t + 2], sum[1] += p[1] * kTap[t + 2], sum[2] += p[2] * kTap[t + 2];
                }
                float* q = &to[(static_cast<size_t>(y) * sw + x) * 3];
                q[0] = sum[0], q[1] = sum[1], q[2] = sum[2];
            }
    };
    for (int pass = 0; pass < kBloomBlurPasses; ++pass) {
        blur(m_small, m_blur, 1, 0);
        blur(m_blur, m_small, 0, 1);
    }
    bool any = false;
    for (size_t i = 0; i < m_upload.size(); ++i) {
        auto ch = [&](int c) {
            return static_cast<uint32_t>(std::clamp(m_small[i * 3 + c] * kBloomIntensity, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        uint32_t cr = ch(0), cg = ch(1), cb = ch(2);
        any |= (cr | cg | cb) != 0;
        m_upload[i] = 0xFF000000u | (cr << 16) | (cg << 8) | cb;
    }
    if (!any) return;  // nothing bright: leave the picture exactly as drawn
    SDL_UpdateTexture(m_bloom, nullptr, m_upload.data(), sw * 4);
    SDL_RenderCopy(sdl, m_bloom, nullptr, nullptr);
}

void Renderer::PostEffects::ApplyCrtPicture(Renderer& r, const CrtOverlay& crt) {
    SDL_Renderer* sdl = r.m_sdl;
    if (!Own(sdl)) return;
    r.FlushGeometry();
    if (!m_noise) {
        std::vector<uint32_t> grain(kNoiseSize * kNoiseSize);
        m_rng = kGrainSeed;  // the same grain in every run
        for (uint32_t& p : grain) {
            uint32_t v = NextRandom();
            uint32_t grey = v & 0xFF, alpha = (v >> 8) & 0xFF;
            p = (alpha << 24) | (grey << 16) | (grey << 8) | grey;
        }
        m_noise = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kNoiseSize, kNoiseSize);
        if (m_noise) {
            SDL_UpdateTexture(m_noise, nullptr, grain.data(), kNoiseSize * 4);
            SDL_SetTextureBlendMode(m_noise, SDL_BLENDMODE_BLEND);
        }
    }
    if (crt.vignetteStrength != m_vignetteStrength) {
        Destroy(m_vignette);
        m_vignetteStrength = crt.vignetteStrength;
        if (m_vignetteStrength > 0) {
            std::vector<uint32_t> shade(static_cast<size_t>(kW) * kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    float dx = (x + 0.5f) / kW * 2 - 1, dy = (y + 0.5f) / kH * 2 - 1;
                    float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);  // 0 centre, 1 corner
                    float k = std::clamp((d - 0.5f) / 0.5f, 0.0f, 1.0f);
                    uint32_t a = static_cast<uint32_t>(std::clamp(k * k * m_vignetteStrength, 0.0f, 1.0f) * 255.0f);
                    shade[static_cast<size_t>(y) * kW + x] = a << 24;
                }
            m_vignette = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
            if (m_vignette) {
                SDL_UpdateTexture(m_vignette, nullptr, shade.data(), kW * 4);
                SDL_SetTextureBlendMode(m_vignette, SDL_BLENDMODE_BLEND);
            }
        }
    }
    // The grain and static follow the game's steps, not the pictures drawn, so a headless replay
    // that draws only some steps shows the same picture as the window did at that step.
    const uint64_t step = World::HasCurrent() ? World::Current().FrameCount() : 0;
    m_rng = kGrainSeed ^ (step * 0xD1B54A32D192ED03ull);
    if (m_noise && crt.noiseStrength > 0) {
        SDL_SetTextureAlphaMod(m_noise, static_cast<Uint8>(std::clamp(crt.noiseStrength, 0.0f, 1.0f) * 255.0f));
        int ox = static_cast<int>(NextRandom() % kNoiseSize), oy = static_cast<int>(NextRandom() % kNoiseSize);
        for (int y = -oy; y < kH; y += kNoiseSize)
            for (int x = -ox; x < kW; x += kNoiseSize) {
                SDL_Rect dst{x, y, kNoiseSize, kNoiseSize};
                SDL_RenderCopy(sdl, m_noise, nullptr, &dst);
            }
    }
    if (m_noise && crt.staticChance > 0 && (NextRandom() % 10000) < crt.staticChance * 10000) {
        // A band of static: the grain stretched flat and bright across the picture.
        int band = 3 + static_cast<int>(NextRandom() % 8);
        SDL_Rect dst{0, static_cast<int>(NextRandom() % kH), kW, band};
        SDL_SetTextureAlphaMod(m_noise, kStaticBandAlpha);
        SDL_SetTextureBlendMode(m_noise, SDL_BLENDMODE_ADD);
        SDL_RenderCopy(sdl, m_noise, nullptr, &dst);
        SDL_SetTextureBlendMode(m_noise, SDL_BLENDMODE_BLEND);
    }
    if (m_vignette) SDL_RenderCopy(sdl, m_vignette, nullptr, nullptr);
}

void Renderer::PostEffects::ApplyCrtScanlines(Renderer& r, const CrtOverlay& crt, const Letterbox& box) {
    SDL_Renderer* sdl = r.m_sdl;
    const int scale = static_cast<int>(box.scale);
    if (!Own(sdl) || crt.scanlineStrength <= 0 || scale < 2 || static_cast<float>(scale) != box.scale) return;
    if (scale != m_scanScale || crt.scanlineStrength != m_scanStrength) {
        Destroy(m_scanlines);
        m_scanScale = scale;
        m_scanStrength = crt.scanlineStrength;
        // One column, one output row per row of the window's picture: the last third of every
        // picture row is darkened. The darkening is scaled so the picture loses the same share
        // of its light at every factor: at 2x half the rows are dark, so each is darkened less.
        const int rows = kH * scale, dark = std::max(1, scale / 3);
        std::vector<uint32_t> column(static_cast<size_t>(rows));
        const float perRow = m_scanStrength * (static_cast<float>(scale) / 3.0f) / static_cast<float>(dark);
        const uint32_t a = static_cast<uint32_t>(std::clamp(perRow, 0.0f, 1.0f) * 255.0f);
        for (int y = 0; y < rows; ++y) column[static_cast<size_t>(y)] = (y % scale) >= scale - dark ? a << 24 : 0;
        m_scanlines = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, rows);
        if (!m_scanlines) return;
        SDL_UpdateTexture(m_scanlines, nullptr, column.data(), 4);
        SDL_SetTextureBlendMode(m_scanlines, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_scanlines, SDL_ScaleModeNearest);
    }
    if (!m_scanlines) return;
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(sdl, m_scanlines, nullptr, &dst);
}

}  // namespace eng
