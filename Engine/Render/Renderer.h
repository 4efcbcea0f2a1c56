#pragma once
// The picture. The game draws at its reference resolution (its picture size, set before Init)
// into a render target; the target is scaled into the window by the largest whole factor with black
// bars around it. The UI draws at the same resolution through the drawing calls below.
//
// One picture, in this order (OnRender):
//   1. clear to the camera's background colour
//   2. world sprites, farther z first, then ascending sorting order, then creation order
//   3. line renderers (lasers)
//   4. particle systems
//   5. covers: sprites at kCoverSortingOrder and above, in the same order as 2
//   6. overlay painters (the UI), ascending order, in reference pixels
//   7. post effects: bloom (when on), then the CRT overlay (when the scene attached one, at
//      the player's strength), then the flash limit (when on)
//   8. present (windowed only)
//
// Two back ends: a resizable window with an accelerated renderer, or headless, a software
// renderer drawing into a plain SDL surface (no window, no display needed). Headless runs
// draw only when a picture is asked for (RequestPicture), so play runs far faster than real
// time.
//
// Reference pixels: origin at the top-left of the picture, x right, y down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/PictureSize.h"
#include "Engine/Render/BlendMode.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/RenderAssets.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Camera2D;
class CrtOverlay;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class OrthoCamera;

enum class TextAlign : uint8_t { Left, Center, Right };

/// Mirroring of a drawn sprite; the values combine as bits.
enum class SpriteFlip : uint8_t { None = 0, X = 1, Y = 2, Both = 3 };

/// Where the reference picture sits in an output of some size: `scale` is the largest whole
/// factor that fits (or, in a window smaller than the picture, the fraction that fits), and
/// (x, y, w, h) the picture's rectangle in output pixels, centred.
struct Letterbox {
    float scale = 1;
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Letterbox&) const = default;

    static Letterbox Compute(int outputWidth, int outputHeight, int pictureWidth = PictureSize{}.width,
                             int pictureHeight = PictureSize{}.height);
};

class Renderer : public EngineSystem {
public:
    /// The default picture's size (a renderer told nothing else draws at it).
    static constexpr int kReferenceWidth = PictureSize{}.width;
    static constexpr int kReferenceHeight = PictureSize{}.height;
    static constexpr float kPixelsPerUnit = 100.0f;
    /// Sprites at this sorting order and above cover lines and particles too (full-screen
    /// wipes, fades); below it they draw under them.
    static constexpr int kCoverSortingOrder = 100;

    /// The renderer of this run: the one initialised last and still alive, or null.
    static Renderer* Current();

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// `windowed`: a resizable window of `initialScale` x the reference size with an accelerated
    /// renderer (falling back to software when none is available). Otherwise headless: a
    /// software renderer on an SDL surface, no window. False with a message on failure.
    bool Init(bool windowed, const std::string& title = "", int initialScale = 3, std::string* error = nullptr);
    /// The size of the picture the next Init makes (the default until then).
    void SetPictureSize(PictureSize size) { m_picture = size; }
    PictureSize Picture() const { return m_picture; }
    void Shutdown();
    bool IsInitialised() const { return m_sdl != nullptr; }
    bool IsWindowed() const { return m_window != nullptr; }

    int Order() const override { return 1000; }
    /// Draws the picture (headless: only when one was requested) and presents it (windowed).
    void OnRender() override;

    // ---- window ------------------------------------------------------------------------------
    /// Whether a GL renderer of this name (GL_RENDERER) draws on the CPU, as Mesa's llvmpipe
    /// does with no GPU. A window then draws with SDL's software renderer, a fraction of the cost.
    static bool IsCpuRasteriser(std::string_view glRenderer);
    void SetVSync(bool on);
    bool VSync() const { return m_vsync; }
    /// Desktop fullscreen on / off (the app binds F11 and Alt+Enter).
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    /// Where the picture sits in the window (headless: in the reference picture itself, scale 1).
    Letterbox CurrentLetterbox() const;
    /// Window coordinates (SDL mouse coordinates) to reference pixels. Points in the black bars
    /// map outside the picture.
    Vec2 WindowToReference(float x, float y) const;
    /// Touch coordinates (0..1 over the window) to reference pixels.
    Vec2 NormalizedToReference(float nx, float ny) const;

