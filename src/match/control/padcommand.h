// The last step from a pad to a person: command words, stick angles and the
// command's direction, turned by the view; and the direction conversions.
#pragma once
#include <cstdint>

constexpr uint16_t PAD_NO_ANGLE = 65535;  // a direction code that names no direction

extern uint32_t ForcedDirCode;     // direction bits of the latest command, 0 none
extern uint16_t ViewOrientation;   // 0, 16384 or 32768; others leave directions unturned
extern uint8_t CameraKindByte;     // 12 with orientation 16384: camera-relative directions
extern uint8_t LookAheadRun;       // set while the set-piece code steps ahead without input
extern uint32_t LookAheadAiCount;  // computer-run applications during it
extern uint8_t AimStickPeak;       // strongest primary stick seen toward an aim

void taiApplyPadCommand(int person);  // the pad of the record that controls the person
void taiApplyOwnPad(int person);      // the pad of the person's own slot
void taiCameraRelativeDir(int person, uint32_t stickBits);

uint32_t taiAngleToPadDir(uint32_t angle);  // 0 for PAD_NO_ANGLE
uint16_t taiPadDirToAngle(uint32_t code);   // PAD_NO_ANGLE for a code that is no direction
uint32_t taiRotateDirBitsToView(uint32_t bits);
uint16_t taiRotateAngleToView(uint32_t angle);

uint16_t plGetDir8(int person);
uint16_t plGetFacingOrForcedDir(int person);
uint16_t plGetAnalogDir(int person);
bool taiStickPeakToward(int person, uint32_t angle);

void padCommandReset();  // the globals above back to a fresh start (tests)
