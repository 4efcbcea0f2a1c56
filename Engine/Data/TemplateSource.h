#pragma once
#include <string>

#include "Engine/Data/FieldCodec.h"

namespace eng {

/// One object tree in a file: a template file's root, or an object of a scene file (so any
/// loaded object can be copied as it was built).
struct TemplateSource {
    std::string name;
    std::string file;
    const Json* node = nullptr;
};

}  // namespace eng
