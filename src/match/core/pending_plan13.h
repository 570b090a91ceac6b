// The match core's restart-corner test the wing plan asks.
#pragma once

// 1 when the wing plan starts at its corner run: time wasting is allowed in
// the match and the person's team leads.
int mtRestartCornerTest(int person);
