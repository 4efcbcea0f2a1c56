#pragma once
// Shared pieces of the core tests: a component that writes every hook it hears into a log, and
// a fixture that owns a fresh world per test.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace eng::test {

constexpr float kFrame = 1.0f / 60.0f;

/// Lines "Name.Hook" in the order the hooks ran.
struct HookLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    /// Lines of one hook only, e.g. Of("Frame") -> {"A", "B"}.
    std::vector<std::string> Of(std::string_view hook) const {
        std::vector<std::string> out;
        const std::string suffix = "." + std::string(hook);
        for (auto& l : lines)
            if (l.size() > suffix.size() && l.ends_with(suffix)) out.push_back(l.substr(0, l.size() - suffix.size()));
        return out;
    }
    /// Lines of one component only, e.g. For("A") -> {"Create", "Enable", ...}.
    std::vector<std::string> For(std::string_view name) const {
        std::vector<std::string> out;
        const std::string prefix = std::string(name) + ".";
        for (auto& l : lines)
            if (l.starts_with(prefix)) out.push_back(l.substr(prefix.size()));
        return out;
    }
    void Clear() { lines.clear(); }
};

/// Logs each hook as "<label>.<Hook>" and runs an optional action after logging.
class Recorder : public Component {
public:
    using Action = std::function<void(Recorder&, std::string_view hook)>;
    Recorder(HookLog* log, std::string label, int order = 0, Action action = {})
        : m_log(log), m_label(std::move(label)), m_order(order), m_action(std::move(action)) {}

    int ExecutionOrder() const override { return m_order; }
    void OnCreate() override { Hook("Create"); }
    void OnEnable() override { Hook("Enable"); }
    void OnDisable() override { Hook("Disable"); }
    void OnStart() override { Hook("Start"); }
    void OnFrame() override { Hook("Frame"); }
    void OnFixedStep() override { Hook("Fixed"); }
    void OnLateFrame() override { Hook("Late"); }
    void OnDestroy() override { Hook("Destroy"); }

    const std::string& Label() const { return m_label; }
    void SetAction(Action a) { m_action = std::move(a); }

private:
    void Hook(std::string_view hook) {
        if (m_log) m_log->Add(m_label + "." + std::string(hook));
        if (m_action) m_action(*this, hook);
    }
    HookLog* m_log;
    std::string m_label;
    int m_order;
    Action m_action;
};

/// Records the systems' frame points into the same log.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(HookLog* log) : m_log(log) {}
    void OnFrameBegin() override { m_log->Add("sys.Begin"); }
    void OnFixedStep(float) override { m_log->Add("sys.Fixed"); }
    void OnFrameEnd() override { m_log->Add("sys.End"); }
    void OnRender() override { m_log->Add("sys.Render"); }

protected:
    HookLog* m_log;
};

class WorldTest : public ::testing::Test {
protected:
    WorldTest() : world(std::make_unique<World>()) {}

    World& W() { return *world; }
    /// A new object carrying one recorder.
    Recorder* Make(const std::string& label, int order = 0, Recorder::Action action = {},
                   GameObject* parent = nullptr) {
        GameObject* o = W().CreateObject(label);
        if (parent) o->transform().SetParent(parent, false);
        return o->AddComponent<Recorder>(&log, label, order, std::move(action));
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) W().RunFrame(dt, false);
    }

    HookLog log;
    std::unique_ptr<World> world;
};

}  // namespace eng::test
