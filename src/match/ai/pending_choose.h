// Tests the choosers call whose real bodies other parts of the player AI build.
#pragma once

// The zonal line test of a defender: 1 hold the line in behaviour 43, 2 in 44, 0 neither.
int aiZonalLineTest(int person);
// A back-line defender who may cover the middle (the mid-block's cover test).
bool aiCoverTest(int person);
