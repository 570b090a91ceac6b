// The wing plan's restart-corner test: a side that leads, in a match whose
// rule allows time wasting, takes the ball to the corner flag.
#pragma once

int mtRestartCornerTest(int person);
