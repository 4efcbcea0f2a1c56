#include "Engine/Render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/Render/CrtOverlay.h"
#include "Engine/Render/Detail/PostEffects.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/OrthoCamera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"

namespace eng {

struct Renderer::Vertex : SDL_Vertex {};

namespace {
Renderer* g_current = nullptr;

constexpr size_t kBatchQuads = 2048;

SDL_Color ToSdl(const Color& c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

/// The window's drawable size in pixels. (The renderer's output size would report the render
/// target's size while one is set.)
void WindowPixels(SDL_Window* window, int& w, int& h) {
    w = h = 0;
    if (window) SDL_GetWindowSizeInPixels(window, &w, &h);
}

/// The name of the rasteriser behind a GL renderer ("" for any other renderer).
std::string GlRendererName(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
    // The renderer's context is current once SDL has made it.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

/// Calls `draw` for every item that passes `visible`, in ascending sortingOrder, then creation
/// order. Lines and particle systems are few with fewer distinct orders, so walking the list
/// once per order beats keeping a sorted copy.
template <class Items, class Visible, class Draw>
void InSortingOrder(const Items& items, Visible&& visible, Draw&& draw) {
    bool any = false;
    int order = 0;
    for (const auto* item : items) {
        if (!visible(item)) continue;
        order = any ? std::min(order, item->sortingOrder) : item->sortingOrder;
        any = true;
    }
    while (any) {
        bool more = false;
        int next = 0;
        for (const auto* item : items) {
            if (!visible(item)) continue;
            if (item->sortingOrder == order) {
                draw(item);
            } else if (item->sortingOrder > order && (!more || item->sortingOrder < next)) {
                next = item->sortingOrder;
                more = true;
            }
        }
        any = more;
        order = next;
    }
}

/// std::round (halves away from zero) without the library call, for the many sprite corners a
/// picture snaps: below 2^23 a float's whole part converts through int exactly.
float RoundHalfAway(float v) {
    if (!(std::fabs(v) < 8388608.0f)) return std::round(v);  // huge, infinite or not a number
    const float whole = static_cast<float>(static_cast<int>(v));
    const float rest = v - whole;
    return std::copysign(rest >= 0.5f ? whole + 1 : (rest <= -0.5f ? whole - 1 : whole), v);
}

/// The sides run along the axes to within a thousandth of a degree.
bool NearlyAxisAligned(Vec2 side) {
    constexpr float kTangent = 1.75e-5f;  // tan(0.001 degrees)
    const float x = std::fabs(side.x), y = std::fabs(side.y);
    return y <= kTangent * x || x <= kTangent * y;
}
}  // namespace

// ---- letterbox ---------------------------------------------------------------------------------

Letterbox Letterbox::Compute(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        box.w = std::max(0, pictureWidth);
        box.h = std::max(0, pictureHeight);
        return box;
    }
    int whole = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
    if (whole >= 1) {
        box.scale = static_cast<float>(whole);
        box.w = pictureWidth * whole;
        box.h = pictureHeight * whole;
    } else {
        // Smaller than the picture: shrink to fit rather than cut the room off.
        box.scale =
            std::min(static_cast<float>(outputWidth) / pictureWidth, static_cast<float>(outputHeight) / pictureHeight);
        box.w = std::max(1, static_cast<int>(pictureWidth * box.scale));
        box.h = std::max(1, static_cast<int>(pictureHeight * box.scale));
    }
    box.x = (outputWidth - box.w) / 2;
    box.y = (outputHeight - box.h) / 2;
    return box;
}

// ---- life --------------------------------------------------------------------------------------

Renderer* Renderer::Current() { return g_current; }

Renderer::Renderer() : m_post(std::make_unique<PostEffects>()) {
    m_vertices.reserve(kBatchQuads * 4);
    m_indices.reserve(kBatchQuads * 6);
    m_spriteOrder.reserve(1024);
    m_spritePoses.reserve(1024);
    m_painters.reserve(16);
    for (PictureCalls* p : {&m_pictureCalls, &m_lastPictureCalls}) {
        p->vertices.reserve(kBatchQuads * 4);
        p->indices.reserve(kBatchQuads * 6);
        p->calls.reserve(64);
    }
}

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(bool windowed, const std::string& title, int initialScale, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        Log::Error("Renderer: " + what);
        Shutdown();
        return false;
    };
    Shutdown();
    m_initialScale = std::max(1, initialScale);
    m_post->SetPicture(m_picture);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (windowed) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start video: ") + SDL_GetError());
        m_ownsVideo = true;
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_picture.width * m_initialScale, m_picture.height * m_initialScale,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) return fail(std::string("cannot open a window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(m_window, m_picture.width, m_picture.height);
        // A software renderer's pixels go straight to the window system: through a GL texture
        // (SDL's default on X11) each picture would be drawn twice, the second time by GL.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        Uint32 flags =
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (m_vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        m_sdl = SDL_CreateRenderer(m_window, -1, flags);
        if (!m_sdl) {
            Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
        } else if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); !asked || !*asked) {
            // A renderer the player named (SDL_RENDER_DRIVER) is kept whatever it draws on.
            if (const std::string gl = GlRendererName(m_sdl); IsCpuRasteriser(gl)) {
                Log::Info("Renderer: the GL renderer draws on the CPU (" + gl + "), drawing in software");
                SDL_DestroyRenderer(m_sdl);
                m_sdl = nullptr;
            }
        }
        if (!m_sdl) m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!m_sdl) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
        m_target = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_picture.width,
                                     m_picture.height);
        if (!m_target) return fail(std::string("cannot create the picture target: ") + SDL_GetError());
        SDL_SetTextureScaleMode(m_target, SDL_ScaleModeNearest);
        // The picture is opaque: copying it into the window needs no blending (and a software
        // renderer would make a scratch surface for every blended stretch).
        SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
        // The picture before its grain, so a step that only moves the grain redraws nothing else.
        m_beforeGrain = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_picture.width,
                                          m_picture.height);
        if (m_beforeGrain) SDL_SetTextureBlendMode(m_beforeGrain, SDL_BLENDMODE_NONE);
    } else {
        // No video subsystem at all: a software renderer on a plain surface works with no display.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_picture.width, m_picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_surface) return fail(std::string("cannot create the picture surface: ") + SDL_GetError());
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_sdl) return fail(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    g_current = this;
    Camera2D::ViewPicture(&m_picture);
    SetTarget();
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    return true;
}

