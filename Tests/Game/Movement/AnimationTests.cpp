// Frame loops, ping-pongs, flicks and their clocks.
#include <vector>

#include "Global/Util/Anims/Anim_FlickFrameOnRequest.h"
#include "Global/Util/Anims/Anim_LoopFrames.h"
#include "Global/Util/Anims/Anim_LoopFrames_AnyFPS.h"
#include "Global/Util/Anims/Anim_PingPong.h"
#include "Global/Util/Anims/Anim_PingPong_FixedCount.h"
#include "Global/Util/Anims/AnimationPlaybackSpeed.h"
#include "Global/Util/Anims/TimedFlickFrame.h"
#include "MovementTestWorld.h"

namespace movement_test {

// The two recorders below differ in what counts as an event. Shown notes a frame when the sprite
// differs from the one before, so a repeated frame leaves no entry; Ticks notes one each time the
// animation's timer handle changes, so repeats are kept. Both advance one game frame at a time and
// translate sprites to their index in the set.
class AnimationTest : public MovementWorld {
protected:
    eng::SpriteRenderer* Renderer(GameObject* o) { return o->AddComponent<eng::SpriteRenderer>(); }
    /// The frames a renderer shows over `frames` game frames, one entry per change.
    std::vector<int> Shown(const SpriteSet& f, eng::SpriteRenderer* r, int frames, int maxChanges = 100) {
        std::vector<int> seen;
        // The sprite already on show is the baseline, so it gets no entry itself. The first entry
        // is the first change after the call.
        const eng::Sprite* last = r->GetSprite();
        for (int i = 0; i < frames && static_cast<int>(seen.size()) < maxChanges; ++i) {
            Frames(1);
            // A ping-pong shows an end frame twice: count every tick by its timer, not by change.
            if (r->GetSprite() != last) seen.push_back(f.IndexOf(r->GetSprite()));
            last = r->GetSprite();
        }
        return seen;
    }
    // A new value in m_iTimerHandle stands for one tick, whether or not the sprite changed with
    // it. The animation must be running when this is called: the loop ends only when `count` ticks
    // have been seen.
    template <class A>
    std::vector<int> Ticks(const SpriteSet& f, A* anim, eng::SpriteRenderer* r, int count) {
        std::vector<int> seen;
        uint64_t handle = anim->m_iTimerHandle;
        while (static_cast<int>(seen.size()) < count) {
            Frames(1);
            if (anim->m_iTimerHandle != handle) {
                seen.push_back(f.IndexOf(r->GetSprite()));
                handle = anim->m_iTimerHandle;
            }
        }
        return seen;
    }
};

TEST_F(AnimationTest, LoopShowsTheNextFrameAtItsFrameRateAndWraps) {
    SpriteSet f(4);
    GameObject* o = Object("Loop");
    auto* r = Renderer(o);
    auto* a = Add<Anim_LoopFrames>(o, [&](Anim_LoopFrames& c) {
        c.m_aAnimationFrames = f.pointers;
        c.m_fFPS = 10;
        c.m_bAutoStart = true;
    });
    Frames(1);
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 1);  // the first frame after a start is the next one
    // Ten frames a second of game time, wrapping 3 -> 0. A tick lands on the first frame at or
    // past its due millisecond, so it comes every 6 frames, now and then 7.
    const std::vector<int> shown = Shown(f, r, 120);
    // 120 frames hold 20 ticks if each takes 6 frames and 17 if each takes 7 (120 / 7 = 17.1).
    // With four sprites every tick changes the picture, so the number of changes equals the number
    // of ticks.
    EXPECT_GE(shown.size(), 17u);
    EXPECT_LE(shown.size(), 20u);
    // Starts from the frame 1 checked above, so the expected run is 2, 3, 0, 1 and round again.
    int previous = 1;
    for (int s : shown) {
        EXPECT_EQ(s, (previous + 1) % 4);
        previous = s;
    }
    a->StopAnimation();
    EXPECT_FALSE(a->IsAnimating());
}

TEST_F(AnimationTest, StoppedLoopKeepsItsFrameAndRestartsWithTheNext) {
    SpriteSet f(6);
    GameObject* o = Object("Loop");
    auto* r = Renderer(o);
    auto* a = Add<Anim_LoopFrames>(o, [&](Anim_LoopFrames& c) {
        c.m_aAnimationFrames = f.pointers;
        c.m_fFPS = 20;
    });
    Frames(1);
    EXPECT_EQ(r->GetSprite(), nullptr);  // no auto start
    a->StartAnimation();
    while (a->m_iCurrentFrame != 3) Frames(1);
    a->StopAnimation();
    // Half a second, or about ten ticks at 20 FPS, in which a timer left alive by the stop would
    // have moved the sprite on.
    Frames(30);
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 3);
    a->StartAnimation();
    // No frame has run since the start, so StartAnimation itself shows the next sprite, 3 to 4,
    // and does not wait for a first tick.
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 4);
    a->StartAnimation();  // already running: no second timer chain
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 4);
}

