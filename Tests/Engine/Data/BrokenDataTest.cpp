// Broken scene and template data: every fault is one error naming the file, the object path,
// the component and the field with what was expected; nothing crashes, no hook runs and
// nothing half-built stays in the world.
#include "DataTestKit.h"

namespace eng::test {
namespace {

// BuildFromText gets the text directly, so this is just a label that error messages must repeat,
// with no file behind it.
constexpr const char* kFile = "broken.scene.json";

/// A scene whose first object is fine and whose "Holder/Kid" carries the given components.
std::string KidWith(const std::string& components) {
    // The argument is spliced in as raw JSON, so a case can also pass something that is not a
    // list, as ComponentsNotAList does. "Fine" is valid and comes first for two reasons: it would
    // be left behind by a loader that keeps what it built before the fault, and it is an existing
    // target for references and calls.
    return R"({"objects": [
  {"name": "Fine", "components": [{"type": "FieldBag"}]},
  {"name": "Holder", "children": [{"name": "Kid", "components": )" +
           components + "}]}]}";
}
/// Same, with the whole "Kid" node given.
std::string KidNode(const std::string& node) {
    // Because the whole node is replaced, a case can break the object's own keys, such as layer,
    // scale or children, or pass something that is not an object at all, such as 42.
    return R"({"objects": [
  {"name": "Fine", "components": [{"type": "FieldBag"}]},
  {"name": "Holder", "children": [)" +
           node + "]}]}";
}

/// `levels` objects, each the only child of the one before.
std::string Nest(int levels) {
    // Nest(2) gives {"name": "N", "children": [{"name": "N", "children": [{"name": "Leaf"}]}]}, so
    // the text holds levels + 1 objects. Nest(0) is the leaf alone.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        // Each round opens one brace and one bracket. The matching "]}" is the same for every
        // level, so the closers can simply be collected and appended after the leaf.
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "Leaf"})" + close;
}

// One faulty text with what its error has to say. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    // The complete scene text, not just the faulty part; mostly built by KidWith or KidNode.
    std::string text;
    std::vector<std::string> mentions;  // every fragment must appear in the error
};

// DataTest already supplies the test base class, so only the parameter interface is added.
class BrokenSceneTest : public DataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, ErrorNamesTheSpotAndNothingStays) {
    const BrokenCase& tc = GetParam();
    Scene* s = W().CreateScene("Broken");
    // Counted after the scene is made and before the build, so any difference later comes from
    // objects the build created.
    const size_t liveBefore = EntityRegistry::LiveCount();
    std::string error;
    // Failure is reported twice over: the return value is false and error holds the message that
    // the fragments are looked up in.
    EXPECT_FALSE(SceneLoader::BuildFromText(*s, tc.text, kFile, error));
    // Each fragment is searched for on its own, so the wording between them and their order may
    // change without breaking a case. A missing fragment does not stop the loop, so one run lists
    // them all.
    for (const std::string& m : tc.mentions)
        EXPECT_NE(error.find(m), std::string::npos) << "missing '" << m << "' in: " << error;
    // Even "Fine", which has no fault of its own, must be gone: a scene loads completely or not at
    // all.
    EXPECT_EQ(s->ObjectCount(), 0u) << error;
    // The registry counts objects beyond this scene, so it also catches one that was detached from
    // the scene but never freed.
    EXPECT_EQ(EntityRegistry::LiveCount(), liveBefore);
    // The FieldBag on "Fine" is valid and is read before the fault, so hooks may only run once the
    // whole file has been accepted. A hook run earlier could have effects that removing the
    // objects does not undo.
    EXPECT_EQ(FieldBag::s_iCreates, 0) << "no hook runs for a file that fails";
    // The world goes on as before.
    W().RunFrame(kFrame, false);
    // Checked again after a frame, in case something left over from the failed build was still
    // waiting to be added.
    EXPECT_EQ(s->ObjectCount(), 0u);
}

// Where a field of Holder/Kid's FieldBag is wrong, the error names all four parts.
std::vector<std::string> KidField(const std::string& field, const std::string& what) {
    // KidField("m_iCount", "out of range") yields broken.scene.json, object 'Holder/Kid',
    // component 'FieldBag', field 'm_iCount' and out of range. It fits faults in FieldBag alone;
    // cases about other components or about the object itself list their fragments by hand.
    return {kFile, "object 'Holder/Kid'", "component 'FieldBag'", "field '" + field + "'", what};
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"UnknownComponentClass",
                   KidWith(R"([{"type": "NoSuchThing"}])"),
                   {kFile, "object 'Holder/Kid'", "NoSuchThing", "unknown component class"}},
        BrokenCase{"UnknownField", KidWith(R"([{"type": "FieldBag", "m_iNope": 1}])"),
                   KidField("m_iNope", "unknown field")},
        BrokenCase{"IntGivenText", KidWith(R"([{"type": "FieldBag", "m_iCount": "three"}])"),
                   KidField("m_iCount", "expected a whole number, got \"three\"")},
        BrokenCase{"IntGivenFraction", KidWith(R"([{"type": "FieldBag", "m_iCount": 1.5}])"),
                   KidField("m_iCount", "expected a whole number")},
        BrokenCase{"IntOutOfRange", KidWith(R"([{"type": "FieldBag", "m_iCount": 5000000000}])"),
                   KidField("m_iCount", "out of range")},
        BrokenCase{"UnsignedGivenNegative", KidWith(R"([{"type": "FieldBag", "m_uFlags": -1}])"),
                   KidField("m_uFlags", "non-negative")},
        BrokenCase{"FloatGivenBool", KidWith(R"([{"type": "FieldBag", "m_fSpeed": true}])"),
                   KidField("m_fSpeed", "expected a number")},
        BrokenCase{"BoolGivenText", KidWith(R"([{"type": "FieldBag", "m_bArmed": "yes"}])"),
                   KidField("m_bArmed", "expected true or false")},
        BrokenCase{"TextGivenNumber", KidWith(R"([{"type": "FieldBag", "m_sLabel": 3}])"),
                   KidField("m_sLabel", "expected a text")},
        BrokenCase{"EnumGivenName", KidWith(R"([{"type": "FieldBag", "m_eMood": "angry"}])"),
                   KidField("m_eMood", "enumeration")},
        BrokenCase{"Vec2TooShort", KidWith(R"([{"type": "FieldBag", "m_vOffset": [1]}])"),
                   KidField("m_vOffset", "expected a list of 2 numbers")},
        BrokenCase{"Vec3UnknownKey", KidWith(R"([{"type": "FieldBag", "m_vSpot": {"w": 1}}])"),
                   KidField("m_vSpot", "numbers")},
        BrokenCase{"ColorBadHexDigit", KidWith(R"([{"type": "FieldBag", "m_cTint": "#12345g"}])"),
                   KidField("m_cTint", "#RRGGBB")},
        BrokenCase{"ColorSignedHex", KidWith(R"([{"type": "FieldBag", "m_cTint": "#-1-1-1"}])"),
                   KidField("m_cTint", "#RRGGBB")},
        BrokenCase{"ColorTooShort", KidWith(R"([{"type": "FieldBag", "m_cTint": "#fff"}])"),
                   KidField("m_cTint", "#RRGGBB")},
        BrokenCase{"ColorListTooLong", KidWith(R"([{"type": "FieldBag", "m_cGlow": [1, 1, 1, 1, 1]}])"),
                   KidField("m_cGlow", "[r, g, b, a]")},
        BrokenCase{"ListItemWrong", KidWith(R"([{"type": "FieldBag", "m_aiSteps": [1, "x"]}])"),
                   KidField("m_aiSteps", "item 1: expected a whole number")},
        BrokenCase{"ListGivenNumber", KidWith(R"([{"type": "FieldBag", "m_aiSteps": 4}])"),
                   KidField("m_aiSteps", "expected a list")},
        BrokenCase{"RefBadPath", KidWith(R"([{"type": "FieldBag", "m_goTarget": {"ref": "Holder/Nobody"}}])"),
                   KidField("m_goTarget", "no object at path 'Holder/Nobody'")},
        BrokenCase{"RefInListBadPath",
                   KidWith(R"([{"type": "FieldBag", "m_agoWaypoints": [{"ref": "Fine"}, {"ref": "Gone"}]}])"),
                   KidField("m_agoWaypoints", "no object at path 'Gone'")},
        BrokenCase{"RefGivenPlainText", KidWith(R"([{"type": "FieldBag", "m_goTarget": "Fine"}])"),
                   KidField("m_goTarget", "expected {\"ref\"")},
        BrokenCase{"RefToObjectWithoutTheComponent",
                   KidWith(R"([{"type": "FieldBag", "m_gcCounter": {"ref": "Fine"}}])"),
                   KidField("m_gcCounter", "has no component")},
        BrokenCase{"MissingTemplateField",
                   KidWith(R"([{"type": "FieldBag", "m_goBulletPrefab": {"prefab": "NoSuchTemplate"}}])"),
                   KidField("m_goBulletPrefab", "no template named 'NoSuchTemplate'")},
        BrokenCase{"TemplateFieldGivenText", KidWith(R"([{"type": "FieldBag", "m_goBulletPrefab": "Shot"}])"),
                   KidField("m_goBulletPrefab", "expected {\"prefab\"")},
        BrokenCase{
            "CallToUnknownOperation",
            KidWith(
                R"([{"type": "FieldBag", "m_onPoke": [{"target": "Fine", "component": "Counter", "call": "Explode"}]}])"),
            KidField("m_onPoke", "no operation 'Explode'")},
        BrokenCase{
            "CallToUnknownClass",
            KidWith(R"([{"type": "FieldBag", "m_onPoke": [{"target": "Fine", "component": "Nope", "call": "Ping"}]}])"),
            KidField("m_onPoke", "unknown component class 'Nope'")},
        BrokenCase{
            "CallTargetMissing",
            KidWith(
                R"([{"type": "FieldBag", "m_onPoke": [{"target": "Nowhere", "component": "Counter", "call": "Ping"}]}])"),
            KidField("m_onPoke", "no object at path 'Nowhere'")},
        BrokenCase{
            "CallTargetLacksComponent",
            KidWith(
                R"([{"type": "FieldBag", "m_onPoke": [{"target": "Fine", "component": "Counter", "call": "Ping"}]}])"),
            KidField("m_onPoke", "has no component 'Counter'")},
        BrokenCase{
            "CallArgIsAList",
            KidWith(
                R"([{"type": "FieldBag", "m_onPoke": [{"target": "Fine", "component": "Counter", "call": "Add", "arg": [1]}]}])"),
            KidField("m_onPoke", "\"arg\"")},
        BrokenCase{"EnabledNotBool", KidWith(R"([{"type": "FieldBag", "enabled": "no"}])"),
                   KidField("enabled", "true or false")},
        BrokenCase{"ComponentWithoutType", KidWith(R"([{"m_iCount": 1}])"), {kFile, "object 'Holder/Kid'", "\"type\""}},
        BrokenCase{"ComponentsNotAList", KidWith(R"({"type": "FieldBag"})"), {kFile, "object 'Holder/Kid'", "list"}},
        BrokenCase{"UnknownObjectKey",
                   KidNode(R"({"name": "Kid", "colour": "red"})"),
                   {kFile, "object 'Holder/Kid'", "unknown key 'colour'"}},
        BrokenCase{
            "LayerOutOfRange", KidNode(R"({"name": "Kid", "layer": 40})"), {kFile, "object 'Holder/Kid'", "layer"}},
        BrokenCase{"PositionNotNumbers",
                   KidNode(R"({"name": "Kid", "position": ["a", 1]})"),
                   {kFile, "object 'Holder/Kid'", "position"}},
        BrokenCase{"ObjectIsNotAnObject", KidNode(R"(42)"), {kFile, "expected an object"}},
        BrokenCase{"MissingTemplateInstance",
                   KidNode(R"({"prefab": "NoSuchTemplate", "name": "Kid"})"),
                   {kFile, "object 'Holder/Kid'", "no template named 'NoSuchTemplate'"}},
        BrokenCase{"BrokenTemplateInstance",
                   KidNode(R"({"prefab": "BrokenTurret", "name": "Kid"})"),
                   {kFile, "object 'Holder/Kid'", "BrokenTurret.prefab.json", "object 'BrokenTurret/Barrel'",
                    "component 'Aimer'", "field 'm_fTurnSpeed'", "expected a number, got \"fast\""}},
        BrokenCase{"BrokenTemplateInstanceAtTheTop",
                   R"({"objects": [{"name": "Fine", "components": [{"type": "FieldBag"}]},
                                   {"prefab": "BrokenTurret", "name": "Top"}]})",
                   {kFile, "object 'Top'", "BrokenTurret.prefab.json", "field 'm_fTurnSpeed'"}},
        BrokenCase{
            "TemplateInstanceOverrideWrong",
            KidNode(R"({"prefab": "Turret", "name": "Kid", "components": [{"type": "Aimer", "m_fTurnSpeed": "x"}]})"),
            {kFile, "object 'Holder/Kid'", "component 'Aimer'", "field 'm_fTurnSpeed'"}},
        BrokenCase{
            "TemplateInstanceBadRef",
            KidNode(
                R"({"prefab": "Turret", "name": "Kid", "components": [{"type": "Aimer", "m_goOutside": {"ref": "Far"}}]})"),
            {kFile, "object 'Holder/Kid'", "field 'm_goOutside'", "'Far'"}},
        // Numbers the game cannot use stop the load where they are written.
        BrokenCase{"NumberTooLargeForADouble",
                   "{\"objects\": [\n  {\"name\": \"A\",\n   \"position\": [1e999, 0]}\n]}",
                   {std::string(kFile) + ":3", "not valid JSON", "number overflow"}},
        BrokenCase{"FloatBeyondEveryField", KidWith(R"([{"type": "FieldBag", "m_fSpeed": 1e7}])"),
                   KidField("m_fSpeed", "expected a number from -1000000 to 1000000, got 10000000")},
        BrokenCase{"FloatTooLargeForAFloat", KidWith(R"([{"type": "FieldBag", "m_fSpeed": 1e300}])"),
                   KidField("m_fSpeed", "expected a number from -1000000 to 1000000")},
        BrokenCase{"VectorItemBeyondEveryField", KidWith(R"([{"type": "FieldBag", "m_vSpot": [0, -2e6]}])"),
                   KidField("m_vSpot", "got -2000000")},
        BrokenCase{"FieldBelowItsRange", KidWith(R"([{"type": "FieldBag", "m_fRadius": 0}])"),
                   KidField("m_fRadius", "expected a number from 0.01 to 10, got 0")},
        BrokenCase{"FieldAboveItsRange", KidWith(R"([{"type": "FieldBag", "m_fRadius": 10.5}])"),
                   KidField("m_fRadius", "expected a number from 0.01 to 10, got 10.5")},
        BrokenCase{"ListItemOutsideItsRange",
                   KidWith(R"([{"type": "FieldBag", "m_avCorners": [[0, 0], [1, 0], [0, 6]]}])"),
                   KidField("m_avCorners", "item 2: expected a number from -5 to 5, got 6")},
        BrokenCase{"ListTooShort", KidWith(R"([{"type": "FieldBag", "m_avCorners": [[0, 0], [1, 0]]}])"),
                   KidField("m_avCorners", "expected a list of 3 to 4 items, got 2")},
        BrokenCase{"EnumOutsideItsValues", KidWith(R"([{"type": "FieldBag", "m_eMood": 6}])"),
                   KidField("m_eMood", "enumeration value) from 0 to 5, got 6")},
        BrokenCase{"EnumNegative", KidWith(R"([{"type": "FieldBag", "m_eMood": -1}])"),
                   KidField("m_eMood", "from 0 to 5, got -1")},
        BrokenCase{"EnumWithoutNamesGivenText", KidWith(R"([{"type": "FieldBag", "m_eMood": "_CALM"}])"),
                   KidField("m_eMood", "expected a whole number (enumeration value) from 0 to 5, got \"_CALM\"")},
        BrokenCase{"EnumUnknownName",
                   KidWith(R"([{"type": "SignalLamp", "m_eSignal": "_BLUE"}])"),
                   {kFile, "object 'Holder/Kid'", "component 'SignalLamp'", "field 'm_eSignal'",
                    "unknown name \"_BLUE\" (expected _RED, _AMBER or _GREEN)"}},
        BrokenCase{"EnumNameInTheWrongCase",
                   KidWith(R"([{"type": "SignalLamp", "m_eSignal": "_green"}])"),
                   {"field 'm_eSignal'", "unknown name \"_green\""}},
        BrokenCase{"EnumNumberBeyondTheNames",
                   KidWith(R"([{"type": "SignalLamp", "m_eSignal": 3}])"),
                   {"field 'm_eSignal'", "expected a whole number (enumeration value) from 0 to 2, got 3"}},
        BrokenCase{"EnumListItemUnknown",
                   KidWith(R"([{"type": "SignalLamp", "m_aeSequence": ["_RED", "_PURPLE"]}])"),
                   {"field 'm_aeSequence'", "item 1: unknown name \"_PURPLE\""}},
        BrokenCase{"ColorChannelAboveOne", KidWith(R"([{"type": "FieldBag", "m_cGlow": [1, 2, 1]}])"),
                   KidField("m_cGlow", "[r, g, b, a] in 0..1")},
        BrokenCase{
            "CallArgTooLarge",
            KidWith(
                R"([{"type": "FieldBag", "m_onPoke": [{"target": "Fine", "component": "Counter", "call": "Add", "arg": 1e20}]}])"),
            KidField("m_onPoke", "\"arg\": expected a number from -1000000")},
        BrokenCase{
            "CallWithUnknownKey",
            KidWith(
                R"([{"type": "FieldBag", "m_onPoke": [{"target": "Fine", "component": "Counter", "call": "Ping", "agr": 1}]}])"),
            KidField("m_onPoke", "unknown key 'agr'")},
        BrokenCase{"PositionFarOutside",
                   KidNode(R"({"name": "Kid", "position": [20000, 0]})"),
                   {kFile, "object 'Holder/Kid'", "\"position\": expected a number from -10000 to 10000, got 20000"}},
        BrokenCase{
            "ScaleZero",
            KidNode(R"({"name": "Kid", "scale": 0})"),
            {kFile, "object 'Holder/Kid'", "\"scale\": expected sizes from 0.001 to 1000 (negative mirrors), got 0"}},
        BrokenCase{"ScaleHuge",
                   KidNode(R"({"name": "Kid", "scale": [1, -5000]})"),
                   {kFile, "object 'Holder/Kid'", "\"scale\"", "got -5000"}},
        BrokenCase{"RotationNotFinite",
                   KidNode(R"({"name": "Kid", "rotation": 1e30})"),
                   {kFile, "object 'Holder/Kid'", "\"rotation\": expected a number from -1000000"}},
        BrokenCase{"ObjectsNestTooDeep", KidNode(Nest(70)), {kFile, "objects nest more than 64 deep"}},
        BrokenCase{"TemplateHoldingItself",
                   KidNode(R"({"prefab": "Ouroboros", "name": "Kid"})"),
                   {kFile, "object 'Holder/Kid'", "templates nest more than 16 deep", "'Ouroboros'"}},
        BrokenCase{"JsonSyntaxError",
                   "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\"}\n  {\"name\": \"C\"}\n]}",
                   {std::string(kFile) + ":4", "not valid JSON"}},
        BrokenCase{
            "JsonCutShort", "{\"objects\": [\n  {\"name\": \"A\"", {std::string(kFile) + ":2", "not valid JSON"}},
        BrokenCase{"TopLevelIsAList", "[]", {kFile, "expected {\"objects\""}},
        BrokenCase{"ChildrenNotAList",
                   KidNode(R"({"name": "Kid", "children": {}})"),
                   {kFile, "object 'Holder/Kid'", "\"children\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the same kind of fault through the world: the scene is loaded by name, and the loader's
// message has to arrive unshortened as the fatal reason.
TEST_F(DataTest, BrokenSceneFileRefusesToLoadAndSaysWhy) {
    LogCapture capture;
    EXPECT_EQ(W().LoadSceneNow("Broken"), nullptr);
    const std::string& why = W().FatalReason();
    // The fragments cover file, object, component, field and the value found, so no part may be
    // lost between the loader and the world.
    for (const char* m : {"Broken.scene.json", "object 'Holder/Bad'", "component 'FieldBag'", "field 'm_fSpeed'",
                          "expected a number, got \"quick\""})
        EXPECT_NE(why.find(m), std::string::npos) << m << " in: " << why;
    EXPECT_TRUE(W().QuitRequested());
    // The scene has to be registered nowhere after the failure, or a later lookup by name would
    // return an empty one.
    EXPECT_EQ(W().GetSceneByName("Broken"), nullptr);
    // "Fine" should leave no trace; the search includes inactive objects, so one that was built
    // but not yet switched on would also show.
    EXPECT_EQ(W().FindIncludingInactive("Fine"), nullptr);
    EXPECT_EQ(FieldBag::s_iCreates, 0);
}

TEST_F(DataTest, MissingSceneFileSaysWhichFile) {
    LogCapture capture;
    EXPECT_EQ(W().LoadSceneNow("NoSuchScene"), nullptr);
    // The scene name gets the ending .scene.json, and that full file name is in the message, so a
    // misspelt name can be recognised.
    EXPECT_NE(W().FatalReason().find("NoSuchScene.scene.json: cannot open file"), std::string::npos)
        << W().FatalReason();
}

TEST_F(DataTest, BrokenTemplateInstantiatesNothingAndStopsTheGameSayingWhere) {
    // Gives the objects below an active scene to go into, which also makes the object count
    // further down meaningful.
    W().CreateScene("Main");
    LogCapture capture;
    // Taken before Parent is made, which is why the count expected later is one higher.
    const size_t liveBefore = EntityRegistry::LiveCount();
    GameObject* parent = W().CreateObject("Parent");
    // Both forms of Instantiate are tried, by position and by parent, as each must return null and
    // clean up after itself.
    EXPECT_EQ(Instantiate(Prefab::Load("BrokenTurret"), {0, 0, 0}), nullptr);
    EXPECT_EQ(Instantiate(Prefab::Load("BrokenTurret"), parent), nullptr);
    // The fault sits in a child of the template, so its root may already have been attached to
    // Parent when the error was found; it must be detached again.
    EXPECT_EQ(parent->transform().ChildCount(), 0u);
    // The one object is Parent.
    EXPECT_EQ(W().ActiveScene()->ObjectCount(), 1u);
    EXPECT_EQ(EntityRegistry::LiveCount(), liveBefore + 1);
    // Play stops with the first failure as its one reason (the app prints it as it exits).
    EXPECT_TRUE(W().QuitRequested());
    EXPECT_EQ(W().ExitCode(), 2);
    // The prefix tells which call failed, and the rest tells where in the template. The object
    // path starts at the template's own root, 'BrokenTurret/Barrel', and does not mention Parent.
    EXPECT_NE(W().FatalReason().find("Instantiate 'BrokenTurret': "), std::string::npos) << W().FatalReason();
    EXPECT_NE(W().FatalReason().find(
                  "BrokenTurret.prefab.json: object 'BrokenTurret/Barrel', component 'Aimer', field 'm_fTurnSpeed'"),
              std::string::npos)
        << W().FatalReason();
    // A capture is active for both failures, so a log line from either would be counted.
    EXPECT_EQ(capture.Count("m_fTurnSpeed"), 0) << "not logged as well";
    // Asking the game to quit normally afterwards keeps the failure's exit code.
    W().RequestQuit(0);
    // A later request with 0 must not overwrite the 2, or a failed run would look successful to
    // whatever started the program.
    EXPECT_EQ(W().ExitCode(), 2);
    // A good template still works afterwards.
    EXPECT_NE(Instantiate(Prefab::Load("Turret"), {0, 0, 0}), nullptr);
}

TEST_F(DataTest, ATemplateThatMakesItselfAsItIsMadeStopsTheGameInsteadOfTheStack) {
    W().CreateScene("Main");
    // The result is not checked: what counts is that the call returns at all. Without a depth
    // limit, each copy would make the next until the stack ran out.
    Instantiate(Prefab::Load("SelfMaker"), {0, 0, 0});
    EXPECT_EQ(W().ExitCode(), 2);
    // The limit counts templates being made inside one another, not templates made in total, so
    // many made one after the other are not affected.
    EXPECT_NE(W().FatalReason().find("Instantiate 'SelfMaker': templates made while being made, more than 32 deep"),
              std::string::npos)
        << W().FatalReason();
    // An upper bound, not an exact count: it allows one object for each of the 32 levels plus one
    // more, and fails if the chain went on past the limit.
    EXPECT_LE(W().ActiveScene()->ObjectCount(), 33u);
}

TEST_F(DataTest, BrokenTemplateTextIsRejected) {
    std::string error;
    // The list opened on the second line is closed by a brace, so parsing fails there. A template
    // from text has no file, so the error gives its name in angle brackets, followed by the line:
    // <template Bad>:2.
    EXPECT_EQ(SceneLoader::AddTemplateFromText("Bad", "{\"name\": \"Bad\",\n \"components\": [}", error), nullptr);
    EXPECT_NE(error.find("<template Bad>:2"), std::string::npos) << error;
    // The rejected text must not be stored under its name. Loading it still returns a handle,
    // which has to be asked with IsValid.
    EXPECT_FALSE(Prefab::Load("Bad").IsValid());
}

}  // namespace
}  // namespace eng::test