void Renderer::Shutdown() {
    if (g_current == this) {
        g_current = nullptr;
        Camera2D::ViewPicture(nullptr);
    }
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    m_keepingCalls = m_lastCallsValid = m_beforeGrainValid = false;
    m_windowStale = true;
    m_textCache.Clear();
    m_turnedTextures.clear();
    if (m_post) m_post->Release();
    if (m_target) SDL_DestroyTexture(m_target);
    if (m_beforeGrain) SDL_DestroyTexture(m_beforeGrain);
    m_target = m_beforeGrain = nullptr;
    if (m_sdl) {
        // SDL frees every texture of the renderer with it; the CPU copies stay and upload again
        // to the next renderer.
        Texture::ForgetAllGpuCopies();
        SDL_DestroyRenderer(m_sdl);
    }
    m_sdl = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_ownsVideo = false;
    m_activeCamera = nullptr;
}

RenderAssets& Renderer::Assets() { return RenderAssets::Shared(); }

bool Renderer::SetTarget() {
    if (!m_sdl) return false;
    if (m_target) return SDL_SetRenderTarget(m_sdl, m_target) == 0;
    return true;
}

// ---- window ------------------------------------------------------------------------------------

bool Renderer::IsCpuRasteriser(std::string_view glRenderer) {
    // A CPU GL wakes a thread per core for every pass and copies each frame out again; SDL's
    // software renderer draws the small picture with plain copies and hands the window system
    // its pixels directly.
    std::string name(glRenderer);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "software", "swiftshader", "gdi generic"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

void Renderer::SetFlashLimit(bool on) {
    // Switched back on later, the limit starts from the next picture, not one from long ago.
    if (on && !m_flashLimit && m_post) m_post->ResetFlashLimit();
    m_flashLimit = on;
}

void Renderer::SetCrtStrength(float strength) {
    m_crtStrength = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 1.0f;
}

void Renderer::SetVSync(bool on) {
    m_vsync = on;
    if (m_sdl && m_window && SDL_RenderSetVSync(m_sdl, on ? 1 : 0) != 0)
        Log::Warning(std::string("Renderer: cannot switch vertical sync: ") + SDL_GetError());
}

void Renderer::SetFullscreen(bool on) {
    if (!m_window) return;
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Renderer: cannot change fullscreen: ") + SDL_GetError());
}

void Renderer::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

bool Renderer::IsFullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Letterbox Renderer::CurrentLetterbox() const {
    if (!m_window || !m_sdl)
        return Letterbox::Compute(m_picture.width, m_picture.height, m_picture.width, m_picture.height);
    int w = 0, h = 0;
    WindowPixels(m_window, w, h);
    return Letterbox::Compute(w, h, m_picture.width, m_picture.height);
}

Vec2 Renderer::WindowToReference(float x, float y) const {
    if (!m_window || !m_sdl) return {x, y};
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    WindowPixels(m_window, ow, oh);
    // Window points to output pixels (they differ on high-density screens).
    float px = ww > 0 ? x * static_cast<float>(ow) / ww : x, py = wh > 0 ? y * static_cast<float>(oh) / wh : y;
    Letterbox box = Letterbox::Compute(ow, oh, m_picture.width, m_picture.height);
    return {(px - box.x) / box.scale, (py - box.y) / box.scale};
}

Vec2 Renderer::NormalizedToReference(float nx, float ny) const {
    if (!m_window || !m_sdl) return {nx * m_picture.width, ny * m_picture.height};
    int ow = 0, oh = 0;
    WindowPixels(m_window, ow, oh);
    Letterbox box = Letterbox::Compute(ow, oh, m_picture.width, m_picture.height);
    return {(nx * ow - box.x) / box.scale, (ny * oh - box.y) / box.scale};
}

// ---- the picture -------------------------------------------------------------------------------

void Renderer::OnRender() {
    if (!m_sdl) return;
    DrawFrame();
    if (m_window) Present();
}

void Renderer::SelectCamera() {
    m_activeCamera = Camera2D::Main();
    m_activeCrt = CrtOverlay::Active();
}

// The renderer's copy of each texture is made when its art has loaded (a level loading), not
// at the first frame that draws it: a sprite first seen in the middle of play costs nothing then.
void Renderer::PrepareLoadedTextures() {
    const uint64_t changes = Assets().TextureChanges();
    if (changes == m_preparedTextures) return;
    Assets().ForEachTexture([this](const Texture& texture) { texture.GpuTexture(m_sdl); });
    m_preparedTextures = changes;
}

void Renderer::DrawFrame() {
    if (!m_sdl) return;
    SetTarget();
    SDL_RenderSetClipRect(m_sdl, nullptr);
    m_clipped = false;
    SelectCamera();
    OrthoCamera camera = m_activeCamera ? m_activeCamera->View() : OrthoCamera{};
    camera.pixelWidth = m_picture.width;
    camera.pixelHeight = m_picture.height;
    // In a window the calls are kept, and sent at the end only if they differ from the last
    // picture's. Headless pictures are drawn when asked for, so they are always new.
    m_keepingCalls = m_window != nullptr;
    m_pictureCalls.Clear();
    m_pictureCalls.background = Rgba8::FromColor(camera.background);
    m_pictureCalls.background.a = 255;
    PrepareLoadedTextures();
    const uint64_t uploadsBefore = Texture::Uploads();
    if (!m_keepingCalls) SendPictureCalls();

    DrawWorld(camera);
    DrawOverlays();
    FlushGeometry();

    PostKey& post = m_pictureCalls.post;
    post.bloom = m_bloom;
    post.crt = m_activeCrt != nullptr && m_crtStrength > 0;
    const CrtLook look = post.crt ? CrtLook::Of(*m_activeCrt, m_crtStrength) : CrtLook{};
    if (post.crt) {
        const World* world = World::HasCurrent() ? &World::Current() : nullptr;
        post.plan =
            PostEffects::PlanCrt(look, world ? world->FrameCount() : 0,
                                 PostEffects::GrainSteps(world ? world->time().targetFrameRate : 60), m_picture.height);
    }
    // A picture whose textures all kept their pixels, drawn by the same calls as the one in the
    // target, is that picture: bloom and the CRT overlay are already in it too. When only the
    // grain or static moved, the picture before them is copied back and they go over it again.
    const bool kept = m_keepingCalls;
    const bool sameScene = kept && m_lastCallsValid && Texture::Uploads() == uploadsBefore &&
                           m_pictureCalls.SameSceneAs(m_lastPictureCalls);
    // The flash limiter eases toward a new picture over several steps: while it is on, every
    // step is drawn so a still picture after a flash still arrives.
    const bool unchanged = !m_flashLimit && sameScene && post.plan == m_lastPictureCalls.post.plan;
    if (!unchanged) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        m_clipped = false;
        if (sameScene && m_beforeGrainValid) {
            SDL_RenderCopy(m_sdl, m_beforeGrain, nullptr, nullptr);
        } else {
            if (m_keepingCalls) SendPictureCalls();
            if (m_bloom) m_post->ApplyBloom(*this);
            m_beforeGrainValid = kept && post.crt && m_beforeGrain && SDL_SetRenderTarget(m_sdl, m_beforeGrain) == 0 &&
                                 SDL_RenderCopy(m_sdl, m_target, nullptr, nullptr) == 0;
            SetTarget();
        }
        if (post.crt) m_post->ApplyCrtPicture(*this, look, post.plan);
        if (m_flashLimit) m_post->ApplyFlashLimit(*this);
        std::swap(m_pictureCalls, m_lastPictureCalls);
        m_lastCallsValid = kept;  // a picture sent part way (a text evicted) cannot be matched
        ++m_picturesRendered;
        ++m_targetSerial;
    }
    m_keepingCalls = false;
    ++m_picturesDrawn;
    m_pictureRequested = false;
}

