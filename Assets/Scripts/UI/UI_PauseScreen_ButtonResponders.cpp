#include "UI/UI_PauseScreen_ButtonResponders.h"

#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "UI/UiGameLink.h"

void UI_PauseScreen_ButtonResponders::OnButtonResumePressed() {
    // The press that opened the pause screen must not close it again.
    if (UiGameLink::PausePressStillDown()) return;
    UiGameLink::PlayButtonClicked();
    UiGameLink::UnPauseGame();
}

void UI_PauseScreen_ButtonResponders::OnQuitButtonPressed() {
    UiGameLink::PlayButtonClicked();
    UiGameLink::UnPauseGame();
    Messenger::Invoke(Types::s_sUI_HidePauseScreen);
    Messenger::Invoke(Types::s_sGF_BeginExitGame);
}

void UI_PauseScreen_ButtonResponders::OnCancelPressed() {
    UiGameLink::PlayButtonClicked();
    UiGameLink::UnPauseGame();
}

void UI_PauseScreen_ButtonResponders::Describe(eng::Fields<UI_PauseScreen_ButtonResponders>& f) {
    f.Operation("OnButtonResumePressed", &UI_PauseScreen_ButtonResponders::OnButtonResumePressed);
    f.Operation("OnQuitButtonPressed", &UI_PauseScreen_ButtonResponders::OnQuitButtonPressed);
    f.Operation("OnCancelPressed", &UI_PauseScreen_ButtonResponders::OnCancelPressed);
}

ENG_REGISTER_COMPONENT(UI_PauseScreen_ButtonResponders)
