// What the option screens and their loaders ask of the online services.
#pragma once

// In top-level mode 15, 1 while the online lobby screen is up.
int onlLobbyScreenUp();
void onlInterimSetLobbyScreenUp(int up);  // tests
// Sends the pad configurations to the peer; 1 when sent.
int onlSendPadConfigs();
int onlInterimPadConfigsSent();  // tests: how many times they were sent
void onlInterimMenuSeamsReset();  // tests
