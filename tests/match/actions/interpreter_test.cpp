// The command interpreter: by mode, command and the person's situation, the
// action state and step it leaves and whether it took the frame.
#include <gtest/gtest.h>

#include <functional>

#include "match/actions/command.h"
#include "match/actions/interpreter.h"
#include "match/actions/moverequest.h"
#include "match/actions/moves.h"
#include "match/actions/bufferedkick.h"
#include "match/actions/pass.h"
#include "match/actions/statecalls.h"
#include "match/ai/ownerstep.h"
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
#include "match/core/squad.h"
#include "match/core/teamkey.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

// A case may change header fields only for motions listed here, because SetUp builds one header
// for each id and header() fails the test for any other. A new case that needs a follow-on motion,
// a section start or a mirror flag of a further motion has to add its id first.
constexpr uint16_t kMotionIds[] = {0,   1,   17,  30,  40,  47,  106, 111, 371, 554,
                                   692, 799, 837, 838, 839, 843, 845, 850, 878};
// The base motion stands at frame 10, so a section start of 5 counts as passed, and a case that
// raises it to 11 makes it count as still ahead. The cases double the other two: the end frame
// gives 2 * 20 = 40, the event frame 2 * 10 + 4 = 24.
constexpr uint8_t kSectionStart = 5, kEndFrame = 20, kEventFrame = 10;
// Long enough that every frame the cases set lies inside the motion. The latest is 120 - 12 = 108,
// for motion 878, so a case that wants the motion over must call ended() rather than pick a high
// frame.
constexpr uint16_t kMotionFrames = 120;

// The turn and the buffered kick answer as a case says, and count their calls.
int turnAnswer, turnCalls, kickAnswer;
// Ignores which person asks. The call count separates a turn that was never asked for from one
// that was asked for and refused, which the answer alone cannot show.
int fakeTurn(int) {
    turnCalls++;
    return turnAnswer;
}
int fakeBufferedKick(int) { return kickAnswer; }

// Puts person 5 in one plain situation that each case then bends: a computer player without the
// ball, in open play, nothing buffered, halfway through no special motion. The helpers below
// change one circumstance each, so a case reads as the list of what differs from that.
class Interpreter : public OnePersonTest {
protected:
    // The motion bank stores plain pointers into this array, so the headers must live as long as
    // the fixture and be taken out of the bank again in TearDown.
    MotionHeader headers[sizeof kMotionIds / sizeof kMotionIds[0]]{};

