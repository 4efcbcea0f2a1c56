/*
 * Turns scene JSON, from a file or from a text, into objects in a Scene. Both ways in get a parsed
 * root from FileCache, then share one route: check the top level, then hand the list to an
 * ObjectBuilder. Install ties this to a World, with the scene's name choosing the file. Template
 * lookups go straight to FileCache.
 */
#include "Engine/Data/SceneLoader.h"

#include "Engine/Core/AssetPaths.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/FileCache.h"
#include "Engine/Data/ObjectBuilder.h"

namespace eng {

void SceneLoader::Install(World& world) {
    world.SetSceneBuilder(
        [](Scene& scene, std::string& error) { return BuildFromFile(scene, ScenePath(scene.Name()), error); });
}

// "Level1" becomes "Scenes/Level1.scene.json" before AssetPaths resolves it.
std::string SceneLoader::ScenePath(std::string_view sceneName) {
    return AssetPaths::Resolve("Scenes/" + std::string(sceneName) + ".scene.json");
}

static bool BuildFromParsed(Scene& scene, const Json& root, const std::string& path, std::string& error) {
    // The order of the tests matters: operator[] on a const Json needs an object that has the key,
    // so both are checked first.
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        error = path + ": expected {\"objects\": [ ... ]} at the top";
        return false;
    }
    ObjectBuilder builder(path, &scene, false);
    return builder.BuildRoots(root["objects"], error);
}

bool SceneLoader::BuildFromFile(Scene& scene, const std::string& path, std::string& error) {
    const Json* root = FileCache::Load(path, error);
    if (!root) return false;
    return BuildFromParsed(scene, *root, path, error);
}

// The label stands where a file path would, for the parser and the builder alike.
bool SceneLoader::BuildFromText(Scene& scene, const std::string& text, const std::string& label, std::string& error) {
    const Json* root = FileCache::ParseText(label, text, error);
    if (!root) return false;
    return BuildFromParsed(scene, *root, label, error);
}

const TemplateSource* SceneLoader::FindTemplate(std::string_view name, std::string& error) {
    return FileCache::FindTemplate(name, error);
}

const TemplateSource* SceneLoader::AddTemplateFromText(const std::string& name, const std::string& text,
                                                       std::string& error) {
    return FileCache::AddTemplateFromText(name, text, error);
}

void SceneLoader::ClearCache() { FileCache::Clear(); }

std::vector<std::string> SceneLoader::TemplateNames() { return FileCache::TemplateNames(); }

}  // namespace eng
