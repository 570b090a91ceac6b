// The records' per-frame play flags: how hard each team presses, whether a
// side has a lane open towards goal (its play-case byte), whether the ball
// player has space, and whether the defending side has sent a deep role up.
#include "match/camera/aireads/aiflags.h"

#include <cmath>

#include "match/ai/schedule.h"  // aiSideFirst
#include "match/camera/aireads/defline.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"   // plGetFieldZone
#include "match/control/queries/sector.h"  // plSectorClear
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/aistart.h"     // taiOnAttackLevelChange
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/teamai.h"        // taiSideActivePair
#include "match/teamai/teamroutines.h"  // markState

uint8_t SideHoldWeight[2];
uint8_t aiHoldTime;
uint8_t HoldTimeTeam = kHoldTimeNoTeam;
uint8_t aiOpenSpace, aiCaseCountdown;
uint8_t recHoldLateFlag[2];
uint8_t recOpenSpaceCountdown;
uint16_t recForwardWatchTimer;
uint8_t recAttackLevelCopy[2];

namespace {
constexpr float kGoalLineX = 13465.0f;
// Pressure.
constexpr uint8_t kBackCodeEnd = 8;      // position codes below this defend
constexpr uint8_t kMiddleCodeEnd = 10;   // 8 and 9 sit in front of them
constexpr int32_t kBackFree = 70;        // a defender not tied to a man
constexpr int32_t kMiddleFree = 20;
constexpr int32_t kPressBase = 59;
constexpr int32_t kPressMark = 40;       // a defender of the marking kind
constexpr int32_t kPressMax = 99;
constexpr AbilityField kPressFlag = ABIL_G28_FLAG;  // the marking kind
constexpr int32_t kLevelAdd[3] = {0, 40, 20};  // attack levels 0..2
// Lane flags: the midfield box of situation kind 4.
constexpr float kBoxAcross = 6184.0f, kBoxAlong = 9241.0f;
constexpr uint8_t kKindMidfield = 4, kKindAttack = 5;
// Open space.
constexpr int32_t kCloseBase = 512, kClosePerPoint = 3;
constexpr uint32_t kControlFloor = 50;
constexpr uint16_t kLaneWidthSet = 35, kLaneWidthClear = 44;
constexpr uint32_t kLaneRange = 0x400000, kLaneRangeDeep = 0x790000;  // 2048 and 2816 squared
// Forward watch: the deep roles in the order they are looked up.
constexpr int kWatchRoles[5] = {1, 3, 7, 4, 5};

float signOf(const PersonRecord& p) { return (p.side & 1) ? -1.0f : 1.0f; }
bool validPerson(int i) { return i >= 1 && i <= 22; }
int groupOf(int refPerson) { return refPerson == 13 ? 1 : 0; }
uint8_t wordG(const PersonRecord& p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq ? uint8_t(mtAbilityBits(sq->ability, f)) : 0;
}
bool marking(int i) {
    const uint8_t m = markState[i % 23];
    return m >= 1 && m <= 3;
}

// The team in possession: the one whose out-of-possession byte alone is clear.
uint8_t teamInPossession() {
    if (SideOutOfPossession[0] == 0 && SideOutOfPossession[1] == 1) return 0;
    if (SideOutOfPossession[1] == 0 && SideOutOfPossession[0] == 1) return 1;
    return kHoldTimeNoTeam;
}

// One side's lane: a running countdown holds the flag, else the lane test
// towards the goal (the defender's own, the attacker's target) decides.
void laneSide(int person, bool defending) {
    if (!validPerson(person)) return;
    const PersonRecord& p = mtPersonRef(person);
    const int side = p.side & 1;
    uint8_t& countdown = mtPlayCase->laneCountdown[side];
    if (countdown) {
        countdown--;
        if (defending) aiCaseCountdown = REC_CASE_NEAR;
        return;
    }
    const float own = -signOf(p) * kGoalLineX;
    const int r = mtLineCrossTest(person, defending ? own : -own, 0.0f);
    if (r == MT_LINE_CROSS_PASSED) {
        mtPlayCase->sideFlag[side] = 1;
        countdown = REC_LANE_FRAMES;
        aiCaseCountdown = REC_CASE_NEAR;
    } else {
        mtPlayCase->sideFlag[side] = 0;
        if (r == 0 || r == 1) aiCaseCountdown = REC_CASE_NEAR;
    }
}
}  // namespace

void recPlayFlagsReset() {
    SideHoldWeight[0] = SideHoldWeight[1] = 0;
    aiHoldTime = 0;
    HoldTimeTeam = kHoldTimeNoTeam;
    aiOpenSpace = aiCaseCountdown = 0;
    recHoldLateFlag[0] = recHoldLateFlag[1] = 0;
    recOpenSpaceCountdown = 0;
    recForwardWatchTimer = 0;
    recAttackLevelCopy[0] = SideTacticLevel[0];
    recAttackLevelCopy[1] = SideTacticLevel[1];
    mtPlayCase->laneCountdown[0] = mtPlayCase->laneCountdown[1] = 0;
    mtLaneHold = 0;
}