    // Besides the run before each test, the loops call this again for every case with no TearDown
    // between. Anything a case changes must therefore be put back here or in the base SetUp, or it
    // leaks into the next case.
    void SetUp() override {
        OnePersonTest::SetUp();
        // Sequence state 1, 1 is open play; cases that need play outside it switch to 1, 2 after
        // this has run.
        mtSetSeqState(1, 1);
        padSettingsReset();
        padCommandReset();
        plPadControlReset();
        turnAnswer = turnCalls = kickAnswer = 0;
        actInterpreterCalls = {fakeTurn, fakeBufferedKick};
        actInterimStateCallsReset();
        taiInterimWantsShot = 0;
        actMoveGesturesReset();
        aiInterimOwnerSteps = 0;
        KeeperReleaseKind = 0;
        // 255 names none of the persons on the pitch, so no opposing active person is near until
        // opponentAt() puts 15 in the second side's pair.
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        allMotionFrames(kMotionFrames);
        for (size_t i = 0; i < sizeof kMotionIds / sizeof kMotionIds[0]; i++) {
            // Starts from an empty header because cases overwrite followId, sectionStart and
            // keepMirror. The follow-on motion is then 0, which is why a case that only ends the
            // motion is expected to come out standing in state 0.
            headers[i] = MotionHeader{};
            headers[i].sectionStart = kSectionStart;
            headers[i].spare3 = kEndFrame;
            headers[i].eventFrame = kEventFrame;
            sysMotionBankPtr->headers[kMotionIds[i]] = &headers[i];
        }
        attachPerson();
        // 2 makes him a computer player; cases use 0 for a pad-driven one and 1 for a selected
        // one. The pad cases in the box also change controllerSlot, since the two are set
        // separately.
        p->controlByte = 2;
        p->controllerSlot = PAD_SLOT_COMPUTER;
        p->formationPos = 5;
        // 255 means that no action is buffered. Any other value is the state to be resumed when
        // the motion allows it, so 0 could not serve as the empty mark.
        p->resumeState = 255;
        p->pos[0] = -2000.0f;
        // These distances are stored, not worked out from the positions: he stands at -2000 and
        // the ball at -1000, so they are 1000 and its square. A case that changes ballDist alone
        // leaves the positions and the square as they are.
        p->distSqToBall = 1000u * 1000u;
        p->ballDist = 1000;
        mtBall->pos[0] = -1000.0f;
        // The other side stands far off: the loose ball is his unless a case
        // brings an opponent near.
        for (int i = 12; i <= 22; i++) mtPersons[i].pos[0] = 12000.0f;
        // Old enough to pass the age tests on the ball: the case that resumes a kick after 14
        // frames relies on this value. Cases about a fresh ball lower it below the FrameStepTable
        // entry they are about.
        BallTouchTimer = 64.0f;
        play(1, 10.0f);
    }
    void TearDown() override {
        actInterpreterCallsReset();
        // The bank outlives the fixture; without this it would keep pointers into an array that is
        // gone, and a later test that looks up one of these motions would read freed memory.
        for (uint16_t id : kMotionIds) sysMotionBankPtr->headers[id] = nullptr;
        OnePersonTest::TearDown();
    }
    MotionHeader& header(uint16_t id) {
        for (size_t i = 0; i < sizeof kMotionIds / sizeof kMotionIds[0]; i++)
            if (kMotionIds[i] == id) return headers[i];
        // ADD_FAILURE marks the test as failed but does not leave the function, so a valid
        // reference still has to be returned.
        ADD_FAILURE() << "no header for motion " << id;
        return headers[0];
    }
    // The motion playing at the frame, neither just started nor ended.
    void play(uint16_t id, float frame) {
        // The start comes first and the fields after it, since starting the motion would otherwise
        // undo the frame and the flags chosen by the case.
        sysMotionStart(&motion, id, 0);
        motion.frame = frame;
        motion.changed = 0;
        motion.playCount = 1;
    }
    void ended() { motion.playCount = MOTION_ENDED; }
    // Holding and owning are separate: here he has the ball without being its owner, and several
    // cases expect a different answer for the two. A dash in mode 0 runs off for the owner, while
    // owner() below sets both.
    void holder() { BallHolder = 5; }
    void owner() { BallHolder = BallOwner = 5; }
    // Angle 0 is also the way to the goal for this side, so a person with facing 0 already looks
    // along the direction given.
    static void padDir() { ForcedDirCode = taiAngleToPadDir(0); }
    // The opposing active person at a squared distance.
    void opponentAt(uint32_t dist2) {
        taiSideActivePair[1][0] = 15;
        // Only the stored squared distance changes; person 15 himself stays at x 12000. A case
        // that needs his real position or his angles must set them too.
        p->distTo[15] = dist2;
    }
    // Command words that make the reader answer the code (the person may
    // play the ball: it holds it, or nobody does and no opponent is nearer).
    void command(uint8_t code) {
        // The words are set on top of what is there and nothing is cleared, so one call per SetUp
        // gives a clean code. A test that reads a second command has to reset the held word
        // itself.
        switch (code) {
        case 0: break;  // no command words
        case 3: p->heldWord = CMD_DASH; break;
        // Codes 4 and 10 share the same command word. What tells them apart is the ball's place:
        // moved up to x 500 it is read as 4, left at -1000 as 10.
        case 4: p->commandWord = CMD_SHOOT; mtBall->pos[0] = 500.0f; break;
        case 10: p->commandWord = CMD_SHOOT; break;
        case 5: p->commandWord = CMD_KICK5; break;
        case 6: p->commandWord = CMD_KICK6; break;
        // Codes 8 and 9 also share a word: with a target person it is read as 8, and with the
        // stick-aim bit held as 9.
        case 8: p->commandWord = CMD_KICK9; p->targetPerson = 7; break;
        case 9: p->commandWord = CMD_KICK9; p->heldWord = CMD_STICK_AIM; break;
        case 15: p->heldWord = CMD_CALL; break;
        default:
            // Any other code: the special ball actions answer it.
            p->heldWord = CMD_DASH | CMD_TURN;
            p->commandWord = CMD_SHOOT;
            actInterimBallAction = code;
            break;
        }
    }
};

// One line of the table: the mode, the state he starts in and the command code, then a change to
// the situation, then the answer and the state, step and buffered action expected afterwards. A
// wantResume of 255 says that nothing is left in the buffer.
struct Row {
    const char* name;
    uint8_t mode, state, code;
    std::function<void()> situation;
    uint8_t result, wantState;
    uint16_t wantStep;
    uint8_t wantResume;
};

