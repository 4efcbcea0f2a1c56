// The on-screen controls from their template: a thumb on the move stick flies the ship and,
// while it is down, fades the pause button out and refuses the pause; the settings (opacity,
// left-hand layout) reach the sticks. The game camera's framing, teleports and shake.
#include <gtest/gtest.h>

#include "Engine/Render/Camera2D.h"
#include "Player/TouchController.h"
#include "PlayerTestWorld.h"

namespace playertest {
namespace {

class TouchControls : public PlayerWorld {
protected:
    void SetUpControls() {
        eng::GameObject* ui = Instance("UI_TouchController");
        ASSERT_NE(ui, nullptr);
        touch = ui->GetComponent<TouchController>();
        ASSERT_NE(touch, nullptr);
        Frame();                              // OnStart: controls switched off
        input.SetVirtualSticksEnabled(true);  // as the in-game states do
        GameMode::SetCanPause(true);
        Frame();
    }
    /// Where a stick's ring rests, in reference pixels.
    eng::Vec2 RingCentre(TouchStick* stick) const { return stick->Stick()->Centre(); }

    void Press(SDL_FingerID id, eng::Vec2 at) { input.HandleEvent(Finger(SDL_FINGERDOWN, id, at)); }
    void Drag(SDL_FingerID id, eng::Vec2 to) { input.HandleEvent(Finger(SDL_FINGERMOTION, id, to)); }
    void Lift(SDL_FingerID id, eng::Vec2 at) { input.HandleEvent(Finger(SDL_FINGERUP, id, at)); }
    /// A pause press released on the next frame, as a tap of the pad's pause button.
    void TapPause() {
        input.SetScriptedValue(PlayerActions::s_sPause, 1.0f);
        Frame();
        Frame();
    }