void recUpdatePressure() {
    for (int g = 0; g < 2; g++) {
        const int first = g ? 13 : 2;
        int32_t sum = 0, count = 0, mark = 0;
        for (int i = first; i < first + 10; i++) {
            const PersonRecord& p = mtPersonRef(i);
            if (!mtPersonIsActive(&p)) continue;
            if (p.formationPos < kBackCodeEnd) {
                sum += (marking(i) ? 0 : kBackFree) + p.tiredness;
                if (wordG(p, kPressFlag)) mark = 1;
            } else if (p.formationPos < kMiddleCodeEnd) {
                sum += p.tiredness + (marking(i) ? 0 : kMiddleFree);
            } else {
                continue;
            }
            count++;
        }
        const int team = mtTeamOfGroup(g) & 1;
        int32_t a = count ? sum / count : 0;
        const uint8_t level = SideTacticLevel[team];
        if (level < 3) a += kLevelAdd[level];
        if (level == 0) mark = 0;
        int32_t v = kPressMark * mark + kPressBase - a;
        if (v < 0) v = 0;
        if (v > kPressMax) v = kPressMax;
        SideHoldWeight[team] = uint8_t(v);
    }
}

void recUpdateLaneFlags() {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || mtLaneHold) return;
    // The possession's hold counter: from 0 again (late flags down) when the
    // ball changes hands.
    const uint8_t team = teamInPossession();
    if (team != HoldTimeTeam) {
        HoldTimeTeam = team;
        aiHoldTime = 0;
        recHoldLateFlag[0] = recHoldLateFlag[1] = 0;
    }
    if (team != kHoldTimeNoTeam && aiHoldTime < 255) aiHoldTime++;
    if (aiHoldTime > REC_HOLD_LATE_A) recHoldLateFlag[0] = 1;
    if (aiHoldTime > REC_HOLD_LATE_B) recHoldLateFlag[1] = 1;
    if (BallHolder && aiCaseCountdown) aiCaseCountdown--;
    const uint8_t kind = plGetFieldZone(255);
    const int defRef = aiSideFirst(1);
    const int d = groupOf(defRef);
    if (kind == kKindMidfield && std::fabs(mtBall->pos[2]) < kBoxAcross && std::fabs(mtBall->pos[0]) < kBoxAlong) {
        mtPlayCase->sideFlag[mtPersonRef(defRef).side & 1] = 0;
        aiCaseCountdown = 0;
        aiOpenSpace = 0;
        return;
    }
    laneSide(taiSideActivePair[d][0], true);
    laneSide(aiSideFirst(0), false);
    if (aiCaseCountdown == 0 && (kind == kKindAttack || recForwardWatchTimer)) aiCaseCountdown = 1;
}

void recUpdateBallPressure() {
    if (recOpenSpaceCountdown) {
        recOpenSpaceCountdown--;
        aiOpenSpace = 1;
        return;
    }
    int person = BallHolder;
    if (!validPerson(person)) {
        if (SideOutOfPossession[0] != SideOutOfPossession[1]) {
            person = taiSideActivePair[groupOf(aiSideFirst(0))][0];
        } else {
            const int a = taiSideActivePair[0][0], b = taiSideActivePair[1][0];
            person = validPerson(b) && (!validPerson(a) || mtPersonTimer(b) < mtPersonTimer(a)) ? b : a;
        }
    }
    if (!validPerson(person)) {
        aiOpenSpace = 0;
        return;
    }
    const PersonRecord& p = mtPersonRef(person);
    const int32_t control = int32_t(plRescalePercent(wordG(p, ABIL_G0), kControlFloor));
    int32_t r = kCloseBase - kClosePerPoint * control;
    if (aiOpenSpace) r /= 2;
    if (mtPersonOpponentWithin(person, r)) {
        aiOpenSpace = 0;
        return;
    }
    const uint16_t width = aiOpenSpace ? kLaneWidthSet : kLaneWidthClear;
    const uint32_t range = p.fieldZone <= 1 ? kLaneRangeDeep : kLaneRange;
    if (plSectorClear(person, p.facing, width, range)) {
        aiOpenSpace = 1;
        recOpenSpaceCountdown = REC_OPEN_SPACE_FRAMES;
    } else {
        aiOpenSpace = 0;
    }
}

void recUpdateForwardWatch() {
    if (recForwardWatchTimer) recForwardWatchTimer--;
    const int d = groupOf(aiSideFirst(1));
    for (int role : kWatchRoles) {
        const int q = mtSideRolePerson(d, role);
        if (!validPerson(q)) continue;
        const PersonRecord& p = mtPersonRef(q);
        if (p.pos[0] * signOf(p) >= 0.0f) recForwardWatchTimer = REC_FORWARD_WATCH;
    }
    bool changed = false;
    for (int t = 0; t < 2; t++) {
        if (recAttackLevelCopy[t] != SideTacticLevel[t]) {
            recAttackLevelCopy[t] = SideTacticLevel[t];
            changed = true;
        }
    }
    if (changed) taiOnAttackLevelChange();
}
