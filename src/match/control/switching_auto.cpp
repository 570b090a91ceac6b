// The automatic switching step: cooldowns, the switch button, and for half
// the records each step the pending switch (automatic, armed or manual).
#include "match/core/reads.h"
#include "match/control/switching.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/common/ballmeet.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/control/switching_kit.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keepflag.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/switchcalls.h"
#include "match/teamai/teamai.h"

using namespace swkit;

namespace {

// Decides at each logic step whether a pad record should move to another person. Cooldowns are
// aged first, then button presses become requests, then half of the records are worked on. For
// each of those, the hold, the situation and the current person's state settle the request, a
// target point is derived from the ball, and one of three searches runs: automatic for 0, armed
// for 1 and manual for 2. Request 255 means skip this visit and is turned back into 0. Scores are
// squared distances plus squared penalties, and the lowest wins.
constexpr int64_t kNone = INT64_MAX;
constexpr int64_t kCloseKeep2 = 262144;    // 512 squared: a close current person is kept
constexpr int64_t kBehindPenalty = 9437184;  // 3072 squared
constexpr int64_t kFlightOther = 6553600;  // 2560 squared: another person, loose ball
constexpr int64_t kOther = 2359296;        // 1536 squared
constexpr int64_t kAheadPenalty = 21233664;  // 4608 squared
constexpr int64_t kKickSidePenalty = 14745600;  // 3840 squared
constexpr int64_t kKeeperNear2 = 65536;    // 256 squared
// Half the pitch along x and z. The record step allows a controlled person 128 beyond these, 13593
// and 8857, before it forces a switch.
constexpr float kLineX = 13465.0f, kLineZ = 8729.0f;

// When set is false the request has been changed to 255 as well, so none of the searches uses the
// point.
struct Target {
    bool set = false;
    float x = 0.0f, z = 0.0f;
};

bool onPitch(const PersonRecord* p) {
    // The cast drops the fraction, so a person at 13465.9 still counts as on the pitch, as does
    // one exactly on the line.
    return std::abs(int32_t(p->pos[0])) <= int32_t(kLineX) && std::abs(int32_t(p->pos[2])) <= int32_t(kLineZ);
}

bool pointSet(const int32_t* pt) { return pt[0] != BALL_POINT_NONE; }

void predicted(int frames, float& x, float& z) {
    // The argument is an index into FrameStepTable, whose value is then turned into a place on the
    // ball's predicted path.
    const int k = pathIndex(FrameStepTable[frames]);
    x = mtBall->predX[k];
    z = mtBall->predZ[k];
}

bool inList(int v, std::initializer_list<int> ids) {
    for (int id : ids)
        if (v == id) return true;
    return false;
}

int64_t dist2(const PersonRecord* p, float x, float z) { return distSqInt(p->pos[0], p->pos[2], x, z); }

// The protected person of the set piece in the current situation.
bool protectedPerson(int sit, int i) {
    switch (sit) {
    case SIT_2_FREE_KICK: return i == SetPieceKicker || (i == SetPiecePartner && spKickModeActive());
    case SIT_3_THROW_IN: case SIT_4_CORNER: case SIT_9_GOAL_KICK: return i == SetPieceKicker;
    case SIT_28_PLACED_RESTART: return i == SetPieceKicker || i == SetPiecePartner;
    default: return false;
    }
}

bool mode5Inactive(const PersonRecord* p) { return mtGameModeWord == 5 && p->actionState == ACT_255_INACTIVE; }

// The switch button: whether a press by the record's current person is taken.
bool pressAccepted(const PersonRecord* p) {
    // A person who is not on the ball can be left at any time; the tests below protect only one
    // who is about to play it.
    if (!taiIsOnBall(p->index)) return true;
    if (SideOutOfPossession[p->team & 1] == 0 && p->ballDist < 512u) return false;
    // Refreshes the nearest pair that is read below, so it has to run before that comparison.
    spPickNearestPairForSide(p->side, 1);
    const int32_t f = actBallMeetFrames(p->index);
    // The person the ball is meant for cannot be left when he will meet it within this time.
    if (p->index == BallHolder && f <= FrameStepTable[24]) return false;
    if (f <= taiFramesToSteps(64) && SideNearestPair[p->side & 1][0] == p->index) return false;
    const uint8_t o = taiSideActivePair[(p->side & 1) ^ 1][0];
    if (o == 255 || f > FrameStepTable[30]) return true;
    // Reached when both could meet the ball soon. The press is then taken only if the opponents'
    // first active person gets there earlier; on a tie the current person stays.
    return f > actBallMeetFrames(o);
}

void buttonStep() {
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        if (r.padSlot >= PAD_SLOT_COMPUTER) continue;
        // The count falls once per step, and a press made during that time is dropped, not stored
        // for later.
        if (r.lockOut) {
            r.lockOut--;
            continue;
        }
        if (r.controlMode == PAD_MODE_LOCKED || !(MatchInputBlock[r.padSlot].pressed & PAD_SWITCH)) continue;
        const PersonRecord* p = mtPerson(r.person);
        if (p->actionState == ACT_48_SET_PIECE_TAKER || !pressAccepted(p)) continue;
        // A running hold would turn the new request into 255 before it was carried out, so a press
        // ends the hold.
        r.holdCount = 0;
        r.switchRequest = 2;
        TeamSwitchPressCount[r.team & 1]++;
    }
}

