#pragma once
// Pools of template copies for what play makes and drops by the dozen (impact flashes, bursts,
// sparks). Once a template is pooled, a deferred Destroy of one of its copies parks the copy
// inactive in its scene instead of freeing it, and the next Instantiate of the template takes
// a parked copy back: it takes a new copy's place in its scene and in the hook order, its
// described fields and pose get the template's values again (copied from a copy kept
// untouched, no file data read), each component hears OnReuse, then OnEnable, and OnStart at
// the next start pass, as a new copy would. So after a level has loaded its pools, making an
// effect or an enemy allocates nothing.
//
// Only templates whose root has no children are pooled, and only copies made without a parent
// come from the pool. Components added to a copy in play are dropped when it comes back. A pool lives in the scene it was built in and goes with it. When every
// parked copy is out, Instantiate builds a new one, which joins the pool when destroyed.
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"

namespace eng {

class GameObject;
class Scene;

class TemplatePool {
public:
    /// Makes sure `count` parked copies of `prefab` wait in `scene`. False with `error` for a
    /// template that cannot be pooled or built.
    static bool Reserve(const Prefab& prefab, int count, Scene* scene, std::string& error);
    /// Copies parked for this template (0 when it is not pooled).
    static int ParkedCount(const Prefab& prefab);

    // For Instantiate (Template.cpp).
    /// A parked copy of `source` in `scene`, reset (placed at `position` and `rotation` when a
    /// position is given, as a new copy is before its components hear of it) and still
    /// inactive; null when none waits.
    static GameObject* Take(const TemplateSource* source, Scene* scene, const Vec3* position, Quat rotation);
    /// A new copy of a pooled template joins its pool when it is destroyed.
    static void Adopt(GameObject* copy, const TemplateSource* source, Scene* scene);
};

/// A copy of the template built inactive in `scene`: its components have heard OnCreate only.
GameObject* InstantiateParked(const Prefab& prefab, Scene* scene);

/// A level's pools, built when the level loads: "templates" and "counts" side by side.
class TemplatePools : public Component {
public:
    std::vector<Prefab> templates;
    std::vector<int> counts;
    void OnCreate() override;
    static void Describe(Fields<TemplatePools>& f) {
        f.Field("templates", &TemplatePools::templates);
        f.Field("counts", &TemplatePools::counts, ListSize(0, 64), Range(0, 4096));
    }
};

}  // namespace eng
