// The goal's replays: a broadcast replay, a replay from a random shot and one
// the viewer drives follow each other on one kept ring, and the last ends in
// the kick-off with a fresh ring. Driven through the replay situation's step
// over a hand-coded ring.
#include "match/camera/replay/replaydirector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/camera/director.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replayshots.h"
#include "match/camera/replay/userreplay.h"
#include "match/control/padcontrol.h"
#include "match/core/matchoptions.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/view.h"

namespace {

// Runs replays to their end by calling rpSituationStep in a loop, then checks which ones played,
// what they showed and what state they left. fillRing supplies a ring with only the ball in it,
// while RecordedPlay fills one through the real recorder where the exact state of play matters. A
// test fills the ring, sets the kind and then steps. GoalReplayTest::run does the stepping and
// keeps a log, and stops once the stage or the situation changes, so both must be right
// beforehand. Ring, cursor, pads and sequence state are globals shared by all of this.
constexpr uint16_t kSkipMask = 0x4000;

// Fills frames first..last (ring order) with the ball moving +dx a step from
// x0, coded as the recorder leaves them: the newest absolute, each older one
// its difference to the next in sixteenths. Persons are absent.
void fillRing(uint16_t first, uint16_t last, float x0, float dx, float z) {
    // Empties the whole ring first, so frames outside first..last cannot keep data from an earlier
    // fill. Both arguments must be below RP_RING_FRAMES: the count below steps round the ring
    // until it meets last and would not end otherwise. When first equals last the result is one
    // frame, not none.
    for (ReplayFrame& f : rpRing.frames) {
        f.ballX = RP_EMPTY_X;
        for (ReplayPersonEntry& e : f.persons) e.x = RP_EMPTY_X;
    }
    int n = 1;
    for (uint16_t f = first; f != last; f = uint16_t((f + 1) % RP_RING_FRAMES)) n++;
    for (int k = 0; k < n; k++) {
        ReplayFrame& fr = rpRing.frames[(first + k) % RP_RING_FRAMES];
        const bool newest = k == n - 1;
        // For fillRing(20, 219, 6000, 20, 3000) there are 200 frames: the newest holds 6000 + 20 x
        // 199 = 9980 and every older one -20 x 16 = -320. No cut is made here, so dx x 16 and the
        // newest position must both fit in sixteen bits.
        fr.ballX = int16_t(newest ? x0 + dx * float(k) : -dx * 16.0f);
        fr.ballY = int16_t(newest ? -28 : 0);
        fr.ballZ = int16_t(newest ? z : 0);
        fr.ballTouch = 1;
    }
    rpCursor.lastWritten = last;
    // The write frame follows the newest one, as after a real step. With last = 299 it wraps to 0.
    rpCursor.frame = uint16_t((last + 1) % RP_RING_FRAMES);
}

struct GoalReplayTest : ::testing::Test {
    void SetUp() override {
        rpDisplayInterimReset();
        rpDirectorReset();
        mtPersonsReset();
        std::memset(padRecords, 0, sizeof padRecords);
        plPadControlReset();
        mtGameModeWord = 0;
        mtPeriod = 0;
        ExtraPeriodOption = 0;
        mtLogicStepCount = 0;
        // With no return situation set, a goal's kind starts the goal's chain. The incident test
        // fills these words in and is sent there instead.
        std::memset(mtReplayReturn, 0, sizeof mtReplayReturn);
        // A fixed seed makes the random shot the same on each run. The tests still check only the
        // range it falls in.
        mtSetRandomSeed(7);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        // run does nothing unless the stage is in play and the situation is replay, so both are
        // set before each test.
        mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    }
    void TearDown() override {
        std::memset(padRecords, 0, sizeof padRecords);
        mtPersonsReset();
        rpDirectorReset();
        rpDisplayInterimReset();
        mtClearSeqState();
        mtPeriod = 0;
        mtGameModeWord = 0;
        ExtraPeriodOption = 0;
    }
    struct Seen {
        std::vector<uint8_t> kinds;     // each kind once, in the order played
        std::vector<uint8_t> shots;     // the shot of each, at its first shown frame
        std::vector<uint16_t> frames;   // frames each showed
        int steps = 0;
    };
    // Runs the replay situation until the match leaves it (or a cap).
    static Seen run(int skipInKind = -1) {
        // Steps until the match leaves the replay, with 5000 as a stop for a chain that never
        // ends. The default skipInKind of -1 matches no kind, so nothing is skipped.
        Seen s;
        // 255 and 0xffff stand for nothing seen yet, so the first shown kind and frame always
        // count as new.
        uint8_t lastKind = 255;
        uint16_t lastFrame = 0xffff;
        while (s.steps < 5000 && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY &&
               mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY) {
            // Cleared before each step, so a press made for one replay does not carry over into
            // the next.
            padRecords[0].pressed = 0;
            // The press comes only after more than 20 frames of the wanted replay have been
            // logged. The test on kinds.back() is needed because rpKind can change before the new
            // replay has shown a frame, when frames.back() still counts the previous one.
            if (rpRunning && rpKind == skipInKind && !s.frames.empty() && s.kinds.back() == skipInKind && s.frames.back() > 20) padRecords[0].pressed = kSkipMask;
            rpSituationStep();
            s.steps++;
            // Steps that show nothing count in steps but not in the log.
            if (!rpRunning || !rpShowing) continue;
            // Compared with the last kind only, so a kind that came back later in the chain would
            // be logged a second time.
            if (rpKind != lastKind) {
                s.kinds.push_back(rpKind);
                s.shots.push_back(CameraFollowState);
                s.frames.push_back(0);
                lastKind = rpKind;
                lastFrame = 0xffff;
            }
            // Counts changes of frame, not steps: a frame held for several steps counts once.
            // lastFrame is cleared at each new kind, so a replay opening on the frame where the
            // last one ended still counts it.
            if (rpCursor.frame != lastFrame) s.frames.back()++;
            lastFrame = rpCursor.frame;
        }
        return s;
    }
    static int filled() {
        int n = 0;
        for (const ReplayFrame& f : rpRing.frames) n += f.ballX != RP_EMPTY_X;
        return n;
    }
};

TEST_F(GoalReplayTest, BroadcastThenRandomShotThenTheViewersThenTheKickOff) {
    fillRing(20, 219, 6000.0f, 20.0f, 3000.0f);
    rpSetKind(RP_KIND_0_GOAL);
    const Seen s = run();
    // Kind 0 only asks for the chain. The first step already turns it into the broadcast kind, so
    // 0 is not in the log.
    ASSERT_EQ(s.kinds, (std::vector<uint8_t>{RP_KIND_5_GOAL_BROADCAST, RP_KIND_8_GOAL_RANDOM, RP_KIND_9_GOAL_USER}));
    EXPECT_GE(s.shots[0], RP_SHOT_9_BROADCAST_WIDE);
    EXPECT_LE(s.shots[0], RP_SHOT_12_BROADCAST_CORNER);
    EXPECT_GE(s.shots[1], RP_SHOT_14_LOW_POST);
    EXPECT_LE(s.shots[1], RP_SHOT_19_GOAL_LINE);
    EXPECT_EQ(s.shots[2], 0) << "the viewer's replay starts on its first shot";
    EXPECT_EQ(s.frames[0], 200) << "the broadcast replay shows every recorded frame once";
    EXPECT_GT(s.frames[1], 1);
    EXPECT_EQ(s.frames[2], 200) << "nobody drives it: it plays on to the newest frame";
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_3_DRESS) << "the period's set-up runs again for the kick-off";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 0);
    EXPECT_EQ(filled(), 0) << "the ring starts afresh";
    EXPECT_EQ(rpRunning, 0);
    EXPECT_EQ(rpShowing, 0);
    EXPECT_EQ(mtReplayRecording, 0) << "recording stays off until a restart turns it on";
    EXPECT_FLOAT_EQ(mtBall->pos[0], 0.0f) << "the ball back on the centre spot";
}

