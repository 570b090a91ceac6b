// The crowd's watchers of play's moments, from scripted match state: which
// reaction each moment brings by the supporters of the side concerned, how
// long it is held and what releases it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "match/camera/records/teamrecords.h"
#include "match/control/chanttests.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/crowdreads.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/scenepersons.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/control/queries/situations.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "sound/sound.h"
#include "sound/soundrandom.h"
#include "support/reset.h"

namespace {

// SetUp puts this in mtFrameCounter, and setCase dates its entries back from it. The tests' own
// stepping never advances the counter, so a case scripted as 10 frames old keeps its frame number
// of 990. Ages have to stay at or below 1000, because the subtraction is unsigned.
constexpr uint32_t kClock = 1000;

// The reaction numbers played (or stopped) since the last reset of the log.
std::multiset<int> reactionsOf(uint8_t kind) {
    // A multiset keeps repeats, so callers can tell one play from two. The log holds sound ids,
    // and each one is turned back into a reaction number through the crowd's own table.
    std::multiset<int> out;
    for (int i = 0; i < sndInterimRequestCount; i++) {
        const SndInterimRequest& r = sndInterimRequests[i];
        // A zero id has to be skipped here, since it would otherwise match any reaction slot that
        // holds 0.
        if (r.kind != kind || r.soundId == 0) continue;
        // The first matching slot wins. A request whose id is in no slot adds nothing to the
        // result.
        for (int n = 0; n < CROWD_REACTIONS; n++)
            if (crowdWork()->reactions[n] == r.soundId) {
                out.insert(n);
                break;
            }
    }
    return out;
}
// Repeats collapse into one entry here, so a reaction played twice looks the same as one played
// once. Tests that care about repetition count in reactionsOf directly.
std::set<int> played() {
    const std::multiset<int> m = reactionsOf(SND_REQ_CALL);
    return {m.begin(), m.end()};
}
std::set<int> stopped() {
    const std::multiset<int> m = reactionsOf(SND_REQ_STOP);
    return {m.begin(), m.end()};
}
// Each pass is one crowd step. With mtFramesPerSecond at 60, 60 passes stand for a second and 120
// for two. The loop moves no ball, person or clock, so a scripted state is offered again on each
// step.
void frames(int n) {
    for (int i = 0; i < n; i++) crowdStep();
}

// Support bytes: both sides, side A's only, side B's only.
enum Support : uint8_t { BOTH, ONLY_A, ONLY_B };

void setSupport(Support s) {
    // The two bytes work as a pair: BOTH writes 0 and 0, ONLY_A writes 3 and 1, ONLY_B writes 3
    // and 2.
    mtMatchSetup.supportMode = s == BOTH ? 0 : 3;
    mtMatchSetup.supportSide = s == ONLY_A ? 1 : s == ONLY_B ? 2 : 0;
}
// The latest play case: its kind and person, committed some frames ago.
void setCase(uint32_t kind, uint8_t person, uint32_t age = 0) {
    // Just the kind, person and frame of the newest entry are written. Its x and z keep their
    // earlier values, and history[1] is untouched, so scripts that need an older entry fill it
    // themselves.
    PlayCaseBlock& c = mtPlayCase->history[0];
    c.code = kind;
    c.person = person;
    // An age of 0 means the case was committed at the clock itself, which several watchers insist
    // on. An age of 20 gives frame 980.
    c.frameNo = kClock - age;
}
// Only the two ground coordinates change; pos[1] stays as it was.
void place(int person, float x, float z) {
    mtPerson(uint32_t(person))->pos[0] = x;
    mtPerson(uint32_t(person))->pos[2] = z;
}
// Leaving out the step sets it to 0, so moving to another situation never keeps the step of the
// last one.
void at(uint8_t situation, uint8_t step = 0) {
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}

// Tests that loop over rows call SetUp and start by hand for each row. The order is SetUp, then
// start, then the row's script, because SetUp resets the match and start overwrites the situation.
struct CrowdMoments : ::testing::Test {
    void SetUp() override {
        // The common reset comes first, since the lines below write their values over what it
        // leaves.
        c9Reset();
        sysModeSet(0, 8);  // the offline match
        mtFramesPerSecond = 60;
        mtMatchSetup.crowd[0] = 2;
        mtMatchSetup.crowd[1] = 1;  // a full ground
        // Record 0 is left alone. Persons 1 to 11 get side 0, which the tests call side A, and
        // those from 12 up get side 1, side B. So person 5 stands for A and person 14 for B
        // throughout.
        for (int i = 1; i < MT_PERSONS; i++) {
            PersonRecord* p = mtPerson(uint32_t(i));
            p->team = p->side = i >= 12 ? 1 : 0;
            p->pos[0] = p->pos[2] = 0;
        }
        mtFrameCounter = kClock;
        // With no landing point the ball does not count as in the air, until a script gives it a
        // coordinate.
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
    }
    // What the cases set that the common reset leaves, back as a fresh match has it.
    void TearDown() override {
        crowdExit();
        // GoogleTest calls TearDown once after a whole test, not between the rows that a test
        // loops over.
        for (TeamMatchRecord& t : recTeams) t.goals = t.shootoutGoals = 0;
        PeriodEndWork = PeriodEndWorkRecord{};
        PeriodEndFlag = 0;
        SubNotePresent = 0;
        SubNote = SubstitutionSceneNote{};
        mtShootout = ShootoutState{};
        mtShootoutResult = 255;
        mtPeriod = mtPauseByte = mtClockRunning = 0;
        mtPersonByteC = 255;
        KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
        BallTouchTimer = 0;
        mtBall->speed = 0;
        mtBall->dir = 0;
        for (float& v : mtBall->pos) v = 0;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = mtBall->predY[i] = mtBall->predZ[i] = 0;
    }
    // The crowd under way in open play, with the log emptied after the base loop started.
    static void start(Support s) {
        // Support and situation are set before crowdSetUp, so the watchers begin from the state
        // the test asked for.
        setSupport(s);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        at(SIT_1_OPEN_PLAY);
        crowdSetUp();
        // The gate answers 1 on every call, so it stays the same for the whole test.
        crowdSetGate([] { return 1; });
        frames(2);
        // Emptying the log last means that played() and stopped() report what the script provokes,
        // without the requests made while starting.
        sndInterimReset();
    }
};

// One moment: the state that brings it, what it plays, how many frames it
// holds with the state unchanged, and what releases it.
struct Moment {
    const char* what;
    Support support;
    // This is a plain function pointer, so the lambdas in the table cannot capture anything. They
    // reach the match through its globals and through helpers such as setCase and at.
    void (*script)();
    // When oneOf is false the played set must equal this one exactly. The exception is a row with
    // CR_44_MORI_UP, which lists three reactions although two sound.
    std::set<int> plays;  // one of them when `oneOf`
    bool oneOf;
    // The frame of the play counts as the first. With 240, the reaction plays in frame 1, must not
    // be stopped up to frame 240, and is let go in frame 241.
    int holds;            // frames after the play before the release may come
    void (*release)();    // null: time alone releases it
    // When false, the release frame must leave no stop request in the log at all.
    bool stops;           // the reaction is stopped at the release
};

// Person 5 has shot, and the ball flies on target at the +x goal.
void shotOnTarget() {
    // The shot is 20 frames old, and the case, the action state and the last toucher all name
    // person 5. Tests that need a shot off target call this and then change mtBall->dir to 16384.
    setCase(4, 5, 20);
    mtPerson(5)->actionState = ACT_4_SHOT;
    LastToucherHistory[0] = 5;
    mtPerson(12)->refDir = 32768;
    mtBall->dir = 0;
    mtBall->pos[0] = 4000;
    BallTouchTimer = 1000;
    // Each predicted step holds the same point, so the outcome does not depend on which step is
    // read.
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
        mtBall->predX[i] = 14000;
        mtBall->predY[i] = mtBall->predZ[i] = 0;
    }
}

