#pragma once
// How the spawn records of the shared types are written in scene files:
//
//   SEnemySpawnSet:                  { "_goEnemyPrefab": {"prefab": "Enemy_Grunt"},
//                                      "_goSpawnInEffect": {"prefab": "FX_SpawnIn"},
//                                      "_goSpawnWarningEffect": {"prefab": "FX_SpawnWarning"},
//                                      "_goSpawnWarningEffectShort": {"prefab": "FX_SpawnWarningShort"} }
//   SBrakkusEnemyComponent:          { "_Enemy": <SEnemySpawnSet>, "_iSpawnCount": 4 }
//   SBrakkusStaticObstacleComponent: { "_goObjectPrefab": {"prefab": "Obstacle_Block"}, "_iSpawnCount": 2 }
//
// Keys left out keep their defaults; an unknown key is an error naming it, so a misspelt
// field never goes unnoticed.
#include "Engine/Data/FieldCodec.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"

namespace eng {

template <>
struct FieldCodec<SEnemySpawnSet> {
    static const char* Expected() {
        return "an object with _goEnemyPrefab, _goSpawnInEffect, _goSpawnWarningEffect, _goSpawnWarningEffectShort";
    }
    static bool Read(const Json& j, SEnemySpawnSet& out, LoadContext& ctx, std::string& error);
};

template <>
struct FieldCodec<SBrakkusEnemyComponent> {
    static const char* Expected() { return "an object with _Enemy and _iSpawnCount"; }
    static bool Read(const Json& j, SBrakkusEnemyComponent& out, LoadContext& ctx, std::string& error);
};

template <>
struct FieldCodec<SBrakkusStaticObstacleComponent> {
    static const char* Expected() { return "an object with _goObjectPrefab and _iSpawnCount"; }
    static bool Read(const Json& j, SBrakkusStaticObstacleComponent& out, LoadContext& ctx, std::string& error);
};

}  // namespace eng