TEST_F(GoalReplayTest, ASkippedBroadcastGoesStraightToTheViewersReplay) {
    fillRing(0, 149, 7000.0f, 15.0f, 0.0f);
    rpSetKind(RP_KIND_0_GOAL);
    const Seen s = run(RP_KIND_5_GOAL_BROADCAST);
    // Skipping the broadcast drops the random shot as well. Skipping the random shot, in the next
    // test, drops nothing more, because the viewer's replay follows it anyway.
    ASSERT_EQ(s.kinds, (std::vector<uint8_t>{RP_KIND_5_GOAL_BROADCAST, RP_KIND_9_GOAL_USER}));
    EXPECT_LT(s.frames[0], 30) << "skipped a few frames in";
    EXPECT_EQ(rpNextKind, uint32_t(RP_KIND_9_GOAL_USER));
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_3_DRESS);
}

TEST_F(GoalReplayTest, TheRandomShotReplayCanBeSkippedToo) {
    fillRing(0, 149, 7000.0f, 15.0f, 0.0f);
    rpSetKind(RP_KIND_0_GOAL);
    const Seen s = run(RP_KIND_8_GOAL_RANDOM);
    ASSERT_EQ(s.kinds, (std::vector<uint8_t>{RP_KIND_5_GOAL_BROADCAST, RP_KIND_8_GOAL_RANDOM, RP_KIND_9_GOAL_USER}));
    EXPECT_LT(s.frames[1], 30);
}

