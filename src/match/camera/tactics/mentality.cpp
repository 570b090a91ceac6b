/*
 * Sets how boldly each side plays and bends its players' target points to match. The periodic tick
 * picks one person to stand for each side, rolls the side's strategy buttons, then moves its level
 * by the automatic or the preset rules. Each button update ends by rebuilding ActiveStrategyCodes,
 * which the chance and bending code reads. The bending functions work per person on the shared
 * aiPointX and aiPointZ, which must already hold that person's shape point.
 */
#include "match/camera/tactics/mentality.h"

#include <cstdlib>

#include "match/camera/records/clock.h"
#include "match/core/mentalitycalls.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/strategybits.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "match/ai/behaviour.h"
#include "modes/teamsetup/teamsetup.h"

uint8_t SideTacticLevel[2] = {kDefaultTacticLevel, kDefaultTacticLevel};
uint8_t SideStrategyCursor[2][5];
uint32_t SideTacticsWindow = kNoTacticsWindow;

// No team set-up value gives the level a match starts at: both teams start
// at the default style's middle level and the tick moves them from there.
void taiTacticLevelReset() { SideTacticLevel[0] = SideTacticLevel[1] = kDefaultTacticLevel; }

namespace {

constexpr int kParams = 588;  // the team's 36 parameter bytes in the side record
constexpr int kPushValue = 3, kAttackWeight = 8, kDefenceWeight = 9, kComposureValue = 11, kButtonCodes = 12;
constexpr int kPressValue = 28, kComposureLevel = 31, kPressLevel = 32, kPushLevel = 34;
constexpr int kControlByte = 2;
// Inside the active formation slot: the preset mentality kind, then the three
// strategy option flags.
constexpr int kSlotMentality = 166, kSlotOptions = 167;
constexpr int kTopLevel = 4;
constexpr float kQuarterPitch = 6732.5f, kSixthPitch = 4488.3335f;
constexpr float kTouchLine = 8729.0f, kHalfWidth = 4364.5f;

PersonRecord& P(int i) { return mtPersons[i >= 1 && i <= 22 ? i : 1]; }
int teamOf(int person) { return P(person).team & 1; }
uint8_t* sideRecord(int team) { return tsSideSetupRecord(team & 1); }
int param(int team, int byte) { return sideRecord(team)[kParams + byte]; }
const uint8_t* activeSlot(int team) {
    const uint8_t* rec = sideRecord(team);
    const uint8_t a = rec[TS_SIDE_ACTIVE_SLOT];
    return rec + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * (a <= 2 ? a : 0);
}
bool option(int team, int n) { return activeSlot(team)[kSlotOptions + n] != 0; }
bool defending(int team) { return SideOutOfPossession[team & 1] != 0; }
int goalDiff(int team) { return int(recGetTeamScore(team, 0)) - int(recGetTeamScore(team ^ 1, 0)); }

int framesPerSecond() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
int minuteOfPeriod() { return int(recGetPeriodGameTime() / uint32_t(framesPerSecond() * 60)); }
bool firstHalf() { return mtPeriod == 0; }
bool secondHalf() { return mtPeriod == 1; }

// The attack share 0..99 of the team's attack and defence weights.
int attackShare(int team) {
    // With weights 12 and 8 the share is 1200 / 20 = 60, class 1; two zero weights give 0 instead
    // of a division by zero.
    const int a = param(team, kAttackWeight), d = param(team, kDefenceWeight);
    return a + d > 0 ? a * 100 / (a + d) : 0;
}
int shareClass(int p) { return p < 55 ? 0 : p < 65 ? 1 : 2; }

// The goal margin above which a defending team lets its strategy 9 go late
// in a half: a fifth of the minutes left.
int lateMargin() {
    // At minute 35 of the second half this is 10 / 5 = 2, so a lead of 3 exceeds it. Past minute
    // 45 the absolute value makes the margin grow again.
    const int m = minuteOfPeriod();
    return std::abs((secondHalf() ? 45 : 15) - m) / 5;
}

float lerp100(float a, float b, int w) { return a + (b - a) * float(w) / 100.0f; }
float lerp10(float a, float b, int w) { return a + (b - a) * float(w) / 10.0f; }
// A pull toward the ball never turns into a push away from it.
int towardBall(int w) { return w > 0 ? w : 0; }
// The backs press toward a point that far on their own goal's side of the
// ball: with no pull they stay where the shape put them.
constexpr float kCoverBehindBall = 768.0f;

// The person's turn of the staggered per-person work, and only while he runs
// near his top speed.
bool paysNow(const PersonRecord& p) {
    // The divisor is held at 1 or more for the modulo. The speed bar drops with tiredness: at 100
    // it is 6400 - 1200 = 5200.
    const int div = taiFramesToSteps(22) > 0 ? taiFramesToSteps(22) : 1;
    if (mtFrameCounter % uint32_t(div) != uint32_t(p.index % div)) return false;
    return p.runSpeed >= 6400 - 12 * int32_t(p.tiredness);
}
void charge(int person, int cost) {
    if (cost > 0 && paysNow(P(person))) plAddFatigue(person, -cost);
}

// The x the team's forwards push toward: the other group's offside line.
float pushLine(const PersonRecord& p) { return TeamLines[(p.side & 1) ^ 1].rearLine2 - 512.0f * mtSideBitSign(p); }

// Both tables hold nine entries per time phase: three score states (ahead, level, behind) by three
// attack share classes. A level first half with class 1 reads entry 1 + 3 * 1 = 4, giving 3 for
// attack and 2 for defence.
const int8_t kAttackTable[27] = {3, 3, 4, 3, 3, 3, 2, 2, 3, 3, 3, 4, 3, 3, 4, 3, 4, 4, 1, 2, 2, 3, 4, 4, 3, 4, 4};
const int8_t kDefendTable[27] = {1, 2, 2, 1, 2, 2, 1, 2, 3, 1, 2, 2, 1, 2, 2, 2, 3, 4, 0, 1, 2, 2, 3, 4, 3, 4, 4};

}  // namespace

