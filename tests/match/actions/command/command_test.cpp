// Command reading: the command code from the command words, the repeated
// shot press near the goal, and the set-up of a buffered kick.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/actions/command/command.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/pass/pass.h"
#include "match/actions/command/statecalls.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

// The case loops also call SetUp by hand before each row, so a row starts from the same player and
// ball and only states what differs. Anything a row changes must therefore be restored in SetUp;
// TearDown runs once, after the last row.
class CommandReading : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        // The foul stoppage row switches the situation, so open play has to be set again for the
        // rows after it.
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        padSettingsReset();
        padCommandReset();
        plPadControlReset();
        // Takes out a stubbed first-time choice. Without it the rows that follow the stubbed ones
        // would get the stub's answer instead of the real choice.
        actInterpreterCallsReset();
        mtLogicStepCount = 0;
        // 255 is no person, so neither side has a chaser until shotOn names person 5.
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        attachPerson();
        // A computer-run outfield player of side 0 in its own half, the ball
        // at rest 1000 in front of him; nobody has touched it.
        p->controlByte = 2;
        // Rows about a pad-driven player set controlByte to 0; those that depend on
        // MatchPadSettings[0] also set this slot to 0.
        p->controllerSlot = PAD_SLOT_COMPUTER;
        p->formationPos = 5;
        p->actionState = ACT_1_RUN;
        p->resumeState = MT_RESUME_NONE;
        // Side 0 attacks toward +x, so both he and the ball at -1000 are in his own half. A shot
        // press with these defaults reads as the clearance 10, and rows that want a real shot move
        // the ball to x 0 or beyond.
        p->pos[0] = -2000.0f;
        ballAt(-1000.0f, 0.0f);
        // The squared distance is a stored word that ballAt does not update, so a row that needs
        // another distance has to write it itself. The default 1000 is inside the tackle's reach
        // and inside the 1024 limit of the loose-ball rows.
        p->distSqToBall = 1000u * 1000u;
        // The other side stands far off: a loose ball is his to play.
        for (int i = 12; i <= 22; i++) mtPersons[i].pos[0] = 12000.0f;
        // Old enough for the dash: the row whose choice answers none falls through to the held
        // dash and expects 3 with this value unchanged.
        BallTouchTimer = 64.0f;
    }
    // Takes the height as a positive number and stores it negated, because up is negative y: a
    // height of 132 becomes -132. The first predicted height is kept equal to the current one; z,
    // the predicted x and z, and the stored distances stay as they were.
    static void ballAt(float x, float height) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = -height;
        mtBall->predY[0] = -height;
    }
    // The replaced choice is global state and would otherwise reach the tests that run after this
    // one.
    void TearDown() override {
        actInterpreterCallsReset();
        OnePersonTest::TearDown();
    }
    static SquadParamRecord* squad(PersonRecord* q) { return mtPersonSquad(q); }
    // The first-time ball action answers a chosen code.
    static inline int8_t choice = -1;
    // A plain static function has no access to the row, so the answer travels through the static
    // member choice. It returns that code whatever the person or second argument; -1 is the answer
    // for no choice.
    static int8_t chosen(int, uint8_t) { return choice; }
    static void choiceAnswers(int8_t code) {
        choice = code;
        actInterpreterCalls.chooseFirstTimeAction = chosen;
    }
    // A loose ball 200 ahead of him at (10200, 0), on his line to the goal he
    // attacks, he the side's chaser, the keeper 2500 off and a long shot range:
    // the computer's own first-time shot is on.
    static void shotOn(PersonRecord* q) {
        // The distances and angles below are written by hand to agree with these positions: 10200
        // - 10000 gives the 200 in ballDist and its square in distSqToBall. Change one and the
        // others must follow.
        q->pos[0] = 10000.0f;
        q->pos[2] = 0.0f;
        q->facing = q->moveDir = q->refDir = 0;
        q->runSpeed = 3000;
        ballAt(10200, 0);
        // The whole predicted path is filled, so the ball is also at rest at (10200, 0) at each
        // later step and not only now.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = 10200.0f;
            mtBall->predZ[i] = 0.0f;
        }
        q->angleToBall = 0;
        q->distSqToBall = 200u * 200u;
        q->ballDist = 200;
        q->oppGoalDist2 = 3465u * 3465u;
        // Person 12 is the other side's keeper. SetUp's x of 12000 would put him 2000 off along x,
        // so the 2500 comes from this stored distance and not from his position.
        q->distTo[12] = 2500u * 2500u;
        taiSideActivePair[0][0] = 5;
        // The OR sets the low seven bits to their highest value, 127, and leaves the rest of the
        // word alone.
        squad(q)->ability[4] |= 127u;  // the shot range
    }
};

