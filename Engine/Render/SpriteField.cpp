#include "Engine/Render/SpriteField.h"

#include "Engine/Render/RenderAssets.h"

namespace eng {
namespace {

/// An asset named by text: null or "" is none; an unknown name is an error naming the folder.
template <class Asset, class Lookup>
bool ReadNamedAsset(const Json& j, const Asset*& out, const char* expected, const char* kind, const char* folder,
                    Lookup&& lookup, std::string& error) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        error = std::string("expected ") + expected + ", got " + DescribeJson(j);
        return false;
    }
    const std::string name = j.get<std::string>();
    const Asset* asset = lookup(name);
    if (!asset) {
        error = std::string("no ") + kind + " named '" + name + "' under " +
                (RenderAssets::Shared().Root() / folder).string();
        return false;
    }
    out = asset;
    return true;
}

}  // namespace

bool FieldCodec<const Sprite*>::Read(const Json& j, const Sprite*& out, LoadContext&, std::string& error) {
    return ReadNamedAsset(
        j, out, Expected(), "sprite", "Art", [](const std::string& n) { return RenderAssets::Shared().GetSprite(n); },
        error);
}

bool FieldCodec<const Font*>::Read(const Json& j, const Font*& out, LoadContext&, std::string& error) {
    return ReadNamedAsset(
        j, out, Expected(), "font", "Fonts", [](const std::string& n) { return RenderAssets::Shared().GetFont(n); },
        error);
}

}  // namespace eng
