#pragma once
// A world with a UI system and helpers to build screens in code and play input frames.
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RecordingUiPainter.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UISystem.h"

namespace eng::uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        world.AddSystem(&ui);
        canvas = MakeCanvas("Canvas");
    }

    GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject* o = world.CreateObject(name);
        o->AddComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }

    /// An object whose rect sits at `screen` (top-left x, y, width, height) in its parent.
    GameObject* MakeRect(GameObject* parent, const std::string& name, Rect screen) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetParent(parent, false);
        auto* r = o->AddComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->anchoredPosition = {screen.x, -screen.y};
        r->size = {screen.w, screen.h};
        return o;
    }

    /// A button with a plain image, counting its clicks.
    Button* MakeButton(GameObject* parent, const std::string& name, Rect screen, int* clicks = nullptr) {
        GameObject* o = MakeRect(parent, name, screen);
        o->AddComponent<UIImage>();
        auto* b = o->AddComponent<Button>();
        if (clicks) b->onClick.AddListener(nullptr, [clicks](const OpArg&) { ++*clicks; });
        return b;
    }

    void Frame(const UiInputFrame& in = {}) {
        ui.QueueInput(in);
        world.RunFrame(1.0f / 60.0f, false);
    }
    void Navigate(int dx, int dy) {
        UiInputFrame in;
        in.navigateX = dx;
        in.navigateY = dy;
        Frame(in);
    }
    void Submit() {
        UiInputFrame in;
        in.submit = true;
        Frame(in);
    }
    static UiInputFrame PointerAt(Vec2 p, bool down, bool held, bool up) {
        UiInputFrame in;
        in.pointerActive = true;
        in.pointer = p;
        in.pointerDown = down;
        in.pointerHeld = held;
        in.pointerUp = up;
        return in;
    }
    /// A touch that goes down and up in one frame.
    void Tap(Vec2 p) { Frame(PointerAt(p, true, false, true)); }

    World world;
    UISystem ui;
    RecordingUiPainter painter;
    GameObject* canvas = nullptr;
};

}  // namespace eng::uitest
