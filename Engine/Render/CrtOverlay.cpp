#include "Engine/Render/CrtOverlay.h"

#include "Engine/Render/Camera2D.h"

namespace eng {

const CrtOverlay* CrtOverlay::Active() {
    const Camera2D* camera = Camera2D::Main();
    const CrtOverlay* any = nullptr;
    for (const CrtOverlay* o : All()) {
        if (!o->IsActiveAndEnabled()) continue;
        if (camera && o->gameObject() == camera->gameObject()) return o;
        if (!any) any = o;
    }
    return any;
}

ENG_REGISTER_COMPONENT(CrtOverlay)

}  // namespace eng
