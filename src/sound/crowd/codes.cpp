// The crowd state code: one number, 1 to 95, that sums up what the crowd is
// doing; the stadium's animation channels read it once a frame. Codes come
// in pairs by team: one for side B's moment, one for side A's.
#include <cmath>

#include "match/actions/playtestd.h"
#include "match/camera/replay/replay.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/crowdreads.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/scenepersons.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/scenes/framework/stoptests.h"
#include "match/scenes/framework/winner.h"
#include "runtime/fade.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "sound/sound.h"

CrowdRemapTestFn crowdRemapTests[CROWD_REMAP_TESTS];

namespace {

uint32_t gCode = 1;
uint32_t gTrigger;
uint8_t gPeriodEnd;  // 1 after a period end without a decision, 2 once play stops after it
uint8_t gRemap;      // the competition asks for its own codes

constexpr uint16_t kFlowTaskId = 43, kSceneTaskId = 44, kCodeTaskId = 45;
constexpr uint32_t kMatchModeState = 8, kShellModeState = 9, kOtherMatchModeState = 11, kDemoModeState = 12,
                   kSceneModeState = 13, kOnlineModeState = 15;
constexpr uint32_t kGameModesRemapped[CROWD_REMAP_TESTS] = {1, 2, 4};

// Pitch places the codes tell apart (units, 256 a metre).
constexpr float kMidfieldHalf = 6732.5f;  // lengthwise either side of the centre line
constexpr float kGoalLine = 13465.0f;
constexpr float kPenaltyAreaLine = 9241.0f;
constexpr float kPenaltyAreaHalfWidth = 5160.0f;
constexpr float kCornerLowHeight = 1048.0f, kCornerNearWidth = 1963.0f;
constexpr float kMouthHeight = 948.0f, kMouthHalfWidth = 1263.0f, kMouthDepth = 13765.0f;
constexpr float kRunFrom = 7392.8f, kRunDeepTo = 12118.5f;
constexpr uint8_t kCornerKeeperStep = 14, kKeeperStep = 2, kPeriodEndTaskStep = 2;
constexpr uint8_t kCaseKick = 3, kCaseRun = 4, kCaseFreeKick = 5, kCaseChance = 10, kCaseStop = 12, kCasePass = 1;
constexpr uint8_t kByte37Cross = 7, kByte89FreeKick = 5;
constexpr int kDecisionCaution = 3;
constexpr uint8_t kBallSaved = 1, kBallSavedHeld = 12, kBallOut = 11, kBallBack = 13, kBallStill = 0;
constexpr uint8_t kGoalkeepers[2] = {1, 12};

// Side B's code first, then side A's.
struct CodePair {
    uint32_t b, a;
};
constexpr CodePair kGoalPlain = {32, 29}, kGoalMarked = {31, 34};
constexpr CodePair kAfterStoppage = {60, 59}, kRandomAfterStoppage = {42, 41};
constexpr CodePair kCornerWideLow = {47, 44};  // side B's low ball far out, side A's low ball near
constexpr CodePair kCornerOther = {48, 45};
constexpr CodePair kCornerKeeper = {49, 46};
constexpr CodePair kFoulOwnArea = {36, 39}, kFoulElsewhere = {35, 38}, kFoulCaution = {37, 40};
constexpr CodePair kGoalKickOther = {56, 52}, kGoalKickMouth = {55, 51}, kGoalKickLine = {54, 50};
constexpr CodePair kGoalKickKeeper = {53, 57};
constexpr CodePair kSceneStar[2] = {{66, 65}, {68, 67}};  // by scene side: {bits set, clear}
constexpr CodePair kShotCentral = {19, 14}, kShotWide = {18, 13};
constexpr CodePair kBallOutKept = {17, 22}, kBallBackOut = {20, 15}, kAttackEnd = {16, 21};
constexpr CodePair kRunDeep = {11, 8}, kRunInHalf = {12, 9};
constexpr CodePair kChance = {26, 25}, kFreeKickInRange = {24, 23}, kCross = {28, 27};
constexpr CodePair kShootoutScored = {81, 77}, kShootoutSaved = {79, 83}, kShootoutMissed = {82, 78};

uint8_t personByte(uint8_t person) { return uint8_t(person == 255 ? 1 : person % 23); }
bool sideB(uint8_t person) { return (mtPerson(personByte(person))->team & 1) != 0; }
uint32_t byTeam(uint8_t person, CodePair c) { return sideB(person) ? c.b : c.a; }
uint32_t byToucher(CodePair c) { return byTeam(LastToucherHistory[0], c); }

float ballLength() { return std::fabs(mtBall->pos[0]); }
float ballWidth() { return std::fabs(mtBall->pos[2]); }
uint8_t step() { return mtGetSeqState(SEQ_2_STEP); }
uint8_t caseKind() { return uint8_t(mtPlayCase->history[0].code); }

// The keeper whose goal is at the end the ball is in.
uint8_t keeperAtBallEnd() {
    for (uint8_t k : kGoalkeepers)
        if (mtSideSign(mtPerson(k)) * mtBall->pos[0] <= 0.0f) return k;
    return kGoalkeepers[0];
}

uint32_t cornerCode() {
    if (step() == kCornerKeeperStep) return byTeam(keeperAtBallEnd(), kCornerKeeper);
    const bool low = mtBall->pos[1] <= kCornerLowHeight;
    const bool wide = ballWidth() > kCornerNearWidth;
    if (sideB(LastToucherHistory[0])) return low && wide ? kCornerWideLow.b : kCornerOther.b;
    return low && !wide ? kCornerWideLow.a : kCornerOther.a;
}

uint32_t foulCode() {
    const uint8_t p = personByte(SetPiecePartner);
    if (plFoulDecision() == kDecisionCaution) return byTeam(p, kFoulCaution);
    return byTeam(p, plInDefendedPenaltyArea(p) ? kFoulOwnArea : kFoulElsewhere);
}

uint32_t goalKickCode() {
    if (step() == kKeeperStep) return byTeam(keeperAtBallEnd(), kGoalKickKeeper);
    if (caseKind() != kCaseKick) return byToucher(kGoalKickOther);
    const bool inMouth = ballWidth() < kMouthHalfWidth;
    if (inMouth && mtBall->pos[1] < kMouthHeight && ballLength() > kGoalLine && ballLength() <= kMouthDepth)
        return byToucher(kGoalKickMouth);
    if (inMouth && ballLength() >= kGoalLine) return byToucher(kGoalKickLine);
    return 0;
}

uint32_t sceneCode() {
    const PersonRecord* p = mtPerson(personByte(mtScenePersonA));
    const CodePair c = kSceneStar[p->team & 1];
    return mtSceneSquadBits(p->team & 1, p->squadSlot) ? c.b : c.a;
}

// The period-end code; ends the task once a decided match's end is shown.
uint32_t periodEndCode(bool* end) {
    if (!mtMatchIsDecided()) {
        gPeriodEnd = 1;
        return 61;
    }
    const int w = mtMatchWinnerSide();
    *end = step() == kPeriodEndTaskStep;
    return w == 0 ? 62 : w == 1 ? 63 : 64;
}

uint32_t situationCode(bool* end) {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_0_KICKOFF: return 4;
    case SIT_2_FREE_KICK:
    case SIT_24_PENALTY: return ballLength() < kMidfieldHalf ? 43 : 0;
    case SIT_4_CORNER: return cornerCode();
    case SIT_6_FOUL_WHISTLE: return foulCode();
    case SIT_7_SCRIPTED_STOPPAGE: return byToucher(mtGoalKindByte() ? kGoalMarked : kGoalPlain);
    case SIT_9_GOAL_KICK: return goalKickCode();
    case SIT_10_SCRIPTED_RESTART: return periodEndCode(end);
    case SIT_15_INJURED_LEAVES_SCENE: return 74;
    case SIT_16_INJURY_SCENE: return 73;
    case SIT_17_SUBSTITUTION_SCENE: return sceneCode();
    case SIT_23_POST_STOPPAGE_SCENE: return byToucher(kAfterStoppage);
    case SIT_27_RANDOM_POST_STOPPAGE: return byToucher(kRandomAfterStoppage);
    default: return 0;
    }
}

