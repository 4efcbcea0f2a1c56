#include "UI/UI_RoomMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Game/Map/VisitedRooms.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Game/RoomControllers/rc_HeartOfIt.h"
#include "Game/RoomControllers/rc_R4C9_LevelExitRoom.h"
#include "Game/RoomControllers/rc_RoomNoLogic.h"
#include "Game/RoomControllers/rc_Room_Level2_Spawn.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Global/GameInstance.h"

namespace {

using eng::Color;
using eng::Rect;

// The pause panel's own colours, and two fills that read apart on it.
constexpr Color kBackdrop = Color::FromRGBA8(0x0b, 0x10, 0x30, 0xe8);
constexpr Color kEdge = Color::FromRGBA8(0x29, 0xf6, 0xff);
constexpr Color kHeading = Color::FromRGBA8(0xff, 0xe2, 0x3f);
constexpr Color kHint = Color::FromRGBA8(0x8a, 0x93, 0xb8);
constexpr Color kCleared = Color::FromRGBA8(0x1e, 0x4a, 0xa8);
constexpr Color kShut = Color::FromRGBA8(0x7a, 0x16, 0x5a);
constexpr Color kWall = Color::FromRGBA8(0x29, 0xf6, 0xff);
constexpr Color kDoorShut = Color::FromRGBA8(0xff, 0x38, 0x60);
constexpr Color kWave = Color::FromRGBA8(0xff, 0x8a, 0x2a);
constexpr Color kExit = Color::FromRGBA8(0x4d, 0xff, 0x88);
constexpr const char* kFont = "spleen-5x8";
constexpr int kFontSize = 8;
constexpr int kTitleHeight = 10;  // the heading line above the grid
constexpr int kMargin = 3;

ERoomMapMark MarkOf(const eng::GameObject& room) {
    if (room.GetComponent<rc_TestRoom_Zentrak>()) return ERoomMapMark::_WAVE;
    if (room.GetComponent<rc_R4C9_LevelExitRoom>() || room.GetComponent<rc_HeartOfIt>()) return ERoomMapMark::_EXIT;
    return ERoomMapMark::_NONE;
}

/// Room steps in whole pixels: as wide as the level fits, about twice as wide as high.
struct Pitch {
    int w = 0, h = 0;
};
Pitch FitPitch(int iCols, int iRows, int iWidth, int iHeight) {
    Pitch p{(iWidth - 1) / std::max(iCols, 1), (iHeight - 1) / std::max(iRows, 1)};
    p.h = std::min(p.h, (p.w * 9 + 15) / 16);
    p.w = std::min(p.w, p.h * 2);
    return p;
}

}  // namespace

SRoomMapPlan UI_RoomMap::CurrentPlan() {
    std::vector<SMapRoom> rooms;
    std::vector<SMapDoor> doors;
    if (!eng::World::HasCurrent()) return {};
    const eng::World& world = eng::World::Current();
    for (size_t s = 0; s < world.SceneCount(); ++s)
        for (const auto& o : world.SceneAt(s)->Objects()) {
            if (o->IsDestroying()) continue;
            if (o->GetComponent<RoomControllerBase>()) {
                const eng::Vec3 p = o->transform().Position();
                const bool bPlain = o->GetComponent<rc_RoomNoLogic>() || o->GetComponent<rc_Room_Level2_Spawn>();
                rooms.push_back({o->name, {p.x, p.y}, MarkOf(*o), !bPlain});
            }
            if (const Doorway* d = o->GetComponent<Doorway>()) {
                const SDevMenuDoorDetails det = d->GetDoorwayDetails();
                if (det._goRoom1 && det._goRoom2)
                    doors.push_back({det._goRoom1->name, det._goRoom2->name, !d->TriggersOn()});
            }
        }
    return PlanRoomMap(rooms, doors, VisitedRooms::All(), VisitedRooms::Current());
}

