/*
 * Checks how raw stick input becomes action values, first through the dead zone function alone and
 * then through bindings. The binding tests hand SDL events to the fixture's input system, and the
 * actions show them after the next Frame().
 */
#include "InputTestKit.h"

namespace eng {
namespace {

using testkit::InputTest;
using testkit::PadAxisEvent;

// The length is rescaled from inner..outer to 0..1 and capped at 1, while the direction is kept:
// (0.525 - 0.125) / (0.925 - 0.125) = 0.5. For (0.1, 0.6) the length 0.608 becomes 0.552.
TEST(RadialDeadZone, Table) {
    const struct {
        Vec2 in;
        float inner, outer;
        Vec2 out;
    } cases[] = {
        {{0, 0}, 0.125f, 0.925f, {0, 0}},
        {{0.1f, 0}, 0.125f, 0.925f, {0, 0}},
        {{0.125f, 0}, 0.125f, 0.925f, {0, 0}},
        {{0.525f, 0}, 0.125f, 0.925f, {0.5f, 0}},
        {{0, -0.925f}, 0.125f, 0.925f, {0, -1}},
        {{1, 0}, 0.125f, 0.925f, {1, 0}},
        {{1, 1}, 0.125f, 0.925f, {0.70711f, 0.70711f}},  // past the outer edge: length 1
        // Radial, not per axis: a small x with a large y keeps its x.
        {{0.1f, 0.6f}, 0.125f, 1.0f, {0.0908f, 0.5448f}},
        {{0.3f, 0.4f}, 0.0f, 1.0f, {0.3f, 0.4f}},
        {{0.3f, 0.4f}, 0.5f, 1.0f, {0, 0}},
    };
    for (auto& c : cases) {
        Vec2 v = ApplyRadialDeadZone(c.in, c.inner, c.outer);
        EXPECT_NEAR(v.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(v.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y;
    }
}

TEST_F(InputTest, StickBindingAppliesThePerActionDeadZone) {
    InputActionSet set("Player", &input);
    InputAction& fire = set.AddTwoAxis("Fire");
    fire.AddBinding(InputControl::Stick(PadStick::Right)).SetDeadZone(0.2f, 1.0f);
    InputAction& move = set.AddTwoAxis("Move");
    move.AddBinding(InputControl::Stick(PadStick::Left));  // the default dead zone

    // 0.15 is under Fire's inner edge of 0.2 but over the default one, so the same deflection
    // moves Move and leaves Fire at rest.
    input.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_RIGHTX, 0.15f));
    input.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_LEFTX, 0.15f));
    Frame();
    EXPECT_EQ(fire.ReadVector2(), Vec2());
    EXPECT_FALSE(fire.IsPressed());
    EXPECT_GT(move.ReadValue(), 0.0f);

    // (0.6 - 0.2) / (1.0 - 0.2) = 0.5, which is enough to count as a press.
    input.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_RIGHTX, 0.6f));
    input.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_RIGHTY, 0.0f));
    Frame();
    EXPECT_NEAR(fire.ReadVector2().x, 0.5f, 1e-3f);
    EXPECT_TRUE(fire.WasPressedThisFrame());

    // SDL's y grows down; the action's y grows up.
    input.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_RIGHTX, 0.0f));
    // x went back to 0 first; with 0.6 left on it the vector would be capped to length 1 and y
    // would read about 0.857.
    input.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_RIGHTY, -1.0f));
    Frame();
    EXPECT_NEAR(fire.ReadVector2().y, 1.0f, 1e-3f);
}

TEST_F(InputTest, KeysAndStickDoNotAddUp) {
    InputActionSet set("Player", &input);
    InputAction& move = set.AddTwoAxis("Move");
    move.AddBinding(InputBinding::Wasd()).AddBinding(InputControl::Stick(PadStick::Left)).SetDeadZone(0.0f, 1.0f);
    Key(SDL_SCANCODE_D, true);
    input.HandleEvent(PadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 0.5f));
    Frame();
    EXPECT_NEAR(move.ReadVector2().x, 1.0f, 1e-4f);  // the one pushed furthest, not 1.5
}

}  // namespace
}  // namespace eng
