// Rebinding the player's controls: the slot a change replaces, the swap with the action that
// had the control, the reset, and what every live action set and the preferences file see.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/UI/InputHint.h"
#include "Global/Core/GameGlobals.h"
#include "Player/ControlBindings.h"
#include "Player/PlayerActions.h"

namespace {

using eng::InputControl;
using EDevice = ControlBindings::EDevice;
constexpr EDevice kKeys = EDevice::_KEYBOARD;
constexpr EDevice kPad = EDevice::_GAMEPAD;

InputControl Key(SDL_Scancode s) { return InputControl::Key(s); }
InputControl Pad(SDL_GameControllerButton b) { return InputControl::Button(b); }

// ControlBindings keeps its state in statics that outlive a test, so the fixture resets them on
// both sides of each test and gives every test its own preferences store.
class ControlBindingsTest : public ::testing::Test {
protected:
    // The store has to be in place before LoadPlayerPrefs reads from it, and the reset comes first
    // so that nothing an earlier test bound survives into the load.
    void SetUp() override {
        GameGlobals::UseStore(&m_store);
        ControlBindings::ResetToProcessStart();
        ControlBindings::LoadPlayerPrefs();
    }
    // Detaches the global store pointer while m_store still exists. The fixture is destroyed right
    // after this, and the pointer would otherwise be left dangling.
    void TearDown() override {
        ControlBindings::ResetToProcessStart();
        GameGlobals::UseStore(nullptr);
    }
    /// Does the live set `set` answer to `control` for `action`?
    static bool Listens(const PlayerActions& set, std::string_view action, InputControl control) {
        // The result of Find is used unchecked, so `action` must be one that the set has.
        // Composite bindings are skipped, because only a binding to one single control counts as
        // answering to it.
        for (const eng::InputBinding& b : set.Find(action)->Bindings())
            if (!b.composite && b.control == control) return true;
        return false;
    }
    eng::InputSystem m_input;
    eng::PrefsStore m_store;
};

// Bound reports one main control per device. Further controls an action also answers to, such as
// the D-pad beside the left stick, do not show up here and are covered by the tests that use
// Listens.
TEST_F(ControlBindingsTest, DefaultsAreTodaysKeysAndButtons) {
    struct Case {
        std::string_view action;
        InputControl key, pad;
    };
    const Case cases[] = {
        {PlayerActions::s_sMoveUp, Key(SDL_SCANCODE_W), InputControl::StickUp(eng::PadStick::Left)},
        {PlayerActions::s_sMoveRight, Key(SDL_SCANCODE_D), InputControl::StickRight(eng::PadStick::Left)},
        {PlayerActions::s_sFireLeft, Key(SDL_SCANCODE_LEFT), InputControl::StickLeft(eng::PadStick::Right)},
        {PlayerActions::s_sPause, Key(SDL_SCANCODE_ESCAPE), Pad(SDL_CONTROLLER_BUTTON_START)},
        {PlayerActions::s_sConfirm, Key(SDL_SCANCODE_RETURN), Pad(SDL_CONTROLLER_BUTTON_A)},
        {PlayerActions::s_sBack, Key(SDL_SCANCODE_BACKSPACE), Pad(SDL_CONTROLLER_BUTTON_BACK)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlBindings::Bound(c.action, kKeys), c.key) << c.action;
        EXPECT_EQ(ControlBindings::Bound(c.action, kPad), c.pad) << c.action;
    }
    // The number of actions the player can rebind. Offering another one, or taking one away, has
    // to change this figure too.
    EXPECT_EQ(ControlBindings::Actions().size(), 11u);
    EXPECT_FALSE(ControlBindings::FireTowardMove());
}

TEST_F(ControlBindingsTest, AFreeKeyReplacesOnlyTheKeyboardSlot) {
    // Both sets go through the same checks: this one has to be told of a change while it is alive,
    // the other has to pick it up when it is constructed.
    PlayerActions before;  // made before the change: it hears it too
    ASSERT_TRUE(ControlBindings::Rebind(PlayerActions::s_sMoveRight, kKeys, Key(SDL_SCANCODE_L)));
    PlayerActions after;  // made after: starts with it
    for (const PlayerActions* set : {&before, &after}) {
        EXPECT_TRUE(Listens(*set, PlayerActions::s_sMoveRight, Key(SDL_SCANCODE_L)));
        EXPECT_FALSE(Listens(*set, PlayerActions::s_sMoveRight, Key(SDL_SCANCODE_D)));
        EXPECT_TRUE(Listens(*set, PlayerActions::s_sMoveRight, Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)))
            << "the pad keeps its D-pad";
    }
    // No save call is made in this test, so Rebind itself has to write the store.
    EXPECT_FALSE(m_store.GetString(PlayerActions::s_sKEY_InputBindings).empty());
}

