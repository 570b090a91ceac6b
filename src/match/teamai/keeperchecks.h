// Team-AI tests the keeper's ball handling asks.
#pragma once

// 1 when the keeper fails to hold a hard ball and must parry it.
int gkShouldParry(int keeper);
// 1 when x lies behind a goal line (|x| > 13490).
int taiIsBeyondLine(float x);
