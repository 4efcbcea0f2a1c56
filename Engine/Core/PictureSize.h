#pragma once
// The size of the picture a game draws, in pixels: the renderer's target, what touch positions
// map to when there is no window. The game names its own (EngineDef::picture); the engine's
// own tests and tools draw at the default.
namespace eng {

struct PictureSize {
    int width = 384;
    int height = 216;
    constexpr bool operator==(const PictureSize&) const = default;
};

}  // namespace eng