// Picks the point to switch toward from the kind of the last touch. It may also cancel the
// record's automatic request, so it must run before the request is acted on.
Target targetFor(PadControlRecord& r, const PersonRecord* q) {
    Target t;
    t.set = true;
    switch (mtBall->touchKind) {
    case 1:
        if (mtBall->possessionCountdown <= 1) {
            predicted(0, t.x, t.z);
        } else {
            t.x = float(BallAimPoint[0]);
            t.z = float(BallAimPoint[1]);
        }
        break;
    case 2: case 8: case 10:
        // Only the automatic request is dropped here. An armed or manual switch still gets a
        // target for the same ball.
        if (r.switchRequest == 0 && (pointSet(KickLandingPoint) || !taiTeamLacksBall(q->index))) {
            r.switchRequest = 255;
            t.set = false;
            break;
        }
        if (pointSet(BallLandingPoint)) {
            t.x = float(BallLandingPoint[0]);
            t.z = float(BallLandingPoint[1]);
        } else {
            predicted(20, t.x, t.z);
        }
        // Moves the target 256 along x by the side's sign for the team that lacks the ball. With
        // sign -1 a target at 1000 becomes 1256.
        if (taiTeamLacksBall(q->index)) t.x -= mtSideBitSign(q) * 256.0f;
        break;
    case 3:
        if (pointSet(KickLandingPoint) && r.switchRequest == 0) {
            r.switchRequest = 255;
            t.set = false;
        } else {
            predicted(20, t.x, t.z);
        }
        break;
    default:
        if (pointSet(BallLandingPoint)) {
            t.x = float(BallLandingPoint[0]);
            t.z = float(BallLandingPoint[1]);
        } else {
            predicted(0, t.x, t.z);
        }
        break;
    }
    return t;
}