const Moment kMoments[] = {
    // 14: a shot on target.
    {"shot on target, supported", BOTH, shotOnTarget, {CR_8_GOOD_01, CR_10_GOOD_03, CR_26_CLAP_01, CR_33_CLAP_02},
     true, 240, nullptr, true},
    {"shot on target, not supported", ONLY_B, shotOnTarget, {CR_5_BOO_01, CR_6_BOO_02, CR_7_BOO_03}, true, 240,
     nullptr, true},
    // 15: a move of one side that ended in a kind-2 entry within 2 s.
    {"move, supported", BOTH,
     [] {
         // The older entry is copied from the newest and then given kind 2 and person 6, a team
         // mate of person 5. Giving it person 14 instead breaks the move, as a near miss further
         // down shows.
         setCase(4, 5, 10);
         mtPlayCase->history[1] = mtPlayCase->history[0];
         mtPlayCase->history[1].code = 2;
         mtPlayCase->history[1].person = 6;
     },
     {CR_26_CLAP_01, CR_33_CLAP_02}, true, 180, nullptr, true},
    {"move, not supported", ONLY_B,
     [] {
         // An age of 120 frames is the full 2 s and still counts, while 121 brings nothing in the
         // near misses.
         setCase(4, 5, 120);
         mtPlayCase->history[1] = mtPlayCase->history[0];
         mtPlayCase->history[1].code = 2;
     },
     {CR_18_BOO_FUE}, false, 300, nullptr, true},
    {"kind-7 case of values 1, 1, 4", BOTH,
     [] {
         setCase(7, 5, 60);
         const uint8_t v[3] = {1, 1, 4};
         for (int i = 0; i < 3; i++) mtCrowdReadsInterim.entryValue[i] = v[i];
     },
     {CR_37_MORI_02}, false, 180, nullptr, true},
    {"kind-7 case of values 1, 1, 4, not supported", ONLY_B,
     [] {
         setCase(7, 5, 0);
         const uint8_t v[3] = {1, 1, 4};
         for (int i = 0; i < 3; i++) mtCrowdReadsInterim.entryValue[i] = v[i];
     },
     {CR_42_CLAP_04}, false, 180, nullptr, true},
    // 16: a ball in the air, held while it has a landing point.
    {"aerial entry", BOTH,
     [] {
         // One frame old is still in time; the near miss with an age of 2 stays silent.
         setCase(1, 5, 1);
         mtCrowdReadsInterim.entryKind = 8;
         // The landing point is what keeps the reaction held. The release takes it away and leaves
         // the case as it is.
         BallLandingPoint[0] = 100;
     },
     {CR_38_MORI_03}, false, 30, [] { BallLandingPoint[0] = BALL_POINT_NONE; }, true},
    // 17: a kick deep in the other half.
    {"kick, short case", BOTH,
     [] {
         setCase(3, 5);
         // 2304 is enough and 2303 is not, as the near miss short of the line shows. The age is 0
         // because a kick one frame old is ignored.
         place(5, 2304, 0);
     },
     {CR_38_MORI_03}, false, 120, [] { mtBall->pos[0] = 13522; }, true},
    {"kick, short aerial case with the flag", BOTH,
     [] {
         setCase(3, 14);
         // The zone is mirrored for side B, so a negative x puts person 14 deep in the half he
         // attacks. Here the release is a new case kind, not a ball position.
         place(14, -5000, 0);  // side B attacks towards -x
         mtCrowdReadsInterim.entryKind = 7;
         mtCrowdReadsInterim.caseFlag = 1;
     },
     {CR_39_MORI_04}, false, 120, [] { setCase(4, 14); }, true},
    {"kick, long case of a fast ball", BOTH,
     [] {
         setCase(3, 5);
         place(5, 5000, 0);
         // This value and the speed select the long reaction, which ends by time without a stop
         // request. During a goal kick the same kick is held longer, as a later test checks.
         mtCrowdReadsInterim.caseValue = 0x1000000;
         mtBall->speed = 16385;
     },
     {CR_40_MORI_05}, false, 120, nullptr, false},
    // 18: the goal kick's ball and the kind-7 and kind-11 cases.
    {"goal kick, low and central", BOTH,
     [] {
         at(SIT_9_GOAL_KICK, 0);
         setCase(3, 5, 5);
         // The ball is low and central because its position was never moved from 0 on all three
         // axes.
         mtCrowdReadsInterim.caseFlag = 1;
     },
     {CR_14_OH_CLAP_01}, false, 120, nullptr, false},
    {"goal kick, low and central, not supported", ONLY_B,
     [] {
         at(SIT_9_GOAL_KICK, 0);
         setCase(3, 5, 5);
         mtCrowdReadsInterim.caseFlag = 1;
     },
     {CR_15_OH_CLAP_02}, false, 120, nullptr, false},
    {"goal kick, wide", BOTH,
     [] {
         at(SIT_9_GOAL_KICK, 0);
         setCase(3, 5, 5);
         mtCrowdReadsInterim.caseFlag = 1;
         // One coordinate is enough to leave the central case: z at 1025 here, pos[1] at 769 in
         // the next row. Either way the reaction lasts longer and is stopped at its release.
         mtBall->pos[2] = 1025;
     },
     {CR_42_CLAP_04}, false, 300, [] { at(SIT_9_GOAL_KICK, 2); }, true},
    {"goal kick, wide, not supported", ONLY_B,
     [] {
         at(SIT_9_GOAL_KICK, 0);
         setCase(3, 5, 5);
         mtCrowdReadsInterim.caseFlag = 1;
         mtBall->pos[1] = 769;
     },
     {CR_40_MORI_05}, false, 300, [] { at(SIT_1_OPEN_PLAY); }, true},
    {"kind-7 case near", BOTH,
     [] {
         setCase(7, 5);
         // The initialiser goes by position, so a field added to or moved within the record shifts
         // the values in every row written this way. The first braces hold the entry values and
         // the second the sub-kinds.
         mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 16384, 1, {1}, {2}, {}};
     },
     {CR_37_MORI_02}, false, 120, nullptr, false},
    {"kind-7 case far, not supported", ONLY_B,
     [] {
         setCase(7, 5);
         // The ninth and tenth numbers make this the far case: 3 and 16385, against 1 and 16384 in
         // the row above.
         mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 3, 16385, 1, {1}, {1}, {}};
     },
     {CR_14_OH_CLAP_01}, false, 120, nullptr, false},
    {"kind-7 case of sub-kind 3", BOTH,
     [] {
         setCase(7, 5);
         mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0, 1, {1}, {3}, {}};
     },
     {CR_15_OH_CLAP_02}, false, 120, nullptr, false},
    {"kind-7 case, the ball going back", BOTH,
     [] {
         setCase(7, 5);
         mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0, 1, {2}, {}, {}};
         // Person 5 attacks towards +x, so a last predicted x of -9241 means the ball is heading
         // back towards his own end. Only the last step is changed.
         mtBall->predX[BALL_PREDICT_STEPS - 1] = -9241;
     },
     {CR_40_MORI_05}, false, 120, nullptr, false},
    {"kind-11 case of entry value 2", BOTH,
     [] {
         setCase(11, 5);
         // The tenth number matters to the last unit: 0x90001 sounds, and 0x90000 in the near
         // misses does not. Entry values 1 and 2 bring the reaction here, while 3 brings none.
         mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0x90001, 1, {2}, {}, {}};
     },
     {CR_11_OH_01, CR_12_OH_02, CR_13_OH_03}, true, 120, nullptr, false},
    {"kind-11 case far off", BOTH,
     [] {
         setCase(11, 5);
         mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 3, 0x90001, 1, {6}, {}, {}};
     },
     {CR_11_OH_01, CR_12_OH_02, CR_13_OH_03}, true, 120, nullptr, false},
    // 22: the keeper at the far end from a corner.
    {"corner, far keeper supported", BOTH, [] { at(SIT_4_CORNER, 14); }, {CR_26_CLAP_01}, false, 200,
     [] { at(SIT_1_OPEN_PLAY); }, true},
    {"corner, far keeper unsupported", ONLY_B,
     [] {
         at(SIT_4_CORNER, 14);
         // The ball's end decides which keeper is the far one. The row above leaves the ball at x
         // 0, and with both sides supported its reaction is the friendly one.
         mtBall->pos[0] = 10000;  // keeper 1's end is the far one
     },
     {CR_27_EXBOO_01}, false, 200, [] { at(SIT_2_FREE_KICK); }, true},
    // 23: offside, as the free kick is taken.
    {"offside by a supported side", BOTH,
     [] {
         // The offender is person 5 of side A and the kicker person 14 of side B. This row and the
         // next cover steps 0 and 1 with two different action states of the kicker, and leaving
         // that state is enough to release the reaction.
         at(SIT_12_FOUL_STOPPAGE, 0);
         SetPieceKicker = 14;
         mtPerson(14)->actionState = ACT_71_REACTION;
         refOffside.offender = 5;
     },
     {CR_18_BOO_FUE}, false, 200, [] { at(SIT_1_OPEN_PLAY); }, true},
    {"offside by an unsupported side", ONLY_B,
     [] {
         at(SIT_12_FOUL_STOPPAGE, 1);
         SetPieceKicker = 14;
         mtPerson(14)->actionState = ACT_253_STOPPAGE_STAND;
         refOffside.offender = 5;
     },
     {CR_28_OH_CLAP_03}, false, 200, [] { mtPerson(14)->actionState = 0; }, true},
    // 24: a throw-in.
    {"throw-in, supported", BOTH,
     [] {
         at(SIT_3_THROW_IN);
         mtPersonByteC = 5;
     },
     {CR_7_BOO_03, CR_42_CLAP_04}, false, 200, [] { at(SIT_1_OPEN_PLAY); }, true},
    {"throw-in, not supported", ONLY_B,
     [] {
         at(SIT_3_THROW_IN);
         mtPersonByteC = 5;
     },
     {CR_42_CLAP_04}, false, 200, [] { at(SIT_1_OPEN_PLAY); }, true},
    // 26: a supported side ahead before the clock runs.
    {"lead before the clock", BOTH,
     [] {
         // The lead counts because the clock is not running after the reset. Level scores or a
         // running clock bring nothing, as the near misses check.
         setCase(4, 5, 500);
         recTeams[0].goals = 1;
     },
     {CR_27_EXBOO_01}, false, 200, [] { at(SIT_0_KICKOFF); }, true},
    // 27: the case out wide in the attacking zone.
    {"wide in the zone, supported", BOTH,
     [] {
         setCase(4, 5, 30);
         mtPlayCase->history[0].x = 5000;
         // Either sign of z counts as wide: -5160 here and 6000 in the next row. The release moves
         // x back to 3000 and leaves z alone, so depth by itself can end the moment.
         mtPlayCase->history[0].z = -5160;
         mtCrowdReadsInterim.caseFlag = 1;
     },
     {CR_44_MORI_UP, CR_38_MORI_03, CR_39_MORI_04}, false, 200,
     [] { mtPlayCase->history[0].x = 3000; }, true},
    {"wide in the zone, not supported", ONLY_A,
     [] {
         setCase(4, 14, 30);
         mtPlayCase->history[0].x = -5000;
         mtPlayCase->history[0].z = 6000;
         mtCrowdReadsInterim.caseFlag = 1;
     },
     {CR_41_CTL_MORI_PLUS}, false, 200, [] { mtPlayCase->history[0].x = -3000; }, false},
    // 28: a chance while a player has the ball.
    {"chance, supported", BOTH,
     [] {
         setCase(4, 5, 30);
         BallHolder = 5;
         // Holding the ball at 9242 is enough, and at 9241 it is not. Someone must also hold it:
         // the same place without a BallHolder is silent.
         place(5, 9242, 0);
         KickLandingPoint[0] = 4000;  // his focus, the ball's landing point, past the 3008 line
         KickLandingPoint[1] = 0;
         // This byte keeps the supported reaction going, and clearing it is the release. The
         // unsupported row does without it and ends by time after 120 frames.
         mtCrowdReadsInterim.endByte[0] = 1;
     },
     {CR_40_MORI_05, CR_38_MORI_03}, false, 200, [] { mtCrowdReadsInterim.endByte[0] = 0; }, true},
    {"chance, not supported", ONLY_A,
     [] {
         setCase(4, 14, 30);
         BallHolder = 14;
         place(14, -9242, 0);
     },
     {CR_39_MORI_04}, false, 120, nullptr, true},
    // 29: the shoot-out's kicks and its end.
    {"shoot-out goal", BOTH,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         // The result is 1 for a goal and 0 for a miss, and 255 takes it away again, which is the
         // release in these rows. The kicker is of side A, so under ONLY_B his side has no
         // supporters.
         mtShootoutResult = 1;
     },
     {CR_17_GOAL_PK_01}, false, 200, [] { mtShootoutResult = 255; }, true},
    {"shoot-out goal, not supported", ONLY_B,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootoutResult = 1;
     },
     {CR_12_OH_02}, false, 200, [] { mtShootoutResult = 255; }, true},
    {"shoot-out miss the keeper touched", BOTH,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootoutResult = 0;
         // The person of the latest case separates the two kinds of miss: 12 is the keeper who
         // touched the ball, and 5 is the kicker himself.
         setCase(3, 12);
     },
     {CR_11_OH_01}, false, 200, [] { mtShootoutResult = 255; }, true},
    {"shoot-out miss the keeper touched, not supported", ONLY_B,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootoutResult = 0;
         setCase(3, 12);
     },
     {CR_42_CLAP_04}, false, 200, [] { mtShootoutResult = 255; }, true},
    {"shoot-out miss by the kicker alone", BOTH,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootoutResult = 0;
         setCase(3, 5);
     },
     {CR_10_GOOD_03}, false, 200, [] { mtShootoutResult = 255; }, true},
    {"shoot-out miss by the kicker alone, not supported", ONLY_B,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootoutResult = 0;
         setCase(3, 5);
     },
     {CR_7_BOO_03}, false, 200, [] { mtShootoutResult = 255; }, true},
    {"shoot-out decided, the losers supported", BOTH,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootout.kickCount = 9;
         // Side A leads 3 to 2, so side B are the losers. They have supporters under BOTH and none
         // under ONLY_A, which is the whole difference between this row and the next.
         recTeams[0].shootoutGoals = 3;
         recTeams[1].shootoutGoals = 2;
         mtShootoutResult = 1;
     },
     {CR_35_END_02}, false, 200,
     [] {
         // The result is cleared along with the change of situation, so the last kick cannot go on
         // asking for a reaction after the shoot-out.
         mtShootoutResult = 255;
         at(SIT_10_SCRIPTED_RESTART);
     },
     true},
    {"shoot-out decided, the losers unsupported", ONLY_A,
     [] {
         at(SIT_8_SHOOTOUT, 6);
         mtShootout.kicker = 5;
         mtShootout.kickCount = 9;
         recTeams[0].shootoutGoals = 3;
         recTeams[1].shootoutGoals = 2;
         mtShootoutResult = 1;
     },
     {CR_34_END_01}, false, 200,
     [] {
         mtShootoutResult = 255;
         at(SIT_10_SCRIPTED_RESTART);
     },
     true},
    // 31, 34, 35: the lettered play tests.
    {"test H, side A's scene", BOTH,
     [] {
         plCrowdTestsInterim.testH = 1;
         SubNotePresent = 1;
         // The flags tell whose scene it is: 0 is side A's and 128 side B's. With no record
         // present the reaction is the same as for side A.
         SubNote.flags = 0;
     },
     {CR_33_CLAP_02, CR_8_GOOD_01}, false, 200, [] { plCrowdTestsInterim.testH = 0; }, true},
    {"test H, no scene record", BOTH, [] { plCrowdTestsInterim.testH = 1; }, {CR_33_CLAP_02, CR_8_GOOD_01}, false,
     200, [] { plCrowdTestsInterim.testH = 0; }, true},
    {"test H, side B's scene", BOTH,
     [] {
         plCrowdTestsInterim.testH = 1;
         SubNotePresent = 1;
         SubNote.flags = 128;
     },
     {CR_18_BOO_FUE, CR_6_BOO_02}, false, 200, [] { plCrowdTestsInterim.testH = 0; }, true},
    {"test H, side B's scene with the second test", BOTH,
     [] {
         plCrowdTestsInterim.testH = 1;
         plCrowdTestsInterim.outcomeB = 1;
         SubNotePresent = 1;
         SubNote.flags = 128;
         at(SIT_2_FREE_KICK);  // no save in open play to answer the outcome too
     },
     {CR_33_CLAP_02, CR_8_GOOD_01}, false, 200, [] { plCrowdTestsInterim.testH = 0; }, true},
    {"test J", BOTH, [] { plCrowdTestsInterim.testJ = 1; }, {CR_5_BOO_01, CR_6_BOO_02}, true, 200,
     [] { plCrowdTestsInterim.testJ = 0; }, true},
    {"test 35 answers 1", BOTH, [] { plCrowdTestsInterim.test35 = 1; }, {CR_37_MORI_02}, false, 200,
     [] { plCrowdTestsInterim.test35 = 0; }, true},
    {"test 35 answers 2", BOTH, [] { plCrowdTestsInterim.test35 = 2; }, {CR_27_EXBOO_01, CR_5_BOO_01}, false, 200,
     [] { plCrowdTestsInterim.test35 = 0; }, true},
    {"test 35 answers 3", BOTH, [] { plCrowdTestsInterim.test35 = 3; }, {CR_5_BOO_01}, false, 200,
     [] { plCrowdTestsInterim.test35 = 0; }, true},
    // 37: the two save tests.
    {"first save test 1", BOTH,
     [] {
         setCase(4, 5, 30);
         plCrowdTestsInterim.outcomeA = 1;
     },
     {CR_42_CLAP_04}, false, 300, nullptr, true},
    {"first save test 2", BOTH,
     [] {
         setCase(4, 5, 30);
         plCrowdTestsInterim.outcomeA = 2;
         // The first save test answers outside open play too, so its two rows cover a free kick as
         // well as open play.
         at(SIT_2_FREE_KICK);
     },
     {CR_6_BOO_02}, false, 300, nullptr, true},
    {"second save test 1 in open play", BOTH,
     [] {
         setCase(4, 5, 30);
         plCrowdTestsInterim.outcomeB = 1;
     },
     {CR_42_CLAP_04}, false, 300, nullptr, true},
    {"second save test 2 in open play", BOTH,
     [] {
         setCase(4, 5, 30);
         plCrowdTestsInterim.outcomeB = 2;
     },
     {CR_6_BOO_02}, false, 300, nullptr, true},
};