// A run with the ball, for the holder's team, by how far forward it is.
uint32_t runCode() {
    const uint8_t h = personByte(BallHolder);
    const float forward = mtSideSign(mtPerson(h)) * mtBall->pos[0];
    const bool central = ballWidth() <= kPenaltyAreaHalfWidth;
    if (central && forward >= kRunFrom && forward <= kRunDeepTo) return byTeam(h, kRunDeep);
    if (central && forward >= kRunFrom && forward <= kGoalLine) return byTeam(h, kRunInHalf);
    if (mtClockRunning) return 6;
    switch (mtMatchWinnerSide()) {
    case 0: return crowdSideFlag(0) ? 85 : 6;
    case 1: return crowdSideFlag(1) ? 86 : 6;
    default: return 87;
    }
}

// What the latest play with the ball makes of the code; later rules win.
uint32_t playCode(uint32_t code) {
    const uint8_t kind = caseKind();
    const float len = ballLength(), wid = ballWidth();
    if (kind == kCaseStop) {
        code = 5;
        if (gPeriodEnd == 1) gPeriodEnd = 2;
    }
    if (plPlayTestD()) code = 58;
    if (kind == kCaseKick && len < kGoalLine) {
        if (len > kPenaltyAreaLine && wid <= kPenaltyAreaHalfWidth) code = byToucher(kShotCentral);
        else if (wid > kPenaltyAreaHalfWidth) code = byToucher(kShotWide);
    }
    if (mtPlayCaseEntryKind() == kCaseKick) {
        const uint8_t bs = mtBall->state;
        if (bs == kBallOut && !mtPersonFlagByte(personByte(mtPlayCase->history[0].person))) code = byToucher(kBallOutKept);
        else if (bs == kBallBack) code = byToucher(kBallBackOut);
        else if (bs == kBallStill && mtAttackEndFlag()) code = byToucher(kAttackEnd);
    }
    if (kind == kCaseRun) code = runCode();
    if (mtPlayCaseEntryKind() == kCasePass) {
        if (mtPlayCaseByte89() != kByte89FreeKick) {
            if (kind == kCaseChance) code = byToucher(kChance);
        } else if (kind == kCaseFreeKick && len > kPenaltyAreaLine && wid <= kPenaltyAreaHalfWidth) {
            code = byToucher(kFreeKickInRange);
        }
    }
    if (kind == kCasePass && mtPlayCaseByte37() == kByte37Cross && len > kPenaltyAreaLine && wid > kPenaltyAreaHalfWidth)
        code = byToucher(kCross);
    return code;
}

