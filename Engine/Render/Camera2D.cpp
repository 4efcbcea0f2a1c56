#include "Engine/Render/Camera2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"

namespace eng {

OrthoCamera Camera2D::View() const {
    OrthoCamera cam;
    if (gameObject()) cam.position = gameObject()->transform().Position().xy();
    cam.background = background;
    cam.snapToPixels = snapToPixels;
    if (const Renderer* renderer = Renderer::Current()) {
        cam.pixelWidth = renderer->Picture().width;
        cam.pixelHeight = renderer->Picture().height;
    }
    return cam;
}

Camera2D* Camera2D::Main() {
    Camera2D* best = nullptr;
    for (Camera2D* c : All())
        if (c->IsActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

ENG_REGISTER_COMPONENT(Camera2D)

}  // namespace eng
