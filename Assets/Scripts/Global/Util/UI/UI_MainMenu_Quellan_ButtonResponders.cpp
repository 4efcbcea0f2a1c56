#include "Global/Util/UI/UI_MainMenu_Quellan_ButtonResponders.h"

#include "Global/Core/Types.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

std::string_view UI_MainMenu_Quellan_ButtonResponders::HighScoreTableEvent() const {
    return Types::s_sMenu_ShowHighScoreTableQuellan;
}

void UI_MainMenu_Quellan_ButtonResponders::OnCreditsButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowCredits();
}

void UI_MainMenu_Quellan_ButtonResponders::OnCreditsBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowMainMenu();
}

void UI_MainMenu_Quellan_ButtonResponders::Describe(eng::Fields<UI_MainMenu_Quellan_ButtonResponders>& f) {
    using R = UI_MainMenu_Quellan_ButtonResponders;
    auto base = f.As<MainMenuButtonResponders>();
    MainMenuButtonResponders::Describe(base);
    f.Field("inSettingsMode", &R::inSettingsMode);
    f.Operation("OnExitGamePressed", &R::OnExitGamePressed);
    f.Operation("OnCreditsButtonPressed", &R::OnCreditsButtonPressed);
    f.Operation("OnCreditsBackButtonPressed", &R::OnCreditsBackButtonPressed);
}

ENG_REGISTER_COMPONENT(UI_MainMenu_Quellan_ButtonResponders)
