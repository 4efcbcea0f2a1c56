#pragma once
// The orthographic camera of a scene: its object's world position is the middle of the
// picture, 100 pixels per world unit, 3.84 x 2.16 units in view. Screen shake moves the
// camera's object. With several live cameras the one of highest `depth` draws (ties: the
// first made).
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/OrthoCamera.h"
#include "Engine/Render/RenderList.h"

namespace eng {

class Camera2D : public Component, public RenderList<Camera2D> {
public:
    Color background = Color::Black();
    int depth = 0;
    /// Round the view centre to whole pixels so pixel art never shimmers while the camera glides.
    bool snapToPixels = true;

    /// The view this camera gives now.
    OrthoCamera View() const;
    Vec2 WorldToReference(Vec2 world) const { return View().WorldToPixels(world); }
    Vec2 ReferenceToWorld(Vec2 pixels) const { return View().PixelsToWorld(pixels); }

    /// The camera that draws: live, highest depth. Null when none.
    static Camera2D* Main();
    /// The picture the views fill: the renderer points here at its own picture size while it
    /// is the one drawing, null otherwise (the views then keep the reference size).
    static void ViewPicture(const PictureSize* picture) { s_picture = picture; }

    static void Describe(Fields<Camera2D>& f) {
        f.Field("background", &Camera2D::background);
        f.Field("depth", &Camera2D::depth);
        f.Field("snapToPixels", &Camera2D::snapToPixels);
    }

private:
    inline static const PictureSize* s_picture = nullptr;
};

}  // namespace eng
