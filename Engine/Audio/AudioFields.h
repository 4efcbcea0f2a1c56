#pragma once
// How audio values are written in scene and template files:
//   a mixer group:  "Master", "Music" or "SFX" (or 0, 1, 2; the names are AudioGroup's)
//   a clip:         its asset name, "sfx/door_shut"; null for none
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Data/FieldCodec.h"

namespace eng {

template <>
struct FieldCodec<AudioClipRef> {
    static const char* Expected() { return "a sound name (\"sfx/door_shut\") or null"; }
    static bool Read(const Json& j, AudioClipRef& out, LoadContext&, std::string& error) {
        if (j.is_null()) {
            out.SetName({});
            return true;
        }
        if (j.is_string()) {
            out.SetName(j.get<std::string>());
            return true;
        }
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
};

}  // namespace eng
