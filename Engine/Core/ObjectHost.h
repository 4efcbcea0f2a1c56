#pragma once
// What the object model (game objects, their components and transforms) tells the world that
// holds it: a component was added, a component's live state or an object's activity changed,
// an object moved under a parent in another scene. The world is the one host; the object model
// knows only this.
#include "Engine/Core/CurrentOf.h"

namespace eng {

class Component;
class GameObject;
class Scene;

class ObjectHost : public CurrentOf<ObjectHost> {
public:
    virtual void MoveObjectToScene(GameObject* object, Scene* scene) = 0;

protected:
    virtual ~ObjectHost() = default;

    virtual void ComponentAdded(Component* c) = 0;
    virtual void SetLive(Component* c, bool live) = 0;
    virtual void ActiveChanged(GameObject* o) = 0;

    friend class Component;
    friend class GameObject;
};

}  // namespace eng