// From level 2 a target of 4 gives 3 for an attacking team and leaves a defending one at 2. Only
// the top is clamped, so targets must not be negative.
void taiStepAttackLevel(int team, int target) {
    team &= 1;
    if (target > kTopLevel) target = kTopLevel;
    uint8_t& level = SideTacticLevel[team];
    if (target == int(level)) return;
    const bool down = target < int(level);
    if (defending(team) ? !down : down) return;
    level = uint8_t(down ? level - 1 : level + 1);
}

// Special cases override the table entry. Level at minute 36 of the second half, class 1 reads
// entry 1 + 3 * (1 + 6) = 22, so 4 and 3; a failed composure test makes that 3 and 2.
void taiAutoTargets(int person, int* attackTarget, int* defendTarget) {
    const int team = teamOf(person);
    const int m = minuteOfPeriod();
    const int t = firstHalf() ? 0 : (secondHalf() && m < 35) ? 1 : 2;
    const int diff = goalDiff(team);
    const int s = diff > 0 ? 0 : diff == 0 ? 1 : 2;
    const int q = shareClass(attackShare(team));
    const int i = q + 3 * (s + 3 * t);
    int a = kAttackTable[i], d = kDefendTable[i];
    if (t >= 1) {
        if (diff <= -3) a = d = 2;
        if (t == 2 && diff == -1 && q == 0) {
            a = d = 4;
        } else {
            if (!mtComposureTest(person)) {
                if (a > 0) a--;
                if (d > 0) d--;
            }
            if (d > a) d = a;
        }
    } else if (s == 2 && q == 2 && m >= 35) {
        a = d = 4;
    } else if (d > a) {
        d = a;
    }
    *attackTarget = a;
    *defendTarget = d;
}

