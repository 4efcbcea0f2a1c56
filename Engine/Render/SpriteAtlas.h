#pragma once
// Atlas description files: one PNG plus a small JSON that lists named sprite rectangles.
//
//   {
//     "image": "enemy_walker.png",      optional; default: the atlas's own base name + ".png"
//     "pixelsPerUnit": 100,              optional, default 100
//     "pivot": [0.5, 0.5],               optional default pivot of every frame (from lower-left)
//     "frames": {                        named rectangles [x, y, w, h] in image pixels, top-left
//       "0": [0, 0, 16, 16],             origin; or an object with "rect" and its own "pivot"
//       "hit": { "rect": [16, 0, 16, 16], "pivot": [0.5, 0.25] }
//     },
//     "grid": { "width": 16, "height": 16, "count": 4 }
//   }                                    optional: equal cells, row-major, named "0".."count-1"
//                                        (count defaults to every whole cell of the image)
//
// "frames" and "grid" may both appear; a frame name given twice is an error.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Sprite.h"

namespace eng {

struct SpriteAtlasFrame {
    std::string name;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
};

struct SpriteAtlasGrid {
    int cellWidth = 0, cellHeight = 0;
    int count = -1;  // -1: every whole cell of the image
};

class SpriteAtlas {
public:
    /// Parses the JSON text. `sourceName` is used in error messages. On failure returns false
    /// with a message naming the file and the bad entry; `out` is then left unchanged.
    static bool Parse(std::string_view jsonText, const std::string& sourceName, SpriteAtlas& out, std::string* error);

    /// Turns grid cells into frames once the image size is known and checks every rect lies
    /// inside the image. False with a message otherwise.
    bool Resolve(int imageWidth, int imageHeight, std::string* error);

    const std::string& ImageFile() const { return m_image; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const std::vector<SpriteAtlasFrame>& Frames() const { return m_frames; }

private:
    std::string m_source;
    std::string m_image;
    float m_pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    Vec2 m_defaultPivot{0.5f, 0.5f};
    std::vector<SpriteAtlasFrame> m_frames;
    bool m_hasGrid = false;
    SpriteAtlasGrid m_grid;
};

}  // namespace eng
