// Where the team AI sends a person: the target point of his run.
#pragma once

// The person's target point within the pitch margins; his run goes there.
void aiMoveToPoint(int person, float x, float z);
// The person's target point with |z| kept within 8217.
void aiSetTargetPoint(int person, float x, float z);
