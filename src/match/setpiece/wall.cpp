/*
 * Runs a player in the free-kick wall as a small state machine kept in actionStep, with spState53
 * calling one handler per step. He is posed and anchored at 0, waits and decides at 1, then jumps
 * (2, 17, 3), stays (4 to 7) or charges (48). The choice is made for the wall together: one
 * undecided member's call to spWallChooseActions reads the pads and fills in the others.
 * spWallJumpNow watches the taker and clears WallHold, which blocks commands while set, so it must
 * run before the choice.
 */
#include "match/setpiece/wall.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/taker.h"
#include "match/teamai/predicates.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

// Shared by the wall: made is set once a pad has decided, action is what members copy, and variant
// is what they do when enough are already charging.
WallDecision WallAction;

using namespace falls;

namespace {

constexpr float kGoalX = 13465.0f;
bool openPlay() { return mtSituationNow() == SIT_1_OPEN_PLAY; }

uint16_t entry(int e) { return motExtraMotionForKind(e); }
uint16_t poseOf(const PersonRecord* p) {
    const uint32_t m = mtMotionIdOf(p);
    if (m != MOTION_NONE && m == entry(SP_WALL_POSE_B)) return SP_WALL_POSE_B;
    if (m != MOTION_NONE && m == entry(SP_WALL_POSE_A)) return SP_WALL_POSE_A;
    return 0;
}
void startEntry(PersonRecord* p, int e, int blendFrames) {
    const uint16_t id = entry(e);
    if (id == MOTION_NONE || !p->motion) return;
    sysMotionStartAtFrame(p->motion, int(id), 0.0f);
    if (blendFrames > 0) blend(p, blendFrames);
}
// Puts him back on the whole-number anchor that stepEntry saved: x sits in the 16-bit plan and
// needs the signed cast, z in aiPlanStep. An x of -13000 is stored as 52536 and comes back as
// -13000.
void pin(PersonRecord* p) {
    p->pos[0] = float(int16_t(p->plan));
    p->pos[2] = float(int32_t(p->aiPlanStep));
    p->runSpeed = 0;
}
void faceBall(PersonRecord* p) {
    p->facing = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    p->kickDir = p->facing;
}
int takerKickKind() { return headerKind(mtMotionIdOf(mtPersonAt(SetPieceKicker))); }

void leave(PersonRecord* p) {
    if (p->motion) sysMotionStartAtFrame(p->motion, 0, 0.0f);
    blend(p, 4);
    mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
}

// Applies a member's command to the wall's decision; answers the action, 255 none.
uint8_t actionFromCommand(uint32_t cmd) {
    // Charge is tested before jump and jump before stay, which settles a command with several bits
    // set. The holds are separate: WallHold[1] blocks a charge, WallHold[0] blocks jump and stay.
    if ((cmd & SP_CMD_WALL_CHARGE) && !WallHold[1]) return SP_WALL_CHARGE;
    if (!WallHold[0]) {
        if (cmd & SP_CMD_WALL_JUMP) return SP_WALL_JUMP;
        if (cmd & SP_CMD_WALL_STAY) return SP_WALL_STAY;
    }
    return SP_WALL_NONE;
}

void stepEntry(PersonRecord* p) {
    spPlaceWallMember(p->index, 0);
    faceBall(p);
    p->runSpeed = 0;
    if (p->motion) p->motion->foot = uint8_t(mtRandom(2));
    const int32_t size = mtRandom(48);
    const int32_t shift = size * (mtRandom(2) ? 1 : -1);
    // Shifts him by 0 to 47 units nearer to the ball or farther from it, along the facing set
    // above, so faceBall has to come first.
    const float rad = float(p->facing) * (6.2831853f / 65536.0f);
    p->pos[0] += std::cos(rad) * float(shift);
    p->pos[2] -= std::sin(rad) * float(shift);
    p->actionStep = 1;
    p->stateAux = 0;
    WallAction = {0, 1, 1};
    // The anchor is taken after the shift, because pin returns him to it on later steps.
    p->plan = uint16_t(int16_t(int32_t(p->pos[0])));
    p->aiPlanStep = uint32_t(int32_t(p->pos[2]));
    spWallChosenOf(p->index) = 0;
    spWallActionOf(p->index) = SP_WALL_NONE;
}

void stepHold(PersonRecord* p) {
    const int person = p->index;
    if (mtSituationNow() == SIT_2_FREE_KICK) faceBall(p);
    spWallIdleStep(person);
    // This call can clear WallHold, so it precedes the choice below. On 255 the member draws stay
    // or jump for himself, overriding what was chosen for him before.
    const int now = spWallJumpNow();
    if (now == 255) spWallActionOf(person) = mtChance(30) ? SP_WALL_STAY : SP_WALL_JUMP;
    else spWallChooseActions(person);
    switch (spWallActionOf(person)) {
    case SP_WALL_JUMP: spWallStartJump(person); return;
    case SP_WALL_STAY:
        spPlaceWallMember(person, 0);
        p->actionStep = 4;
        return;
    case SP_WALL_CHARGE: {
        const bool kickMode = openPlay() && spKickModeActive();
        int32_t delay = kickMode ? 10 + mtRandom(8) : mtRandom(5);
        const int32_t idle = kickMode ? 60 + mtRandom(20) : 0;
        // Chargers go one after another: each member already at step 48 adds 10 to 12. With a
        // first draw of 3, one charger ahead and a second draw of 1 the delay is 3 + 11 = 14,
        // before plSteps and the clamp to a byte.
        delay += (10 + mtRandom(3)) * spWallCountInState53(48);
        p->timerA = uint8_t(std::clamp(plSteps(delay), 0, 255));
        p->stateTimer = uint8_t(std::clamp(plSteps(idle), 0, 255));
        p->holdTimer = WallHold[0];
        p->actionStep = 48;
        return;
    }
    default: pin(p); return;
    }
}

void stepCrouch(PersonRecord* p) {
    if (p->motion) sysMotionKeepInLoop(p->motion);
    pin(p);
    if (p->timerA > 0) {
        --p->timerA;
        return;
    }
    spWallJumpMotion(p->index);
    p->actionStep = 17;
}

void stepTakeOff(PersonRecord* p) {
    const int32_t jump = int32_t(plRescalePercent(abilityField(p, 5, 14), 50));
    // A rescaled ability of 50 gives 472 + 290 = 762 and 99 gives 1048, before the random 0 to 63.
    // stepAir divides by 256, so 762 lifts him about 3 units a step.
    int32_t speed = 472 + 576 * jump / 99 + mtRandom(64);
    if (mtBall->touchKind < 2 || mtBall->touchKind > 4) speed -= mtRandom(128);
    p->velY = float(speed);
    const PersonRecord* t = mtPersonAt(SetPieceKicker);
    p->turnRate = t->actionState == ACT_48_SET_PIECE_TAKER && t->actionStep < 2 ? 0 : uint16_t(512 + mtRandom(512));
    p->actionStep = 3;
}

// Up is negative here, and section values are doubled to get frames. A section of 10 to 20 covers
// frames 20 to 40: he rises before frame 30, sinks from 30 on, and the clamp at 0 stops him at the
// ground.
void stepAir(PersonRecord* p) {
    const uint32_t m = mtMotionIdOf(p);
    const MotionHeader* h = header(m);
    const float f = mtMotionFrameOf(p);
    const float up = h ? float(2 * h->sectionStart) : 0.0f, down = h ? float(2 * h->sectionEnd) : 0.0f;
    if (f >= up && f <= down && down > up) {
        const float mid = (up + down) / 2.0f;
        p->pos[1] += (f < mid ? -1.0f : 1.0f) * p->velY / 256.0f;
        p->pos[1] = std::min(p->pos[1], 0.0f);
        p->facing = uint16_t(p->facing + p->turnRate);
    } else {
        p->pos[1] = 0.0f;
    }
    // A player whom spWallMayAct holds back is stopped two frames after landing and stands at step
    // 8; the others play the motion out and return to play.
    if (!spWallMayAct(p->index) && f >= down + 2.0f) {
        p->actionStep = 8;
        return;
    }
    const bool jumping = m != MOTION_NONE && (m == entry(36) || m == entry(40));
    if (mtMotionOver(p) || !jumping) {
        p->pos[1] = 0.0f;
        if (!spWallMayAct(p->index)) p->actionStep = 8;
        else mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
    }
}

constexpr int kTurnAwayEntry = 41;
constexpr uint16_t kTurnAwayBase = 0x3D00;  // about 86 degrees off the ball

void stepStay(PersonRecord* p) {
    pin(p);
    if (openPlay()) {
        p->stateTimer = uint8_t(20 + mtRandom(10));
        p->actionStep = 5;
        return;
    }
    // A member in the second pose may shy away from the kick, one at a time.
    if (poseOf(p) != SP_WALL_POSE_B || mtRandom(5) != 0) return;
    const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]);
    if (mtAngleDiffAbs(p->facing, toBall) > 6 || spWallCountInState53(80) > 0) return;
    const uint16_t id = entry(kTurnAwayEntry);
    if (id == MOTION_NONE || !p->motion) return;
    startEntry(p, kTurnAwayEntry, 0);
    const float step = sysMotionBaseStep();
    p->motion->speed = step * float(100 + mtRandomSpread(5)) / 100.0f;
    const int32_t turn = kTurnAwayBase + mtRandom(1024);
    p->kickDir = uint16_t(p->facing + turn);
    const int32_t frames = sysMotionLength(id) - 2;
    // Spreads the turn evenly over the motion: a turn of 16016 and a length of 42 give 16016 / 40
    // = 400 a step. Integer division may leave him slightly short of kickDir, and a length of 2 or
    // less gives no turn.
    p->turnRate = uint16_t(frames > 0 ? turn / frames : 0);
    p->actionStep = 80;
}

