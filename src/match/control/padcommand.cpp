// Command words and pad directions.
#include "match/control/padcommand.h"

#include "match/actions/actions.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"
#include "runtime/motion.h"
#include "runtime/view.h"

// Turns one pad's input into one person's held and pressed words, stick angles and strengths, and
// sets ForcedDirCode, which the direction getters near the end read back as an angle. An apply
// call has to come before the getters for the same person, because ForcedDirCode is one global
// that keeps just the direction last written. Angles run anticlockwise over 65536 units, 0 right
// and 16384 up, so sums wrap when cut to 16 bits. The stick states must already be built from the
// current input block.
uint32_t ForcedDirCode;
uint16_t ViewOrientation = 16384;  // the side-on view, pad directions unturned, until the camera sets it
uint8_t CameraKindByte;
uint8_t LookAheadRun;
uint32_t LookAheadAiCount;
uint8_t AimStickPeak;

namespace {

constexpr uint8_t kCtrlPad = 0, kCtrlComputer = 2;
constexpr uint8_t kCameraKindRelative = 12;
constexpr uint32_t kGameModeFive = 5;

// Person 0 passes too; the callers index mtPersons directly after this test.
bool validPerson(int person) { return person >= 0 && person < MT_PERSONS; }

// The primary stick turned by the view; the secondary the same way where asked.
uint16_t turnStickByView(uint32_t angle) {
    // With orientation 0 a stick pushed up (16384) becomes 0, right; the cast wraps a negative
    // result, so right (0) becomes 49152, down.
    if (ViewOrientation == 0) return uint16_t(angle - 16384u);
    if (ViewOrientation == 32768) return uint16_t(angle + 16384u);
    return uint16_t(angle);
}

bool cameraRelative() { return CameraKindByte == kCameraKindRelative && ViewOrientation == 16384; }

// Up and down (or left and right) together name no direction: no forced code.
uint32_t directionOrNone(uint32_t bits) { return taiPadDirToAngle(bits & PAD_DIR_BITS) == PAD_NO_ANGLE ? 0 : bits; }

bool stickDirectionsOn(uint32_t pad) { return pad >= PAD_INPUT_SLOTS || MatchPadSettings[pad].stickDirOff == 0; }

// The lowest-numbered record wins when several name the person, and computer-run records count.
int firstControllingRecord(int person) {
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
        if (PadControlRecords[k].padSlot != PAD_SLOT_FREE && PadControlRecords[k].person == person) return k;
    return -1;
}

void modeFiveHook(PersonRecord* p) {
    if (mtGameModeWord == kGameModeFive) actModeFiveCommandHook(Mode5CommandRecord, p->index);
}

}  // namespace

uint32_t taiAngleToPadDir(uint32_t angle) {
    // 65535 has to be caught first, as rounding would turn it into octant 0, right.
    if ((angle & 0xFFFFu) == PAD_NO_ANGLE) return 0;
    // Half an octant is added to round to the nearest direction: 61500 + 4096 wraps to 60, octant
    // 0.
    return uint32_t(PadDirTable[((angle + 4096u) & 0xFFFFu) >> 13]);
}

// The code must equal a table entry exactly, so other buttons are masked off beforehand: 0x90 is
// entry 3 and gives 24576, while 0 or up with down (0x50) matches nothing.
uint16_t taiPadDirToAngle(uint32_t code) {
    for (uint32_t k = 0; k < 8; k++)
        if (uint32_t(PadDirTable[k]) == code) return uint16_t(k * 8192u);
    return PAD_NO_ANGLE;
}

uint32_t taiRotateDirBitsToView(uint32_t bits) {
    bits &= PAD_DIR_BITS;
    // A quarter turn clockwise: each bit moves up one place and left comes round to up, so
    // up-right 0x30 becomes down-right 0x60.
    if (ViewOrientation == 0) return ((bits << 1) & 0xE0u) | ((bits >> 3) & 0x10u);
    // The opposite turn, in which up 0x10 comes round to left 0x80.
    if (ViewOrientation == 32768) return ((bits >> 1) & 0x70u) | ((bits << 3) & 0x80u);
    return bits;
}

