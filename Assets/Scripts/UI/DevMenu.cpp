#include "UI/DevMenu.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL_scancode.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UISystem.h"
#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(DevMenu)
ENG_REGISTER_COMPONENT(UI_DevMenu_ButtonResponders)
ENG_REGISTER_COMPONENT(UI_SetDevModeButtonClickParams)

namespace {

struct DevRun {
    bool bDevelopment = false;
    std::string sOptions;
};

std::optional<DevRun>& Override() {
    static std::optional<DevRun> s_override;
    return s_override;
}

const DevRun& FromEnvironment() {
    static const DevRun s_run = [] {
        DevRun run;
#ifdef QUELLAN_DEVELOPMENT
        if (const char* value = std::getenv("QUELLAN_DEV"); value && *value) {
            run.bDevelopment = true;
            run.sOptions = value;
        }
#endif
        return run;
    }();
    return s_run;
}

const DevRun& Current() { return Override() ? *Override() : FromEnvironment(); }

PlayerState* CurrentPlayerState() {
    GameInstance* gi = GameInstance::Object();
    return gi ? gi->GetPlayerState() : nullptr;
}

GameAudioManager* CurrentAudio() {
    GameInstance* gi = GameInstance::Object();
    return gi ? gi->GetAudioManager() : nullptr;
}

// The switches' setup checks (reported where the switch calls them): each needs its player
// or audio manager.
PlayerState* CheckedPlayerState(GAssert::Where where = GAssert::Where::Current()) {
    PlayerState* ps = CurrentPlayerState();
    GAssert::Assert(ps != nullptr, "Unable to get player state!", where);
    return ps;
}

GameAudioManager* CheckedAudio(GAssert::Where where = GAssert::Where::Current()) {
    GameAudioManager* audio = CurrentAudio();
    GAssert::Assert(audio != nullptr, "Unable to get Audio Manager", where);
    return audio;
}

}  // namespace

// ---- the development run ----------------------------------------------------------------------

bool DevMenu::IsDevelopmentRun() { return Current().bDevelopment; }

bool DevMenu::DevOption(std::string_view option) {
    const DevRun& run = Current();
    if (!run.bDevelopment || option.empty()) return false;
    std::string_view list = run.sOptions;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item == option) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

void DevMenu::OverrideDevelopmentRun(bool bDevelopment, std::string_view sOptions) {
    Override() = DevRun{bDevelopment, std::string(sOptions)};
}

void DevMenu::ClearDevelopmentOverride() { Override().reset(); }

// ---- the overlay ------------------------------------------------------------------------------

void DevMenu::Describe(eng::Fields<DevMenu>& f) {
    f.Field("m_goEventSystem", &DevMenu::m_goEventSystem);
    f.Field("m_goCanvas", &DevMenu::m_goCanvas);
    f.Field("m_gcScrollListContent", &DevMenu::m_gcScrollListContent);
    f.Field("m_goScrollListButton", &DevMenu::m_goScrollListButton);
    f.Field("m_fScrollListOffset", &DevMenu::m_fScrollListOffset, eng::Range(-1000, 1000));
    f.Operation("SetDefaults", &DevMenu::SetDefaults);
    f.Operation("OnShow", &DevMenu::OnShow);
    f.Operation("OnHide", &DevMenu::OnHide);
    f.Operation("Toggle", &DevMenu::Toggle);
}

void DevMenu::OnStart() {
    OnHide();
    if (eng::GameObject* tpl = m_goScrollListButton.Get()) tpl->SetActive(false);
}

void DevMenu::OnHide() {
    if (eng::GameObject* go = m_goEventSystem.Get()) go->SetActive(false);
    if (eng::GameObject* go = m_goCanvas.Get()) go->SetActive(false);
    m_bShown = false;
}

void DevMenu::OnShow() {
    if (!IsDevelopmentRun()) return;  // a shipped build has no way in
    DepopulateRoomList();
    PopulateRoomList();
    if (eng::GameObject* go = m_goCanvas.Get()) go->SetActive(true);
    if (eng::GameObject* go = m_goEventSystem.Get()) go->SetActive(true);
    m_bShown = true;
}

void DevMenu::Toggle() {
    if (m_bShown) OnHide();
    else OnShow();
}

