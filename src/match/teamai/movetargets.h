// Where the team AI sends a person: the target point of his run.
#pragma once

// The target point (x, z) plus the person's jitter, kept on the pitch (|z| at
// most 8217, |x| at most 12441 or 12953 in open play by the ball focus, 13337
// at restarts); unless aiNoMove is set, the pace and the open-play sprint bit.
void aiMoveToPoint(int person, float x, float z);
// Only the target point, |z| at most 8217 and |x| at most 12441 or 12953.
void aiSetTargetPoint(int person, float x, float z);
// The move step outside open play: the target point (x, z) kept out of the
// restart zone, the restart pace; 1 when it added the sprint bit.
int aiRunToTarget(int person, float x, float z);
// The run of a player into space: the target point (x, z) on the pitch, the
// run pace; 0 when he neither runs on nor sprints this frame, else the sprint
// bit is set and a target nearly along his run is bent onto it.
int aiRunToTargetSmooth(int person, float x, float z);
