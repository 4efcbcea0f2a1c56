// Transforms: world pose through parents (translation, rotation about z, scale), re-parenting
// with and without keeping the world pose, and the hierarchy helpers.
#include "CoreTestKit.h"

namespace eng::test {
namespace {

// Absolute tolerance, in world units and in degrees alike; it absorbs the rounding of the sines,
// cosines and products behind a pose.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// One parent and child pair: the local poses to set and the world pose the child should end up
// with. Angles are in degrees about z.
struct PoseCase {
    const char* name;
    Vec3 parentPos;
    float parentDeg;
    Vec3 parentScale;
    Vec3 childLocal;
    float childDeg;
    Vec3 childWorld;
    float childWorldDeg;
};

// Takes WithParamInterface and not TestWithParam because WorldTest already brings in
// ::testing::Test, and a second copy of that base would be ambiguous.
class ChildPoseTest : public WorldTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ChildPoseTest, ChildWorldPoseComesFromTheParent) {
    const PoseCase& tc = GetParam();
    GameObject* parent = W().CreateObject("Parent");
    GameObject* child = W().CreateObject("Child");
    // Linked first, with false, so the local values written below are used exactly as given.
    child->transform().SetParent(parent, false);
    parent->transform().localPosition = tc.parentPos;
    parent->transform().localRotation = Quat::FromZDegrees(tc.parentDeg);
    parent->transform().localScale = tc.parentScale;
    child->transform().localPosition = tc.childLocal;
    child->transform().localRotation = Quat::FromZDegrees(tc.childDeg);

    // The parent's scale applies first, then its rotation, then its position. In RotatedAndScaled,
    // (1, 0) grows to (2, 0) and a quarter turn makes it (0, 2).
    ExpectNear(child->transform().Position(), tc.childWorld);
    EXPECT_NEAR(child->transform().RotationZ(), tc.childWorldDeg, kEps);
    // Runs the same steps backwards, so the child's world position must give back its local one.
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().Position()), tc.childLocal);

    // Setting the world pose back writes the matching local pose.
    child->transform().SetPosition(Vec3{5, -2, 0});
    // The parent still has its own offset, turn and scale here, so a setter that wrote the world
    // value straight into the local field would miss in the cases with a parent offset or turn.
    ExpectNear(child->transform().Position(), {5, -2, 0});
    child->transform().SetRotationZ(30);
    EXPECT_NEAR(child->transform().RotationZ(), 30, kEps);
}