TEST_F(CrowdMoments, EachMomentBringsItsReactionHoldsItAndLetsItGo) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.what);
        // GoogleTest has already run SetUp once for the test; each row runs it again to start from
        // a reset match.
        SetUp();
        start(m.support);
        m.script();
        frames(1);
        const std::set<int> got = played();
        if (m.oneOf) {
            // This has to be an ASSERT, because the next line dereferences got.begin(), which is
            // not allowed on an empty set.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(m.plays.count(*got.begin()), 1u) << "played " << *got.begin();
        } else if (m.plays.count(CR_44_MORI_UP)) {
            // MORI_UP comes with one of MORI_03 and MORI_04.
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got.count(CR_44_MORI_UP), 1u);
            EXPECT_EQ(got.count(CR_38_MORI_03) + got.count(CR_39_MORI_04), 1u);
        } else {
            EXPECT_EQ(got, m.plays);
        }
        // One frame of the hold was spent on the play itself. A row of 120 has therefore run
        // exactly 120 frames here, the last in which a stop would be too early.
        frames(m.holds - 1);
        EXPECT_TRUE(stopped().empty()) << "held";
        // Comparing the multiset's size with the set's fails if any reaction was requested a
        // second time during the hold.
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).size(), got.size()) << "once";
        if (m.release) m.release();
        frames(1);
        // The set must match exactly, so a row that plays two reactions must stop both, and
        // nothing else may be stopped with them.
        EXPECT_EQ(stopped(), m.stops ? got : std::set<int>{}) << "at the release";
    }
}

