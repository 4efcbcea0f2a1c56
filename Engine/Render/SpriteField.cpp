#include "Engine/Render/SpriteField.h"

#include "Engine/Render/RenderAssets.h"

namespace eng {

bool FieldCodec<const Sprite*>::Read(const Json& j, const Sprite*& out, LoadContext&, std::string& error) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    const std::string name = j.get<std::string>();
    const Sprite* sprite = RenderAssets::Shared().GetSprite(name);
    if (!sprite) {
        error = "no sprite named '" + name + "' under " + (RenderAssets::Shared().Root() / "Art").string();
        return false;
    }
    out = sprite;
    return true;
}

bool FieldCodec<const Font*>::Read(const Json& j, const Font*& out, LoadContext&, std::string& error) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    const std::string name = j.get<std::string>();
    const Font* font = RenderAssets::Shared().GetFont(name);
    if (!font) {
        error = "no font named '" + name + "' under " + (RenderAssets::Shared().Root() / "Fonts").string();
        return false;
    }
    out = font;
    return true;
}

}  // namespace eng