void Renderer::SendPictureCalls() {
    const Rgba8 bg = m_pictureCalls.background;
    SDL_SetRenderDrawColor(m_sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_RenderClear(m_sdl);
    const PictureCalls& p = m_pictureCalls;
    bool clipped = false;
    for (const DrawCall& call : p.calls) {
        if (call.clipped || clipped) {
            const SDL_Rect r{call.clip[0], call.clip[1], call.clip[2], call.clip[3]};
            SDL_RenderSetClipRect(m_sdl, call.clipped ? &r : nullptr);
            clipped = call.clipped;
        }
        if (call.texture) SDL_SetTextureBlendMode(call.texture, ToSdl(call.blend));
        else SDL_SetRenderDrawBlendMode(m_sdl, ToSdl(call.blend));
        SDL_RenderGeometry(m_sdl, call.texture, p.vertices.data() + call.firstVertex, call.vertexCount,
                           p.indices.data() + call.firstIndex, call.indexCount);
    }
    const SDL_Rect r{m_clip[0], m_clip[1], m_clip[2], m_clip[3]};
    SDL_RenderSetClipRect(m_sdl, m_clipped ? &r : nullptr);
    m_keepingCalls = false;
}

void Renderer::PictureCalls::Clear() {
    vertices.clear();
    indices.clear();
    calls.clear();
    post = {};
}

bool Renderer::PictureCalls::SameSceneAs(const PictureCalls& other) const {
    auto sameBytes = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    return background == other.background && post.bloom == other.post.bloom && post.crt == other.post.crt &&
           post.plan.noiseStrength == other.post.plan.noiseStrength &&
           post.plan.vignetteStrength == other.post.plan.vignetteStrength && calls == other.calls &&
           sameBytes(indices, other.indices) && sameBytes(vertices, other.vertices);
}

void Renderer::Present() {
    if (!m_sdl || !m_window) return;
    FlushGeometry();
    int ow = 0, oh = 0;
    WindowPixels(m_window, ow, oh);
    Letterbox box = Letterbox::Compute(ow, oh, m_picture.width, m_picture.height);
    const ShownKey shown{m_targetSerial, box, m_activeCrt ? m_activeCrt->scanlineStrength : -1};
    if (shown == m_shown && !m_windowStale) return;  // the window shows this picture already
    SDL_SetRenderTarget(m_sdl, nullptr);
    SDL_RenderSetClipRect(m_sdl, nullptr);
    // The picture covers its rectangle: only the bars round it are cleared (often none), as
    // a software rasteriser pays for every pixel of a clear.
    const SDL_Rect bars[4] = {{0, 0, ow, box.y},
                              {0, box.y + box.h, ow, oh - box.y - box.h},
                              {0, box.y, box.x, box.h},
                              {box.x + box.w, box.y, ow - box.x - box.w, box.h}};
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_sdl, &bar);
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(m_sdl, m_target, nullptr, &dst);
    if (m_activeCrt && m_crtStrength > 0)
        m_post->ApplyCrtScanlines(*this, CrtLook::Of(*m_activeCrt, m_crtStrength), box);
    SDL_RenderPresent(m_sdl);
    SetTarget();
    m_shown = shown;
    m_windowStale = false;
    ++m_picturesShown;
}

