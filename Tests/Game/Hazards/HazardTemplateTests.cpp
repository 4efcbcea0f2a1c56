// Every shipped hazard and door template loads and builds without a complaint.
#include <string>

#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/NPC/Behaviour_FloatingLaser.h"
#include "Game/NPC/RotatingLaserBeam.h"
#include "Game/Transforms/SwarmController.h"
#include "Game/Transforms/SwarmMovement.h"
#include "HazardsTestWorld.h"

namespace hazardstest {
namespace {

using HazardTemplateTest = HazardsWorld;

// Accepts null, so a template that fails to build is reported as a failed check under its name
// instead of a crash. With no captures, its address fits the plain function pointer in the case
// table.
template <class T>
bool Carries(const eng::GameObject* o) {
    return o && o->GetComponent<T>() != nullptr;
}

TEST_F(HazardTemplateTest, EveryHazardAndDoorTemplateBuildsWithItsComponents) {
    GAssert::SetReportFailures(true);  // a missing piece of wiring shows as a warning
    struct Case {
        const char* name;
        bool (*check)(const eng::GameObject*);
    };
    const Case cases[] = {
        {"Doorway_North", &Carries<Doorway>},
        {"Doorway_East", &Carries<Doorway>},
        {"Doorway_South", &Carries<Doorway>},
        {"Doorway_West", &Carries<Doorway>},
        {"Hazard_RotatingLaser", &Carries<RotatingLaserBeam>},
        {"Enemy_FloatingLaser", &Carries<Behaviour_FloatingLaser>},
        {"Hazard_TimedBarrier", &Carries<TimedLaserBarrier>},
        {"Hazard_Swarm", &Carries<SwarmController>},
        {"Hazard_SwarmBlob", &Carries<SwarmMovement>},
        {"Hazard_LaserEnd", [](const eng::GameObject* o) { return o != nullptr; }},
    };
    for (const Case& c : cases) {
        // The log is emptied before the template is built, so lines from building it count against
        // this case and not those of the case before. It is read only after a frame, so complaints
        // from the first update count too.
        log.Clear();
        eng::GameObject* o = Instance(c.name);
        EXPECT_TRUE(c.check(o)) << c.name;
        Frame();
        for (const auto& [level, line] : log.Lines()) EXPECT_EQ(level, eng::LogLevel::Info) << c.name << ": " << line;
    }
}

TEST_F(HazardTemplateTest, TheRotatingLaserTemplateSweepsAndGlows) {
    eng::GameObject* o = Instance("Hazard_RotatingLaser", {0.0f, 0.5f, 0.0f});
    auto* beam = o->GetComponent<RotatingLaserBeam>();
    beam->OnRoomEnter();
    // The warning runs its full length first; the 30 extra frames put the beam half a second into
    // its sweep.
    Frame(Frames(LaserWindUp::s_fDuration) + 30);
    const eng::LineRenderer* line = beam->m_gcLineRenderer.Get();
    EXPECT_TRUE(line->Enabled());
    EXPECT_TRUE(line->additive);
    EXPECT_GT(line->glowWidth, 0.0f);
    EXPECT_FLOAT_EQ(line->startWidth, RotatingLaserBeam::s_fBeamWidth);
    // Measured from the emitter at (0, 0.5), so this is the beam's length; a collapsed beam would
    // give 0.
    EXPECT_GT((beam->BeamEnd().xy() - eng::Vec2{0.0f, 0.5f}).Length(), 1.0f);
    // The end-point sizzle sits where the beam ends.
    ASSERT_TRUE(beam->m_goEndPointParticles);
    EXPECT_LT((beam->m_goEndPointParticles->transform().Position().xy() - beam->BeamEnd().xy()).Length(), 1e-4f);
    // No frame runs between this call and the check, so leaving the room must hide the sizzle at
    // once.
    beam->OnRoomExit();
    EXPECT_FALSE(beam->m_goEndPointParticles->ActiveSelf());
}

}  // namespace
}  // namespace hazardstest
