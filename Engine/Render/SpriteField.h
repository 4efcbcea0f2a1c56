#pragma once
// Scene fields that name render assets: a `const Sprite*` or `const Font*` member is written in
// a scene or template file as the asset's name ("enemy_walker/0", "spleen-8x16") and resolved
// through RenderAssets::Shared() while the file loads. null (or "") clears it. A name that does
// not resolve fails the load with the name in the message.
#include <string>

#include "Engine/Data/FieldCodec.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/Sprite.h"

namespace eng {

template <>
struct FieldCodec<const Sprite*> {
    static const char* Expected() { return "a sprite name"; }
    static bool Read(const Json& j, const Sprite*& out, LoadContext& ctx, std::string& error);
};

template <>
struct FieldCodec<const Font*> {
    static const char* Expected() { return "a font name"; }
    static bool Read(const Json& j, const Font*& out, LoadContext& ctx, std::string& error);
};

}  // namespace eng