void Renderer::DrawWorld(const OrthoCamera& camera) {
    DrawSprites(camera, false);
    DrawLines(camera);
    DrawParticles(camera);
    DrawSprites(camera, true);
}

void Renderer::DrawSprites(const OrthoCamera& camera, bool covers) {
    // Each sprite's pose is worked out once, before the sort: the comparison only reads keys.
    m_spritePoses.clear();
    m_spriteOrder.clear();
    for (const SpriteRenderer* s : SpriteRenderer::All()) {
        if (!s->IsVisible() || (s->sortingOrder >= kCoverSortingOrder) != covers) continue;
        SpriteRenderer::Pose pose;
        if (!s->WorldPose(pose)) continue;
        m_spriteOrder.push_back(
            {pose.z, s->sortingOrder, s->CreationSequence(), static_cast<uint32_t>(m_spritePoses.size())});
        m_spritePoses.push_back({s, pose});
    }
    auto drawsBefore = [](const SpriteKey& a, const SpriteKey& b) {
        if (a.z != b.z) return a.z > b.z;  // farther first
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    };
    // The sprites come in creation order, so a picture whose layers were made in drawing order
    // is sorted already.
    if (!std::is_sorted(m_spriteOrder.begin(), m_spriteOrder.end(), drawsBefore))
        std::sort(m_spriteOrder.begin(), m_spriteOrder.end(), drawsBefore);
    const PixelView view = camera.View();
    for (const SpriteKey& key : m_spriteOrder) {
        const SpriteRenderer* s = m_spritePoses[key.pose].first;
        const SpriteRenderer::Pose& pose = m_spritePoses[key.pose].second;
        Vec2 px[4];
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int i = 0; i < 4; ++i) {
            px[i] = view.ToPixels(pose.corners[i]);
            minX = std::min(minX, px[i].x), maxX = std::max(maxX, px[i].x);
            minY = std::min(minY, px[i].y), maxY = std::max(maxY, px[i].y);
        }
        if (maxX < 0 || maxY < 0 || minX > view.width || minY > view.height) continue;  // out of view
        const Sprite& sp = *s->sprite;
        if (NearlyAxisAligned(pose.corners[1] - pose.corners[0])) {
            // Upright pixel art lands on whole pixels, so it never blurs or shimmers.
            for (Vec2& p : px) p = {RoundHalfAway(p.x), RoundHalfAway(p.y)};
            // Corners run lower-left, lower-right, upper-right, upper-left: an upright sprite has
            // its width to the right and its height up the screen (y grows downwards).
            if (px[1] == px[0] || px[3] == px[0]) continue;  // thinner than a pixel: nothing to draw
            const bool upright = px[1].x > px[0].x && px[3].y < px[0].y;
            if (!upright) {
                // Quarter turns and mirror images go through a turned copy: the software
                // renderer would lose the turn of an axis-aligned quad's texture or build scratch
                // surfaces for a mirrored copy.
                DrawQuarterTurn(*s, px);
                continue;
            }
            if (BlitUpright(*s, px)) continue;
        }
        const float tw = static_cast<float>(sp.texture->Width()), th = static_cast<float>(sp.texture->Height());
        const float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.w) / tw;
        const float v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.h) / th;  // v0: top row
        const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        QueueQuad(sp.texture->GpuTexture(m_sdl), s->Blend(), px, uv, s->color);
    }
}

