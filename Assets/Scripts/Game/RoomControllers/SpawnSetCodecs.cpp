#include "Game/RoomControllers/SpawnSetCodecs.h"

#include <initializer_list>
#include <string_view>

#include "Engine/Data/FieldLimits.h"

namespace eng {
namespace {

bool CheckKeys(const Json& j, std::initializer_list<std::string_view> keys, const char* expected, std::string& error) {
    if (!j.is_object()) {
        error = std::string("expected ") + expected + ", got " + DescribeJson(j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known = known || it.key() == k;
        if (!known) {
            error = "unknown key \"" + it.key() + "\" (expected " + expected + ")";
            return false;
        }
    }
    return true;
}

template <class T, class... Limits>
bool ReadKey(const Json& j, const char* key, T& out, LoadContext& ctx, std::string& error, Limits... limits) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (FieldCodec<T>::Read(*it, out, ctx, error) && (CheckLimit(out, limits, error) && ...)) return true;
    error = std::string(key) + ": " + error;
    return false;
}

// How many of one enemy or obstacle a wave places: each is a body and a few sprites.
constexpr Range kSpawnCount(0, 1000);

}  // namespace

bool FieldCodec<SEnemySpawnSet>::Read(const Json& j, SEnemySpawnSet& out, LoadContext& ctx, std::string& error) {
    return CheckKeys(j, {"_goEnemyPrefab", "_goSpawnInEffect", "_goSpawnWarningEffect", "_goSpawnWarningEffectShort"},
                     Expected(), error) &&
           ReadKey(j, "_goEnemyPrefab", out._goEnemyPrefab, ctx, error) &&
           ReadKey(j, "_goSpawnInEffect", out._goSpawnInEffect, ctx, error) &&
           ReadKey(j, "_goSpawnWarningEffect", out._goSpawnWarningEffect, ctx, error) &&
           ReadKey(j, "_goSpawnWarningEffectShort", out._goSpawnWarningEffectShort, ctx, error);
}

bool FieldCodec<SBrakkusEnemyComponent>::Read(const Json& j, SBrakkusEnemyComponent& out, LoadContext& ctx,
                                              std::string& error) {
    return CheckKeys(j, {"_Enemy", "_iSpawnCount"}, Expected(), error) &&
           ReadKey(j, "_Enemy", out._Enemy, ctx, error) &&
           ReadKey(j, "_iSpawnCount", out._iSpawnCount, ctx, error, kSpawnCount);
}

bool FieldCodec<SBrakkusStaticObstacleComponent>::Read(const Json& j, SBrakkusStaticObstacleComponent& out,
                                                       LoadContext& ctx, std::string& error) {
    return CheckKeys(j, {"_goObjectPrefab", "_iSpawnCount"}, Expected(), error) &&
           ReadKey(j, "_goObjectPrefab", out._goObjectPrefab, ctx, error) &&
           ReadKey(j, "_iSpawnCount", out._iSpawnCount, ctx, error, kSpawnCount);
}

}  // namespace eng
