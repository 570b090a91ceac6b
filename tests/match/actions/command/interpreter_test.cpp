// The command interpreter: by mode, command and the person's situation, the
// action state and step it leaves and whether it took the frame.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/actions/command/command.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/dribble/moves.h"
#include "match/actions/basic/geometry.h"  // SideBallOrder
#include "match/actions/command/bufferedkick.h"
#include "match/actions/pass/pass.h"
#include "match/actions/command/statecalls.h"
#include "match/ai/touchcmd.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/runoff.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamkey.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/chasecalls.h"
#include "match/core/match.h"
#include "support/freshreach.h"
#include "support/oneperson.h"

namespace {

// Motions that get a header from the fixture. A case may play other ids, such as 46, 52 or 923,
// but header() can only change ids listed here and reports a failure for the rest. SetUp, TearDown
// and header() all walk this table by index, so a new id needs no other change.
constexpr uint16_t kMotionIds[] = {0,   1,   17,  30,  40,  47,  106, 111, 371, 554,
                                   692, 799, 837, 838, 839, 843, 845, 850, 878};
// The same three values go into each header, so the frame limits in the rows can be worked out:
// twice the end frame is 40, and twice the event frame plus 4 is 24. A row that needs another
// value changes its header after SetUp.
constexpr uint8_t kSectionStart = 5, kEndFrame = 20, kEventFrame = 10;
// Length given to the motions by SetUp. The rows for motion 878 measure back from it: 120 - 12 =
// 108 is the first frame that hands over, 107 is still too early.
constexpr uint16_t kMotionFrames = 120;

// The turn and the buffered kick answer as a case says, and count their calls.
int turnAnswer, turnCalls, kickAnswer;
// Counting the calls separates a turn that was asked for and refused from one that was not asked
// for at all; both leave the same answer of 0.
int fakeTurn(int) {
    turnCalls++;
    return turnAnswer;
}
// It answers without starting anything or clearing the buffer. Rows with a kick that starts
// therefore expect the result 1 with the old state, the old step and the old resumeState still in
// place.
int fakeBufferedKick(int) { return kickAnswer; }
// The first-time ball action a shot command offers: the code a case gives
// (the state it entered, 10 for the shot request, -1 for none).
int8_t firstTimeAnswer;
// The code is returned but no state is entered here. That is why rows described as "a state
// already entered" expect the person's state to be unchanged: entering it is the real action's
// part, and the interpreter must then leave it alone.
int8_t fakeFirstTime(int, uint8_t) { return firstTimeAnswer; }

// Fixture around person 5, reached through p with his controller in motion. The tests call SetUp
// again inside their loops to get a fresh person for each row, so whatever a case changes must be
// put back by this SetUp, by the base one or by the test itself; otherwise it leaks into the next
// row.
class Interpreter : public OnePersonTest {
protected:
    // The motion bank gets raw pointers into this array, which dies with the fixture. TearDown has
    // to take the pointers out of the bank before that.
    MotionHeader headers[sizeof kMotionIds / sizeof kMotionIds[0]]{};

    // The base set-up comes first because the lines below overwrite parts of the person, ball and
    // motion. The result is a neutral case: open play, a loose ball 1000 ahead of a computer
    // player, nothing buffered, no direction and no opponent near.
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        padSettingsReset();
        padCommandReset();
        plPadControlReset();
        turnAnswer = turnCalls = kickAnswer = 0;
        // The reset has to come before the three assignments, or it would take the fakes out
        // again. The tests that need more answers replace further entries after this SetUp has
        // run.
        actInterpreterCallsReset();
        actInterpreterCalls.tryBallTurn = fakeTurn;
        actInterpreterCalls.prepareBufferedKick = fakeBufferedKick;
        actInterpreterCalls.chooseFirstTimeAction = fakeFirstTime;
        // -1 means that no first-time action is offered. Any value from 0 up would be taken as a
        // code, so 0 would not do as the neutral setting.
        firstTimeAnswer = -1;
        actMoveGesturesReset();
        KeeperReleaseKind = 0;
        // 255 marks an empty place in a side's active pair. With nobody in it, person 5 is not the
        // selected player unless a row puts him there, and no opposing active person is set until
        // opponentAt names one.
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        allMotionFrames(kMotionFrames);
        for (size_t i = 0; i < sizeof kMotionIds / sizeof kMotionIds[0]; i++) {
            // Clearing the whole header drops what an earlier row wrote, such as followId,
            // keepMirror or another section start. It also leaves followId at 0, so a motion that
            // ends chains into motion 0 unless the row sets something else.
            headers[i] = MotionHeader{};
            headers[i].sectionStart = kSectionStart;
            headers[i].spare3 = kEndFrame;
            headers[i].eventFrame = kEventFrame;
            sysMotionBankPtr->headers[kMotionIds[i]] = &headers[i];
        }
        attachPerson();
        // 2 is a computer player. Rows set 0 for a pad-driven one and 1 for a player whose
        // treatment depends on whether he is the selected one of his side.
        p->controlByte = 2;
        p->controllerSlot = PAD_SLOT_COMPUTER;
        p->formationPos = 5;
        // This is the 255 that the tables give as wantResume when no kick is buffered.
        p->resumeState = MT_RESUME_NONE;
        // Person at -2000 and ball at -1000 make a distance of 1000, stored both squared and plain
        // below. These are separate fields that do not follow the positions, so a row can change
        // just the one its rule reads, for example ballDist alone.
        p->pos[0] = -2000.0f;
        p->distSqToBall = 1000u * 1000u;
        p->ballDist = 1000;
        mtBall->pos[0] = -1000.0f;
        // The other side stands far off: the loose ball is his unless a case
        // brings an opponent near. The ball-winning gate sees it so: he meets
        // the ball where it lies in 10 frames, the other side's first (12) in 60.
        for (int i = 12; i <= 22; i++) {
            mtPersons[i].pos[0] = 12000.0f;
            mtPersons[i].distSqToBall = 14000u * 14000u;
        }
        // Old enough for the rules that wait for the ball to have been in play for some frames.
        // Rows about a fresh ball lower it to a FrameStepTable entry, to one less than that, or to
        // 0.
        BallTouchTimer = 64.0f;
        // Motion 1 at frame 10 is the motion the rows start from. A row that calls ended() without
        // play() ends motion 1, so it sets up the follow-on motion through header(1).
        play(1, 10.0f);
        motion.active = 1;  // on the pitch
        mtBall->meetX = mtBall->pos[0];
        mtBall->meetY = mtBall->pos[1];
        mtBall->meetZ = mtBall->pos[2];
        // taiSaveReachRecord takes its figures from the ball's meet fields, so each value must be
        // written before its save: 10 frames go to person 5, then 60 to person 12. Swapping a
        // write and a save would give both persons the same time and change who wins the loose
        // ball.
        mtBall->meetFrames = 10;
        taiSaveReachRecord(5);
        mtBall->meetFrames = 60;
        taiSaveReachRecord(12);
    }
    // Undoes what would outlast the fixture: the replaced calls, the forced busy mark of person 1
    // and the header pointers. It may run more than once per test, since some loops call it after
    // each row and the framework calls it again at the end, so each step must bear repeating.
    void TearDown() override {
        actInterpreterCallsReset();
        taiBusyForced[1] = 0;
        for (uint16_t id : kMotionIds) sysMotionBankPtr->headers[id] = nullptr;
        OnePersonTest::TearDown();
    }
    // Gives a row write access to the header of one motion. For an id outside the table it records
    // a failure and returns the first header, so the test goes on and fails with a message instead
    // of using a null pointer.
    MotionHeader& header(uint16_t id) {
        for (size_t i = 0; i < sizeof kMotionIds / sizeof kMotionIds[0]; i++)
            if (kMotionIds[i] == id) return headers[i];
        ADD_FAILURE() << "no header for motion " << id;
        return headers[0];
    }
    // The motion playing at the frame, neither just started nor ended.
    void play(uint16_t id, float frame) {
        // The motion is started first and the fields are set afterwards, because they have to
        // replace what the start left in them. The cleared change mark and a play count of 1
        // describe a motion in mid-play, so the rules for a motion's first frame or its end do not
        // answer by accident.
        sysMotionStart(&motion, id, 0);
        motion.frame = frame;
        motion.changed = 0;
        motion.playCount = 1;
    }
    // Only the play count changes. The motion id stays, and the interpreter still finds the
    // follow-on motion through that id's header.
    void ended() { motion.playCount = MOTION_ENDED; }
    // Having the ball at his feet without owning it. Many modes treat the two differently: in mode
    // 11 the holder goes to run step 18, while the owner runs off with step 55.
    void holder() { BallHolder = 5; }
    void owner() { BallHolder = BallOwner = 5; }
    // A pad direction along angle 0. With a full turn of 65536, this is also the direction of the
    // goal he attacks, which is why the turn-button rows measure his facing from 0.
    static void padDir() { ForcedDirCode = taiAngleToPadDir(0); }
    // The opposing active person at a squared distance.
    void opponentAt(uint32_t dist2) {
        // Person 15 becomes the first of the other side's active pair, and the distance is written
        // as a square. Limits in the rows are therefore squares as well: 65536 is 256 away and
        // 65537 is already beyond it.
        taiSideActivePair[1][0] = 15;
        p->distTo[15] = dist2;
    }
    // Command words that make the reader answer the code (the person may
    // play the ball: it holds it, or nobody does and no opponent is nearer).
    void command(uint8_t code) {
        // Writes button words, not the code itself, so the real command reader takes part in each
        // row. The tables call it before the row's situation, which may then change or extend what
        // is set here.
        switch (code) {
        case 0: break;  // no command words
        case 3: p->heldWord = CMD_DASH; break;
        // Codes 4 and 10 come from the same shot button. What makes it a 4 is the ball's place: at
        // x 500 the reader gives 4, while at the fixture's -1000 it gives 10.
        case 4: p->commandWord = CMD_SHOOT; mtBall->pos[0] = 500.0f; break;
        case 10: p->commandWord = CMD_SHOOT; break;
        case 5: p->commandWord = CMD_KICK5; break;
        case 6: p->commandWord = CMD_KICK6; break;
        // Codes 8 and 9 share one button too. A target person makes it the pass 8; the stick aim
        // held with it makes it 9.
        case 8: p->commandWord = CMD_KICK9; p->targetPerson = 7; break;
        case 9: p->commandWord = CMD_KICK9; p->heldWord = CMD_STICK_AIM; break;
        case 15: p->heldWord = CMD_CALL; break;
        default:
            // Any other code: the special ball actions answer it.
            p->heldWord = CMD_DASH | CMD_TURN;
            // With dash and turn held, a shot press is offered to the first-time actions, and the
            // fake then returns the wanted code. In modes 7, 11, 17, 18 and 20 this held pair
            // means the run-off instead, so a table for those modes has to produce such codes in
            // another way.
            p->commandWord = CMD_SHOOT;
            firstTimeAnswer = int8_t(code);
            break;
        }
    }
};

// One case: where the person starts, what he is told and what must come out. The expected values
// are complete, so a row also shows what must not change, such as a buffer that stays filled.
struct Row {
    const char* name;
    // The mode to dispatch, the action state the person starts in, and the code handed to
    // command(). The state is set directly, without the state's own entry code.
    uint8_t mode, state, code;
    // Runs after the state, step and command have been set, so it can override any of them.
    std::function<void()> situation;
    // The result is 1 when the command took the frame. It is independent of the state: some rows
    // expect 0 although the state has changed, others 1 with the state untouched.
    uint8_t result, wantState;
    uint16_t wantStep;
    // The kick state waiting in the buffer afterwards, 255 for none.
    uint8_t wantResume;
};

