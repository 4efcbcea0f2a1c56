/*
 * Checks the text form of input bindings, for single controls and for whole action sets. The first
 * tests turn bindings into text and back and expect malformed text to be refused; they need no
 * input system. The later ones save a set's bindings, change them and load them again, comparing
 * the saved text with the defaults taken when the fixture was built. Loading is all or nothing: a
 * text with one bad entry leaves the set as it was.
 */
#include "Engine/Core/Log.h"
#include "InputTestKit.h"

namespace eng {
namespace {

using testkit::InputTest;

TEST(InputControlText, EveryKindRoundTrips) {
    const InputBinding bindings[] = {
        InputBinding::Of(InputControl::Key(SDL_SCANCODE_W)),
        InputBinding::Of(InputControl::Key(SDL_SCANCODE_KP_ENTER)),  // a name with a space
        InputBinding::Of(InputControl::Key(SDL_SCANCODE_COMMA)),     // names that are separators
        InputBinding::Of(InputControl::Key(SDL_SCANCODE_SEMICOLON)),
        InputBinding::Of(InputControl::Key(SDL_SCANCODE_EQUALS)),
        InputBinding::Of(InputControl::Key(SDL_SCANCODE_SLASH)),
        InputBinding::Of(InputControl::Button(SDL_CONTROLLER_BUTTON_START)),
        InputBinding::Of(InputControl::Button(SDL_CONTROLLER_BUTTON_PADDLE1)),
        InputBinding::Of(InputControl::StickUp(PadStick::Right)),
        InputBinding::Of(InputControl::Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)),
        InputBinding::Of(InputControl::Axis(SDL_CONTROLLER_AXIS_LEFTX, 0)),
        InputBinding::Of(InputControl::Stick(PadStick::Left)),
        InputBinding::Wasd(),
        InputBinding::DPad(),
    };
    for (const InputBinding& b : bindings) {
        const std::string text = FormatBinding(b);
        InputBinding back;
        ASSERT_TRUE(ParseBinding(text, back)) << text;
        EXPECT_EQ(back, b) << text;
        EXPECT_EQ(text.find_first_of(";,="), std::string::npos) << text;  // safe inside a set's text
    }
    // A round trip would still pass if both directions changed together, but text stored earlier
    // would no longer load, so the spelling is fixed here. A composite lists left, right, down,
    // up.
    EXPECT_EQ(FormatBinding(InputBinding::Of(InputControl::StickLeft(PadStick::Left))), "pad:leftx-");
    EXPECT_EQ(FormatBinding(InputBinding::Wasd()), "comp:key:A/key:D/key:S/key:W");
}

// A composite needs exactly four parts, so three or five are refused, and so is a whole stick
// standing in for one of them. The last two texts contain broken percent escapes.
TEST(InputControlText, BadControlsDoNotParse) {
    const char* bad[] = {
        "",
        "key:",
        "key:NoSuchKey",
        "key:#0",
        "key:#99999",
        "pad:",
        "pad:nosuch",
        "pad:a+",
        "stick:middle",
        "mouse:left",
        "comp:key:A/key:D/key:S",
        "comp:key:A/key:D/key:S/key:W/key:Q",
        "comp:key:A/key:D/key:S/stick:left",
        "key:%4",
        "key:%ZZ",
    };
    for (const char* text : bad) {
        InputBinding b;
        EXPECT_FALSE(ParseBinding(text, b)) << text;
    }
}

class BindingsTest : public InputTest {
protected:
    BindingsTest() {
        left.AddBinding(InputControl::Key(SDL_SCANCODE_A)).AddBinding(InputControl::StickLeft(PadStick::Left));
        move.AddBinding(InputBinding::Wasd()).AddBinding(InputControl::Stick(PadStick::Left));
        pause.AddBinding(InputControl::Key(SDL_SCANCODE_ESCAPE))
            .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_START));
        // Taken in the constructor body, after the members have been made and bound, so it holds
        // the full starting state, including DevMenu with no bindings.
        defaults = set.SaveBindings();
    }
    InputActionSet set{"Player", &input};
    InputAction& left = set.AddButton("Move Left");
    InputAction& move = set.AddTwoAxis("Move");
    // The name contains characters that separate entries in the saved text, so saving must escape
    // them for loading to find the action again.
    InputAction& pause = set.AddButton("Pause;=odd,name");
    InputAction& unbound = set.AddButton("DevMenu");
    std::string defaults;
};

TEST_F(BindingsTest, SaveLoadRoundTrip) {
    EXPECT_EQ(defaults.substr(0, 3), "v1;");
    // Rebind, then load the saved defaults back.
    set.ClearAllBindings();
    pause.AddBinding(InputControl::Key(SDL_SCANCODE_P));
    ASSERT_TRUE(set.LoadBindings(defaults));
    EXPECT_EQ(set.SaveBindings(), defaults);
    EXPECT_EQ(pause.Bindings().size(), 2u);
    EXPECT_TRUE(unbound.Bindings().empty());

    // A loaded binding works.
    Key(SDL_SCANCODE_ESCAPE, true);
    Frame();
    EXPECT_TRUE(pause.WasPressedThisFrame());
}

TEST_F(BindingsTest, PartialTextChangesOnlyTheActionsItNames) {
    ASSERT_TRUE(set.LoadBindings("v1;DevMenu=pad:lefttrigger+,key:F1"));
    ASSERT_EQ(unbound.Bindings().size(), 2u);
    EXPECT_EQ(left.Bindings().size(), 2u);
    ASSERT_TRUE(set.LoadBindings("v1;DevMenu="));  // an action may be left unbound
    EXPECT_TRUE(unbound.Bindings().empty());
}

TEST_F(BindingsTest, BadTextKeepsTheBindingsAndWarnsOnce) {
    const char* bad[] = {
        "garbage",
        "v2;Move Left=key:A",
        "v1;Move Left",
        "v1;No Such Action=key:A",
        "v1;Move Left=key:NoSuchKey",
        "v1;Move Left=comp:key:A/key:D/key:S/key:W",  // a composite on a button
        "v1;Move Left=key:A;Move Left=key:B",
        "v1;Move Left=key:Q;Move=stick:sideways",  // the good part is not applied either
        "v1;Pause%3=key:A",
    };
    for (const char* text : bad) {
        // A new capture for each text, so the count of one warning belongs to that text alone.
        LogCapture log;
        EXPECT_FALSE(set.LoadBindings(text)) << text;
        // One of these texts begins with a valid entry, Move Left=key:Q. Equality with the
        // defaults shows that nothing of it stays behind when a later entry fails.
        EXPECT_EQ(set.SaveBindings(), defaults) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].first, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("Player")) << log.Lines()[0].second;
    }
    LogCapture log;
    EXPECT_FALSE(set.LoadBindings(""));  // nothing stored yet: no warning
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace eng