// The competition's own codes: what each code becomes when it asks for them.
struct Remap {
    uint8_t from, to;
};
constexpr Remap kRemap[] = {
    {3, 9},   {4, 9},   {6, 9},   {48, 9},  {56, 9},  {58, 9},  {7, 85},  {10, 85}, {46, 85}, {49, 85},
    {51, 85}, {53, 85}, {55, 85}, {57, 85}, {25, 22}, {44, 22}, {65, 22}, {26, 17}, {47, 17}, {67, 17},
    {41, 59}, {42, 60},
};
uint32_t remapped(uint32_t code) {
    if (!gRemap) return code;
    for (const Remap& r : kRemap)
        if (r.from == code) return r.to;
    return code;
}

// What the crowd did is kept in the replay ring, so a replay shows the
// stands as they were and play comes back to the code it left.
struct ReplayMemory {
    uint32_t code;      // the code play had when the replay began
    uint8_t showing;    // a replay was playing last frame
    uint16_t position;  // the frame it showed
};
ReplayMemory gReplay;
uint32_t gFadeIdle;  // the fade's idle answer last frame

constexpr uint32_t kReplayJump = 9;  // frames the shown position may move before the stands start again

uint16_t shownNext() { return uint16_t((rpCursor.frame + 1) % RP_RING_FRAMES); }

void replayLink() {
    const uint8_t showing = rpShowing ? 1 : 0;
    if (showing != gReplay.showing) crowdTrigger(0);
    if (!showing) {
        if (gReplay.showing) crowdSetCode(gReplay.code);
        if (!mtMatchIsDecided() && !mtPauseByte && !mtCommentaryBlockWord()) {
            rpRing.frames[rpCursor.frame % RP_RING_FRAMES].crowdCode = uint8_t(gCode);
            gReplay.code = gCode;
        }
    } else {
        const uint16_t at = shownNext();
        if (gReplay.showing) {
            const uint32_t moved = uint32_t(at >= gReplay.position ? at - gReplay.position : gReplay.position - at);
            if (moved >= kReplayJump && RP_RING_FRAMES - moved >= kReplayJump) crowdTrigger(0);
        }
        crowdSetCode(rpRing.frames[at].crowdCode);
        gReplay.position = at;
    }
    gReplay.showing = showing;
}

// The stands start their moves afresh when the screen begins to fade.
void fadeEdge() {
    const uint32_t idle = sysFadeIsIdle() ? 1 : 0;
    if (gFadeIdle && !idle) crowdTrigger(0);
    gFadeIdle = idle;
}