// Covers modes 0 to 12 with one dispatch per row. Rows that belong together differ in one value on
// either side of a limit, so a changed comparison, such as "at" against "above", makes exactly one
// of them fail.
TEST_F(Interpreter, ModesByCommandAndSituation) {
    const auto none = [] {};
    const Row rows[] = {
        // The entry guard.
        {"state 20 takes no command", 0, 20, 4, none, 0, 20, 0, 255},
        {"state 16 outside open play takes none", 1, 16, 4, [] { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 0, 16, 0, 255},
        {"state 16 in open play reads it", 1, 16, 4, none, 1, 4, 0, 255},
        // Mode 0: stopped with the ball.
        {"0: a kick request is taken", 0, 0, 4, none, 1, 4, 0, 255},
        {"0: a call for the ball is taken", 0, 0, 15, none, 1, 15, 0, 255},
        {"0: 36 is a state already entered", 0, 0, 36, none, 1, 0, 0, 255},
        {"0: 40 goes on, nobody controls him: to position", 0, 0, 40, none, 1, 7, 0, 255},
        {"0: dash of the owner runs off", 0, 0, 3, [this] { owner(); }, 1, 1, 55, 255},
        {"0: dash with a countdown and a direction: run", 0, 0, 3,
         [this] {
             // Compared with the row above, only the running countdown and the direction are new.
             // They turn the owner's run-off at step 55 into a plain run from step 0.
             owner();
             p->stateTimer = 3;
             padDir();
         },
         1, 1, 0, 255},
        {"0: dash with a countdown, no direction: holder waits", 0, 0, 3,
         [this] {
             holder();
             p->stateTimer = 3;
         },
         0, 0, 0, 255},
        {"0: turn button facing the goal within 23/256: nothing to do", 0, 0, 0,
         [this] {
             holder();
             p->heldWord = CMD_TURN;
             // 23 * 256 is 5888 of 65536, about 32 degrees off the goal, and the press is answered
             // with nothing to do. One step more, 24 * 256 or 33.75 degrees, makes the next row
             // act.
             p->facing = 23 * 256;
         },
         1, 0, 0, 255},
        {"0: turn button 24/256 off: the owner taps the ball", 0, 0, 0,
         [this] {
             owner();
             p->heldWord = CMD_TURN;
             p->facing = 24 * 256;
         },
         1, 0, 6, 255},
        {"0: turn button 24/256 off: a turn with the ball first", 0, 0, 0,
         [this] {
             owner();
             p->heldWord = CMD_TURN;
             p->facing = 24 * 256;
             // The turn with the ball is asked before the tap. When it answers, the step stays 0;
             // the same facing without that answer ends in the tap and step 6.
             turnAnswer = 1;
         },
         1, 0, 0, 255},
        {"0: turn button 96/256 off: run", 0, 0, 0,
         [this] {
             holder();
             p->heldWord = CMD_TURN;
             // 96 * 256 is 24576, or 135 degrees. That far off the goal neither the tap nor the
             // turn answers here, and the person simply starts to run.
             p->facing = 96 * 256;
         },
         1, 1, 0, 255},
        {"0: the holder without turn button or direction waits", 0, 0, 0, [this] { holder(); }, 0, 0, 0, 255},
        {"0: a requested feint starts the dribble move", 0, 0, 0,
         [this] {
             holder();
             p->stateWordA = MOVE_REQ_FEINT_0;
         },
         1, 64, 0, 255},
        {"0: a direction during motion 111: motion 106 and the run step 72", 0, 0, 0,
         [this] {
             holder();
             padDir();
             play(111, 10);
         },
         1, 1, 72, 255},
        {"0: a direction for the owner: run off", 0, 0, 0,
         [this] {
             owner();
             padDir();
         },
         1, 1, 55, 255},
        {"0: the holder 127 from the ball runs off", 0, 0, 0,
         [this] {
             holder();
             padDir();
             // 127 and 128 are the two sides of the limit for a holder with a direction: nearer he
             // runs off with the ball at step 55, from 128 on he starts a plain run at step 0.
             p->ballDist = 127;
         },
         1, 1, 55, 255},
        {"0: the holder 128 from the ball stands and runs", 0, 0, 0,
         [this] {
             holder();
             padDir();
             p->ballDist = 128;
         },
         1, 1, 0, 255},
        {"0: a dribble touch in the air above 384: wait", 0, 0, 0,
         [this] {
             holder();
             padDir();
             mtBall->touchKind = 5;
             // Heights are negative upwards, so -385 is just above 384. The distance of 168 lies
             // past the run-off limit of 128, so it is the high ball that makes him wait and not
             // the short distance.
             mtBall->predY[0] = -385.0f;
             p->ballDist = 168;
         },
         0, 0, 0, 255},
        {"0: a selected player without the ball and no direction", 0, 0, 0,
         [this] {
             p->controlByte = 1;
             // Control byte 1 alone is not enough; being first in his side's active pair makes him
             // the selected player. Without a direction he then has nothing to do.
             taiSideActivePair[0][0] = 5;
         },
         0, 0, 0, 255},
        // Mode 1: the run.
        {"1: dash at the fast-run speed: state 3", 1, 1, 3, [this] { p->runSpeed = 4352; }, 1, 3, 0, 255},
        {"1: dash below it: nothing", 1, 1, 3, [this] { p->runSpeed = 4351; }, 0, 1, 0, 255},
        {"1: tiredness lowers the threshold", 1, 1, 3,
         [this] {
             // The fast-run threshold is 4352 in the rows above. With a tiredness of 10, a speed
             // of 4232 is already enough, 120 less.
             p->tiredness = 10;
             p->runSpeed = 4232;
         },
         1, 3, 0, 255},
        {"1: a pass request is taken", 1, 1, 5, none, 1, 5, 0, 255},
        {"1: 36 becomes state 5", 1, 1, 36, none, 1, 5, 0, 255},
        {"1: 38 becomes state 5", 1, 1, 38, none, 1, 5, 0, 255},
        {"1: 37 is a state already entered", 1, 1, 37, none, 1, 1, 0, 255},
        {"1: a buffered kick that starts", 1, 1, 0,
         [this] {
             p->resumeState = ACT_4_SHOT;
             // The fake reports a start, so the frame is taken, but state 1 and the buffered 4
             // remain because nothing was really started.
             kickAnswer = 1;
         },
         1, 1, 0, 4},
        {"1: the pad-driven player in the box under a high free ball", 1, 1, 0,
         [this] {
             p->controlByte = 0;
             p->controllerSlot = 0;
             // Three things must hold together: a place beyond the area's front line at 9241, a
             // ball 384 or higher, and a touch kind that counts. The three rows after this break
             // one each and fall back to step 24, where a person without the ball stops.
             p->pos[0] = 9300.0f;
             mtBall->predY[0] = -384.0f;
             mtBall->touchKind = 2;
         },
         1, 1, 32, 255},
        {"1: ... a ball of kind 11 does not count", 1, 1, 0,
         [this] {
             p->controlByte = 0;
             p->controllerSlot = 0;
             // Still well inside the area and with the same high ball. Only the touch kind differs
             // from the row above, so it alone accounts for step 24 instead of 32.
             p->pos[0] = 9300.0f;
             mtBall->predY[0] = -384.0f;
             mtBall->touchKind = 11;
         },
         1, 1, 24, 255},
        {"1: ... nor a ball at 383", 1, 1, 0,
         [this] {
             p->controlByte = 0;
             p->controllerSlot = 0;
             p->pos[0] = 9300.0f;
             mtBall->predY[0] = -383.0f;
         },
         1, 1, 24, 255},
        {"1: ... nor at the area's front line", 1, 1, 0,
         [this] {
             p->controlByte = 0;
             p->controllerSlot = 0;
             // Exactly on the line is not inside. The ball is higher than needed here, at 400, so
             // the place is the only condition that fails.
             p->pos[0] = 9241.0f;
             mtBall->predY[0] = -400.0f;
         },
         1, 1, 24, 255},
        {"1: a direction: the turn with the ball answers", 1, 1, 0,
         [this] {
             padDir();
             // The answer is 1 and the state stays 1, since the turn itself is a fake. The next
             // row gives the same direction without the turn's answer and gets 0.
             turnAnswer = 1;
         },
         1, 1, 0, 255},
        {"1: a direction without a turn", 1, 1, 0, [this] { padDir(); }, 0, 1, 0, 255},
        {"1: while the direction countdown runs", 1, 1, 0, [this] { p->timerA = 1; }, 0, 1, 0, 255},
        {"1: the holder with no owner", 1, 1, 0, [this] { holder(); }, 0, 1, 0, 255},
        {"1: the owner goes to step 24", 1, 1, 0, [this] { owner(); }, 1, 1, 24, 255},
        {"1: anyone else stops", 1, 1, 0, none, 1, 1, 24, 255},
        // Mode 3: may end in a stumble.
        {"3: a kick is buffered", 3, 2, 4, none, 0, 2, 0, 4},
        {"3: a pass is buffered", 3, 12, 8, none, 0, 12, 0, 8},
        {"3: with a kick buffered nothing more is read", 3, 2, 5, [this] { p->resumeState = ACT_9_CROSS; }, 0, 2, 0, 9},
        {"3: a call for the ball is not buffered", 3, 2, 15, none, 0, 2, 0, 255},
        // Mode 4: the fast run.
        {"4: a kick is taken", 4, 3, 9, none, 1, 9, 0, 255},
        {"4: 40 is already entered here", 4, 3, 40, none, 1, 3, 0, 255},
        {"4: the holder's requested feint starts the dribble move", 4, 3, 0,
         [this] {
             holder();
             p->stateWordA = MOVE_REQ_FEINT_1;
         },
         1, 64, 0, 255},
        {"4: without the ball nothing", 4, 3, 0, [this] { p->stateWordA = MOVE_REQ_FEINT_1; }, 0, 3, 0, 255},
        // Mode 5: state 14 after a take or a catch.
        {"5: the holder at frame 16 near the opponent hands over to state 0", 5, 14, 0,
         [this] {
             holder();
             // Frame 16 and a squared distance of 65536, that is 256, are both just good enough
             // for the hand-over to state 0 at step 2. The next two rows miss by one frame and by
             // one unit of the square.
             play(40, 16);
             opponentAt(65536);
         },
         1, 0, 2, 255},
        {"5: ... not at frame 15", 5, 14, 0,
         [this] {
             holder();
             play(40, 15);
             opponentAt(65536);
         },
         0, 14, 0, 255},
        {"5: ... not 257 from the opponent", 5, 14, 0,
         [this] {
             holder();
             play(40, 16);
             opponentAt(65537);
         },
         0, 14, 0, 255},
        {"5: a buffered kick blocks the hand-over", 5, 14, 5,
         [this] {
             // Conditions as in the hand-over row, but the command gives a kick. It is put into
             // the buffer first, and a filled buffer then keeps him in state 14.
             holder();
             play(40, 16);
             opponentAt(65536);
         },
         0, 14, 0, 5},
        {"5: the motion ended: the holder stands in state 0", 5, 14, 0,
         [this] {
             holder();
             ended();
         },
         1, 0, 0, 255},
        {"5: the motion ended: anyone else receives", 5, 14, 0, [this] { ended(); }, 1, 27, 0, 255},
        {"5: the motion ended with a pass buffered: back to it", 5, 14, 0,
         [this] {
             ended();
             // On the way back the buffer is emptied and state 8 is entered at step 8, not at its
             // beginning.
             p->resumeState = ACT_8_PASS;
         },
         1, 8, 8, 255},
        {"5: the keeper's automatic throw-out", 5, 14, 0,
         [this] {
             // The throw-out needs the keeper's motion at frame 19 or later and a previous touch
             // of kind 12. At frame 18, two rows on, the same ball gives nothing.
             play(799, 19);
             mtBall->prevTouchKinds[0] = 12;
         },
         1, 0, 0, 255},
        {"5: the throw-out as a turn keeps a buffered pass", 5, 14, 0,
         [this] {
             play(840, 19);
             mtBall->prevTouchKinds[0] = 12;
             // With the turn answering, state 14 stays and a pass, code 5, is left in the buffer
             // to be played afterwards. Without the turn the row above goes straight to state 0.
             turnAnswer = 1;
         },
         1, 14, 0, 5},
        {"5: no throw-out at frame 18", 5, 14, 0,
         [this] {
             play(799, 18);
             mtBall->prevTouchKinds[0] = 12;
         },
         0, 14, 0, 255},
        {"5: motion 850 with a direction and no turn: run step 55", 5, 14, 0,
         [this] {
             // The run at step 55 is entered although the answer is 0. The caller may go on with
             // the frame, so the result must not be read as "nothing happened".
             play(850, 23);
             padDir();
         },
         0, 1, 55, 255},
        {"5: motion 850 with a buffered kick resumes it", 5, 14, 0,
         [this] {
             play(850, 23);
             // The buffered kick comes before the direction branch of motion 850: state 6 is
             // entered at its step 3 and the frame is taken.
             p->resumeState = ACT_6_KICK_OTHER_KIND;
         },
         1, 6, 3, 255},
        // Mode 6: state 14, later steps.
        {"6: turn 837 past frame 34 runs on", 6, 14, 0, [this] { play(837, 35); }, 1, 1, 0, 255},
        {"6: ... not at 34", 6, 14, 0, [this] { play(837, 34); }, 0, 14, 0, 255},
        {"6: turn 845 from frame 28", 6, 14, 0, [this] { play(845, 28); }, 1, 1, 0, 255},
        {"6: motion 878 at its length - 12 hands over", 6, 14, 0,
         [this] {
             holder();
             // 120 - 12 is frame 108. This motion is measured back from its end, motion 371 from
             // twice its end frame, and other motions from the fixed frame 22.
             play(878, kMotionFrames - 12);
             opponentAt(65536);
         },
         1, 0, 2, 255},
        {"6: ... not one frame before", 6, 14, 0,
         [this] {
             holder();
             play(878, kMotionFrames - 13);
             opponentAt(65536);
         },
         0, 14, 0, 255},
        {"6: motion 371 at twice its end frame hands over", 6, 14, 0,
         [this] {
             holder();
             // Twice the header's end frame, so 40 with the fixture's value of 20.
             play(371, 2 * kEndFrame);
             opponentAt(65536);
         },
         1, 0, 2, 255},
        {"6: motion 838 never hands over", 6, 14, 0,
         [this] {
             holder();
             // The holder, the opponent's distance and a late frame would all allow the hand-over.
             // The motion id alone rules it out.
             play(838, 60);
             opponentAt(65536);
         },
         0, 14, 0, 255},
        {"6: another motion from frame 22", 6, 14, 0,
         [this] {
             holder();
             play(40, 22);
             opponentAt(65536);
         },
         1, 0, 2, 255},
        {"6: ... not at 21", 6, 14, 0,
         [this] {
             holder();
             play(40, 21);
             opponentAt(65536);
         },
         0, 14, 0, 255},
        {"6: 39 is buffered as it is", 6, 14, 39, none, 0, 14, 0, 39},
        {"6: 41 is already entered", 6, 14, 41, none, 1, 14, 0, 255},
        {"6: the motion finished into another: stand in state 0", 6, 14, 0,
         [this] {
             ended();
             header(1).followId = 30;
         },
         1, 0, 0, 255},
        {"6: finished into 106: run on with 554 past its section start", 6, 14, 0,
         [this] {
             ended();
             // A follow-on of 106 leads to the run. Which step it enters depends on the section
             // start of motion 554: with the fixture's 5 it is step 18, and with the 11 of the
             // next row it is step 55.
             header(1).followId = 106;
         },
         1, 1, 18, 255},
        {"6: ... before 554's section start: run step 55", 6, 14, 0,
         [this] {
             ended();
             header(1).followId = 106;
             header(554).sectionStart = 11;
         },
         1, 1, 55, 255},
        {"6: finished, the last toucher resumes his kick", 6, 14, 0,
         [this] {
             ended();
             // A kick that waited through the motion is taken up again only by the person who
             // touched the ball last. The next row leaves this out, and the buffer is emptied
             // without the kick being played.
             LastToucherHistory[0] = 5;
             p->resumeState = ACT_6_KICK_OTHER_KIND;
         },
         1, 6, 3, 255},
        {"6: finished, anyone else forgets it", 6, 14, 0,
         [this] {
             ended();
             p->resumeState = ACT_6_KICK_OTHER_KIND;
             header(1).followId = 30;
         },
         1, 0, 0, 255},
        // Mode 7: state 11.
        {"7: nothing during motion 923", 7, 11, 0, [this] { play(923, 5); }, 0, 11, 0, 255},
        {"7: the run-off pair held without the ball", 7, 11, 0,
         [this] { p->heldWord = CMD_DASH | CMD_TURN; }, 1, 1, 32, 255},
        {"7: the other team played the ball last: out of the play", 7, 11, 0, none, 1, 24, 0, 255},
        {"7: a pad-driven flick with no controller left: out of the play", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 7;
             p->controlByte = 0;
             // SetUp left the controller slot on the computer value. Together with control byte 0,
             // that is the pad-driven player who no longer has a controller.
             p->stateWordC = 1;
         },
         1, 24, 0, 255},
        {"7: ... not while the move delay is 3", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 7;
             p->controlByte = 0;
             p->stateWordC = 1;
             p->moveDelay = 3;
             mtBall->touchKind = 6;
         },
         0, 11, 0, 255},
        {"7: outside open play a ball running away behind him is played on", 7, 11, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             LastToucherHistory[0] = 7;
             mtBall->touchKind = 2;
             mtBall->dir = 0;
             p->angleToBall = 96 * 256;
             // The facing of 64 * 256, a quarter turn, is the only value that differs from the
             // next row. One step less, 63 * 256, and he faces the ball, so he leaves the play
             // instead of carrying on.
             p->facing = 64 * 256;
         },
         0, 11, 0, 255},
        {"7: ... not when he faces it", 7, 11, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             LastToucherHistory[0] = 7;
             mtBall->touchKind = 2;
             mtBall->dir = 0;
             p->angleToBall = 96 * 256;
             p->facing = 63 * 256;
         },
         1, 24, 0, 255},
        {"7: someone else holds it: out of the play", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 7;
             p->moveDelay = 1;
             BallHolder = 7;
         },
         1, 24, 0, 255},
        {"7: a shot is buffered and waits for the kick start", 7, 11, 4,
         [this] {
             LastToucherHistory[0] = 7;
             p->moveDelay = 1;
         },
         0, 11, 0, 4},
        {"7: a pad-driven pass on a fresh ball is not stored", 7, 11, 5,
         [this] {
             LastToucherHistory[0] = 7;
             p->moveDelay = 1;
             p->controlByte = 0;
             // The age limit is read from FrameStepTable and not written as 6, so the row follows
             // the table the game itself uses. One less is still too fresh for a pad-driven pass,
             // and the press is dropped without being buffered.
             BallTouchTimer = float(FrameStepTable[6]) - 1.0f;
         },
         0, 11, 0, 255},
        {"7: ... once the ball is 6 frames old it is", 7, 11, 5,
         [this] {
             LastToucherHistory[0] = 7;
             p->moveDelay = 1;
             p->controlByte = 0;
             BallTouchTimer = float(FrameStepTable[6]);
         },
         0, 11, 0, 5},
        {"7: a pass at strike speed 2 becomes kind 6", 7, 11, 8,
         [this] {
             LastToucherHistory[0] = 7;
             p->moveDelay = 1;
             // The command asks for 8, but at strike speed 2 it is the other kick, 6, that goes
             // into the buffer.
             p->strikeSpeed = 2;
         },
         0, 11, 0, 6},
        {"7: the standing holder's touch command: no touch, he stands", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 5;
             holder();
         },
         1, 0, 0, 255},
        {"7: a team-mate's loose ball without the ability goes by", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 7;
             mtBall->touchKind = 2;
         },
         1, 24, 0, 255},
        {"7: ... a ball of kind 6 is played on", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 7;
             mtBall->touchKind = 6;
             // Touch kind 6 lets him play on without the ability draw that a kind 2 ball needs,
             // and the kick start is then asked and answers.
             kickAnswer = 1;
         },
         1, 11, 0, 255},
        // Mode 8: a run step waiting for the ball.
        {"8: dash with a direction: run", 8, 1, 3,
         [this] {
             holder();
             padDir();
         },
         1, 1, 0, 255},
        {"8: dash without: nothing", 8, 1, 3, [this] { holder(); }, 0, 1, 0, 255},
        {"8: a direction during motion 47 up to frame 6: wait", 8, 1, 0,
         [this] {
             padDir();
             // Up to frame 6 the direction is held back. From frame 7 it leads to step 1, so the
             // two rows fix the frame on both sides.
             play(47, 6);
         },
         0, 1, 0, 255},
        {"8: ... from frame 7 step 1", 8, 1, 0,
         [this] {
             padDir();
             play(47, 7);
         },
         1, 1, 1, 255},
        {"8: a kick is taken", 8, 1, 10, none, 1, 10, 0, 255},
        // Mode 10: the end of a chained motion.
        {"10: a kick is buffered while the motion runs", 10, 14, 5, none, 0, 14, 0, 5},
        {"10: chained into the stand motion: state 0", 10, 14, 0, [this] { ended(); }, 1, 0, 0, 255},
        {"10: chained into 17: state 3", 10, 14, 0,
         [this] {
             ended();
             header(1).followId = 17;
         },
         1, 3, 0, 255},
        {"10: chained on, the ball running away faster: state 3", 10, 14, 0,
         [this] {
             ended();
             header(1).followId = 30;
             // The ball must be running faster than he does and be more than 312 away for state 3.
             // At exactly 312 the same ball gives run step 18.
             p->ballDist = 313;
             mtBall->speed = 100;
         },
         1, 3, 0, 255},
        {"10: ... 312 away: run step 18", 10, 14, 0,
         [this] {
             ended();
             header(1).followId = 30;
             p->ballDist = 312;
             mtBall->speed = 100;
         },
         1, 1, 18, 255},
        {"10: a buffered long kick is resumed", 10, 14, 0,
         [this] {
             ended();
             p->resumeState = ACT_9_CROSS;
         },
         1, 9, 0, 255},
        // Mode 12: after a kick or pass.
        {"12: nothing until the motion ends", 12, 14, 0, none, 0, 14, 0, 255},
        {"12: then the follow-on motion in state 0", 12, 14, 0, [this] { ended(); }, 1, 0, 0, 255},
        {"12: a direction: the turn with the ball", 12, 14, 0,
         [this] {
             padDir();
             turnAnswer = 1;
         },
         1, 14, 0, 255},
        {"12: a direction at twice the end frame: the holder runs off", 12, 14, 0,
         [this] {
             holder();
             padDir();
             play(1, 2 * kEndFrame);
         },
         1, 1, 55, 255},
        {"12: a buffered kick waits for a 14-frame-old ball", 12, 14, 0,
         [this] {
             p->resumeState = ACT_5_KICK;
             // One frame short of the age of 14 that this mode asks for. The motion is at frame
             // 100, far past its own limit, so the ball's age alone keeps the kick in the buffer.
             BallTouchTimer = float(FrameStepTable[14]) - 1.0f;
             play(1, 100);
         },
         0, 14, 0, 5},
        {"12: ... and until past twice the event frame + 4", 12, 14, 0,
         [this] {
             p->resumeState = ACT_5_KICK;
             // 2 * 10 + 4 is frame 24, which still waits; frame 25 in the next row resumes the
             // kick. The ball's age from SetUp is already sufficient in both.
             play(1, 2 * kEventFrame + 4);
         },
         0, 14, 0, 5},
        {"12: ... then it is resumed", 12, 14, 0,
         [this] {
             p->resumeState = ACT_5_KICK;
             play(1, 2 * kEventFrame + 5);
         },
         1, 5, 3, 255},
        {"12: outside open play it waits for the end of the motion", 12, 14, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             p->resumeState = ACT_5_KICK;
             // Frame 100 would be late enough in open play. Outside it the frame does not count,
             // and the kick waits for the motion to finish.
             play(1, 100);
         },
         0, 14, 0, 5},
        {"12: a buffered dash starts the run", 12, 14, 0,
         [this] {
             // Unlike a resumed kick, the buffered dash stays in the buffer: the row expects the
             // run to have started with resumeState still 3.
             p->resumeState = ACT_3_DRIBBLE;
             play(1, 100);
         },
         1, 1, 0, 3},
        // Unused mode numbers answer 0 and change nothing.
        {"2 is no mode", 2, 1, 4, none, 0, 1, 0, 255},
        {"13 is no mode", 13, 1, 4, none, 0, 1, 0, 255},
        {"21 is no mode", 21, 1, 4, none, 0, 1, 0, 255},
        {"24 is no mode", 24, 1, 4, none, 0, 1, 0, 255},
    };
    // A run-off from a standing motion takes step 55 (the run-off motion
    // plays), from a run step 18.
    for (const Row& r : rows) {
        // A full set-up per row, without a tear-down in between.
        SetUp();
        p->actionState = r.state;
        // Starting at step 0 means that a wanted step of 0 does not tell a newly entered state
        // from an untouched one. There the result and the state have to show the difference.
        p->actionStep = 0;
        // The command comes before the situation, so a situation can replace a button word or move
        // the ball after the command was set up.
        command(r.code);
        r.situation();
        EXPECT_EQ(actDispatchCommand(5, r.mode), r.result) << r.name;
        EXPECT_EQ(p->actionState, r.wantState) << r.name;
        EXPECT_EQ(p->actionStep, r.wantStep) << r.name;
        EXPECT_EQ(p->resumeState, r.wantResume) << r.name;
    }
}