// The moments that draw their reaction: over many draws each of its
// reactions comes, alone, and no other.
TEST_F(CrowdMoments, ADrawnReactionTakesEachOfItsChoicesAndOnlyOne) {
    struct Case {
        const char* what;
        Support support;
        void (*script)();
        std::set<int> choices;
    };
    const Case cases[] = {
        {"shot, supported", BOTH, shotOnTarget, {CR_8_GOOD_01, CR_10_GOOD_03, CR_26_CLAP_01, CR_33_CLAP_02}},
        {"shot, not supported", ONLY_B, shotOnTarget, {CR_5_BOO_01, CR_6_BOO_02, CR_7_BOO_03}},
        {"move", BOTH,
         [] {
             setCase(4, 5, 10);
             mtPlayCase->history[1] = mtPlayCase->history[0];
             mtPlayCase->history[1].code = 2;
         },
         {CR_26_CLAP_01, CR_33_CLAP_02}},
        {"kind-11 case", BOTH,
         [] {
             setCase(11, 5);
             mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0x90001, 1, {1}, {}, {}};
         },
         {CR_11_OH_01, CR_12_OH_02, CR_13_OH_03}},
        {"test J", BOTH, [] { plCrowdTestsInterim.testJ = 1; }, {CR_5_BOO_01, CR_6_BOO_02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int> seen;
        for (uint32_t draw = 0; draw < 40; draw++) {
            crowdExit();
            SetUp();
            start(c.support);
            // Seeding follows start, so draws made while the crowd starts up cannot shift the one
            // under test. The multiplier is odd, so the forty seeds all differ and none is 0.
            // Being fixed, they give the same run each time.
            sndRandomSeed(0x9E3779B9u * (draw + 1));
            c.script();
            frames(1);
            const std::multiset<int> got = reactionsOf(SND_REQ_CALL);
            // The multiset is used so that one reaction requested twice fails as well as two
            // different ones.
            ASSERT_EQ(got.size(), 1u) << "draw " << draw;
            seen.insert(*got.begin());
        }
        // Equality checks both directions: a choice that never came up fails, and so does a
        // reaction outside the list.
        EXPECT_EQ(seen, c.choices);
    }
}

// Near misses of each moment's conditions: nothing sounds.
TEST_F(CrowdMoments, AlmostTheMomentIsNoMoment) {
    struct Case {
        const char* what;
        void (*script)();
    };
    const Case cases[] = {
        {"kick, not at the clock",
         [] {
             // The place would do, since 3000 is past the line at 2304. Only the age of one frame
             // keeps this kick silent.
             setCase(3, 5, 1);
             place(5, 3000, 0);
         }},
        {"kick, short of the line",
         [] {
             setCase(3, 5);
             place(5, 2303, 0);
         }},
        {"kind-7 case, entry value 1 of sub-kind 0",
         [] {
             setCase(7, 5);
             mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0, 1, {1}, {0}, {}};
         }},
        {"kind-7 case, entry value 3 of sub-kind 3",
         [] {
             setCase(7, 5);
             // Entry value 1 with sub-kind 3 does sound in the table of moments, so the entry
             // value alone makes the difference here.
             mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0, 1, {3}, {3}, {}};
         }},
        {"kind-7 case of case value 2",
         [] {
             setCase(7, 5);
             mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 2, 0, 1, {1}, {3}, {}};
         }},
        {"kind-11 case near",
         [] {
             setCase(11, 5);
             mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0x90000, 1, {1}, {}, {}};
         }},
        {"kind-11 case of entry value 3",
         [] {
             setCase(11, 5);
             mtCrowdReadsInterim = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0x90001, 1, {3}, {}, {}};
         }},
        {"chance, nobody holds the ball",
         [] {
             setCase(4, 5, 30);
             place(5, 9242, 0);
         }},
        {"chance, short of the area",
         [] {
             setCase(4, 5, 30);
             BallHolder = 5;
             place(5, 9241, 0);
         }},
        {"shot that went elsewhere",
         [] {
             shotOnTarget();
             mtBall->dir = 16384;
             // Without this, the wide shot would be followed in open play and could meet another
             // watcher.
             at(SIT_2_FREE_KICK);  // play stopped: the shot's outcome is another one
         }},
        {"move, too long ago",
         [] {
             setCase(4, 5, 121);
             mtPlayCase->history[1] = mtPlayCase->history[0];
             mtPlayCase->history[1].code = 2;
         }},
        {"move, broken by the other side",
         [] {
             setCase(4, 5, 10);
             mtPlayCase->history[1] = mtPlayCase->history[0];
             mtPlayCase->history[1].code = 2;
             mtPlayCase->history[1].person = 14;
         }},
        {"aerial entry, two frames ago",
         [] {
             setCase(1, 5, 2);
             mtCrowdReadsInterim.entryKind = 8;
         }},
        {"lead before the clock, level",
         [] {
             setCase(4, 5, 500);
             recTeams[1].goals = 0;
         }},
        {"lead once the clock runs",
         [] {
             setCase(4, 5, 500);
             recTeams[0].goals = 1;
             mtClockRunning = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crowdExit();
        SetUp();
        start(BOTH);
        c.script();
        // Five frames with the state unchanged also catch a reaction that comes a few steps late.
        frames(5);
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(CrowdMoments, AFastLongKickInAGoalKickHoldsUntilTheKickIsTakenThenWatchesAgain) {
    start(BOTH);
    at(SIT_9_GOAL_KICK, 0);
    setCase(3, 5);
    place(5, 5000, 0);
    mtCrowdReadsInterim.caseValue = 0x1000000;
    mtBall->speed = 16385;
    // Far beyond the 120 frames that the same kick is held for in open play.
    frames(300);
    EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(CR_40_MORI_05), 1u) << "held through the goal kick";
    at(SIT_9_GOAL_KICK, 2);
    // Step 2 lets the reaction go. The scripted kick is still there at the clock, so the watcher
    // finds it again and plays a second time.
    frames(2);
    EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(CR_40_MORI_05), 2u) << "released, unstopped, and heard again";
    EXPECT_TRUE(stopped().empty());
}

