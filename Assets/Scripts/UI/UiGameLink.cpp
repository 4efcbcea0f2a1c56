#include "UI/UiGameLink.h"

#include <SDL.h>

#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Render/Renderer.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"

namespace {

UiGameLink::Hooks& HookTable() {
    static UiGameLink::Hooks s_Hooks;
    return s_Hooks;
}

// ---- defaults: what the screens do when nothing else is wired -------------------------------
// These are the single place where the screens meet the game instance, the audio manager, the
// player and the touch controller; until those are wired in they use the engine directly.

bool s_bDefaultIsQuellan = true;

void DefaultPlaySound(EUiSound) {}

void DefaultExitToDesktop() {
    if (eng::World::HasCurrent()) eng::World::Current().RequestQuit(0);
}

void DefaultUnPauseGame() {
    // What unpausing the game means to the screens: the clock runs, the HUD comes back and the
    // pause screen goes.
    TimerManager::UnPauseGame();
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    Messenger::Invoke(Types::s_sUI_HidePauseScreen);
}

void DefaultOnScreenControls(bool bEnabled) {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(bEnabled);
}

// Slider positions are kept and stored so that the settings survive a restart even before an
// audio manager hears about them.
void StoreSlider(float& field, std::string_view key, float value) {
    field = value;
    GameGlobals::Store().SetFloat(key, value);
}

void DefaultBloom(bool bOn) {
    if (auto* r = eng::Renderer::Current()) r->SetBloom(bOn);
}

void DefaultBatterySaver(bool bOn) {
    if (!eng::World::HasCurrent()) return;
    eng::Time& t = eng::World::Current().time();
    t.targetFrameRate = bOn ? 30 : 60;
    t.vSyncCount = bOn ? 0 : 1;
}

void DefaultCursor(bool bVisible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(bVisible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

UiGameLink::Hooks& UiGameLink::Get() { return HookTable(); }
void UiGameLink::ResetHooks() { HookTable() = Hooks{}; }

void UiGameLink::PlaySound(EUiSound eSound) {
    if (auto& h = Get().playSound) h(eSound);
    else DefaultPlaySound(eSound);
}

bool UiGameLink::IsQuellan() {
    if (auto& h = Get().isQuellan) return h();
    return s_bDefaultIsQuellan;
}

void UiGameLink::SetDismissHighScores(bool bDismiss) {
    if (auto& h = Get().setDismissHighScores) h(bDismiss);
}

void UiGameLink::ExitToDesktop() {
    if (auto& h = Get().exitToDesktop) h();
    else DefaultExitToDesktop();
}

SHudPlayerValues UiGameLink::PlayerValues() {
    if (auto& h = Get().playerValues) return h();
    return {};
}

uint32_t UiGameLink::WaveNumber() {
    if (auto& h = Get().waveNumber) return h();
    return 1;
}

std::string_view UiGameLink::WeaponName() {
    if (auto& h = Get().weaponName) return h();
    return {};
}

bool UiGameLink::ShipOnScreen(eng::Vec2& vPixels) {
    if (auto& h = Get().shipOnScreen) return h(vPixels);
    return false;
}

void UiGameLink::UnPauseGame() {
    if (auto& h = Get().unPauseGame) h();
    else DefaultUnPauseGame();
}

bool UiGameLink::PausePressStillDown() {
    if (auto& h = Get().pausePressStillDown) return h();
    return false;
}

void UiGameLink::SetOnScreenControlsEnabled(bool bEnabled) {
    if (auto& h = Get().setOnScreenControlsEnabled) h(bEnabled);
    else DefaultOnScreenControls(bEnabled);
}

void UiGameLink::SetTouchSettingsPreview(bool bPreview) {
    if (auto& h = Get().setTouchSettingsPreview) h(bPreview);
    else DefaultOnScreenControls(bPreview);
}

void UiGameLink::SetMasterVol(float fSlider) {
    if (auto& h = Get().setMasterVol) h(fSlider);
    else StoreSlider(GameGlobals::s_fUI_SliderMaster, GameGlobals::s_sKEY_MasterVolSlider, fSlider);
}

void UiGameLink::SetMusicVol(float fSlider) {
    if (auto& h = Get().setMusicVol) h(fSlider);
    else StoreSlider(GameGlobals::s_fUI_SliderMusic, GameGlobals::s_sKEY_MusicVolSlider, fSlider);
}

void UiGameLink::SetSFXVol(float fSlider) {
    if (auto& h = Get().setSFXVol) h(fSlider);
    else StoreSlider(GameGlobals::s_fUI_SliderSFX, GameGlobals::s_sKEY_SFXVolSlider, fSlider);
}

void UiGameLink::MuteMusic(bool bMute) {
    if (auto& h = Get().muteMusic) h(bMute);
}

void UiGameLink::MuteSFX(bool bMute) {
    if (auto& h = Get().muteSFX) h(bMute);
}

void UiGameLink::SetBloom(bool bOn) {
    if (auto& h = Get().setBloom) h(bOn);
    else DefaultBloom(bOn);
}

void UiGameLink::SetBatterySaver(bool bOn) {
    if (auto& h = Get().setBatterySaver) h(bOn);
    else DefaultBatterySaver(bOn);
}

void UiGameLink::SetCursorVisible(bool bVisible) {
    if (auto& h = Get().setCursorVisible) h(bVisible);
    else DefaultCursor(bVisible);
}