// The owner that presses the turn button a little off the goal taps the ball
// along his facing and keeps it at his feet.
TEST_F(Interpreter, TurnButtonTapKeepsTheBall) {
    p->actionState = ACT_0_STAND;
    owner();
    p->heldWord = CMD_TURN;
    p->facing = 24 * 256;
    // A value other than 0, so that the check below can see the tap clear it.
    p->touchMode = 5;
    mtBall->speed = 0;
    EXPECT_EQ(actDispatchCommand(5, 0), 1);
    // The tap gives up the ownership but not the ball: nobody owns it any more, and he still holds
    // it while it rolls off at speed 128 along his facing.
    EXPECT_EQ(BallOwner, 0);
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(mtBall->speed, 128);
    EXPECT_EQ(mtBall->dir, 24 * 256);
    EXPECT_EQ(p->touchMode, 0);
    EXPECT_EQ(p->actionStep, 6);
    // At step 6 the same press no longer taps.
    owner();
    mtBall->speed = 0;
    EXPECT_EQ(actDispatchCommand(5, 0), 0);
    EXPECT_EQ(mtBall->speed, 0);
}

// The computer keeper's throw-out: the side's field players sorted toward a
// point in his own half, the nearest team-mate the receiver, the pad
// direction turned back from his restart angle, the ball's path renewed.
TEST_F(Interpreter, KeeperThrowOutSetsUpThePass) {
    // The same throw-out is run with the turn refused and with the turn done. The shared checks
    // hold for both, and the branch at the end covers what differs.
    for (int turn : {0, 1}) {
        SetUp();
        p->actionState = ACT_14_RECEIVE;
        play(799, 19);
        mtBall->prevTouchKinds[0] = 12;
        // With a restart angle of 0, the direction turned back is half a turn, 32768, which is the
        // angle the check converts to a pad direction.
        p->refDir = 0;
        p->kickMode = 6;
        // Filled with something other than 0 so that the clearing of the kick data can be seen.
        for (uint8_t& k : p->kickBytes) k = 9;
        turnAnswer = turn;
        // A mark in the whole predicted path. If the path is not worked out again, the entry
        // checked below still holds 123.
        for (float& y : mtBall->predY) y = 123.0f;
        EXPECT_EQ(actDispatchCommand(5, 5), 1);
        EXPECT_EQ(KeeperReleaseKind, 3);
        EXPECT_EQ(ForcedDirCode, taiAngleToPadDir(32768));
        EXPECT_EQ(p->targetPerson, plOwnNearestOther(5));
        EXPECT_NE(mtBall->predY[1], 123.0f);  // the path was predicted again
        if (turn) {
            // Played as a pass once the turn is done.
            EXPECT_EQ(p->resumeState, ACT_5_KICK);
            EXPECT_EQ(p->kickBytes[0], 0);
            // After the turn he kicks where he now faces, and the pass stays in the buffer until
            // it can start.
            EXPECT_EQ(p->kickDir, p->facing);
        } else {
            // Without the turn the kick mode of 6 set above is cleared, and he is put into the
            // standing state.
            EXPECT_EQ(p->kickMode, 0);
            EXPECT_EQ(p->actionState, ACT_0_STAND);
        }
    }
}

// A buffered dash after a kick: a person without the ball starts the run
// motion 692 and speeds up toward his knock-on speed.
TEST_F(Interpreter, BufferedDashAfterAKickRuns) {
    p->actionState = ACT_14_RECEIVE;
    p->resumeState = ACT_3_DRIBBLE;
    play(1, 100);
    // The upper limit for the speed. Starting from 0, one dispatch must speed him up without
    // passing 3000, which is what the last two checks of this half require.
    p->kickBoost = 3000;
    p->runSpeed = 0;
    EXPECT_EQ(actDispatchCommand(5, 12), 1);
    EXPECT_EQ(motion.motionId, 692);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_GT(p->runSpeed, 0);
    EXPECT_LE(p->runSpeed, 3000);
    // The owner runs off with the ball instead.
    SetUp();
    p->actionState = ACT_14_RECEIVE;
    p->resumeState = ACT_3_DRIBBLE;
    play(1, 100);
    // The same buffer and motion, with the ball now his. The run-off with the ball takes the place
    // of motion 692.
    owner();
    EXPECT_EQ(actDispatchCommand(5, 12), 1);
    EXPECT_NE(motion.motionId, 692);
    EXPECT_EQ(BallHolder, 5) << "the owner's run-off knocks the ball on";
}

