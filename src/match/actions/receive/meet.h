// Whether a candidate ball-meeting motion, started now, meets the ball at a
// point of its predicted path: judged by the run speed that brings the
// motion's contact point onto the ball by its contact frame and by the angles
// between facing, movement, the wanted direction and the ball.
#pragma once
#include <cstdint>

// 1 when the motion fits, else 0. dir is where the person wants to play the
// ball, refSpeed the caller's reference run speed, startFrame the motion's
// first frame, ballFrame the prediction entry, contactFrame the motion frame
// of the contact, frameStep the playback step; mode 0, 1 or 2 (2 skips the
// speed caps). Leaves the needed speed in ContactSpeed and the direction from
// the contact point to the ball in ContactDir; may set the person's
// receiveWait (held back), slowKind and modeTimer.
int actMotionMeetsBall(int person, int motion, uint32_t dir, int32_t refSpeed, int mirror, int startFrame,
                       int ballFrame, int contactFrame, float frameStep, int mode);
