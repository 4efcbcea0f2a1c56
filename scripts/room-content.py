#!/usr/bin/env python3
"""Puts the room content of game A's level into Assets/Scenes/Lvl_Level1.scene.json.

Every room gets a floor tint of its region, and the rooms listed below get their extra enemies,
hazards, rewards and inner geometry (pillars and blocks). The scene file stays the source of
truth: this script only replaces the objects it names itself (so running it again changes
nothing), inserts them right after each room's shell, and writes the file in its own layout so
untouched objects keep their lines.

Geometry is checked before anything is written: a piece may not stand in the lanes the ship
takes between the room's doorways, nor on top of something already in the room.

    python3 scripts/room-content.py          # rewrite the scene
    python3 scripts/room-content.py --check  # fail if the scene differs from what it would write
"""
import json
import math
import sys
from pathlib import Path

SCENE = Path(__file__).resolve().parent.parent / "Assets/Scenes/Lvl_Level1.scene.json"
# The names this script put into each room last time, so a piece dropped from the tables below
# is taken out of the scene too.
WRITTEN = Path(__file__).resolve().parent / "room-content.written.json"

# ---- regions: one floor tint each, so the player can tell where they are -----------------------
# The tint is an additive wash over the dark floor tiles (the walls and everything on the floor
# draw above it).
REGIONS = {
    "Intake": ("#06283a", ["ROOM_SpawnRoom", "ROOM_R2C0", "ROOM_R1C0", "ROOM_R1C1", "ROOM_R0C1",
                           "ROOM_R0C2_EmptyRoom", "ROOM_R3C0", "ROOM_R3C1", "ROOM_R2C2", "ROOM_R3C2_Zentrak1"]),
    "Foundry": ("#3a2006", ["ROOM_R2C3", "ROOM_R2C4_LaserBarrier", "ROOM_R2C5_TopOfFall", "ROOM_R3C5", "ROOM_R4C5",
                            "ROOM_R4C4", "ROOM_R4C3_Zentrak2", "ROOM_R4C2", "ROOM_R4C1_SimplePatrolRoutes"]),
    "Vaults": ("#0c3414", ["ROOM_R1C2_LaserIntro", "ROOM_R1C3_SwarmRoom", "ROOM_R1C4", "ROOM_R0C3_KeyVault",
                           "ROOM_R0C4_AnotherSecret", "ROOM_R0C5_FirstBrains", "ROOM_R1C5_Zentrak3", "ROOM_R0C6",
                           "ROOM_R1C6", "ROOM_R1C7", "ROOM_R0C7_FirstSpawners"]),
    "Stacks": ("#3c0a16", ["ROOM_R0C8", "ROOM_R0C9", "ROOM_R1C8", "ROOM_R1C9", "ROOM_R2C9", "ROOM_R2C8",
                           "ROOM_R2C7_Zentrak4", "ROOM_R3C9", "ROOM_R3C8_Zentrak5", "ROOM_R4C9_LevelExitRoom"]),
    "Depths": ("#24103e", ["ROOM_SpawnRoomLevel2", "ROOM_L2_R6C1", "ROOM_L2_R6C2", "ROOM_L2_R6C3", "ROOM_L2_R6C4",
                           "ROOM_L2_R7C4", "ROOM_L2_R7C3", "ROOM_L2_R7C2", "ROOM_L2_R7C1"]),
    "Heart": ("#420818", ["ROOM_L2_R7C0_HeartOfIt"]),
}
TINT_NAME = "FloorTint"


# ---- building blocks -------------------------------------------------------------------------------
def at(x, y):
    return [float(x), float(y)]


def enemy(name, prefab, x, y, *overrides):
    node = {"name": name, "prefab": prefab, "position": at(x, y)}
    if overrides:
        node["components"] = list(overrides)
    return ("object", node)


