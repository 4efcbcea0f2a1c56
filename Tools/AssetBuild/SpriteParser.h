#pragma once
// Reads the text sprite form: a palette of character -> colour, then frames as rows of those
// characters. Every mistake is an AssetError naming the file and line.
#include <string>

#include "AssetBuild/SpriteSheet.h"

namespace tools {

class SpriteParser {
public:
    static SpriteSheet Parse(const std::string& text, const std::string& file);
};

}  // namespace tools
