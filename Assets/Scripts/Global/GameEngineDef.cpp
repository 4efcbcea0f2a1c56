#include "Global/GameEngineDef.h"

eng::EngineDef GameEngineDef() {
    eng::EngineDef def = eng::DefaultEngineDef();
    def.title = "Quellan";
    def.organisation = "Quellan";
    def.application = "Quellan";
    // A developer points at a content folder by hand; an installed game keeps it in
    // share/quellan beside its bin folder, or where the build installed it.
    def.assets.variable = "QUELLAN_ASSETS";
    def.assets.besideExecutable = {"Assets", "../share/quellan/Assets"};
#ifdef QUELLAN_INSTALL_ASSETS
    def.assets.installed = QUELLAN_INSTALL_ASSETS;
#endif
#ifdef QUELLAN_BUILD_ASSETS
    def.assets.fallback = QUELLAN_BUILD_ASSETS;
#endif
    def.picture = {384, 216};  // a room, one screen
    def.window = true;
    def.sound = true;
    def.windowScale = 3;
    return def;
}

eng::EngineDef HeadlessGameEngineDef() {
    eng::EngineDef def = GameEngineDef();
    def.window = false;
    def.sound = false;
    def.windowScale = 1;
    def.uiInPicture = false;
    return def;
}