// A computer holder turns toward the pad direction only while the way round
// the opposing active person lies within 112/256 of it; a pad always may.
TEST_F(Interpreter, TurnWithTheBallNeedsTheWayRoundTheOpponent) {
    struct Case {
        const char* name;
        uint8_t ctrl;
        // The direction from the opponent to person 5. 112 * 256 is 28672, or 157.5 degrees from
        // the pad direction of 0; one step more and the computer does not ask for the turn.
        uint16_t opponentToHim;
        int turns;
    };
    const Case cases[] = {
        {"computer, 112/256 off", 2, 112 * 256, 1},
        {"computer, 113/256 off", 2, 113 * 256, 0},
        {"pad, 113/256 off", 0, 113 * 256, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // The opponent needs a controller that is active. This one lives in the loop body, so the
        // pointer to it has to be removed again before the body ends.
        MotionCtrl opponentMotion{};
        opponentMotion.active = 1;
        mtPersons[15].motion = &opponentMotion;
        mtPersons[15].angleTo[5] = c.opponentToHim;
        opponentAt(1000);
        p->actionState = ACT_0_STAND;
        p->controlByte = c.ctrl;
        holder();
        padDir();
        mtBall->touchKind = 5;
        // A ball 300 up is below the 384 that would make him wait, and the distance of 168 is past
        // the 128 that would make him run off. This leads the dispatch to the choice between a
        // turn and a run.
        mtBall->predY[0] = -300.0f;
        p->ballDist = 168;
        // The turn would succeed whenever it is asked, so a call count of 0 can only come from the
        // check on the opponent.
        turnAnswer = 1;
        EXPECT_EQ(actDispatchCommand(5, 0), 1) << c.name;
        EXPECT_EQ(turnCalls, c.turns) << c.name;
        // Both ways take the frame. A turn leaves him in state 0 because the fake enters nothing;
        // without one he starts the run, state 1.
        EXPECT_EQ(p->actionState, c.turns ? 0 : 1) << c.name;
        // Without this the person table would keep a pointer to a controller that is gone after
        // this pass of the loop.
        mtPersons[15].motion = nullptr;
    }
}

// At the end of a chained motion the follow-on motion's flag bit 0 turns the
// mirror over; the person then moves where he faces.
TEST_F(Interpreter, ChainedMotionFlagTurnsTheMirror) {
    for (uint8_t keep : {uint8_t(0), uint8_t(1)}) {
        SetUp();
        p->actionState = ACT_14_RECEIVE;
        ended();
        header(1).followId = 30;
        // Whatever the field's name suggests, a value of 1 turns the mirror over. From a mirror of
        // 0 the result therefore equals the flag in both passes.
        header(30).keepMirror = keep;
        motion.mirror = 0;
        p->facing = 5000;
        // Differs from the facing so that the check can see the move direction taken over from it.
        p->moveDir = 100;
        // Within the 312 at which a faster ball would send him into state 3, so the follow-on
        // motion is what leads on.
        p->ballDist = 100;
        EXPECT_EQ(actDispatchCommand(5, 10), 1);
        EXPECT_EQ(motion.motionId, 30);
        EXPECT_EQ(motion.mirror, keep);
        EXPECT_EQ(p->moveDir, 5000);
        EXPECT_EQ(motion.blendFrames, 4);
    }
}

// The turns 837, 839 and 843 of the person who has the ball end into the
// run at frame 4 of its motion.
TEST_F(Interpreter, TurnEndsIntoTheRunAtFrame4) {
    for (uint16_t m : {uint16_t(837), uint16_t(839), uint16_t(843)}) {
        SetUp();
        BallHolder = 5;
        p->actionState = ACT_14_RECEIVE;
        // Frame 35 is the first frame past the limit of 34 that the table above tests with motion
        // 837.
        play(m, 35);
        p->facing = 7000;
        EXPECT_EQ(actDispatchCommand(5, 6), 1);
        EXPECT_EQ(motion.motionId, 554) << m;
        EXPECT_EQ(motion.frame, 4.0f) << m;
        // Both the direction he moves in and the run direction are taken from his facing, so the
        // run starts without a swerve.
        EXPECT_EQ(p->moveDir, 7000) << m;
        EXPECT_EQ(p->runDir, 7000) << m;
    }
}

// A direction during motion 111 turns it into the run 106 and clears the
// dribble-move request and the shot repeat.
TEST_F(Interpreter, DirectionOutOfMotion111) {
    p->actionState = ACT_0_STAND;
    holder();
    padDir();
    play(111, 10);
    // Set to something other than 0 so that the clearing of the shot repeat can be checked.
    p->repeatTimer = 9;
    // A side double push half-way (pushed once, released): a request would
    // start the move, so only the gesture stage is waiting.
    MoveGestureState.stick[MG_SIDE] = MoveGestureStage{0, 2, 6};
    // The direction alone takes the frame. The half-finished gesture must not turn into a dribble
    // move later, which is why both the request word and the gesture record are checked below.
    EXPECT_EQ(actDispatchCommand(5, 0), 1);
    EXPECT_EQ(motion.motionId, 106);
    EXPECT_EQ(motion.frame, 0.0f);
    EXPECT_EQ(p->stateWordA, 0) << "the dribble-move request is cleared";
    EXPECT_EQ(MoveGestureState.stick[MG_SIDE].stage, 0) << "the waiting gesture is forgotten";
    EXPECT_EQ(p->repeatTimer, 0);
    EXPECT_EQ(p->actionStep, 72);
}

// A shot buffered by a computer player with the dribble-move alteration keeps
// it (the shot start then plays the dribble move); a pad-driven player's is cleared.
TEST_F(Interpreter, BufferedShotKeepsTheDribbleMoveAlteration) {
    for (uint8_t ctrl : {uint8_t(2), uint8_t(0)}) {
        SetUp();
        p->actionState = ACT_2_FIRST_TOUCH;
        p->controlByte = ctrl;
        // The same alteration is set for both players. The kick is buffered either way; only its
        // alteration depends on who drives the person.
        p->kickAlter = 3;
        command(4);
        EXPECT_EQ(actDispatchCommand(5, 3), 0);
        EXPECT_EQ(p->resumeState, ACT_4_SHOT);
        EXPECT_EQ(p->kickAlter, ctrl ? 3 : 0) << int(ctrl);
    }
}

// Every kick the reader gives is stored while the motion runs and comes back
// as its kick state, at the step that state resumes with, when it ends.
TEST_F(Interpreter, BufferedKickStoredAndRestored) {
    struct Case {
        uint8_t code;
        uint16_t step;
    };
    // Code and the step at which its state resumes: 1 for the shot, 3 for the kicks 5 and 6, 8 for
    // the pass 8, and 0 for 9 and 10. The steps differ because a resumed kick does not start every
    // state at its beginning.
    const Case cases[] = {{4, 1}, {5, 3}, {6, 3}, {8, 8}, {9, 0}, {10, 0}};
    for (const Case& c : cases) {
        SetUp();
        p->actionState = ACT_14_RECEIVE;
        command(c.code);
        // The first of three dispatches on one person. The motion still runs, so the code goes
        // into the buffer, the answer is 0 and state 14 stays.
        EXPECT_EQ(actDispatchCommand(5, 10), 0) << int(c.code);
        EXPECT_EQ(p->resumeState, c.code);
        EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
        // Later words do not replace it.
        p->heldWord = 0;
        // A different kick is pressed while one is waiting. The first press has to win, so the
        // buffer is compared with the row's code again after the second dispatch.
        p->commandWord = CMD_KICK6;
        EXPECT_EQ(actDispatchCommand(5, 10), 0);
        EXPECT_EQ(p->resumeState, c.code);
        // Ending the motion is the only change before the third dispatch, which enters the kick
        // state and empties the buffer in the same call.
        ended();
        EXPECT_EQ(actDispatchCommand(5, 10), 1);
        EXPECT_EQ(p->actionState, c.code);
        EXPECT_EQ(p->actionStep, c.step) << int(c.code);
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    }
}

// Each code 15 in the run first lowers lookDir by one, then raises it by two;
// below 8 it tries the tackle, the one that brings it to 8 enters state 15.
TEST_F(Interpreter, TackleRequestsInTheRunCountUp) {
    p->actionState = ACT_1_RUN;
    // The challenged person (the opposing active, none: person 1) is busy,
    // so no request starts a tackle.
    taiBusyForced[1] = 1;
    int tackles = 0;
    // Counting from 0, the first request has nothing to lower and leaves 2. Each of the next six
    // lowers by one and raises by two, giving 3, 4, 5, 6, 7 and 8, so the seventh request is the
    // one that enters state 15.
    for (int n = 1; n <= 7; n++) {
        command(15);
        const uint8_t r = actDispatchCommand(5, 1);
        if (n < 7) {
            EXPECT_EQ(r, 0) << n;
            EXPECT_EQ(p->actionState, ACT_1_RUN) << n;
            tackles++;
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL);
        }
    }
    EXPECT_EQ(p->lookDir, 8);
    EXPECT_EQ(tackles, 6);
    // A started tackle is the interpreter's answer: free to be challenged,
    // the slow person steps in (state 12) at a ball within his reach.
    SetUp();
    p->actionState = ACT_1_RUN;
    // SetUp does not touch this mark, so it has to be cleared here before person 1 can be
    // challenged.
    taiBusyForced[1] = 0;
    presentPerson(1);  // in play, so not busy
    // The ball lies still at -1850 through the whole prediction. With the person at -2000 that is
    // 150 away, in agreement with the distances written below, so he finds it within reach at each
    // predicted step.
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
        mtBall->predX[k] = -1850.0f;
        mtBall->predZ[k] = 0.0f;
    }
    mtBall->pos[0] = -1850.0f;
    p->distSqToBall = 150u * 150u;
    p->ballDist = 150;
    p->topSpeed = 7000;
    command(15);
    EXPECT_EQ(actDispatchCommand(5, 1), 1);
    EXPECT_EQ(p->actionState, ACT_12_TACKLE);
    // Busy again, so that the last part cannot be decided by a tackle instead of by who touched
    // the ball last.
    taiBusyForced[1] = 1;
    // The last toucher goes for the ball at the first request.
    SetUp();
    p->actionState = ACT_1_RUN;
    // Being the last toucher skips the count: a single request enters state 15.
    LastToucherHistory[0] = 5;
    command(15);
    EXPECT_EQ(actDispatchCommand(5, 1), 1);
    EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL);
}

// In the fast run the count enters state 15 from 6.
TEST_F(Interpreter, TackleRequestsInTheFastRun) {
    struct Case {
        uint16_t lookDir;
        uint8_t result, state;
    };
    // A request lowers the count by one and then raises it by two. From 5 it comes to 6 and state
    // 15 is entered; from 4 it comes to 5 and he runs on.
    const Case cases[] = {{5, 1, 15}, {4, 0, 3}, {0, 0, 3}};
    for (const Case& c : cases) {
        SetUp();
        taiBusyForced[1] = 1;  // no challenge starts
        p->actionState = ACT_3_DRIBBLE;
        p->lookDir = c.lookDir;
        command(15);
        EXPECT_EQ(actDispatchCommand(5, 4), c.result) << c.lookDir;
        EXPECT_EQ(p->actionState, c.state) << c.lookDir;
    }
}

// The stumble after an action: only a fast person without the ball whose
// motion ended near the opposing active person; he keeps his feet on a
// balance draw of a% and then a nine-in-ten draw. Draws happen only then.
TEST_F(Interpreter, StumbleAtItsThresholds) {
    struct Case {
        const char* name;
        int32_t speed;
        uint32_t oppDist2;
        bool isEnded, holds;
        // Whether the stumble may draw random numbers at all. A needless draw would shift every
        // later draw of the match, so the rows without one also check that the generator has not
        // moved.
        bool draws;
    };
    // The first row meets each condition by the smallest margin: speed 4353 against 4352, and
    // 50175 against 50176, the square of 224. Each further row breaks one condition.
    const Case cases[] = {
        {"fast, near, ended", 4353, 50175, true, false, true},
        {"at the fast-run speed", 4352, 50175, true, false, false},
        {"224 from the opponent", 4353, 50176, true, false, false},
        {"the motion still runs", 4353, 50175, false, false, false},
        {"with the ball", 4353, 50175, true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionState = ACT_2_FIRST_TOUCH;
        p->runSpeed = c.speed;
        opponentAt(c.oppDist2);
        if (c.isEnded) ended();
        if (c.holds) holder();
        mtSetRandomSeed(1234);
        // The draws the stumble test would make, on a copy of the generator.
        const bool balance = mtChance(20);
        // The second draw is made only when the first one succeeds. The && keeps that order, so
        // the generator ends where the interpreter must leave it; drawing both beforehand would
        // give another seed.
        const bool keeps = balance && mtRandom(10) != 0;
        const uint32_t after = mtGetRandomSeed();
        // The seed is put back so that the dispatch makes the same draws again.
        mtSetRandomSeed(1234);
        const uint8_t r = actDispatchCommand(5, 3);
        if (!c.draws) {
            EXPECT_EQ(r, 0) << c.name;
            EXPECT_EQ(mtGetRandomSeed(), 1234u) << c.name;
            continue;
        }
        EXPECT_EQ(r, keeps ? 0 : 1) << c.name;
        EXPECT_EQ(p->actionState, keeps ? 2 : 16) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), after) << c.name;
        // Checked whether he falls or not: his run direction is set to his facing in both cases.
        EXPECT_EQ(p->runDir, p->facing);
    }
}

// With a = 20 the fall chance is 80% + 2%; with a of 100 or more only the
// nine-in-ten draw is left (10%).
TEST_F(Interpreter, StumbleChanceFollowsTheAbility) {
    // Counted over the seeds 1..1000; the expected numbers replay the same
    // draws, so they hold exactly, and lie near 820 and 100.
    for (uint32_t ability : {0u, 127u}) {
        int falls = 0, expected = 0;
        for (uint32_t seed = 1; seed <= 1000; seed++) {
            SetUp();
            p->actionState = ACT_2_FIRST_TOUCH;
            p->runSpeed = 5000;
            opponentAt(1000);
            ended();
            mtPersonSquad(p)->ability[1] = ability;
            // Repeats the interpreter's own sum, the rescaled ability plus 20, so that the
            // expected falls follow from the same chance.
            const int a = int(plRescalePercent(ability, 50)) + 20;
            mtSetRandomSeed(seed);
            // The same two draws in the same order, with the second skipped when the first fails.
            // Any other order would use the seed differently and the exact comparison below would
            // no longer hold.
            const bool keeps = mtChance(int16_t(a)) && mtRandom(10) != 0;
            expected += keeps ? 0 : 1;
            mtSetRandomSeed(seed);
            if (actDispatchCommand(5, 3)) falls++;
        }
        EXPECT_EQ(falls, expected) << ability;
        if (ability == 0) {
            // The exact comparison would still pass if this copy and the interpreter shared a
            // wrong chance, so the count is also held near the expected 820, within 40.
            EXPECT_NEAR(falls, 820, 40);
        } else {
            EXPECT_NEAR(falls, 100, 30);
        }
    }
}

