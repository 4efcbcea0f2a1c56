#pragma once
// A screen's UI input switch. While any of these exist, the UI takes keyboard, gamepad and
// pointer input only when at least one of them is active and enabled: a screen switches its
// own off while another covers it. When one becomes enabled it selects `firstSelected` (at
// the next UI pass, so the rest of the screen may be switched on in the same frame), unless
// something else is selected first.
//
// Switching one on or off is a change of screen: whatever the player holds at that moment
// stays with the screen it was pressed on (InputSystem::ScreenChanged).
//
// `onCancel` is what Cancel (Escape, Backspace, the pad's B or Back) does while this screen
// takes input: going back. A screen whose own code reads the keys and pad (an entry field)
// turns `keyboardNavigation` off: the UI then moves and submits no selection there, and
// follows only the pointer.
#include <vector>

#include "Engine/Core/Entity.h"
#include "Engine/Data/SceneEvent.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIElement.h"

namespace eng {

template <class T>
class Fields;

class UIEventSystem : public UIElement {
public:
    Ref<Selectable> firstSelected;
    SceneEvent onCancel;
    bool keyboardNavigation = true;

    UiKind Kind() const override { return UiKind::EventSystem; }
    bool WantsFirstSelection() const { return m_wantsFirstSelection; }
    void ClearFirstSelectionRequest() { m_wantsFirstSelection = false; }
    /// Asks for firstSelected at the next UI pass (done by OnEnable).
    void RequestFirstSelection() { m_wantsFirstSelection = static_cast<bool>(firstSelected); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void CollectAll(std::vector<UIEventSystem*>& out);
    static bool AnyExists();
    static bool AnyLive();

    static void Describe(Fields<UIEventSystem>& f);

private:
    bool m_wantsFirstSelection = false;
};

}  // namespace eng
