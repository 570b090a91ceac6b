// The team AI's start: every outfield player's AI slot and counters, the
// shared side words cleared and the per-team "behind" flags the match rule
// sets.
#pragma once
#include <cstdint>

constexpr int TAI_AI_SLOTS = 9;
// Per team 1 (or 2) when the match rule finds it behind, 0 otherwise.
extern uint8_t taiBehindFlag[2];
// Per team the key player the team start chose (kept when none passed).
extern uint8_t taiKeyPlayer[2];
// The player AI's shared countdown; each team start halves it.
extern uint32_t aiCountdownWord;

// The person's AI slot (aiRole[0]): the first slot whose usable flag (the
// player's run-direction cell) is set, walking the nine from a random start;
// in open play also a fresh AI age, no jitter and no move hold.
void taiInitPlayerAi(int person);
// Every outfield player's AI start, then the shared side words, the behind
// flags and each team's key player. Run once before each period's kick-off.
void taiInitTeamAi();
// A team's attacking level changed: the team AI is worked out again as at
// the start of a period (the players' run cells, the behind flags, the key
// players).
void taiOnAttackLevelChange();
