#pragma once
// What a .sprite source describes: equally sized named frames, one pivot and optional
// animations. See Tools/AssetBuild/README.md for the text form.
#include <string>
#include <vector>

#include "AssetBuild/RgbaImage.h"

namespace tools {

struct SpriteFrame {
    std::string name;
    RgbaImage image;
};

struct SpriteAnimation {
    std::string name;
    double framesPerSecond = 0.0;
    std::vector<std::string> frames;
};

struct SpriteSheet {
    int frameWidth = 0;
    int frameHeight = 0;
    // Pixels from the frame's top-left corner, y down. Centre of the frame unless set.
    double pivotX = 0.0;
    double pivotY = 0.0;
    bool pivotSet = false;
    double pixelsPerUnit = 100.0;
    std::vector<SpriteFrame> frames;
    std::vector<SpriteAnimation> animations;
};

}  // namespace tools