TEST_F(GoalReplayTest, TheChainKeepsTheRingAndItsCodingBetweenReplays) {
    fillRing(100, 299, 5000.0f, 10.0f, 0.0f);
    // Frame 150 is older than the newest, 299, so it holds a difference: -10 x 16 = -160.
    const ReplayFrame before = rpRing.frames[150];
    rpSetKind(RP_KIND_0_GOAL);
    // Up to the first replay's end: the ring is coded again, the write index back.
    int guard = 0;
    while (rpKind != RP_KIND_8_GOAL_RANDOM && guard++ < 1000) rpSituationStep();
    ASSERT_EQ(rpKind, RP_KIND_8_GOAL_RANDOM);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0) << "the next replay starts from its own first step";
    EXPECT_EQ(rpRunning, 1);
    EXPECT_EQ(rpCursor.frame, 0) << "the write index as the goal left it";
    // Showing a replay needs positions, and its end must turn them back. Frame 150 as a position
    // is 5000 + 50 x 10 = 5500; left like that, the next conversion would read it as a step of
    // 5500 / 16 = 343.75 units.
    EXPECT_EQ(rpRing.frames[150].ballX, before.ballX) << "a difference again";
    EXPECT_EQ(filled(), 200);
    EXPECT_EQ(mtReplayRecording, 0);
}

TEST_F(GoalReplayTest, AGoalWithNothingRecordedGoesStraightToTheKickOff) {
    fillRing(0, 0, 0.0f, 0.0f, 0.0f);
    // fillRing cannot make an empty ring, so its single frame is marked empty by hand.
    rpRing.frames[0].ballX = RP_EMPTY_X;
    mtBall->pos[0] = 13800.0f;  // in the net
    rpSetKind(RP_KIND_0_GOAL);
    const Seen s = run();
    for (uint8_t k : s.kinds) EXPECT_EQ(k, RP_KIND_0_GOAL) << "no replay of the chain plays";
    EXPECT_LE(s.steps, 2) << "the start finds nothing and the end follows";
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_3_DRESS);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 0.0f);
}