// World angles are expected in the range -180 to 180: in Rotated180 the sum 180 + 10 = 190 comes
// back as -170. Scaled gives each axis its own factor, so (1, 1) becomes (2, 3), and the offset
// (1, 0) makes it (3, 3).
INSTANTIATE_TEST_SUITE_P(
    Poses, ChildPoseTest,
    ::testing::Values(PoseCase{"Translated", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0}, 0, {4, 6, 0}, 0},
                      PoseCase{"Rotated90", {1, 2, 0}, 90, {1, 1, 1}, {1, 0, 0}, 45, {1, 3, 0}, 135},
                      PoseCase{"Rotated180", {0, 0, 0}, 180, {1, 1, 1}, {2, 1, 0}, 10, {-2, -1, 0}, -170},
                      PoseCase{"Scaled", {1, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {3, 3, 0}, 0},
                      PoseCase{"RotatedAndScaled", {0, 0, 0}, 90, {2, 2, 1}, {1, 0, 0}, 0, {0, 2, 0}, 90},
                      PoseCase{"DepthKept", {0, 0, 5}, 0, {1, 1, 1}, {0, 0, -1}, 0, {0, 0, 4}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, GrandchildFollowsEveryAncestor) {
    GameObject* a = W().CreateObject("A");
    GameObject* b = W().CreateObject("B");
    GameObject* c = W().CreateObject("C");
    b->transform().SetParent(a, false);
    c->transform().SetParent(b, false);
    a->transform().localPosition = {10, 0, 0};
    a->transform().localRotation = Quat::FromZDegrees(90);
    b->transform().localPosition = {1, 0, 0};  // world (10, 1)
    b->transform().localRotation = Quat::FromZDegrees(90);
    c->transform().localPosition = {1, 0, 0};  // two quarter turns: points along -x
    ExpectNear(b->transform().Position(), {10, 1, 0});
    // The turns of a and b add up to 180 degrees, so c's local (1, 0) becomes (-1, 0) from b's
    // (10, 1).
    ExpectNear(c->transform().Position(), {9, 1, 0});
    EXPECT_NEAR(c->transform().RotationZ(), 180, kEps);
    ExpectNear(c->transform().Right(), {-1, 0, 0});
    EXPECT_EQ(c->transform().Root(), a);
    // The path starts below the object that is asked, so A's own name is not part of it.
    EXPECT_EQ(a->transform().Find("B/C"), c);
    EXPECT_EQ(a->transform().Find("B/Nope"), nullptr);

    // Moving the root carries the whole chain.
    a->transform().Translate({0, 5, 0});
    // The shift follows the world axes although the root is turned by 90 degrees: y goes from 1 to
    // 6. Along the root's own axes, x would have changed instead.
    ExpectNear(c->transform().Position(), {9, 6, 0});
}

TEST_F(WorldTest, ReparentKeepsWorldPoseOnlyWhenAsked) {
    GameObject* parent = W().CreateObject("Parent");
    parent->transform().localPosition = {2, 0, 0};
    parent->transform().localRotation = Quat::FromZDegrees(90);
    GameObject* kept = W().CreateObject("Kept");
    GameObject* local = W().CreateObject("Local");
    kept->transform().localPosition = {1, 1, 0};
    local->transform().localPosition = {1, 0, 0};
    for (GameObject* o : {kept, local}) o->transform().localRotation = Quat::FromZDegrees(10);
    // With true, the local pose is recomputed: a world angle of 10 under a parent turned by 90 is
    // a local angle of -80. With false, the local pose stays and the world pose changes.
    kept->transform().SetParent(parent, true);
    local->transform().SetParent(parent, false);

    ExpectNear(kept->transform().Position(), {1, 1, 0});
    EXPECT_NEAR(kept->transform().RotationZ(), 10, kEps);
    ExpectNear(local->transform().localPosition, {1, 0, 0});
    ExpectNear(local->transform().Position(), {2, 1, 0});  // (1, 0) turned a quarter, plus (2, 0)
    // The local 10 degrees now add to the parent's 90.
    EXPECT_NEAR(local->transform().RotationZ(), 100, kEps);
    EXPECT_EQ(parent->transform().ChildCount(), 2u);

    kept->transform().SetParent(nullptr, true);
    ExpectNear(kept->transform().Position(), {1, 1, 0});
    EXPECT_EQ(parent->transform().ChildCount(), 1u);
    // Kept was the first child; once it leaves, Local moves up to index 0.
    EXPECT_EQ(parent->transform().GetChild(0), local);
}

TEST_F(WorldTest, ObjectCannotBecomeItsOwnDescendantsChild) {
    LogCapture capture;
    GameObject* a = W().CreateObject("A");
    GameObject* b = W().CreateObject("B");
    b->transform().SetParent(a);
    // Would close a loop, as b already hangs below a, and any walk up to the root would then never
    // end. The call is refused and both parents stay as they were.
    a->transform().SetParent(b);
    EXPECT_EQ(a->transform().Parent(), nullptr);
    EXPECT_EQ(b->transform().Parent(), a);
    // An object as its own parent is the shortest such loop and is refused too.
    a->transform().SetParent(a);
    EXPECT_EQ(a->transform().Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("descendant"));
}

TEST(QuatTest, EulerAboutZMatchesFromZ) {
    // The angles stay inside -180 to 180, so ZDegrees can return them without wrapping.
    for (float deg : {-135.0f, -30.0f, 0.0f, 45.0f, 170.0f}) {
        Quat a = Quat::Euler(0, 0, deg), b = Quat::FromZDegrees(deg);
        EXPECT_NEAR(a.z, b.z, 1e-6f);
        EXPECT_NEAR(a.w, b.w, 1e-6f);
        EXPECT_NEAR(b.ZDegrees(), deg, 1e-3f);
        // Turning the x axis gives (cos, sin) of the angle, for 45 degrees about (0.707, 0.707),
        // which fixes positive angles as counter-clockwise.
        Vec3 r = b.Rotate({1, 0, 0});
        EXPECT_NEAR(r.x, std::cos(deg * kDeg2Rad), 1e-5f);
        EXPECT_NEAR(r.y, std::sin(deg * kDeg2Rad), 1e-5f);
        Vec3 back = b.Inverse().Rotate(r);
        EXPECT_NEAR(back.x, 1, 1e-5f);
        EXPECT_NEAR(back.y, 0, 1e-5f);
    }
}

}  // namespace
}  // namespace eng::test