def gun(name, x, y, dx, dy, pause=None):
    fire = {"type": "AutoFire_FixedDirection", "m_vBulletTrajectory": [dx, dy]}
    if pause is not None:
        fire["m_fFiringPauseSeconds"] = pause
    return enemy(name, "Enemy_FixedGun", x, y, fire)


def crate(name, x, y, pickup):
    return enemy(name, "Optional_Crate", x, y, {"type": "Behaviour_Default", "m_bBrakkusSpecific": False},
                 {"type": "SpawnPrefab", "m_goPrefab": {"prefab": pickup}})


def pillar(name, x, y):
    return ("geometry", {"name": name, "prefab": "Obstacle_Pillar", "position": at(x, y)})


def block(name, x, y):
    return ("geometry", {"name": name, "prefab": "Obstacle_Block", "position": at(x, y)})


def blocks(name, x, y, count, dx=0.16, dy=0.0):
    """A run of blocks from (x, y), one block (0.16) apart along (dx, dy)."""
    return [block(f"{name}{i}", round(x + i * dx, 2), round(y + i * dy, 2)) for i in range(count)]


def G(name, prefab, x, y, *o):
    return enemy(name, prefab, x, y, *o)


GRUNT, DRIFTER, ENFORCER = "Enemy_Grunt_Quellan", "Enemy_Drifter_Quellan", "Enemy_BabyEnforcer_Quellan"
MINE, TANK, EMPLACEMENT, SEEKER = "Enemy_Mine", "Enemy_Tank", "Enemy_TrackingEmplacement", "Enemy_Seeker"

