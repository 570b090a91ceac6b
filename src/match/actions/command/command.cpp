// Command reading: command words to command codes, the repeated shot press
// near the goal, and the aim set-up of a buffered kick.
#include "match/actions/command/command.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/pass/pass.h"
#include "match/actions/common/shared.h"
#include "match/actions/command/statecalls.h"
#include "match/camera/aireads/aimcalls.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/contact.h"  // taiCanWinBallNow
#include "match/teamai/padsettings.h"
#include "match/teamai/refcalls.h"

namespace {

constexpr uint8_t kKeeperIdleSituation = 12;  // goalkeepers take no command in it
constexpr float kPenaltyFrontX = 9241.0f;
constexpr uint32_t kShotRepeatStart2 = 37748736u;   // 6144 squared from the attacked goal
constexpr uint32_t kShotRepeatKeep2 = 104857600u;   // 10240 squared
constexpr uint32_t kShotRepeatFacing = 96;
constexpr uint32_t kStickNearBall2 = 409600u;       // 640 squared: the stick gate is off
constexpr uint32_t kLongBallNear2 = 9437184u;       // 3072 squared
constexpr uint32_t kPassBallFar2 = 1048576u;        // 1024 squared
constexpr float kHighBallVertSpeed = 6016.0f;

bool both(uint32_t word, uint32_t bits) { return (word & bits) == bits; }

// A person without a squad record gets 0, so the height limits in withoutBall fall back to the
// bare 148.
int32_t bodySize(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
}
// Up is negative on this axis, here as in the interpreter's predY tests.
float ballHeight() { return -mtBall->pos[1]; }

// The slot range is tested first because it guards the table index; a person with no pad slot
// counts as stick off.
bool padStickOff(const PersonRecord* p) {
    return p->controllerSlot >= PAD_INPUT_SLOTS || !MatchPadSettings[p->controllerSlot].stickEnable;
}

// The pass-assist level of the person's pad slot (byte 1 of its settings,
// the byte the pad code reads as its stick-direction switch); 255 for no pad.
uint8_t passAssist(const PersonRecord* p) {
    // 255 is neither 3 nor 4, so near the goal a person without a pad gets kind 9 in withBall.
    return p->controllerSlot < PAD_INPUT_SLOTS ? MatchPadSettings[p->controllerSlot].stickDirOff : 255;
}

bool noPassTarget(const PersonRecord* p) { return p->targetPerson == 0 || p->targetPerson == MT_PERSON_NONE; }

// Changes the state itself; the returned 13 reports a change already made.
uint8_t enterStrike(PersonRecord* p) {
    p->actionState = ACT_13_STRIKE;
    p->actionStep = 0;
    return 13;
}

// Step 4: the pressed bits stand in for the held ones (the stick-aim bit
// stays as held) while the aim tests look at them.
uint8_t aimedPass(int person, PersonRecord* p) {
    const uint32_t held = p->heldWord;
    // With 0x4400 held and 0x2000 pressed the tests see 0x2400: the fresh press plus the stick-aim
    // bit, without the old 0x4000.
    p->heldWord = p->commandWord | (held & CMD_STICK_AIM);
    uint8_t code = CMD_NONE;
    if (actStickAimPass(person) || actAnalogAimActive(person))
        code = 8;
    else if (actUserCmdGate320(person, 1))
        code = 5;
    // Put back before returning, because withBall reads the true held word next.
    p->heldWord = held;
    return code;
}

// Answers with a code, with 0 to let the reader go on to the call and dash tests, or with CMD_NONE
// to end the reading without a command.
uint8_t withoutBall(int person, PersonRecord* p, uint32_t pressed) {
    const BallRecord& b = *mtBall;
    const int32_t a = bodySize(p);
    if ((pressed & CMD_TACKLE) && actStrikeTouchLineTest(person)) return enterStrike(p);
    // The height limit grows with body size in whole numbers: size 30 gives 178 * 160 / 180 = 158.
    // A fast rise or fall counts as high at any height.
    const bool high = (b.vertSpeed > kHighBallVertSpeed || b.vertSpeed < -kHighBallVertSpeed ||
                       ballHeight() > float((148 + a) * 160 / 180)) &&
                      b.touchKind != 1;
    if (high && (pressed & CMD_KICK9) && p->distSqToBall <= kLongBallNear2) return 10;
    // A tackle press ends the reading here even when the ball is out of reach.
    if (pressed & CMD_TACKLE) return actLowBallReachable(person, p->distSqToBall) ? enterStrike(p) : CMD_NONE;
    if ((pressed & CMD_KICK5) && BallHolder == 0) {
        const bool looseAway = SideOutOfPossession[p->team & 1] == 1 || b.touchKind == 11 || b.touchKind == 15;
        // A pad-driven person more than 1024 from a low loose ball gets no command. For body size
        // 30 low means under 178 * 384 / 183 = 373.
        if (p->controlByte == 0 && p->distSqToBall > kPassBallFar2 && ballHeight() < float((148 + a) * 384 / 183) &&
            looseAway)
            return CMD_NONE;
        return 36;
    }
    return 0;  // nothing here: the reader goes on
}

uint8_t withBall(const PersonRecord* p, uint32_t pressed) {
    if (pressed & CMD_KICK5) return 5;
    if (pressed & CMD_KICK6) return 6;
    if (!(pressed & CMD_KICK9)) return 0;
    if (p->heldWord & CMD_STICK_AIM) return 9;
    const uint8_t assist = passAssist(p);
    const float s = mtSideSign(p);
    // The sign folds both goals onto one: x -9300 with sign -1 gives 9300, past the 9241 line. The
    // ball or the person beyond it is enough.
    const bool nearGoal = mtBall->pos[0] * s > kPenaltyFrontX || p->pos[0] * s > kPenaltyFrontX;
    if ((assist != 3 && assist != 4) && nearGoal) return 9;
    // A computer-driven person with nobody to pass to gets kind 9 anywhere on the pitch.
    if (p->controlByte != 0 && noPassTarget(p)) return 9;
    return 8;
}

}  // namespace