    // ---- picture control ---------------------------------------------------------------------
    /// Headless: draw the next OnRender (screenshots). Windowed pictures are always drawn.
    void RequestPicture() { m_pictureRequested = true; }
    /// What the app passes to World::RunFrame as "render this frame".
    bool PictureWanted() const { return IsWindowed() || m_pictureRequested; }
    /// Draws the whole picture into the reference target now (no present).
    void DrawFrame();
    /// Copies the target into the window and shows it (windowed only), unless the window shows
    /// this very picture already.
    void Present();
    uint64_t PicturesDrawn() const { return m_picturesDrawn; }
    /// Pictures whose drawing calls went to SDL: in a window, a picture made of the same calls
    /// as the last one (a still menu) is not sent again, its target already holds it.
    uint64_t PicturesRendered() const { return m_picturesRendered; }
    /// Pictures copied into the window and shown.
    uint64_t PicturesShown() const { return m_picturesShown; }
    /// The next picture is rendered and shown even if unchanged (the window was exposed,
    /// resized, or lost its render targets).
    void InvalidateWindow() { m_windowStale = true, m_lastCallsValid = m_beforeGrainValid = false; }

    void SetBloom(bool on) { m_bloom = on; }
    bool Bloom() const { return m_bloom; }
    /// The player's flash reduction: the picture's mean brightness moves by at most a small
    /// step per game frame (FlashLimiter).
    void SetFlashLimit(bool on);
    bool FlashLimit() const { return m_flashLimit; }
    /// How much of the scene's CRT look is shown, 0 (none) to 1 (as the scene set it).
    void SetCrtStrength(float strength);
    float CrtStrength() const { return m_crtStrength; }

    /// Writes the last picture as PNG: the reference picture, or that picture scaled by
    /// a whole factor (`scale` 0: the current window's factor). False with a message on failure.
    bool Screenshot(const std::string& path, int scale = 1, std::string* error = nullptr);
    /// The reference picture as RGBA pixels, top row first (tests, screenshots).
    bool ReadPixels(std::vector<Rgba8>& out);
    Rgba8 ReadPixel(int x, int y);

    // ---- overlay painters (the UI) -----------------------------------------------------------
    /// Called every picture after the world, in ascending `order` (then in the order added),
    /// to draw in reference pixels through the calls below. Returns an id for removal.
    using OverlayPainter = std::function<void(Renderer&)>;
    int AddOverlayPainter(OverlayPainter painter, int order = 0);
    void RemoveOverlayPainter(int id);