// With a single sprite the step past the end has to come back to 0. The check runs after each of
// 20 frames, about ten ticks at 30 FPS, so an index outside the set would show up as -1.
TEST_F(AnimationTest, OneFrameLoopKeepsShowingFrameZero) {
    SpriteSet f(1);
    GameObject* o = Object("Loop");
    auto* r = Renderer(o);
    Add<Anim_LoopFrames>(o, [&](Anim_LoopFrames& c) {
        c.m_aAnimationFrames = f.pointers;
        c.m_fFPS = 30;
        c.m_bAutoStart = true;
    });
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_EQ(f.IndexOf(r->GetSprite()), 0);
    }
}

TEST_F(AnimationTest, PingPongShowsEachEndFrameForTwoTicks) {
    SpriteSet f(3);
    GameObject* o = Object("PingPong");
    auto* r = Renderer(o);
    auto* a = Add<Anim_PingPong>(o, [&](Anim_PingPong& c) {
        c.m_aAnimationFrames = f.pointers;
        c.m_fFPS = 12;
        c.m_bAutoStart = true;
    });
    Frames(1);
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 1);
    // The sequence goes on from the frame 1 seen above. A full round trip of three sprites is six
    // ticks, 2 2 1 0 0 1, and then it repeats. Shown would merge each doubled end frame into one
    // entry, which is why this test counts ticks.
    EXPECT_EQ(Ticks(f, a, r, 8), (std::vector<int>{2, 2, 1, 0, 0, 1, 2, 2}));
}

TEST_F(AnimationTest, FixedCountPingPongSwitchesItsObjectOffAfterItsRoundTrips) {
    struct Case {
        int loops, frames, steps;
    };
    // The steps are loops * frames * 2, as each round trip shows both end frames twice: 1 * 4 * 2
    // = 8, 2 * 3 * 2 = 12, 3 * 1 * 2 = 6. A single sprite still takes two steps per trip.
    const Case cases[] = {{1, 4, 8}, {2, 3, 12}, {3, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops of " << c.frames);
        SpriteSet f(c.frames);
        GameObject* o = Object("Block");
        o->SetActive(false);
        Renderer(o);
        auto* a = Add<Anim_PingPong_FixedCount>(o, [&](Anim_PingPong_FixedCount& p) {
            p.m_aAnimationFrames = f.pointers;
            p.m_iLoopCount = c.loops;
        });
        o->SetActive(true);
        a->StartAnimation();
        // The wait is capped at 100 fixed steps, so a block that never switches off fails the next
        // check and does not hang the test.
        const uint64_t start = world.time().fixedStepCount;
        while (o->ActiveSelf() && world.time().fixedStepCount - start < 100) Frames(1);
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(a->m_iAnimCount, c.steps);
        // The renderer points into this round's SpriteSet, which dies at the end of the loop body,
        // so the object has to go first.
        world.DestroyImmediate(o);
    }
}

TEST_F(AnimationTest, FlickOnRequestShowsTheFlickFrameForItsDuration) {
    SpriteSet f(2);
    GameObject* o = Object("Muzzle");
    auto* r = Renderer(o);
    auto* a = Add<Anim_FlickFrameOnRequest>(o, [&](Anim_FlickFrameOnRequest& c) {
        c.m_gcFrame1 = f.pointers[0];
        c.m_gcFrame2 = f.pointers[1];
    });
    a->FlickAnim();
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 1);
    // Together the two waits pin the flick's length: still showing after 0.14 s, over by about
    // 0.18 s. GameSeconds rounds each wait up to whole frames.
    GameSeconds(0.14f);
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 1);
    GameSeconds(0.04f);
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 0);
    // The state names what the next step will do, not what is on show: the sprite is back on frame
    // 0 and the next request will flick.
    EXPECT_EQ(a->m_iState, EFlickFrameState::_FLICK);

    a->FlickAnim();
    a->FlickAnim();  // a request during a flick reverts at once...
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 0);
    // The timer set by the first request was not cancelled by the second. When it runs out it
    // finds the state back at _FLICK and so shows the flick frame.
    GameSeconds(0.18f);  // ...and the pending timer starts a new flick
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 1);
}

