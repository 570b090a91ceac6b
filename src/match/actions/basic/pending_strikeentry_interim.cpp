// Least bodies until the volley and jumping-strike entry is built: neither
// starts unless a test says so.
#include "match/actions/basic/pending_strikeentry.h"

int actInterimVolleyAnswer = 0, actInterimJumpAnswer = 0, actInterimEntryCalls = 0;
int actTryVolleyStrike(int) {
    ++actInterimEntryCalls;
    return actInterimVolleyAnswer;
}
int actTryJumpStrike(int) {
    ++actInterimEntryCalls;
    return actInterimJumpAnswer;
}
