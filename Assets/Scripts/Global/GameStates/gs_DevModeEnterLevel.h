#pragma once
// Development start: the level scene is loaded; start its game and go straight into play.
// Timers armed by the game start survive the change.
#include "Global/GameStates/GameState.h"

class gs_DevModeEnterLevel : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "DevModeEnterLevel"; }

private:
    bool IsBrakkus() const;
};