// The roll makes the level lag behind its target. With a share of 60 a defending team steps on
// rolls up to 240, an attacking one up to 260. Under MatchHoldFlag a defending team gets the
// attack target, yet its level can still only fall.
void taiAutoMentality(int person) {
    const int team = teamOf(person);
    const int p = attackShare(team);
    int a = 0, d = 0;
    taiAutoTargets(person, &a, &d);
    const int r = mtRandom(300);
    if (defending(team) && !MatchHoldFlag) {
        if (r <= (100 - p) + 200) taiStepAttackLevel(team, d);
    } else if (r <= p + 200) {
        taiStepAttackLevel(team, a);
    }
}

int taiDefStrategyChance(int person, int code) {
    const int team = teamOf(person);
    if (!defending(team)) return 0;
    switch (code) {
    case 1: return 15;
    case 2: case 3: case 4: case 7: return 1;
    case 8: return option(team, 0) ? 15 : 20;
    case 9: {
        // Option 2 lowers the usual chance from 20 to 15. After the first half, a lead above the
        // late margin cuts it to 2 or 1, and taiUpdateStrategies then also clears code 9.
        const int c = option(team, 2) ? 0 : 1;
        if (firstHalf() || goalDiff(team) <= lateMargin()) return (c + 3) * 5;
        return c + 1;
    }
    case 10: return option(team, 1) ? 1 : 2;
    default: return 0;
    }
}

// The person's place and the team's level weight the chances: at level 3 code 3 gets 16 from the
// far half of the width but 2 from the near half, and code 4 the reverse.
int taiAttStrategyChance(int person, int code) {
    const PersonRecord& p = P(person);
    const int team = teamOf(person);
    const int level = SideTacticLevel[team];
    const float z = p.pos[2];
    // The near half of the width: z <= 0 for an attack toward +x, z > 0 the other way.
    const bool nearHalf = (p.side & 1) ? z > 0.0f : z <= 0.0f;
    switch (code) {
    case 1: return 10;
    case 2: return 2 * level + 8;
    case 3:
        if (taiHasStrategy(person, 4) || taiHasStrategy(person, 5)) return 0;
        return nearHalf ? 2 : 2 * level + 10;
    case 4:
        if (taiHasStrategy(person, 3) || taiHasStrategy(person, 5)) return 0;
        return nearHalf ? 2 * level + 10 : 2;
    case 5: case 6: return 2;
    case 7:
        if (!plFocusInOwnHalfStrict(person)) return 1;
        return std::abs(mtBall->pos[0]) < kSixthPitch ? 2 : 3;
    case 8: return option(team, 0) ? 10 : 15;
    case 9: return option(team, 2) ? 10 : 15;
    case 10: return option(team, 1) ? 1 : 2;
    default: return 0;
    }
}

// All four chances are taken before any button changes, so switching one on does not alter
// another's chance in the same call.
void taiUpdateStrategies(int person, int allowButton1) {
    const int team = teamOf(person);
    const bool def = defending(team);
    int chance[4];
    for (int k = 0; k < 4; k++) {
        const int code = param(team, kButtonCodes + k);
        chance[k] = def ? taiDefStrategyChance(person, code) : taiAttStrategyChance(person, code);
    }
    if (def) {
        // Defending clears codes 1 to 7 on each update, so they last only if the rolls below bring
        // them back. Codes 8 and 10 are left alone, and button 0 is exempt unless allowButton1 is
        // set.
        for (int k = allowButton1 ? 0 : 1; k < 4; k++) {
            const int code = ActiveStrategyCodes[team][k];
            const bool late9 = code == 9 && !firstHalf() && goalDiff(team) > lateMargin();
            if ((code >= 1 && code <= 7) || late9) taiClearTeamOrderBits(team, 1 << k);
        }
    } else if (teamOrderFlags[team] & 15) {
        // With a button already on, an attacking team rolls for more only when this draw is 3.
        if (mtRandom(5) != 3) {
            taiRebuildStrategyCodes(team);
            return;
        }
    }
    auto switchOn = [team](int k) {
        if (!(teamOrderFlags[team] & (1 << k))) taiActivateStrategy(team, 1 << k);
    };
    if (sideRecord(team)[kControlByte] != 1 && mtRandom(100) < chance[0]) switchOn(0);
    for (int k = 1; k < 4; k++)
        if (mtRandom(100) < chance[k]) switchOn(k);
    taiRebuildStrategyCodes(team);
}

