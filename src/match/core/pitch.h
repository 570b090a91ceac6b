// Pitch units and angles every match routine shares.
#pragma once
#include <cstdint>

// Positions are floats in pitch units; y points down (negative is up).
constexpr int MT_UNITS_PER_METRE = 256;
constexpr float MT_HALF_LENGTH = 13465.0f;   // goal lines at x = -/+ this
constexpr float MT_HALF_WIDTH = 8729.0f;     // touch lines at z = -/+ this
constexpr float MT_PENALTY_SPOT_X = 10649.0f;
constexpr float MT_PENALTY_AREA_X = 9241.0f; // side-signed x of the area's front edge
constexpr float MT_PENALTY_AREA_Z = 5160.0f; // |z| of the area's side edges
constexpr float MT_BALL_REST_Y = -28.0f;     // a resting ball's centre: its radius above the ground

// Angles are u16, 65536 to a turn, 0 along +x and 16384 along -z.
constexpr uint32_t MT_ANGLE_TURN = 65536;
constexpr uint16_t MT_ANGLE_QUARTER = 16384;
constexpr uint16_t MT_ANGLE_HALF = 32768;

constexpr int MT_PERSONS = 23;      // 0 referee, 1..11 group 0, 12..22 group 1
constexpr int MT_SQUAD_SLOTS = 32;  // per side
constexpr uint8_t MT_PERSON_NONE = 255;