TEST_F(CrowdMoments, AShotIsFollowedUntilItsOutcomeIsKnown) {
    start(BOTH);
    shotOnTarget();
    mtBall->dir = 16384;  // going wide: the outcome is not on target yet
    frames(5);
    EXPECT_TRUE(played().empty());
    mtPerson(5)->actionState = 0;  // his shot state is over, the watcher still follows him
    // The newest case now belongs to the other side, and the shooter has left his shot state. A
    // watcher that looked the shot up afresh would no longer find it, so a sound here shows that
    // it was remembered.
    setCase(4, 14, 5);
    mtBall->dir = 0;
    frames(1);
    EXPECT_EQ(played().size(), 1u) << "the shot he took, on target";
}

TEST_F(CrowdMoments, TheKickOffCaseStartsTheCrowdAndWatchesAgainAfterTwoSeconds) {
    start(BOTH);
    setCase(12, 5);
    frames(1);
    EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(CR_4_START), 1u);
    // The play was in frame 1, so this runs through frame 121 with nothing new. The unchanged
    // kick-off case is picked up again in frame 122.
    frames(120);
    EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(CR_4_START), 1u) << "120 frames before it watches again";
    frames(1);
    EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(CR_4_START), 2u);
    EXPECT_TRUE(stopped().empty()) << "never stopped";
}

