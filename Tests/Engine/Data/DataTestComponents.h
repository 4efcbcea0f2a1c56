#pragma once
// Components the data tests register: one field of every supported kind, operations for
// persistent calls, and a template part that records what it saw when it was made.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/SceneEvent.h"
#include "Engine/Data/Template.h"

namespace eng::test {

enum class EMood : int { _CALM = 0, _ANGRY = 2, _SCARED = 5 };
constexpr EnumRange EnumRangeOf(EMood) { return {0, 5}; }

/// An enumeration that files name: older files give the number.
enum class ESignal : int { _RED = 0, _AMBER = 1, _GREEN = 2 };
constexpr auto EnumNamesOf(ESignal) { return EnumNames("_RED", "_AMBER", "_GREEN"); }

class SignalLamp : public Component {
public:
    ESignal m_eSignal = ESignal::_RED;
    std::vector<ESignal> m_aeSequence;
    static void Describe(Fields<SignalLamp>& f) {
        f.Field("m_eSignal", &SignalLamp::m_eSignal);
        f.Field("m_aeSequence", &SignalLamp::m_aeSequence);
    }
};

class Counter : public Component {
public:
    int m_iTotal = 0;
    int m_iPings = 0;
    float m_fLastScale = 0;
    std::string m_sLastLabel;
    void Add(int n) { m_iTotal += n; }
    void Ping() { ++m_iPings; }
    void SetLabel(std::string s) { m_sLastLabel = std::move(s); }
    void SetScale(float f) { m_fLastScale = f; }
    static void Describe(Fields<Counter>& f) {
        f.Field("m_iTotal", &Counter::m_iTotal);
        f.Operation("Add", &Counter::Add);
        f.Operation("Ping", &Counter::Ping);
        f.Operation("SetLabel", &Counter::SetLabel);
        f.Operation("SetScale", &Counter::SetScale);
    }
};

class FieldBag : public Component {
public:
    int m_iCount = 1;
    unsigned m_uFlags = 0;
    float m_fSpeed = 2.5f;
    bool m_bArmed = false;
    std::string m_sLabel = "default";
    EMood m_eMood = EMood::_CALM;
    Vec2 m_vOffset{9, 9};
    Vec3 m_vSpot{7, 7, 7};
    Color m_cTint = Color::White();
    Color m_cGlow = Color::White();
    std::vector<int> m_aiSteps{42};
    float m_fRadius = 1;            // bounded: 0.01 to 10
    std::vector<Vec2> m_avCorners;  // bounded: 3 to 4 corners, each -5 to 5
    std::vector<Ref<GameObject>> m_agoWaypoints;
    Ref<GameObject> m_goTarget;
    Ref<Counter> m_gcCounter;
    Prefab m_goBulletPrefab;
    SceneEvent m_onPoke;

    // What OnCreate saw: fields and references are all set before any hook runs.
    int m_iCountAtCreate = -1;
    bool m_bTargetSetAtCreate = false;
    void OnCreate() override {
        m_iCountAtCreate = m_iCount;
        m_bTargetSetAtCreate = static_cast<bool>(m_goTarget);
        ++s_iCreates;
    }
    static inline int s_iCreates = 0;

