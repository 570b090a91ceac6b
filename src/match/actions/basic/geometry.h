// Per-person senses the action states and the AI read: the ball and goal
// geometry, the sorted nearest lists, each side's order by ball distance,
// the pad-steered team-mates' calls for the ball and the rating byte.
#pragma once
#include <cstdint>

// Each side's persons on the pitch nearest the ball first, 255 padded.
extern uint8_t SideBallOrder[2][11];

// Ball angle and distance every call; the goal and person tables when force
// is set, on the person's frame parity, or for the sides' active persons.
void plRefreshPersonGeometry(int person, int force);
void plSortSidesByBallDist();
// The call-for-the-ball counter of a pad-steered team-mate (before his handler).
int plCountRequestFrames(int person);
void plUpdateRequestMarkers();
// The call level of the person the pad slot's record steers, 0 when none.
uint8_t plRequestLevelOfPad(uint32_t padSlot);
// The person's rating (0..99) that the run chances read: his 7-bit form
// value scaled by how well his condition suits the place he plays.
int plUpdateCurrentRating(int person);
// The ratings of all 22 persons, kept from one stoppage to the next.
void plUpdateAllRatings();
float mtDistSqF(float x0, float z0, float x1, float z1);
