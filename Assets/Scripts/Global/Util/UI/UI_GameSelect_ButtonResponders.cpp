#include "Global/Util/UI/UI_GameSelect_ButtonResponders.h"

#include "Global/Core/Messenger.h"
#include "UI/UiGameLink.h"

void UI_GameSelect_ButtonResponders::OnButtonQuellanClicked() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Messenger::s_sQuellanSelected);
}

void UI_GameSelect_ButtonResponders::OnButtonBrakkusClicked() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Messenger::s_sBrakkusSelected);
}

void UI_GameSelect_ButtonResponders::OnButtonExitGame() { UiGameLink::ExitToDesktop(); }

void UI_GameSelect_ButtonResponders::Describe(eng::Fields<UI_GameSelect_ButtonResponders>& f) {
    f.Operation("OnButtonQuellanClicked", &UI_GameSelect_ButtonResponders::OnButtonQuellanClicked);
    f.Operation("OnButtonBrakkusClicked", &UI_GameSelect_ButtonResponders::OnButtonBrakkusClicked);
    f.Operation("OnButtonExitGame", &UI_GameSelect_ButtonResponders::OnButtonExitGame);
}

ENG_REGISTER_COMPONENT(UI_GameSelect_ButtonResponders)