    static void Describe(Fields<FieldBag>& f) {
        f.Field("m_iCount", &FieldBag::m_iCount);
        f.Field("m_uFlags", &FieldBag::m_uFlags);
        f.Field("m_fSpeed", &FieldBag::m_fSpeed);
        f.Field("m_bArmed", &FieldBag::m_bArmed);
        f.Field("m_sLabel", &FieldBag::m_sLabel);
        f.Field("m_eMood", &FieldBag::m_eMood);
        f.Field("m_vOffset", &FieldBag::m_vOffset);
        f.Field("m_vSpot", &FieldBag::m_vSpot);
        f.Field("m_cTint", &FieldBag::m_cTint);
        f.Field("m_cGlow", &FieldBag::m_cGlow);
        f.Field("m_aiSteps", &FieldBag::m_aiSteps);
        f.Field("m_fRadius", &FieldBag::m_fRadius, Range(0.01, 10));
        f.Field("m_avCorners", &FieldBag::m_avCorners, ListSize(3, 4), Range(-5, 5));
        f.Field("m_agoWaypoints", &FieldBag::m_agoWaypoints);
        f.Field("m_goTarget", &FieldBag::m_goTarget);
        f.Field("m_gcCounter", &FieldBag::m_gcCounter);
        f.Field("m_goBulletPrefab", &FieldBag::m_goBulletPrefab);
        f.Field("m_onPoke", &FieldBag::m_onPoke);
    }
};

/// Makes a copy of a template as it is made itself: given its own template, it never ends.
class SelfMaker : public Component {
public:
    Prefab m_goMake;
    void OnCreate() override {
        if (m_goMake) Instantiate(m_goMake, Vec3{});
    }
    static void Describe(Fields<SelfMaker>& f) { f.Field("m_goMake", &SelfMaker::m_goMake); }
};

/// The root part of the test turret template.
class Aimer : public Component {
public:
    float m_fTurnSpeed = 1;
    Ref<GameObject> m_goBarrel;
    Ref<GameObject> m_goSelf;
    Ref<Counter> m_gcMuzzleCounter;
    Ref<GameObject> m_goOutside;

    Vec3 m_vPositionAtCreate{-1, -1, -1};
    bool m_bBarrelSetAtCreate = false;
    int m_iStarts = 0;
    void OnCreate() override {
        m_vPositionAtCreate = transform().Position();
        m_bBarrelSetAtCreate = static_cast<bool>(m_goBarrel);
    }
    void OnStart() override { ++m_iStarts; }

    static void Describe(Fields<Aimer>& f) {
        f.Field("m_fTurnSpeed", &Aimer::m_fTurnSpeed);
        f.Field("m_goBarrel", &Aimer::m_goBarrel);
        f.Field("m_goSelf", &Aimer::m_goSelf);
        f.Field("m_gcMuzzleCounter", &Aimer::m_gcMuzzleCounter);
        f.Field("m_goOutside", &Aimer::m_goOutside);
    }
};

/// Inherited fields and operations come from the base's Describe.
class BaseGun : public Component {
public:
    float m_fReload = 1;
    int m_iFired = 0;
    void Fire() { ++m_iFired; }
    static void Describe(Fields<BaseGun>& f) {
        f.Field("m_fReload", &BaseGun::m_fReload);
        f.Operation("Fire", &BaseGun::Fire);
    }
};

class SpreadGun : public BaseGun {
public:
    int m_iBarrels = 1;
    static void Describe(Fields<SpreadGun>& f) {
        auto base = f.As<BaseGun>();
        BaseGun::Describe(base);
        f.Field("m_iBarrels", &SpreadGun::m_iBarrels);
    }
};

/// Counts its own hooks, for pooled copies: which hooks a copy hears again when it comes back.
class LifeLog : public Component {
public:
    inline static int s_iCreates = 0;
    inline static std::vector<const LifeLog*> s_aFrameOrder;  // who heard OnFrame, in order
    float m_fGlow = 1;
    Ref<GameObject> m_goSelf;
    int m_iStarts = 0, m_iEnables = 0, m_iReuses = 0;
    Vec3 m_vReusedAt{};  // where the object stood when it heard OnReuse
    void OnCreate() override { ++s_iCreates; }
    void OnEnable() override { ++m_iEnables; }
    void OnStart() override { ++m_iStarts; }
    void OnFrame() override { s_aFrameOrder.push_back(this); }
    void OnReuse() override {
        ++m_iReuses;
        m_vReusedAt = gameObject()->transform().Position();
    }
    static void Describe(Fields<LifeLog>& f) {
        f.Field("m_fGlow", &LifeLog::m_fGlow);
        f.Field("m_goSelf", &LifeLog::m_goSelf);
    }
};

}  // namespace eng::test