// Kinds 1 to 3 turn into cap 2 to 4, from which many targets and ball distances below derive. Each
// step call moves the level by one at most, so branches with several calls can move it further.
void taiPresetMentality(int person, int kind) {
    if (kind < 1 || kind > 3) return;
    const PersonRecord& p = P(person);
    const int team = teamOf(person);
    const int cap = kind + 1;
    const int d = goalDiff(team);
    const int m = minuteOfPeriod();
    const float bx = std::abs(mtBall->pos[0]);
    auto step = [team](int n) { taiStepAttackLevel(team, n); };
    uint8_t& level = SideTacticLevel[team];

    // This rare nudge bypasses taiStepAttackLevel, so it has to repeat the possession and range
    // checks itself.
    if (mtRandom(48) == 0) {
        if (kind == 1 && defending(team) && level > 0) level--;
        if (kind == 3 && !defending(team) && level < kTopLevel) level++;
    }
    if (!defending(team)) {
        if (kind != 3 && mtSideBitSign(p) * p.pos[0] < -kQuarterPitch) return;
        if (d < 0) {
            step(cap);
            // A second step lets a trailing team gain two levels at once when the ball is far from
            // the centre, beyond 10905 for cap 4.
            if (!firstHalf() && bx > 12185.0f - 320.0f * float(cap)) step(cap);
        } else if (d >= 2) {
            step(cap / 2 + 1);
        } else if (d == 1) {
            if (firstHalf()) step(mtRandom(cap));
            else if (m >= 36) step(mtRandom(cap - 1) + cap / 4);
            else step(2);
        } else if (firstHalf()) {
            step(2);
            if (bx > 12185.0f - 1024.0f * float(cap)) step(3);
        } else {
            const int r = plFocusInOwnHalfStrict(person) ? mtRandom(cap - 1) : mtRandom(cap) / 2;
            step(r + 2);
            if (secondHalf()) {
                // With the step above, a level second half can raise the team by up to three here:
                // toward r + 2, cap and, from minute 36, 4.
                if (bx > 11417.0f - 1024.0f * float(cap)) {
                    step(cap);
                    if (m >= 36) step(4);
                }
            } else if (bx > 10393.0f - 1024.0f * float(cap)) {
                step(4);
            }
        }
        return;
    }
    // From here on the team defends, so a target above its current level does nothing.
    if (MatchHoldFlag && mtRandom(8) == 0) step(cap / 2 + 1);
    const bool late = secondHalf() && m >= 36;
    if (d < 0) {
        if (firstHalf()) step(cap / 2 + 1);
        else step(mtRandom(2) + cap / 2 + 1);
    } else if (d == 0) {
        if (firstHalf()) step(cap - 1);
        else if (late) step(cap);
        else step(mtRandom(2) + cap / 2);
    } else if (d == 1) {
        if (firstHalf()) {
            step(cap / 2 + 1);
        } else if (!secondHalf()) {
            step(2);
        } else if (!late) {
            step(kind == 1 ? mtRandom(2) : mtRandom(2) + 1);
        } else if (kind == 3) {
            step(2);
        } else {
            if (kind == 1 && mtRandom(3) == 0) step(0);
            if (mtRandom(2) == 0) step(1);
            if (m >= 41) {
                // A higher v makes this drop rarer: 70 gives 70 / 14 * 10 + 5 = 55, while 10 gives
                // 0 * 10 + 5 = 5, as the division truncates first.
                const int v = mtBiasPercent(param(team, kComposureValue) * 4 + 33, param(team, kComposureLevel));
                if (mtRandom(v / 14 * 10 + 5) == 0) step(0);
            }
        }
    } else if (late) {
        step(mtRandom(2) + cap / 3);
    } else {
        step(cap / 2 + 1);
    }
}