// Step 80: the turn away, on the spot, then back to play.
void stepTurnAway(PersonRecord* p) {
    pin(p);
    p->facing = uint16_t(p->facing + p->turnRate);
    if (mtMotionOver(p)) mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
}

// The first call halves the wait and also counts as its first step: 24 becomes 12, twelve calls
// count it down and the thirteenth moves him to step 7.
void stepReact(PersonRecord* p) {
    pin(p);
    if (p->actionStep == 5) {
        if (p->stateTimer > 10) p->stateTimer /= 2;
        p->actionStep = 6;
    }
    if (p->stateTimer > 0) {
        --p->stateTimer;
        return;
    }
    p->actionStep = 7;
}

void stepLeave(PersonRecord* p) {
    // The pose plays out at double pace, also one the idle step held still.
    if (p->motion && sysMotionBankPtr) p->motion->speed = 2.0f * sysMotionBankPtr->baseFrameStep;
    // A member whose bank pose is missing has nothing left to play out.
    const uint32_t m = mtMotionIdOf(p);
    if (mtMotionOver(p) || poseOf(p) == 0 || mtMotionFrameOf(p) >= float(sysMotionLength(int(m)) - 2)) leave(p);
}

void stepCharge(PersonRecord* p) {
    if (p->timerA > 0) --p->timerA;
    if (p->stateTimer > 0) --p->stateTimer;
    if (p->timerA > 0) {
        pin(p);
        return;
    }
    // Straight at the ball: the block of the action states meets it there.
    faceBall(p);
    p->moveDir = p->facing;
    p->runSpeed = top(p);
    if (openPlay()) mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
}

}  // namespace

