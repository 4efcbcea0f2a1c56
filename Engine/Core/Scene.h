#pragma once
// A scene owns the game objects in it (flat list; the hierarchy is in the transforms).
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

enum class SceneState { Loading, Loaded, Unloading };

class Scene {
public:
    Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}
    const std::string& Name() const { return m_name; }
    /// Unique for the run; never reused.
    int Handle() const { return m_handle; }
    bool IsLoaded() const { return m_state == SceneState::Loaded; }
    SceneState State() const { return m_state; }
    /// Objects without a parent, in creation order.
    void RootObjects(std::vector<GameObject*>& out) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    size_t ObjectCount() const { return m_objects.size(); }

private:
    friend class World;
    std::string m_name;
    int m_handle;
    SceneState m_state = SceneState::Loading;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

}  // namespace eng
