// The defending block's line: per pitch group the x the defending side's
// shape may retreat to, steered each frame from its offside line towards a
// target set by where the ball is and the side's attack level.
#pragma once
#include <cstdint>

#include "match/camera/aireads/aiflags.h"
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown

constexpr int32_t REC_LINE_CAP = 11929;   // the line never leaves the pitch's last 6 m
constexpr int32_t REC_LINE_START = 11161; // the offside line the step starts from stays inside this
extern int16_t recLineBallX[2];           // per group: the ball x the target was last taken from

// One frame of the defending side's line (the other side's line stands).
void recUpdateDefensiveLine();
// The target x (in the defending group's own frame, forward +) for a
// remembered ball x, also in that frame; no clamps applied.
int32_t recLineTarget(int32_t ballAlong);

extern int16_t SideHoldLineX[2];  // per group: the deepest x the defending block may take
void recHoldLineReset();           // both lines back on the goal lines, as a match starts