uint16_t taiRotateAngleToView(uint32_t angle) {
    if (ViewOrientation == 0) return uint16_t(angle + 49152u);
    if (ViewOrientation == 32768) return uint16_t(angle + 16384u);
    return uint16_t(angle);
}

// Without a controlling record the person's words keep their last values and just the mode hook
// can run. A computer-run record sets the slot and control byte but leaves the words and
// ForcedDirCode alone.
void taiApplyPadCommand(int person) {
    if (!validPerson(person)) return;
    PersonRecord* p = &mtPersons[person];
    const int k = firstControllingRecord(person);
    if (k >= 0) {
        const PadControlRecord& r = PadControlRecords[k];
        p->controllerSlot = r.padSlot;
        if (r.padSlot >= PAD_SLOT_COMPUTER) {
            p->controlByte = kCtrlComputer;
            if (LookAheadRun) LookAheadAiCount++;
        } else {
            const PadInputSlot& s = MatchInputBlock[r.padSlot];
            const uint32_t held = s.held;
            const uint32_t pressed = mtLogicStepCount ? 0 : s.pressed;  // new presses reach the first step only
            const uint32_t stickBits = plGetSlotDirBitsA(r.padSlot);
            p->heldWord = held;
            // Direction buttons win; the stick supplies the direction only when none of them is
            // held.
            if (!(p->heldWord & PAD_DIR_BITS)) p->heldWord = held | (stickBits & PAD_DIR_BITS);
            ForcedDirCode = directionOrNone(p->heldWord & PAD_DIR_BITS);
            p->stick2Angle = uint16_t(plGetSlotWord(r.padSlot));
            p->commandWord = pressed;
            p->stickAngle = turnStickByView(plGetSlotWordA(r.padSlot));
            p->stickStrength = uint16_t(plGetSlotStrengthA(r.padSlot));
            p->controlByte = kCtrlPad;
            // The modifier drops the buttons but leaves ForcedDirCode as set above, so the person
            // can still be steered; the camera-relative turn is skipped.
            if (held & PAD_MODIFIER) {
                p->heldWord &= PAD_DIR_BITS;
                p->commandWord = 0;
            } else {
                if (LookAheadRun) {
                    // A camera-relative view sets the code again below from the direction bits
                    // kept here.
                    ForcedDirCode = 0;
                    p->heldWord &= PAD_DIR_BITS;
                    p->commandWord &= PAD_DIR_BITS;
                }
                if (cameraRelative()) taiCameraRelativeDir(person, stickBits);
            }
        }
    }
    modeFiveHook(p);
}

void taiApplyOwnPad(int person) {
    if (!validPerson(person)) return;
    PersonRecord* p = &mtPersons[person];
    const uint32_t pad = p->controllerSlot;
    if (pad >= PAD_INPUT_SLOTS) return;
    const PadInputSlot& s = MatchInputBlock[pad];
    const uint32_t pressed = mtLogicStepCount ? 0 : s.pressed;
    // While moveTimer runs, the person keeps the held word from before it started; new presses and
    // stick angles still come from the live pad.
    if (p->moveTimer) {
        p->heldWord = p->heldCopy;
    } else {
        p->heldWord = s.held;
        p->heldCopy = s.held;
    }
    p->commandWord = pressed;
    p->stickAngle = turnStickByView(plGetSlotWordA(pad));
    p->stickStrength = uint16_t(plGetSlotStrengthA(pad));
    p->stick2Angle = turnStickByView(plGetSlotWord(pad));
    p->stick2Power = uint8_t(plGetSlotStrength(pad));
    const uint32_t stickBits = plGetSlotDirBitsA(pad);
    uint32_t bits = p->heldWord & PAD_DIR_BITS;
    if (!bits && MatchPadSettings[pad].stickDirOff == 0) {
        bits = stickBits & PAD_DIR_BITS;
        // Stick bits go into heldWord but not heldCopy, so a held word taken from the copy gets
        // its stick direction afresh.
        p->heldWord |= bits;
    }
    if (cameraRelative())
        taiCameraRelativeDir(person, stickBits);
    else
        ForcedDirCode = directionOrNone(taiRotateDirBitsToView(bits));
    actForceReceiveButtons(person);
    modeFiveHook(p);
}