bool matchModeState(uint32_t m) {
    return m == kMatchModeState || m == kOtherMatchModeState || m == kDemoModeState || m == kOnlineModeState;
}

// Play is over for the crowd's code: back to the set-up code. True when the
// task is to end.
bool matchEnded(CrowdTask* t) {
    const uint32_t m = sysModeGet(0);
    if (mtMatchOver) {
        crowdSetCode(1);
        gPeriodEnd = 0;
        if (m != kDemoModeState) crowdFinish(t);
        return true;
    }
    if (!matchModeState(m)) {
        crowdSetCode(1);
        gPeriodEnd = 0;
        return true;
    }
    return false;
}

void shootoutTask(CrowdTask* t);

void situationTask(CrowdTask* t) {
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT) {
        crowdSetHandler(t, shootoutTask);
        shootoutTask(t);
        return;
    }
    bool end = false;
    crowdSetCode(remapped(playCode(situationCode(&end))));
    replayLink();
    fadeEdge();
    if (matchEnded(t)) return;
    if (end) crowdFinish(t);
}

uint32_t shootoutCode() {
    const CodePair* pair = nullptr;
    switch (step()) {
    case 2: return 75;
    case 5: return sideB(mtShootout.kicker) ? 80 : 76;
    case 6:
        switch (mtShootoutKickOutcome()) {
        case 1: pair = &kShootoutScored; break;
        case 0:
            pair = mtBall->state == kBallSaved || mtBall->state == kBallSavedHeld ? &kShootoutSaved : &kShootoutMissed;
            break;
        default: return 0;
        }
        return byTeam(mtShootout.kicker, *pair);
    default: return 0;
    }
}

void shootoutTask(CrowdTask* t) {
    if (mtMatchOver || mtCommentaryBlockWord() || step() == 7) {
        crowdFinish(t);
        return;
    }
    crowdSetCode(shootoutCode());
    replayLink();
    const uint32_t idle = sysFadeIsIdle() ? 1 : 0;
    if (gFadeIdle && !idle) {
        crowdSetCode(84);
        crowdTrigger(0);
    }
    gFadeIdle = idle;
}

// The codes before the kick-off follow the match flow's step: the set-up,
// the walk-out, the line-ups, then the kick-off, where the task hands over.
// A shell that skipped its introduction with the presentation's data still
// in slot 5 has no walk-out to follow.
constexpr int kIntroSlot = 5;
constexpr int32_t kIntroGroup = 8;
struct FlowCode {
    uint8_t first, last;
    uint8_t code, ends;
};
constexpr FlowCode kFlowCodes[] = {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 7, 3, 0}, {8, 8, 4, 1}};

bool introSkipped() {
    const GroupSlot* slot = sysGroupSlotEntry(kIntroSlot);
    return slot && slot->group == kIntroGroup && slot->active == 1 && crowdAsk(CROWD_ASK_INTRO_SKIPPED);
}

void flowTask(CrowdTask* t) {
    if (introSkipped()) {
        crowdFinish(t);
        return;
    }
    const int step = crowdAsk(CROWD_ASK_FLOW_STEP);
    for (const FlowCode& f : kFlowCodes) {
        if (step < f.first || step > f.last) continue;
        crowdSetCode(f.code);
        if (f.ends) crowdFinish(t);
        return;
    }
    crowdSetCode(1);
    crowdFinish(t);
}

// The auto-played scene of mode state 13: its side's base code, raised by
// the scene's two events, until the scene reaches either of its ends.
constexpr uint32_t kSceneBase[2] = {88, 92};  // by scene side
constexpr uint32_t kSceneFirstEvent = 1, kSceneSecondEvent = 2;

bool asked(int n) { return crowdAsk(n) == 1; }  // the cue tests answer 255 with no ceremony held

void sceneTask(CrowdTask* t) {
    if (crowdAsk(CROWD_ASK_SCENE_RUNNING)) {
        uint32_t code = kSceneBase[asked(CROWD_ASK_SCENE_SIDE)];
        if (asked(CROWD_ASK_SCENE_EVENT_A)) code += kSceneFirstEvent;
        else if (asked(CROWD_ASK_SCENE_EVENT_B)) code += kSceneSecondEvent;
        crowdSetCode(code);
    }
    if (crowdAsk(CROWD_ASK_SCENE_END_A) || crowdAsk(CROWD_ASK_SCENE_END_B)) crowdFinish(t);
}

