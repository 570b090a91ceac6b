// The goal aim is built (actGoalAim) but not wired in yet: until it is, the
// callers get the least answer, the line from the ball to the middle of the
// goal; tests set this to 1.
#pragma once

extern int actGoalAimWired;
