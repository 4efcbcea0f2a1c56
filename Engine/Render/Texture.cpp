#include "Engine/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "Engine/Core/Log.h"

namespace eng {

namespace {
// Bumped whenever a renderer goes away; a GPU copy made under an older epoch is gone.
std::atomic<uint32_t> g_gpuEpoch{1};
std::atomic<uint64_t> g_uploads{0};

void EnsureImageInit() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}
}  // namespace

Texture::Texture(int width, int height, std::vector<Rgba8> pixels, std::string name)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_name(std::move(name)) {}

Texture::~Texture() { ReleaseGpu(); }

std::unique_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    EnsureImageInit();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = "cannot load image '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = "cannot convert image '" + path + "': " + SDL_GetError();
        return nullptr;
    }
    std::vector<Rgba8> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        SDL_memcpy(&pixels[static_cast<size_t>(y) * rgba->w], row, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::unique_ptr<Texture>(new Texture(w, h, std::move(pixels), path));
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<Rgba8> pixels, std::string name) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        Log::Error("Texture '" + name + "': pixel buffer does not match " + std::to_string(width) + " x " +
                   std::to_string(height));
        return nullptr;
    }
    return std::unique_ptr<Texture>(new Texture(width, height, std::move(pixels), std::move(name)));
}

void Texture::ForgetAllGpuCopies() { g_gpuEpoch.fetch_add(1); }

uint64_t Texture::Uploads() { return g_uploads.load(); }

void Texture::ReleaseGpu() const {
    if (m_gpu && m_gpuEpoch == g_gpuEpoch.load()) SDL_DestroyTexture(m_gpu);
    m_gpu = nullptr;
    m_gpuOwner = nullptr;
}

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    bool stale = m_gpuEpoch != g_gpuEpoch.load();
    if (stale) m_gpu = nullptr;  // freed along with its renderer
    if (m_gpu && m_gpuOwner != renderer) ReleaseGpu();
    if (!m_gpu) {
        // ARGB8888 matches the software renderer's target, which keeps its blits on the fast path.
        m_gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
        if (!m_gpu) {
            Log::Error("Texture '" + m_name + "': cannot create GPU copy: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(m_gpu, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
        m_gpuOwner = renderer;
        m_gpuEpoch = g_gpuEpoch.load();
        m_gpuDirty = true;
    }
    if (m_gpuDirty) {
        std::vector<uint32_t> argb(m_pixels.size());
        for (size_t i = 0; i < m_pixels.size(); ++i) argb[i] = m_pixels[i].Argb();
        SDL_UpdateTexture(m_gpu, nullptr, argb.data(), m_width * 4);
        m_gpuDirty = false;
        g_uploads.fetch_add(1);
    }
    return m_gpu;
}

const AlphaRuns& Texture::Runs() const {
    if (m_runsDirty) {
        m_runs.Build(m_width, m_height, m_pixels);
        m_runsDirty = false;
        g_uploads.fetch_add(1);
    }
    return m_runs;
}

}  // namespace eng