TEST_F(GoalReplayTest, AnIncidentsReplayIsNotTakenForTheGoals) {
    fillRing(0, 99, 0.0f, 10.0f, 0.0f);
    rpSetKind(RP_KIND_0_GOAL);
    // The two words are the situation and the step to go back to. They decide even though the kind
    // still reads as a goal's and the ring has frames to show.
    mtReplayReturn[0] = SIT_12_FOUL_STOPPAGE;
    mtReplayReturn[1] = 2;
    rpSituationStep();
    EXPECT_EQ(rpRunning, 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_12_FOUL_STOPPAGE);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    // After a goal's chain the kind byte reads 9: an incident is still the incident's.
    fillRing(0, 99, 0.0f, 10.0f, 0.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    rpSetKind(RP_KIND_9_GOAL_USER);
    mtReplayReturn[0] = SIT_2_FREE_KICK;
    // A step of 0 is a valid return: the situation word alone marks the replay as an incident's.
    mtReplayReturn[1] = 0;
    rpSituationStep();
    EXPECT_EQ(rpRunning, 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_2_FREE_KICK);
}

TEST_F(GoalReplayTest, OutsideTheHalvesTheLineUpComesBackForTheRestart) {
    struct Case {
        uint8_t period;
        uint32_t mode;
        uint8_t option;  // extra time by option in the plain modes
        // The rule behind the table: the line-up comes back only in periods 2 and 3, and then if
        // the option is on or the mode is not a plain one. So {2, 8, 0} takes the set-up, while
        // {2, 8, 1} and {2, 3, 0} take the line-up.
        bool lineUp;     // the line-up back and the kick-off at once, not the period's set-up
    } const cases[] = {
        {0, 3, 1, false}, {1, 5, 1, false},  // the halves, whatever the mode
        {2, 8, 0, false}, {3, 14, 0, false}, {2, 0, 0, false},  // extra time of the plain modes, option off
        {2, 8, 1, true}, {3, 1, 1, true},   // the option on
        {2, 3, 0, true}, {3, 5, 0, true},   // other modes
    };
    for (const Case& c : cases) {
        // The case before has ended in another stage or situation, and run would return at once
        // without these two lines.
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
        mtPeriod = c.period;
        mtGameModeWord = c.mode;
        ExtraPeriodOption = c.option;
        // Filled for each case, since the chain before ended by emptying the ring. Its 60 frames
        // leave room for the skip, which waits for more than 20.
        fillRing(0, 59, 6000.0f, 10.0f, 0.0f);
        // Cleared so that the overlay bit read below was set by this case and not by the one
        // before.
        mtHudClearAll();
        rpSetKind(RP_KIND_0_GOAL);
        const Seen s = run(RP_KIND_5_GOAL_BROADCAST);
        const char* what = c.lineUp ? "line-up" : "set-up";
        // The kick-off's own restart shows the overlay when it begins; the period's set-up shows it at once.
        EXPECT_EQ(mtHudGetBit(0, 1), c.lineUp ? 0 : 1) << int(c.period) << " " << c.mode << " " << what;
        EXPECT_EQ(s.kinds.back(), RP_KIND_9_GOAL_USER) << int(c.period) << " " << c.mode << " " << what;
        EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), c.lineUp ? STAGE_4_IN_PLAY : STAGE_3_DRESS)
            << int(c.period) << " " << c.mode << " " << what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.lineUp ? SIT_10_SCRIPTED_RESTART : 0)
            << int(c.period) << " " << c.mode << " " << what;
    }
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    // Period 2 in mode 3 with the option off: one of the line-up cases of the table, now checked
    // for the places themselves.
    ExtraPeriodOption = 0;
    mtPeriod = 2;
    mtGameModeWord = 3;
    fillRing(0, 99, 6000.0f, 10.0f, 0.0f);
    mtPersons[3].pos[0] = 1200.0f;
    mtPersons[3].pos[2] = -800.0f;
    mtPersons[3].facing = 0x4000;
    mtPersons[1].pos[0] = -13000.0f;
    mtBall->pos[0] = 50.0f;
    mtBall->pos[2] = 60.0f;
    rpSetKind(RP_KIND_0_GOAL);
    rpSituationStep();  // the start saves the line-up
    ASSERT_EQ(rpKind, RP_KIND_5_GOAL_BROADCAST);
    // Moved after the save, so the end has to undo it: person 3 must return from 9999 to 1200 and
    // the ball from the net to (50, 60). Person 1 is a keeper, is left out of the line-up, and so
    // stays at 7777.
    mtPersons[3].pos[0] = 9999.0f;
    mtPersons[1].pos[0] = 7777.0f;
    mtBall->pos[0] = 13800.0f;  // in the net
    mtBall->pos[1] = -300.0f;
    mtBall->pos[2] = 400.0f;
    const Seen s = run(RP_KIND_5_GOAL_BROADCAST);
    EXPECT_EQ(s.kinds.back(), RP_KIND_9_GOAL_USER);
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART);
    EXPECT_FLOAT_EQ(mtPersons[3].pos[0], 1200.0f);
    EXPECT_FLOAT_EQ(mtPersons[3].pos[2], -800.0f);
    EXPECT_EQ(mtPersons[3].facing, 0x4000);
    EXPECT_FLOAT_EQ(mtPersons[1].pos[0], 7777.0f) << "the keepers keep their places";
    EXPECT_FLOAT_EQ(mtBall->pos[0], 50.0f) << "the ball where it stood when the replays began";
    EXPECT_FLOAT_EQ(mtBall->pos[1], -28.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[2], 60.0f);
    EXPECT_EQ(CameraYaw, 16384);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
}