// Whether a receiver in state 11 plays on for a team-mate's loose ball: a
// chance of the rescaled ability, 10 more for the team's key player, at most 99.
TEST_F(Interpreter, PlayOnChanceOfTheReceiver) {
    struct Case {
        const char* name;
        uint32_t ability;  // param[6] bits 14-20
        bool key;
        int16_t chance;
    };
    // An ability of 60 gives a chance of 0 and 80 gives 50. The key player's 10 is added to the 0,
    // and for 127 the sum is cut to 99, so even the best receiver can still let the ball go.
    const Case cases[] = {
        {"at the floor of 60", 60, false, 0},
        {"the key player", 60, true, 10},
        {"80", 80, false, 50},
        {"the most is 99", 127, true, 99},
    };
    for (const Case& c : cases) {
        // Several seeds, so that a chance in between can come out either way. The expected outcome
        // is drawn again for each seed and is not written down.
        for (uint32_t seed : {7u, 99u, 4242u, 31337u}) {
            SetUp();
            p->actionState = ACT_11_PASS_RECEIVER;
            LastToucherHistory[0] = 7;
            mtBall->touchKind = 2;
            // The ability sits in bits 14 to 20 of its word. Shifting it into place leaves the
            // other bits 0.
            mtPersonSquad(p)->ability[6] = c.ability << 14;
            // The key player is named by his squad slot, not by his person number; 255 names
            // nobody.
            TeamKeySlot[0] = c.key ? p->squadSlot : 255;
            mtSetRandomSeed(seed);
            const bool on = mtChance(c.chance);
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            // The frame is taken whichever way the draw goes. What it decides is the state: the
            // run, or out of the play.
            EXPECT_EQ(actDispatchCommand(5, 7), 1) << c.name;
            EXPECT_EQ(p->actionState, on ? 1 : 24) << c.name << " seed " << seed;
            EXPECT_EQ(mtGetRandomSeed(), after) << c.name;
        }
    }
    // The last row made him the key player. This is put back by hand so that later tests do not
    // get the extra 10.
    TeamKeySlot[0] = 255;
}

// ---- The receiving and chasing modes (11, 15, 16, 17, 18, 20, 22, 23) ----

// The team AI's and the strike's answers as a case sets them.
int assignAnswer, strikeAnswer, touchRunAnswer, pressHoldAnswer, pressStepAnswer;
// The touch-run count shows whether the touch step went on to the run or had already taken the
// ball.
int touchRunCalls, strikeCalls;
int fakeAssign(int) { return assignAnswer; }
int fakeStrike(int, uint32_t) {
    strikeCalls++;
    return strikeAnswer;
}
// Like the other fakes it only answers, so a row in which it takes the frame expects state and
// step to be unchanged.
int fakeTouchRun(int, uint32_t) {
    touchRunCalls++;
    return touchRunAnswer;
}
int fakePressHold(int) { return pressHoldAnswer; }
int fakePressStep(int) { return pressStepAnswer; }

// Person 5 chases for side 0 (defending -x) as the first of its active pair
// with team-mate 6; the opposing active person 15 stands 4000 off, and the
// team-mates 6 and 7 are 3000 from the ball.
class ReceivingModes : public Interpreter {
protected:
    // Controllers for the team-mates that mateStates places on the pitch. The person table points
    // into this array, so TearDown has to detach them.
    MotionCtrl mates[6]{};
    // The base fixture comes first because it empties the active pairs and resets the calls; the
    // values here have to be laid over that.
    void SetUp() override {
        Interpreter::SetUp();
        // 1 lets the team AI keep him on the ball. With 0 as the neutral answer, most chase rows
        // would end in state 7 before reaching the rule they are about.
        assignAnswer = 1;
        strikeAnswer = touchRunAnswer = pressHoldAnswer = pressStepAnswer = 0;
        touchRunCalls = strikeCalls = 0;
        actInterpreterCalls.assignBallAction = fakeAssign;
        actInterpreterCalls.firstTimeStrike = fakeStrike;
        actInterpreterCalls.turnWithBall = fakeTouchRun;
        actInterpreterCalls.pressHold = fakePressHold;
        actInterpreterCalls.pressStep = fakePressStep;
        // Half a turn, toward -x, the goal that side 0 defends. The rows about running toward the
        // own goal measure his move direction from this.
        p->ownGoalDir = 32768;
        opponentAt(4000u * 4000u);
        p->nearest[1][0] = 15;
        pair(5, 6);
        for (auto& chasers : taiSidePairB) chasers[0] = chasers[1] = 255;
        // 3000 away against his own 1000, so he is the nearest of his side unless a row brings a
        // team-mate closer.
        for (int i = 6; i <= 10; i++) mtPersons[i].distSqToBall = 3000u * 3000u;
    }
    // Detaches the controllers before the array goes and clears the mark of a keeper holding the
    // ball, which no SetUp shown here resets. The base tear-down follows last.
    void TearDown() override {
        for (int i = 6; i <= 10; i++) mtPersons[i].motion = nullptr;
        ReceptionGuard = 0;
        Interpreter::TearDown();
    }
    static void pair(uint8_t a, uint8_t b) {
        taiSideActivePair[0][0] = a;
        taiSideActivePair[0][1] = b;
    }
    // Team-mates 6.. in the state, each on an active motion controller.
    void mateStates(int n, uint8_t state) {
        // Starts at person 8, so 6 and 7, which the rows use as the active pair, are left alone.
        // Up to three fit, since TearDown detaches persons only up to 10.
        for (int i = 0; i < n; i++) {
            mates[i].active = 1;
            mtPersons[8 + i].motion = &mates[i];
            mtPersons[8 + i].actionState = state;
        }
    }
    // A code that only the special ball actions give: an opponent wins the
    // loose ball, so a shot press is offered to them.
    void special(uint8_t code) {
        // Used where dash and turn held together would mean the run-off. Person 15 is put on the
        // ball itself and made the only entry in his side's order, with 255 ending the list, so he
        // wins the ball and the shot press goes to the fake first-time action.
        presentPerson(15);  // in play, so the nearest-opponent search counts him
        mtPersons[15].pos[0] = mtBall->pos[0];
        mtPersons[15].distSqToBall = 0;
        SideBallOrder[1][0] = 15;
        SideBallOrder[1][1] = 255;
        p->commandWord = CMD_SHOOT;
        firstTimeAnswer = int8_t(code);
    }
    // A pad record drives the person.
    static void padDrives(uint8_t person) {
        // Writes the first pad record only. A row that needs two driven players copies this record
        // and then changes the slot and the person in the copy.
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        PadControlRecords[0].person = person;
    }
    // The lead chaser (6) too far off to call him into support once he gives way.
    static void farFromChaser() { mtPersons[6].distTo[5] = 2048u * 2048u; }
    // The person's and the lead chaser's meet frames, fresh this step.
    static void meetFrames(int person, uint8_t frames) { c9FreshReach(person, frames); }
};

