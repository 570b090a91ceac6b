// The team AI's restart of the outfield persons' stances.
#pragma once

// Every outfield person no scene holds back to the standing motion at
// frame 0 (the stadium scene may ask for its own stand), standing still.
void mtRestartStances();
