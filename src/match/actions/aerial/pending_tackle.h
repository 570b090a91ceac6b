// The aerial states' routine the tackle state calls before it lands.
#pragma once

// 1 when a balance reaction the caller must respect started (state 16 or 20).
int actTryLoseBalance(int person);