// Each row starts in its state at step 9 (no mode's own step), so a row that
// leaves the step alone shows it; none of these modes draws a random number.
TEST_F(ReceivingModes, ModesByCommandAndSituation) {
    // Covers modes 11, 15 to 18, 20, 22 and 23, and two unused numbers. As before, neighbouring
    // rows differ in one value around a limit.
    const auto none = [] {};
    // None of the modes enters step 9 on its own, so a wanted step of 9 proves that the step was
    // left alone, and 0 that a state was newly entered.
    const uint16_t S = 9;
    const Row rows[] = {
        // Mode 11: states 15 and 67, going for the ball.
        {"11: outside open play: out of the play", 11, 15, 0, [] { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 1, 24, 0, 255},
        {"11: a keeper holds the ball: out of the play", 11, 15, 0, [] { ReceptionGuard = 1; }, 1, 24, 0, 255},
        {"11: the run-off pair: run step 32", 11, 15, 0, [this] { p->heldWord = CMD_DASH | CMD_TURN; }, 1, 1, 32,
         255},
        {"11: a pass request is buffered", 11, 15, 5, none, 0, 15, S, 5},
        {"11: 40 is buffered", 11, 15, 0, [this] { special(40); }, 0, 15, S, 40},
        {"11: 38 is buffered as a pass", 11, 15, 0, [this] { special(38); }, 0, 15, S, 5},
        {"11: 39 is a state already entered", 11, 15, 0, [this] { special(39); }, 1, 15, S, 255},
        {"11: a buffered kick that starts", 11, 15, 0,
         [this] {
             p->resumeState = ACT_9_CROSS;
             // The start is reported by the fake, so state, step and buffer stay as they were. The
             // next row has the same buffer without the start, and the chase goes on into state 22
             // with the kick still waiting.
             kickAnswer = 1;
         },
         1, 15, S, 9},
        {"11: a buffered kick that cannot start yet: the chase goes on", 11, 15, 0, [this] { p->resumeState = ACT_9_CROSS; },
         1, 22, 0, 9},
        {"11: the owner runs off", 11, 15, 0, [this] { owner(); }, 1, 1, 55, 255},
        {"11: the holder: run step 18", 11, 15, 0, [this] { holder(); }, 1, 1, 18, 255},
        {"11: state 67 while the press holds", 11, 67, 0, [] { pressHoldAnswer = 1; }, 0, 67, S, 255},
        {"11: the lead chaser far from the opponent: state 22", 11, 15, 0, none, 1, 22, 0, 255},
        {"11: a press candidate, the lead chaser within 384 of the ball: run", 11, 15, 0,
         [] {
             pair(6, 7);
             // 147456 is the square of 384, so this is just within it. The next row, exactly at
             // 384, is no longer near enough for the press.
             mtPersons[6].distSqToBall = 147455;
         },
         1, 1, 0, 255},
        {"11: ... at 384: no press", 11, 15, 0,
         [] {
             pair(6, 7);
             mtPersons[6].distSqToBall = 147456;
         },
         1, 22, 0, 255},
        {"11: ... three of the side pressing: run", 11, 15, 0,
         [this] {
             pair(6, 7);
             // Three team-mates in state 67 are enough to bring him into the run although the lead
             // chaser is far from the ball; with two, the next row goes to state 22.
             mateStates(3, 67);
         },
         1, 1, 0, 255},
        {"11: ... two pressing: no press", 11, 15, 0,
         [this] {
             pair(6, 7);
             mateStates(2, 67);
         },
         1, 22, 0, 255},
        {"11: ... not asked when the wait has run out", 11, 15, 0,
         [this] {
             pair(6, 7);
             mtPersons[6].distSqToBall = 100;
             // One less than the 32-frame entry already counts as run out. The press is then not
             // asked at all, even with the lead chaser 10 from the ball.
             p->waitCount = uint16_t(FrameStepTable[32] - 1);
         },
         0, 15, S, 255},
        {"11: ... a pad's player is no press candidate", 11, 15, 0,
         [] {
             pair(6, 7);
             // The near lead chaser would make him press. Being driven by a pad takes him out of
             // the candidates, and he chases in state 22.
             padDrives(5);
             mtPersons[6].distSqToBall = 100;
         },
         1, 22, 0, 255},
        {"11: ... nor one of the side's chasers", 11, 15, 0,
         [] {
             pair(6, 7);
             taiSidePairB[0][0] = 5;
             mtPersons[6].distSqToBall = 100;
         },
         1, 22, 0, 255},
        {"11: the team AI gives the ball to another: to position", 11, 15, 0, [] { assignAnswer = 0; }, 1, 7, 0,
         255},
        // ctrlMode 1, not selected: the press step, then near the ball step 9.
        {"11: an unselected chaser 1025 from the ball runs", 11, 15, 0,
         [this] {
             pair(6, 7);
             p->controlByte = 1;
             // With control byte 1 and outside the pair, he runs when he is more than 1024 from
             // the ball. At 1024 the next row chases in state 22.
             p->ballDist = 1025;
         },
         1, 1, 0, 255},
        {"11: ... at 1024 he chases in state 22", 11, 15, 0,
         [this] {
             pair(6, 7);
             p->controlByte = 1;
             p->ballDist = 1024;
         },
         1, 22, 0, 255},
        {"11: ... the press step acts", 11, 15, 0,
         [this] {
             pair(6, 7);
             p->controlByte = 1;
             p->ballDist = 1025;
             // The press step comes before the run and answers for him: the state and step stay,
             // and the result is 0.
             pressStepAnswer = 1;
         },
         0, 15, S, 255},
        {"11: ... in state 67 no press step and no run", 11, 67, 0,
         [this] {
             pair(6, 7);
             p->controlByte = 1;
             p->ballDist = 1025;
             pressStepAnswer = 1;
         },
         1, 22, 0, 255},
        // Selected (first of the pair, or a pad's player).
        {"11: the selected pad-driven chaser runs", 11, 15, 0, [this] { p->controlByte = 0; }, 1, 1, 0, 255},
        {"11: the selected chaser of a team without pads: state 22", 11, 15, 0, [this] { p->controlByte = 1; }, 1,
         22, 0, 255},
        {"11: ... with the wait counted: step 9's chase", 11, 15, 0,
         [this] {
             p->controlByte = 1;
             // A wait that has begun takes him to the chase at step 9, where he carries on instead
             // of entering state 22.
             p->waitCount = 1;
         },
         0, 15, S, 255},
        {"11: a pad's player nearer than a lead chaser far off goes on", 11, 15, 0,
         [this] {
             pair(6, 7);
             padDrives(5);
             p->controlByte = 1;
             p->distSqToBall = 100000;
             // 147457 is one past the square of 384, so the lead chaser counts as far off and the
             // pad's player goes on. At 147456 the next row sends him to state 23.
             mtPersons[6].distSqToBall = 147457;
         },
         0, 15, S, 255},
        {"11: ... the lead chaser at 384: state 23", 11, 15, 0,
         [this] {
             pair(6, 7);
             padDrives(5);
             p->controlByte = 1;
             p->distSqToBall = 100000;
             mtPersons[6].distSqToBall = 147456;
         },
         1, 23, 0, 255},
        {"11: ... the person farther than the lead chaser: state 23", 11, 15, 0,
         [this] {
             pair(6, 7);
             padDrives(5);
             p->controlByte = 1;
             p->distSqToBall = 200000;
             // Both are equally far, and equal is not nearer: the pad's player gives the chase up
             // to state 23.
             mtPersons[6].distSqToBall = 200000;
         },
         1, 23, 0, 255},
        // Step 9: against the active pair.
        {"11: a team-mate nearer and in line: run", 11, 15, 0,
         [this] {
             pair(6, 7);
             mtPersons[6].distSqToBall = 500000;
             mtPersons[7].distSqToBall = p->distSqToBall;
             // Four conditions meet here. Team-mate 6 is nearer, 7 is no farther than he is, and
             // the ball lies 32 * 256, or 45 degrees, off his line, which is still in line. The
             // rows below break them one at a time.
             p->angleToBall = 32 * 256;
         },
         1, 1, 0, 255},
        {"11: ... 33/256 off his line: state 22", 11, 15, 0,
         [this] {
             pair(6, 7);
             mtPersons[6].distSqToBall = 500000;
             mtPersons[7].distSqToBall = p->distSqToBall;
             p->angleToBall = 33 * 256;
         },
         1, 22, 0, 255},
        {"11: ... the second of the pair farther: state 22", 11, 15, 0,
         [this] {
             pair(6, 7);
             mtPersons[6].distSqToBall = 500000;
             // A single unit of squared distance makes the second team-mate farther, and the run
             // is refused.
             mtPersons[7].distSqToBall = p->distSqToBall + 1;
         },
         1, 22, 0, 255},
        {"11: ... the lead chaser as far as he: state 22", 11, 15, 0,
         [this] {
             pair(6, 7);
             mtPersons[6].distSqToBall = p->distSqToBall;
             mtPersons[7].distSqToBall = p->distSqToBall;
         },
         1, 22, 0, 255},
        {"11: near the opponent running toward the own goal: wait", 11, 15, 0,
         [this] {
             opponentAt(102400);
             // 102400 is the square of 320, and 47 * 256 is about 66 degrees off the own goal. One
             // unit farther, or 48 * 256 and 67.5 degrees, and he goes to state 22 instead of
             // waiting.
             p->moveDir = 32768 - 47 * 256;
         },
         0, 15, S, 255},
        {"11: ... the opponent at 320: state 22", 11, 15, 0,
         [this] {
             opponentAt(102401);
             p->moveDir = 32768 - 47 * 256;
         },
         1, 22, 0, 255},
        {"11: ... running 48/256 off the own goal: state 22", 11, 15, 0,
         [this] {
             opponentAt(102400);
             p->moveDir = 32768 - 48 * 256;
         },
         1, 22, 0, 255},
        {"11: waiting: no state 22", 11, 15, 0, [this] { p->waitCount = 1; }, 0, 15, S, 255},
        // Mode 15: a run step waiting on a kick request.
        {"15: a buffered kick that starts", 15, 1, 0,
         [this] {
             p->resumeState = ACT_5_KICK;
             kickAnswer = 1;
         },
         1, 1, S, 5},
        {"15: a buffered kick waiting with dash held: fast run step 4", 15, 1, 0,
         [this] {
             p->resumeState = ACT_5_KICK;
             // Dash held does not drop the waiting kick: he enters the fast run at step 4 with the
             // 5 still buffered.
             p->heldWord = CMD_DASH;
         },
         1, 3, 4, 5},
        {"15: a buffered kick waiting", 15, 1, 0, [this] { p->resumeState = ACT_5_KICK; }, 0, 1, S, 5},
        {"15: dash: state 3", 15, 1, 3, none, 1, 3, 0, 255},
        {"15: a kick is buffered", 15, 1, 6, none, 0, 1, S, 6},
        {"15: 36 is buffered as a pass", 15, 1, 0, [this] { special(36); }, 0, 1, S, 5},
        {"15: 41 is a state already entered", 15, 1, 0, [this] { special(41); }, 1, 1, S, 255},
        {"15: while the hold countdown runs", 15, 1, 0, [this] { p->cmdHoldTimer = 1; }, 0, 1, S, 255},
        {"15: a ball faster than 4096 runs away", 15, 1, 0, [] { mtBall->speed = 4097; }, 0, 1, S, 255},
        {"15: ... at 4096 the run goes on", 15, 1, 0, [] { mtBall->speed = 4096; }, 1, 1, 0, 255},
        // Mode 16: the dash and touch step.
        {"16: a buffered kick that starts", 16, 1, 0,
         [this] {
             p->resumeState = ACT_4_SHOT;
             kickAnswer = 1;
         },
         1, 1, S, 4},
        {"16: a kick is taken", 16, 1, 9, none, 1, 9, 0, 255},
        {"16: ... buffered while the dash 46 plays", 16, 1, 9, [this] { play(46, 5); }, 0, 1, S, 9},
        {"16: 36 is a state already entered", 16, 1, 0, [this] { special(36); }, 1, 1, S, 255},
        {"16: dash with a direction: a turn with the ball", 16, 1, 3,
         [] {
             padDir();
             turnAnswer = 1;
         },
         1, 1, S, 255},
        {"16: dash at 8/10 of the knock-on speed: fast run step 2", 16, 1, 3,
         [this] {
             padDir();
             p->kickBoost = 3000;
             // Eight tenths of 3000 are 2400, which just allows the dash; 2399 in the next row
             // does not.
             p->runSpeed = 2400;
         },
         1, 3, 2, 255},
        {"16: ... below it no dash", 16, 1, 3,
         [this] {
             padDir();
             p->kickBoost = 3000;
             p->runSpeed = 2399;
         },
         0, 1, S, 255},
        {"16: dash without a direction: no dash", 16, 1, 3, [this] { p->kickBoost = 0; }, 0, 1, S, 255},
        {"16: a call with dash held far from the ball dashes", 16, 1, 15,
         [this] {
             padDir();
             // The dash is added to the held word, because command() has already put the call
             // there and an assignment would wipe it out.
             p->heldWord |= CMD_DASH;
             // One more than the square of 640. At 409600 exactly, the next row, the call does not
             // turn into a dash.
             p->distSqToBall = 409601;
         },
         1, 3, 2, 255},
        {"16: ... 640 from the ball it does not", 16, 1, 15,
         [this] {
             padDir();
             p->heldWord |= CMD_DASH;
             p->distSqToBall = 409600;
         },
         0, 1, S, 255},
        {"16: a requested feint starts the dribble move", 16, 1, 0, [this] { p->stateWordA = MOVE_REQ_FEINT_0; }, 1, 64, 0, 255},
        {"16: outside open play: out of the play", 16, 1, 0, [] { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 1, 24, 0, 255},
        {"16: a keeper holds the ball: out of the play", 16, 1, 0, [] { ReceptionGuard = 1; }, 1, 24, 0, 255},
        {"16: step 20 waits", 16, 1, 0,
         [this] {
             // Set after the loop has written step 9, so this row starts at 20. The direction and
             // the willing turn show that this step really ignores both.
             p->actionStep = 20;
             padDir();
             turnAnswer = 1;
         },
         0, 1, 20, 255},
        {"16: the wait motion 52 over: the touch and run", 16, 1, 0,
         [this] {
             play(52, 5);
             touchRunAnswer = 1;
         },
         1, 1, S, 255},
        {"16: ... while its countdown runs nothing", 16, 1, 0,
         [this] {
             play(52, 5);
             p->stateTimer = 1;
             touchRunAnswer = 1;
         },
         0, 1, S, 255},
        {"16: ... another motion: nothing", 16, 1, 0, [] { touchRunAnswer = 1; }, 0, 1, S, 255},
        {"16: dash held in another motion, the countdown over: the touch and run", 16, 1, 3,
         [] { touchRunAnswer = 1; }, 1, 1, S, 255},
        {"16: ... while the countdown runs nothing", 16, 1, 3,
         [this] {
             p->stateTimer = 1;
             touchRunAnswer = 1;
         },
         0, 1, S, 255},
        {"16: a slow person takes a low ball at his feet", 16, 1, 0,
         [this] {
             play(52, 5);
             // All four values are at their last good figure: 77 up, rising at 1127, 159 away and
             // running at 1023. Upward speeds are negative, like heights. The rows that follow
             // move one of them over its limit and expect nothing to happen.
             mtBall->predY[0] = -77.0f;
             mtBall->vertSpeed = -1127.0f;
             p->ballDist = 159;
             p->runSpeed = 1023;
         },
         1, 1, 24, 255},
        {"16: ... not above 77", 16, 1, 0,
         [this] {
             play(52, 5);
             mtBall->predY[0] = -78.0f;
             p->ballDist = 159;
         },
         0, 1, S, 255},
        {"16: ... not rising at 1128", 16, 1, 0,
         [this] {
             play(52, 5);
             mtBall->predY[0] = -28.0f;
             mtBall->vertSpeed = -1128.0f;
             p->ballDist = 159;
         },
         0, 1, S, 255},
        {"16: ... not 160 off", 16, 1, 0,
         [this] {
             play(52, 5);
             mtBall->predY[0] = -28.0f;
             p->ballDist = 160;
         },
         0, 1, S, 255},
        {"16: ... not running at 1024", 16, 1, 0,
         [this] {
             play(52, 5);
             mtBall->predY[0] = -28.0f;
             p->ballDist = 159;
             p->runSpeed = 1024;
         },
         0, 1, S, 255},
        {"16: the turn button: a turn with the ball", 16, 1, 0,
         [this] {
             p->heldWord = CMD_TURN;
             turnAnswer = 1;
         },
         1, 1, S, 255},
        // Mode 17: state 27, receiving a pass.
        {"17: the run-off pair: run step 32", 17, 27, 0, [this] { p->heldWord = CMD_DASH | CMD_TURN; }, 1, 1, 32,
         255},
        {"17: a loose ball: the buffered kick starts", 17, 27, 0,
         [this] {
             p->resumeState = ACT_5_KICK;
             kickAnswer = 1;
         },
         1, 27, S, 5},
        {"17: ... a kick is buffered and the mode goes on to it", 17, 27, 5, [] { kickAnswer = 1; }, 1, 27, S, 5},
        {"17: ... not yet playable", 17, 27, 0, none, 0, 27, S, 255},
        {"17: 39 is a state already entered", 17, 27, 0, [this] { special(39); }, 1, 27, S, 255},
        {"17: a ball touched under 2 frames ago: run on", 17, 27, 0,
         [] { BallTouchTimer = float(FrameStepTable[2]) - 1.0f; }, 1, 1, 0, 255},
        {"17: ... touched 2 frames ago: the kick start is asked", 17, 27, 0,
         [] { BallTouchTimer = float(FrameStepTable[2]); }, 0, 27, S, 255},
        {"17: the owner runs off", 17, 27, 0, [this] { owner(); }, 1, 1, 55, 255},
        {"17: the holder running where he faces: fast run step 2", 17, 27, 0,
         [this] {
             holder();
             BallTouchTimer = 0.0f;
             // 32 * 256 is 45 degrees, the most his facing may differ for the fast run at step 2.
             // One step more gives the plain run from 0.
             p->facing = 32 * 256;
         },
         1, 3, 2, 255},
        {"17: ... 33/256 off: run", 17, 27, 0,
         [this] {
             holder();
             BallTouchTimer = 0.0f;
             p->facing = 33 * 256;
         },
         1, 1, 0, 255},
        {"17: the last toucher with the ball loose waits", 17, 27, 0,
         [] {
             LastToucherHistory[0] = 5;
             BallTouchTimer = 0.0f;
         },
         0, 27, S, 255},
        {"17: in his own box band with the ball loose: wait", 17, 27, 0,
         [this] {
             BallTouchTimer = 0.0f;
             // Just beyond the line at -9241 in front of his own goal. The fresh ball touch would
             // normally send him running, so waiting here is the effect of the box.
             p->pos[0] = -9242.0f;
             mtBall->predX[0] = -9242.0f;
         },
         0, 27, S, 255},
        {"17: ... he on the line, the ball inside: wait", 17, 27, 0,
         [this] {
             BallTouchTimer = 0.0f;
             p->pos[0] = -9241.0f;
             // Either of the two beyond the line is enough: he stands on it, but the ball is
             // inside.
             mtBall->predX[0] = -9242.0f;
         },
         0, 27, S, 255},
        {"17: ... both on the line: run", 17, 27, 0,
         [this] {
             BallTouchTimer = 0.0f;
             p->pos[0] = -9241.0f;
             mtBall->predX[0] = -9241.0f;
         },
         1, 1, 0, 255},
        {"17: ... 5160 wide of the box: run", 17, 27, 0,
         [this] {
             BallTouchTimer = 0.0f;
             p->pos[0] = -9242.0f;
             // The box ends at a width of 5160, which is already outside; 5159.9 in the next row
             // is still in.
             p->pos[2] = -5160.0f;
             mtBall->predX[0] = -9242.0f;
         },
         1, 1, 0, 255},
        {"17: ... 5159 wide: wait", 17, 27, 0,
         [this] {
             BallTouchTimer = 0.0f;
             p->pos[0] = -9242.0f;
             p->pos[2] = -5159.9f;
             mtBall->predX[0] = -9242.0f;
         },
         0, 27, S, 255},
        {"17: ... side 1 defends +x", 17, 27, 0,
         [this] {
             BallTouchTimer = 0.0f;
             // His side changes, so the pair of the other side has to name him too, and the x
             // values change sign because side 1 defends the opposite goal.
             p->side = 1;
             taiSideActivePair[1][0] = 5;
             p->pos[0] = 9242.0f;
             mtBall->predX[0] = 9242.0f;
         },
         0, 27, S, 255},
        {"17: ... someone holds the ball: run", 17, 27, 0,
         [this] {
             BallHolder = 7;
             p->pos[0] = -9242.0f;
             mtBall->predX[0] = -9242.0f;
         },
         1, 1, 0, 255},
        {"17: under way, the lead chaser without the ball an opponent within 1024 away: receives on", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             assignAnswer = 0;
             // 1048576 is the square of 1024. An opponent this near keeps him on the ball although
             // the team AI gives it to another; one unit farther and he goes to position.
             p->distTo[15] = 1048576;
         },
         1, 27, S, 255},
        {"17: ... the opponent farther: to position", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             assignAnswer = 0;
             p->distTo[15] = 1048577;
         },
         1, 7, 0, 255},
        {"17: ... the team AI keeps him on it", 17, 27, 0, [this] { p->strikeDir = 1; }, 0, 27, S, 255},
        {"17: under way, another receiver gives way to a lead chaser there sooner", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             // The lead chaser gets there one frame sooner, 19 against 20, and he is also nearer
             // to the ball. Both are needed: with 20 each, or with equal distances, the receiver
             // does not give way.
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 7, 0, 255},
        {"17: ... there as soon: he stays (a computer outside the pair: state 23)", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             meetFrames(6, 20);
         },
         1, 23, 0, 255},
        {"17: ... the lead chaser down", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             mtPersons[6].distSqToBall = 500000;
             // Sooner and nearer as before, but a chaser who is down cannot take over, so the rule
             // for a computer player outside the pair answers with state 23.
             mtPersons[6].actionState = ACT_16_KNOCKED_DOWN;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 23, 0, 255},
        {"17: ... the lead chaser as far from the ball", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             mtPersons[6].distSqToBall = p->distSqToBall;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 23, 0, 255},
        {"17: ... an opponent within 1024", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             p->distTo[15] = 1048576;
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 23, 0, 255},
        {"17: ... a ball across toward his threatened goal", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             // Here he keeps the ball from the lead chaser because it comes across, 49 * 256 or
             // about 69 degrees, with the opponent 2048 off and his goal 4608 away (21233664 is
             // the square). The next three rows move one of these over its limit, and he gives way
             // again.
             p->angleToBall = 49 * 256;
             p->distTo[15] = 4194304;
             p->ownGoalDist2 = 21233664;
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 23, 0, 255},
        {"17: ... the ball 48/256 across still gives way", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             p->angleToBall = 48 * 256;
             p->distTo[15] = 4194304;
             p->ownGoalDist2 = 21233664;
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 7, 0, 255},
        {"17: ... the opponent 2048 off still gives way", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             p->angleToBall = 49 * 256;
             p->distTo[15] = 4194305;
             p->ownGoalDist2 = 21233664;
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 7, 0, 255},
        {"17: ... far from his goal still gives way", 17, 27, 0,
         [this] {
             p->strikeDir = 1;
             pair(6, 7);
             p->angleToBall = 49 * 256;
             p->distTo[15] = 4194304;
             p->ownGoalDist2 = 21233665;
             mtPersons[6].distSqToBall = 500000;
             meetFrames(5, 20);
             meetFrames(6, 19);
             farFromChaser();
         },
         1, 7, 0, 255},
        {"17: a computer field player outside the pair: state 23", 17, 27, 0, [] { pair(6, 7); }, 1, 23, 0, 255},
        {"17: ... the keeper receives on", 17, 27, 0,
         [this] {
             pair(6, 7);
             p->formationPos = 0;
         },
         0, 27, S, 255},
        {"17: ... pads drive both of the pair: he receives on", 17, 27, 0,
         [] {
             pair(6, 7);
             padDrives(6);
             // The copy takes over the team and then gets its own slot and person. With both of
             // the pair on pads, a player outside it goes on receiving.
             PadControlRecords[1] = PadControlRecords[0];
             PadControlRecords[1].padSlot = 1;
             PadControlRecords[1].person = 7;
         },
         0, 27, S, 255},
        {"17: wide by the touch line with the ball: to position", 17, 27, 0,
         [this] {
             p->pos[2] = 8922.0f;
             // He is on one side of the pitch and the ball on the other, so it is the width
             // without its sign that counts for each of them.
             mtBall->predZ[0] = -8922.0f;
         },
         1, 7, 0, 255},
        {"17: ... the ball at 8921: receives on", 17, 27, 0,
         [this] {
             p->pos[2] = 8922.0f;
             mtBall->predZ[0] = -8921.9f;
         },
         0, 27, S, 255},
        {"17: outside open play a landing point in the middle: wait", 17, 27, 0,
         [] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             // The farthest landing point that still lets him wait, 8984 along and 4903 across.
             // The refusing rows use the opposite signs, which shows that the limits hold on both
             // sides of the centre.
             BallLandingPoint[0] = -8984;
             BallLandingPoint[1] = 4903;
         },
         0, 27, S, 255},
        {"17: ... landing at 8985: out of the play", 17, 27, 0,
         [] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             BallLandingPoint[0] = 8985;
             BallLandingPoint[1] = 0;
         },
         1, 24, 0, 255},
        {"17: ... landing 4904 wide: out of the play", 17, 27, 0,
         [] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             BallLandingPoint[0] = 0;
             BallLandingPoint[1] = -4904;
         },
         1, 24, 0, 255},
        {"17: ... no landing point: out of the play", 17, 27, 0,
         [] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
             // The mark for no landing point must be recognised as such; the 0 beside it would
             // otherwise lie in the middle of the pitch.
             BallLandingPoint[0] = BALL_POINT_NONE;
             BallLandingPoint[1] = 0;
         },
         1, 24, 0, 255},
        {"17: situation 10, the ball running across him: wait", 17, 27, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
             // 64 * 256 is a quarter turn, the first angle that counts as running across him; 63 *
             // 256 is refused. The two rows after that keep the angle and move him out to a line
             // instead.
             p->angleToBall = 64 * 256;
         },
         0, 27, S, 255},
        {"17: ... 63/256 across: out of the play", 17, 27, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
             p->angleToBall = 63 * 256;
         },
         1, 24, 0, 255},
        {"17: ... at the goal line: out of the play", 17, 27, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
             p->angleToBall = 64 * 256;
             p->pos[0] = -13209.0f;
         },
         1, 24, 0, 255},
        {"17: ... at the touch line: out of the play", 17, 27, 0,
         [this] {
             mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
             p->angleToBall = 64 * 256;
             p->pos[2] = 8473.0f;
         },
         1, 24, 0, 255},
        {"17: a keeper holds the ball: out of the play", 17, 27, 0, [] { ReceptionGuard = 1; }, 1, 24, 0, 255},
        // Mode 18: state 27, the ball arrives.
        {"18: the run-off pair: run step 32", 18, 27, 0, [this] { p->heldWord = CMD_DASH | CMD_TURN; }, 1, 1, 32,
         255},
        {"18: a pass is buffered and starts", 18, 27, 8, [] { kickAnswer = 1; }, 1, 27, S, 8},
        {"18: 40 is buffered", 18, 27, 0, [this] { special(40); }, 0, 27, S, 40},
        {"18: 39 goes on", 18, 27, 0, [this] { special(39); }, 0, 27, S, 255},
        {"18: 41 is a state already entered", 18, 27, 0,
         [this] {
             special(41);
             // The kick start would answer too, but the code of a state already entered ends the
             // dispatch first and nothing is buffered.
             kickAnswer = 1;
         },
         1, 27, S, 255},
        {"18: the holder with the ball settled: fast run step 2", 18, 27, 0,
         [this] {
             holder();
             // A ball counts as settled below 256 and at a vertical speed under 1504. Both figures
             // are one short of that here, and the next two rows reach one limit each.
             mtBall->predY[0] = -255.0f;
             mtBall->vertSpeed = -1503.0f;
         },
         1, 3, 2, 255},
        {"18: ... the ball at 256 up: receives on", 18, 27, 0,
         [this] {
             holder();
             mtBall->predY[0] = -256.0f;
         },
         0, 27, S, 255},
        {"18: ... falling at 1504: receives on", 18, 27, 0,
         [this] {
             holder();
             mtBall->predY[0] = -28.0f;
             mtBall->vertSpeed = 1504.0f;
         },
         0, 27, S, 255},
        {"18: a computer field player outside the pair: to position", 18, 27, 0, [] { pair(6, 7); }, 1, 7, 0, 255},
        {"18: the ball taken by another: run, the frame not taken", 18, 27, 0, [] { BallHolder = 7; }, 0, 1, 0,
         255},
        {"18: the owner runs off, the frame not taken", 18, 27, 0,
         [this] {
             owner();
             // At 300 up the ball is not settled, which keeps the owner out of the fast run. He
             // runs off at step 55, but the answer stays 0.
             mtBall->predY[0] = -300.0f;
         },
         0, 1, 55, 255},
        {"18: the holder under another owner receives again from the start", 18, 27, 0,
         [this] {
             holder();
             BallOwner = 7;
             mtBall->predY[0] = -300.0f;
         },
         0, 27, 0, 255},
        {"18: the keeper outside the pair with the ball loose: run, the frame not taken", 18, 27, 0,
         [this] {
             pair(6, 7);
             // Formation place 0 is the keeper. The rule that sends a computer field player to
             // position does not apply to him, so the loose ball makes him run.
             p->formationPos = 0;
         },
         0, 1, 0, 255},
        {"18: ... a ball of kind 4: receives on", 18, 27, 0,
         [this] {
             pair(6, 7);
             p->formationPos = 0;
             mtBall->touchKind = 4;
         },
         0, 27, S, 255},
        {"18: ... the ball in a penalty area: receives on", 18, 27, 0,
         [this] {
             pair(6, 7);
             p->formationPos = 0;
             // Just inside the area at the other end of the pitch, so for this rule either penalty
             // area counts, not only his own.
             mtBall->predX[0] = 9242.0f;
             mtBall->predZ[0] = -5159.0f;
         },
         0, 27, S, 255},
        {"18: ... on the area's front line: run", 18, 27, 0,
         [this] {
             pair(6, 7);
             p->formationPos = 0;
             mtBall->predX[0] = 9241.9f;
             mtBall->predZ[0] = 0.0f;
         },
         0, 1, 0, 255},
        {"18: ... 5160 wide: run", 18, 27, 0,
         [this] {
             pair(6, 7);
             p->formationPos = 0;
             mtBall->predX[0] = -9242.0f;
             mtBall->predZ[0] = 5160.0f;
         },
         0, 1, 0, 255},
        // Mode 20: state 27 and its first-time strike step.
        {"20: the run-off pair: run step 32", 20, 27, 0, [this] { p->heldWord = CMD_DASH | CMD_TURN; }, 1, 1, 32,
         255},
        {"20: a shot offers the special ball actions first", 20, 27, 4, [] { firstTimeAnswer = 30; }, 1, 27,
         S, 255},
        {"20: ... none: the shot is buffered", 20, 27, 4, none, 0, 27, S, 4},
        {"20: ... a shot request only: the shot is buffered", 20, 27, 4, [] { firstTimeAnswer = 10; }, 0, 27, S,
         4},
        {"20: 36 is buffered as it is", 20, 27, 0, [this] { special(36); }, 0, 27, S, 36},
        {"20: 39 is a state already entered", 20, 27, 0, [this] { special(39); }, 1, 27, S, 255},
        {"20: a first-time strike takes over", 20, 27, 0, [] { strikeAnswer = 1; }, 1, 27, S, 255},
        {"20: the holder with the ball settled: fast run step 2", 20, 27, 0,
         [this] {
             holder();
             mtBall->predY[0] = -28.0f;
         },
         1, 3, 2, 255},
        {"20: another holds the ball: run", 20, 27, 0, [] { BallHolder = 7; }, 1, 1, 0, 255},
        {"20: the owner: run", 20, 27, 0,
         [this] {
             owner();
             mtBall->predY[0] = -300.0f;
         },
         1, 1, 0, 255},
        {"20: a loose ball: the buffered kick starts", 20, 27, 0,
         [this] {
             p->resumeState = ACT_6_KICK_OTHER_KIND;
             kickAnswer = 1;
         },
         1, 27, S, 6},
        {"20: the holder with a high ball: the buffered kick", 20, 27, 0,
         [this] {
             holder();
             mtBall->predY[0] = -300.0f;
             p->resumeState = ACT_6_KICK_OTHER_KIND;
             // The ball is too high to run off with, so his waiting kick gets its chance, although
             // he already holds the ball.
             kickAnswer = 1;
         },
         1, 27, S, 6},
        {"20: outside open play: out of the play", 20, 27, 0, [] { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 1, 24, 0, 255},
        {"20: a keeper holds the ball: out of the play", 20, 27, 0, [] { ReceptionGuard = 1; }, 1, 24, 0, 255},
        // Mode 22: buffer only.
        {"22: a buffered kick: nothing read", 22, 24, 5, [this] { p->resumeState = ACT_9_CROSS; }, 0, 24, S, 9},
        {"22: a pass is buffered", 22, 24, 5, none, 0, 24, S, 5},
        {"22: 37 is buffered", 22, 24, 0, [this] { special(37); }, 0, 24, S, 37},
        {"22: 38 is buffered as a pass", 22, 24, 0, [this] { special(38); }, 0, 24, S, 5},
        {"22: 39 is a state already entered", 22, 24, 0, [this] { special(39); }, 1, 24, S, 255},
        {"22: dash: nothing", 22, 24, 3, none, 0, 24, S, 255},
        {"22: a call for the ball: nothing", 22, 24, 15, none, 0, 24, S, 255},
        // Mode 23: state 22.
        {"23: a pass is buffered", 23, 22, 5, none, 0, 22, S, 5},
        {"23: not for a pad-driven person", 23, 22, 5, [this] { p->controlByte = 0; }, 0, 22, S, 255},
        {"23: not while another holds the ball", 23, 22, 5, [] { BallHolder = 7; }, 0, 22, S, 255},
        {"23: the holder buffers", 23, 22, 5, [this] { holder(); }, 0, 22, S, 5},
        {"23: 36 is buffered as a pass", 23, 22, 0, [this] { special(36); }, 0, 22, S, 5},
        {"23: 37 is not buffered here", 23, 22, 0, [this] { special(37); }, 0, 22, S, 255},
        {"23: 39 is a state already entered", 23, 22, 0, [this] { special(39); }, 1, 22, S, 255},
        {"23: dash: nothing", 23, 22, 3, none, 0, 22, S, 255},
        // Unused numbers among them.
        {"14 is no mode", 14, 27, 5, none, 0, 27, S, 255},
        {"19 is no mode", 19, 27, 5, none, 0, 27, S, 255},
    };
    for (const Row& r : rows) {
        SetUp();
        p->actionState = r.state;
        // Step 9 goes in before the situation, so a row can still choose a step of its own.
        p->actionStep = S;
        command(r.code);
        r.situation();
        // Seeded after the situation so that only the dispatch itself could move the generator.
        // Finding the same seed afterwards proves that no random number was drawn.
        mtSetRandomSeed(4321);
        EXPECT_EQ(actDispatchCommand(5, r.mode), r.result) << r.name;
        EXPECT_EQ(p->actionState, r.wantState) << r.name;
        EXPECT_EQ(p->actionStep, r.wantStep) << r.name;
        EXPECT_EQ(p->resumeState, r.wantResume) << r.name;
        EXPECT_EQ(mtGetRandomSeed(), 4321u) << r.name << ": a random draw";
        // Needed for each row here, since SetUp clears neither the keeper mark nor the controllers
        // that mateStates attached.
        TearDown();
    }
}

