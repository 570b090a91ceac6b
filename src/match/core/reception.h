// Ball reception: whether a player meets the ball this frame.
#pragma once

void ballReceiveStep();
