// The fouled or injured player (action state 70): the fall plays out, he
// protests, confronts, rolls holding a leg or stays down; the treated player
// waits at the touch line and comes back or leaves.
#pragma once
#include <cstdint>

struct PersonRecord;
struct SceneContext;

extern uint8_t VictimReaction;  // 0..7, the fouled player's reaction kind

// The state's hook.
void scrVictimProgram(int person);
// Puts the seriously injured fouled person at the touch line for treatment,
// or (no serious injury) the unavailable players beside it.
void scrPlaceInjuredAtTouchline();

// Pieces of the state, by their steps.
int scrVictimIsDown(const PersonRecord* p);
void scrVictimReactionKind(SceneContext* c);
void scrVictimNextStep(SceneContext* c);
void scrVictimGetUp(SceneContext* c);
void scrVictimEnd(SceneContext* c);
void scrVictimWalkOffDirection(SceneContext* c);
int scrVictimCrossesReferee(const SceneContext* c);
// The edge turns of the walk-off direction d (a plain integer that may lie
// outside 0..65535) at (x, z).
uint16_t scrVictimEdgeTurn(float x, float z, int32_t d);
// Seconds of open play the treated player stays at the touch line.
uint8_t scrTreatmentSeconds(const PersonRecord* p);

// The person's scene countdown (the treatment seconds) and its ball-contact
// block (255 while a scene holds him).
uint8_t& scrSceneTimer(PersonRecord* p);
uint8_t& scrTouchBlock(PersonRecord* p);
