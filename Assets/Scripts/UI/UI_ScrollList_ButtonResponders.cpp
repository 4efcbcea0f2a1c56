#include "UI/UI_ScrollList_ButtonResponders.h"

ENG_REGISTER_COMPONENT(UI_ScrollList_ButtonResponders)