uint8_t& spWallActionOf(int person) { return mtPersonAt(person)->kickBytes[2]; }
uint8_t& spWallChosenOf(int person) { return mtPersonAt(person)->kickBytes[3]; }

int spIsWallMember(int person) {
    if (mtSituationNow() != SIT_2_FREE_KICK) return 0;
    const uint8_t idx = mtPersonAt(person)->index;
    for (uint8_t m : WallList)
        if (m != 255 && m == idx) return 1;
    return 0;
}

void spPlaceWallMember(int person, int force) {
    PersonRecord* p = mtPersonAt(person);
    const uint16_t pose = poseOf(p);
    if ((pose == SP_WALL_POSE_A || pose == SP_WALL_POSE_B) && !force) return;
    int othersInB = 0;
    for (int i = 1; i < MT_PERSONS; ++i)
        if (i != p->index && poseOf(mtPersonAt(i)) == SP_WALL_POSE_B) ++othersInB;
    // The second pose needs a wall of three or more and at most one other player already in it.
    // mtChance comes last, so a random number is drawn just when both tests pass.
    const bool b = WallSize >= 3 && othersInB <= 1 && mtChance(39);
    startEntry(p, b ? SP_WALL_POSE_B : SP_WALL_POSE_A, 0);
    p->stateTimer = uint8_t(b ? 32 + mtRandom(128) : 48 + mtRandom(160));
    if (p->motion) p->motion->foot = uint8_t(mtRandom(2));
    p->runSpeed = 0;
}