// The demonstration's clip reel: no match runs, so the code follows the
// ball of the clip shown, for the side whose end it is at.
struct SidePair {
    uint32_t side0, side1;
};
constexpr uint8_t kReelBallHeld = 3, kReelBallBack = 13, kReelBallShot = 4;
constexpr float kReelShotNear = 12791.75f, kReelMouthWidth = 951.0f, kReelMouthFloor = -640.0f;
constexpr float kReelMidfield = 10508.2f;
constexpr SidePair kReelCross = {27, 28}, kReelBack = {50, 54}, kReelMouth = {51, 55}, kReelShot = {14, 19};
constexpr SidePair kReelAttackEnd = {16, 21}, kReelDeep = {9, 12}, kReelGoal = {29, 32};
constexpr uint32_t kReelMidfieldCode = 6;

uint32_t reelCode() {
    const int side = (mtEndSwap ^ (mtBall->pos[0] < 0.0f ? 1 : 0)) & 1;
    auto bySide = [side](SidePair c) { return side ? c.side1 : c.side0; };
    if (mtWinningGoalReplay()) return bySide(kReelGoal);
    const float len = ballLength();
    switch (mtBall->state) {
    case kReelBallHeld: return bySide(kReelCross);
    case kReelBallBack: return bySide(kReelBack);
    case kReelBallShot:
        if (len < kReelShotNear) return bySide(kReelShot);
        if (len <= kGoalLine && !(ballWidth() <= kReelMouthWidth && mtBall->pos[1] >= kReelMouthFloor))
            return bySide(kReelMouth);
        return 0;
    default:
        if (mtAttackEndFlag()) return bySide(kReelAttackEnd);
        return len <= kReelMidfield ? kReelMidfieldCode : bySide(kReelDeep);
    }
}

// Waits for the kick-off (or a shoot-out) to hand over.
void codeStartTask(CrowdTask* t) {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_0_KICKOFF: {
        gRemap = 0;
        for (int i = 0; i < CROWD_REMAP_TESTS; i++)
            if (mtGameModeWord == kGameModesRemapped[i] && crowdRemapTests[i] && crowdRemapTests[i]()) gRemap = 1;
        crowdSetCode(4);
        crowdSetHandler(t, situationTask);
        break;
    }
    case SIT_8_SHOOTOUT: crowdSetHandler(t, shootoutTask); break;
    default: break;
    }
    replayLink();
    fadeEdge();
}

// What the stands do for each code, as requests to the stadium's animation
// channels: channels 0-1 are the stands that follow side B, 2-3 side A's (a
// side's moment moves its own stands). The requests the channels know: 0 sit
// still, 1 stand up and sit again, 2 stir in the seats, 5 stand, 8 jump and
// cheer, 11 wave arms, 13 clap overhead.
struct Patterns {
    uint8_t pair01, pair23;
};
constexpr int kCodes = 96;
constexpr uint32_t kOutOfTableRow = 6;  ///< code 0 and codes past the table: play goes on quietly
constexpr Patterns kCodePatterns[kCodes] = {
    {0, 0},                                          //  0 never set
    {5, 5}, {8, 8}, {11, 11}, {0, 0},                //  1-4 set-up, walk-out, line-ups, kick-off
    {2, 2},                                          //  5 a stoppage whistle
    {0, 0},                                          //  6 open play, nothing on
    {0, 1}, {0, 2}, {0, 5},                          //  7-9 side A builds, in the half, deep
    {1, 0}, {2, 0}, {5, 0},                          // 10-12 side B likewise
    {0, 2}, {0, 5},                                  // 13-14 side A shoots: wide, central
    {0, 5},                                          // 15 side A's shot comes back
    {2, 0}, {5, 0}, {2, 0}, {5, 0}, {5, 0},          // 16-20 side B: kept on, saved, wide, central, comes back
    {0, 2}, {0, 5},                                  // 21-22 side A: kept on, saved
    {0, 5}, {5, 0},                                  // 23-24 a free kick in range: A, B
    {0, 2}, {2, 0},                                  // 25-26 a chance builds: A, B
    {0, 2}, {2, 0},                                  // 27-28 a cross from the wing: A, B
    {0, 8}, {0, 0}, {8, 0}, {8, 0}, {0, 0}, {0, 8},  // 29-34 goals: A, -, B marked, B, -, A marked
    {0, 2}, {0, 8}, {0, 5},                          // 35-37 side B fouls: in play, in its box, booked
    {2, 0}, {8, 0}, {5, 0},                          // 38-40 side A fouls likewise
    {0, 2}, {2, 0},                                  // 41-42 a restart for A, B
    {0, 0},                                          // 43 a free kick near the centre line
    {0, 5}, {0, 2}, {0, 0},                          // 44-46 side A's corner near, far; A's keeper
    {5, 0}, {2, 0}, {0, 0},                          // 47-49 side B's likewise
    {0, 5}, {0, 5}, {0, 2}, {2, 0},                  // 50-53 A on the line, at the mouth, A's chance; B's keeper
    {5, 0}, {5, 0}, {2, 0}, {0, 2},                  // 54-57 side B likewise; A's keeper
    {2, 2},                                          // 58 play held up
    {0, 2}, {2, 0},                                  // 59-60 play resumes: A, B
    {2, 2}, {0, 8}, {8, 0}, {5, 5},                  // 61-64 a period ends: open, A won, B won, level
    {0, 5}, {0, 11}, {5, 0}, {11, 0},                // 65-68 a scene of side A, its star; side B likewise
    {0, 0}, {0, 0}, {0, 0}, {0, 0},                  // 69-72 not used
    {2, 2}, {5, 5},                                  // 73-74 an injury, the player leaves
    {5, 5}, {5, 5},                                  // 75-76 shoot-out: the walk, side A's kicker
    {0, 8}, {8, 0}, {0, 8},                          // 77-79 A scores, A misses, B's kick saved
    {5, 5}, {8, 0}, {0, 8}, {8, 0},                  // 80-83 B's kicker, B scores, B misses, A's kick saved
    {0, 0},                                          // 84 the shoot-out's screen fades
    {0, 11}, {11, 0}, {13, 13},                      // 85-87 the final whistle: A won, B won, level
    {5, 5}, {5, 8}, {13, 13}, {0, 0},                // 88-91 a scene of side A: base, first, second event
    {5, 5}, {8, 5}, {13, 13}, {0, 0},                // 92-95 side B's scene likewise
};

}  // namespace

