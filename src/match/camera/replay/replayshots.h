// The replay's own camera shots: the broadcast shots of the goal's first
// replay (9..12) and the random shots of its second (14..19). They set the
// view's eye, look-at point and screen distance themselves; the replay
// camera of modes 12 and 13 leaves the view alone for them.
#pragma once
#include <cstdint>

enum : uint8_t {
    RP_SHOT_9_BROADCAST_WIDE = 9, RP_SHOT_10_BROADCAST_LOW = 10, RP_SHOT_11_BROADCAST_HIGH = 11,
    RP_SHOT_12_BROADCAST_CORNER = 12, RP_SHOT_14_LOW_POST = 14, RP_SHOT_15_FAR_END = 15, RP_SHOT_16_ORBIT = 16,
    RP_SHOT_17_BEHIND_LINE = 17, RP_SHOT_18_HALFWAY = 18, RP_SHOT_19_GOAL_LINE = 19,
};

// Positions and facings of persons 1..22 and the ball's x and z at the start
// of a goal replay: the kick-off of a restart that is not replayed from the
// line-up puts them back.
struct RpLineupEntry {
    float x, z;
    uint16_t facing;
};
struct RpSavedLineup {
    RpLineupEntry persons[22];
    float ballX, ballZ;
};
extern RpSavedLineup rpSavedLineup;
extern uint16_t rpAvoidShot18;  // the broadcast replay used shot 10: the random choice avoids 14, 16, 18 once

void rpGoalStart();         // kinds 0 and 12: becomes the broadcast replay, kind 5
void rpBroadcastSetup();
void rpBroadcastStep();     // every frame of kind 5
void rpRandomRangeStart();  // kind 8
void rpRandomShotChoose();
void rpRandomShotStep();    // every frame of kind 8, after the cursor moved
// The first frame from the oldest whose ball lies inside the goal lines
// (|x| < 13490), 300 when none up to the newest.
uint16_t rpFirstFrameInsideGoalLines();
// The replay's attack sign: +1 when the newest frame's ball x is 0 or more.
int rpAttackSign();
void rpShotsReset();  // a new match: no shot-14 offsets kept, nothing to avoid
