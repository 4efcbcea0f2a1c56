#pragma once
// The hands of the attract mode in game A (and of the development run's built-in player).
// It knows the level's room graph from the doorways of the scene and plays through the same
// two-axis actions a pad drives ("Move" and "Fire"): it fights what wakes in the room (lining
// the ship up with one of the gun's eight directions), shoots the room's unused switches,
// collects what lies about, and then heads for the nearest room it has not seen through the
// open doorways, or for what the way on still needs (the wave room that opens the exit, the
// swarm, the key, the exit pad, the heart). Each room that becomes active is logged once per
// entry, naming its object.
//
// It does nothing unless the built-in player runs or the development run asks for "pilot".
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"

class Autoplay;
class Doorway;

class AutoplayQuellan : public eng::Component {
public:
    /// One way out of a room: the trigger to touch on this side and the room behind it.
    struct SExit {
        eng::Ref<eng::GameObject> _goTrigger;
        eng::Ref<eng::GameObject> _goRoomTo;
    };
    struct SRoomNode {
        eng::Ref<eng::GameObject> _goRoom;
        std::vector<SExit> _aExits;
        bool _bVisited = false;
    };

    float m_fThreatRadius = 0.32f;
    /// Seconds of fighting in one visit after which the pilot moves on regardless.
    float m_fGiveUpFightSeconds = 40.0f;

    /// Reads the doorways of the loaded scenes into the room graph.
    void BuildGraph();
    const std::vector<SRoomNode>& Graph() const { return m_aRooms; }
    /// Rooms reachable from `from` through doorways whose triggers are on (breadth first);
    /// returns the first exit to take towards the nearest room `wanted` accepts, or -1.
    int NextExitTowards(int iFrom, const std::vector<bool>& aWanted) const;
    int IndexOf(const eng::GameObject* goRoom) const;
    /// The eight firing directions: the one nearest to d.
    static eng::Vec2 SnapToEight(eng::Vec2 d);

    /// Whether this run has the pilot flying.
    bool IsFlying() const;

    void OnStart() override;
    void OnFrame() override;
    int ExecutionOrder() const override { return 950; }

    static void Describe(eng::Fields<AutoplayQuellan>& f);

private:
    struct SSteer {
        eng::Vec2 _vMove;
        eng::Vec2 _vFire;
    };
    void OnRoomBecameActive(int iRoom);
    SSteer Decide(eng::GameObject& player, int iRoom);
    bool WantedRooms(int iRoom, std::vector<bool>& aWanted) const;
    void CollectRoomThings(eng::Vec2 vShip);

    eng::Ref<Autoplay> m_gcBot;
    std::vector<SRoomNode> m_aRooms;
    std::vector<eng::GameObject*> m_aFound;
    std::vector<eng::Vec2> m_aThreats;
    std::vector<eng::Vec2> m_aTargets;
    std::vector<bool> m_aWanted;
    mutable std::vector<int> m_aSearchFirstExit;  // NextExitTowards' scratch, kept between frames
    mutable std::vector<int> m_aSearchQueue;
    eng::Ref<eng::GameObject> m_goLastRoom;
    float m_fRoomSeconds = 0.0f;
    eng::Vec2 m_vLastPos{};
    float m_fStuckSeconds = 0.0f;
    float m_fUnstickSeconds = 0.0f;
    eng::Vec2 m_vUnstick{};
    bool m_bAnnounced = false;
    int m_iScanFrames = 0;
    float m_fOnPickupSeconds = 0.0f;
    bool m_bBeamClose = false;
};