// Request 0: the team-mate placed best for the ball takes over in open play.
void automaticSwitch(int ri, const PersonRecord* q, const Target& t) {
    PadControlRecord& r = PadControlRecords[ri];
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || r.controlMode == 1) return;
    // In mode 2 the automatic switch runs only with a loose ball that is predicted to come within
    // 256 of q. That is the team's first person, not the one now controlled.
    if (r.controlMode == 2) {
        float bx, bz;
        predicted(8, bx, bz);
        if (BallHolder != 0 || dist2(q, bx, bz) > kKeeperNear2) return;
    }
    if (q->controlByte == 1) return;
    if (pointSet(KickLandingPoint)) {
        r.switchRequest = 0;
        return;
    }
    // A higher control mode gives a smaller m and fewer reasons to keep the current person. Mode 3
    // gives 5 and passes both limits below, mode 4 gives 4 and fails the one at 5, and mode 5
    // gives 3 and fails both.
    const int m = 8 - int(r.controlMode);
    int chosen = -1;
    int64_t best = kNone;
    const int first = mtPersonIndexOf(r.firstPerson);
    for (int i = 0; i < 11; i++) {
        const PersonRecord* k = mtPerson(uint32_t(first + i));
        const int ki = k->index;
        if (!mtMotionActive(k) || taiControlledByOther(ki, ri) || k->actionState == ACT_255_INACTIVE) continue;
        // The holder ends the search at once, before the pitch and state tests, so no score can
        // outbid him.
        if (ki == BallHolder) {
            chosen = ki;
            break;
        }
        if (!onPitch(k) || k->actionState == ACT_67_PRESS_CHASE) continue;
        const float s = mtSideBitSign(k);
        int64_t d = dist2(k, t.x, t.z);
        const uint8_t st = k->actionState;
        if (ki == r.person) {
            // In these states the current person is kept whatever the others score.
            if (inList(st, {11, 27, 130, 157})) {
                chosen = ki;
                break;
            }
            if (inList(st, {1, 3, 4, 5, 8, 9, 15})) {
                const uint32_t gap = mtAngleDiffAbs(k->angleToBall, mtBall->goalwardAngle);
                bool keep = st == ACT_1_RUN && k->actionStep == 33;
                keep = keep || (d < kCloseKeep2 && (m >= 4 || SideKeepFlag[k->side & 1]));
                keep = keep || (m >= 5 && BallHolder != 0 && gap > 104);
                keep = keep || (m >= 4 && (k->heldWord & PAD_DIR_BITS) && BallHolder != 0 && gap > 96);
                if (keep) {
                    chosen = ki;
                    break;
                }
            } else if (st == ACT_16_KNOCKED_DOWN || !taiIsReadyToAct(ki)) {
                // Doubling the squared distance makes him count as about 1.41 times farther away,
                // so 1000 ranks like 1414.
                d *= 2;
            }
            // The margin depends on the control mode: with m = 5 it is 64 * 5 + 128 = 448 along
            // the signed x axis.
            if (taiTeamLacksBall(ki) && BallHolder != 0 && s * k->pos[0] > s * t.x + float(64 * m + 128))
                d += kBehindPenalty;
        } else {
            if (i == 0 && s * k->pos[0] < 0.0f) continue;
            if (st == ACT_16_KNOCKED_DOWN) continue;
            if (st == ACT_69_SUPPORT_RUN)
                d += 1048576;  // 1024 squared
            else if (!taiIsReadyToAct(ki))
                continue;
            // A team-mate has to be clearly better, or control would flicker between two persons.
            // With the current one at 2000 and the 1536 handicap, a team-mate at 1000 scores
            // 3359296 against 4000000 and wins, while one at 1300 scores 4049296 and loses.
            d += mtBall->touchKind == 1 ? kFlightOther : kOther;
            if (!taiTeamLacksBall(ki)) {
                if (BallHolder != 0 || s * k->pos[0] < 0.0f) d += kBehindPenalty;
                // While someone holds the ball both additions apply, so a team-mate of the side
                // that has it carries twice the penalty.
                if (BallHolder != 0) d += kBehindPenalty;
            } else {
                const int64_t dz = std::abs(int64_t(int32_t(k->pos[2])) - int64_t(int32_t(t.z)));
                // The gap across the pitch is already part of the distance, so beyond 1024 it
                // counts twice. A gap of 2000 adds another 4000000.
                if (dz > 1024) d += dz * dz;
                if (s * k->pos[0] > s * t.x) {
                    if (culled(k)) continue;
                    d += kAheadPenalty;
                }
            }
        }
        if (d < best) {
            best = d;
            chosen = ki;
        }
    }
    // The button lock is set only when the person really changes. If nobody was chosen or the
    // current person won, the record stays as it is.
    if (chosen >= 0 && chosen != r.person && !mode5Inactive(mtPerson(uint32_t(chosen)))) {
        r.person = uint8_t(chosen);
        r.lockOut = uint8_t(mtRateByte / 4);
    }
    // Set even without a change, so that the search is not repeated at the very next visit. The
    // hold falls once per visit, and a record is visited only in every second step.
    r.holdCount = FrameStepTable[4];
    r.switchRequest = 0;
}