// Taking a control that another action holds gives that action the control being replaced. When
// Move Up takes S from Move Down, Move Down receives W, so neither is left without a key. The last
// row covers a control that is not the holder's main one: B is an extra on Back beside its BACK
// button, yet Back still receives Confirm's A in exchange.
TEST_F(ControlBindingsTest, AControlInUseIsSwappedNotDuplicated) {
    struct Case {
        const char* what;
        std::string_view action;
        EDevice device;
        InputControl newControl;
        std::string_view other;  // the action that had it
        InputControl otherGets;  // ... and now has this instead
    };
    const Case cases[] = {
        {"key of another move", PlayerActions::s_sMoveUp, kKeys, Key(SDL_SCANCODE_S), PlayerActions::s_sMoveDown,
         Key(SDL_SCANCODE_W)},
        {"a fire key for a move", PlayerActions::s_sMoveLeft, kKeys, Key(SDL_SCANCODE_UP), PlayerActions::s_sFireUp,
         Key(SDL_SCANCODE_A)},
        {"pause and confirm", PlayerActions::s_sConfirm, kKeys, Key(SDL_SCANCODE_ESCAPE), PlayerActions::s_sPause,
         Key(SDL_SCANCODE_RETURN)},
        {"a pad button held as an extra", PlayerActions::s_sConfirm, kPad, Pad(SDL_CONTROLLER_BUTTON_B),
         PlayerActions::s_sBack, Pad(SDL_CONTROLLER_BUTTON_A)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row is written against the defaults. Without the reset the second row would start
        // from the first one's swap, with Move Up on S and Move Down on W.
        ControlBindings::ResetToDefaults();
        // Built before the change, so the checks below show that both sides of the swap reach a
        // set already in use.
        PlayerActions live;
        ASSERT_TRUE(ControlBindings::Rebind(c.action, c.device, c.newControl));
        EXPECT_TRUE(Listens(live, c.action, c.newControl));
        EXPECT_FALSE(Listens(live, c.other, c.newControl));
        EXPECT_TRUE(Listens(live, c.other, c.otherGets));
    }
}

// Move Left answers to the left stick as its main pad control and to D-pad left as an extra.
// Making the D-pad the main control has to drop the extra entry, or the same button would be
// listed twice and the count would be 2.
TEST_F(ControlBindingsTest, AnActionsOwnExtraControlIsNotKeptTwice) {
    PlayerActions live;
    const InputControl dpad = Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_TRUE(ControlBindings::Rebind(PlayerActions::s_sMoveLeft, kPad, dpad));
    int count = 0;
    for (const eng::InputBinding& b : live.Move_Left->Bindings()) count += b.control == dpad ? 1 : 0;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ControlBindings::Bound(PlayerActions::s_sMoveLeft, kPad), dpad);
}

// Rebind returns false for a control of the wrong device, for an action that exists but is not
// offered, and for a name that matches no action. A refusal must change neither the bindings nor
// the store.
TEST_F(ControlBindingsTest, RefusesWhatTheScreenNeverOffers) {
    // Taken before the refused calls so that the comparison at the end can show none of them wrote
    // anything.
    const std::string before = m_store.GetString(PlayerActions::s_sKEY_InputBindings);
    EXPECT_FALSE(ControlBindings::Rebind(PlayerActions::s_sMoveUp, kKeys, Pad(SDL_CONTROLLER_BUTTON_X)))
        << "a pad button in the keyboard column";
    EXPECT_FALSE(ControlBindings::Rebind(PlayerActions::s_sMoveUp, kPad, Key(SDL_SCANCODE_X)));
    EXPECT_FALSE(ControlBindings::Rebind(PlayerActions::s_sBomb, kKeys, Key(SDL_SCANCODE_X))) << "not on the screen";
    EXPECT_FALSE(ControlBindings::Rebind("No Such Action", kKeys, Key(SDL_SCANCODE_X)));
    EXPECT_EQ(m_store.GetString(PlayerActions::s_sKEY_InputBindings), before);
    EXPECT_EQ(ControlBindings::Bound(PlayerActions::s_sMoveUp, kKeys), Key(SDL_SCANCODE_W));
}

// One keyboard and one pad binding are changed first, to show that a reset covers both devices.
// The live set is made before all of this and must follow each change without being rebuilt.
TEST_F(ControlBindingsTest, ResetBringsTheDefaultsBackEverywhere) {
    PlayerActions live;
    ControlBindings::Rebind(PlayerActions::s_sFireUp, kKeys, Key(SDL_SCANCODE_I));
    ControlBindings::Rebind(PlayerActions::s_sPause, kPad, Pad(SDL_CONTROLLER_BUTTON_X));
    ControlBindings::ResetToDefaults();
    EXPECT_TRUE(Listens(live, PlayerActions::s_sFireUp, Key(SDL_SCANCODE_UP)));
    EXPECT_FALSE(Listens(live, PlayerActions::s_sFireUp, Key(SDL_SCANCODE_I)));
    EXPECT_EQ(ControlBindings::Bound(PlayerActions::s_sPause, kPad), Pad(SDL_CONTROLLER_BUTTON_START));
    // A reset removes the stored entry instead of saving a copy of the defaults, so a later load
    // finds no bindings of the player's own.
    EXPECT_FALSE(m_store.HasKey(PlayerActions::s_sKEY_InputBindings));
}

