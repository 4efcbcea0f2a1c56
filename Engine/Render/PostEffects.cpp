#include "Engine/Render/Detail/PostEffects.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Render/CrtOverlay.h"

namespace eng {

namespace {
constexpr int kNoiseSize = 64;
constexpr Uint8 kStaticBandAlpha = 56;  // a faint bright stripe, not a flash

void Destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}
}  // namespace

void Renderer::PostEffects::SetPicture(PictureSize picture) {
    if (picture.width == m_width && picture.height == m_height) return;
    Release();  // the glow, the vignette and the scratch buffers are the picture's size
    m_small.clear();
    m_width = picture.width;
    m_height = picture.height;
}

void Renderer::PostEffects::Release() {
    if (m_owner) {
        Destroy(m_bloom);
        Destroy(m_noise);
        Destroy(m_static);
        Destroy(m_vignette);
        Destroy(m_flashPicture);
    }
    m_bloom = m_noise = m_static = m_vignette = m_flashPicture = nullptr;
    m_noiseStrength = m_vignetteStrength = m_scanStrength = -1;
    m_bloomWidth = 0;
    m_vignetteBands.clear();
    m_scanRows.clear();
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

uint32_t Renderer::PostEffects::NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

void Renderer::PostEffects::ApplyBloom(Renderer& r) {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    SDL_Renderer* sdl = r.m_sdl;
    if (!Own(sdl)) return;
    const int sw = kW / kBloomDivisor, sh = kH / kBloomDivisor;
    if (m_small.empty()) {
        m_small.resize(static_cast<size_t>(sw) * sh * 3);
        m_blur.resize(m_small.size());
        m_upload.resize(static_cast<size_t>(sw) * sh);
    }
    r.FlushGeometry();
    r.SetTarget();
    // Headless, the software renderer draws straight into the picture surface: the glow is
    // read from and added into its pixels in place. In a window the picture is read back.
    SDL_Surface* surface = r.m_surface;
    const uint32_t* picture = nullptr;
    int picturePitch = kW;  // in pixels
    bool locked = false;
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_RenderFlush(sdl);
        if (SDL_MUSTLOCK(surface)) {
            if (SDL_LockSurface(surface) != 0) return;
            locked = true;
        }
        picture = static_cast<const uint32_t*>(surface->pixels);
        picturePitch = surface->pitch / 4;
    } else {
        surface = nullptr;
        m_picture.resize(static_cast<size_t>(kW) * kH);
        SDL_Rect all{0, 0, kW, kH};
        if (SDL_RenderReadPixels(sdl, &all, SDL_PIXELFORMAT_ARGB8888, m_picture.data(), kW * 4) != 0) return;
        picture = m_picture.data();
    }
    const bool any = BrightPass(picture, picturePitch);
    if (any) {
        Blur();
        ToPixels();
    }
    if (surface) {
        if (any) AddGlow(static_cast<uint32_t*>(surface->pixels), picturePitch);
        if (locked) SDL_UnlockSurface(surface);
        return;
    }
    if (!any) return;  // nothing bright: leave the picture exactly as drawn
    // A GPU stretches the small glow for free. SDL's software renderer would make a scratch
    // surface for every stretched additive copy, so there the glow is stretched here and added
    // at full size.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const int gw = software ? kW : sw, gh = software ? kH : sh;
    if (!m_bloom || m_bloomWidth != gw) {
        Destroy(m_bloom);
        m_bloom = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, gw, gh);
        if (!m_bloom) return;
        m_bloomWidth = gw;
        SDL_SetTextureScaleMode(m_bloom, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(m_bloom, SDL_BLENDMODE_ADD);
    }
    if (software) {
        m_glow.assign(static_cast<size_t>(kW) * kH, 0xFF000000u);
        AddGlow(m_glow.data(), kW);
        SDL_UpdateTexture(m_bloom, nullptr, m_glow.data(), kW * 4);
    } else {
        SDL_UpdateTexture(m_bloom, nullptr, m_upload.data(), sw * 4);
    }
    SDL_RenderCopy(sdl, m_bloom, nullptr, nullptr);
}