// Request 1 (hand-over reason 0): the team-mate nearest the target soon.
void armedSwitch(int ri, const PersonRecord* q, const Target& t) {
    PadControlRecord& r = PadControlRecords[ri];
    // The request stays at 1 on this exit, so the armed switch is tried again at a later visit.
    if (q->controlByte == 1 || q->index == BallHolder) return;
    const int first = mtPersonIndexOf(r.firstPerson);
    const float ahead = float(FrameStepTable[8]);
    int chosen = -1;
    int64_t best = kNone;
    for (int i = 0; i < 11; i++) {
        const PersonRecord* k = mtPerson(uint32_t(first + i));
        const int ki = k->index;
        if (i == 0 && mtSideBitSign(k) * k->pos[0] < 0.0f) continue;
        if (!mtMotionActive(k) || taiControlledByOther(ki, ri)) continue;
        // Here any running cooldown bars the person, whoever owns it; the manual switch is less
        // strict and looks at the owner.
        if (inList(k->actionState, {ACT_255_INACTIVE, ACT_53_WALL, ACT_67_PRESS_CHASE}) || PersonSwitchCooldown[cooldownIndex(k)]) continue;
        if (!taiIsReadyToAct(ki) || !onPitch(k)) continue;
        // Compares where each person will be if he keeps his speed, so one running toward the
        // target can beat a closer one running away.
        const int64_t d = distSqInt(k->pos[0] + k->vel[0] * ahead, k->pos[2] + k->vel[1] * ahead, t.x, t.z);
        if (d < best) {
            best = d;
            chosen = ki;
        }
    }
    if (chosen >= 0 && !mode5Inactive(mtPerson(uint32_t(chosen)))) {
        r.person = uint8_t(chosen);
        // With mtRateByte at 60 the button is locked for 15 steps, or 30 when mtDoubleStepByte is
        // 1. It is set even if the search picks the current person again.
        r.lockOut = uint8_t((mtDoubleStepByte + 1) * (mtRateByte / 4));
    }
    r.holdCount = FrameStepTable[20];
    r.switchRequest = 0;
}

