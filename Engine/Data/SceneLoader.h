#pragma once
// Scene files (Assets/Scenes/<Name>.scene.json) and template files
// (Assets/Prefabs/**/<Name>.prefab.json) become objects here.
//
// Scene file:    { "objects": [ <object>, ... ] }
// Template file: <object>
// Object:        { "name": "Ship", "tag": "Player", "layer": 8, "active": true,
//                  "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//                  "components": [ { "type": "ClassName", "m_fField": 1.5, ... } ],
//                  "children": [ <object>, ... ] }
//   or an instance of a template with overrides:
//                { "prefab": "Enemy_Walker", "name": "Walker1", "position": [1, 0],
//                  "components": [ { "type": "EnemyWalker", "m_fSpeed": 2 } ] }
//   (a listed component of a type the template already carries is updated, not added).
// A broken file is one error naming file, object path, component and field, and what was
// expected; nothing is half-built.
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"

namespace eng {

class SceneLoader {
public:
    /// Makes `world` build scenes from Assets/Scenes/<name>.scene.json.
    static void Install(World& world);
    static std::string ScenePath(std::string_view sceneName);
    /// Builds the objects of a scene file into `scene`.
    static bool BuildFromFile(Scene& scene, const std::string& path, std::string& error);
    /// Builds from JSON text (tests); `label` names the file in errors.
    static bool BuildFromText(Scene& scene, const std::string& text, const std::string& label, std::string& error);
    /// Template lookup by name (cached); null with an error when missing or unreadable.
    static const TemplateSource* FindTemplate(std::string_view name, std::string& error);
    /// Adds a template from JSON text under a name (tests, generated content).
    static const TemplateSource* AddTemplateFromText(const std::string& name, const std::string& text,
                                                     std::string& error);
    /// Forgets cached files (tests that rewrite them).
    static void ClearCache();
    /// Names of every template file under Assets/Prefabs.
    static std::vector<std::string> TemplateNames();
};

}  // namespace eng
