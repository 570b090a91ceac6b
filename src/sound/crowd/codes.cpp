// The crowd state code: one number, 1 to 95, that sums up what the crowd is
// doing; the stadium's animation channels read it once a frame. Codes come
// in pairs by team: one for side B's moment, one for side A's.
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"

namespace {

uint32_t gCode = 1;
uint32_t gTrigger;
uint8_t gPeriodEnd;  // 1 after a period end without a decision

constexpr uint16_t kCodeTaskId = 45;
constexpr uint32_t kMatchModeState = 8, kMatchModeStateB = 15;
constexpr float kMidfieldHalf = 6732.5f;  // lengthwise either side of the centre line

// Side B's code first, then side A's.
struct CodePair {
    uint32_t b, a;
};
constexpr CodePair kGoalPlain = {32, 29}, kGoalMarked = {31, 34};
constexpr CodePair kAfterStoppage = {60, 59};

uint32_t byTeam(uint8_t person, CodePair c) { return mtPerson(person)->team & 1 ? c.b : c.a; }

uint32_t situationCode() {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_0_KICKOFF: return 4;
    case SIT_2_FREE_KICK:
    case SIT_24_PENALTY:
        return mtBall->pos[0] < kMidfieldHalf && mtBall->pos[0] > -kMidfieldHalf ? 43 : 0;
    case SIT_7_SCRIPTED_STOPPAGE:
        return byTeam(LastToucherHistory[0], mtGoalKindByte() ? kGoalMarked : kGoalPlain);
    case SIT_10_SCRIPTED_RESTART:
        if (mtMatchIsDecided()) {
            const int w = mtMatchWinnerSide();
            return w == 0 ? 62 : w == 1 ? 63 : 64;
        }
        gPeriodEnd = 1;
        return 61;
    case SIT_15_INJURED_LEAVES_SCENE: return 74;
    case SIT_16_INJURY_SCENE: return 73;
    case SIT_23_POST_STOPPAGE_SCENE: return byTeam(LastToucherHistory[0], kAfterStoppage);
    default: return 0;
    }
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

void codeTask(CrowdTask*) {
    crowdSetCode(situationCode());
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

uint32_t crowdGetCode() { return gCode; }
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
    gReplay = ReplayMemory{1, 0, 0};
    gFadeIdle = sysFadeIsIdle() ? 1 : 0;
    const uint32_t m = sysModeGet(0);
    if (m == kMatchModeState || m == kMatchModeStateB) crowdAddTask(codeTask, kCodeTaskId, nullptr);
}
