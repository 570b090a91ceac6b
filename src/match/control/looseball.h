// The loose-ball step with no chase point chosen: no meeting point to run
// to, so the person runs on straight at the ball at the speed he has.
#pragma once

void plLooseBallStep(int person);