bool Renderer::BlitUpright(const SpriteRenderer& s, const Vec2 px[4]) {
    // SDL's software renderer reads such a quad back as a rectangle and blits it, testing every
    // pixel's alpha and paying per sprite for the look-up and a queued command. The texture's
    // runs copy the opaque middle whole and blend only the edges, to the same pixels. Anything
    // else (tints, additive light, stretches) stays with SDL.
    if (!m_surface || m_keepingCalls || s.additive || SDL_MUSTLOCK(m_surface)) return false;
    const SDL_Color c = ToSdl(s.color);
    if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    const Sprite& sp = *s.sprite;
    // Lower-left, lower-right, upper-right, upper-left: a rectangle of the sprite's own size.
    const Vec2 topLeft = px[3];
    if (px[0].x != topLeft.x || px[2].y != topLeft.y || px[1].x != px[2].x || px[1].y != px[0].y) return false;
    if (px[1].x - topLeft.x != static_cast<float>(sp.rect.w) || px[0].y - topLeft.y != static_cast<float>(sp.rect.h))
        return false;
    // SDL finds the source rectangle from the texture coordinates: only where they give back
    // the sprite's own texels exactly is this its copy.
    const float tw = static_cast<float>(sp.texture->Width()), th = static_cast<float>(sp.texture->Height());
    auto exact = [](int texel, float side) { return texel / side * side == static_cast<float>(texel); };
    if (sp.rect.x < 0 || sp.rect.y < 0 || sp.rect.x + sp.rect.w > sp.texture->Width() ||
        sp.rect.y + sp.rect.h > sp.texture->Height() || !exact(sp.rect.x, tw) || !exact(sp.rect.x + sp.rect.w, tw) ||
        !exact(sp.rect.y, th) || !exact(sp.rect.y + sp.rect.h, th))
        return false;
    const AlphaRuns& runs = sp.texture->Runs();
    // What went to SDL before this sprite lands first (SDL's renderer on a surface draws each
    // call at once today; the flush keeps the order should it start to batch).
    FlushGeometry();
    SDL_RenderFlush(m_sdl);
    int clip[4] = {0, 0, m_surface->w, m_surface->h};
    if (m_clipped) {
        clip[0] = std::max(0, m_clip[0]), clip[1] = std::max(0, m_clip[1]);
        clip[2] = std::min(m_surface->w, m_clip[0] + m_clip[2]) - clip[0];
        clip[3] = std::min(m_surface->h, m_clip[1] + m_clip[3]) - clip[1];
    }
    runs.Blend(sp.rect.x, sp.rect.y, sp.rect.w, sp.rect.h, m_surface->pixels, m_surface->pitch,
               static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), clip);
    return true;
}

void Renderer::DrawQuarterTurn(const SpriteRenderer& s, const Vec2 px[4]) {
    // The software renderer draws an axis-aligned quad as a plain copy and loses a turn of its
    // texture coordinates, and its rotating copy builds scratch surfaces on every call. So a
    // quarter-turned sprite is drawn upright from a copy of its pixels already turned.
    const Texture* turned = TurnedTexture(*s.sprite, px[1] - px[0], px[3] - px[0]);
    if (!turned) return;
    float minX = px[0].x, maxX = px[0].x, minY = px[0].y, maxY = px[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, px[i].x), maxX = std::max(maxX, px[i].x);
        minY = std::min(minY, px[i].y), maxY = std::max(maxY, px[i].y);
    }
    // Lower-left, lower-right, upper-right, upper-left on screen (y grows downwards).
    const Vec2 corners[4] = {{minX, maxY}, {maxX, maxY}, {maxX, minY}, {minX, minY}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    QueueQuad(turned->GpuTexture(m_sdl), s.Blend(), corners, uv, s.color);
}

const Texture* Renderer::TurnedTexture(const Sprite& sprite, Vec2 side, Vec2 up) {
    auto axis = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
    const Vec2 sideDir = side.Normalized(), upDir = up.Normalized();
    const TurnKey key{sprite.texture,  sprite.rect.x,   sprite.rect.y, sprite.rect.w, sprite.rect.h,
                      axis(sideDir.x), axis(sideDir.y), axis(upDir.x), axis(upDir.y)};
    if (auto it = m_turnedTextures.find(key); it != m_turnedTextures.end()) return it->second.get();

    // Output pixel (x, y), top row first, in sprite pixels: where it lies relative to the
    // picture's lower-left corner, measured along the picture's own sides, names the source.
    const int sw = sprite.rect.w, sh = sprite.rect.h;
    const bool sideways = key.sideX == 0;  // the picture's width runs up the screen
    const int w = sideways ? sh : sw, h = sideways ? sw : sh;
    const Vec2 ds{float(key.sideX), float(key.sideY)}, du{float(key.upX), float(key.upY)};
    const Vec2 extent[4] = {{0, 0}, ds * float(sw), du * float(sh), ds * float(sw) + du * float(sh)};
    float minX = 0, minY = 0;
    for (const Vec2& e : extent) minX = std::min(minX, e.x), minY = std::min(minY, e.y);
    std::vector<Rgba8> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec2 r{minX + x + 0.5f, minY + y + 0.5f};
            const int col = std::clamp(static_cast<int>(std::floor(Vec2::Dot(r, ds))), 0, sw - 1);
            const int rowFromBottom = std::clamp(static_cast<int>(std::floor(Vec2::Dot(r, du))), 0, sh - 1);
            pixels[static_cast<size_t>(y) * w + x] =
                sprite.texture->GetPixel(sprite.rect.x + col, sprite.rect.y + sh - 1 - rowFromBottom);
        }
    auto texture = Texture::FromPixels(w, h, std::move(pixels), sprite.name + " (turned)");
    const Texture* raw = texture.get();
    m_turnedTextures.emplace(key, std::move(texture));
    return raw;
}

