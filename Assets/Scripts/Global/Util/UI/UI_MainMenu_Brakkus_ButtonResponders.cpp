#include "Global/Util/UI/UI_MainMenu_Brakkus_ButtonResponders.h"

#include "Global/Core/Types.h"

std::string_view UI_MainMenu_Brakkus_ButtonResponders::HighScoreTableEvent() const {
    return Types::s_sMenu_ShowHighScoreTableBrakkus;
}

void UI_MainMenu_Brakkus_ButtonResponders::Describe(eng::Fields<UI_MainMenu_Brakkus_ButtonResponders>& f) {
    using R = UI_MainMenu_Brakkus_ButtonResponders;
    auto base = f.As<MainMenuButtonResponders>();
    MainMenuButtonResponders::Describe(base);
    f.Field("isDisplayingSettings", &R::isDisplayingSettings);
    f.Operation("OnButtonExitGamePressed", &R::OnButtonExitGamePressed);
}

ENG_REGISTER_COMPONENT(UI_MainMenu_Brakkus_ButtonResponders)
