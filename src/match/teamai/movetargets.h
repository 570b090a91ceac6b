// Where the team AI sends a person: the target point of his run, and the
// reference line each side keeps.
#pragma once

extern float SideLineX[2];  // per side x of the line the AI keeps

// The person's target point within the pitch margins; his run goes there.
void aiMoveToPoint(int person, float x, float z);
// The person's target point with |z| kept within 8217.
void aiSetTargetPoint(int person, float x, float z);