void Renderer::DrawLines(const OrthoCamera& camera) {
    const PixelView view = camera.View();
    auto segmentQuad = [&](Vec2 a, Vec2 b, float wa, float wb, Color ca, Color cb, BlendMode blend) {
        Vec2 d = (b - a).Normalized();
        if (d.LengthSquared() == 0) return;
        Vec2 n{-d.y, d.x};
        const Vec2 corners[4] = {a + n * (wa * 0.5f), b + n * (wb * 0.5f), b - n * (wb * 0.5f), a - n * (wa * 0.5f)};
        const Color colors[4] = {ca, cb, cb, ca};
        QueueColoredQuad(blend, corners, colors);
    };
    const float ppu = view.pixelsPerUnit;
    InSortingOrder(
        LineRenderer::All(), [](const LineRenderer* l) { return l->IsActiveAndEnabled() && l->PositionCount() >= 2; },
        [&](const LineRenderer* l) {
            const int n = l->PositionCount();
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 0 && l->glowWidth <= 0) continue;
                for (int i = 0; i + 1 < n; ++i) {
                    float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
                    Vec2 a = view.ToPixels(l->WorldPoint(i).xy()), b = view.ToPixels(l->WorldPoint(i + 1).xy());
                    float wa = Lerp(l->startWidth, l->endWidth, t0) * ppu,
                          wb = Lerp(l->startWidth, l->endWidth, t1) * ppu;
                    if (pass == 0) {
                        float g = l->glowWidth * ppu * 2;
                        segmentQuad(a, b, wa + g, wb + g, l->glowColor, l->glowColor, BlendMode::Additive);
                    } else {
                        // Never thinner than a pixel, or a thin beam flickers in and out.
                        segmentQuad(a, b, std::max(wa, 1.0f), std::max(wb, 1.0f),
                                    Color::Lerp(l->startColor, l->endColor, t0),
                                    Color::Lerp(l->startColor, l->endColor, t1), l->Blend());
                    }
                }
            }
        });
}

void Renderer::DrawParticles(const OrthoCamera& camera) {
    const PixelView view = camera.View();
    InSortingOrder(
        ParticleSystem::All(),
        [](const ParticleSystem* ps) {
            return ps->ParticleCount() > 0 && ps->gameObject() && ps->gameObject()->ActiveInHierarchy();
        },
        [&](const ParticleSystem* ps) {
            const BlendMode blend = ps->settings.blend;
            for (const Particle& p : ps->Particles()) {
                Color c = ps->DrawColor(p);
                if (c.a <= 0) continue;
                Vec2 centre = view.ToPixels(ps->ToWorld(p.position).xy());
                float size = ps->DrawSize(p) * view.pixelsPerUnit;
                if (size <= 0) continue;
                // Snap to whole pixels: a one-pixel particle is exactly one pixel of the picture.
                float side = std::max(1.0f, std::round(size));
                float x0 = std::round(centre.x - side * 0.5f), y0 = std::round(centre.y - side * 0.5f);
                if (x0 + side < 0 || y0 + side < 0 || x0 > view.width || y0 > view.height) continue;
                const Vec2 corners[4] = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
                const Color colors[4] = {c, c, c, c};
                QueueColoredQuad(blend, corners, colors);
            }
        });
}

void Renderer::DrawOverlays() {
    m_drawing = true;
    for (size_t i = 0; i < m_painters.size(); ++i) {
        if (m_painters[i].fn) m_painters[i].fn(*this);
    }
    m_drawing = false;
    std::erase_if(m_painters, [](const Painter& p) { return !p.fn; });
    for (Painter& p : m_paintersAdded) InsertPainter(std::move(p));
    m_paintersAdded.clear();
    FlushGeometry();
    ClearClip();
}

// ---- overlay painters --------------------------------------------------------------------------

void Renderer::InsertPainter(Painter p) {
    auto at = std::upper_bound(m_painters.begin(), m_painters.end(), p.order,
                               [](int order, const Painter& q) { return order < q.order; });
    m_painters.insert(at, std::move(p));
}

int Renderer::AddOverlayPainter(OverlayPainter painter, int order) {
    Painter p{m_nextPainterId++, order, std::move(painter)};
    int id = p.id;
    if (m_drawing) m_paintersAdded.push_back(std::move(p));
    else InsertPainter(std::move(p));
    return id;
}

void Renderer::RemoveOverlayPainter(int id) {
    for (auto& p : m_painters)
        if (p.id == id) p.fn = nullptr;  // dropped after the pass, never while painting
    std::erase_if(m_paintersAdded, [id](const Painter& p) { return p.id == id; });
    if (!m_drawing) std::erase_if(m_painters, [](const Painter& p) { return !p.fn; });
}

