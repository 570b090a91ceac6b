// The ball meet point: at which entry of the ball's predicted path a person
// can be where the ball is, and the front ends that choose the search's
// speed, reach and height limit and reuse a fresh result of the same step.
#pragma once
#include <cstdint>

// Pitch units per frame x this = speed units (256 at 60 frames a second).
float plSpeedScale();
// S[k]: k frames at 60 a second as logic steps (the table up to 32).
int32_t plSteps(int32_t k);
// Usable prediction entries at the present frame rate (224 at 60, 187 at 50).
int32_t plMeetHorizon();
// The height limit (148 + a) x k / 183 of the person's height ability a.
int32_t plHeightLimit(int person, int32_t k);

// Walks the ball's prediction for the first entry the person reaches at the
// speed under the rules of kind (0-11, 32, 34, 35); the point goes to the
// ball record. Answers the entry (0: met at once or none qualified).
int32_t plFindBallMeetPoint(int person, int other, int32_t speed, int kind, int32_t reachBonus, int32_t heightLimit);

// The search with the speed and reach the person's situation gives; with
// save (or in action state 7) the result goes to the reach record.
void plBallMeetPointFor(int person, int32_t heightLimit, bool save);
// A fresh reach record is reused while the ball is farther than 288.
void plBallMeetPointCached(int person);
// A fresh reach record is reused at any distance.
void plBallMeetPointEnsure(int person);
// As the cached one, without saving; near the own goal the limit is higher.
void plBallMeetPointNoSave(int person);
void plBallMeetPointWith(int person, int32_t heightLimit);
