// The shot's motion choice: which striking motion meets the ball, from which
// start frame, with what power and at which step of the shot state.
#pragma once
#include <cstdint>

int actChooseShotMotion(int person);
int actTryChipShot(int foot, uint32_t turn, uint32_t aim, int32_t carry, int person);
int actTryLowShot(int person, int foot, uint32_t d, uint32_t m, uint32_t turn, int pref, int32_t carry, uint32_t reach2,
                  float frameStep);
int actTryDirectVolley(int person, int foot, uint32_t d, uint32_t m, uint32_t turn, int32_t carry, int pref);
void actMaybeMirrorKick(int person);
