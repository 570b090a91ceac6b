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
// person is within m of them. d is a plain integer: the walk-off sums may
// leave 0..65535 before they are stored.
int32_t scrFoulWalkEdgeTurn(const SceneContext* c, int32_t d, int32_t m);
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

// The person's place for the foul's restart into targetX/targetZ: the
// penalty place, else the free-kick place around the foul spot for the
// victim's side; the offender goes to his home place.
void scrFoulPickPlace(SceneContext* c);
// The direction a person walks off in after a foul: to his restart place (a
// sent-off offender to the touchline), bent round the referee, the offender
// and the victim, and turned back from the pitch edges. May lie outside
// 0..65535.
int32_t scrFoulLeaveDirection(SceneContext* c);
// Bit 21 of the person's packed ability word (his footedness in the scenes).
int scrPersonFlag21(const SceneContext* c);
// Hand props of a person's model: cards (which 0..3 are nodes 4..1) and the
// nodes 9 and 10.
void scrSetCardProp(SceneContext* c, int which, int on);
void scrSetProp9(SceneContext* c, int on);
void scrSetProp10(SceneContext* c, int on);
