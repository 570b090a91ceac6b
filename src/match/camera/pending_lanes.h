// Records the pass holding test reads before the records build them.
#pragma once

int recIsMarkedTrio(int person);  // 1 when the person is one of the three in the runner list