# ---- what each room adds ------------------------------------------------------------------------------
# Positions are from the room's centre (the room is 3.84 x 2.16; the floor runs about
# -1.7..1.7 by -0.8..0.7). Enemies join the room's objects; geometry does not.
CONTENT = {
    # Intake: the first rooms, gentle.
    "ROOM_SpawnRoom": [crate("Cache", -1.45, 0.6, "Pickup_Score")],
    "ROOM_R2C2": [pillar("Post0", -0.6, 0.6), pillar("Post1", 0.6, 0.6),
                  pillar("Post2", -0.6, -0.68), pillar("Post3", 0.6, -0.68)],
    "ROOM_R1C1": [G("Enforcer0", ENFORCER, -1.2, -0.6), G("Grunt3", GRUNT, 1.25, 0.6),
                  *blocks("BracketA", -0.76, 0.6, 2), *blocks("BracketB", 0.6, -0.68, 2)],
    "ROOM_R3C1": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.25, -0.6), G("Grunt2", GRUNT, 0.55, 0.6),
                  pillar("Post0", -1.35, 0.62), pillar("Post1", 1.35, 0.62)],
    "ROOM_R2C0": [G("Grunt0", GRUNT, -1.3, -0.62), G("Grunt1", GRUNT, 1.0, 0.6),
                  pillar("Post0", -0.75, 0.6), pillar("Post1", -1.25, -0.3)],
    "ROOM_R1C0": [G("Drifter0", DRIFTER, 0.8, 0.5), G("Drifter1", DRIFTER, 0.8, -0.6)],
    "ROOM_R0C1": [G("Drifter0", DRIFTER, -0.8, -0.2), G("Drifter1", DRIFTER, 0.4, 0.2)],
    "ROOM_R0C2_EmptyRoom": [G("Grunt0", GRUNT, 1.3, 0.0), G("Grunt1", GRUNT, 0.3, 0.55)],
    "ROOM_R3C0": [G("Grunt0", GRUNT, -1.2, 0.4), G("Grunt1", GRUNT, 1.2, 0.5), gun("Gun0", -1.55, -0.6, 1, 0, 1.0),
                  pillar("Post0", -0.7, -0.3), pillar("Post1", 0.7, -0.6)],
    # Foundry: the drop to the second wave room and the loop back.
    "ROOM_R2C3": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.25, 0.6),
                  *blocks("Bunker", -0.4, -0.56, 6)],
    "ROOM_R2C4_LaserBarrier": [gun("Gun0", -1.55, -0.66, 1, 0, 1.1), gun("Gun1", 1.55, 0.52, -1, 0, 1.1)],
    "ROOM_R2C5_TopOfFall": [G("Drifter0", DRIFTER, 1.25, 0.55), G("Drifter1", DRIFTER, -1.2, 0.55),
                            pillar("Post0", 0.45, 0.1), pillar("Post1", 1.3, 0.1), pillar("Post2", 0.85, -0.25)],
    "ROOM_R3C5": [G("Mine2", MINE, -1.2, 0.5), G("Mine3", MINE, 1.2, -0.6),
                  *blocks("WallL", -0.5, -0.44, 6, 0.0, 0.16), *blocks("WallR", 0.5, -0.44, 6, 0.0, 0.16)],
    "ROOM_R4C5": [G("Grunt0", GRUNT, 1.2, 0.5), G("Grunt1", GRUNT, -0.7, 0.55),
                  *blocks("CoverR", 0.56, -0.32, 3), *blocks("CoverL", -0.94, -0.36, 2)],
    "ROOM_R4C4": [G("Enforcer0", ENFORCER, 0.0, -0.62), G("Grunt2", GRUNT, -1.25, 0.55), G("Grunt3", GRUNT, 1.25, 0.55),
                  pillar("Post0", -0.5, 0.36), pillar("Post1", 0.5, 0.36),
                  pillar("Post2", -0.5, -0.46), pillar("Post3", 0.5, -0.46)],
    "ROOM_R4C2": [G("Grunt0", GRUNT, -1.25, 0.55), G("Grunt1", GRUNT, 1.25, -0.65), gun("Gun0", 0.0, 0.62, 0, -1, 1.2),
                  *blocks("CoverA", -1.0, 0.5, 2), *blocks("CoverB", 0.84, -0.62, 2)],
    "ROOM_R4C1_SimplePatrolRoutes": [G("Grunt0", GRUNT, -1.2, -0.3), G("Drifter0", DRIFTER, 0.8, 0.3),
                                     gun("Gun0", -1.55, 0.3, 1, 0, 1.2)],
    # Vaults: the switches, the swarm, the key and the first brains and spawners.
    "ROOM_R1C2_LaserIntro": [G("Drifter0", DRIFTER, -1.0, -0.5), G("Drifter1", DRIFTER, 1.0, -0.55),
                             G("Drifter2", DRIFTER, -1.1, 0.5), G("Grunt0", GRUNT, 0.7, -0.3),
                             pillar("Shade0", -0.6, -0.66), pillar("Shade1", 0.6, -0.66)],
    "ROOM_R1C3_SwarmRoom": [pillar("Post0", -0.9, 0.5), pillar("Post1", -0.9, -0.6),
                            pillar("Post2", 1.3, 0.55), pillar("Post3", 1.3, -0.65)],
    "ROOM_R1C4": [G("Emplacement", EMPLACEMENT, 0.0, -0.72), pillar("Cover0", -0.45, -0.62), pillar("Cover1", 1.0, 0.66)],
    "ROOM_R0C4_AnotherSecret": [G("Grunt0", GRUNT, 1.2, -0.6), G("Grunt1", GRUNT, 0.6, -0.6), G("Drifter0", DRIFTER, 1.2, 0.5)],
    "ROOM_R0C3_KeyVault": [G("Grunt0", GRUNT, 0.9, 0.55), G("Drifter0", DRIFTER, 0.9, -0.6)],
    "ROOM_R0C5_FirstBrains": [G("Grunt0", GRUNT, -1.2, -0.6), G("Grunt1", GRUNT, 0.4, -0.62), G("Drifter0", DRIFTER, -1.2, 0.55),
                              pillar("Post0", -0.7, 0.6), pillar("Post1", 1.3, -0.6)],
    "ROOM_R0C6": [G("Grunt0", GRUNT, -1.25, 0.55), G("Grunt1", GRUNT, 1.25, -0.6), G("Enforcer0", ENFORCER, -1.2, -0.6),
                  *blocks("Ledge", -0.24, 0.62, 4)],
    "ROOM_R1C6": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.25, 0.6),
                  pillar("Post0", -0.9, -0.6), pillar("Post1", 0.9, 0.62)],
    "ROOM_R1C7": [G("Mine0", MINE, 0.2, 0.5), G("Mine1", MINE, -0.2, -0.6),
                  *blocks("Deflector", 0.64, -0.52, 3), *blocks("Buttress", 1.25, -0.12, 2, 0.0, 0.16)],
    "ROOM_R0C7_FirstSpawners": [G("Grunt0", GRUNT, -1.25, 0.55), G("Grunt1", GRUNT, 1.25, 0.55), G("Grunt2", GRUNT, -1.25, -0.6),
                                pillar("Post0", -0.75, 0.62), pillar("Post1", 0.75, 0.62),
                                pillar("Post2", -0.75, -0.68), pillar("Post3", 1.3, -0.62)],
    # Stacks: the way to the last wave room and the exit, the hardest of level 1.
    "ROOM_R0C8": [G("Enforcer0", ENFORCER, -1.25, -0.6), G("Enforcer1", ENFORCER, 1.25, 0.55), G("Grunt2", GRUNT, -0.4, 0.5),
                  *blocks("CoverA", -0.76, 0.28, 2), *blocks("CoverB", 0.76, -0.45, 2)],
    "ROOM_R0C9": [G("Grunt0", GRUNT, 0.8, 0.45), G("Grunt1", GRUNT, 0.9, -0.5), G("Mine0", MINE, 1.3, -0.1),
                  G("Mine1", MINE, 0.35, 0.2), gun("Gun0", 1.55, -0.32, -1, 0, 1.0),
                  *blocks("Corner", 1.29, 0.62, 2)],
    "ROOM_R1C9": [G("Enforcer0", ENFORCER, 1.25, 0.5), G("Enforcer1", ENFORCER, -1.25, 0.5),
                  *blocks("Bulkhead", 0.9, -0.28, 4, 0.0, 0.16)],
    "ROOM_R2C9": [G("Grunt0", GRUNT, 1.25, 0.55), G("Grunt1", GRUNT, 1.25, -0.6), G("Enforcer0", ENFORCER, -1.25, -0.6),
                  gun("Gun0", 1.55, 0.2, -1, 0, 1.0),
                  pillar("Post0", 0.8, 0.36), pillar("Post1", 0.85, -0.3)],
    "ROOM_R2C8": [G("Grunt0", GRUNT, -1.25, 0.55), G("Grunt1", GRUNT, 1.25, 0.55), G("Enforcer0", ENFORCER, 0.0, -0.62),
                  G("Mine0", MINE, 0.5, 0.3),
                  *blocks("CoverA", -0.5, -0.5, 2), *blocks("CoverB", 0.34, -0.5, 2)],
    "ROOM_R1C8": [G("Grunt0", GRUNT, 1.2, -0.6)],
    "ROOM_R3C9": [G("Grunt0", GRUNT, 1.2, 0.5), G("Grunt1", GRUNT, -1.0, 0.5), G("Enforcer0", ENFORCER, 1.25, -0.25),
                  G("Mine0", MINE, 0.75, 0.1),
                  pillar("Post0", -0.7, -0.62), pillar("Post1", 0.7, -0.62)],
    "ROOM_R4C9_LevelExitRoom": [G("Grunt0", GRUNT, -1.3, 0.5), G("Grunt1", GRUNT, -1.3, -0.6), G("Grunt2", GRUNT, 0.4, 0.55),
                                G("Tank0", TANK, 0.3, -0.6), G("Mine0", MINE, -0.2, -0.3)],
    # Depths: level 2, rising again toward the heart.
    "ROOM_SpawnRoomLevel2": [crate("Cache", -1.45, 0.6, "Pickup_Life"),
                             G("Drifter0", DRIFTER, 0.9, 0.5), G("Drifter1", DRIFTER, 0.9, -0.6)],
    "ROOM_L2_R6C1": [*blocks("CoverA", -1.2, 0.62, 2), *blocks("CoverB", 1.04, -0.68, 2)],
    "ROOM_L2_R6C2": [G("Grunt0", GRUNT, 1.3, 0.55), pillar("Shade0", -0.8, -0.45), pillar("Shade1", 0.8, 0.35)],
    "ROOM_L2_R6C3": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.25, 0.55), G("Enforcer0", ENFORCER, 1.25, -0.6),
                     *blocks("CoverA", -1.1, -0.45, 2), *blocks("CoverB", 0.94, 0.36, 2)],
    "ROOM_L2_R6C4": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.3, 0.2), G("Mine0", MINE, -0.5, 0.4),
                     G("Mine1", MINE, 0.3, -0.2),
                     *blocks("Wall", 0.95, 0.5, 3, 0.0, -0.16)],
    "ROOM_L2_R7C4": [pillar("Post0", 1.3, 0.55), pillar("Post1", 1.3, -0.62)],
    "ROOM_L2_R7C3": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.25, -0.6), G("Enforcer0", ENFORCER, -1.25, 0.55),
                     G("Enforcer1", ENFORCER, 1.25, 0.55),
                     pillar("Post0", -0.45, 0.55), pillar("Post1", 0.45, 0.55)],
    "ROOM_L2_R7C2": [G("Enforcer0", ENFORCER, 1.3, 0.5)],
    "ROOM_L2_R7C1": [G("Grunt0", GRUNT, -1.25, -0.6), G("Grunt1", GRUNT, 1.25, -0.6), G("Enforcer0", ENFORCER, 0.6, 0.55),
                     G("Enforcer1", ENFORCER, -0.6, 0.55), G("Mine0", MINE, 0.5, -0.35)],
}