TEST_F(GoalReplayTest, TheInstantReplaysViewerIsThePadThatPaused) {
    rpSetKind(RP_KIND_7_INSTANT);
    struct Case {
        uint8_t pausePad, viewer;
    } const cases[] = {{0, 0}, {3, 3}, {7, 7}, {8, 0}, {255, 0}};
    // Pads 0, 3 and 7 are taken as they are. 8 and 255 lie outside the range and fall back to pad
    // 0.
    for (const Case& c : cases) {
        rpPausePad = c.pausePad;
        EXPECT_EQ(rpGetViewerPad(), c.viewer) << int(c.pausePad);
    }
}


// Play between whole units, recorded by the real recorder: the ring holds
// it truncated, and what play left must come back exactly.
struct RecordedPlay {
    // The persons and the ball are pointed at these members, so the object must live until the
    // last step and check are done. The copies below hold nothing until record() has run, and it
    // should run once only, as it also saves the ball's model for the destructor.
    MotionCtrl ctrl[MT_PERSONS]{};
    ObjModel model{};
    ObjModel* savedModel = nullptr;
    PersonRecord persons[MT_PERSONS];
    MotionCtrl ctrls[MT_PERSONS];
    BallRecord ball;
    uint16_t writeFrame = 0;

    void record() {
        model.drawn = 1;
        savedModel = mtBall->model;
        mtBall->model = &model;
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &ctrl[i];
            ctrl[i].active = 1;
            ctrl[i].blendWeight = 1.0f;
        }
        rpResetRing();
        // Comes after the reset, which turns recording off.
        mtReplayRecording = 1;
        // Open play at step 2 is the place the instant replay's test expects to be returned to.
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtSetSeqState(SEQ_2_STEP, 2);
        for (int k = 0; k < 40; k++) {
            for (int i = 0; i < MT_PERSONS; i++) {
                // The fractions are what the test rests on. Person 1 ends at x = 100.37 + 3.3 x 39
                // = 229.07, which the ring keeps as 229, so giving back the ring's last frame
                // instead of a saved copy would fail the comparison.
                mtPersons[i].pos[0] = 100.37f * float(i) + 3.3f * float(k);
                mtPersons[i].pos[2] = -50.6f + float(k) * 0.7f;
                mtPersons[i].facing = uint16_t(1000 * i + k);
                ctrl[i].motionId = MotionId(200 + (k + i) % 7);
                ctrl[i].frame = float(k) + 0.4f;
            }
            mtBall->pos[0] = 13.9f * float(k);
            // The previous position trails by one step: at the last one the ball is at 542.1 and
            // prevPos at 528.2.
            mtBall->prevPos[0] = 13.9f * float(k - 1);
            model.quat[3] = 1.0f;
            rpRecordFrame();
        }
        // Taken after the last recorded step and before any replay step, so the copies are play
        // exactly as it stood when the replay began.
        std::memcpy(persons, mtPersons, sizeof persons);
        std::memcpy(ctrls, ctrl, sizeof ctrls);
        std::memcpy(&ball, mtBall, sizeof ball);
        // 40 steps from a fresh ring leave the write frame at 40.
        writeFrame = rpCursor.frame;
        // Only now does the situation become replay, at its first step, so that run can start from
        // here.
        mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
        mtSetSeqState(SEQ_2_STEP, 0);
    }
    void expectPerson(int i, const char* what) const {
        // Compared for exact equality, not within a tolerance, because a truncated or blended
        // value close to the right one must fail.
        for (int a = 0; a < 3; a++) EXPECT_EQ(mtPersons[i].pos[a], persons[i].pos[a]) << what << " " << i << " axis " << a;
        EXPECT_EQ(mtPersons[i].facing, persons[i].facing) << what << " " << i;
        EXPECT_EQ(ctrl[i].motionId, ctrls[i].motionId) << what << " " << i;
        EXPECT_EQ(ctrl[i].frame, ctrls[i].frame) << what << " " << i;
        EXPECT_EQ(ctrl[i].blendWeight, ctrls[i].blendWeight) << what << " " << i;
    }
    ~RecordedPlay() {
        // The ball and the persons are globals. Both are detached here, before model and ctrl are
        // destroyed with this object.
        mtBall->model = savedModel;
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
        mtReplayRecording = 0;
    }
};