// At 60 frames per second a window is 120 frames, so frame 1203 is step 3 of window 10. Storing
// the window number stops the other early steps from rolling again.
void taiTacticsTick() {
    // Once a window: the first of its first four steps that comes here.
    const uint32_t window = uint32_t(2 * framesPerSecond());
    if (mtFrameCounter % window >= 4 || mtFrameCounter / window == SideTacticsWindow) return;
    SideTacticsWindow = mtFrameCounter / window;
    for (int side = 0; side < 2; side++) {
        // The lead stands for the side in the place and focus tests; if its own pair starts with
        // an opponent, the other pair is tried.
        int lead = SideNearestPair[side][0];
        if (P(lead).team != side) lead = SideNearestPair[side ^ 1][0];
        const PersonRecord& l = P(lead);
        // Neither pair leads with one of this team's persons: the other team's
        // turn is not to be taken twice.
        if ((l.team & 1) != side) continue;
        const int person = l.index >= 1 && l.index <= 22 ? l.index : 1;
        const PersonRecord* first = nullptr;
        // Persons 1 and 12 are passed over. With no other active player found, the side does not
        // count as run by the computer.
        for (int i = 1; i <= 22 && !first; i++)
            if (i != 1 && i != 12 && P(i).team == side && mtPersonIsActive(&P(i))) first = &P(i);
        const bool computer = first && first->controlByte == 1 && !tmSidePadSteered(side);
        // A side with control byte 1 that the computer does not run still has its buttons rolled,
        // but its button 0 stays as it is.
        if (computer || sideRecord(side)[kControlByte] == 1) taiUpdateStrategies(person, computer ? 1 : 0);
        if (computer) {
            taiAutoMentality(person);
            continue;
        }
        const int kind = activeSlot(side)[kSlotMentality];
        if (kind != 0) taiPresetMentality(person, kind);
    }
}

int taiHasStrategy(int person, int code) {
    for (uint8_t c : ActiveStrategyCodes[teamOf(person)])
        if (c == code) return 1;
    return 0;
}

// The strategies act in button order, so a later one works on the point already moved. They need
// open play with no stoppage armed, while the team push at the end runs regardless.
void taiApplyStrategies(int person) {
    const PersonRecord& p = P(person);
    const int team = teamOf(person);
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && !taiStoppageState.armed) {
        const uint8_t* codes = ActiveStrategyCodes[team];
        const int pos = p.formationPos;
        const float dir = mtSideBitSign(p);
        const float bx = mtBall->pos[0], bz = mtBall->pos[2];
        const bool att = !defending(team);
        for (int k = 0; k < 4; k++) {
            const int code = codes[k];
            bool seen = false;
            // The same code on two buttons must act once, or its pull would count double and code
            // 6 would mirror the point back.
            for (int j = 0; j < k; j++) seen = seen || codes[j] == code;
            if (seen) continue;
            switch (code) {
            case 2:
                if (att && !((pos >= 1 && pos <= 4) || (pos >= 6 && pos <= 9))) {
                    const float ax = std::abs(bx);
                    // The pull to the middle grows as the ball leaves the centre; at weight 18 a
                    // point at z 3000 moves to 2460.
                    const int w = plFocusInOwnHalf(person) ? 2 : ax < kSixthPitch ? 5 : ax < kQuarterPitch ? 10 : 18;
                    aiPointZ = lerp100(aiPointZ, 0.0f, w);
                }
                break;
            case 3: case 4: case 5:
                // A weight of 2 means 20 percent here. Code 5 widens only points in the outer half
                // away from the ball: z -5000 with the ball at z 100 goes to about -5746.
                if (!att || (pos >= 29 && pos <= 40)) break;
                if (code == 3) aiPointZ = lerp10(aiPointZ, kTouchLine * dir, 2);
                else if (code == 4) aiPointZ = lerp10(aiPointZ, -kTouchLine * dir, 2);
                else if (bz >= 0.0f && aiPointZ < -kHalfWidth) aiPointZ = lerp10(aiPointZ, -kTouchLine, 2);
                else if (bz < 0.0f && aiPointZ > kHalfWidth) aiPointZ = lerp10(aiPointZ, kTouchLine, 2);
                break;
            case 6:
                if (pos > 21) aiPointZ = -aiPointZ;
                break;
            case 8: {
                if (att) break;
                const int lv = param(team, kPressLevel);
                int w = lv == 0 ? 20 : lv == 1 ? 15 : 10;
                // Halving truncates, so 15 becomes 7, and the cost follows it: 100 * (7 / 3) =
                // 200.
                if (plGetFieldZone(person) == 4) w /= 2;
                charge(person, 100 * (w / 3));
                if (pos == 3 || pos == 4 || pos == 8 || pos == 9) break;
                if (pos >= 10 && pos <= 21) {
                    aiPointX = lerp100(aiPointX, bx, 10);
                    aiPointZ = lerp100(aiPointZ, bz, towardBall(w - 10));
                } else if (pos >= 22 && pos <= 40) {
                    aiPointZ = lerp100(aiPointZ, bz, towardBall(w - 10));
                } else {
                    aiPointX = lerp100(aiPointX, bx - kCoverBehindBall * dir, towardBall(w - 10));
                    aiPointZ = lerp100(aiPointZ, bz, w);
                }
                break;
            }
            case 9: {
                if (pos < 24 || pos > 40) break;
                // For levels 0, 1 and 2, positions 24 to 28 are pulled by 30, 25 and nothing,
                // positions 29 to 40 by 50, 40 and 30. The charge applies even where the point
                // stays.
                const int lv = param(team, kPushLevel);
                const int w = lv == 0 ? 20 : lv == 1 ? 15 : 10;
                if (pos <= 28) {
                    if (lv != 2) aiPointX = lerp100(aiPointX, pushLine(p), w + 10);
                } else {
                    aiPointX = lerp100(aiPointX, pushLine(p), 2 * w + 10);
                }
                charge(person, 100 * (w / 3));
                break;
            }
            default: break;
            }
        }
    }
    taiApplyTeamPush(person);
}

