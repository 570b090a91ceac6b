// The zonal line test the choosers call before its owner's code lands.
#pragma once

#include "match/ai/defpick.h"  // aiCoverTest

// The zonal line test of a defender: 1 hold the line in behaviour 43, 2 in 44, 0 neither.
int aiZonalLineTest(int person);
