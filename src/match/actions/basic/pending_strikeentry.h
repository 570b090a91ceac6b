// The volley and jumping-strike entry tests the first-time action choice
// asks before the aerial starters.
#pragma once

// 1 when the person starts the volley strike (state 30).
int actTryVolleyStrike(int person);
// 1 when the person starts the jumping strike (state 31).
int actTryJumpStrike(int person);

// Tests: what the least bodies answer, and how often they were asked.
extern int actInterimVolleyAnswer, actInterimJumpAnswer, actInterimEntryCalls;