TEST_F(GoalReplayTest, TheInstantReplayGivesPlayBackExactlyAsItLeftIt) {
    // A local of the test body, so its destructor runs before the fixture's TearDown resets the
    // persons.
    RecordedPlay play;
    play.record();
    rpSetKind(RP_KIND_7_INSTANT);
    const Seen s = run();
    // The instant replay stands alone: no other kind follows it.
    ASSERT_EQ(s.kinds.size(), 1u);
    EXPECT_GT(s.frames[0], 30) << "the replay was shown";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    // Differs from the goal's chain, which ends with recording off and an empty ring. Here play
    // goes on from the same write frame.
    EXPECT_EQ(mtReplayRecording, 1) << "recording goes on";
    EXPECT_EQ(rpCursor.frame, play.writeFrame) << "on the same ring";
    for (int i = 0; i < MT_PERSONS; i++) play.expectPerson(i, "person");
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(mtBall->pos[a], play.ball.pos[a]) << a;
        EXPECT_EQ(mtBall->prevPos[a], play.ball.prevPos[a]) << a;
    }
    EXPECT_EQ(mtBall->touchKind, play.ball.touchKind);
}

// The goal's three replays end with the persons given back as play left them
// when the first began, not the ring's truncated last frame: in the halves
// every one of them (the period's set-up places them from there), outside
// them the keepers, whom the line-up leaves where they stood.
TEST_F(GoalReplayTest, TheGoalsReplaysGivePlayBackExactlyAsItLeftIt) {
    struct Case {
        uint8_t period;
        uint32_t mode;
        bool lineUp;
    } const cases[] = {{0, 0, false}, {1, 3, false}, {2, 3, true}};
    for (const Case& c : cases) {
        // Only the stage needs putting back for the next case, since record() sets the situation
        // and the step itself.
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtPeriod = c.period;
        mtGameModeWord = c.mode;
        // Made anew for each case, so controllers and model start zeroed and the previous case's
        // pointers have been taken down.
        RecordedPlay play;
        play.record();
        rpSetKind(RP_KIND_0_GOAL);
        const Seen s = run();
        const char* what = c.lineUp ? "line-up" : "set-up";
        // All three replays must run, as each moves the persons again and the last must still give
        // back what was saved before the first.
        ASSERT_EQ(s.kinds.size(), 3u) << what;
        EXPECT_GT(s.frames[0], 30) << what << ": the broadcast replay was shown";
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.lineUp ? SIT_10_SCRIPTED_RESTART : 0) << what;
        for (int i = 0; i < MT_PERSONS; i++)
            if (!c.lineUp || mtIsKeeperIndex(i)) play.expectPerson(i, what);
    }
}

}  // namespace