TEST_F(Interpreter, ModesByCommandAndSituation) {
    // An empty std::function throws when it is called, so cases without a special situation pass a
    // function that does nothing instead of leaving the field empty.
    const auto none = [] {};
    // The cases come in pairs where they can: one at the last value that works, and one, often
    // named with leading dots, a single step beyond it. When a threshold changes, both lines have
    // to move together.
    const Row rows[] = {
        // The entry guard.
        {"state 20 takes no command", 0, 20, 4, none, 0, 20, 0, 255},
        {"state 16 outside open play takes none", 1, 16, 4, [] { mtSetSeqState(1, 2); }, 0, 16, 0, 255},
        {"state 16 in open play reads it", 1, 16, 4, none, 1, 4, 0, 255},
        // Mode 0: stopped with the ball.
        {"0: a kick request is taken", 0, 0, 4, none, 1, 4, 0, 255},
        {"0: a call for the ball is taken", 0, 0, 15, none, 1, 15, 0, 255},
        {"0: 36 is a state already entered", 0, 0, 36, none, 1, 0, 0, 255},
        {"0: 40 goes on, nobody controls him: to position", 0, 0, 40, none, 1, 7, 0, 255},
        {"0: dash of the owner runs off", 0, 0, 3, [this] { owner(); }, 1, 1, 55, 255},
        {"0: dash with a countdown and a direction: run", 0, 0, 3,
         [this] {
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
             // Angles count 65536 to the full turn, so a step of 256 is 1/256 of a circle and 23
             // of them are 5888, about 32 degrees. The answer is 1 although state and step stay as
             // they were: the button takes the frame even when there is nothing to turn.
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
             turnAnswer = 1;
         },
         1, 0, 0, 255},
        {"0: turn button 96/256 off: run", 0, 0, 0,
         [this] {
             holder();
             p->heldWord = CMD_TURN;
             // 96 * 256 is 24576, or 135 degrees off the goal. That is too far for the tap or the
             // turn on the spot, and the same button now sends him into the run.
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
             // 127 and, in the next case, 128 are the two sides of the limit: up to 127 the ball
             // is close enough to run off with, at step 55, while from 128 he enters the run at
             // step 0.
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
             // Heights are negative upward, so -385 is one unit above 384. The test of the turn
             // with the ball further down uses the same touch kind and ball distance at -300, and
             // there the direction is acted on.
             mtBall->predY[0] = -385.0f;
             p->ballDist = 168;
         },
         0, 0, 0, 255},
        {"0: a selected player without the ball and no direction", 0, 0, 0,
         [this] {
             p->controlByte = 1;
             taiSideActivePair[0][0] = 5;
         },
         0, 0, 0, 255},
        // Mode 1: the run.
        {"1: dash at the fast-run speed: state 3", 1, 1, 3, [this] { p->runSpeed = 4352; }, 1, 3, 0, 255},
        {"1: dash below it: nothing", 1, 1, 3, [this] { p->runSpeed = 4351; }, 0, 1, 0, 255},
        {"1: tiredness lowers the threshold", 1, 1, 3,
         [this] {
             p->tiredness = 10;
             // 4232 lies 120 below the 4352 that a fresh player needs, and the case before shows
             // 4351 refused without tiredness. So it is the tiredness of 10 alone that lets this
             // one through.
             p->runSpeed = 4232;
         },
         1, 3, 0, 255},
        {"1: a pass request is taken", 1, 1, 5, none, 1, 5, 0, 255},
        {"1: 36 becomes state 5", 1, 1, 36, none, 1, 5, 0, 255},
        {"1: 38 becomes state 5", 1, 1, 38, none, 1, 5, 0, 255},
        {"1: 37 is a state already entered", 1, 1, 37, none, 1, 1, 0, 255},
        {"1: a buffered kick that starts", 1, 1, 0,
         [this] {
             p->resumeState = 4;
             // The fake only answers and leaves the buffer alone, which is why 4 is still expected
             // in resumeState here.
             kickAnswer = 1;
         },
         1, 1, 0, 4},
        {"1: the pad-driven player in the box under a high free ball", 1, 1, 0,
         [this] {
             // This case meets each condition at once: pad-driven, inside the area, ball at 384 or
             // higher and not of kind 11. The three after it each break one of them and fall
             // through to step 24, the same end as for a player with nothing to do.
             p->controlByte = 0;
             p->controllerSlot = 0;
             p->pos[0] = 9300.0f;
             mtBall->predY[0] = -384.0f;
             mtBall->touchKind = 2;
         },
         1, 1, 32, 255},
        {"1: ... a ball of kind 11 does not count", 1, 1, 0,
         [this] {
             p->controlByte = 0;
             p->controllerSlot = 0;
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
             // The height of 400 would do, so it is the position alone that fails: standing
             // exactly on 9241 is not yet inside.
             p->pos[0] = 9241.0f;
             mtBall->predY[0] = -400.0f;
         },
         1, 1, 24, 255},
        {"1: a direction: the turn with the ball answers", 1, 1, 0,
         [this] {
             padDir();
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
        {"3: with a kick buffered nothing more is read", 3, 2, 5, [this] { p->resumeState = 9; }, 0, 2, 0, 9},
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
             play(40, 16);
             // 65536 is 256 squared, and the limit includes it. The case with 65537 is the
             // smallest squared distance that falls outside, so the comparison is on squares and
             // no root is taken.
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
             // Resuming moves the action from the buffer to the state: 8 goes into actionState,
             // the step becomes the one that state resumes at, here also 8, and resumeState goes
             // back to 255 so that it cannot run twice.
             p->resumeState = 8;
         },
         1, 8, 8, 255},
        {"5: the keeper's automatic throw-out", 5, 14, 0,
         [this] {
             play(799, 19);
             mtBall->prevTouchKinds[0] = 12;
         },
         1, 0, 0, 255},
        {"5: the throw-out as a turn keeps a buffered pass", 5, 14, 0,
         [this] {
             play(840, 19);
             mtBall->prevTouchKinds[0] = 12;
             // With the turn answering 1 he stays in state 14, and the throw waits in the buffer
             // as pass 5 until the turn is done. Without a turn, as in the case before, he goes to
             // state 0 and nothing is buffered.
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
             play(850, 23);
             // The answer is 0 and yet state and step change to 1 and 55. A caller may not take 0
             // to mean that nothing has happened to the person.
             padDir();
         },
         0, 1, 55, 255},
        {"5: motion 850 with a buffered kick resumes it", 5, 14, 0,
         [this] {
             play(850, 23);
             p->resumeState = 6;
         },
         1, 6, 3, 255},
        // Mode 6: state 14, later steps.
        {"6: turn 837 past frame 34 runs on", 6, 14, 0, [this] { play(837, 35); }, 1, 1, 0, 255},
        {"6: ... not at 34", 6, 14, 0, [this] { play(837, 34); }, 0, 14, 0, 255},
        {"6: turn 845 from frame 28", 6, 14, 0, [this] { play(845, 28); }, 1, 1, 0, 255},
        {"6: motion 878 at its length - 12 hands over", 6, 14, 0,
         [this] {
             holder();
             // 120 - 12 = 108 is the first frame that hands over; 107 in the next case is still
             // too early.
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
             play(371, 2 * kEndFrame);
             opponentAt(65536);
         },
         1, 0, 2, 255},
        {"6: motion 838 never hands over", 6, 14, 0,
         [this] {
             holder();
             // Frame 60 is past both the 22 of an ordinary motion and the 40 of motion 371, and
             // the opponent is within range, so only the motion's own number keeps him in state
             // 14.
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
             header(1).followId = 106;
         },
         1, 1, 18, 255},
        {"6: ... before 554's section start: run step 55", 6, 14, 0,
         [this] {
             ended();
             header(1).followId = 106;
             // The motion stands at frame 10, one short of this new section start of 11, so he
             // takes step 55. In the case before, the section starts at 5, already passed, and he
             // takes step 18.
             header(554).sectionStart = 11;
         },
         1, 1, 55, 255},
        {"6: finished, the last toucher resumes his kick", 6, 14, 0,
         [this] {
             ended();
             LastToucherHistory[0] = 5;
             p->resumeState = 6;
         },
         1, 6, 3, 255},
        {"6: finished, anyone else forgets it", 6, 14, 0,
         [this] {
             ended();
             p->resumeState = 6;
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
             mtSetSeqState(1, 2);
             LastToucherHistory[0] = 7;
             mtBall->touchKind = 2;
             mtBall->dir = 0;
             p->angleToBall = 96 * 256;
             // 64 * 256 is 16384, a quarter turn; one step of 256 less, in the next case, and he
             // leaves the play instead. The ball's direction and the angle to it are the same in
             // both.
             p->facing = 64 * 256;
         },
         0, 11, 0, 255},
        {"7: ... not when he faces it", 7, 11, 0,
         [this] {
             mtSetSeqState(1, 2);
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
             // The timer is compared with the table's entry for 6 frames, not with 6 itself. One
             // unit below the entry the ball counts as fresh and the pass is dropped; exactly at
             // the entry it is stored.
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
             // The command read is 8, but what lands in the buffer is 6: the strike speed changes
             // the kind at the moment of storing, not when the kick is resumed.
             p->strikeSpeed = 2;
         },
         0, 11, 0, 6},
        {"7: the holder runs the owner's ball step", 7, 11, 0,
         [this] {
             LastToucherHistory[0] = 5;
             holder();
         },
         1, 11, 0, 255},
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
             // With the ball moving at 100, a distance of 313 sends him into the fast run of state
             // 3, while 312 in the next case is still near enough for run step 18.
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
             p->resumeState = 9;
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
             p->resumeState = 5;
             // Frame 100 is well past the limit of 24 set by the event frame, so it is only the
             // ball's age, one unit under the entry for 14 frames, that holds the kick back.
             BallTouchTimer = float(FrameStepTable[14]) - 1.0f;
             play(1, 100);
         },
         0, 14, 0, 5},
        {"12: ... and until past twice the event frame + 4", 12, 14, 0,
         [this] {
             p->resumeState = 5;
             // 2 * 10 + 4 = 24 is still too early, and 25 in the next case resumes the kick. The
             // ball's age does not matter here, since SetUp left it old enough.
             play(1, 2 * kEventFrame + 4);
         },
         0, 14, 0, 5},
        {"12: ... then it is resumed", 12, 14, 0,
         [this] {
             p->resumeState = 5;
             play(1, 2 * kEventFrame + 5);
         },
         1, 5, 3, 255},
        {"12: outside open play it waits for the end of the motion", 12, 14, 0,
         [this] {
             // The same frame 100 and old ball would resume the kick in open play; the sequence
             // state alone makes it wait here.
             mtSetSeqState(1, 2);
             p->resumeState = 5;
             play(1, 100);
         },
         0, 14, 0, 5},
        {"12: a buffered dash starts the run", 12, 14, 0,
         [this] {
             // Unlike a kick, the dash is not taken out of the buffer when it starts, so 3 is
             // expected to remain in resumeState afterwards.
             p->resumeState = 3;
             play(1, 100);
         },
         1, 1, 0, 3},
        // The receiving and chasing modes answer 0 until they are built;
        // unused mode numbers too.
        {"11 is not built yet", 11, 15, 4, none, 0, 15, 0, 255},
        {"22 is not built yet", 22, 14, 4, none, 0, 14, 0, 255},
        {"2 is no mode", 2, 1, 4, none, 0, 1, 0, 255},
        {"24 is no mode", 24, 1, 4, none, 0, 1, 0, 255},
    };
    // A run-off from a standing motion takes step 55 (the run-off motion
    // plays), from a run step 18.
    for (const Row& r : rows) {
        // Each row starts from the plain situation, so rows may be added, moved or removed without
        // touching the others.
        SetUp();
        p->actionState = r.state;
        p->actionStep = 0;
        command(r.code);
        // Runs after the command words are set, so a situation may replace what command() wrote,
        // such as the held word or the ball's place. Swapping the two would let command()
        // overwrite the case.
        r.situation();
        // EXPECT rather than ASSERT, so a failing row does not hide the ones after it; the name
        // printed tells which it was. The call must come before the checks on the person, since it
        // is what changes him.
        EXPECT_EQ(actDispatchCommand(5, r.mode), r.result) << r.name;
        EXPECT_EQ(p->actionState, r.wantState) << r.name;
        EXPECT_EQ(p->actionStep, r.wantStep) << r.name;
        EXPECT_EQ(p->resumeState, r.wantResume) << r.name;
    }
}

