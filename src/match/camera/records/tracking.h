// The records' samples of open play that go into the team records: the
// possession time spread over the zones around the ball, flushed into the
// territory grid at each quarter change, and the shares read from it.
#pragma once
#include <cstdint>

// Adds amount over the (at most four) zones whose centres lie within one
// zone of the point; a point on or beyond the pitch's edge adds nothing.
void recSpreadAreaTime(float area[6][8], float x, float z, float amount);
// Both teams' area times into the territory of the quarter just ended.
void recFlushAreaTimes();
// (cell + 15) / 16 of one territory cell; quarter 10 sums the eight first.
int recGetTerritoryCell(int team, int quarter, int column, int row);
// Each team's share in percent of the territory of a row (6 every row)
// over a period; 50 and 50 while there is none.
void recGetPossessionShare(int* share0, int* share1, int row, uint32_t period);
// The team's attack frames over the period's quarters, in percent of both
// teams'; 50 while neither has any.
float recGetAttackShare(int team, uint32_t period);

struct PlayerMatchRecord;

// The open-play step's samples, once a frame in this order: one person's
// zone, distance, wear and effort (each person every 22nd frame), the ball
// holder's team's zone and attack frames, and both teams' line sums.
void recTrackPerson();
void recTrackPlay();
void recTrackLines();
// The ball's travel since the latest event, each frame of open play.
void recTrackTravel();
// The person's tracking buffer packed into the record's zone words as the
// running quarter's 4-bit values (at most 15), and zeroed.
void recFlushTracking(PlayerMatchRecord* r, int person);
// Every person's buffer is flushed the next time he is sampled.
void recRequestFlushAll();
