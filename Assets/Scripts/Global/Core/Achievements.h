#pragma once
// The twenty achievements' texts and pictures, on the game instance's object. The scene gives
// the (id, sprite) pairs; BuildAchievementsList, run once at start-up, pairs them with the fixed
// titles and descriptions into one record per id. Only the title and the picture are shown.
//
// Unlocking goes through one place (GameMode.AchievementUnlocked): GameGlobals::
// UnlockAchievementOnce sets and stores the bit the first time, and only then is the pop-up
// shown with GetAchievementInfo(id).
//
// In a scene file:
//   { "type": "Achievements", "m_aAchievementAssets": [ { "id": 0, "sprite": "UI/ach/welcome" }, ... ] }
#include <array>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/FieldCodec.h"
#include "Global/Core/Types.h"

class Achievements : public eng::Component {
public:
    static constexpr size_t kCount = Types::s_iNumAchievements;

    static constexpr std::array<std::string_view, kCount> m_aTitles = {
        "Welcome to Quellan",
        "Welcome to Brakkus",
        "Who Wants To Be...",
        "Better than Osbert",
        "Super Hallorn",
        "Mine's a 99",
        "Warmed up...",
        "Now I Vok you...",
        "Are you the gate keeper?",
        "Worthy of the name",
        "Harder, Better, Faster...",
        "Stakker Humanoid",
        "First of many...",
        "Sweet Bang Bang",
        "You'll be needing that",
        "Not Optional",
        "Lets Party Like It's 2084",
        "Smash TV!",
        "Total Carnage!",
        "Get your Llama Trons",
    };
    static constexpr std::array<std::string_view, kCount> m_aDescriptions = {
        "First play of Quellan!",
        "First play of Brakkus!",
        "Million Points in Quellan",
        "Million Points in Brakkus",
        "Get all the power ups",
        "x99 in Quellan",
        "x50 in Brakkus",
        "Postcard from Zub",
        "Collected the key",
        "Completed Quellan",
        "Complete 10 level of Brakkus",
        "Have 10 Lives in Brakkus",
        "Die for the first time",
        "Die as many times as Tovrik, in one day",
        "Every little helps...",
        "Just don't get cocky...",
        "Like it's 2084",
        "Huge Brak",
        "Midway...",
        "Shareware forever...",
    };

    /// (id, sprite) pairs from the scene.
    std::vector<SAchievementAssets> m_aAchievementAssets;
    /// One record per id; ids the scene gave no pair keep an empty record.
    std::array<SAchievementInfo, kCount> m_aAchievementInfo{};

    /// Fills m_aAchievementInfo from the pairs, in order (a later pair for the same id wins).
    /// A pair with an id outside 0..19 is reported and skipped.
    void BuildAchievementsList();

    /// The record of an id; an id outside the table gets an empty record.
    const SAchievementInfo& GetAchievementInfo(EAchievementIdentifier iID) const;

    static void Describe(eng::Fields<Achievements>& f);
};

namespace eng {
/// { "id": <achievement name, or its number>, "sprite": "<sprite name>" }; the sprite may be left
/// out or null.
template <>
struct FieldCodec<SAchievementAssets> {
    static const char* Expected() { return "{\"id\": \"_WelcomeToQuellan\", \"sprite\": \"SpriteName\"}"; }
    static bool Read(const Json& j, SAchievementAssets& out, LoadContext& ctx, std::string& error);
    static Json EnumShape() { return {{"fields", {{"id", EnumShapeOf<EAchievementIdentifier>()}}}}; }
};
}  // namespace eng
