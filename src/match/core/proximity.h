// Person proximity and side services: counts of players near a point or in a
// cone, the nearest team-mate, the goals of a side for tie rules and a few
// per-person flags. A "side" here is a pitch group: persons 1..11 or 12..22,
// goalkeeper first. "Ahead" in the counts is a smaller side-signed x (x for
// group 0, -x for group 1): the callers count the players deeper than a person.
#pragma once
#include <cstdint>

// Counting and searching.
int mtPersonOpponentWithin(int person, int32_t distance);
int mtCountOppNearPerson(int person, int32_t r);
int mtCountOutfieldNear(int side, float x, float z, int32_t r);
int mtCountTargetsNear(int side, float x, float z, int32_t r);
// sideSel 2: the person's own group, else the other; halfAngle on the 0..128 scale.
int mtCountPlayersInCone(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel);
// sideSel 1 the other group, 2 the own group, else all 22 players.
int mtCountPlayersInConeAhead(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel,
                              int32_t frames);
// out, when given, receives up to 22 person indices.
int mtListPlayersInArc(int person, int half, uint32_t direction, uint32_t arc, int32_t maxDist, uint8_t* out);
int mtNearestTeammate(int person, int sideSel, int filter);
int mtCountForwardOfPerson(int person, int filter, int sideSel);

// Side and score.
int32_t mtGetSideGoalsForTie(int side);
// 1 when the person's side should hold its line rather than press: near the
// own goal, the ball deep, or the score, the sides and the clock say so.
int mtSideShouldHold(int person);
int mtSideLeadsLate(int person);
// The sum of a team's five signed strength bytes.
int32_t mtSideTacticSum(int team);

// Per-person state.
void mtFacePlayersToBall();
void mtSetAllPlayersBehaviour(int behaviour);
void mtPersonSetFlagBit(int person, int bit, int value);
int mtPersonGetFlagBit(int person, int bit);
int mtPersonStaggerDue(int person);
int mtGroupRearmost(int group);
int mtSideRolePerson(int side, int role);
int mtPersonMarkTarget(int person, int32_t reach, int markSlot);
// Pulls aiPointZ to within reach of the z of the opponent mtPersonMarkTarget
// answers (kept on the pitch) and clears the person's jitter.
void mtPersonTrackMark(int person, int32_t reach, int markSlot);
// 1 when the team's attacking level, the ball, the person and the holder let
// the person push forward; useRole shifts the line by the person's role.
int mtPersonBehindBallLine(int person, int useRole);
// The attack urge (pushUpDuty) and defence urge (holdBackDuty) counted up
// while they suit the possession, down by role, place and play otherwise.
void mtPersonUpdateUrge(int person);

// The line overlay (a drawing aid such as the offside line): 100 short
// segments across the pitch width at one place along it.
struct MtLineOverlay {
    float at;
    float seg[100][2][2];  // end points (along, z)
    uint8_t rgba[4];
    uint32_t mode, value;
};
extern MtLineOverlay mtLineOverlay;
void mtLineOverlayBuild(float at);
void mtLineOverlaySetColour(uint32_t rgba);
void mtLineOverlaySetMode(uint32_t mode, uint32_t value);
uint32_t mtLineOverlayGetMode();
uint32_t mtLineOverlayGetValue();
