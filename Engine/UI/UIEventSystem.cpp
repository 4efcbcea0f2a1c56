#include "Engine/UI/UIEventSystem.h"

#include <algorithm>

#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Selectable.h"

namespace eng {

namespace {
std::vector<Ref<UIEventSystem>>& Registry() {
    static std::vector<Ref<UIEventSystem>> systems;
    return systems;
}
}  // namespace

void UIEventSystem::OnCreate() { Registry().push_back(Ref<UIEventSystem>(this)); }

void UIEventSystem::OnEnable() {
    m_wantsFirstSelection = static_cast<bool>(firstSelected);
    if (InputSystem* input = InputSystem::Current()) input->ScreenChanged();
}

void UIEventSystem::OnDisable() {
    m_wantsFirstSelection = false;
    if (InputSystem* input = InputSystem::Current()) input->ScreenChanged();
}

void UIEventSystem::OnDestroy() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const Ref<UIEventSystem>& e) { return !e || e.Get() == this; }),
            r.end());
}

void UIEventSystem::CollectAll(std::vector<UIEventSystem*>& out) {
    for (const Ref<UIEventSystem>& e : Registry())
        if (UIEventSystem* p = e.Get()) out.push_back(p);
}

bool UIEventSystem::AnyExists() {
    for (const Ref<UIEventSystem>& e : Registry())
        if (e) return true;
    return false;
}

bool UIEventSystem::AnyLive() {
    for (const Ref<UIEventSystem>& e : Registry())
        if (UIEventSystem* p = e.Get(); p && p->IsActiveAndEnabled()) return true;
    return false;
}

void UIEventSystem::Describe(Fields<UIEventSystem>& f) {
    f.Field("firstSelected", &UIEventSystem::firstSelected);
    f.Field("onCancel", &UIEventSystem::onCancel);
    f.Field("keyboardNavigation", &UIEventSystem::keyboardNavigation);
}

ENG_REGISTER_COMPONENT(UIEventSystem)

}  // namespace eng