uint32_t crowdCodePatterns(uint32_t code, int pair) {
    const Patterns& p = kCodePatterns[code >= 1 && code < kCodes ? code : kOutOfTableRow];
    switch (pair) {
    case 0: return p.pair01;
    case 1: return p.pair23;
    default: return 0;
    }
}

int crowdAsk(int n) {
    if (n < 0 || n >= CROWD_ASKS || !crowdAsks[n]) return 0;
    return crowdAsks[n]();
}

int sndResultSeqActive() { return crowdAsk(CROWD_ASK_RESULT_SEQUENCE) ? 1 : 0; }

// The demonstration has no situation task of its own for its replays and
// its clip reel: the code is brought up to date where it is read.
constexpr int kDemoMatchProgram = 1, kDemoReelProgram = 2;

uint32_t crowdGetCode() {
    if (sysModeGet(0) == kDemoModeState) {
        const int program = crowdAsk(CROWD_ASK_SCENE_STATE);
        if (program == kDemoMatchProgram && rpShowing) replayLink();
        else if (program == kDemoReelProgram) crowdSetCode(reelCode());
    }
    return gCode;
}

uint32_t crowdSceneCode() {
    if (sysModeGet(0) != kSceneModeState || !crowdAsk(CROWD_ASK_SCENE_RUNNING)) return 0;
    return kSceneBase[asked(CROWD_ASK_SCENE_SIDE)];
}
uint8_t crowdPeriodEnd() { return gPeriodEnd; }
void crowdSetCode(uint32_t code) {
    if (code != 0) gCode = code;
}
int crowdTrigger(int n) {
    if (n != 2) {
        gTrigger = uint32_t(n);
        return 0;
    }
    if (gTrigger != 0) return 0;
    gTrigger = 1;
    return 1;
}

void crowdStartCodeTasks() {
    gCode = 1;
    gPeriodEnd = 0;
    gRemap = 0;
    gReplay = ReplayMemory{1, 0, 0};
    gFadeIdle = sysFadeIsIdle() ? 1 : 0;
    const uint32_t m = sysModeGet(0);
    if (m == kShellModeState || (m == kDemoModeState && crowdAsk(CROWD_ASK_MODE_TEST)))
        crowdAddTask(flowTask, kFlowTaskId, nullptr);
    if (m == kSceneModeState) crowdAddTask(sceneTask, kSceneTaskId, nullptr);
    if (m == kMatchModeState || m == kOnlineModeState || (m == kDemoModeState && sysModeGetCounter(0) > 0))
        crowdAddTask(codeStartTask, kCodeTaskId, nullptr);
}