// Request 2: the switch button (or a person who cannot go on): toward the
// ball, the two best compared in open play.
void manualSwitch(int ri, const PersonRecord* q) {
    PadControlRecord& r = PadControlRecords[ri];
    if (q->controlByte == 1) {
        r.switchRequest = 0;
        return;
    }
    const int sit = mtGetSeqState(SEQ_1_SITUATION);
    int near = -1;
    int32_t g = 0;
    // Only with a loose ball and a team that lacks it does an opponent's arrival matter. The first
    // of the opposing active pair who meets the ball in time is used, even if the second would be
    // quicker.
    if (BallHolder == 0 && taiTeamLacksBall(q->index)) {
        for (int j = 0; j < 2; j++) {
            const uint8_t o = taiSideActivePair[(q->side & 1) ^ 1][j];
            if (o < 1 || o > 22) continue;
            const int32_t f = actBallMeetFrames(o);
            if (f <= FrameStepTable[20]) {
                near = o;
                g = f;
                break;
            }
        }
    }
    const uint32_t held = r.padSlot < PAD_INPUT_SLOTS ? MatchInputBlock[r.padSlot].held : 0;
    const int first = mtPersonIndexOf(r.firstPerson);
    const PersonRecord* kicker = mtPerson(SetPieceKicker);
    int p1 = -1, p2 = -1;
    int64_t d1 = kNone, d2 = kNone;
    for (int i = 0; i < 11; i++) {
        const PersonRecord* k = mtPerson(uint32_t(first + i));
        const int ki = k->index;
        // A holder who does not yet own the ball is released, provided nothing guards the
        // reception and no other record has him. From here on the ball counts as loose, also for
        // the candidates after him.
        if (ki == BallHolder && ki != BallOwner && !ReceptionGuard && !taiControlledByOther(ki, ri)) {
            BallHolder = 0;
            KickMomentTimer = FrameStepTable[6];
            BallFreeTime = 60.0f;
        }
        // A wall person can be picked in a restart without the readiness test, but in open play he
        // is passed over.
        if (k->actionState == ACT_53_WALL) {
            if (sit == SIT_1_OPEN_PLAY) continue;
        } else if (!taiIsReadyToAct(ki)) {
            continue;
        }
        if (i == 0) {
            const bool keeperAsked = r.assistSetting && sit == SIT_1_OPEN_PLAY && (held & 0x10000u) && (held & PAD_SWITCH);
            if (!keeperAsked) continue;
            // With the buttons held, the first person is taken outright if no pad has him and his
            // team lacks the ball. Leaving p2 at -1 skips the later comparison of the two best.
            // Otherwise he is scored like the rest.
            if (!taiHasController(ki) && taiTeamLacksBall(ki)) {
                p1 = ki;
                d1 = 0;
                p2 = -1;
                break;
            }
        }
        const int ci = cooldownIndex(k);
        // The cooldown bars him only for the record that owns it, or for all records when the
        // owner is 255.
        if (PersonSwitchCooldown[ci] && (PersonSwitchCooldownOwner[ci] == ri || PersonSwitchCooldownOwner[ci] == 255))
            continue;
        if (taiHasController(ki)) {
            // Persons already on a pad, the current one included, are skipped and given a
            // cooldown. After a press moves the record from one person to a second, a quick
            // further press goes on to a third instead of back to the first.
            PersonSwitchCooldown[ci] = uint8_t(taiFramesToSteps(28));
            PersonSwitchCooldownOwner[ci] = taiActiveControllerOf(ki);
            continue;
        }
        if (!onPitch(k) || taiSetPieceRole(ki) == 2) continue;
        int64_t d;
        if (sit == SIT_1_OPEN_PLAY && BallHolder != 0 && SideOutOfPossession[k->team & 1] == 0) {
            float bx, bz;
            predicted(0, bx, bz);
            d = dist2(k, bx + 1024.0f * mtSideBitSign(k), bz);
        } else if (near >= 0) {
            const PersonRecord* o = mtPerson(uint32_t(near));
            // The meeting point is written to the shared ball state and read back just below. This
            // branch fills it from the opponent's position after g frames at his present speed.
            mtBall->meetX = o->pos[0] + o->vel[0] * float(g);
            mtBall->meetZ = o->pos[2] + o->vel[1] * float(g);
            d = dist2(k, mtBall->meetX, mtBall->meetZ);
        } else {
            const SquadParamRecord* sq = mtPersonSquad(k);
            const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
            // Has to run for each candidate before the distance is taken, as it leaves his own
            // meeting point in the ball state. The last argument falls as body size grows: 0 gives
            // -339 and 10 gives -362, with fractions dropped.
            plFindBallMeetPoint(ki, ki, 8704, 35, 128, ((-148 - a) * 420) / 183);
            d = dist2(k, mtBall->meetX, mtBall->meetZ);
        }
        if (sit == SIT_2_FREE_KICK) {
            const float s = mtSideBitSign(kicker);
            // The side is the kicker's, not the candidate's, so all candidates are measured in the
            // same direction.
            if (s * k->pos[0] <= s * mtBall->pos[0]) d += kKickSidePenalty;
        }
        if (d < d1) {
            // The former best becomes second, so the two best remain known for the comparison
            // after the loop.
            p2 = p1;
            d2 = d1;
            p1 = ki;
            d1 = d;
        } else if (d < d2) {
            p2 = ki;
            d2 = d;
        }
    }
    int chosen = p1;
    if (sit == SIT_1_OPEN_PLAY && p1 >= 0 && p2 >= 0) {
        const PersonRecord* a = mtPerson(uint32_t(p1));
        const PersonRecord* b = mtPerson(uint32_t(p2));
        const float s = taiTeamLacksBall(p1) ? -mtSideBitSign(a) : mtSideBitSign(a);
        const float bx = mtBall->pos[0];
        // The nearest person keeps his place without further tests when the ball is on the right
        // side of him and he is at most twice as far from it as the second.
        if (!(s * bx < s * a->pos[0] && uint64_t(a->ballDist) <= 2ull * b->ballDist)) {
            // The roots are needed because squares would distort the gap: scores of 1000000 and
            // 2250000 are 1000 and 1500, which is 500 apart and within both limits below.
            const int64_t e = std::llabs(int64_t(std::sqrt(double(d1))) - int64_t(std::sqrt(double(d2))));
            if (culled(a) && !culled(b) && e <= 640)
                chosen = p2;
            else if (e < 1024 && s * bx < s * b->pos[0])
                chosen = p2;
        }
    }
    if (chosen >= 0) {
        PersonRecord* c = mtPerson(uint32_t(chosen));
        if (!(mtGameModeWord == 5 && (c->actionState == ACT_255_INACTIVE || mtMode5IsSub0Kind1()))) {
            // The former person is fetched before the record is overwritten, because his state and
            // held buttons are needed further down.
            PersonRecord* old = mtPerson(r.person);
            r.person = uint8_t(chosen);
            if (mtDoubleStepByte) r.lockOut = mtDoubleStepByte;
            if (sit == SIT_1_OPEN_PLAY) {
                // Someone in the first step of one of these actions is turned to the receive run,
                // so the new controller can still steer him. The former person's held button
                // prevents that.
                if (inList(c->actionState, {ACT_10_CLEAR, ACT_37_QUICK_RECEIVE, ACT_40_FIRST_TIME_PRESSED}) && c->actionStep == 1 && !(old->heldWord & 0x8000u)) {
                    c->actionState = ACT_27_RECEIVE_RUN;
                    c->actionStep = 0;
                }
            } else if (inList(sit, {2, 3, 4, 9, 28}) && !inList(old->actionState, {ACT_44_THROW_IN, ACT_45_GOAL_KICK_TAKER, ACT_47_CORNER_TAKER, ACT_48_SET_PIECE_TAKER, ACT_70_FOULED_PLAYER, ACT_76_PLACED_RESTART})) {
                // In a restart the two persons swap tasks: the former one goes back to his
                // position and the new one starts to run. Wall persons keep their state on either
                // side.
                if (old->actionState != ACT_53_WALL) {
                    old->actionState = ACT_7_MOVE_TO_POSITION;
                    old->actionStep = 0;
                }
                if (c->actionState != ACT_53_WALL) {
                    c->actionState = ACT_1_RUN;
                    c->actionStep = 48;
                    const float ahead = float(FrameStepTable[20]);
                    // The new target lies where his present motion would carry him, so he does not
                    // head for a target left from his former action.
                    c->targetX = c->pos[0] + c->vel[0] * ahead;
                    c->targetZ = c->pos[2] + c->vel[1] * ahead;
                }
            }
        }
    }
    // Applied even if nobody was found. It does not delay the next press, since a press that is
    // taken clears the hold.
    r.holdCount = uint8_t(taiFramesToSteps(40));
    r.switchRequest = 0;
}