// Dash and turn held together leave every receiving mode for the run step 32,
// the pair kept in force for one second of frames.
TEST_F(ReceivingModes, RunOffPairHoldsForASecond) {
    // Two frame rates show that the hold is one second and not a fixed count: it comes to 60
    // frames in one pass and 50 in the other.
    for (uint8_t fps : {uint8_t(60), uint8_t(50)}) {
        for (uint8_t mode : {uint8_t(7), uint8_t(11), uint8_t(17), uint8_t(18), uint8_t(20)}) {
            SetUp();
            mtFramesPerSecond = fps;
            // Each mode is run in a state it belongs to: 11 for mode 7, 15 for mode 11 and 27 for
            // the other three.
            p->actionState = mode == 7 ? 11 : mode == 11 ? 15 : 27;
            p->heldWord = CMD_DASH | CMD_TURN;
            EXPECT_EQ(actDispatchCommand(5, mode), 1) << int(mode);
            EXPECT_EQ(p->actionStep, 32) << int(mode);
            EXPECT_EQ(p->cmdHoldTimer, fps) << int(mode);
            // Set back to 60 inside the loop so that the next set-up, and the tests after this
            // one, start from the usual rate.
            mtFramesPerSecond = 60;
        }
    }
}

// The owner who goes for the ball runs off with it: the ball is released and
// the state's countdown holds for 5 frames.
TEST_F(ReceivingModes, ChaserOwnerReleasesTheBall) {
    p->actionState = ACT_15_CHASE_BALL;
    owner();
    // The ball has to begin as held for the release to be seen.
    mtBall->state = BALL_HELD;
    EXPECT_EQ(actDispatchCommand(5, 11), 1);
    EXPECT_EQ(mtBall->state, BALL_RELEASED);
    EXPECT_EQ(p->stateTimer, FrameStepTable[5]);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
}

