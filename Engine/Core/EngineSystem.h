#pragma once
// A module's per-frame service (physics, audio, render, input...). The world calls systems at
// fixed points of the frame, in ascending Order().
namespace eng {

class Scene;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    /// After OS events and input, before scene loads complete.
    virtual void OnFrameBegin() {}
    /// After the components' fixed hooks of one fixed step (physics steps here).
    virtual void OnFixedStep(float dt) {}
    /// After the late-frame hooks and the destroy flush.
    virtual void OnFrameEnd() {}
    /// Draw, when the app asks for a picture this frame.
    virtual void OnRender() {}
    /// A scene is about to lose all its objects.
    virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace eng