// With v at 60, positions 24 to 28 move 6 percent toward the line and 29 to 40 move 9 percent, at
// a cost of 100 * (60 / 15) = 400.
void taiApplyTeamPush(int person) {
    const PersonRecord& p = P(person);
    const int team = teamOf(person);
    const int pos = p.formationPos;
    const int v = mtBiasPercent(param(team, kPushValue), param(team, kPushLevel));
    if (pos >= 24 && pos <= 28) aiPointX = lerp100(aiPointX, pushLine(p), v * 10 / 100);
    else if (pos >= 29 && pos <= 40) aiPointX = lerp100(aiPointX, pushLine(p), v * 15 / 100);
    if (pos >= 24) charge(person, 100 * (v / 15));
    if (!defending(team)) return;
    const int u = mtBiasPercent(param(team, kPressValue), param(team, kPressLevel));
    charge(person, 100 * (u / 15));
    if (pos == 3 || pos == 4 || pos == 8 || pos == 9) return;
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    // Truncation matters at these small weights: u at 60 gives 2 and 4, while below 25 positions
    // 10 to 40 are not pulled at all.
    const int near = u * 4 / 100, far = u * 8 / 100;
    if (pos >= 10 && pos <= 21) {
        aiPointX = lerp100(aiPointX, bx, near);
        aiPointZ = lerp100(aiPointZ, bz, near);
    } else if (pos >= 22 && pos <= 40) {
        aiPointZ = lerp100(aiPointZ, bz, near);
    } else {
        aiPointX = lerp100(aiPointX, bx - kCoverBehindBall * mtSideBitSign(p), far / 2);
        aiPointZ = lerp100(aiPointZ, bz, far);
    }
}

// Forgetting the last window lets the tick run even if a new match starts in a window of the same
// number.
void taiResetSideStrategyState() {
    SideTacticsWindow = kNoTacticsWindow;
    for (uint8_t* c : SideStrategyCursor) {
        c[0] = c[1] = c[2] = c[3] = 31;
        c[3] &= 0xf0;
        c[4] = 0;
    }
}
