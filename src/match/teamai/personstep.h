// One frame of every person of the match: the team step, each person's
// geometry and counters, each active person's control and action step, then
// movement and body contacts.
#pragma once

// taiStepAllPersons is declared in teamai.h.
void taiLatchMarkTargets();            // lastMarkTarget = markTarget where it names a player
void taiTickPersonCounters(int person);
