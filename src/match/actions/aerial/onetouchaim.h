// Where a one-touch strike or volley goes and with which motion: the aim of
// a pass, cross or clearance, the aim at the goal, the aim error of a shot,
// the clearance out of the own area, the volley motions and their run-speed
// cap.
#pragma once
#include <cstdint>

// The aim of a one-touch pass, cross or clearance: out of trouble when
// pressed, ahead of the receiver of a pass, along the pad for a pad-led
// person, else by the zone of the pitch he stands in.
uint16_t actStrikeAim(int person);
// The aim at the attacked goal for a ball struck at path entry frame: a
// corner or the middle of the mouth that no opponent blocks, else by mode (0
// the computer's shot, 1 and 2 pad-led forms) a point off the middle.
uint16_t actGoalAim(int person, int frame, int mode);

// dir with the random error of a shot: by ability (flag: the striking foot
// counts), motion, pressure, run speed and the ball's line.
uint16_t actShotDirError(int person, uint16_t dir, uint8_t flag);
// aim, or for a person deep in his own area facing away from his heading a
// clearance toward a touchline.
uint16_t actOwnBoxClearAim(int person, uint16_t aim);
// The volley motion (118-123, 131) for a ball met at frame; the foot and the
// facing go to StrikePlan's planMirror and planFaceDir.
uint16_t actVolleyMotionChoice(int person, uint16_t aim, uint16_t ballLine, uint16_t angleClass, uint8_t frame);
// True when the person can play the ball along aim with the inside volley (121/118).
bool actVolleyReachTest(int person, uint16_t aim, uint16_t ballLine, uint16_t runTurn, uint16_t angleClass);
// The volley motion refined for the run it needs: the half-volley, the
// side-foot and body-swing forms. Leaves the foot, run direction, run speed
// and facing in StrikePlan.
uint16_t actVolleyMotionRefine(int person, uint16_t motion, int32_t need, int32_t speedMin, int32_t speedMax,
                               uint16_t line, uint16_t dirB, uint16_t dirC, uint16_t aim, uint8_t foot,
                               uint8_t eventFrame, uint8_t frame);
// The run speed of a volley motion: the motion's cap plus the jump ability's bonus.
int32_t actVolleySpeedCap(int person, uint16_t motion, int32_t speed);
