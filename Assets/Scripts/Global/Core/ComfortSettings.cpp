/*
 * Holds the player's comfort choices in static values and carries each change to the preferences
 * store and to where it takes effect. Loading and resetting only change the static values, so
 * ApplyToRenderer has to run afterwards for the renderer to follow. The flash and CRT setters make
 * that call themselves, while the shake and rumble values are not pushed to the renderer. Rumble
 * requests for hits and deaths pass through one helper, which checks the setting first.
 */
#include "Global/Core/ComfortSettings.h"

#include <algorithm>

#include "Engine/Input/InputSystem.h"
#include "Engine/Render/Renderer.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/PrefsRepair.h"
#include "Global/Core/Types.h"

namespace {
// The record's settings load and its reset to process start take the comfort settings along.
const bool s_bJoinedTheRecord = [] {
    GameGlobals::s_pLoadMoreSettings = &ComfortSettings::Load;
    GameGlobals::s_pResetMoreSettings = &ComfortSettings::ResetToDefaults;
    return true;
}();

// Saves on every call, so each single change of a setting is followed by a save of the store.
void StoreInt(std::string_view key, int64_t iValue) {
    GameGlobals::Store().SetInt(key, iValue);
    GameGlobals::Store().Save();
}

void Rumble(float fStrength, uint32_t iMs) {
    if (!ComfortSettings::s_bRumble) return;
    // Counted before the input system is looked up, so a request counts even when there is none;
    // with the setting off nothing is counted.
    ++ComfortSettings::s_iRumblesRequested;
    if (eng::InputSystem* input = eng::InputSystem::Current()) input->Devices().Rumble(fStrength, iMs);
}
}  // namespace

float ComfortSettings::ShakeScale(EScreenShake e) {
    switch (e) {
        case EScreenShake::_OFF: return 0.0f;
        case EScreenShake::_HALF: return 0.5f;
        case EScreenShake::_FULL: return 1.0f;
    }
    // Reached only by a value outside the enumeration, which then shakes in full, the same as the
    // default.
    return 1.0f;
}

float ComfortSettings::CrtScale(ECrtStrength e) {
    switch (e) {
        case ECrtStrength::_OFF: return 0.0f;
        case ECrtStrength::_LIGHT: return 0.5f;
        case ECrtStrength::_FULL: return 1.0f;
    }
    return 1.0f;
}

std::string_view ComfortSettings::ShakeName(EScreenShake e) {
    switch (e) {
        case EScreenShake::_OFF: return "OFF";
        case EScreenShake::_HALF: return "HALF";
        case EScreenShake::_FULL: return "FULL";
    }
    return "FULL";
}

std::string_view ComfortSettings::CrtName(ECrtStrength e) {
    switch (e) {
        case ECrtStrength::_OFF: return "OFF";
        case ECrtStrength::_LIGHT: return "LIGHT";
        case ECrtStrength::_FULL: return "FULL";
    }
    return "FULL";
}

// The range 0 to 2 matches the enumerators of both enums, so the casts yield a named value as long
// as ReadInt keeps to its bounds. A new enumerator needs the upper bound raised here too.
void ComfortSettings::Load(PrefsRepair& prefs) {
    s_iScreenShake = static_cast<EScreenShake>(
        prefs.ReadInt(s_sScreenShake_PlayerPrefs_Key, 0, 2, static_cast<int64_t>(s_iDefaultScreenShake)));
    s_bFlashReduction = prefs.ReadBool(s_sFlashReduction_PlayerPrefs_Key, s_bDefaultFlashReduction);
    s_iCrtStrength = static_cast<ECrtStrength>(
        prefs.ReadInt(s_sCrtStrength_PlayerPrefs_Key, 0, 2, static_cast<int64_t>(s_iDefaultCrtStrength)));
    s_bRumble = prefs.ReadBool(s_sRumble_PlayerPrefs_Key, s_bDefaultRumble);
}

// Leaves the stored keys alone, so a later Load can bring the player's choices back.
void ComfortSettings::ResetToDefaults() {
    s_iScreenShake = s_iDefaultScreenShake;
    s_bFlashReduction = s_bDefaultFlashReduction;
    s_iCrtStrength = s_iDefaultCrtStrength;
    s_bRumble = s_bDefaultRumble;
    s_iRumblesRequested = 0;
}

void ComfortSettings::SetScreenShake(EScreenShake e) {
    s_iScreenShake = e;
    StoreInt(s_sScreenShake_PlayerPrefs_Key, static_cast<int64_t>(e));
}

void ComfortSettings::SetFlashReduction(bool bOn) {
    s_bFlashReduction = bOn;
    StoreInt(s_sFlashReduction_PlayerPrefs_Key, bOn ? 1 : 0);
    // Must follow the assignment above, because ApplyToRenderer reads the static value and takes
    // no argument.
    ApplyToRenderer();
}

void ComfortSettings::SetCrtStrength(ECrtStrength e) {
    s_iCrtStrength = e;
    StoreInt(s_sCrtStrength_PlayerPrefs_Key, static_cast<int64_t>(e));
    ApplyToRenderer();
}

void ComfortSettings::SetRumble(bool bOn) {
    s_bRumble = bOn;
    StoreInt(s_sRumble_PlayerPrefs_Key, bOn ? 1 : 0);
    // A knock as the toggle goes on, so the player feels what it does.
    if (bOn) Rumble(s_fRumbleHitStrength, s_iRumbleHitMs);
}

// Without a current renderer this does nothing and nothing is queued, so it must be called again
// once one exists.
void ComfortSettings::ApplyToRenderer() {
    if (eng::Renderer* r = eng::Renderer::Current()) {
        r->SetFlashLimit(s_bFlashReduction);
        r->SetCrtStrength(CrtScale(s_iCrtStrength));
    }
}

void ComfortSettings::RumbleForHit(float fShake) {
    // Only the blasts that also move the camera: small pops would buzz without a break.
    if (fShake <= Types::s_fCAM_ShakeDeadzone) return;
    // The shake itself is the strength, held between the hit strength and 1: a shake of 0.7
    // rumbles at 0.7, and one of 3.0 at 1.0.
    Rumble(std::clamp(fShake, s_fRumbleHitStrength, 1.0f), s_iRumbleHitMs);
}

void ComfortSettings::RumbleForDeath() { Rumble(s_fRumbleDeathStrength, s_iRumbleDeathMs); }