    // ---- drawing in reference pixels (valid inside overlay painters, or after BeginDraw) ------
    /// The sprite stretched over `dst` (x, y = top-left), tinted by `color` (alpha included).
    void DrawSprite(const Sprite* sprite, const Rect& dst, Color color = Color::White(),
                    SpriteFlip flip = SpriteFlip::None, BlendMode blend = BlendMode::Alpha);
    /// The same, rotated by `degrees` (counter-clockwise on screen) about `dst`'s centre.
    void DrawSpriteRotated(const Sprite* sprite, const Rect& dst, float degrees, Color color = Color::White(),
                           SpriteFlip flip = SpriteFlip::None, BlendMode blend = BlendMode::Alpha);
    /// Part of a texture (source in texture pixels) over `dst`.
    void DrawTexture(const Texture* texture, const PixelRect& src, const Rect& dst, Color color = Color::White(),
                     SpriteFlip flip = SpriteFlip::None, BlendMode blend = BlendMode::Alpha);
    void DrawTextureRotated(const Texture* texture, const PixelRect& src, const Rect& dst, float degrees,
                            Color color = Color::White(), SpriteFlip flip = SpriteFlip::None,
                            BlendMode blend = BlendMode::Alpha);
    void FillRect(const Rect& rect, Color color, BlendMode blend = BlendMode::Alpha);
    /// A frame `thickness` pixels wide lying inside `rect`.
    void DrawRectOutline(const Rect& rect, Color color, int thickness = 1);
    /// A line `width` pixels wide between two points.
    void DrawLine(Vec2 from, Vec2 to, Color color, float width = 1, BlendMode blend = BlendMode::Alpha);
    /// One line of UTF-8 text; (x, y) is the top of the line at its left end, centre or right
    /// end by `align`. Strings are rendered once and kept (see TextCache): steady text costs
    /// no allocation.
    void DrawText(const Font* font, std::string_view utf8, float x, float y, Color color = Color::White(),
                  TextAlign align = TextAlign::Left);
    /// Width and line height of the text in pixels (0, 0 without a font).
    Vec2 MeasureText(const Font* font, std::string_view utf8) const;
    /// Drawing outside the rectangle is cut off until ClearClip (reference pixels).
    void SetClip(const Rect& rect);
    void ClearClip();

    // ---- assets ------------------------------------------------------------------------------
    RenderAssets& Assets();
    const Font* GetFont(std::string_view name, int pixelSize = 0) { return Assets().GetFont(name, pixelSize); }
    const Sprite* GetSprite(std::string_view name) { return Assets().GetSprite(name); }
    TextCache& Texts() { return m_textCache; }

    // ---- back end access ---------------------------------------------------------------------
    SDL_Renderer* SdlRenderer() const { return m_sdl; }
    SDL_Window* Window() const { return m_window; }
    /// The camera the last picture used (null: none in the scene; the world origin is shown).
    const Camera2D* ActiveCamera() const { return m_activeCamera; }

private:
    struct Painter {
        int id;
        int order;
        OverlayPainter fn;
    };
    struct Vertex;  // SDL_Vertex by another name, so this header stays free of SDL
    class PostEffects;

    void DrawWorld(const OrthoCamera& camera);
    /// `covers`: only the sprites at kCoverSortingOrder and above (drawn over lines and
    /// particles), else only those below it.
    void DrawSprites(const OrthoCamera& camera, bool covers);
    void DrawQuarterTurn(const SpriteRenderer& s, const Vec2 px[4]);
    /// Headless: an untinted alpha sprite standing upright at its own size (corners `px` on
    /// whole pixels) copied straight into the picture surface by its texture's runs. False when
    /// it is not such a sprite; it then goes through the geometry batch.
    bool BlitUpright(const SpriteRenderer& s, const Vec2 px[4]);
    /// The sprite's pixels as they land on screen when its picture's sides run along `side`
    /// and `up` (each one of +-x, +-y: a quarter turn, with any flips), made once and kept.
    const Texture* TurnedTexture(const Sprite& sprite, Vec2 side, Vec2 up);
    void DrawLines(const OrthoCamera& camera);
    void DrawParticles(const OrthoCamera& camera);
    void DrawOverlays();
    void FlushGeometry();
    /// Sends the kept calls of the picture being drawn to SDL and draws on directly from here.
    void PrepareLoadedTextures();
    void SendPictureCalls();
    void QueueQuad(SDL_Texture* texture, BlendMode blend, const Vec2 corners[4], const Vec2 uv[4], Color color);
    void QueueColoredQuad(BlendMode blend, const Vec2 corners[4], const Color colors[4]);
    void PushQuadIndices(int base, const Vec2 corners[4]);
    void SelectCamera();
    bool SetTarget();
    void InsertPainter(Painter p);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    SDL_Surface* m_surface = nullptr;      // headless picture
    SDL_Texture* m_target = nullptr;       // windowed picture
    SDL_Texture* m_beforeGrain = nullptr;  // windowed: the last picture before its CRT grain
    bool m_beforeGrainValid = false;
    bool m_vsync = true;
    bool m_bloom = false;
    bool m_flashLimit = false;
    float m_crtStrength = 1.0f;
    bool m_pictureRequested = false;
    bool m_drawing = false;
    bool m_ownsVideo = false;
    uint64_t m_picturesDrawn = 0;
    uint64_t m_picturesRendered = 0;
    uint64_t m_picturesShown = 0;
    const Camera2D* m_activeCamera = nullptr;
    const CrtOverlay* m_activeCrt = nullptr;

