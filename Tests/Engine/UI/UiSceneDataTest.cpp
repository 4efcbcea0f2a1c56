// Screens are scene data: every widget field, neighbour and handler comes from the file.
#include "Engine/Data/SceneLoader.h"
#include "Engine/UI/UIEventSystem.h"
#include "UiTestFixture.h"

namespace eng::uitest {

// Stands at the receiving end of the menu's handlers and keeps what they pass on, so that a test
// can tell whether a call named in the scene text reached its method. volume starts at -1, outside
// the slider's 0 to 1, and bloom keeps the calls in order, which also shows how many there were.
class UiProbe : public Component {
public:
    int plays = 0;
    float volume = -1;
    std::vector<bool> bloom;
    void OnPlay() { ++plays; }
    void OnVolume(float v) { volume = v; }
    void OnBloom(bool on) { bloom.push_back(on); }
    // The names given here are the ones the scene text uses under "call", so the two must match.
    static void Describe(Fields<UiProbe>& f) {
        f.Operation("OnPlay", &UiProbe::OnPlay);
        f.Operation("OnVolume", &UiProbe::OnVolume);
        f.Operation("OnBloom", &UiProbe::OnBloom);
    }
};
ENG_REGISTER_COMPONENT(UiProbe)

namespace {

// Play names Menu/Volume as its neighbour before Volume appears in the text, so a reference may
// point to an object further down.
const char* kMenu = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "Canvas", "sortOrder": 2 }, { "type": "UiProbe" } ],
    "children": [
      { "name": "Play", "components": [
          { "type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, -20], "size": [80, 16] },
          { "type": "UIImage", "color": "#203040" },
          { "type": "Button", "selectOnDown": { "ref": "Menu/Volume" }, "selectedColor": [1, 1, 0, 1],
            "onClick": [ { "target": "Menu", "component": "UiProbe", "call": "OnPlay" } ] } ],
        "children": [
          { "name": "Label", "components": [
              { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
              { "type": "UIText", "text": "PLAY", "font": "spleen-6x12", "pixelSize": 12,
                "alignH": "center", "alignV": "middle" } ] } ] },
      { "name": "Volume", "components": [
          { "type": "UIRect", "size": [100, 8] },
          { "type": "CanvasGroup", "alpha": 0.5 },
          { "type": "Slider", "value": 0.5, "keyStep": 0.25,
            "onValueChanged": [ { "target": "Menu", "component": "UiProbe", "call": "OnVolume" } ] } ] },
      { "name": "Bloom", "components": [
          { "type": "UIRect", "anchoredPosition": [0, -30], "size": [12, 12] },
          { "type": "Toggle", "isOn": true, "navigation": "automatic",
            "onValueChanged": [ { "target": "Menu", "component": "UiProbe", "call": "OnBloom" } ] } ] },
      { "name": "Input", "components": [ { "type": "UIEventSystem", "firstSelected": { "ref": "Menu/Play" } } ] }
    ] } ] })";

TEST_F(UiTest, AMenuFromDataNavigatesAndCallsItsHandlers) {
    Scene* scene = world.CreateScene("Menu");
    std::string error;
    ASSERT_TRUE(SceneLoader::BuildFromText(*scene, kMenu, "Menu.scene.json", error)) << error;
    GameObject* menu = world.Find("Menu");
    ASSERT_NE(menu, nullptr);
    auto* probe = menu->GetComponent<UiProbe>();

    // The event system picks Play during a frame, so one has to run before the selection is read.
    Frame();
    ASSERT_NE(ui.Selected(), nullptr);
    EXPECT_EQ(ui.Selected()->gameObject()->name, "Play") << "the event system's first element";
    // The top centre of the box hangs 20 px below the top centre of the screen: x is 192 - 80 / 2
    // = 152.
    EXPECT_EQ(menu->transform().Find("Play")->GetComponent<UIRect>()->ScreenRect(), (Rect{152, 20, 80, 16}));

    Submit();
    EXPECT_EQ(probe->plays, 1);
    // Down goes through the neighbour set in the data. Right then changes the slider by its
    // keyStep, 0.5 + 0.25 = 0.75, and the next down finds Bloom by position, as Volume names no
    // neighbour.
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected()->gameObject()->name, "Volume");
    Navigate(1, 0);
    EXPECT_FLOAT_EQ(probe->volume, 0.75f);
    Navigate(0, -1);
    EXPECT_EQ(ui.Selected()->gameObject()->name, "Bloom");
    Submit();
    EXPECT_EQ(probe->bloom, std::vector<bool>{false});

    painter.Clear();
    ui.Draw(painter);
    const auto* label = painter.FindText("PLAY");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name, "spleen-6x12");
    // Four characters of 6 px are 24 px wide and 12 high, centred in Play's rect: 152 + (80 - 24)
    // / 2 = 180 and 20 + (16 - 12) / 2 = 22.
    EXPECT_EQ((Vec2{label->rect.x, label->rect.y}), (Vec2{180, 22}));
}

TEST_F(UiTest, BadWidgetDataIsAClearError) {
    struct Case {
        const char* component;
        const char* mentions;
    };
    // mentions is the word the error has to contain, so that it points to the faulty field, type
    // or target.
    const Case cases[] = {
        {R"({ "type": "UIText", "alignH": "diagonal" })", "alignH"},
        {R"({ "type": "Selectable" })", "Selectable"},
        {R"({ "type": "Button", "navigation": 7 })", "navigation"},
        {R"({ "type": "Slider", "value": "loud" })", "value"},
        {R"({ "type": "Button", "onClick": [ { "target": "Nowhere", "component": "UiProbe", "call": "OnPlay" } ] })",
         "Nowhere"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"({ "objects": [ { "name": "W", "components": [ )") + c.component + " ] } ] }";
        Scene* scene = world.CreateScene("Broken");
        std::string error;
        EXPECT_FALSE(SceneLoader::BuildFromText(*scene, text, "Broken.scene.json", error)) << c.component;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The world is shared by the cases, so an object left by one failed load would be found
        // here.
        EXPECT_EQ(world.Find("W"), nullptr) << "nothing half-built";
    }
}

}  // namespace
}  // namespace eng::uitest