void spWallIdleStep(int person) {
    // A peer steps its own idle poses: the draws here would split the streams.
    if (netIsActive()) return;
    PersonRecord* p = mtPersonAt(person);
    if (p->stateTimer > 0) {
        // The shuffle's countdown runs; at its end he looks about and the
        // pose plays on at the bank's pace.
        if (--p->stateTimer == 0) {
            mtPersonSetAttention(person, 1);
            if (p->motion && sysMotionBankPtr) p->motion->speed = sysMotionBankPtr->baseFrameStep;
        }
        return;
    }
    if (poseOf(p) == 0 || !p->motion) return;
    const float step = sysMotionBaseStep();
    p->motion->speed = step * float(100 + mtRandomSpread(4)) / 100.0f;
    const MotionHeader* h = header(mtMotionIdOf(p));
    if (!h) return;
    // The pose's loop (or, for a pose without one, its section end) starts
    // a still spell: back to the section start, held, a new countdown.
    const bool atEnd = (h->flags & MOTION_LOOP) ? sysMotionEnded(p->motion) != 0
                                                : mtMotionFrameOf(p) >= float(2 * h->sectionEnd);
    if (!atEnd) return;
    sysMotionStartAtFrame(p->motion, int(mtMotionIdOf(p)), float(2 * h->sectionStart));
    p->motion->speed = 0.0f;
    p->stateTimer = uint8_t(48 + mtRandom(160));
    uint8_t others[8];
    const int n = spCollectOtherWallMembers(person, others);
    if (n < 2) return;
    if (!mtChance(30)) return;
    mtPersonAttendTo(person, others[mtRandom(n)]);
}

void spWallChooseActions(int person) {
    if (spWallChosenOf(person)) return;
    const int first = (mtPersonAt(SetPieceKicker)->side & 1) ? 1 : 12;
    for (int i = first; i < first + 11; ++i) {
        if (!taiHasActiveController(i)) continue;
        taiApplyPadCommand(i);
        const uint8_t a = actionFromCommand(mtPersonAt(i)->commandWord);
        if (a == SP_WALL_NONE) continue;
        if (spIsWallMember(i)) {
            // Bit 18 is the stay command, so variant becomes 2 with it and 1 without. Charge and
            // stay held together, 0x60000, give action 3 and variant 2: some charge, the rest
            // stay. A wall member's command replaces an earlier decision; one from outside the
            // wall counts just while none is made.
            WallAction = {1, a, uint8_t(1 + ((mtPersonAt(i)->commandWord >> 18) & 1u))};
            spWallActionOf(i) = a;
            spWallChosenOf(i) = 1;
        } else if (!WallAction.made) {
            WallAction = {1, a, 1};
        }
    }
    int charging = 0;
    const int chargers = 1 + mtRandom(2);
    for (uint8_t m : WallList) {
        if (m == 255 || taiHasActiveController(m) || spWallChosenOf(m)) continue;
        uint8_t a;
        if (WallAction.made) {
            a = WallAction.action;
            // With chargers at 1 the first member copies the charge (0 >= 1 fails) and the next
            // gets the variant (1 >= 1 holds). Pad-controlled chargers are not in this count.
            if (a == SP_WALL_CHARGE && charging++ >= chargers) a = WallAction.variant;
        } else {
            spWallComputerCommand(m);
            a = actionFromCommand(mtPersonAt(m)->commandWord);
        }
        spWallActionOf(m) = a;
        // A member left with no action stays unchosen, so he is asked again later; that is how the
        // computer's members wait while WallHold[0] is set.
        spWallChosenOf(m) = a != SP_WALL_NONE ? 1 : 0;
    }
}

void spWallComputerCommand(int person) {
    PersonRecord* p = mtPersonAt(person);
    const uint32_t st = mtPersonAt(SetPieceKicker)->setPieceStyle;
    uint32_t cmd = mtChance(80) ? SP_CMD_WALL_JUMP : SP_CMD_WALL_STAY;
    if (cmd == SP_CMD_WALL_STAY && st >= 2 && st <= 4 && mtChance(80)) cmd = SP_CMD_WALL_JUMP;
    p->commandWord = cmd;
}

// Not a pure query: an answer of 1 also clears both holds, which lets commands through; 255 leaves
// them as they are.
int spWallJumpNow() {
    const PersonRecord* t = mtPersonAt(SetPieceKicker);
    const int kick = takerKickKind();
    int answer = 0;
    if (kick == 3 || kick == 4) {
        const MotionHeader* h = header(mtMotionIdOf(t));
        const int c = h ? int(h->eventFrame) : 0;
        const float f = mtMotionFrameOf(t);
        if (c == 0) {
            if (mtDistSqInt(t->pos[0], t->pos[2], mtBall->pos[0], mtBall->pos[2]) <= 160 * 160) answer = 1;
        } else if (f >= float(2 * c - 10)) {
            return 255;
        } else if (f >= float(2 * c - 20)) {
            answer = 1;
        }
    } else if (spSetPieceOver()) {
        return 255;
    }
    if (!answer && (openPlay() || t->setPieceStyle == 2)) {
        // The faster the taker runs, the farther out he sets the wall off: a runSpeed of 4000
        // gives 100 + 192 = 292 units, compared as squares.
        const int64_t near = t->runSpeed / 40 + 192;
        if (mtDistSqInt(t->pos[0], t->pos[2], mtBall->pos[0], mtBall->pos[2]) <= near * near) answer = 1;
    }
    if (answer) WallHold[0] = WallHold[1] = 0;
    return answer;
}

