#pragma once
// A room button of the developer list; pressing it does nothing in this build.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_ScrollList_ButtonResponders : public eng::Component {
public:
    void OnButtonPressed(std::string sRoomName) { (void)sRoomName; }
    static void Describe(eng::Fields<UI_ScrollList_ButtonResponders>& f) {
        f.Operation("OnButtonPressed", &UI_ScrollList_ButtonResponders::OnButtonPressed);
    }
};
