#pragma once
// Builds object trees from file data for one file (a scene, or one template instance), and
// resolves the references inside it once every object exists.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Data/FieldCodec.h"

namespace eng {

class Scene;
class GameObject;

class ObjectBuilder final : public LoadContext {
public:
    ObjectBuilder(std::string file, Scene* scene, bool isTemplate);
    /// Copying an object loaded from a scene: paths inside the copy may be written from the
    /// scene's top ("Level/Spawner/Tip" with basePath "Level"), and paths that lead outside
    /// the copy keep pointing at the original's scene objects.
    void SetOrigin(Scene* originScene, std::string basePath);

    /// Builds every object of a scene's "objects" list, in one construction batch.
    bool BuildRoots(const Json& objects, std::string& error);
    /// Builds one template instance in one construction batch; null with an error on failure.
    GameObject* BuildInstance(const Json& node, GameObject* parent, std::string& error);

    // LoadContext
    void Defer(std::function<bool(LoadContext&, std::string& error)> fn) override;
    GameObject* ResolvePath(std::string_view path) const override;
    const TemplateSource* FindTemplate(std::string_view name, std::string& error) override;
    const ComponentType* FindType(std::string_view name) const override;

private:
    /// `top`: the root of what this builder makes, destroyed again on failure.
    /// `depth`: how deep below the file's top (or the template's root) the node sits.
    GameObject* BuildObject(const Json& node, GameObject* parent, const std::string& parentPath, bool top, int depth);
    bool ApplyObjectKeys(const Json& node, GameObject* o, bool isInstanceOverride);
    bool ApplyComponents(const Json& list, GameObject* o, bool mergeByType);
    bool RunDeferred();
    void RegisterSubtree(GameObject* o, const std::string& path);
    bool Fail(const std::string& what);
    std::string Where() const;

    std::string m_file;
    Scene* m_scene;
    bool m_isTemplate;
    GameObject* m_root = nullptr;
    std::map<std::string, GameObject*, std::less<>> m_paths;
    struct Deferred {
        std::string objectPath, component, field;
        std::function<bool(LoadContext&, std::string&)> fn;
    };
    std::vector<Deferred> m_deferred;
    std::vector<GameObject*> m_made;  // roots made here, destroyed again on failure
    int m_templateDepth = 0;          // how many template instances this builder sits inside
    Scene* m_origin = nullptr;
    std::string m_basePath;
    std::string m_objectPath, m_component, m_field;
    std::string m_error;
};

}  // namespace eng
