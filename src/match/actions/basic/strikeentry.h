// The volley and jumping-strike entry tests the first-time action choice
// asks before the aerial starters.
#pragma once

// 1 when the person starts the volley strike (state 30), else 0 and the
// person is left unchanged.
int actTryVolleyStrike(int person);
// 1 when the person starts the jumping strike (state 31), else 0.
int actTryJumpStrike(int person);
