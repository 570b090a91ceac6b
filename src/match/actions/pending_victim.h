// The get-ups the fouled-player scene hands a lying person to.
#pragma once

// Starts the rise of a person lying in motion 670 or 901.
void actRiseFromLying(int person);
// Continues a get-up from a fall; 1 when it started one.
int actGetUpFromFall(int person);
