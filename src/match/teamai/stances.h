// The team AI's restart of the outfield persons' stances.
#pragma once

// Every outfield person back to the standing motion at frame 0.
void mtRestartStances();