// A receiver who runs on keeps off the ball for 8 frames (the run-off delay).
TEST_F(ReceivingModes, ReceiverRunsOnWithTheRunOffDelay) {
    p->actionState = ACT_27_RECEIVE_RUN;
    // The ball in another person's hands is what makes this receiver give up and run.
    BallHolder = 7;
    EXPECT_EQ(actDispatchCommand(5, 17), 1);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->timerB, FrameStepTable[8]);
}

// A holder the ball was taken from under receives again from the start of
// state 27, its continuation step cleared.
TEST_F(ReceivingModes, HolderUnderAnotherOwnerReceivesAgain) {
    p->actionState = ACT_27_RECEIVE_RUN;
    p->actionStep = 9;
    // Any value but 255 would do. The check needs to see that starting again clears the
    // continuation step as well as the action step.
    p->receiveStep = 40;
    holder();
    BallOwner = 7;
    // High enough not to count as settled, so that the holder is not simply sent into the fast
    // run.
    mtBall->predY[0] = -300.0f;
    EXPECT_EQ(actDispatchCommand(5, 18), 0);
    EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(p->actionStep, 0);
    EXPECT_EQ(p->receiveStep, 255u);
}

// A buffered shot with the shot button held charges its gauge while the
// chasing and receiving modes wait for it to start.
TEST_F(ReceivingModes, BufferedShotChargesTheGauge) {
    struct Case {
        uint8_t mode, state;
    };
    for (const Case& c : {Case{11, 15}, Case{15, 1}, Case{17, 27}, Case{20, 27}}) {
        SetUp();
        p->actionState = c.state;
        p->resumeState = ACT_4_SHOT;
        p->heldWord = CMD_SHOOT;
        p->kickPower = 20;
        // The answer is not checked because the modes differ in it: some go on with the chase or
        // the run, others wait. The gauge is what they share.
        actDispatchCommand(5, c.mode);
        // One dispatch with the button held adds 16 to the 20.
        EXPECT_EQ(p->kickPower, 36) << int(c.mode);
        // Without the button the gauge stays.
        SetUp();
        p->actionState = c.state;
        p->resumeState = ACT_4_SHOT;
        p->kickPower = 20;
        actDispatchCommand(5, c.mode);
        EXPECT_EQ(p->kickPower, 20) << int(c.mode);
    }
}

// The dash out of the touch motion 46 goes on with the run 554 from its
// start, the body turned to the run and the ball knocked ahead; the ball's
// reach countdown is cut to 2 frames, never raised.
TEST_F(ReceivingModes, DashOutOfTheTouchMotion) {
    // One countdown above the limit of 2 frames and one below it. The first must be cut and the
    // second kept, which a plain assignment of 2 would get wrong.
    for (uint8_t countdown : {uint8_t(10), uint8_t(1)}) {
        SetUp();
        p->actionState = ACT_1_RUN;
        command(3);
        padDir();
        play(46, 8);
        p->facing = 4000;
        p->moveDir = 9000;
        // Equal to the knock-on speed and so above the eight tenths that the dash asks for.
        p->runSpeed = 3000;
        p->kickBoost = 3000;
        p->ballDist = 40;
        mtBall->reachCountdown = countdown;
        EXPECT_EQ(actDispatchCommand(5, 16), 1);
        EXPECT_EQ(motion.motionId, 554);
        EXPECT_EQ(motion.frame, float(sysMotionPosToFrame(554, 0, 0))) << "position 0 of the run";
        EXPECT_EQ(motion.blendFrames, 8);
        // The facing of 4000 is replaced by the move direction.
        EXPECT_EQ(p->facing, 9000);
        EXPECT_EQ(BallHolder, 5) << "the knock-on keeps the ball at his feet";
        EXPECT_EQ(mtBall->reachCountdown, countdown > FrameStepTable[2] ? FrameStepTable[2] : countdown);
        EXPECT_EQ(p->actionState, ACT_3_DRIBBLE);
        EXPECT_EQ(p->actionStep, 2);
    }
    // Out of another motion the dash leaves the motion alone.
    SetUp();
    p->actionState = ACT_1_RUN;
    command(3);
    padDir();
    play(40, 8);
    // The dash is still taken, so what differs from motion 46 is only that no run motion is
    // started.
    EXPECT_EQ(actDispatchCommand(5, 16), 1);
    EXPECT_EQ(motion.motionId, 40);
    // A dribble move out of motion 46 hands on to the run the same way.
    SetUp();
    p->actionState = ACT_1_RUN;
    play(46, 8);
    p->moveDir = 9000;
    p->stateWordA = MOVE_REQ_FEINT_0;
    EXPECT_EQ(actDispatchCommand(5, 16), 1);
    EXPECT_EQ(motion.motionId, 554);
    EXPECT_EQ(p->facing, 9000);
}

// The touch step takes a slow ball only below a height that grows with the
// body size: 77 up for the smallest (a = 0), 110 for the tallest (a = 63).
TEST_F(ReceivingModes, TouchStepTakesTheBallBelowItsStatureHeight) {
    struct Case {
        uint32_t size;
        float y;
        bool taken;
    };
    // The pairs lie on both sides of the height limit for the smallest and the tallest body, 77
    // and 110. Heights are negative, so -78 is the higher ball.
    const Case cases[] = {{0, -77.0f, true}, {0, -78.0f, false}, {63, -110.0f, true}, {63, -111.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        p->actionState = ACT_1_RUN;
        play(52, 5);
        // The body size lies in the same bits as the receiver's ability above, but in another
        // word.
        mtPersonSquad(p)->ability[9] = c.size << 14;
        mtBall->predY[0] = c.y;
        // Inside the distance limit of 160, so the height alone decides.
        p->ballDist = 100;
        EXPECT_EQ(actDispatchCommand(5, 16), c.taken ? 1 : 0) << c.size << " " << c.y;
        EXPECT_EQ(BallHolder == 5, c.taken) << c.size << " " << c.y;
        EXPECT_EQ(BallOwner == 5, c.taken) << c.size << " " << c.y;
        EXPECT_EQ(p->actionStep, c.taken ? 24 : 0) << c.size << " " << c.y;
        // Not taken: the touch and run is asked along the facing.
        EXPECT_EQ(touchRunCalls, c.taken ? 0 : 1);
    }
}

// With a direction or the turn button the touch step turns with the ball; a
// person above the fast-run speed first holds his step for 3 frames.
TEST_F(ReceivingModes, FastTouchStepHoldsBeforeTheTurn) {
    // 4352 is the fast-run speed itself and does not count as above it.
    for (int32_t speed : {4352, 4353}) {
        SetUp();
        p->actionState = ACT_1_RUN;
        p->heldWord = CMD_TURN;
        p->runSpeed = speed;
        actDispatchCommand(5, 16);
        EXPECT_EQ(p->stateTimer, speed > 4352 ? FrameStepTable[3] : 0) << speed;
        // The turn is asked at either speed; the hold comes in addition and does not replace it.
        // The fake refuses, and the count shows that it was asked just once.
        EXPECT_EQ(turnCalls, 1);
    }
}

// The first-time strike is offered the direction to the ball.
TEST_F(ReceivingModes, FirstTimeStrikeGetsTheBallDirection) {
    p->actionState = ACT_27_RECEIVE_RUN;
    p->angleToBall = 12345;
    uint32_t seen = 0;
    // The replacement below captures nothing, so it cannot reach the local variable. It goes
    // through this static pointer, which is set again on each run because the variable is a new
    // one each time.
    static uint32_t* out;
    out = &seen;
    actInterpreterCalls.firstTimeStrike = [](int, uint32_t dir) {
        *out = dir;
        return 1;
    };
    // The replacement answers 1, so the strike takes the frame, and the value it stored can be
    // compared afterwards.
    EXPECT_EQ(actDispatchCommand(5, 20), 1);
    EXPECT_EQ(seen, 12345u);
}

// The team AI's plain chase answers.
TEST_F(ReceivingModes, ChaseAnswersOfTheTeamAi) {
    // The ball is taken by another holder, by any owner, or when play stops.
    EXPECT_EQ(taiIsBallTaken(5), 0);
    // Holding the ball himself does not count as taken, but owning it does further down: the owner
    // check does not ask who it is.
    BallHolder = 5;
    EXPECT_EQ(taiIsBallTaken(5), 0);
    BallHolder = 7;
    EXPECT_EQ(taiIsBallTaken(5), 1);
    BallHolder = 0;
    BallOwner = 5;
    EXPECT_EQ(taiIsBallTaken(5), 1);
    BallOwner = 0;
    // With neither holder nor owner left, the change of situation alone makes the ball count as
    // taken.
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    EXPECT_EQ(taiIsBallTaken(5), 1);
    // Down, lying, staggering, out of the play and supporting are not free.
    for (uint8_t st : {16, 17, 20, 24, 69}) {
        mtPersons[6].actionState = st;
        EXPECT_EQ(taiIsActionFree(6), 0) << int(st);
    }
    for (uint8_t st : {0, 1, 15, 27, 67}) {
        mtPersons[6].actionState = st;
        EXPECT_EQ(taiIsActionFree(6), 1) << int(st);
    }
    // Only persons on an active controller count.
    mateStates(3, 67);
    mtPersons[10].actionState = ACT_67_PRESS_CHASE;  // no controller
    EXPECT_EQ(taiCountSideInState(0, ACT_67_PRESS_CHASE), 3);
    EXPECT_EQ(taiCountSideInState(1, ACT_67_PRESS_CHASE), 0);
    // The lead chaser: first of the pair (255 reads as person 1) or a chaser.
    EXPECT_EQ(taiIsSideLeadPerson(5), 1);
    EXPECT_EQ(taiIsSideLeadPerson(6), 0);
    // The second place among the chasers is enough to make him a lead person, although in the
    // active pair only the first place counts.
    taiSidePairB[0][1] = 6;
    EXPECT_EQ(taiIsSideLeadPerson(6), 1);
    pair(255, 6);
    EXPECT_EQ(taiIsSideLeadPerson(1), 1);
    // In the pair, or both of the pair on pads.
    pair(6, 7);
    EXPECT_EQ(taiIsActiveOrHumanPair(7), 1);
    EXPECT_EQ(taiIsActiveOrHumanPair(5), 0);
    // One of the pair on a pad is not enough for a person outside it. The answer changes when the
    // copied record puts 7 on a second pad.
    padDrives(6);
    EXPECT_EQ(taiIsActiveOrHumanPair(5), 0);
    PadControlRecords[1] = PadControlRecords[0];
    PadControlRecords[1].padSlot = 1;
    PadControlRecords[1].person = 7;
    EXPECT_EQ(taiIsActiveOrHumanPair(5), 1);
}

}  // namespace
