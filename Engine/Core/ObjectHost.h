#pragma once
// What the object model (game objects, their components and transforms) tells the world that
// holds it: a component was added, a component's live state or an object's activity changed,
// an object moved under a parent in another scene. The world is the one host; the object model
// knows only this.
namespace eng {

class Component;
class GameObject;
class Scene;

class ObjectHost {
public:
    /// The host of this run (the world made last and still alive), or null.
    static ObjectHost* Current() { return s_current; }

    virtual void MoveObjectToScene(GameObject* object, Scene* scene) = 0;

protected:
    ObjectHost() = default;
    virtual ~ObjectHost() = default;
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;
    /// The world as it is made, and null as it goes (when it was the current one).
    static void SetCurrent(ObjectHost* host) { s_current = host; }

    virtual void ComponentAdded(Component* c) = 0;
    virtual void SetLive(Component* c, bool live) = 0;
    virtual void ActiveChanged(GameObject* o) = 0;

    friend class Component;
    friend class GameObject;

private:
    inline static ObjectHost* s_current = nullptr;
};

}  // namespace eng