# ---- checks -----------------------------------------------------------------------------------------
# The approach points in front of each doorway (the ship comes in and leaves through them).
MOUTHS = {"N": (0.0, 0.48), "E": (1.48, -0.04), "S": (0.0, -0.56), "W": (-1.48, -0.04)}
TRIGGERS = {"N": (0.0, 0.82), "E": (1.82, -0.04), "S": (0.0, -0.9), "W": (-1.82, -0.04)}
LANE_CLEARANCE = 0.22   # ship radius, piece half-size and a margin
CROWD_CLEARANCE = 0.17  # from what already stands in the room
FLOOR_X, FLOOR_TOP, FLOOR_BOTTOM = 1.7, 0.7, -0.78


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def lanes(shell):
    doors = shell.replace("Room_", "")
    if doors == "Closed":
        return []
    segs = [(TRIGGERS[d], MOUTHS[d]) for d in doors]
    for i, a in enumerate(doors):
        for b in doors[i + 1:]:
            segs.append((MOUTHS[a], MOUTHS[b]))
    return segs


def positions_in(node, offset=(0.0, 0.0)):
    """Where the room's existing objects stand (and the points of their paths)."""
    out = []
    for c in node.get("children", []):
        if c.get("name") == "Shell":
            continue
        p = c.get("position", [0.0, 0.0])
        here = (offset[0] + p[0], offset[1] + p[1])
        out.append((c.get("name"), here))
        for comp in c.get("components", []):
            for key in ("points", "m_aPoints"):
                for q in comp.get(key, []):
                    out.append((c.get("name") + " path", (here[0] + q[0], here[1] + q[1])))
        out.extend(positions_in(c, here))
    return out


