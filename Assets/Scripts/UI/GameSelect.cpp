#include "UI/GameSelect.h"

void GameSelect::OnShow() {
    if (m_goEventSystem) m_goEventSystem->SetActive(true);
    if (m_goCanvas) m_goCanvas->SetActive(true);
}

void GameSelect::OnHide() {
    if (m_goEventSystem) m_goEventSystem->SetActive(false);
    if (m_goCanvas) m_goCanvas->SetActive(false);
}

void GameSelect::Describe(eng::Fields<GameSelect>& f) {
    f.Field("m_goEventSystem", &GameSelect::m_goEventSystem);
    f.Field("m_goCanvas", &GameSelect::m_goCanvas);
    f.Operation("SetDefaults", &GameSelect::SetDefaults);
    f.Operation("OnShow", &GameSelect::OnShow);
    f.Operation("OnHide", &GameSelect::OnHide);
}

ENG_REGISTER_COMPONENT(GameSelect)
