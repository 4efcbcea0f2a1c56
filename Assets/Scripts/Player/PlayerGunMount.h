#pragma once
// Marks the child of the player that the six guns hang from. Each gun is its own template,
// instanced as a child of this object in the player template; the player's inventory finds
// them by path ("Guns/<gun name>"). The note says so to whoever edits the template.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class PlayerGunMount : public eng::Component {
public:
    std::string m_sNote;

    static void Describe(eng::Fields<PlayerGunMount>& f) { f.Field("m_sNote", &PlayerGunMount::m_sNote); }
};
