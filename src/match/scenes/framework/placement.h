// Placement and steering routines the scene programs share: relative
// placement, the walk-off edge turn, side and direction tests.
#pragma once
#include <cstdint>

struct SceneContext;

// Places A relative to B: offsets in hundreds of pitch units, turn t in
// degrees, mirrored with A's motion; anchored places from the celebration's
// anchor point instead of B's position.
void scrPlaceRelative(SceneContext* a, const SceneContext* b, float x, float z, float t, int anchored);
// Turns a walk-off direction back from the goal lines and touchlines when the
// person is within m of them.
uint32_t scrFoulWalkEdgeTurn(const SceneContext* c, uint32_t d, int32_t m);
int scrIsPointOnNegativeSide(const SceneContext* c, float x, float z);
// The first person of the side's nearest list within maxDistance whose
// direction is a positive turn below 2048 from the given one; 0 none.
int scrFindPersonInDirection(const SceneContext* c, uint16_t direction, uint32_t maxDistance, int side);
int scrTurnSideFor(const SceneContext* c, const SceneContext* other);
int scrNearMatesPlay(const SceneContext* c, uint16_t motionId, int count);
void scrRefereeRoleStep(SceneContext* c);
// Ends the person's running blend and asks for his model's pose to be rebuilt.
void scrRebuildPose(SceneContext* c);

// The ball at an offset (hundreds of pitch units; y the height) in A's frame.
void scrPlaceBall(SceneContext* a, float x, float y, float z);
// The first person of the side's nearest list free for a scene task, else
// the side's goalkeeper.
int scrPickFreePerson(const SceneContext* c, int side);
// The person's kick-off place; the keepers' by their goal.
void scrHomePlace(const SceneContext* c, float* x, float* z);
int scrIsHomeOnNegativeSide(const SceneContext* c);
// Gaits that keep up with a leader or arrive at the anchor in n steps.
void scrGaitToCatchUp(SceneContext* c, const SceneContext* leader);
void scrGaitForArrival(SceneContext* c, int steps, int gait);
