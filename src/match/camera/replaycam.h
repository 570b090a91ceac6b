// The replay camera of modes 12 and 13: it films the replay's subject (the
// ball for the referee's slot 0) by the shot kind in CameraFollowState, with
// the yaw and pull-back the replay set.
#pragma once

void camReplayCamera();
void camReplayPlayCamera(int first);  // kind 4: the play camera over the replay
// Of the hands (joints 12, 13) and the feet (17, 18) the body point nearest
// to (x, z) in the ground plane.
void camNearestBodyPoint(int person, float x, float z, float out[3]);
void camReplayCameraReset();  // no shot remembered (a new match)
