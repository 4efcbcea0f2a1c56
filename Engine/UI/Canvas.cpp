#include "Engine/UI/Canvas.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UiHost.h"

namespace eng {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

UiLayoutNode Canvas::RootNode() const {
    UiLayoutNode n;
    const UiHost* ui = UiHost::Current();
    const Vec2 picture = ui ? ui->ReferenceSize() : Vec2{kUiReferenceWidth, kUiReferenceHeight};
    float w = referenceSize.x > 0 ? referenceSize.x : picture.x;
    float h = referenceSize.y > 0 ? referenceSize.y : picture.y;
    n.local = {0, 0, w, h};
    n.canvasHeight = h;
    return n;
}

bool Canvas::IsRoot() const {
    if (!gameObject()) return false;
    for (const GameObject* o = gameObject()->transform().Parent(); o; o = o->transform().Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsAlive()) return false;
    return true;
}

void Canvas::OnCreate() { Registry().push_back(Ref<Canvas>(this)); }

void Canvas::OnDestroy() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
            r.end());
}

void Canvas::CollectAll(std::vector<Canvas*>& out) {
    auto& r = Registry();
    for (const Ref<Canvas>& c : r)
        if (Canvas* p = c.Get()) out.push_back(p);
}

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("sortOrder", &Canvas::sortOrder);
    f.Field("referenceSize", &Canvas::referenceSize, Range(1, 10000));
}

float CanvasGroup::EffectiveAlpha() const {
    float a = 1.0f;
    for (const GameObject* o = gameObject(); o; o = o->transform().Parent())
        for (auto& c : o->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsAlive() && g->Enabled()) a *= g->alpha;
    return a;
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha, Range(0, 1));
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksPointer", &CanvasGroup::blocksPointer);
}

ENG_REGISTER_COMPONENT(Canvas)
ENG_REGISTER_COMPONENT(CanvasGroup)

}  // namespace eng
