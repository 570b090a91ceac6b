// The keeper's answer to a ball an attacker plays inside his penalty area:
// the smother at the feet, the step across, a clearance, the long dive at the
// ball's path or the body block.
#pragma once

// k is a look-ahead offset in frames (0, or 12 down to 0 from the ground);
// 1 when a state was set. Several refusals put moveDir and the motion's
// mirror flag back as they were on entry.
int gkTryReactToShot(int person, int k);