UI_DevMenu_ButtonResponders* DevMenu::Responders() const { return GetComponent<UI_DevMenu_ButtonResponders>(); }

void DevMenu::PopulateRoomList() {
    eng::GameObject* content = m_gcScrollListContent.Get();
    const eng::GameObject* tpl = m_goScrollListButton.Get();
    if (!content || !tpl || !eng::World::HasCurrent()) return;
    std::vector<eng::GameObject*> tagged;
    eng::World::Current().FindAllWithTag(Types::s_sTAG_Doorway, tagged);
    UI_DevMenu_ButtonResponders* responders = Responders();
    for (eng::GameObject* go : tagged) {
        const Doorway* doorway = go->GetComponent<Doorway>();
        if (!doorway) continue;  // the triggers and panels carry the tag too
        const SDevMenuDoorDetails details = doorway->GetDoorwayDetails();
        const std::pair<eng::Vec2, eng::GameObject*> sides[] = {{details._vPos1, details._goRoom1.Get()},
                                                                {details._vPos2, details._goRoom2.Get()}};
        for (const auto& [vPos, room] : sides) {
            if (!room) continue;
            eng::GameObject* button = eng::Instantiate(tpl, eng::Vec3{0.0f, m_fScrollListOffset, 0.0f}, {}, content);
            if (!button) continue;
            button->SetActive(true);
            button->transform().localPosition = eng::Vec3{0.0f, m_fScrollListOffset, 0.0f};
            if (auto* rect = button->GetComponent<eng::UIRect>())
                rect->anchoredPosition = eng::Vec2{0.0f, m_fScrollListOffset};
            m_fScrollListOffset -= s_fButtonSpacing;
            if (auto* label = button->GetComponentInChildren<eng::UIText>(true)) label->SetText(room->name);
            if (auto* params = button->GetComponent<UI_SetDevModeButtonClickParams>())
                params->SetParams(eng::Vec3{vPos, 0.0f}, room, responders);
        }
    }
}

void DevMenu::DepopulateRoomList() {
    if (eng::GameObject* content = m_gcScrollListContent.Get(); content && eng::World::HasCurrent()) {
        // Copy first: destroying edits the child list.
        const std::vector<eng::GameObject*> children = content->transform().Children();
        for (eng::GameObject* child : children) eng::World::Current().DestroyImmediate(child);
    }
    m_fScrollListOffset = s_fFirstButtonOffset;
}

int DevMenu::RoomButtonCount() const {
    const eng::GameObject* content = m_gcScrollListContent.Get();
    if (!content) return 0;
    int n = 0;
    for (const eng::GameObject* child : content->transform().Children())
        if (!child->IsDestroying() && child->GetComponent<UI_SetDevModeButtonClickParams>()) ++n;
    return n;
}

void DevMenu::ApplyDevOptionsToNewPlayer() {
    GameInstance* gi = GameInstance::Object();
    eng::GameObject* player = gi ? gi->GetPlayerObject() : nullptr;
    if (!player || player->Id() == m_iPlayerSeen) return;
    m_iPlayerSeen = player->Id();
    UI_DevMenu_ButtonResponders* responders = Responders();
    if (!responders) return;
    if (DevOption("god")) responders->OnGodPressed(true);
    if (DevOption("nodrop")) responders->OnNeverDropPressed(true);
    if (DevOption("mute")) {
        responders->OnMuteMusicPressed(true);
        responders->OnMuteSFXPressed(true);
    }
}

void DevMenu::KeepSelectionInView() {
    eng::UISystem* ui = eng::UISystem::Current();
    eng::GameObject* content = m_gcScrollListContent.Get();
    const eng::Selectable* selected = ui ? ui->Selected() : nullptr;
    if (!selected || !content || selected->gameObject()->transform().Parent() != content) return;
    auto* contentRect = content->GetComponent<eng::UIRect>();
    const auto* buttonRect = selected->GetComponent<eng::UIRect>();
    if (!contentRect || !buttonRect) return;
    // Scroll so the selected button sits in the upper half of the list.
    contentRect->anchoredPosition.y = -buttonRect->anchoredPosition.y - 40.0f;
    if (contentRect->anchoredPosition.y < 0.0f) contentRect->anchoredPosition.y = 0.0f;
}

