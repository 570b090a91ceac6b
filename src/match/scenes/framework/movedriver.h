// The scene move driver: walks, jogs and runs a scene actor to a target
// point with start, turn, avoid, slow-down and stop motions, and reports how
// far it got in the actor's moveResult.
#pragma once
#include <cstdint>

struct SceneContext;

// moveFlags bits.
constexpr uint32_t SCR_MOVE_MAY_STOP = 0x1;
constexpr uint32_t SCR_MOVE_FACING_VARIANT = 0x2;
constexpr uint32_t SCR_MOVE_NO_AVOID = 0x4;
constexpr uint32_t SCR_MOVE_NO_GOAL_ROUTE = 0x8;
constexpr uint32_t SCR_MOVE_START_CHECK = 0x10;
constexpr uint32_t SCR_MOVE_END_TURN = 0x20;
constexpr uint32_t SCR_MOVE_END_MATES = 0x40;

// moveResult values.
enum : uint8_t { SCR_MOVE_STARTING = 1, SCR_MOVE_MOVING, SCR_MOVE_ADJUSTING, SCR_MOVE_CRUISING, SCR_MOVE_STOPPED };

// One step toward (x, z); returns moveResult.
int scrActorMoveTo(SceneContext* c, float x, float z);
// Clears the locomotion block and the person's locomotion mode, then sets the gait.
void scrActorMoveReset(SceneContext* c, int gait);
// Sets the gait, or only remembers it while the actor is starting or moving.
void scrActorSetGait(SceneContext* c, int gait);
void scrActorMoveSetFlag(SceneContext* c, int bit, int on);
void scrActorMoveSetFacingVariant(SceneContext* c, uint8_t variant);
// A random motion of the gait (one draw); 0 past the table.
uint16_t scrGaitMotion(int gait);

// The driver's phases, for the routines that finish a move.
// Start routine: plays out a catch or hold motion first; 1 when ready.
int scrMoveStartRoutine(SceneContext* c);
// Cruise step toward (x, z): the decisions and the steady gait.
void scrMoveCruiseStep(SceneContext* c, float x, float z);
