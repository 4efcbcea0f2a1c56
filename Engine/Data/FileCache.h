#pragma once
// Parsed scene and template files and the object sources inside them, kept for the whole run:
// loaded objects point at their sources, and templates are instantiated from them again and
// again. Template files are found by name under Assets/Prefabs (Assets/Prefabs/**/<Name>.prefab.json).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Data/FieldCodec.h"
#include "Engine/Data/TemplateSource.h"

namespace eng {

class FileCache {
public:
    /// The parsed root of a file, read once; null with an error (the file, and the line of bad JSON).
    static const Json* Load(const std::string& path, std::string& error);
    /// Parses text under a label (tests, generated content), replacing what the label held.
    static const Json* ParseText(const std::string& label, const std::string& text, std::string& error);
    /// The one source record of an object node of a cached file; null when the file is not cached.
    static const TemplateSource* SourceFor(const std::string& file, const Json& node, const std::string& name);
    /// Template lookup by name (cached); null with an error when missing or unreadable.
    static const TemplateSource* FindTemplate(std::string_view name, std::string& error);
    /// Adds a template from JSON text under a name.
    static const TemplateSource* AddTemplateFromText(const std::string& name, const std::string& text,
                                                     std::string& error);
    /// Forgets every cached file (tests that rewrite them, between worlds).
    static void Clear();
    /// Names of every template file under Assets/Prefabs.
    static std::vector<std::string> TemplateNames();
};

}  // namespace eng
