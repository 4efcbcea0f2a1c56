#pragma once
// Textures, sprites and fonts found by asset name under one root folder (the app sets it to the
// built Assets/ folder). Everything loads on first request and stays until Clear().
//
// Name mapping (names use '/' and never carry an extension):
//   texture "ship_east"          -> <root>/Art/ship_east.png
//   sprite  "ship_east"          -> the whole of <root>/Art/ship_east.png, pivot at the centre,
//                                   100 pixels per unit
//   sprite  "enemy_walker/0"     -> if <root>/Art/enemy_walker/0.png exists, that file;
//                                   otherwise frame "0" of the atlas <root>/Art/enemy_walker.atlas.json
//                                   (its image defaults to <root>/Art/enemy_walker.png; see
//                                   SpriteAtlas.h for the file format)
//   sprite  "UI/icons/heart"     -> <root>/Art/UI/icons/heart.png, else frame "heart" of
//                                   <root>/Art/UI/icons.atlas.json
//   font    "spleen-8x16"        -> <root>/Fonts/spleen-8x16.{pcf.gz,pcf,otb,otf,ttf}, else the
//                                   system copy in /usr/share/fonts/X11/misc or
//                                   /usr/share/fonts/opentype/spleen
// Loading an atlas registers all its frames. A missing or broken asset logs one error naming the
// files looked for and reads as null from then on; callers draw nothing for a null sprite.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Render/Font.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

namespace eng {

class RenderAssets {
public:
    /// The library of this process, used by the renderer and by scene fields that name sprites
    /// and fonts. Its root follows AssetPaths::Root() until SetRoot is called.
    static RenderAssets& Shared();

    void SetRoot(std::filesystem::path root);
    /// The folder holding Art/ and Fonts/.
    std::filesystem::path Root() const;

    const Texture* GetTexture(std::string_view name);
    const Sprite* GetSprite(std::string_view name);
    /// `pixelSize` 0 takes it from a "WxH" suffix in the name ("spleen-6x12" -> 12), else 16.
    const Font* GetFont(std::string_view name, int pixelSize = 0);

    /// Loads `<root>/Art/<name>.atlas.json` now (otherwise done on first use of a frame).
    bool LoadAtlas(std::string_view name, std::string* error = nullptr);

    /// Adds assets made in code (tests, generated effects). A sprite of a known name is updated
    /// in place (pointers to it stay valid); a texture of a known name is replaced, so do not
    /// replace textures that sprites still use.
    const Texture* AddTexture(std::string name, std::unique_ptr<Texture> texture);
    const Sprite* AddSprite(Sprite sprite);

    void Clear();

    /// Counts every texture added or dropped, so a renderer can tell when there are new ones.
    uint64_t TextureChanges() const { return m_textureChanges; }
    template <class F>
    void ForEachTexture(F&& f) const {
        for (const auto& [name, texture] : m_textures) f(*texture);
    }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using NameMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;
    using NameSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

    std::filesystem::path ArtPath(std::string_view name, const char* extension) const;
    const Texture* LoadTextureFile(const std::string& key, const std::filesystem::path& path, std::string* error);
    void ReportMissing(std::string_view kind, std::string_view name, const std::string& why);

    std::filesystem::path m_root;  // empty: AssetPaths::Root()
    NameMap<std::unique_ptr<Texture>> m_textures;
    NameMap<std::unique_ptr<Sprite>> m_sprites;
    NameMap<std::unique_ptr<Font>> m_fonts;  // key: name + "@" + size
    NameSet m_atlasesTried;
    NameSet m_failed;  // kind + ":" + name, so each missing asset is reported once
    uint64_t m_textureChanges = 0;
};

}  // namespace eng