// One row: situation edits the person after SetUp, canPlay goes to actReadCommand as its second
// argument, and code 255 means no command. The state stays what it was in all rows but the
// tackles: the reader reports a code and leaves entering the state to others, while a successful
// tackle enters 13 itself.
struct ReadCase {
    const char* name;
    std::function<void(PersonRecord*)> situation;
    int canPlay;
    uint8_t code;
    uint8_t state;  // the action state afterwards
};

TEST_F(CommandReading, CodesFromTheCommandWords) {
    const ReadCase cases[] = {
        // Shooting.
        {"shot in the attacked half", [](PersonRecord* q) { q->commandWord = CMD_SHOOT; ballAt(500, 0); }, 1, 4, 1},
        {"shot on the halfway line counts as the attacked half",
         [](PersonRecord* q) { q->commandWord = CMD_SHOOT; ballAt(0, 0); }, 1, 4, 1},
        {"shot in the own half is a clearance", [](PersonRecord* q) { q->commandWord = CMD_SHOOT; }, 1, 10, 1},
        {"side 1 attacks -x",
         [](PersonRecord* q) {
             // For side 1 the sign of x is turned, so -500 counts as +500 and lies in the attacked
             // half.
             q->side = 1;
             q->commandWord = CMD_SHOOT;
             ballAt(-500, 0);
         },
         1, 4, 1},
        {"held 0x100 blocks even the shot",
         [](PersonRecord* q) {
             // The ball is placed where the press alone would give 4, so the 255 can only come
             // from the held word.
             q->heldWord = CMD_STAY;
             q->commandWord = CMD_SHOOT;
             ballAt(500, 0);
         },
         1, 255, 1},
        {"a keeper in situation 12 takes no command",
         [](PersonRecord* q) {
             q->formationPos = 0;
             mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
             q->commandWord = CMD_SHOOT;
             ballAt(500, 0);
         },
         1, 255, 1},
        {"0x800 with 0x200 held takes away the ball play: the special choice answers",
         [](PersonRecord* q) {
             // canPlay is 1 and the ball is in the attacked half, which would normally give 4.
             // Getting 30 shows that the held pair makes the reader treat him as having no ball to
             // play.
             q->heldWord = CMD_DASH | CMD_TURN;
             q->commandWord = CMD_SHOOT;
             ballAt(500, 0);
             choiceAnswers(30);
         },
         1, 30, 1},
        {"without the ball the shot falls to the special choice",
         [](PersonRecord* q) {
             q->commandWord = CMD_SHOOT;
             choiceAnswers(41);
         },
         0, 41, 1},
        {"... its none lets the reader go on (the dash held)",
         [](PersonRecord* q) {
             // With -1 from the choice the shot press is spent without a result, and the reading
             // continues down to the held requests, where the dash gives 3.
             q->heldWord = CMD_DASH | CMD_TURN;
             q->commandWord = CMD_SHOOT;
             choiceAnswers(-1);
         },
         1, 3, 1},
        // The first-time choice itself: in his own half a computer-led player
        // is offered the shot request; nothing while another holds the ball.
        {"the real choice in his own half asks for the shot",
         [](PersonRecord* q) { q->commandWord = CMD_SHOOT; },
         0, 10, 1},
        {"... not while a team-mate holds the ball",
         [](PersonRecord* q) {
             // The same press as in the row above, with a holder added: the real choice then
             // offers nothing.
             q->commandWord = CMD_SHOOT;
             BallHolder = 7;
         },
         0, 255, 1},
        {"the computer's own shot decision", [](PersonRecord* q) { shotOn(q); }, 1, 4, 1},
        {"... not this far from the goal", [](PersonRecord* q) { shotOn(q); q->pos[0] = 9496.0f; }, 1, 255, 1},
        {"a pad-driven player holding shoot in the attacked area",
         [](PersonRecord* q) {
             // Here the button is held and never pressed. Held shoot counts only up here near the
             // goal; the pad and computer test below expects 255 for it at x -2000.
             q->controlByte = 0;
             q->pos[0] = 9300;
             q->heldWord = CMD_SHOOT;
             ballAt(9400, 0);
         },
         1, 4, 1},
        {"... but not the last toucher",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->pos[0] = 9300;
             q->heldWord = CMD_SHOOT;
             ballAt(9400, 0);
             LastToucherHistory[0] = 5;
         },
         1, 255, 1},
        // The stick aims, with the pressed bits standing in for the held ones.
        {"pressed stick gate without a pad: code 5",
         [](PersonRecord* q) {
             q->commandWord = 0x4;
             q->stick2Power = 4;
         },
         1, 5, 1},
        {"the held gate bit does not count",
         [](PersonRecord* q) {
             // Together with the row above this fixes the source of the gate: 0x4 is taken from
             // the pressed word, and the same bit in the held word gives nothing.
             q->heldWord = 0x4;
             q->stick2Power = 4;
         },
         1, 255, 1},
        {"held stick aim with the pressed gate: an aimed pass",
         [](PersonRecord* q) {
             q->heldWord = CMD_STICK_AIM;
             q->commandWord = 0x4;
             q->stick2Power = 4;
         },
         1, 8, 1},
        {"an enabled stick with the ball farther than 640: no stick aim",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             MatchPadSettings[0].stickEnable = 1;
             // 640 squared is 409600, so this is the first value outside the limit.
             q->distSqToBall = 409601;
             q->commandWord = 0x4;
             q->stick2Power = 4;
         },
         1, 255, 1},
        {"... but within 640 the pressed bits count",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             MatchPadSettings[0].stickEnable = 1;
             MatchPadSettings[0].analogAim = 1;
             q->stickStrength = 3;
             // Exactly 640, which still counts. The row writes no command word: the enabled stick
             // with analogAim and a stick strength of 3 is enough for the aimed pass.
             q->distSqToBall = 409600;
         },
         1, 8, 1},
        // Kick buttons with the ball.
        {"0x4000 with the ball: 5", [](PersonRecord* q) { q->commandWord = CMD_KICK5; }, 1, 5, 1},
        {"0x1000 with the ball: 6", [](PersonRecord* q) { q->commandWord = CMD_KICK6; }, 1, 6, 1},
        {"0x2000 with the stick aim held: 9",
         [](PersonRecord* q) {
             // The target would make this a pass, 8, as two rows below; the held stick aim takes
             // precedence and gives the long kick, 9.
             q->commandWord = CMD_KICK9;
             q->heldWord = CMD_STICK_AIM;
             q->targetPerson = 7;
         },
         1, 9, 1},
        {"a computer player without a pass target: 9", [](PersonRecord* q) { q->commandWord = CMD_KICK9; }, 1, 9, 1},
        {"a computer player with a target: 8",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             q->targetPerson = 7;
         },
         1, 8, 1},
        {"ball side-signed x 9242 without the pass assist: 9",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             q->targetPerson = 7;
             // The first x that turns a pass with a target into a long kick. For side 0 the
             // side-signed x is x itself; 9241 in the next row still passes.
             ballAt(9242, 0);
         },
         1, 9, 1},
        {"ball side-signed x 9241: 8",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             q->targetPerson = 7;
             ballAt(9241, 0);
         },
         1, 8, 1},
        {"pass assist 3 keeps the pass near the goal",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             // The ball at 9600 is past the 9241 limit, and still the code is 8: settings 3 and 4
             // lift the limit, while the reset value in the last of these rows does not.
             MatchPadSettings[0].stickDirOff = 3;
             q->commandWord = CMD_KICK9;
             q->pos[0] = 9500;
             ballAt(9600, 0);
         },
         1, 8, 1},
        {"pass assist 4 as well",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             MatchPadSettings[0].stickDirOff = 4;
             q->commandWord = CMD_KICK9;
             ballAt(9600, 0);
         },
         1, 8, 1},
        {"pass assist 0 near the goal: 9",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK9;
             q->pos[0] = 9500;
             ballAt(9600, 0);
         },
         1, 9, 1},
        // Kick buttons without the ball.
        {"tackle toward the touch line enters the strike",
         [](PersonRecord* q) {
             q->commandWord = CMD_TACKLE;
             // A low ball running out over the touch line: its whole path and meet point beyond 8729.
             for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
                 mtBall->predX[i] = -1000.0f;
                 mtBall->predZ[i] = 9000.0f;
             }
             mtBall->meetZ = 9000.0f;
             // 5000 is far beyond a tackle's reach, since 2049 already fails below. The 13 can
             // therefore only come from the ball's path over the touch line.
             q->distSqToBall = 5000u * 5000u;
         },
         0, 13, 13},
        {"tackle on a low ball within reach", [](PersonRecord* q) { q->commandWord = CMD_TACKLE; }, 0, 13, 13},
        {"tackle on a ball out of reach: nothing",
         [](PersonRecord* q) {
             q->commandWord = CMD_TACKLE;
             q->distSqToBall = 2049u * 2049u;
         },
         0, 255, 1},
        {"... and the reading ends there: no call, no loose-ball pass",
         [](PersonRecord* q) {
             // Alone and at the default distance the press would give 36 and the held call 15, as
             // rows below show. A tackle that fails ends the reading, so neither is looked at.
             q->commandWord = CMD_TACKLE | CMD_KICK5;
             q->heldWord = CMD_CALL;
             q->distSqToBall = 2049u * 2049u;
         },
         0, 255, 1},
        {"0x2000 at a high ball within 3072: 10",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             // For body size 0 the limit is 148 x 160 / 180, about 131.6, so 132 is high and 131
             // in the next row is not.
             ballAt(-1000, 132);
         },
         0, 10, 1},
        {"height 131 is not high (a = 0)",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             ballAt(-1000, 131);
         },
         0, 255, 1},
        {"a fast rising ball is high",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             // Negative is upward. The ball is on the ground here, so the speed alone, one past
             // 6016, makes it high.
             mtBall->vertSpeed = -6017.0f;
         },
         0, 10, 1},
        {"a high loose ball (kind 1) is not",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             ballAt(-1000, 200);
             mtBall->touchKind = 1;
         },
         0, 255, 1},
        // "Vertical speed above 6016, or higher than h, and the kind not 1": the
        // kind test is read as covering both (a fast-rising dribbled ball is no high ball).
        {"a fast rising loose ball (kind 1) is not either",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             mtBall->vertSpeed = -7000.0f;
             mtBall->touchKind = 1;
         },
         0, 255, 1},
        {"a high ball beyond 3072: nothing",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK9;
             ballAt(-1000, 200);
             // One unit past 3072; the height of 200 would otherwise be enough for 10.
             q->distSqToBall = 3073u * 3073u;
         },
         0, 255, 1},
        {"0x4000 at a loose ball: 36", [](PersonRecord* q) { q->commandWord = CMD_KICK5; }, 0, 36, 1},
        {"0x4000 while someone holds the ball: nothing",
         [](PersonRecord* q) {
             q->commandWord = CMD_KICK5;
             // Person 16 is of the other side, but it is the ball being held that matters: 36 is
             // for a loose ball.
             BallHolder = 16;
         },
         0, 255, 1},
        {"a pad-driven player far from a low ball the other team played: nothing",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK5;
             // 1024 squared is 1048576, so this is just outside. Distance alone does not refuse
             // him: the rows below need it together with the side out of possession, or with kind
             // 15 or 11.
             q->distSqToBall = 1048577;
             SideOutOfPossession[0] = 1;
         },
         0, 255, 1},
        {"... or after a ball of kind 15",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK5;
             q->distSqToBall = 1048577;
             mtBall->touchKind = 15;
         },
         0, 255, 1},
        {"... or of kind 11",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK5;
             q->distSqToBall = 1048577;
             mtBall->touchKind = 11;
         },
         0, 255, 1},
        {"... but not after his own team's other balls",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK5;
             q->distSqToBall = 1048577;
             mtBall->touchKind = 2;
         },
         0, 36, 1},
        {"... nor when the ball is up at 310",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK5;
             q->distSqToBall = 1048577;
             SideOutOfPossession[0] = 1;
             // At 310 the ball no longer counts as low, which lifts the refusal even though
             // distance and possession are as in the first of these rows.
             ballAt(-1000, 310);
         },
         0, 36, 1},
        {"... within 1024 he goes for it",
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->commandWord = CMD_KICK5;
             q->distSqToBall = 1048576;
             SideOutOfPossession[0] = 1;
         },
         0, 36, 1},
        // Held requests.
        {"calling for a loose ball: 15", [](PersonRecord* q) { q->heldWord = CMD_CALL; }, 0, 15, 1},
        {"calling with the run-off pair held: nothing",
         [](PersonRecord* q) { q->heldWord = CMD_CALL | CMD_DASH | CMD_TURN; }, 0, 255, 1},
        {"calling while a team-mate holds the ball he touched last: nothing",
         [](PersonRecord* q) {
             q->heldWord = CMD_CALL;
             // The holder and the last toucher are both set, because the row is about a team-mate
             // who really has the ball under control. The next row does the same with an opponent
             // and gets 15.
             BallHolder = 7;
             LastToucherHistory[0] = 7;
         },
         0, 255, 1},
        {"calling while an opponent holds the ball he played: 15",
         [](PersonRecord* q) {
             q->heldWord = CMD_CALL;
             BallHolder = 16;
             LastToucherHistory[0] = 16;
         },
         0, 15, 1},
        {"dash once the ball is 16 frames old: 3",
         [](PersonRecord* q) {
             q->heldWord = CMD_DASH;
             // The limit is taken from the table rather than written as a number, so the row
             // follows the table's frame scale. This value is the first that allows the dash; one
             // less, in the next row, does not.
             BallTouchTimer = float(FrameStepTable[16]);
         },
         0, 3, 1},
        {"dash on a fresh loose ball: nothing",
         [](PersonRecord* q) {
             q->heldWord = CMD_DASH;
             BallTouchTimer = float(FrameStepTable[16]) - 1.0f;
         },
         0, 255, 1},
        {"dash while dashing: nothing",
         [](PersonRecord* q) {
             q->heldWord = CMD_DASH;
             q->actionState = ACT_3_DRIBBLE;
         },
         0, 255, 3},
        {"the holder with the run-off pair: nothing",
         [](PersonRecord* q) {
             // Each of the two requests would otherwise have an answer, 3 for the dash and 15 for
             // the call. For the holder the pair silences both.
             q->heldWord = CMD_DASH | CMD_TURN | CMD_CALL;
             BallHolder = 5;
         },
         0, 255, 1},
    };
    for (const ReadCase& c : cases) {
        SetUp();
        c.situation(p);
        EXPECT_EQ(actReadCommand(5, c.canPlay), c.code) << c.name;
        EXPECT_EQ(p->actionState, c.state) << c.name;
    }
}