    int m_initialScale = 3;
    PictureSize m_picture;
    std::vector<Painter> m_painters;       // ascending order, then order added
    std::vector<Painter> m_paintersAdded;  // added while painting; joins after the pass
    int m_nextPainterId = 1;
    TextCache m_textCache;

    // Reused every picture: each visible sprite's pose, and the sort keys that point at them.
    struct SpriteKey {
        float z;
        int sortingOrder;
        uint64_t sequence;
        uint32_t pose;  // index in m_spritePoses
    };
    std::vector<SpriteKey> m_spriteOrder;
    std::vector<std::pair<const SpriteRenderer*, SpriteRenderer::Pose>> m_spritePoses;
    struct TurnKey {
        const Texture* texture;
        int x, y, w, h;  // the sprite's rectangle in it
        int sideX, sideY, upX, upY;
        bool operator==(const TurnKey&) const = default;
    };
    struct TurnKeyHash {
        size_t operator()(const TurnKey& k) const {
            size_t h = std::hash<const void*>{}(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.sideX, k.sideY, k.upX, k.upY}) h = h * 31 + static_cast<size_t>(v + 2);
            return h;
        }
    };
    std::unordered_map<TurnKey, std::unique_ptr<Texture>, TurnKeyHash> m_turnedTextures;
    // Geometry batch: consecutive quads with the same texture and blend mode go in one call.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Alpha;

    std::unique_ptr<PostEffects> m_post;

    // A window picture's drawing calls are kept rather than sent as they come, then sent only
    // when they differ from the last picture's: a still menu costs its painters and no drawing.
    struct DrawCall {
        SDL_Texture* texture;
        BlendMode blend;
        int firstVertex, vertexCount, firstIndex, indexCount;  // indices count from firstVertex
        bool clipped;
        int clip[4];  // x, y, w, h
        bool operator==(const DrawCall&) const = default;
    };
    /// Where a step's CRT grain and static fall, and how strong the overlay is: two steps with
    /// equal plans get the same overlay.
    struct CrtPlan {
        float noiseStrength = 0, vignetteStrength = 0;
        int grainX = 0, grainY = 0;     // the grain tiles' offset
        int bandY = 0, bandHeight = 0;  // the band of static (height 0: none this step)
        bool operator==(const CrtPlan&) const = default;
    };
    struct PostKey {  // what the post effects add to a picture
        bool bloom = false, crt = false;
        CrtPlan plan;
        bool operator==(const PostKey&) const = default;
    };
    struct PictureCalls {
        Rgba8 background;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<DrawCall> calls;
        PostKey post;
        void Clear();
        /// The same picture but for where the CRT grain and static fall.
        bool SameSceneAs(const PictureCalls& other) const;
    };
    PictureCalls m_pictureCalls, m_lastPictureCalls;
    bool m_keepingCalls = false;      // FlushGeometry adds to m_pictureCalls instead of drawing
    bool m_lastCallsValid = false;    // m_lastPictureCalls is what the target holds
    uint64_t m_preparedTextures = 0;  // the asset cache's texture changes given renderer copies
    bool m_clipped = false;
    int m_clip[4] = {};
    bool m_windowStale = true;
    uint64_t m_targetSerial = 0;  // bumped whenever the target's picture changes
    struct ShownKey {
        uint64_t targetSerial = 0;
        Letterbox box;
        float scanlines = -1;
        bool operator==(const ShownKey&) const = default;
    };
    ShownKey m_shown;
};

}  // namespace eng
