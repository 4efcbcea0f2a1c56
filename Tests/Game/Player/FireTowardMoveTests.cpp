// The one-handed mode: with the fire keys idle the ship fires the way it moves; the fire keys
// still win, and with the mode off moving never fires.
#include <gtest/gtest.h>

#include "Game/Guns/GunBase.h"
#include "Player/ControlBindings.h"
#include "PlayerTestWorld.h"

namespace playertest {
namespace {

class FireTowardMove : public PlayerWorld {
protected:
    void TearDown() override {
        ControlBindings::ResetToProcessStart();
        PlayerWorld::TearDown();
    }
    /// The fire direction after `frames` frames of holding `move` and `fire`.
    eng::Vec2 FireAfter(eng::Vec2 move, eng::Vec2 fire, int frames = 5) {
        for (int i = 0; i < frames; ++i) {
            input.SetScriptedVector(PlayerActions::s_sMove, move);
            input.SetScriptedVector(PlayerActions::s_sFire, fire);
            Frame();
        }
        // The gun keeps the direction it was last told; it fires only while told to.
        const GunBase* gun = state->GetEquippedWeapon();
        return gun && gun->m_bCanFire ? gun->m_vFireDirection : eng::Vec2{};
    }
};

TEST_F(FireTowardMove, FiresAlongTheMoveOnlyWhenSwitchedOn) {
    struct Case {
        bool on;
        eng::Vec2 move, fire, expected;
    };
    const Case cases[] = {
        {false, {1, 0}, {}, {}},                                       // off: moving does not fire
        {true, {1, 0}, {}, {1, 0}},                                    // on: fires where it goes
        {true, {0, -1}, {}, {0, -1}}, {true, {1, 0}, {0, 1}, {0, 1}},  // the fire keys still aim
        {true, {}, {}, {}},                                            // standing still does not fire
    };
    SpawnPlayer();
    Frame();
    for (const Case& c : cases) {
        ControlBindings::SetFireTowardMove(c.on);
        const eng::Vec2 got = FireAfter(c.move, c.fire);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.on << " move " << c.move.x << "," << c.move.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.on << " move " << c.move.x << "," << c.move.y;
    }
    EXPECT_EQ(m_store.GetInt(ControlBindings::s_sKEY_FireTowardMove), 1);
}

}  // namespace
}  // namespace playertest