TEST_F(AnimationTest, TimedFlickBlinksOnceASecondInsideItsRoom) {
    SpriteSet f(2);
    GameObject* o = Object("Beacon");
    auto* r = Renderer(o);
    r->SetSprite(f.pointers[0]);
    auto* t = Add<TimedFlickFrame>(o, [&](TimedFlickFrame& c) {
        c.m_gcFrame1 = f.pointers[0];
        c.m_gcFrame2 = f.pointers[1];
    });
    const float start = TimerManager::fGameTime();
    t->OnRoomEnter();
    // Seconds of game time since room entry, and the frame shown then.
    struct Checkpoint {
        float at;
        int frame;
    };
    // The beacon lights at about 1 s and goes dark at about 1.2 s, then lights again at about 2 s.
    // The second blink is measured from the start of the first, not from its end: a full second
    // after going dark would be 2.2 s, and the row at 2.1 s would then show frame 0.
    const Checkpoint table[] = {{0.95f, 0}, {1.06f, 1}, {1.14f, 1}, {1.26f, 0}, {1.95f, 0}, {2.1f, 1}, {2.3f, 0}};
    for (const Checkpoint& c : table) {
        while (TimerManager::fGameTime() - start < c.at) Frames(1);
        EXPECT_EQ(f.IndexOf(r->GetSprite()), c.frame) << "at " << c.at;
    }
    t->OnRoomExit();
    GameSeconds(3.0f);
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 0);
    t->OnPlayerRespawn();  // the next blink step runs at once
    EXPECT_EQ(f.IndexOf(r->GetSprite()), 1);
}

TEST_F(AnimationTest, PauseFreezesTimerAnimationsButNotTheAnyRateLoop) {
    SpriteSet f(4);
    GameObject* a = Object("Loop");
    auto* ra = Renderer(a);
    Add<Anim_LoopFrames>(a, [&](Anim_LoopFrames& c) {
        c.m_aAnimationFrames = f.pointers;
        c.m_fFPS = 30;
        c.m_bAutoStart = true;
    });
    GameObject* b = Object("AnyRate");
    auto* rb = Renderer(b);
    Add<Anim_LoopFrames_AnyFPS>(b, [&](Anim_LoopFrames_AnyFPS& c) { c.m_aAnimationFrames = f.pointers; });
    GameObject* c = Object("Flick");
    auto* rc = Renderer(c);
    auto* flick = Add<Anim_FlickFrameOnRequest>(c, [&](Anim_FlickFrameOnRequest& x) {
        x.m_gcFrame1 = f.pointers[0];
        x.m_gcFrame2 = f.pointers[1];
    });
    Frames(5);
    // Flicked just before the pause, so that its timer to go back is pending while game time
    // stands still.
    flick->FlickAnim();
    Pause();
    const eng::Sprite* heldLoop = ra->GetSprite();
    int anyRateChanges = 0;
    for (int i = 0; i < 60; ++i) {
        const eng::Sprite* before = rb->GetSprite();
        Frames(1);
        anyRateChanges += rb->GetSprite() != before;
        ASSERT_EQ(ra->GetSprite(), heldLoop);
        ASSERT_EQ(rc->GetSprite(), f.pointers[1]);
    }
    // One change in each of the 60 paused frames: this loop advances per rendered frame and takes
    // no notice of the game clock.
    EXPECT_EQ(anyRateChanges, 60);
    Resume();
    // Long enough for the flick to end and the loop to tick a few times. Take care when changing
    // it: a loop of four sprites shows the held one again after exactly four or eight ticks, which
    // would fail the next check.
    GameSeconds(0.2f);
    EXPECT_NE(ra->GetSprite(), heldLoop);
    EXPECT_EQ(rc->GetSprite(), f.pointers[0]);
}

TEST_F(AnimationTest, PlaybackSpeedFollowsTheGameTimeScale) {
    struct Player : eng::Component, IAnimationPlayback {
        // A speed no time scale here produces, so the 1.0 expected below can only come from a call
        // to SetPlaybackSpeed.
        float speed = -1;
        void SetPlaybackSpeed(float s) override { speed = s; }
    };
    GameObject* o = Object("Animated");
    auto* p = o->AddComponent<Player>();
    Add<AnimationPlaybackSpeed>(o);
    Frames(1);
    EXPECT_FLOAT_EQ(p->speed, 1.0f);
    TimerManager::SetGameTimeScale(0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    Pause();
    Frames(1);
    // A pause is passed on as speed 0, like any other scale.
    EXPECT_FLOAT_EQ(p->speed, 0.0f);
}

}  // namespace movement_test