bool Renderer::PostEffects::BrightPass(const uint32_t* picture, int pitch) {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    const int sw = kW / kBloomDivisor, sh = kH / kBloomDivisor;
    // Bright pass and downscale: each small pixel is the mean of what exceeds the threshold.
    // Brightness is the luma, or most of the strongest channel for saturated neon (magenta has
    // a low luma but should still glow a little). The knee is squared, so white cores (bullet
    // centres, text, explosions) give nearly all the glow while mid-bright colour fills add
    // only a little and keep their hue.
    const float knee = 1.0f / (1.0f - kBloomThreshold);
    const float norm = 1.0f / (255.0f * kBloomDivisor * kBloomDivisor);
    // Brightness never exceeds the strongest channel, so a pixel whose strongest channel is
    // under the threshold gives nothing: the dark floors that fill most pictures skip the sums.
    static_assert(kBloomSaturatedWeight <= 1.0f);
    const uint32_t dimmest = static_cast<uint32_t>(kBloomThreshold * 255.0f);
    bool any = false;
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            float acc[3] = {0, 0, 0};
            for (int dy = 0; dy < kBloomDivisor; ++dy) {
                const uint32_t* row = &picture[static_cast<size_t>(y * kBloomDivisor + dy) * pitch + x * kBloomDivisor];
                for (int dx = 0; dx < kBloomDivisor; ++dx) {
                    const uint32_t p = row[dx];
                    const uint32_t ir = (p >> 16) & 0xFF, ig = (p >> 8) & 0xFF, ib = p & 0xFF;
                    if (std::max({ir, ig, ib}) < dimmest) continue;
                    const float cr = float(ir), cg = float(ig), cb = float(ib);
                    float luma = (0.299f * cr + 0.587f * cg + 0.114f * cb) / 255.0f;
                    float bright = std::max(luma, kBloomSaturatedWeight * std::max({cr, cg, cb}) / 255.0f);
                    float t = std::max(0.0f, bright - kBloomThreshold) * knee;
                    float k = t * t;
                    acc[0] += cr * k, acc[1] += cg * k, acc[2] += cb * k;
                }
            }
            float* out = &m_small[(static_cast<size_t>(y) * sw + x) * 3];
            out[0] = acc[0] * norm, out[1] = acc[1] * norm, out[2] = acc[2] * norm;
            any |= (acc[0] + acc[1] + acc[2]) > 0;
        }
    }
    return any;
}

void Renderer::PostEffects::Blur() {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    const int sw = kW / kBloomDivisor, sh = kH / kBloomDivisor;
    // Separable 5-tap blur, horizontal then vertical, kBloomBlurPasses times: each pass widens
    // the glow by about one small pixel. Taps past the edge repeat the edge pixel.
    static constexpr float kTap[5] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};
    auto blur = [&](const std::vector<float>& from, std::vector<float>& to, int stepX, int stepY) {
        const ptrdiff_t stride = (stepX + static_cast<ptrdiff_t>(stepY) * sw) * 3;  // one tap, in floats
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const size_t at = (static_cast<size_t>(y) * sw + x) * 3;
                float* q = &to[at];
                const int along = stepX ? x : y, length = stepX ? sw : sh;
                if (along >= 2 && along < length - 2) {
                    // Inside: the five taps are evenly spaced, no edge to repeat.
                    const float* p = &from[at];
                    for (int c = 0; c < 3; ++c)
                        q[c] = p[c - 2 * stride] * kTap[0] + p[c - stride] * kTap[1] + p[c] * kTap[2] +
                               p[c + stride] * kTap[3] + p[c + 2 * stride] * kTap[4];
                    continue;
                }
                const float* taps[5];
                for (int t = -2; t <= 2; ++t) {
                    int sx = std::clamp(x + t * stepX, 0, sw - 1), sy = std::clamp(y + t * stepY, 0, sh - 1);
                    taps[t + 2] = &from[(static_cast<size_t>(sy) * sw + sx) * 3];
                }
                for (int c = 0; c < 3; ++c)
                    q[c] = taps[0][c] * kTap[0] + taps[1][c] * kTap[1] + taps[2][c] * kTap[2] + taps[3][c] * kTap[3] +
                           taps[4][c] * kTap[4];
            }
    };
    for (int pass = 0; pass < kBloomBlurPasses; ++pass) {
        blur(m_small, m_blur, 1, 0);
        blur(m_blur, m_small, 0, 1);
    }
}

