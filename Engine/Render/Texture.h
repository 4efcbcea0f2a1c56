#pragma once
// A texture with a CPU copy of its pixels. The CPU copy is the master: it is what pixel reads
// (the sprite shatter) see, and it is uploaded to the GPU lazily the first time the texture is
// drawn. So a headless run that never draws still has every pixel, with no renderer at all.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/AlphaRuns.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

/// One pixel as stored in memory: red, green, blue, alpha bytes.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
    /// As one ARGB8888 word (the picture's format).
    uint32_t Argb() const { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
    static Rgba8 FromColor(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
};

class Texture {
public:
    /// Loads a PNG (or anything SDL_image reads). Null and a message on failure.
    static std::unique_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
    /// Wraps pixels made in code (tests, text, generated art). Row-major, top row first.
    static std::unique_ptr<Texture> FromPixels(int width, int height, std::vector<Rgba8> pixels, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::string& Name() const { return m_name; }

    /// Pixel at (x, y), top-left origin, y down (as in the image file). Outside: transparent.
    Rgba8 GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
        return m_pixels[static_cast<size_t>(y) * m_width + x];
    }
    /// The same pixel as a colour in 0..1.
    Color ReadPixel(int x, int y) const { return GetPixel(x, y).ToColor(); }
    std::span<const Rgba8> Pixels() const { return m_pixels; }
    /// Write access for generated textures; call MarkDirty() after changing pixels so the GPU
    /// copy is refreshed at the next draw.
    std::span<Rgba8> MutablePixels() { return m_pixels; }
    void MarkDirty() { m_gpuDirty = m_runsDirty = true; }

    /// The GPU copy for this renderer, created or refreshed on demand. Null if SDL refuses.
    SDL_Texture* GpuTexture(SDL_Renderer* renderer) const;

    /// The pixels as runs for the headless picture's own sprite copy, made or remade on demand.
    const AlphaRuns& Runs() const;

    /// How many times any texture's pixels have gone to a GPU copy or its runs (made or refreshed): a picture
    /// drawn with no upload since the last, from the same calls, looks the same.
    static uint64_t Uploads();

    /// Called by the renderer before it is destroyed: SDL frees every texture of a renderer
    /// with it, so all GPU copies made so far are forgotten (never freed twice).
    static void ForgetAllGpuCopies();

private:
    Texture(int width, int height, std::vector<Rgba8> pixels, std::string name);
    void ReleaseGpu() const;

    int m_width = 0, m_height = 0;
    std::vector<Rgba8> m_pixels;
    std::string m_name;
    mutable SDL_Texture* m_gpu = nullptr;
    mutable SDL_Renderer* m_gpuOwner = nullptr;
    mutable uint32_t m_gpuEpoch = 0;
    mutable bool m_gpuDirty = true;
    mutable AlphaRuns m_runs;
    mutable bool m_runsDirty = true;
};

}  // namespace eng