// The owner that presses the turn button a little off the goal taps the ball
// along his facing and keeps it at his feet.
TEST_F(Interpreter, TurnButtonTapKeepsTheBall) {
    p->actionState = 0;
    owner();
    p->heldWord = CMD_TURN;
    p->facing = 24 * 256;
    // Any value but 0 would do: it makes the clearing of touchMode visible after the tap.
    p->touchMode = 5;
    mtBall->speed = 0;
    EXPECT_EQ(actDispatchCommand(5, 0), 1);
    // The tap gives up the ownership but not the hold, so the ball rolls off at 128 while it still
    // counts as his.
    EXPECT_EQ(BallOwner, 0);
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(mtBall->speed, 128);
    EXPECT_EQ(mtBall->dir, 24 * 256);
    EXPECT_EQ(p->touchMode, 0);
    EXPECT_EQ(p->actionStep, 6);
    // At step 6 the same press no longer taps.
    owner();
    // The tap had cleared the owner and set the ball moving, so both are put back. The step is
    // left at 6 on purpose, being the one thing that now differs from the first press.
    mtBall->speed = 0;
    EXPECT_EQ(actDispatchCommand(5, 0), 0);
    EXPECT_EQ(mtBall->speed, 0);
}

// The computer keeper's throw-out: the side's field players sorted toward a
// point in his own half, the nearest team-mate the receiver, the pad
// direction turned back from his restart angle, the ball's path renewed.
TEST_F(Interpreter, KeeperThrowOutSetsUpThePass) {
    // The throw-out ends in two ways, depending on whether the turn is played, and both must make
    // the same preparations; the checks before the branch hold for both.
    for (int turn : {0, 1}) {
        SetUp();
        p->actionState = 14;
        play(799, 19);
        mtBall->prevTouchKinds[0] = 12;
        p->restartAngle = 0;
        // The odd values here and below, 6, 9 and 123, only serve as marks: the checks afterwards
        // look for whether they have been overwritten.
        p->kickMode = 6;
        for (uint8_t& k : p->kickBytes) k = 9;
        turnAnswer = turn;
        for (float& y : mtBall->predY) y = 123.0f;
        EXPECT_EQ(actDispatchCommand(5, 5), 1);
        EXPECT_EQ(KeeperReleaseKind, 3);
        // The restart angle is 0, so half a turn back from it is 32768.
        EXPECT_EQ(ForcedDirCode, taiAngleToPadDir(32768));
        EXPECT_EQ(p->targetPerson, plOwnNearestOther(5));
        EXPECT_NE(mtBall->predY[1], 123.0f);  // the path was predicted again
        if (turn) {
            // Played as a pass once the turn is done.
            EXPECT_EQ(p->resumeState, 5);
            EXPECT_EQ(p->kickBytes[0], 0);
            EXPECT_EQ(p->kickDir, p->facing);
        } else {
            EXPECT_EQ(p->kickMode, 0);
            // Without a turn the throw starts at once, so it leaves him in state 0 with the kick
            // mode cleared and nothing waiting.
            EXPECT_EQ(p->actionState, 0);
        }
    }
}