void Renderer::PostEffects::ToPixels() {
    for (size_t i = 0; i < m_upload.size(); ++i) {
        auto ch = [&](int c) {
            return static_cast<uint32_t>(std::clamp(m_small[i * 3 + c] * kBloomIntensity, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        m_upload[i] = 0xFF000000u | (ch(0) << 16) | (ch(1) << 8) | ch(2);
    }
}

namespace {
// The three colour channels of an ARGB pixel in 16-bit lanes of one word (red highest), so
// sums of a few pixels are done in one go and never carry into the next channel.
constexpr uint64_t kLaneOnes = 0x0000'0001'0001'0001ull;
uint64_t ToLanes(uint32_t argb) {
    return (uint64_t{(argb >> 16) & 0xFFu} << 32) | (uint64_t{(argb >> 8) & 0xFFu} << 16) | (argb & 0xFFu);
}
uint32_t FromLanes(uint64_t lanes) {
    return static_cast<uint32_t>(((lanes >> 32) & 0xFF) << 16 | ((lanes >> 16) & 0xFF) << 8 | (lanes & 0xFF));
}
}  // namespace

void Renderer::PostEffects::AddGlow(uint32_t* picture, int pitch) {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    static_assert(kBloomDivisor == 2, "the glow is stretched by exactly two");
    const int sw = kW / kBloomDivisor, sh = kH / kBloomDivisor;
    // A linear stretch by two, centred as SDL's own: every picture pixel mixes its nearest small
    // pixel by 3/4 and the next one out by 1/4 along each axis (the edge repeats), then adds,
    // saturating. The mix is separable: first each small row stretched across (3 near + 1 far),
    // then two of those rows down (3 near + 1 far, over 16, rounded).
    m_stretchedRows.resize(static_cast<size_t>(sh) * kW);
    for (int row = 0; row < sh; ++row) {
        const uint32_t* small = &m_upload[static_cast<size_t>(row) * sw];
        uint64_t* out = &m_stretchedRows[static_cast<size_t>(row) * kW];
        for (int x = 0; x < kW; ++x) {
            const int near = x / 2, far = std::clamp(x % 2 ? near + 1 : near - 1, 0, sw - 1);
            out[x] = 3 * ToLanes(small[near]) + ToLanes(small[far]);
        }
    }
    constexpr uint64_t kLaneLow12 = 0x0FFF * kLaneOnes;
    for (int y = 0; y < kH; ++y) {
        const int near = y / 2, far = std::clamp(y % 2 ? near + 1 : near - 1, 0, sh - 1);
        const uint64_t* rowNear = &m_stretchedRows[static_cast<size_t>(near) * kW];
        const uint64_t* rowFar = &m_stretchedRows[static_cast<size_t>(far) * kW];
        uint32_t* out = &picture[static_cast<size_t>(y) * pitch];
        for (int x = 0; x < kW; ++x) {
            const uint64_t glow = ((3 * rowNear[x] + rowFar[x] + 8 * kLaneOnes) >> 4) & kLaneLow12;
            if (glow == 0) continue;
            uint64_t sum = ToLanes(out[x]) + glow;   // each lane at most 510
            sum |= ((sum >> 8) & kLaneOnes) * 0xFF;  // a lane past 255 reads 255
            out[x] = (out[x] & 0xFF000000u) | FromLanes(sum);
        }
    }
}

void Renderer::PostEffects::PrepareCrt(SDL_Renderer* sdl, const CrtLook& crt) {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    const float noiseStrength = std::clamp(crt.noiseStrength, 0.0f, 1.0f);
    if (noiseStrength != m_noiseStrength) {
        // The grain's strength and the band's faintness are baked into the textures' alpha:
        // an alpha-modulated copy would take SDL's slow blitter.
        Destroy(m_noise);
        Destroy(m_static);
        m_noiseStrength = noiseStrength;
        const uint32_t grainAlpha = static_cast<uint32_t>(noiseStrength * 255.0f);
        std::vector<uint32_t> grain(kNoiseSize * kNoiseSize), band(grain.size());
        m_rng = kGrainSeed;  // the same grain in every run
        for (size_t i = 0; i < grain.size(); ++i) {
            uint32_t v = NextRandom();
            uint32_t grey = v & 0xFF, alpha = (v >> 8) & 0xFF;
            const uint32_t rgb = (grey << 16) | (grey << 8) | grey;
            grain[i] = (alpha * grainAlpha / 255) << 24 | rgb;
            band[i] = (alpha * kStaticBandAlpha / 255) << 24 | rgb;
        }
        auto make = [&](const std::vector<uint32_t>& pixels, SDL_BlendMode blend) {
            SDL_Texture* t =
                SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kNoiseSize, kNoiseSize);
            if (t) {
                SDL_UpdateTexture(t, nullptr, pixels.data(), kNoiseSize * 4);
                SDL_SetTextureBlendMode(t, blend);
            }
            return t;
        };
        m_noise = make(grain, SDL_BLENDMODE_BLEND);
        m_static = make(band, SDL_BLENDMODE_ADD);
    }
    if (crt.vignetteStrength != m_vignetteStrength) {
        Destroy(m_vignette);
        m_vignetteBands.clear();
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
            // Per band of rows, the widest run of columns about the middle that is clear in every row.
            constexpr int kBandRows = 8;
            for (int y0 = 0; y0 < kH; y0 += kBandRows) {
                const int h = std::min(kBandRows, kH - y0);
                int from = kW / 2, to = kW / 2;
                auto clearColumn = [&](int x) {
                    for (int y = y0; y < y0 + h; ++y)
                        if (shade[static_cast<size_t>(y) * kW + x] != 0) return false;
                    return true;
                };
                if (clearColumn(from)) {
                    while (from > 0 && clearColumn(from - 1)) --from;
                    while (to < kW && clearColumn(to)) ++to;
                }
                m_vignetteBands.push_back({y0, h, from, to});
            }
        }
    }
}

int Renderer::PostEffects::GrainSteps(int targetFrameRate) {
    const int stepsPerPicture = targetFrameRate > 0 ? std::max(1, 60 / targetFrameRate) : 1;
    return kGrainPictures * stepsPerPicture;
}

Renderer::CrtPlan Renderer::PostEffects::PlanCrt(const CrtLook& crt, uint64_t step, int grainSteps, int pictureHeight) {
    CrtPlan plan;
    plan.noiseStrength = std::clamp(crt.noiseStrength, 0.0f, 1.0f);
    plan.vignetteStrength = crt.vignetteStrength;
    // The grain and static follow the game's steps, not the pictures drawn, so a headless replay
    // that draws only some steps shows the same picture as the window did at that step.
    uint64_t grain = kGrainSeed ^ ((step / static_cast<uint64_t>(std::max(1, grainSteps))) * 0xD1B54A32D192ED03ull);
    if (plan.noiseStrength > 0) {
        plan.grainX = static_cast<int>(NextRandom(grain) % kNoiseSize);
        plan.grainY = static_cast<int>(NextRandom(grain) % kNoiseSize);
    }
    uint64_t band = kGrainSeed ^ (step * 0x9E6C63D0676A9A99ull);
    if (crt.staticChance > 0 && (NextRandom(band) % 10000) < crt.staticChance * 10000) {
        plan.bandHeight = 3 + static_cast<int>(NextRandom(band) % 8);
        plan.bandY = static_cast<int>(NextRandom(band) % static_cast<uint32_t>(pictureHeight));
    }
    return plan;
}

void Renderer::PostEffects::ApplyCrtPicture(Renderer& r, const CrtLook& crt, const CrtPlan& plan) {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    SDL_Renderer* sdl = r.m_sdl;
    if (!Own(sdl)) return;
    r.FlushGeometry();
    PrepareCrt(sdl, crt);
    if (m_noise && m_noiseStrength > 0) {
        for (int y = -plan.grainY; y < kH; y += kNoiseSize)
            for (int x = -plan.grainX; x < kW; x += kNoiseSize) {
                SDL_Rect dst{x, y, kNoiseSize, kNoiseSize};
                SDL_RenderCopy(sdl, m_noise, nullptr, &dst);
            }
    }
    if (m_static && plan.bandHeight > 0) {
        // A band of static: the grain stretched flat and bright across the picture.
        SDL_Rect dst{0, plan.bandY, kW, plan.bandHeight};
        SDL_RenderCopy(sdl, m_static, nullptr, &dst);
    }
    if (!m_vignette) return;
    for (const VignetteBand& b : m_vignetteBands) {
        // Left and right of the clear span (the whole band when nothing of it is clear).
        const SDL_Rect parts[2] = {{0, b.y, b.clearFrom, b.h}, {b.clearTo, b.y, kW - b.clearTo, b.h}};
        for (const SDL_Rect& part : parts)
            if (part.w > 0) SDL_RenderCopy(sdl, m_vignette, &part, &part);
    }
}

void Renderer::PostEffects::ApplyCrtScanlines(Renderer& r, const CrtLook& crt, const Letterbox& box) {
    const int kH = m_height;  // read once, so the loops keep it in a register
    SDL_Renderer* sdl = r.m_sdl;
    const int scale = static_cast<int>(box.scale);
    if (!Own(sdl) || crt.scanlineStrength <= 0 || scale < 2 || static_cast<float>(scale) != box.scale) return;
    if (!(box == m_scanBox) || crt.scanlineStrength != m_scanStrength) {
        m_scanBox = box;
        m_scanStrength = crt.scanlineStrength;
        // The last third of every picture row is darkened. The darkening is scaled so the
        // picture loses the same share of its light at every factor: at 2x half the rows are
        // dark, so each is darkened less. Only the dark rows are drawn, a third of the window.
        const int dark = std::max(1, scale / 3);
        const float perRow = m_scanStrength * (static_cast<float>(scale) / 3.0f) / static_cast<float>(dark);
        m_scanAlpha = static_cast<Uint8>(std::clamp(perRow, 0.0f, 1.0f) * 255.0f);
        m_scanRows.clear();
        for (int y = 0; y < kH; ++y) m_scanRows.push_back({box.x, box.y + y * scale + scale - dark, box.w, dark});
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, m_scanAlpha);
    SDL_RenderFillRects(sdl, m_scanRows.data(), static_cast<int>(m_scanRows.size()));
}

void Renderer::PostEffects::ApplyFlashLimit(Renderer& r) {
    const int kW = m_width, kH = m_height;  // read once, so the loops keep them in registers
    SDL_Renderer* sdl = r.m_sdl;
    if (!Own(sdl)) return;
    r.FlushGeometry();
    r.SetTarget();
    const uint64_t frame = World::HasCurrent() ? World::Current().FrameCount() : 0;
    // As bloom does: headless in the picture surface itself, in a window on a read-back copy.
    SDL_Surface* surface = r.m_surface;
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_RenderFlush(sdl);
        const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
        if (SDL_MUSTLOCK(surface) && !locked) return;
        m_flash.Apply(static_cast<uint32_t*>(surface->pixels), kW, kH, surface->pitch / 4, frame);
        if (locked) SDL_UnlockSurface(surface);
        return;
    }
    m_picture.resize(static_cast<size_t>(kW) * kH);
    SDL_Rect all{0, 0, kW, kH};
    if (SDL_RenderReadPixels(sdl, &all, SDL_PIXELFORMAT_ARGB8888, m_picture.data(), kW * 4) != 0) return;
    m_flash.Apply(m_picture.data(), kW, kH, kW, frame);
    if (!m_flashPicture) {
        m_flashPicture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
        if (!m_flashPicture) return;
        SDL_SetTextureBlendMode(m_flashPicture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(m_flashPicture, nullptr, m_picture.data(), kW * 4);
    SDL_RenderCopy(sdl, m_flashPicture, nullptr, nullptr);
}

}  // namespace eng