void UI_RoomMap::Paint(eng::UiPainter& painter, const Rect& rect, Color tint) {
    const GameInstance* gi = GameInstance::Object();
    if (!gi || !gi->m_bIsQuellan()) return;
    const SRoomMapPlan plan = CurrentPlan();
    if (plan._iLevel == 0) return;

    auto fill = [&](float x, float y, float w, float h, Color c) { painter.FillRect(Rect{x, y, w, h}, c * tint); };
    const Rect box{std::round(rect.x), std::round(rect.y), std::round(rect.w), std::round(rect.h)};
    fill(box.x, box.y, box.w, box.h, kBackdrop);
    painter.OutlineRect(box, kEdge * tint, 1.0f);
    painter.DrawText(kFont, kFontSize, "MAP", {box.x + kMargin + 1, box.y + 2}, kHeading * tint);
    const std::string level = "LEVEL " + std::to_string(plan._iLevel);
    painter.DrawText(kFont, kFontSize, level,
                     {box.x + box.w - kMargin - 1 - std::round(painter.TextWidth(kFont, kFontSize, level)), box.y + 2},
                     kHint * tint);

    const int areaW = static_cast<int>(box.w) - 2 * kMargin,
              areaH = static_cast<int>(box.h) - kTitleHeight - 2 * kMargin;
    const Pitch p = FitPitch(plan._iCols, plan._iRows, areaW, areaH);
    if (p.w < 3 || p.h < 3) return;
    const float left = box.x + kMargin + static_cast<float>((areaW - (p.w * plan._iCols + 1)) / 2);
    const float top = box.y + kTitleHeight + kMargin + static_cast<float>((areaH - (p.h * plan._iRows + 1)) / 2);
    auto cellX = [&](int col) { return left + static_cast<float>(col * p.w); };
    auto cellY = [&](int row) { return top + static_cast<float>(row * p.h); };
    auto walls = [&](const SMapCell& c, Color colour) {
        const float x = cellX(c._iCol), y = cellY(c._iRow);
        fill(x, y, p.w + 1, 1, colour);
        fill(x, y + p.h, p.w + 1, 1, colour);
        fill(x, y, 1, p.h + 1, colour);
        fill(x + p.w, y, 1, p.h + 1, colour);
    };

    for (const SMapCell& c : plan._aCells) {
        fill(cellX(c._iCol) + 1, cellY(c._iRow) + 1, p.w - 1, p.h - 1, c._bShut ? kShut : kCleared);
        walls(c, kWall);
    }
    for (const SMapCell& c : plan._aCells)
        if (c._bCurrent) walls(c, kHeading);
    // A doorway is a gap in the middle of its wall: dark where it opens onto a room not yet
    // entered or between rooms of two states, the rooms' own colour between two alike, and a
    // red bar across it while shut.
    auto stateAt = [&](int row, int col) -> const SMapCell* {
        for (const SMapCell& c : plan._aCells)
            if (c._iRow == row && c._iCol == col) return &c;
        return nullptr;
    };
    const int gapW = std::max(2, p.w / 3), gapH = std::max(1, p.h / 3);
    for (const SMapGap& g : plan._aGaps) {
        const SMapCell* a = stateAt(g._iRow, g._iCol);
        const SMapCell* b = g._bRightWall ? stateAt(g._iRow, g._iCol + 1) : stateAt(g._iRow + 1, g._iCol);
        Color c = kBackdrop;
        if (g._bShut) c = kDoorShut;
        else if (a && b && a->_bShut == b->_bShut) c = a->_bShut ? kShut : kCleared;
        if (g._bRightWall) fill(cellX(g._iCol) + p.w, cellY(g._iRow) + (p.h + 1 - gapH) / 2, 1, gapH, c);
        else fill(cellX(g._iCol) + (p.w + 1 - gapW) / 2, cellY(g._iRow) + p.h, gapW, 1, c);
    }
    const int mark = std::max(1, std::min(p.w, p.h) / 3);
    for (const SMapCell& c : plan._aCells) {
        if (c._iMark == ERoomMapMark::_NONE) continue;
        fill(cellX(c._iCol) + (p.w + 1 - mark) / 2, cellY(c._iRow) + (p.h + 1 - mark) / 2, mark, mark,
             c._iMark == ERoomMapMark::_WAVE ? kWave : kExit);
    }
}

void UI_RoomMap::Describe(eng::Fields<UI_RoomMap>& f) {
    auto base = f.As<eng::UIGraphic>();  // As() returns a temporary
    eng::UIGraphic::Describe(base);
}

ENG_REGISTER_COMPONENT(UI_RoomMap)
