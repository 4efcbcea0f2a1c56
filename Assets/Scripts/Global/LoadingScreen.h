#pragma once
// The loading icon shown while the state machine loads a content scene (every scene but the
// splash screen). One instance, kept alive across scene loads.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class LoadingScreen : public eng::Component {
public:
    /// The loading icon object.
    eng::Ref<eng::GameObject> ship;

    static LoadingScreen* Instance() { return m_cInstance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    void ShowLoadingIcon();
    void HideLoadingIcon();
    bool IsShowingLoadingIcon() const;

    static void Describe(eng::Fields<LoadingScreen>& f);

private:
    inline static eng::Ref<LoadingScreen> m_cInstance;
};