TEST_F(CrowdMoments, AGoalKickBooHoldsTwoSecondsCountedOnlyOnceTheKickIsOver) {
    start(ONLY_B);
    at(SIT_9_GOAL_KICK, 2);
    mtBall->pos[0] = -10000;  // keeper 1's end; side A has no supporters
    frames(1);
    EXPECT_EQ(played(), std::set<int>{CR_18_BOO_FUE});
    frames(300);
    EXPECT_TRUE(stopped().empty()) << "not counted during the goal kick";
    at(SIT_1_OPEN_PLAY);
    // The count starts with the first open-play frame, so the stop comes on the 120th and not on
    // the 119th, whatever time the goal kick took.
    frames(119);
    EXPECT_TRUE(stopped().empty());
    frames(1);
    EXPECT_EQ(stopped(), std::set<int>{CR_18_BOO_FUE});
    // The keeper's own supporters stay quiet.
    crowdExit();
    SetUp();
    start(ONLY_A);
    at(SIT_9_GOAL_KICK, 2);
    mtBall->pos[0] = -10000;
    frames(5);
    EXPECT_TRUE(played().empty());
}

TEST_F(CrowdMoments, TheRoarNearGoalRepeatsBurstsOnACrossAndEndsWithItsSide) {
    struct Case {
        Support support;
        uint8_t period;
        float ballX;
        int reaction;
    };
    const Case cases[] = {
        {BOTH, 0, 5000, CR_41_CTL_MORI_PLUS},       // side 0 at the +x end, supported
        {ONLY_B, 0, 5000, CR_45_CTL_MORI_PLUS_A},   // side 0 has no supporters
        {ONLY_B, 1, 5000, CR_41_CTL_MORI_PLUS},     // the second half: side 1
        {ONLY_B, 0, -5000, CR_41_CTL_MORI_PLUS},    // the -x end: side 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << int(c.period) << " ball " << c.ballX);
        crowdExit();
        SetUp();
        // The period is set after SetUp and before start, so the crowd comes up in the right half.
        // The same +x end belongs to side 0 in period 0 and to side 1 in period 1.
        mtPeriod = c.period;
        start(c.support);
        setCase(4, 5, 30);
        mtBall->pos[0] = c.ballX;
        frames(1);
        EXPECT_EQ(played(), std::set<int>{c.reaction});
        // The first roar was in frame 1 and the next is due 120 frames later, in frame 121.
        frames(119);
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(c.reaction), 1u);
        frames(1);
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(c.reaction), 2u) << "again after 2 s";
        // A cross at the clock: a roar now and one a second for 3 s.
        mtCrowdReadsInterim.byte37 = 7;
        setCase(1, 5, 0);
        frames(1);
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(c.reaction), 3u);
        // The cross is replaced at once, so it starts a single burst. Left at the clock, it would
        // be seen again on each frame.
        setCase(4, 5, 30);
        // 180 frames at one roar every 60 add three, taking the count from 3 to 6.
        frames(180);
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(c.reaction), 6u) << "one a second through the burst";
        // The interval is back to 120 frames, so 60 more must add nothing.
        frames(60);
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(c.reaction), 6u) << "every 2 s again";
        // Paused, nothing runs, not even the change of side.
        mtPauseByte = 1;
        mtBall->pos[0] = 0;
        // 200 frames would be enough for another roar at the normal interval, so the unchanged
        // count shows that the pause holds the timer as well as the change of zone.
        frames(200);
        EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(c.reaction), 6u);
        EXPECT_TRUE(stopped().empty());
        mtPauseByte = 0;
        frames(1);
        EXPECT_EQ(stopped(), std::set<int>{c.reaction}) << "the ball out of the zone ends it";
        mtPauseByte = 0;
    }
}

