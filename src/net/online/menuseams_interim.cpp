// Least bodies until the online services keep the lobby screen and the
// controller set-up message: the lobby screen is up only when a test says so,
// and sending the pad configurations only counts the sends.
#include "net/online/menuseams.h"

namespace {
int gLobbyUp;
int gSent;
}  // namespace

int onlLobbyScreenUp() { return gLobbyUp; }
void onlInterimSetLobbyScreenUp(int up) { gLobbyUp = up ? 1 : 0; }
int onlSendPadConfigs() {
    gSent++;
    return 1;
}
int onlInterimPadConfigsSent() { return gSent; }
void onlInterimMenuSeamsReset() {
    gLobbyUp = 0;
    gSent = 0;
}