// Makes up mean away from the camera, or along the person's own facing when the first record with
// a player drives the ball holder. The caller must have filled heldWord and stick2Angle for this
// application, since the latter is turned in place and a second call would turn it again.
void taiCameraRelativeDir(int person, uint32_t stickBits) {
    if (!validPerson(person)) return;
    PersonRecord* p = &mtPersons[person];
    uint8_t ref = 255;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot != PAD_SLOT_FREE && r.person >= 1 && r.person <= 22) {
            ref = r.person;
            break;
        }
    float eye[3], target[3];
    sysViewGetEye(eye);
    sysViewGetTarget(target);
    const uint32_t c = mtAngleTo(eye[0], eye[2], target[0], target[2]);
    uint32_t bits = p->heldWord & PAD_DIR_BITS;
    if (!bits && stickDirectionsOn(p->controllerSlot)) bits = stickBits & PAD_DIR_BITS;
    const bool up = bits & PAD_UP, down = bits & PAD_DOWN, left = bits & PAD_LEFT, right = bits & PAD_RIGHT;
    uint32_t offset = 0;
    // Offsets count anticlockwise from up. Diagonals are tested first, or the single tests would
    // swallow them; up with down alone ends as up.
    if (up && left) offset = 8192;
    else if (down && left) offset = 24576;
    else if (down && right) offset = 40960;
    else if (up && right) offset = 57344;
    else if (up) offset = 0;
    else if (left) offset = 16384;
    else if (down) offset = 32768;
    else if (right) offset = 49152;
    uint32_t a = (ref != BallHolder ? c : p->facing) + offset;
    // Rounds to the nearest octant: camera angle 5000 with right held gives 54152, whose remainder
    // passes 4096, so it moves on into octant 7, down-right.
    if ((a & 7936u) >= 4096u) a += 8192u;
    const uint32_t code = uint32_t(PadDirTable[((a + 16384u) & 0xFFFFu) >> 13]);
    // The clockwise quarter turn of the bits cancels the 16384 added for the table index.
    ForcedDirCode = bits ? (((code & 0x70u) << 1) | ((code >> 3) & 0x10u)) : 0;
    p->stick2Angle = uint16_t(p->stick2Angle + c - 16384u);
}

uint16_t plGetDir8(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (ForcedDirCode) {
        const uint16_t a = taiPadDirToAngle(ForcedDirCode);
        if (a != PAD_NO_ANGLE) return a;
    }
    if (p->motion) switch (p->motion->motionId) {
        case 26: case 27: case 694: case 695: return p->turnGoal;  // running turns keep their goal
        default: break;
        }
    // No usable command, so the facing is rounded to an eighth: 13000 gives 16384.
    return uint16_t((p->facing + 4096u) & 57344u);
}

uint16_t plGetFacingOrForcedDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t a = ForcedDirCode ? taiPadDirToAngle(ForcedDirCode) : PAD_NO_ANGLE;
    return a != PAD_NO_ANGLE ? a : p->facing;
}

uint16_t plGetAnalogDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = firstControllingRecord(person);
    if (p->controlByte != kCtrlPad || !ForcedDirCode || k < 0) return p->facing;
    const uint32_t pad = PadControlRecords[k].padSlot;
    // Every table direction is nonzero, so zero bits mean a stick at rest; the eight-way code then
    // decides.
    if (plGetSlotDirBitsA(pad)) {
        const uint32_t a = plGetSlotWordA(pad);
        return uint16_t(ViewOrientation == 0 ? a + 49152u : a);
    }
    const uint16_t a = taiPadDirToAngle(ForcedDirCode);
    return a != PAD_NO_ANGLE ? a : p->facing;
}

bool taiStickPeakToward(int person, uint32_t angle) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // A push as strong as the peak still passes, but after a 7 a push of 5 is refused.
    if (p->stickStrength == 0 || p->stickStrength < AimStickPeak) return false;
    if (mtAngleDiffAbs(angle, p->stickAngle) >= 32) return false;
    AimStickPeak = uint8_t(p->stickStrength);
    return true;
}

void padCommandReset() {
    ForcedDirCode = 0;
    ViewOrientation = 16384;
    CameraKindByte = 0;
    LookAheadRun = 0;
    LookAheadAiCount = 0;
    AimStickPeak = 0;
}