TEST_F(CrowdMoments, TwoWatchersPickingOneReactionSoundItOnce) {
    // Side B's supporters roar at the -x end while side A's unsupported
    // attacker is out wide in his zone: both watchers pick CTL_MORI_PLUS.
    start(ONLY_B);
    setCase(4, 5, 30);
    mtPlayCase->history[0].x = 5000;
    mtPlayCase->history[0].z = 6000;
    mtCrowdReadsInterim.caseFlag = 1;
    mtBall->pos[0] = -5000;
    // Thirty frames stay below the 120 after which the roar repeats, so a second request could
    // only come from the other watcher.
    frames(30);
    EXPECT_EQ(reactionsOf(SND_REQ_CALL).count(CR_41_CTL_MORI_PLUS), 1u);
}

TEST_F(CrowdMoments, TheWinnersSceneBringsTheSceneWatcherAndHoldsTheEndUntilItIsOver) {
    start(BOTH);
    at(SIT_10_SCRIPTED_RESTART, 1);
    ASSERT_NE(mtSituation10Kind(), 0) << "the period end's play phase";
    frames(1);
    const std::set<int> end = played();
    // The scores are level, and one reaction is expected without naming it. The assert also guards
    // the dereference of end.begin() below.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(crowdWatcherOf(38), 0);
    PeriodEndWork.resultKind = 3;
    PeriodEndWork.decidingSide = 1;
    PeriodEndWork.humanSides = 2;
    PeriodEndFlag = 1;  // would release the clapping, but the winners' scene holds it
    // A single frame must do two things: bring in watcher 38, and leave the clapping unstopped
    // although the period-end word is set.
    frames(1);
    EXPECT_EQ(crowdWatcherOf(38), 1) << "the scene's watcher greets the winners";
    EXPECT_EQ(stopped().count(*end.begin()), 0u);
    // Clearing the log removes the base loop's stop, so the empty check after the 100 frames
    // speaks for the held reaction alone.
    sndInterimReset();  // the base loop stops at the period end
    frames(100);
    EXPECT_TRUE(stopped().empty());
    at(SIT_1_OPEN_PLAY);
    frames(1);
    EXPECT_EQ(stopped(), end) << "stopped once the period end's detector has nothing";
}

