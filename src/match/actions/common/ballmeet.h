// Meeting the ball with a motion: keeping speed and direction so the
// motion's contact point arrives where the ball will be, where to run on
// after the contact, and the body raised or lowered to the ball's height.
#pragma once
#include <cstdint>

// Corrects runSpeed and moveDir so that the contact point of the running
// motion at frame meets the ball's predicted point.
void actSteerToBallMeet(int person, int frame);
// The same toward the motion's event frame, while the motion is before it.
void actSteerBeforeEvent(int person);
// Frames until the person meets the ball; 2147483647 for the referee or an
// index past the persons.
int32_t actBallMeetFrames(int person);
// The ball's meet step, never past the usable predicted path.
int32_t actBallPredFramesCapped();
// The direction to run on after a contact (count 0 or more predicted steps looked at).
uint32_t actChooseRunDir(int person, uint32_t dir, int count);
// velY that brings the body down by the motion's section end.
void actSetLandingVelY(int person);
// Up to the event the body rises or drops toward the ball's predicted
// height; after it the body settles back to the ground.
void actJumpToBallHeight(int person);
