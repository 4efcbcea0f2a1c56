#include "Global/Core/Achievements.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteField.h"

ENG_REGISTER_COMPONENT(Achievements)

void Achievements::Describe(eng::Fields<Achievements>& f) {
    f.Field("m_aAchievementAssets", &Achievements::m_aAchievementAssets);
    f.Operation("BuildAchievementsList", &Achievements::BuildAchievementsList);
}

void Achievements::BuildAchievementsList() {
    for (const SAchievementAssets& assets : m_aAchievementAssets) {
        const auto id = static_cast<int32_t>(assets._iAchievementID);
        if (id < 0 || id >= static_cast<int32_t>(kCount)) {
            eng::Log::Warning("Achievements: no achievement with id " + std::to_string(id) +
                              "; its picture is ignored");
            continue;
        }
        const auto i = static_cast<size_t>(id);
        m_aAchievementInfo[i] = {assets, std::string(m_aTitles[i]), std::string(m_aDescriptions[i])};
    }
}

const SAchievementInfo& Achievements::GetAchievementInfo(EAchievementIdentifier iID) const {
    static const SAchievementInfo s_Empty{};
    const auto id = static_cast<int32_t>(iID);
    if (id < 0 || id >= static_cast<int32_t>(kCount)) return s_Empty;
    return m_aAchievementInfo[static_cast<size_t>(id)];
}

namespace eng {

bool FieldCodec<SAchievementAssets>::Read(const Json& j, SAchievementAssets& out, LoadContext& ctx,
                                          std::string& error) {
    if (!j.is_object() || !j.contains("id")) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "id" && it.key() != "sprite") {
            error = "unknown key '" + it.key() + "' (expected id and sprite)";
            return false;
        }
    if (!FieldCodec<EAchievementIdentifier>::Read(j["id"], out._iAchievementID, ctx, error)) {
        error = "id: " + error;
        return false;
    }
    out._gcSprite = nullptr;
    if (j.contains("sprite") && !FieldCodec<const Sprite*>::Read(j["sprite"], out._gcSprite, ctx, error)) {
        error = "sprite: " + error;
        return false;
    }
    return true;
}

}  // namespace eng