// A buffered dash after a kick: a person without the ball starts the run
// motion 692 and speeds up toward his knock-on speed.
TEST_F(Interpreter, BufferedDashAfterAKickRuns) {
    p->actionState = 14;
    p->resumeState = 3;
    play(1, 100);
    // The knock-on speed is the ceiling: starting from 0, the first frame must bring some speed
    // but never more than these 3000.
    p->kickBoost = 3000;
    p->runSpeed = 0;
    EXPECT_EQ(actDispatchCommand(5, 12), 1);
    EXPECT_EQ(motion.motionId, 692);
    EXPECT_EQ(p->actionState, 1);
    EXPECT_GT(p->runSpeed, 0);
    EXPECT_LE(p->runSpeed, 3000);
    // The owner runs off with the ball instead.
    SetUp();
    p->actionState = 14;
    p->resumeState = 3;
    play(1, 100);
    owner();
    EXPECT_EQ(actDispatchCommand(5, 12), 1);
    // The same buffered dash must not pick motion 692 when he owns the ball, since that run is for
    // a person without it.
    EXPECT_NE(motion.motionId, 692);
    EXPECT_EQ(BallHolder, 5) << "the owner's run-off knocks the ball on";
}

// A computer holder turns toward the pad direction only while the way round
// the opposing active person lies within 112/256 of it; a pad always may.
TEST_F(Interpreter, TurnWithTheBallNeedsTheWayRoundTheOpponent) {
    struct Case {
        const char* name;
        uint8_t ctrl;
        uint16_t opponentToHim;
        int turns;
    };
    // 112 * 256 is 28672, or 157.5 degrees, and is still allowed; one step of 256 more is refused
    // to the computer. The last case repeats the refused angle with a pad to show that the limit
    // does not apply there.
    const Case cases[] = {
        {"computer, 112/256 off", 2, 112 * 256, 1},
        {"computer, 113/256 off", 2, 113 * 256, 0},
        {"pad, 113/256 off", 0, 113 * 256, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // Lives only for this pass of the loop while person 15 points at it, so the pointer is
        // cleared again at the end of the body.
        MotionCtrl opponentMotion{};
        opponentMotion.active = 1;
        mtPersons[15].motion = &opponentMotion;
        mtPersons[15].angleTo[5] = c.opponentToHim;
        opponentAt(1000);
        p->actionState = 0;
        p->controlByte = c.ctrl;
        holder();
        padDir();
        mtBall->touchKind = 5;
        mtBall->predY[0] = -300.0f;
        p->ballDist = 168;
        turnAnswer = 1;
        EXPECT_EQ(actDispatchCommand(5, 0), 1) << c.name;
        // The dispatch answers 1 in all three cases, so the count is what shows whether the turn
        // was asked for. When it was not, he goes into the run, state 1, instead.
        EXPECT_EQ(turnCalls, c.turns) << c.name;
        EXPECT_EQ(p->actionState, c.turns ? 0 : 1) << c.name;
        mtPersons[15].motion = nullptr;
    }
}

// At the end of a chained motion the follow-on motion's flag bit 0 turns the
// mirror over; the person then moves where he faces.
TEST_F(Interpreter, ChainedMotionFlagTurnsTheMirror) {
    for (uint8_t keep : {uint8_t(0), uint8_t(1)}) {
        SetUp();
        p->actionState = 14;
        ended();
        header(1).followId = 30;
        header(30).keepMirror = keep;
        // Starting from 0, a flag of 0 must leave the mirror at 0 and a flag of 1 must turn it to
        // 1, so the expected mirror equals the flag.
        motion.mirror = 0;
        p->facing = 5000;
        // Different from the facing of 5000, so the check can tell that the movement direction was
        // really taken over from it.
        p->moveDir = 100;
        p->ballDist = 100;
        EXPECT_EQ(actDispatchCommand(5, 10), 1);
        EXPECT_EQ(motion.motionId, 30);
        EXPECT_EQ(motion.mirror, keep);
        EXPECT_EQ(p->moveDir, 5000);
        EXPECT_EQ(motion.blendFrames, 4);
    }
}

// The turns 837, 839 and 843 end into the run at frame 4 of its motion.
TEST_F(Interpreter, TurnEndsIntoTheRunAtFrame4) {
    for (uint16_t m : {uint16_t(837), uint16_t(839), uint16_t(843)}) {
        SetUp();
        p->actionState = 14;
        // 35 is the first frame past the limit of 34 that the table shows for motion 837; the same
        // frame serves all three turns.
        play(m, 35);
        p->facing = 7000;
        EXPECT_EQ(actDispatchCommand(5, 6), 1);
        EXPECT_EQ(motion.motionId, 554) << m;
        EXPECT_EQ(motion.frame, 4.0f) << m;
        EXPECT_EQ(p->moveDir, 7000) << m;
        EXPECT_EQ(p->runDir, 7000) << m;
    }
}

// A direction during motion 111 turns it into the run 106 and clears the
// dribble-move request and the shot repeat.
TEST_F(Interpreter, DirectionOutOfMotion111) {
    p->actionState = 0;
    holder();
    padDir();
    play(111, 10);
    p->repeatTimer = 9;
    // A side double push half-way (pushed once, released): a request would
    // start the move, so only the gesture stage is waiting.
    MoveGestureState.stick[MG_SIDE] = MoveGestureStage{0, 2, 6};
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
        p->actionState = 2;
        p->controlByte = ctrl;
        p->kickAlter = 3;
        command(4);
        EXPECT_EQ(actDispatchCommand(5, 3), 0);
        EXPECT_EQ(p->resumeState, 4);
        // The expected value follows the control byte: 2, the computer player, keeps the 3, and 0,
        // the pad-driven one, loses it. The shot itself is buffered as 4 for both.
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
    // Each pair gives the kick code and the step its state resumes at: the shot 4 comes back at
    // step 1, 5 and 6 at 3, 8 at 8, and the codes 9 and 10 from the beginning.
    const Case cases[] = {{4, 1}, {5, 3}, {6, 3}, {8, 8}, {9, 0}, {10, 0}};
    for (const Case& c : cases) {
        SetUp();
        p->actionState = 14;
        command(c.code);
        EXPECT_EQ(actDispatchCommand(5, 10), 0) << int(c.code);
        EXPECT_EQ(p->resumeState, c.code);
        EXPECT_EQ(p->actionState, 14);
        // Later words do not replace it.
        p->heldWord = 0;
        p->commandWord = CMD_KICK6;
        EXPECT_EQ(actDispatchCommand(5, 10), 0);
        EXPECT_EQ(p->resumeState, c.code);
        ended();
        EXPECT_EQ(actDispatchCommand(5, 10), 1);
        EXPECT_EQ(p->actionState, c.code);
        EXPECT_EQ(p->actionStep, c.step) << int(c.code);
        EXPECT_EQ(p->resumeState, 255);
    }
}

// Each code 15 in the run first lowers lookDir by one, then raises it by two;
// below 8 it tries the tackle, the one that brings it to 8 enters state 15.
TEST_F(Interpreter, TackleRequestsInTheRunCountUp) {
    p->actionState = 1;
    int tackles = 0;
    // The first six requests leave the count at 2, 3, 4, 5, 6 and 7, each below 8, and each tries
    // a tackle. The seventh takes it from 7 down to 6 and up to 8, which enters state 15 without
    // another try, so six tackles are expected.
    for (int n = 1; n <= 7; n++) {
        command(15);
        const uint8_t r = actDispatchCommand(5, 1);
        if (n < 7) {
            EXPECT_EQ(r, 0) << n;
            EXPECT_EQ(p->actionState, 1) << n;
            tackles++;
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(p->actionState, 15);
        }
    }
    EXPECT_EQ(p->lookDir, 8);
    EXPECT_EQ(actInterimTackleCalls, tackles);
    // A started tackle is the interpreter's answer.
    SetUp();
    p->actionState = 1;
    // The stand-alone tackle call now answers that it has begun; the interpreter passes that on as
    // 1, and the person is in state 12 rather than 15.
    actInterimTackleAnswer = 1;
    command(15);
    EXPECT_EQ(actDispatchCommand(5, 1), 1);
    EXPECT_EQ(p->actionState, 12);
    // The last toucher goes for the ball at the first request.
    SetUp();
    p->actionState = 1;
    LastToucherHistory[0] = 5;
    command(15);
    EXPECT_EQ(actDispatchCommand(5, 1), 1);
    EXPECT_EQ(p->actionState, 15);
    EXPECT_EQ(actInterimTackleCalls, 0);
}

// In the fast run the count enters state 15 from 6.
TEST_F(Interpreter, TackleRequestsInTheFastRun) {
    struct Case {
        uint16_t lookDir;
        uint8_t result, state;
        int tackles;
    };
    // The count moves by the same steps as in the run: 5 goes to 4 and then 6, which enters state
    // 15 with no tackle, while 4 goes to 3 and then 5, one short, and a tackle is tried.
    const Case cases[] = {{5, 1, 15, 0}, {4, 0, 3, 1}, {0, 0, 3, 1}};
    for (const Case& c : cases) {
        SetUp();
        p->actionState = 3;
        p->lookDir = c.lookDir;
        command(15);
        EXPECT_EQ(actDispatchCommand(5, 4), c.result) << c.lookDir;
        EXPECT_EQ(p->actionState, c.state) << c.lookDir;
        EXPECT_EQ(actInterimTackleCalls, c.tackles) << c.lookDir;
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
        bool draws;
    };
    // The first case is just past each limit: 4353 is one over the fast-run speed, and 50175 is
    // one under 224 squared, 50176. Every later case spoils one condition and must neither stumble
    // nor draw a number.
    const Case cases[] = {
        {"fast, near, ended", 4353, 50175, true, false, true},
        {"at the fast-run speed", 4352, 50175, true, false, false},
        {"224 from the opponent", 4353, 50176, true, false, false},
        {"the motion still runs", 4353, 50175, false, false, false},
        {"with the ball", 4353, 50175, true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionState = 2;
        p->runSpeed = c.speed;
        opponentAt(c.oppDist2);
        if (c.isEnded) ended();
        if (c.holds) holder();
        mtSetRandomSeed(1234);
        // The draws the stumble test would make, on a copy of the generator.
        const bool balance = mtChance(20);
        // The second draw is made only if the first succeeds, because && stops early. The
        // interpreter must draw in the same order and number, or the seeds compared below would
        // differ.
        const bool keeps = balance && mtRandom(10) != 0;
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(1234);
        const uint8_t r = actDispatchCommand(5, 3);
        if (!c.draws) {
            EXPECT_EQ(r, 0) << c.name;
            // An unchanged seed proves that no draw was made, which matters because an extra one
            // would shift every random result after it.
            EXPECT_EQ(mtGetRandomSeed(), 1234u) << c.name;
            continue;
        }
        EXPECT_EQ(r, keeps ? 0 : 1) << c.name;
        EXPECT_EQ(p->actionState, keeps ? 2 : 16) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), after) << c.name;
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
            p->actionState = 2;
            p->runSpeed = 5000;
            opponentAt(1000);
            ended();
            mtPersonSquad(p)->ability[1] = ability;
            const int a = int(plRescalePercent(ability, 50)) + 20;
            mtSetRandomSeed(seed);
            const bool keeps = mtChance(int16_t(a)) && mtRandom(10) != 0;
            expected += keeps ? 0 : 1;
            mtSetRandomSeed(seed);
            if (actDispatchCommand(5, 3)) falls++;
        }
        EXPECT_EQ(falls, expected) << ability;
        if (ability == 0) {
            // The seeds are fixed, so the count is the same on every run. The margin only allows
            // for how far a thousand draws stray from the exact share, and guards against the
            // replay above and the interpreter being wrong in the same way.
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
    // The ability is rescaled from a floor of 60: 60 gives 0, and 80, halfway from there to 100,
    // gives 50. The key player's 10 is added afterwards, so he has a chance even at the floor, and
    // the cap of 99 comes last.
    const Case cases[] = {
        {"at the floor of 60", 60, false, 0},
        {"the key player", 60, true, 10},
        {"80", 80, false, 50},
        {"the most is 99", 127, true, 99},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {7u, 99u, 4242u, 31337u}) {
            SetUp();
            p->actionState = 11;
            LastToucherHistory[0] = 7;
            mtBall->touchKind = 2;
            // The ability takes seven bits from bit 14 upward, so 127 is the largest value that
            // fits. The assignment sets the other bits of the word to 0.
            mtPersonSquad(p)->ability[6] = c.ability << 14;
            TeamKeySlot[0] = c.key ? p->squadSlot : 255;
            mtSetRandomSeed(seed);
            const bool on = mtChance(c.chance);
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            EXPECT_EQ(actDispatchCommand(5, 7), 1) << c.name;
            // The dispatch answers 1 whichever way the draw falls; the state tells them apart: 1
            // when he runs on for the ball, 24 when he drops out of the play.
            EXPECT_EQ(p->actionState, on ? 1 : 24) << c.name << " seed " << seed;
            EXPECT_EQ(mtGetRandomSeed(), after) << c.name;
        }
    }
    // The last case leaves him marked as the key player in a global; 255 takes the mark away so
    // that later tests do not get the extra 10.
    TeamKeySlot[0] = 255;
}

}  // namespace
