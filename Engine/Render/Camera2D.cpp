#include "Engine/Render/Camera2D.h"

#include "Engine/Core/GameObject.h"

namespace eng {

OrthoCamera Camera2D::View() const {
    OrthoCamera cam;
    if (gameObject()) cam.position = gameObject()->transform().Position().xy();
    cam.background = background;
    cam.snapToPixels = snapToPixels;
    if (s_picture) {
        cam.pixelWidth = s_picture->width;
        cam.pixelHeight = s_picture->height;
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
