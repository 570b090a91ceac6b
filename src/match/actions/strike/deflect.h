// Whether a running player meets a low fast free ball in front of him with
// a strike on the run (state 68).
#pragma once

// 1 when the person is now in state 68 with a strike motion running. When
// the set-up succeeds but no strike motion fits, the person is left in state
// 27 (receive, no step) and 0 is answered.
int actTryDeflectStart(int person, int refreshMeet, int relaxed);
