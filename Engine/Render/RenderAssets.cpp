#include "Engine/Render/RenderAssets.h"

#include <fstream>
#include <sstream>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteAtlas.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
int SizeFromName(std::string_view name) {
    // "spleen-6x12" -> 12: the digits after the last 'x' when digits precede it too.
    auto x = name.rfind('x');
    if (x == std::string_view::npos || x == 0 || x + 1 >= name.size()) return 0;
    if (!std::isdigit(static_cast<unsigned char>(name[x - 1]))) return 0;
    int v = 0;
    for (size_t i = x + 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        v = v * 10 + (name[i] - '0');
    }
    return v;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

RenderAssets& RenderAssets::Shared() {
    static RenderAssets assets;
    return assets;
}

fs::path RenderAssets::Root() const { return m_root.empty() ? fs::path(AssetPaths::Root()) : m_root; }

void RenderAssets::SetRoot(fs::path root) {
    m_root = std::move(root);
    m_failed.clear();
    m_atlasesTried.clear();
}

fs::path RenderAssets::ArtPath(std::string_view name, const char* extension) const {
    return Root() / "Art" / (std::string(name) + extension);
}

void RenderAssets::ReportMissing(std::string_view kind, std::string_view name, const std::string& why) {
    std::string key = std::string(kind) + ":" + std::string(name);
    if (m_failed.insert(key).second) Log::Error(std::string(kind) + " '" + std::string(name) + "': " + why);
}

const Texture* RenderAssets::LoadTextureFile(const std::string& key, const fs::path& path, std::string* error) {
    auto texture = Texture::LoadFile(path.string(), error);
    if (!texture) return nullptr;
    const Texture* raw = texture.get();
    m_textures[key] = std::move(texture);
    ++m_textureChanges;
    return raw;
}

const Texture* RenderAssets::GetTexture(std::string_view name) {
    if (auto it = m_textures.find(name); it != m_textures.end()) return it->second.get();
    if (m_failed.contains("texture:" + std::string(name))) return nullptr;
    fs::path path = ArtPath(name, ".png");
    std::string error;
    const Texture* t = LoadTextureFile(std::string(name), path, &error);
    if (!t) ReportMissing("texture", name, error);
    return t;
}

const Sprite* RenderAssets::GetSprite(std::string_view name) {
    if (auto it = m_sprites.find(name); it != m_sprites.end()) return it->second.get();
    if (name.empty()) return nullptr;
    std::string key(name);
    if (m_failed.contains("sprite:" + key)) return nullptr;

    // A PNG of that name is the sprite.
    fs::path png = ArtPath(name, ".png");
    std::error_code ec;
    if (fs::exists(png, ec)) {
        const Texture* t = GetTexture(name);
        if (!t) {
            ReportMissing("sprite", name, "its image " + png.string() + " did not load");
            return nullptr;
        }
        Sprite s;
        s.name = key;
        s.texture = t;
        s.rect = {0, 0, t->Width(), t->Height()};
        return AddSprite(std::move(s));
    }
    // Otherwise a frame of the atlas named by everything before the last '/'.
    auto slash = name.rfind('/');
    if (slash != std::string_view::npos && slash > 0) {
        std::string_view atlas = name.substr(0, slash);
        std::string error;
        if (!m_atlasesTried.contains(atlas)) LoadAtlas(atlas, &error);
        if (auto it = m_sprites.find(name); it != m_sprites.end()) return it->second.get();
        ReportMissing("sprite", name,
                      error.empty() ? "no " + png.string() + " and no frame '" + std::string(name.substr(slash + 1)) +
                                          "' in " + ArtPath(atlas, ".atlas.json").string()
                                    : error);
        return nullptr;
    }
    ReportMissing("sprite", name, "no file " + png.string());
    return nullptr;
}

bool RenderAssets::LoadAtlas(std::string_view name, std::string* error) {
    m_atlasesTried.insert(std::string(name));
    fs::path jsonPath = ArtPath(name, ".atlas.json");
    std::string text;
    if (!ReadFile(jsonPath, text)) {
        if (error) *error = "no atlas file " + jsonPath.string();
        return false;
    }
    SpriteAtlas atlas;
    if (!SpriteAtlas::Parse(text, jsonPath.string(), atlas, error)) return false;
    // The atlas image is also a texture by name: "<folder of the atlas>/<image file stem>".
    std::string imageFile =
        atlas.ImageFile().empty() ? fs::path(std::string(name)).filename().string() + ".png" : atlas.ImageFile();
    fs::path imagePath = jsonPath.parent_path() / imageFile;
    std::string textureKey = (fs::path(std::string(name)).parent_path() / fs::path(imageFile).stem()).generic_string();
    const Texture* texture = nullptr;
    if (auto it = m_textures.find(textureKey); it != m_textures.end()) texture = it->second.get();
    if (!texture) texture = LoadTextureFile(textureKey, imagePath, error);
    if (!texture) return false;
    if (!atlas.Resolve(texture->Width(), texture->Height(), error)) return false;
    for (const auto& f : atlas.Frames()) {
        Sprite s;
        s.name = std::string(name) + "/" + f.name;
        s.texture = texture;
        s.rect = f.rect;
        s.pivot = f.pivot;
        s.pixelsPerUnit = atlas.PixelsPerUnit();
        AddSprite(std::move(s));
    }
    return true;
}

const Font* RenderAssets::GetFont(std::string_view name, int pixelSize) {
    if (pixelSize <= 0) pixelSize = SizeFromName(name);
    if (pixelSize <= 0) pixelSize = 16;
    std::string key = std::string(name) + "@" + std::to_string(pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.get();
    if (m_failed.contains("font:" + key)) return nullptr;

    std::string base(name);
    const fs::path candidates[] = {
        Root() / "Fonts" / (base + ".pcf.gz"),
        Root() / "Fonts" / (base + ".pcf"),
        Root() / "Fonts" / (base + ".otb"),
        Root() / "Fonts" / (base + ".otf"),
        Root() / "Fonts" / (base + ".ttf"),
        fs::path("/usr/share/fonts/X11/misc") / (base + ".pcf.gz"),
        fs::path("/usr/share/fonts/opentype/spleen") / (base + ".otf"),
    };
    std::string lastError;
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!fs::exists(path, ec)) continue;
        auto font = Font::Open(path.string(), pixelSize, base, &lastError);
        if (!font) continue;
        const Font* raw = font.get();
        m_fonts[key] = std::move(font);
        return raw;
    }
    ReportMissing("font", key,
                  lastError.empty()
                      ? "no font file " + base + ".{pcf.gz,pcf,otb,otf,ttf} in " + (Root() / "Fonts").string()
                      : lastError);
    return nullptr;
}

const Texture* RenderAssets::AddTexture(std::string name, std::unique_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const Texture* raw = texture.get();
    m_failed.erase("texture:" + name);
    m_textures[std::move(name)] = std::move(texture);
    ++m_textureChanges;
    return raw;
}

const Sprite* RenderAssets::AddSprite(Sprite sprite) {
    m_failed.erase("sprite:" + sprite.name);
    // Update in place so pointers already handed out stay valid.
    if (auto it = m_sprites.find(sprite.name); it != m_sprites.end()) {
        *it->second = std::move(sprite);
        return it->second.get();
    }
    auto owned = std::make_unique<Sprite>(std::move(sprite));
    const Sprite* raw = owned.get();
    m_sprites[owned->name] = std::move(owned);
    return raw;
}

void RenderAssets::Clear() {
    m_sprites.clear();
    m_textures.clear();
    ++m_textureChanges;
    m_fonts.clear();
    m_atlasesTried.clear();
    m_failed.clear();
}

}  // namespace eng