TEST_F(CommandReading, ComputerShotDecisionClearsTheAlteration) {
    // No word is pressed, so the 4 comes from the computer's own decision, and that path resets
    // kickAlter.
    shotOn(p);
    p->kickAlter = 2;
    EXPECT_EQ(actReadCommand(5, 1), 4);
    EXPECT_EQ(p->kickAlter, 0);
    // A pressed shot never asks the computer.
    p->kickAlter = 2;
    // The situation is the same, but the press answers first. The computer's decision is never
    // reached, so the 2 survives.
    p->commandWord = CMD_SHOOT;
    EXPECT_EQ(actReadCommand(5, 1), 4);
    EXPECT_EQ(p->kickAlter, 2);
}

TEST_F(CommandReading, HighBallLimitGrowsWithBodySize) {
    // a = 63: (148 + 63) x 160 / 180 = 187.
    squad(p)->ability[9] = 63u << 14;
    p->commandWord = CMD_KICK9;
    // 211 x 160 / 180 is about 187.6: 187 stays below it and 188 is above. Size 63 is the largest
    // the six-bit field holds, so this is the upper end of the limit.
    ballAt(-1000, 187);
    EXPECT_EQ(actReadCommand(5, 0), 255);
    ballAt(-1000, 188);
    EXPECT_EQ(actReadCommand(5, 0), 10);
}