// ---- geometry batch ----------------------------------------------------------------------------

void Renderer::FlushGeometry() {
    if (!m_sdl || m_indices.empty()) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    if (m_keepingCalls) {
        PictureCalls& p = m_pictureCalls;
        DrawCall call{m_batchTexture,
                      m_batchBlend,
                      static_cast<int>(p.vertices.size()),
                      static_cast<int>(m_vertices.size()),
                      static_cast<int>(p.indices.size()),
                      static_cast<int>(m_indices.size()),
                      m_clipped,
                      {}};
        if (m_clipped) std::copy(std::begin(m_clip), std::end(m_clip), call.clip);
        p.calls.push_back(call);
        p.vertices.insert(p.vertices.end(), m_vertices.begin(), m_vertices.end());
        p.indices.insert(p.indices.end(), m_indices.begin(), m_indices.end());
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    m_lastCallsValid = false;  // drawn straight into the target: its picture is no longer the kept one
    ++m_targetSerial;
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, ToSdl(m_batchBlend));
    } else {
        SDL_SetRenderDrawBlendMode(m_sdl, ToSdl(m_batchBlend));
    }
    SDL_RenderGeometry(m_sdl, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::QueueQuad(SDL_Texture* texture, BlendMode blend, const Vec2 corners[4], const Vec2 uv[4], Color color) {
    if (!m_sdl || !texture) return;
    if (texture != m_batchTexture || blend != m_batchBlend || m_indices.size() + 6 > kBatchQuads * 6) {
        FlushGeometry();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    const int base = static_cast<int>(m_vertices.size());
    const SDL_Color c = ToSdl(color);
    m_vertices.resize(m_vertices.size() + 4);
    Vertex* v = &m_vertices[static_cast<size_t>(base)];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, corners[i].y};
        v[i].color = c;
        v[i].tex_coord = {uv[i].x, uv[i].y};
    }
    PushQuadIndices(base, corners);
}

void Renderer::PushQuadIndices(int base, const Vec2 corners[4]) {
    // The two triangles share the diagonal from the top-left corner: SDL's software renderer
    // draws an axis-aligned quad split that way as one plain copy or fill, and rasterises any
    // other split as two triangles, several times slower.
    int first = 0;
    for (int i = 1; i < 4; ++i)
        if (corners[i].x + corners[i].y < corners[first].x + corners[first].y) first = i;
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + (first + i) % 4);
}

void Renderer::QueueColoredQuad(BlendMode blend, const Vec2 corners[4], const Color colors[4]) {
    if (!m_sdl) return;
    if (m_batchTexture != nullptr || blend != m_batchBlend || m_indices.size() + 6 > kBatchQuads * 6) {
        FlushGeometry();
        m_batchTexture = nullptr;
        m_batchBlend = blend;
    }
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.position = {corners[i].x, corners[i].y};
        v.color = ToSdl(colors[i]);
        v.tex_coord = {0, 0};
        m_vertices.push_back(v);
    }
    PushQuadIndices(base, corners);
}

// ---- drawing in reference pixels ---------------------------------------------------------------

void Renderer::DrawTexture(const Texture* texture, const PixelRect& src, const Rect& dst, Color color, SpriteFlip flip,
                           BlendMode blend) {
    DrawTextureRotated(texture, src, dst, 0, color, flip, blend);
}

void Renderer::DrawTextureRotated(const Texture* texture, const PixelRect& src, const Rect& dst, float degrees,
                                  Color color, SpriteFlip flip, BlendMode blend) {
    if (!m_sdl || !texture || dst.w == 0 || dst.h == 0 || color.a <= 0) return;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    float u0 = src.x / tw, u1 = (src.x + src.w) / tw, v0 = src.y / th, v1 = (src.y + src.h) / th;
    if (static_cast<uint8_t>(flip) & static_cast<uint8_t>(SpriteFlip::X)) std::swap(u0, u1);
    if (static_cast<uint8_t>(flip) & static_cast<uint8_t>(SpriteFlip::Y)) std::swap(v0, v1);
    // Top-left, top-right, bottom-right, bottom-left in pixels (y down).
    Vec2 corners[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    if (degrees != 0) {
        const Vec2 c = dst.Center();
        // Counter-clockwise on screen is clockwise in y-down pixel maths.
        for (Vec2& p : corners) p = c + (p - c).Rotated(-degrees);
    }
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    QueueQuad(texture->GpuTexture(m_sdl), blend, corners, uv, color);
}

void Renderer::DrawSprite(const Sprite* sprite, const Rect& dst, Color color, SpriteFlip flip, BlendMode blend) {
    if (!sprite) return;
    DrawTexture(sprite->texture, sprite->rect, dst, color, flip, blend);
}

void Renderer::DrawSpriteRotated(const Sprite* sprite, const Rect& dst, float degrees, Color color, SpriteFlip flip,
                                 BlendMode blend) {
    if (!sprite) return;
    DrawTextureRotated(sprite->texture, sprite->rect, dst, degrees, color, flip, blend);
}

void Renderer::FillRect(const Rect& rect, Color color, BlendMode blend) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    const Vec2 corners[4] = {
        {rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h}, {rect.x, rect.y + rect.h}};
    const Color colors[4] = {color, color, color, color};
    QueueColoredQuad(blend, corners, colors);
}