    TouchController* touch = nullptr;
};

TEST_F(TouchControls, MoveStickFliesTheShipAndBlocksThePause) {
    SpawnPlayer();
    SetUpControls();
    TouchStick* move = touch->leftAnalogStick.Get();
    ASSERT_NE(move, nullptr);
    const eng::Vec2 centre = RingCentre(move);
    const eng::Vec2 from = PlayerPosition();
    Press(1, centre);
    Frame();
    Drag(1, centre + eng::Vec2{move->m_fRadius, 0});  // full deflection to the right
    Frame(30);
    EXPECT_TRUE(touch->IsAControlBusy());
    EXPECT_TRUE(TouchController::IsAnyControlBusy());
    const eng::Vec2 moved = PlayerPosition() - from;
    EXPECT_GT(moved.x, 0.3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);

    TapPause();
    EXPECT_FALSE(TimerManager::IsPaused());       // refused while the thumb is down
    EXPECT_FLOAT_EQ(touch->buttonColor.a, 0.0f);  // faded out in 0.4 s

    Lift(1, centre);
    Frame(25);
    EXPECT_FALSE(touch->IsAControlBusy());
    EXPECT_FLOAT_EQ(touch->buttonColor.a, touch->maxAlpha);  // and back in
    TapPause();
    EXPECT_TRUE(TimerManager::IsPaused());
    GameMode::UnPauseGame();
}

TEST_F(TouchControls, LeftHandModeSwapsMoveAndFire) {
    for (bool leftHand : {false, true}) {
        SpawnPlayer();
        SetUpControls();
        GameGlobals::s_bLeftHandModeSetting = leftHand;
        Messenger::Invoke(Types::s_sLeft_Hand_Mode_Message_Command);
        TouchStick* left = touch->leftAnalogStick.Get();
        EXPECT_EQ(left->GetTargetStick(), leftHand ? eng::PadStick::Right : eng::PadStick::Left);
        const eng::Vec2 centre = RingCentre(left);
        const eng::Vec2 from = PlayerPosition();
        Press(2, centre);
        Frame();
        Drag(2, centre + eng::Vec2{0, -left->m_fRadius});  // up
        Frame(20);
        const float climbed = (PlayerPosition() - from).y;
        if (leftHand) EXPECT_NEAR(climbed, 0.0f, 1e-3f) << "the left stick fires in left-hand mode";
        else EXPECT_GT(climbed, 0.15f);
        Lift(2, centre);
        Frame();
        world.DestroyImmediate(player);
        world.DestroyImmediate(touch->gameObject());
    }
}

TEST_F(TouchControls, OpacityZeroHidesSticksButNotThePauseButton) {
    SetUpControls();
    GameGlobals::s_fTouchControlOpacity = 0.0f;
    Messenger::Invoke(Types::s_sOpacity_Message_Command);
    for (TouchStick* s : {touch->leftAnalogStick.Get(), touch->rightAnalogStick.Get()}) {
        EXPECT_FLOAT_EQ(s->Ring()->GetIdleColor().a, 0.0f);
        EXPECT_FLOAT_EQ(s->Knob()->GetIdleColor().a, 0.0f);
    }
    EXPECT_FLOAT_EQ(touch->maxAlpha, 0.1f);
    Frame(10);
    EXPECT_FLOAT_EQ(touch->pauseButton->Sprite()->GetIdleColor().a, 0.1f);
}

TEST_F(TouchControls, StaticSticksStayPut) {
    SetUpControls();
    for (bool isStatic : {false, true}) {
        GameGlobals::s_bJoystickStaticSetting = isStatic;
        Messenger::Invoke(Types::s_sJoystick_Static_Message_Command);
        EXPECT_EQ(touch->leftAnalogStick->SnapsToInitialTouch(), !isStatic);
        EXPECT_EQ(touch->rightAnalogStick->SnapsToInitialTouch(), !isStatic);
    }
}

class CameraWorld : public PlayerWorld {
protected:
    void SetUpCamera() {
        eng::GameObject* o = world.CreateObject("GameCamera");
        o->AddComponent<eng::Camera2D>();
        camera = o->AddComponent<GameCamera>();
        camera->SetDefaults();
    }
    eng::Vec3 CameraAt() const { return camera->transform().Position(); }
    GameCamera* camera = nullptr;
};

TEST_F(CameraWorld, RestsOverTheRoomAndGlidesToTheNext) {
    SetUpCamera();
    EXPECT_EQ(GameCamera::vCameraOrigin(), (eng::Vec3{0, -0.04f, -1}));
    EXPECT_EQ(CameraAt(), GameCamera::vCameraOrigin());
    int began = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&began};
    Messenger::AddListener(Types::s_sGF_BeginRoomTransition, &counter, &Counter::Count);
    camera->AddShake(1.0f);
    camera->BeginRoomTransition({3.84f, 0, 0});
    EXPECT_EQ(began, 1);
    EXPECT_FLOAT_EQ(camera->m_fCamShakeAmplitude, 0.0f);  // a transition cancels any shake
    Frame(10);
    EXPECT_GT(CameraAt().x, 0.0f);
    EXPECT_LT(CameraAt().x, 3.84f);
    Frame(15);
    EXPECT_EQ(CameraAt(), (eng::Vec3{3.84f, -0.04f, -1}));
    EXPECT_EQ(camera->m_iState, GameCamera::ECameraState::_IDLE);
}

TEST_F(CameraWorld, TeleportUsesTheRoomPositionExactly) {
    SetUpCamera();
    camera->BeginTeleport({7.68f, 2.16f, 0});
    EXPECT_EQ(GameCamera::vCameraOrigin(), (eng::Vec3{7.68f, 2.16f, 0}));
    EXPECT_EQ(CameraAt(), GameCamera::vCameraOrigin());
}

TEST_F(CameraWorld, ShakesAddUpClampAndDecay) {
    SetUpCamera();
    const eng::Vec3 origin = GameCamera::vCameraOrigin();
    AddCameraShake small;
    small.m_iAmount = ECamShakeAmount::_SMALL_ENEMY;
    // AddShakeToCamera finds the camera through the game instance.
    gameInstance->m_goGameCamera = camera->gameObject();
    small.AddShakeToCamera();
    Frame();
    EXPECT_EQ(CameraAt(), origin);  // 0.15 alone stays under the dead zone
    camera->m_fCamShakeAmplitude = 0.0f;
    for (int i = 0; i < 3; ++i) small.AddShakeToCamera();
    EXPECT_FLOAT_EQ(camera->m_fCamShakeAmplitude, 0.45f);
    for (int i = 0; i < 10; ++i) camera->AddShake(0.5f);
    EXPECT_FLOAT_EQ(camera->m_fCamShakeAmplitude, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(CameraAt().z, origin.z);
    EXPECT_LE((CameraAt() - origin).Length(), 0.08f + 1e-5f);
    Frame(34);  // 1.0 decays under the 0.2 dead zone in about 0.53 s
    EXPECT_EQ(CameraAt(), origin);
    Frame(30);
    EXPECT_FLOAT_EQ(camera->m_fCamShakeAmplitude, 0.0f);
}

}  // namespace
}  // namespace playertest