// The same command words give the same code whether a pad or the AI wrote them.
TEST_F(CommandReading, PadWordsAndComputerWordsAlike) {
    // code is expected on logic step 0 and secondStepCode on step 1, where the presses are gone
    // and only the held bits are left. A pressed shot thus goes from 10 to 255, while a held dash
    // stays 3.
    struct Case {
        const char* name;
        uint32_t held, pressed;
        uint8_t code, secondStepCode;
    };
    const Case cases[] = {
        {"pressed shot", 0, CMD_SHOOT, 10, 255},
        {"pressed pass", 0, CMD_KICK5, 5, 255},
        {"pressed through ball", 0, CMD_KICK6, 6, 255},
        {"held dash", CMD_DASH, 0, 3, 3},
        {"held shot outside the area", CMD_SHOOT, 0, 255, 255},
        {"held stay with a press", CMD_STAY, CMD_KICK5, 255, 255},
    };
    for (const Case& c : cases) {
        for (uint8_t step : {uint8_t(0), uint8_t(1)}) {
            SetUp();
            BallHolder = 7;  // a team-mate has it: the dash counts
            LastToucherHistory[0] = 7;
            // The pad's words through its control record.
            PadControlRecords[0].padSlot = 0;
            // Ties pad slot 0 to person 5, so that taiApplyPadCommand carries the words of
            // MatchInputBlock[0] over to him.
            PadControlRecords[0].team = 0;
            PadControlRecords[0].controlMode = 1;
            PadControlRecords[0].person = 5;
            MatchInputBlock[0].held = c.held;
            MatchInputBlock[0].pressed = c.pressed;
            mtLogicStepCount = step;
            taiApplyPadCommand(5);
            // SetUp made him computer-run with 2. If the pad had not taken him over, the check
            // below would test the computer's path twice.
            ASSERT_EQ(p->controlByte, 0) << c.name;
            const uint8_t want = step ? c.secondStepCode : c.code;
            EXPECT_EQ(actReadCommand(5, 1), want) << c.name << " (pad, logic step " << int(step) << ")";
            // The AI's words straight into a computer-run person.
            PersonRecord& ai = mtPersons[7];
            // SetUp prepares only person 5 as the player under test, so the same starting point is
            // written out for person 7.
            ai.controlByte = 2;
            ai.controllerSlot = PAD_SLOT_COMPUTER;
            ai.formationPos = 5;
            ai.actionState = ACT_1_RUN;
            ai.pos[0] = -2000.0f;
            ai.distSqToBall = 1000u * 1000u;
            ai.heldWord = c.held;
            // The pad's path drops the press on step 1 by itself. These words bypass it, so the
            // test has to drop the press.
            ai.commandWord = step ? 0 : c.pressed;
            EXPECT_EQ(actReadCommand(7, 1), want) << c.name << " (computer, logic step " << int(step) << ")";
        }
    }
    // The record and the step count are global and outlive the test; a slot still tied to person 5
    // could steer him in a later one.
    PadControlRecords[0].padSlot = PAD_SLOT_FREE;
    mtLogicStepCount = 0;
}