void Renderer::DrawRectOutline(const Rect& rect, Color color, int thickness) {
    const float t = static_cast<float>(std::max(1, thickness));
    if (rect.w <= 2 * t || rect.h <= 2 * t) {
        FillRect(rect, color);
        return;
    }
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void Renderer::DrawLine(Vec2 from, Vec2 to, Color color, float width, BlendMode blend) {
    Vec2 d = (to - from).Normalized();
    if (d.LengthSquared() == 0 || color.a <= 0) return;
    Vec2 n = Vec2{-d.y, d.x} * (std::max(width, 1.0f) * 0.5f);
    const Vec2 corners[4] = {from + n, to + n, to - n, from - n};
    const Color colors[4] = {color, color, color, color};
    QueueColoredQuad(blend, corners, colors);
}

void Renderer::DrawText(const Font* font, std::string_view utf8, float x, float y, Color color, TextAlign align) {
    if (!m_sdl || !font || utf8.empty() || color.a <= 0) return;
    // A miss may evict a string still waiting in the batch; send the batch first.
    if (m_textCache.Size() >= m_textCache.Capacity()) {
        FlushGeometry();
        if (m_keepingCalls) SendPictureCalls();
    }
    const Texture* texture = m_textCache.Get(*font, utf8);
    if (!texture) return;
    float left = x;
    if (align == TextAlign::Center) left = x - std::floor(texture->Width() * 0.5f);
    else if (align == TextAlign::Right) left = x - static_cast<float>(texture->Width());
    const Rect dst{std::round(left), std::round(y), static_cast<float>(texture->Width()),
                   static_cast<float>(texture->Height())};
    DrawTexture(texture, {0, 0, texture->Width(), texture->Height()}, dst, color);
}

Vec2 Renderer::MeasureText(const Font* font, std::string_view utf8) const {
    if (!font) return {};
    return {static_cast<float>(font->MeasureWidth(utf8)), static_cast<float>(font->LineHeight())};
}

void Renderer::SetClip(const Rect& rect) {
    if (!m_sdl) return;
    FlushGeometry();
    SDL_Rect r{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
               std::max(0, static_cast<int>(std::ceil(rect.w))), std::max(0, static_cast<int>(std::ceil(rect.h)))};
    m_clipped = true;
    m_clip[0] = r.x, m_clip[1] = r.y, m_clip[2] = r.w, m_clip[3] = r.h;
    if (!m_keepingCalls) SDL_RenderSetClipRect(m_sdl, &r);
}

void Renderer::ClearClip() {
    if (!m_sdl) return;
    FlushGeometry();
    m_clipped = false;
    if (!m_keepingCalls) SDL_RenderSetClipRect(m_sdl, nullptr);
}

// ---- reading the picture -----------------------------------------------------------------------

bool Renderer::ReadPixels(std::vector<Rgba8>& out) {
    if (!m_sdl) return false;
    FlushGeometry();
    SetTarget();
    out.resize(static_cast<size_t>(m_picture.width) * m_picture.height);
    SDL_Rect all{0, 0, m_picture.width, m_picture.height};
    if (SDL_RenderReadPixels(m_sdl, &all, SDL_PIXELFORMAT_RGBA32, out.data(), m_picture.width * 4) != 0) {
        Log::Error(std::string("Renderer: cannot read the picture: ") + SDL_GetError());
        return false;
    }
    return true;
}

Rgba8 Renderer::ReadPixel(int x, int y) {
    if (!m_sdl || x < 0 || y < 0 || x >= m_picture.width || y >= m_picture.height) return {};
    FlushGeometry();
    SetTarget();
    Rgba8 p;
    SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_sdl, &one, SDL_PIXELFORMAT_RGBA32, &p, 4) != 0) return {};
    return p;
}

bool Renderer::Screenshot(const std::string& path, int scale, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        Log::Error("Screenshot: " + what);
        return false;
    };
    if (!m_sdl) return fail("no renderer");
    if (m_picturesDrawn == 0) DrawFrame();
    if (scale <= 0) scale = m_window ? std::max(1, static_cast<int>(CurrentLetterbox().scale)) : m_initialScale;
    std::vector<Rgba8> pixels;
    if (!ReadPixels(pixels)) return fail("cannot read the picture");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), m_picture.width, m_picture.height, 32,
                                                              m_picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return fail(std::string("cannot wrap the picture: ") + SDL_GetError());
    SDL_Surface* toSave = picture;
    if (scale > 1) {
        toSave = SDL_CreateRGBSurfaceWithFormat(0, m_picture.width * scale, m_picture.height * scale, 32,
                                                SDL_PIXELFORMAT_RGBA32);
        if (!toSave) {
            SDL_FreeSurface(picture);
            return fail(std::string("cannot make the scaled picture: ") + SDL_GetError());
        }
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, toSave, nullptr);  // nearest neighbour: crisp pixels
    }
    int result = IMG_SavePNG(toSave, path.c_str());
    if (toSave != picture) SDL_FreeSurface(toSave);
    SDL_FreeSurface(picture);
    if (result != 0) return fail("cannot write '" + path + "': " + IMG_GetError());
    return true;
}

}  // namespace eng
