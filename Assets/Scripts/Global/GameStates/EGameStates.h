#pragma once
// The application flow's states. The value indexes GameStateManager's table of states (state
// object name, logged name, component), so every member keeps its explicit value; a new member
// needs its row there and a larger s_iNumGameStates.
#include <cstdint>

enum class EGameStates : int32_t {
    _SPLASHSCREEN_ENTER = 0,
    _SPLASHSCREEN_IN = 1,
    _SPLASHSCREEN_EXIT = 2,
    _MAINMENU_ENTER = 3,
    _MAINMENU_IN = 4,
    _MAINMENU_EXIT = 5,
    _GAME_ENTER = 6,
    _GAME_IN = 7,
    _GAME_EXIT = 8,
    _DEVMODE_ENTER_LEVEL = 9,
    _GAME_SELECT_ENTER = 10,
    _GAME_SELECT_IN = 11,
    _GAME_SELECT_EXIT = 12,
    _BRAKKUS_MAINMENU_ENTER = 13,
    _BRAKKUS_MAINMENU_IN = 14,
    _BRAKKUS_MAINMENU_EXIT = 15,
    _BRAKKUS_GAME_ENTER = 16,
    _BRAKKUS_GAME_IN = 17,
    _BRAKKUS_GAME_EXIT = 18,
    _BRAKKUS_HIGHSCORE_ENTER = 19,
    _BRAKKUS_HIGHSCORE_IN = 20,
    _BRAKKUS_HIGHSCORE_EXIT = 21,
    _QUELLAN_HIGHSCORE_ENTER = 22,
    _QUELLAN_HIGHSCORE_IN = 23,
    _QUELLAN_HIGHSCORE_EXIT = 24,
};

inline constexpr int32_t s_iNumGameStates = 25;