// Dropping the in-memory state while keeping m_store stands in for closing and reopening the game.
// What comes back can then only have come from the store, for the key binding and the one-handed
// switch alike.
TEST_F(ControlBindingsTest, StoredBindingsComeBackAfterARestart) {
    ControlBindings::Rebind(PlayerActions::s_sFireDown, kKeys, Key(SDL_SCANCODE_K));
    ControlBindings::SetFireTowardMove(true);
    ControlBindings::ResetToProcessStart();  // a new process, the same file
    PlayerActions early;                     // a screen made before the settings load
    ControlBindings::LoadPlayerPrefs();
    EXPECT_EQ(ControlBindings::Bound(PlayerActions::s_sFireDown, kKeys), Key(SDL_SCANCODE_K));
    // The early set began without the stored bindings, so the load has to update sets that already
    // exist and not only those made after it.
    EXPECT_TRUE(Listens(early, PlayerActions::s_sFireDown, Key(SDL_SCANCODE_K)));
    EXPECT_TRUE(ControlBindings::FireTowardMove());
}

TEST_F(ControlBindingsTest, UnreadableStoredBindingsPlayWithTheDefaults) {
    // The capture has to exist before the load, or the message would be logged before anything is
    // listening.
    eng::LogCapture log;
    // The action name is a valid one but the key name is not. SetUp has already loaded once from
    // the empty store, so the load that follows is the first to meet this text.
    m_store.SetString(PlayerActions::s_sKEY_InputBindings, "v1;Move Up=key:NoSuchKey");
    ControlBindings::LoadPlayerPrefs();
    PlayerActions live;
    EXPECT_TRUE(Listens(live, PlayerActions::s_sMoveUp, Key(SDL_SCANCODE_W)));
    EXPECT_TRUE(log.Contains("Stored input bindings do not read"));
    EXPECT_EQ(m_store.GetString(PlayerActions::s_sKEY_InputBindings), "v1;Move Up=key:NoSuchKey")
        << "the player's file is not overwritten by a failed read";
}

// Needs no fixture, since names depend only on the control and not on what is bound. A control
// with nothing in it still gives a visible "-" instead of an empty label.
TEST(ControlNames, ShortUpperCaseNames) {
    struct Case {
        InputControl control;
        const char* name;
    };
    const Case cases[] = {
        {InputControl::Key(SDL_SCANCODE_W), "W"},
        {InputControl::Key(SDL_SCANCODE_RETURN), "ENTER"},
        {InputControl::Key(SDL_SCANCODE_ESCAPE), "ESC"},
        {InputControl::Key(SDL_SCANCODE_LEFT), "LEFT"},
        {InputControl::Button(SDL_CONTROLLER_BUTTON_A), "A"},
        {InputControl::Button(SDL_CONTROLLER_BUTTON_START), "START"},
        {InputControl::Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "RB"},
        {InputControl::Button(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-PAD UP"},
        {InputControl::StickUp(eng::PadStick::Left), "L STICK UP"},
        {InputControl::StickRight(eng::PadStick::Right), "R STICK RIGHT"},
        {InputControl::Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT), "LT"},
        {InputControl{}, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlBindings::DisplayName(c.control), c.name);
}

}  // namespace

namespace {

// Each name in braces is replaced by the control bound to that action on the given device. The
// lookup happens on every call, so after Confirm moves to K the same hint text gives "K / ESC"
// with nothing to refresh.
TEST_F(ControlBindingsTest, HintsNameTheBoundControls) {
    using eng::InputHint;
    using eng::PlayerDevice;
    const std::string_view hint = "{Confirm} / {Pause}: CONTINUE";
    EXPECT_EQ(InputHint::WithNames(hint, PlayerDevice::Keyboard), "ENTER / ESC: CONTINUE")
        << "as the screens said before";
    EXPECT_EQ(InputHint::WithNames(hint, PlayerDevice::Gamepad), "A / START: CONTINUE");
    ControlBindings::Rebind(PlayerActions::s_sConfirm, kKeys, Key(SDL_SCANCODE_K));
    EXPECT_EQ(InputHint::WithNames(hint, PlayerDevice::Keyboard), "K / ESC: CONTINUE");
    // Three kinds of text pass through unchanged: a real action that is not offered for rebinding,
    // a name that matches nothing, and a brace that is never closed.
    EXPECT_EQ(InputHint::WithNames("{Bomb} {Nothing} {", PlayerDevice::Keyboard), "{Bomb} {Nothing} {")
        << "what the screen does not offer stays as written";
}

}  // namespace
