// enum_fields: prints, as JSON, every field of every registered component whose value a file
// writes as enumeration names, with those names in value order:
//   {"TrackHitPoints": {"m_iSFX_Explosion": ["_SFX_PLAYER_BULLET_WEAK", ...]}, ...}
// A list field gives {"each": names}, a record {"fields": {"key": names}}. scripts/enum-names.py
// reads this to turn the numbers of older scene and template files into names.
#include <iostream>

#include "Engine/Data/ComponentRegistry.h"

int main() {
    const eng::ComponentRegistry& registry = eng::ComponentRegistry::Get();
    eng::Json out = eng::Json::object();
    for (const std::string& name : registry.Names()) {
        for (const eng::FieldInfo& field : registry.Find(name)->fields)
            if (!field.enumShape.is_null()) out[name][field.name] = field.enumShape;
    }
    std::cout << out.dump(1) << "\n";
    return 0;
}
