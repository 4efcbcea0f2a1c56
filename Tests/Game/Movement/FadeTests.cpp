// Fades, the position lerp, the scale tween, the warning banner and the two UI pulses.
#include <cmath>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIGraphic.h"
#include "Game/Transforms/LerpCanvasGroupAlphaOverDuration.h"
#include "Game/Transforms/LerpSpriteAlphaOverDuration.h"
#include "Game/Transforms/LerpSpriteAlphaOverDuration_EngineTime.h"
#include "Game/Transforms/LerpToPositionOverDuration.h"
#include "Game/Transforms/ScaleOverTime.h"
#include "Game/Transforms/WarningLerpController.h"
#include "Global/Util/UI/UI_BounceImageAlpha.h"
#include "Global/Util/UI/UI_FlashTextColour.h"
#include "MovementTestWorld.h"

namespace movement_test {

using FadeTest = MovementWorld;

// The sprite keeps its own alpha of 0.7 through the delay, drops to the fade's start value of 0
// when the delay ends, and then rises to 1. The object outlives the component that faded it.
TEST_F(FadeTest, SpriteFadeWaitsThenEasesToItsEndAndRemovesItself) {
    GameObject* o = Object("Sprite");
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    r->SetColor({0.2f, 0.4f, 0.6f, 0.7f});
    // Held by a Ref because the component removes itself: the Ref then tests false, where a raw
    // pointer would dangle.
    eng::Ref<LerpSpriteAlphaOverDuration> fade =
        Add<LerpSpriteAlphaOverDuration>(o, [](auto& f) { f.m_fSecondsDelayBeforeStarting = 1.0f; });
    // Seconds of game time since the fade was made, and the alpha shown then.
    struct Checkpoint {
        float at;
        float alpha;
        float tol;
    };
    // The fade runs from 1 s to 2.5 s. At 1.75 s it is halfway, hence 0.5; at 2.2 s it is 1.2 /
    // 1.5 = 0.8 through, where the easing already gives 0.985 and a straight line would give 0.8.
    // The middle row has the widest tolerance, as the curve is steepest there.
    const Checkpoint table[] = {
        {0.5f, 0.7f, 0.0f}, {0.97f, 0.7f, 0.0f}, {1.02f, 0.0f, 1e-3f}, {1.75f, 0.5f, 0.06f}, {2.2f, 0.985f, 0.01f}};
    Frames(1);
    // One frame has already run, so its length is taken off again to get the moment the fade was
    // made.
    const float start = TimerManager::fGameTime() - kFrame;
    for (const Checkpoint& c : table) {
        while (TimerManager::fGameTime() - start < c.at) Frames(1);
        EXPECT_NEAR(r->color.a, c.alpha, c.tol) << "at " << c.at;
        EXPECT_FLOAT_EQ(r->color.r, 0.2f);  // the colour is kept
    }
    ASSERT_TRUE(fade);
    while (TimerManager::fGameTime() - start < 2.55f) Frames(1);
    EXPECT_FLOAT_EQ(r->color.a, 1.0f);
    EXPECT_FALSE(fade);  // gone, the object stays
    EXPECT_FALSE(o->IsDestroying());
}

TEST_F(FadeTest, EasingEndsShapeTheFade) {
    struct Case {
        EEasingType type;
        EEasingEnds ends;
        float alphaAtHalf;
    };
    // Values at t = 0.5: quartic out is 1 - 0.5^4 = 0.9375, quadratic in is 0.5^2 = 0.25, and
    // linear and sine in-out both pass through 0.5.
    const Case cases[] = {
        {EEasingType::Linear, EEasingEnds::_In, 0.5f},
        {EEasingType::Quartic, EEasingEnds::_Out, 0.9375f},
        {EEasingType::Quadratic, EEasingEnds::_In, 0.25f},
        {EEasingType::Sine, EEasingEnds::_InOut, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* o = Object("Sprite");
        auto* r = o->AddComponent<eng::SpriteRenderer>();
        Add<LerpSpriteAlphaOverDuration>(o, [&](auto& f) {
            f.m_fDurationInSeconds = 2.0f;  // 60 frames to the half
            f.m_iEasingType = c.type;
            f.m_iEasingEnds = c.ends;
        });
        Frames(60);
        // One frame is 1/120 of the fade and moves alpha by little more than 0.01 on the steepest
        // of these curves, so 0.03 forgives a frame or two of offset but not a wrong curve.
        EXPECT_NEAR(r->color.a, c.alphaAtHalf, 0.03f);
        world.DestroyImmediate(o);
    }
}

TEST_F(FadeTest, EngineTimeFadeRunsThroughAPauseAndTheGameClockFadeDoesNot) {
    GameObject* a = Object("GameClock");
    auto* ra = a->AddComponent<eng::SpriteRenderer>();
    Add<LerpSpriteAlphaOverDuration>(a, [](auto& f) {
        f.m_iEasingType = EEasingType::Linear;
        f.m_iEasingEnds = EEasingEnds::_In;
    });
    GameObject* b = Object("EngineClock");
    auto* rb = b->AddComponent<eng::SpriteRenderer>();
    Add<LerpSpriteAlphaOverDuration_EngineTime>(b, [](auto& f) {
        f.m_iEasingType = EEasingType::Linear;
        f.m_iEasingEnds = EEasingEnds::_In;
    });
    // Both fades get one running frame before the pause, about 0.01 of alpha, which the tolerances
    // below absorb.
    Frames(1);
    Pause();
    // 45 frames are 0.75 s, half of the 1.5 s default duration, so the fade on the engine clock
    // reaches 0.5 while the other stays near 0.
    Frames(45);
    EXPECT_NEAR(ra->color.a, 0.0f, 0.02f);
    EXPECT_NEAR(rb->color.a, 0.5f, 0.02f);
}

TEST_F(FadeTest, CanvasGroupFadeDrivesTheGroupAlpha) {
    GameObject* o = Object("Panel");
    auto* g = o->AddComponent<eng::CanvasGroup>();
    Add<LerpCanvasGroupAlphaOverDuration>(o, [](auto& f) {
        // Start and end are swapped here, so the fade runs downwards.
        f.m_fStartAlpha = 1.0f;
        f.m_fEndAlpha = 0.0f;
        f.m_fDurationInSeconds = 0.5f;
    });
    Frames(1);
    EXPECT_NEAR(g->alpha, 1.0f, 1e-4f);
    GameSeconds(0.6f);
    EXPECT_FLOAT_EQ(g->alpha, 0.0f);
    EXPECT_EQ(o->GetComponent<LerpCanvasGroupAlphaOverDuration>(), nullptr);
}

TEST_F(FadeTest, PositionLerpSetUpByCodeWaitsForGameTimeThroughAPause) {
    GameObject* o = Object("Popup", {0, -1, 0});
    auto* l = Add<LerpToPositionOverDuration>(o, [](auto& c) { c.m_fMovementDurationSeconds = 0.5f; });
    eng::Ref<LerpToPositionOverDuration> ref = l;
    l->SetupParams({0, -1, 0}, {0, 1, 0}, 1.8f);
    GameSeconds(1.0f);
    Pause();
    // Two seconds of real frames, longer than the whole 1.8 s delay, so a wait on the wrong clock
    // would be over by now. Frames is used because GameSeconds would never return while game time
    // stands still.
    Frames(120);
    Resume();
    GameSeconds(0.7f);
    EXPECT_EQ(o->transform().Position(), Vec3(0, -1, 0));  // 1.7 s of game time: still waiting
    // Now 1.9 s of game time, about 0.1 s into the half-second move. The next wait brings it to
    // 2.5 s, past the end at 2.3 s.
    GameSeconds(0.2f);
    EXPECT_GT(o->transform().Position().y, -1.0f);
    GameSeconds(0.6f);
    EXPECT_EQ(o->transform().Position(), Vec3(0, 1, 0));
    EXPECT_FALSE(ref);
}

TEST_F(FadeTest, ScaleGrowsToItsMaximumAndStays) {
    GameObject* o = Object("Burst");
    o->transform().localScale = {2, 2, 1};
    Add<ScaleOverTime>(o);
    Frames(1);
    GameSeconds(1.5f);
    // The middle of 2 and 45 is 23.5. The curve is five times as steep there as a straight line,
    // so one frame of the 3 s changes the scale by about 1.2, and the tolerance of 3 covers about
    // two frames.
    EXPECT_NEAR(o->transform().localScale.x, 23.5f, 3.0f);  // quintic in-out is halfway at half time
    GameSeconds(1.6f);
    EXPECT_EQ(o->transform().localScale, Vec3(45, 45, 1));
    GameSeconds(2.0f);
    EXPECT_EQ(o->transform().localScale, Vec3(45, 45, 1));
}

TEST_F(FadeTest, WarningBannerSlidesThroughTheRoomAndIsRemoved) {
    struct Case {
        bool fromLeft;
        float offRoomX, exitX;
    };
    // The two cases mirror each other: the banner starts beyond the left edge or beyond the right
    // one.
    const Case cases[] = {{true, -3.84f, 3.84f}, {false, 3.84f, -3.84f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromLeft);
        GameObject* o = Object("Warning");
        world.BeginConstruction();  // as a template copy: fields and references first
        auto* in = Add<LerpToPositionOverDuration>(o, [](auto& l) { l.m_fMovementDurationSeconds = 0.5f; });
        auto* out = Add<LerpToPositionOverDuration>(o, [](auto& l) { l.m_fMovementDurationSeconds = 0.2f; });
        Add<WarningLerpController>(o, [&](WarningLerpController& w) {
            // Both lerps are the same type on the same object, so the controller has to be told
            // which brings the banner in and which takes it out.
            w.m_gcLerpIn = in;
            w.m_gcLerpOut = out;
            w.m_bFromLeft = c.fromLeft;
        });
        world.EndConstruction();
        eng::Ref<GameObject> banner = o;
        EXPECT_FLOAT_EQ(o->transform().Position().x, c.offRoomX);
        // The waits add up to 0.28, 0.93, 1.13 and 1.33 s: still off-room, arrived and holding,
        // leaving, gone.
        GameSeconds(0.28f);
        EXPECT_FLOAT_EQ(o->transform().Position().x, c.offRoomX);  // waits off-room
        GameSeconds(0.65f);
        EXPECT_NEAR(o->transform().Position().x, 0.0f, 1e-4f);  // in, holding
        GameSeconds(0.2f);
        EXPECT_NE(o->transform().Position().x, 0.0f);  // sliding out
        GameSeconds(0.2f);
        EXPECT_FALSE(banner);
        Frames(1);
    }
}

TEST_F(FadeTest, UiPulsesRunOnTheUiClock) {
    GameObject* o = Object("Shade");
    auto* image = o->AddComponent<eng::UIImage>();
    image->color = {0.1f, 0.2f, 0.3f, 1};
    auto* pulse = Add<UI_BounceImageAlpha>(o);
    GameObject* row = Object("Row");
    auto* text = row->AddComponent<eng::UIText>();
    auto* flash = Add<UI_FlashTextColour>(row);
    GameObject* other = Object("OtherRow");
    auto* otherText = other->AddComponent<eng::UIText>();
    Add<UI_FlashTextColour>(other);
    Frames(1);
    // Only this row is switched on. The other keeps its flash off and has to stay white
    // throughout, which shows that the flag works per row.
    flash->m_bIsEnabled = true;
    // Game time stands still from here on, so whatever still moves runs on the UI clock.
    Pause();
    float peak = 0;
    const eng::Color red{1, 0, 0, 1};
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        peak = std::fmax(peak, image->color.a);
        ASSERT_LE(image->color.a, 0.17f + 1e-6f);
        ASSERT_FLOAT_EQ(image->color.r, 0.1f);
        // The flash swaps colour on every frame, not after a set time: white on the first enabled
        // frame, red on the next.
        ASSERT_EQ(text->color, i % 2 == 0 ? eng::Color::White() : red);
        ASSERT_EQ(otherText->color, eng::Color::White());
    }
    EXPECT_GT(peak, 0.14f);  // the two waves nearly meet at their peaks early on
    // The 600 frames are 10 s, and the bound fits an angle that grows by about 1 a second through
    // the pause.
    EXPECT_GT(pulse->m_fAngle1, 9.9f);
    flash->m_bIsEnabled = false;
    const eng::Color last = text->color;
    // An odd number of frames matters: a flash still running would end on the other colour, while
    // after an even number it would be back on the same one and pass unnoticed.
    Frames(3);
    EXPECT_EQ(text->color, last);
}

}  // namespace movement_test
