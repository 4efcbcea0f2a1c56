#include "Global/LoadingScreen.h"

#include "Engine/Core/World.h"

ENG_REGISTER_COMPONENT(LoadingScreen)

void LoadingScreen::Describe(eng::Fields<LoadingScreen>& f) { f.Field("ship", &LoadingScreen::ship); }

void LoadingScreen::OnCreate() {
    if (m_cInstance) {
        eng::World::Current().Destroy(this);
        return;
    }
    eng::World::Current().KeepAlive(gameObject());
    m_cInstance = this;
    HideLoadingIcon();
}

void LoadingScreen::OnDestroy() {
    if (m_cInstance.Get() == this) m_cInstance.Reset();
}

void LoadingScreen::ShowLoadingIcon() {
    if (eng::GameObject* icon = ship.Get()) icon->SetActive(true);
}

void LoadingScreen::HideLoadingIcon() {
    if (eng::GameObject* icon = ship.Get()) icon->SetActive(false);
}

bool LoadingScreen::IsShowingLoadingIcon() const {
    eng::GameObject* icon = ship.Get();
    return icon && icon->ActiveSelf();
}
