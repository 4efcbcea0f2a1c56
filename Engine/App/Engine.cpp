#include "Engine/App/Engine.h"

#include "Engine/Data/SceneLoader.h"
#include "Engine/UI/RendererUiPainter.h"

namespace eng {

EngineDef DefaultEngineDef() { return EngineDef{}; }

Engine::Engine(const EngineDef& def) : m_def(def) {}

Engine::~Engine() {
    m_world.reset();  // components go first, while every system still exists
    m_uiPicture.reset();
}

std::unique_ptr<Engine> Engine::Create(const EngineDef& def, std::string& error) {
    std::unique_ptr<Engine> engine(new Engine(def));
    if (!engine->Start(error)) return nullptr;
    return engine;
}

bool Engine::Start(std::string& error) {
    const PictureSize picture = m_def.picture;
    auto drawable = [](int side) { return side >= 2 && side <= 8192 && side % 2 == 0; };
    if (!drawable(picture.width) || !drawable(picture.height)) {
        error = "the picture size " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                " cannot be drawn (each side even, 2 to 8192 pixels)";
        return false;
    }
    m_world = std::make_unique<World>();
    SceneLoader::Install(*m_world);
    renderer.SetPictureSize(picture);
    ui.SetReferenceSize(picture);
    input.SetPictureSize(picture);
    std::string renderError;
    if (!renderer.Init(m_def.window, m_def.title, m_def.windowScale, &renderError)) {
        error = "cannot open the display: " + renderError;
        return false;
    }
    audio.Init(!m_def.sound);
    ui.SetInputSource(&m_uiInput);
    if (m_def.uiInPicture) m_uiPicture = std::make_unique<UiRenderBridge>(ui, renderer);
    input.SetWindowToReference([this](float x, float y) { return renderer.WindowToReference(x, y); });
    // The order the systems run in at each point of the frame that shares an Order().
    m_world->AddSystem(&input);
    m_world->AddSystem(&physics);
    m_world->AddSystem(&audio);
    m_world->AddSystem(&ui);
    m_world->AddSystem(&renderer);
    return true;
}

}  // namespace eng