void DevMenu::OnFrame() {
    if (!IsDevelopmentRun()) return;
    ApplyDevOptionsToNewPlayer();
    const eng::InputSystem* input = eng::InputSystem::Current();
    const bool bDown = input && input->IsKeyDown(SDL_SCANCODE_F1);
    if (bDown && !m_bKeyWasDown) Toggle();
    m_bKeyWasDown = bDown;
    if (m_bShown) KeepSelectionInView();
}

// ---- responders -------------------------------------------------------------------------------

void UI_DevMenu_ButtonResponders::Describe(eng::Fields<UI_DevMenu_ButtonResponders>& f) {
    f.Operation("OnGodPressed", &UI_DevMenu_ButtonResponders::OnGodPressed);
    f.Operation("OnGiveAllPressed", &UI_DevMenu_ButtonResponders::OnGiveAllPressed);
    f.Operation("OnGiveSomePressed", &UI_DevMenu_ButtonResponders::OnGiveSomePressed);
    f.Operation("OnNeverDropPressed", &UI_DevMenu_ButtonResponders::OnNeverDropPressed);
    f.Operation("OnMuteMusicPressed", &UI_DevMenu_ButtonResponders::OnMuteMusicPressed);
    f.Operation("OnMuteSFXPressed", &UI_DevMenu_ButtonResponders::OnMuteSFXPressed);
    f.Operation("OnVolumeSlider", &UI_DevMenu_ButtonResponders::OnVolumeSlider);
    f.Operation("OnSFXSlider", &UI_DevMenu_ButtonResponders::OnSFXSlider);
    f.Operation("OnMusicSlider", &UI_DevMenu_ButtonResponders::OnMusicSlider);
}

void UI_DevMenu_ButtonResponders::OnGodPressed(bool bState) {
    if (PlayerState* ps = CheckedPlayerState()) ps->SetPlayerIsGod(bState);
}

void UI_DevMenu_ButtonResponders::OnGiveAllPressed(bool bState) {
    if (PlayerState* ps = CheckedPlayerState()) ps->SetPlayerInventoryAll(bState);
}

void UI_DevMenu_ButtonResponders::OnGiveSomePressed(bool bState) {
    if (PlayerState* ps = CheckedPlayerState()) ps->SetPlayerInventorySome(bState);
}

void UI_DevMenu_ButtonResponders::OnNeverDropPressed(bool bState) {
    if (PlayerState* ps = CheckedPlayerState()) ps->SetPlayerCanDrop(!bState);
}

void UI_DevMenu_ButtonResponders::OnMuteMusicPressed(bool bState) {
    if (GameAudioManager* audio = CheckedAudio()) audio->MuteMusic(bState);
}

void UI_DevMenu_ButtonResponders::OnMuteSFXPressed(bool bState) {
    if (GameAudioManager* audio = CheckedAudio()) audio->MuteSFX(bState);
}

void UI_DevMenu_ButtonResponders::RoomJumpButtonResponder(eng::Vec3 vPos, eng::GameObject* goRoomController) {
    GameMode::TeleportPlayer(vPos, goRoomController);
    GameMode::ToggleDevMenu();
    // The game mode's toggle has no overlay to close in this build: close our own.
    if (auto* menu = GetComponent<DevMenu>()) menu->OnHide();
}

void UI_SetDevModeButtonClickParams::Describe(eng::Fields<UI_SetDevModeButtonClickParams>& f) {
    f.Field("m_vPos", &UI_SetDevModeButtonClickParams::m_vPos, eng::Range(-10000, 10000));
    f.Field("m_goRoomController", &UI_SetDevModeButtonClickParams::m_goRoomController);
}

void UI_SetDevModeButtonClickParams::SetParams(eng::Vec3 vPos, eng::GameObject* go,
                                               UI_DevMenu_ButtonResponders* responder) {
    m_vPos = vPos;
    m_goRoomController = go;
    auto* button = GetComponent<eng::Button>();
    if (!button) return;
    eng::Ref<UI_DevMenu_ButtonResponders> target(responder);
    button->onClick.AddListener(this, [this, target](const eng::OpArg&) {
        if (UI_DevMenu_ButtonResponders* r = target.Get()) r->RoomJumpButtonResponder(m_vPos, m_goRoomController.Get());
    });
}
