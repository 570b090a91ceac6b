// Least body of the strike contact's height window.
#include "match/teamai/pending_onetouch.h"

#include "match/core/framepoint.h"

int taiIsBallInHeightWindow(int, int, float ballY) {
    const float d = ballY - BodyPoint[1];
    return d > -64.0f && d < 64.0f;
}
