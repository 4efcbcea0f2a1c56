#pragma once
// The power-ups the player collects. Power-up n sets bit 1 << n of the inventory's 64-bit item
// mask, which is the matching Types::s_iINV_* constant.
#include <cstdint>
#include <string_view>

#include "Global/Core/Types.h"

enum class EPowerUp : int32_t {
    _SHOT_DOUBLE = 0,
    _SHOT_TRIPLE = 1,
    _LASER_SINGLE = 2,
    _LASER_DOUBLE = 3,
    _LASER_TRIPLE = 4,
    _OPTION = 5,
    _SPEED1 = 6,
    _SPEED2 = 7,
};
constexpr auto EnumNamesOf(EPowerUp) {
    return eng::EnumNames("_SHOT_DOUBLE", "_SHOT_TRIPLE", "_LASER_SINGLE", "_LASER_DOUBLE", "_LASER_TRIPLE", "_OPTION",
                          "_SPEED1", "_SPEED2");
}

/// The inventory bit of a power-up; 0 for a value outside the table.
constexpr uint64_t PowerUpBit(EPowerUp iPowerUp) {
    const auto n = static_cast<int32_t>(iPowerUp);
    return n >= 0 && n <= 7 ? uint64_t{1} << n : 0;
}

/// The words shown by the ship when a power-up is picked up; empty for a value outside the table.
constexpr std::string_view PowerUpCallout(EPowerUp iPowerUp) {
    switch (iPowerUp) {
        case EPowerUp::_SHOT_DOUBLE: return "DOUBLE SHOT";
        case EPowerUp::_SHOT_TRIPLE: return "TRIPLE SHOT";
        case EPowerUp::_LASER_SINGLE: return "LASER";
        case EPowerUp::_LASER_DOUBLE: return "DOUBLE LASER";
        case EPowerUp::_LASER_TRIPLE: return "TRIPLE LASER";
        case EPowerUp::_OPTION: return "OPTION";
        case EPowerUp::_SPEED1: return "SPEED UP";
        case EPowerUp::_SPEED2: return "TOP SPEED";
    }
    return {};
}

static_assert(PowerUpBit(EPowerUp::_SHOT_DOUBLE) == Types::s_iINV_Shot_Double);
static_assert(PowerUpBit(EPowerUp::_SHOT_TRIPLE) == Types::s_iINV_Shot_Triple);
static_assert(PowerUpBit(EPowerUp::_LASER_SINGLE) == Types::s_iINV_Laser_Single);
static_assert(PowerUpBit(EPowerUp::_LASER_DOUBLE) == Types::s_iINV_Laser_Double);
static_assert(PowerUpBit(EPowerUp::_LASER_TRIPLE) == Types::s_iINV_Laser_Triple);
static_assert(PowerUpBit(EPowerUp::_OPTION) == Types::s_iINV_Option);
static_assert(PowerUpBit(EPowerUp::_SPEED1) == Types::s_iINV_Speed1);
static_assert(PowerUpBit(EPowerUp::_SPEED2) == Types::s_iINV_Speed2);