def check(room, node, additions, problems):
    shell = next((c["prefab"] for c in node.get("children", []) if c.get("name") == "Shell"), "Room_Closed")
    segs = lanes(shell)
    taken = positions_in(node)
    for comp in node.get("components", []):
        if "m_vKeyPosition" in comp:
            taken.append(("the key", tuple(comp["m_vKeyPosition"])))
    for kind, piece in additions:
        x, y = piece["position"]
        if not (-FLOOR_X <= x <= FLOOR_X and FLOOR_BOTTOM <= y <= FLOOR_TOP):
            problems.append(f"{room}/{piece['name']} stands outside the floor at ({x}, {y})")
        if kind != "geometry":
            continue
        for a, b in segs:
            if distance_to_segment((x, y), a, b) < LANE_CLEARANCE:
                problems.append(f"{room}/{piece['name']} blocks the lane {a} - {b}")
        for name, q in taken:
            if math.hypot(x - q[0], y - q[1]) < CROWD_CLEARANCE:
                problems.append(f"{room}/{piece['name']} stands on {name}")


# ---- writing ----------------------------------------------------------------------------------------
def room_controller(node):
    return next((c for c in node.get("components", []) if c["type"].startswith("rc_")), None)


def apply(scene, written):
    rooms = {o["name"]: o for o in scene["objects"] if room_controller(o)}
    problems = []
    tinted = [r for _, (_, names) in REGIONS.items() for r in names]
    for r in tinted:
        if r not in rooms:
            problems.append(f"region room {r} is not in the scene")
    if len(set(tinted)) != len(tinted):
        problems.append("a room is in two regions")
    for r in rooms:
        if r not in tinted:
            problems.append(f"{r} has no region")
    for r in CONTENT:
        if r not in rooms:
            problems.append(f"content for {r}, which is not in the scene")
    if problems:
        return problems

    for region, (colour, names) in REGIONS.items():
        for r in names:
            node = rooms[r]
            additions = [("tint", {"name": TINT_NAME, "position": [0.0, -0.04], "scale": [178, 82, 1],
                                   "components": [{"type": "SpriteRenderer", "sprite": "fx/screen_white",
                                                   "color": colour, "sortingOrder": -19, "additive": True}]})]
            for item in CONTENT.get(r, []):
                additions.extend(item if isinstance(item, list) else [item])
            ours = {piece["name"] for _, piece in additions} | set(written.get(r, []))
            written[r] = sorted(piece["name"] for _, piece in additions)
            children = node.setdefault("children", [])
            # Earlier runs of this script: take their objects out first.
            children[:] = [c for c in children if c.get("name") not in ours]
            rc = room_controller(node)
            if "m_aRoomObjects" in rc:
                rc["m_aRoomObjects"] = [ref for ref in rc["m_aRoomObjects"]
                                        if ref.get("ref", "").split("/", 1)[-1] not in ours or ref["ref"].count("/") != 1]
            existing = {c.get("name") for c in children}
            for _, piece in additions:
                if piece["name"] in existing:
                    problems.append(f"{r}/{piece['name']} is already a name in the room")
            check(r, node, additions, problems)
            shell_at = next((i for i, c in enumerate(children) if c.get("name") == "Shell"), -1)
            children[shell_at + 1:shell_at + 1] = [piece for _, piece in additions]
            enemies = [{"ref": f"{r}/{piece['name']}"} for kind, piece in additions if kind == "object"]
            if enemies:
                if "m_aRoomObjects" not in rc:
                    problems.append(f"{r}: its controller keeps no room objects to add enemies to")
                else:
                    rc["m_aRoomObjects"][0:0] = enemies
    return problems


def main():
    text = SCENE.read_text()
    scene = json.loads(text)
    written = json.loads(WRITTEN.read_text()) if WRITTEN.exists() else {}
    problems = apply(scene, written)
    if problems:
        print("room content not written:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1
    out = json.dumps(scene, indent=1)
    if "--check" in sys.argv[1:]:
        if out != text:
            print(f"{SCENE} differs from the room content this script writes", file=sys.stderr)
            return 1
        return 0
    SCENE.write_text(out)
    WRITTEN.write_text(json.dumps(written, indent=1, sort_keys=True) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
