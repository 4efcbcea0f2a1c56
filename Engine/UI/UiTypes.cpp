#include "Engine/UI/UiTypes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace eng {

void UiPainter::OutlineRect(const Rect& r, Color color, float t) {
    if (t <= 0 || r.w <= 0 || r.h <= 0) return;
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    FillRect({r.x, r.y, r.w, t}, color);
    FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

namespace {

template <class E>
bool ReadNamedEnum(const Json& j, E& out, std::initializer_list<std::pair<const char*, E>> names,
                   const char* expected, std::string& error) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (auto& [name, value] : names)
            if (s == name) { out = value; return true; }
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v >= 0 && v < static_cast<int64_t>(names.size())) { out = static_cast<E>(v); return true; }
    }
    error = std::string("expected ") + expected + ", got " + DescribeJson(j);
    return false;
}

}  // namespace

bool FieldCodec<TextAlignH>::Read(const Json& j, TextAlignH& out, LoadContext&, std::string& error) {
    return ReadNamedEnum(j, out,
                         {{"left", TextAlignH::Left}, {"center", TextAlignH::Center}, {"right", TextAlignH::Right}},
                         Expected(), error);
}

bool FieldCodec<TextAlignV>::Read(const Json& j, TextAlignV& out, LoadContext&, std::string& error) {
    return ReadNamedEnum(j, out,
                         {{"top", TextAlignV::Top}, {"middle", TextAlignV::Middle}, {"bottom", TextAlignV::Bottom}},
                         Expected(), error);
}

bool FieldCodec<NavigationMode>::Read(const Json& j, NavigationMode& out, LoadContext&, std::string& error) {
    return ReadNamedEnum(j, out,
                         {{"automatic", NavigationMode::Automatic},
                          {"explicit", NavigationMode::Explicit},
                          {"none", NavigationMode::None}},
                         Expected(), error);
}

}  // namespace eng
