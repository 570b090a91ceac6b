// The match core's restart-corner test the wing plan asks, until the match core builds it.
#pragma once

int mtRestartCornerTest(int person);  // 1 when the wing plan starts at its corner run