uint8_t actReadCommand(int person, int canPlay) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t held = p->heldWord, pressed = p->commandWord;
    const BallRecord& b = *mtBall;
    const uint8_t lastToucher = LastToucherHistory[0];

    if (held & CMD_STAY) return CMD_NONE;
    if (p->formationPos == 0 && mtGetSeqState(SEQ_1_SITUATION) == kKeeperIdleSituation) return CMD_NONE;
    // With dash and turn both held even the ball holder reads as unable to play, so his presses go
    // to withoutBall.
    const bool c = canPlay && !both(held, CMD_DASH | CMD_TURN);

    // Three ways in: a fresh press, the computer's own decision, or a pad button still held in the
    // penalty area when somebody else touched the ball last.
    const bool shoot = (pressed & CMD_SHOOT) || (p->controlByte != 0 && taiShouldShootNow(person)) ||
                       (p->controlByte == 0 && plPosInPenaltyArea(person, p->side) && lastToucher != person &&
                        (held & CMD_SHOOT));
    if (shoot) {
        // The product is not negative in the attacked half. From the other half a pressed shot
        // becomes 10, while a held button goes on to the first-time choice.
        if (c && b.pos[0] * mtSideSign(p) >= 0.0f) return 4;
        if (c && (pressed & CMD_SHOOT)) return 10;
        // The first-time ball action: the state it entered, or 10 for the shot.
        const int8_t k = actInterpreterCalls.chooseFirstTimeAction(person, uint8_t(canPlay != 0));
        if (k != -1) return uint8_t(k);
    }

    // With the stick enabled an aimed pass is looked for only within 640 of the ball; with it off
    // the distance does not matter.
    if (c && (padStickOff(p) || p->distSqToBall <= kStickNearBall2)) {
        const uint8_t k = aimedPass(person, p);
        if (k != CMD_NONE) return k;
    }

    if (pressed & CMD_ACTIONS) {
        const uint8_t k = c ? withBall(p, pressed) : withoutBall(person, p, pressed);
        if (k != 0) return k;
    }

    // A holder with dash and turn held skips both tests below and ends with no command.
    if (!(BallHolder == person && both(held, CMD_DASH | CMD_TURN))) {
        if ((held & CMD_CALL) && (BallHolder == 0 || taiTeamLacksBall(person) == 1))
            return both(held, CMD_DASH | CMD_TURN) ? CMD_NONE : 15;
        // With no holder, the dash also waits until enough time has passed since the last touch.
        if ((held & CMD_DASH) && p->actionState != ACT_3_DRIBBLE &&
            (BallHolder != 0 || BallTouchTimer >= float(FrameStepTable[16])))
            return 3;
    }
    return CMD_NONE;
}