void spWallStartJump(int person) {
    PersonRecord* p = mtPersonAt(person);
    const bool fromB = poseOf(p) == SP_WALL_POSE_B;
    const int e = fromB ? 40 : 36;
    startEntry(p, e, 4);
    const float goalX = (p->side & 1) ? kGoalX : -kGoalX;
    const int64_t d2 = mtDistSqInt(mtBall->pos[0], mtBall->pos[2], goalX, 0.0f);
    const int kick = takerKickKind();
    int32_t t;
    if (kick != 3 && kick != 4) {
        t = mtRandom(4) + 8;
    } else {
        const PersonRecord* k = mtPersonAt(SetPieceKicker);
        const MotionHeader* h = header(mtMotionIdOf(k));
        t = std::max(0, (h ? 2 * int32_t(h->eventFrame) : 0) - int32_t(mtMotionFrameOf(k)));
    }
    const MotionHeader* jh = header(entry(e));
    const int32_t rise = jh ? (2 * int32_t(jh->sectionEnd) - 2 * int32_t(jh->sectionStart)) / 2 : 0;
    const int32_t takeOff = jh ? int32_t(jh->sectionStart) : 0;
    // Sets the wait so that the top of the jump falls about 20 frames after the taker's contact,
    // or 22 and then 24 as the ball is nearer to the goal at goalX. Contact in 20 frames and a
    // jump section of 10 to 20 give 20 + 20 - 10 - 20 = 10, and the last draw takes off 0 to 3.
    t += (d2 < int64_t(7681) * 7681 ? 22 : 20) - rise - takeOff * 2;
    if (d2 < int64_t(5376) * 5376) t += 2;
    t += mtRandom(4) - 3;
    p->timerA = uint8_t(std::clamp(plSteps(std::max(t, 0)), 0, 255));
    p->turnRate = 0;
    mtSetActionState(p, ACT_53_WALL, 2);
}

void spWallJumpMotion(int person) { startEntry(mtPersonAt(person), poseOf(mtPersonAt(person)) == SP_WALL_POSE_B ? 40 : 36, 0); }

int spCollectOtherWallMembers(int person, uint8_t* out) {
    int n = 0;
    for (int i = 1; i < MT_PERSONS && n < 8; ++i)
        if (i != mtPersonAt(person)->index && mtPersonAt(i)->actionState == ACT_53_WALL) out[n++] = uint8_t(i);
    return n;
}

int spWallCountInState53(int step) {
    int n = 0;
    for (int i = 1; i < MT_PERSONS; ++i)
        if (mtPersonAt(i)->actionState == ACT_53_WALL && mtPersonAt(i)->actionStep == step) ++n;
    return n;
}

int spWallMayAct(int person) {
    // A drill of mode five's second kind keeps the players it leaves out
    // standing where the wall's jump ends.
    return !(mtGameModeWord == 5 && mtMode5IsSub0Kind2() && !taiIsPersonEnabled(person));
}

// When a handler changes actionStep, the new step runs on the next call, not in this one. Unknown
// steps fall back to leaving the wall.
void spState53(int person) {
    PersonRecord* p = mtPersonAt(person);
    switch (p->actionStep) {
    case 0: stepEntry(p); return;
    case 1: stepHold(p); return;
    case 2: stepCrouch(p); return;
    case 17: stepTakeOff(p); return;
    case 3: stepAir(p); return;
    case 4: stepStay(p); return;
    case 5:
    case 6: stepReact(p); return;
    case 7: stepLeave(p); return;
    case 8:
        if (p->motion && mtMotionIdOf(p) != MOTION_STAND) sysMotionStartAtFrame(p->motion, MOTION_STAND, 0.0f);
        return;
    case 48: stepCharge(p); return;
    case 80: stepTurnAway(p); return;
    default: leave(p); return;
    }
}