void recordStep(int ri) {
    PadControlRecord& r = PadControlRecords[ri];
    if (r.padSlot == PAD_SLOT_FREE) return;
    if (r.holdCount) {
        r.holdCount--;
        // While a hold runs, an armed or manual request is overwritten too. Whoever sets a request
        // must therefore clear the hold first.
        r.switchRequest = 255;
    }
    if (r.controlMode == PAD_MODE_LOCKED) return;
    const PersonRecord* p = mtPerson(r.person);
    const int sit = mtGetSeqState(SEQ_1_SITUATION);
    // In these situations, or with a person the restart depends on, a pending request is dropped
    // and not kept for later.
    if (sit == SIT_0_KICKOFF || sit == SIT_8_SHOOTOUT || sit == SIT_24_PENALTY || protectedPerson(sit, p->index)) {
        r.switchRequest = 0;
        return;
    }
    const int32_t x = int32_t(p->pos[0]), z = int32_t(p->pos[2]);
    const bool offLength = std::abs(x) > 13593;
    // A person receiving a pass may go beyond the side line without losing control; the limit
    // along the length still applies to him.
    const bool offSide = std::abs(z) > 8857 && p->actionState != ACT_11_PASS_RECEIVER && p->actionState != ACT_27_RECEIVE_RUN;
    const bool chaseBeyond = p->actionState == ACT_24_MOVING && std::abs(x) > 13465;
    if (offLength || offSide || chaseBeyond || !taiIsReadyToAct(p->index)) {
        // A person who is too far out or cannot act is left at once, even during a hold, by the
        // same route as a button press.
        r.holdCount = 0;
        r.switchRequest = 2;
    }
    const PersonRecord* q = mtPerson(r.firstPerson);
    // Must come before the switch below, because it can change the request to 255, which then
    // falls to the default case and becomes 0.
    const Target t = targetFor(r, q);
    switch (r.switchRequest) {
    case 0:
        if (t.set) automaticSwitch(ri, q, t);
        break;
    case 1: armedSwitch(ri, q, t); break;
    case 2: manualSwitch(ri, q); break;
    default: r.switchRequest = 0; break;
    }
}

}  // namespace

// Cooldowns are aged before any search reads them. The buttons come before the records, so a press
// can be carried out in the same step if it is that record's turn.
void taiAutoSwitchStep() {
    for (uint8_t& c : PersonSwitchCooldown)
        if (c) c--;
    // Lets the press counts fade by one every 30 frames. A count above 10 is first cut to 10, so
    // 14 becomes 10 and then 9, and 0 stays 0.
    if (mtFrameCounter % 30 == 0)
        for (uint8_t& n : TeamSwitchPressCount) n = n > 10 ? 10 : n ? n - 1 : 0;
    buttonStep();
    // An even frame counter serves records 0, 2, 4 and so on, an odd one 1, 3, 5, which spreads
    // the searches over two steps.
    for (int ri = int(mtFrameCounter & 1); ri < PAD_CONTROL_RECORDS; ri += 2) recordStep(ri);
}