TEST_F(CommandReading, ShotPressRepeatsNearTheGoal) {
    struct Case {
        const char* name;
        uint8_t ctrl;
        // The two squared distances belong to different moments: startDist2 when the shot is
        // pressed, keepDist2 on the next poll. 37748736 is 6144 squared and 104857600 is 10240
        // squared, and both limits are inclusive.
        uint32_t startDist2, keepDist2;
        uint16_t facing;
        bool repeated;
    };
    const Case cases[] = {
        {"within 6144, then within 10240 facing ball and goal", 0, 37748736u, 104857600u, 0, true},
        {"start 6144 + 1 away: no repeat", 0, 37748737u, 104857600u, 0, false},
        {"farther than 10240 while it runs", 0, 37748736u, 104857601u, 0, false},
        {"facing 96/256 off: still repeated", 0, 37748736u, 104857600u, 96 * 256, true},
        {"facing 97/256 off", 0, 37748736u, 104857600u, 97 * 256, false},
        {"the computer repeats nothing", 2, 37748736u, 104857600u, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = c.ctrl;
        p->controllerSlot = c.ctrl ? PAD_SLOT_COMPUTER : 0;
        ballAt(500, 0);
        // Ball and goal lie in the same direction, 0, so the facing is its offset from both at
        // once. A full turn is 65536, which makes 96 x 256 = 24576 the widest facing allowed, 135
        // degrees.
        p->angleToBall = 0;
        p->oppGoalDir = 0;
        p->facing = c.facing;
        p->oppGoalDist2 = c.startDist2;
        p->commandWord = CMD_SHOOT;
        BallHolder = 5;  // the shooter has the ball, on his feet
        motion.active = 1;
        EXPECT_EQ(actPollCommand(5), 4) << c.name;
        // The timer is armed only by a pad-driven player's press within 6144; in the other rows it
        // stays 0 and nothing can repeat.
        EXPECT_EQ(p->repeatTimer, c.ctrl == 0 && c.startDist2 <= 37748736u ? 20 : 0) << c.name;
        p->commandWord = 0;
        p->oppGoalDist2 = c.keepDist2;
        // The press has been cleared, so a 4 here can only come from the running timer.
        EXPECT_EQ(actPollCommand(5), c.repeated ? 4 : 255) << c.name;
        // The check covers the refused rows too: too far or facing away gives 255, yet the timer
        // still drops from 20 to 19. A refusal does not pause the count.
        if (c.ctrl == 0 && c.startDist2 <= 37748736u) {
            EXPECT_EQ(p->repeatTimer, 19) << c.name;
        }
    }
}

TEST_F(CommandReading, ShotRepeatEndsWithTheTimer) {
    p->controlByte = 0;
    p->controllerSlot = 0;
    ballAt(500, 0);
    // 1000 squared, well inside both distance limits, so only the timer can end the repeats.
    p->oppGoalDist2 = 1000000u;
    p->commandWord = CMD_SHOOT;
    BallHolder = 5;  // the shooter has the ball, on his feet
    motion.active = 1;
    actPollCommand(5);
    int repeats = 0;
    // The press before the loop arms the timer at 20 and is not counted. The first 20 polls each
    // use one up and return 4; the other 20 show that nothing follows once it is empty.
    for (int frame = 0; frame < 40; frame++) {
        p->commandWord = 0;
        if (actPollCommand(5) == 4) repeats++;
    }
    EXPECT_EQ(repeats, 20);  // a third of a second at 60 frames
    EXPECT_EQ(p->repeatTimer, 0);
}

// The fields after situation are the expected results. A kickMode of 9, target 200, kickDir 77 or
// aimDir 55 means the set-up left that word alone, because the loop writes those values
// beforehand; target 255 means it was cleared.
struct BufferCase {
    const char* name;
    uint8_t kind;
    std::function<void(PersonRecord*)> situation;
    uint8_t kickAlter, kickFlags, kickMode, target;
    uint16_t kickDir, aimDir;
};

TEST_F(CommandReading, BufferedKickSetUp) {
    // Two different directions, so that kickDir shows whether the facing or the stick was copied.
    constexpr uint16_t kFacing = 1000, kStick = 30000;
    const BufferCase cases[] = {
        {"shot of a pad-driven player: no alteration", 4,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->kickAlter = 2;
         },
         0, 8, 9, 200, 77, 55},
        {"the computer's dribble-move alteration survives the buffer", 4, [](PersonRecord* q) { q->kickAlter = 3; },
         3, 8, 9, 200, 77, 55},
        {"an alteration past 3 is cleared", 4, [](PersonRecord* q) { q->kickAlter = 4; }, 0, 8, 9, 200, 77, 55},
        {"the last toucher's shot has no flags", 4, [](PersonRecord*) { LastToucherHistory[0] = 5; }, 0, 0, 9, 200,
         77, 55},
        {"pad, kind 6 with stick aim: mode 3", 6,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             // The held stick aim is the only difference from the next row, and it raises kind 6
             // from mode 1 to mode 3. The target is cleared in both.
             q->heldWord = CMD_STICK_AIM;
         },
         0, 0, 3, 255, kFacing, 0},
        {"pad, kind 6: mode 1", 6,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
         },
         0, 0, 1, 255, kFacing, 0},
        {"pad, kind 5 with the stick gate: free aim", 5,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             // With the stick enabled its push takes the place of the gate bit: mode 8 and the
             // direction from stick2Angle instead of the facing.
             MatchPadSettings[0].stickEnable = 1;
             q->stick2Power = 4;
         },
         0, 0, 8, 255, kStick, 0},
        {"pad, kind 38 with stick aim held: mode 2", 38,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
             q->heldWord = CMD_STICK_AIM;
         },
         0, 0, 2, 255, kFacing, 0},
        {"pad, kind 40: mode 0", 40,
         [](PersonRecord* q) {
             q->controlByte = 0;
             q->controllerSlot = 0;
         },
         0, 0, 0, 255, kFacing, 0},
        {"computer, kind 5 with the gate", 5,
         [](PersonRecord* q) {
             // Here the gate is read from the held word, unlike in actReadCommand, where the held
             // 0x4 gives nothing and only the pressed one counts.
             q->heldWord = 0x4;
             q->stick2Power = 4;
         },
         0, 0, 8, 255, kStick, 0},
        {"computer, kind 36 without it keeps mode and target", 36, [](PersonRecord*) {}, 0, 0, 9, 200, kFacing, 0},
        {"pass: the aim set-up of the pass", 8, [](PersonRecord*) {}, 0, 0, 0, 200, kFacing, kFacing},
        {"no kick: only the kick bytes", 255, [](PersonRecord* q) { q->kickAlter = 2; }, 2, 0, 9, 200, 77, 55},
    };
    for (const BufferCase& c : cases) {
        SetUp();
        p->facing = kFacing;
        p->stick2Angle = kStick;
        p->kickMode = 9;
        p->targetPerson = 200;
        p->kickDir = 77;
        p->aimDir = 55;
        // No byte starts at 0, so the zeros checked below must have been written by the set-up.
        for (uint8_t& k : p->kickBytes) k = 0x5A;
        AimStickPeak = 6;
        // Runs after the marker values, so a row can override them.
        c.situation(p);
        p->resumeState = c.kind;
        actStartBufferedKick(5);
        EXPECT_EQ(p->kickAlter, c.kickAlter) << c.name;
        EXPECT_EQ(p->kickBytes[KICK_FLAGS], c.kickFlags) << c.name;
        EXPECT_EQ(p->kickBytes[0], 0) << c.name;
        EXPECT_EQ(p->kickBytes[2], 0) << c.name;
        EXPECT_EQ(p->kickBytes[3], 0) << c.name;
        EXPECT_EQ(p->kickMode, c.kickMode) << c.name;
        EXPECT_EQ(p->targetPerson, c.target) << c.name;
        EXPECT_EQ(p->kickDir, c.kickDir) << c.name;
        EXPECT_EQ(p->aimDir, c.aimDir) << c.name;
        // The set-up only prepares the kick. The kind stays buffered until actPrepareBufferedKick
        // starts it and clears the word.
        EXPECT_EQ(p->resumeState, c.kind) << c.name;
        // The shot, 4, and no kick, 255, are not aimed here. They keep the stick peak of 6 as well
        // as their old mode, target and directions.
        const bool aimed = c.kind == 5 || c.kind == 6 || c.kind == 8 || c.kind == 36 || c.kind == 38 || c.kind == 40;
        EXPECT_EQ(AimStickPeak, aimed ? 0 : 6) << c.name;
    }
}

}  // namespace
