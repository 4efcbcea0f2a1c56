#pragma once
// A module's per-frame service (physics, audio, render, input...). The world calls systems at
// fixed points of the frame, in ascending Order(). A system belongs to at most one world at a
// time and leaves it when it dies, so whichever of the two goes first, the other never calls
// into freed memory.
namespace eng {

class Scene;
class GameObject;
class World;

class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    virtual ~EngineSystem();  // leaves its world (World.cpp)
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

private:
    friend class World;
    World* m_world = nullptr;  // the world that calls this system, kept by World
};

}  // namespace eng
