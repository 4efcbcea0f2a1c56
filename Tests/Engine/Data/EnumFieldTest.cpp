// Enumeration fields by name: a file that names a value and an older one that gives its number
// make the same component; the tables behind the names answer both ways.
#include "DataTestKit.h"

namespace eng::test {
namespace {

std::string LampWith(const std::string& fields) {
    return R"({"objects": [{"name": "Lamp", "components": [{"type": "SignalLamp", )" + fields + "}]}]}";
}

struct SignalCase {
    const char* name;
    std::string byName, byNumber;
    ESignal signal;
    std::vector<ESignal> sequence;
};

class EnumFieldTest : public DataTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    SignalLamp* Load(const std::string& fields) {
        Scene* s = W().CreateScene(std::string("Lamp") + std::to_string(m_loads++));
        std::string error;
        EXPECT_TRUE(SceneLoader::BuildFromText(*s, LampWith(fields), "lamp.scene.json", error)) << error;
        return Get<SignalLamp>(s, "Lamp");
    }
    int m_loads = 0;
};

TEST_P(EnumFieldTest, NameAndNumberMakeTheSameComponent) {
    const SignalCase& c = GetParam();
    SignalLamp* named = Load(c.byName);
    SignalLamp* numbered = Load(c.byNumber);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(named->m_eSignal, c.signal);
    EXPECT_EQ(numbered->m_eSignal, c.signal);
    EXPECT_EQ(named->m_aeSequence, c.sequence);
    EXPECT_EQ(numbered->m_aeSequence, c.sequence);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EnumFieldTest,
    ::testing::Values(SignalCase{"First", R"("m_eSignal": "_RED")", R"("m_eSignal": 0)", ESignal::_RED, {}},
                      SignalCase{"Last", R"("m_eSignal": "_GREEN")", R"("m_eSignal": 2)", ESignal::_GREEN, {}},
                      SignalCase{"List",
                                 R"("m_eSignal": "_AMBER", "m_aeSequence": ["_GREEN", "_AMBER", "_RED"])",
                                 R"("m_eSignal": 1, "m_aeSequence": [2, 1, 0])",
                                 ESignal::_AMBER,
                                 {ESignal::_GREEN, ESignal::_AMBER, ESignal::_RED}},
                      SignalCase{"MixedList",
                                 R"("m_aeSequence": ["_GREEN", 0])",
                                 R"("m_aeSequence": [2, "_RED"])",
                                 ESignal::_RED,
                                 {ESignal::_GREEN, ESignal::_RED}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnumNames, WriteGivesTheNameTheReaderTakes) {
    for (ESignal s : {ESignal::_RED, ESignal::_AMBER, ESignal::_GREEN}) {
        const Json written = FieldCodec<ESignal>::Write(s);
        ASSERT_TRUE(written.is_string());
        ESignal back = ESignal::_RED;
        EXPECT_TRUE(EnumFromName(written.get<std::string>(), back));
        EXPECT_EQ(back, s);
    }
    EXPECT_EQ(FieldCodec<ESignal>::Write(static_cast<ESignal>(7)), Json(7)) << "a value without a name stays a number";
    EXPECT_EQ(FieldCodec<EMood>::Write(EMood::_SCARED), Json(5)) << "an enumeration without names writes numbers";
}

TEST(EnumNames, FieldsListTheirNamesForTheRewriteTool) {
    const ComponentType* lamp = ComponentRegistry::Get().Find("SignalLamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->FindField("m_eSignal")->enumShape, Json({"_RED", "_AMBER", "_GREEN"}));
    EXPECT_EQ(lamp->FindField("m_aeSequence")->enumShape, Json({{"each", {"_RED", "_AMBER", "_GREEN"}}}));
    const ComponentType* bag = ComponentRegistry::Get().Find("FieldBag");
    EXPECT_TRUE(bag->FindField("m_eMood")->enumShape.is_null());
    EXPECT_TRUE(bag->FindField("m_iCount")->enumShape.is_null());
}

}  // namespace
}  // namespace eng::test