uint8_t actPollCommand(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->controlByte == 0) {
        const bool shotPressed = p->commandWord & CMD_SHOOT;
        if (p->repeatTimer == 0 || shotPressed) {
            // At 60 frames per second the timer starts at 20. A press from beyond 6144 neither
            // starts the timer nor counts it down.
            if (shotPressed && p->oppGoalDist2 <= kShotRepeatStart2) p->repeatTimer = uint8_t(mtFramesPerSecond / 3);
        } else {
            p->repeatTimer--;
            // The range is wider than the one that starts the repeat, so a run away from the goal
            // does not cut it off at once. He must still roughly face both ball and goal.
            if (p->oppGoalDist2 <= kShotRepeatKeep2 && mtAngleDiffAbs(p->facing, p->angleToBall) <= kShotRepeatFacing &&
                mtAngleDiffAbs(p->facing, p->oppGoalDir) <= kShotRepeatFacing)
                p->commandWord |= CMD_SHOOT;
        }
    }
    // Read last, so that a shot bit added above counts as a fresh press.
    return actReadCommand(person, taiCanWinBallNow(person));
}

// The caller must set resumeState first, since the switch picks the set-up by it. States without a
// case just get their kick bytes cleared.
void actStartBufferedKick(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    for (uint8_t& k : p->kickBytes) k = 0;
    const bool pad = p->controlByte == 0;
    switch (p->resumeState) {
    case ACT_4_SHOT:
        // A computer-driven person keeps a value of 0 to 3 chosen earlier; a pad always starts
        // from 0.
        if (pad || p->kickAlter > 3) p->kickAlter = 0;
        if (LastToucherHistory[0] != person) p->kickBytes[KICK_FLAGS] = 8;
        break;
    case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_36_AERIAL_RECEIVE: case ACT_37_QUICK_RECEIVE: case ACT_38_FIRST_TIME_PASS: case ACT_40_FIRST_TIME_PRESSED: {
        p->kickDir = p->facing;
        AimStickPeak = 0;
        p->aimDir = 0;
        const bool stickAim = p->heldWord & CMD_STICK_AIM;
        if (pad) {
            p->targetPerson = MT_PERSON_NONE;
            if (p->resumeState == ACT_6_KICK_OTHER_KIND) {
                p->kickMode = uint8_t(1 + (stickAim ? 2 : 0));
            } else if (actUserCmdGate320(person, 1)) {
                p->kickMode = 8;
                p->kickDir = p->stick2Angle;
            } else {
                p->kickMode = stickAim ? 2 : 0;
            }
        } else if (actUserCmdGate320(person, 1)) {
            // Without this gate a computer-driven person keeps the target and kick mode its caller
            // chose, as the throw-out in mode 5 relies on.
            p->targetPerson = MT_PERSON_NONE;
            p->kickMode = 8;
            p->kickDir = p->stick2Angle;
        }
        break;
    }
    case ACT_8_PASS: actPassAimInit(person); break;
    default: break;
    }
}
