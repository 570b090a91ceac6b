// The aerial states' landing recovery, called by the receive state.
#pragma once

int actStartLandingRecovery(int person);  // 1 when the recovery started