TEST_F(CrowdMoments, AWinnersEndIsHeldThroughThePeriodEndWordUntilTheCommentaryHoldsTheMatch) {
    start(BOTH);
    recTeams[0].goals = 1;
    at(SIT_10_SCRIPTED_RESTART, 1);
    // The single goal makes side 0 the winner. Without a winner the end reaction would be the
    // clapping, which the period-end word does release.
    ASSERT_EQ(mtMatchWinnerSide(), 0);
    frames(1);
    EXPECT_EQ(played(), std::set<int>{CR_34_END_01}) << "the winners' supporters";
    PeriodEndFlag = 1;
    sndInterimReset();
    frames(30);
    EXPECT_EQ(stopped().count(CR_34_END_01), 0u) << "the period-end word releases only the clapping";
    mtFlowWordsInterim.commentaryBlock = 1;
    frames(1);
    EXPECT_EQ(stopped().count(CR_34_END_01), 1u);
}

TEST_F(CrowdMoments, TheMatchStartsEveryWatcherUnderItsId) {
    start(BOTH);
    const std::set<int> started = {0,  4,  5,  6,  14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                   24, 25, 26, 27, 28, 29, 30, 31, 34, 35, 36, 37, 41};
    // The loop also checks the ids that must not be running. Watcher 38, for one, is absent at the
    // start and comes only with the winners' scene.
    for (int id = 0; id < 42; id++) EXPECT_EQ(crowdWatcherOf(id), started.count(id) ? 1 : 0) << "watcher " << id;
}

}  // namespace
