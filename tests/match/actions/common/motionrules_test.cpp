// The per-motion movement rows with steps of their own: each row family at
// the frames where it changes what it does. Every motion here is 120 frames
// long with its event at frame 10 and its play section ending at frame 20;
// its table moves a quarter turn to the left of the body at the whole
// reference speed, so an absolute step shows as moveDir = facing + 16384, a
// fixed one leaves moveDir at 1000, and runSpeed moves toward the reference
// speed by 1024 a frame.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/matchoptions.h"
#include "support/oneperson.h"

namespace {

// The table holds two bytes an entry and an entry spans two frames, so 120 bytes make 60 entries,
// enough for frames 0 to 119. The same figure serves as byte count and frame count; keep both
// meanings in step when changing it.
constexpr int kFrames = 120;

// One header, one table and one person serve each case. play() puts them in a known state, a test
// then changes what its case needs, and a single actApplyMotionMovement(5) gives the result to
// compare. Changes made before play() are mostly lost, since it writes the person's fields anew.
class MotionRules : public OnePersonTest {
protected:
    // The motion bank holds a pointer to this header, not a copy, so a case may still alter it
    // after play() and the movement step sees the change.
    MotionHeader header{};
    uint8_t table[kFrames] = {};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        // Each entry is the same: direction 64 x 256 = 16384 and factor 255, the whole reference
        // speed. Interpolating between two equal entries gives that entry again, so the cases can
        // use odd frames such as 5 or fractions such as 10.5 without the table blurring the
        // expected figures.
        for (int k = 0; k < kFrames / 2; ++k) {
            table[2 * k] = 64;
            table[2 * k + 1] = 255;
        }
    }
    // Both globals outlive the fixture. The steering test ends with BallHolder still at 5, which
    // would make person 5 the ball's holder in whatever test runs next.
    void TearDown() override {
        motionBlendOption = 0;
        BallHolder = 0;
        OnePersonTest::TearDown();
    }
    // The person at frame F of motion id, in the situation every case starts from.
    void play(int id, float frame) {
        // Start from an empty header each time: a case such as longSection moves the section end,
        // and that must not reach the next row. The frame fields count in units of two frames, so
        // 5 means frame 10 and 10 means frame 20.
        header = MotionHeader{};
        header.eventFrame = 5;   // E = 10
        header.sectionEnd = 10;  // S1 = 20
        header.speedWord = 4000; // N
        // The bank is indexed by motion id, so each id played is given the same header and table.
        // Rows then differ by the rule of their id alone, not by their data.
        sysMotionBankPtr->headers[id] = &header;
        sysMotionBankPtr->moveTable[id] = table;
        sysMotionBankPtr->frameCount[id] = kFrames;
        motion.motionId = MotionId(id);
        motion.frame = frame;
        motion.mirror = 0;
        // Reset for each case because threeTimesAsFast changes the playing rate, which enters the
        // reference speed of motion 299.
        motion.speed = 1.0f;
        // The gap between 2000 here and the reference of 3000 is chosen to be just under one step
        // of 1024. Left alone, the reference is reached exactly (3000); once it rises to 3024 or
        // more, runSpeed stops at 3024. The result therefore shows whether the approach used the
        // old reference or a raised one.
        p->runSpeed = 2000;
        p->kickBoost = 2000;  // J, the person's normal running speed
        p->motionSpeed = 3000;
        // With the body at 0, a turn can be read straight from the result: +500 gives 500, and
        // -500 wraps to 65036.
        p->facing = 0;
        // 1000 is neither the facing (0) nor the table's direction (16384), so a direction left
        // alone can't be mistaken for one set along the body or from the table.
        p->moveDir = 1000;
        // Used by the rows that turn at the person's own rate. Rows with a rate of their own
        // expect another figure, such as 585 or 398, so the two kinds stay distinct.
        p->turnRate = 500;
        // At 0 the speed limits apply unreduced: a limit of 4864 is expected as 4864. Each unit
        // would take 12 off it.
        p->tiredness = 0;
        // The pace target follows from this: 6400 - 425 = 5975, and a 30th of it, 199, lifts the
        // reference from 3000 to 3199.
        p->topSpeed = 6400;
        p->actionState = ACT_1_RUN;
        p->actionStep = 0;
        // The mark lies before the event at frame 10, so a rule that waits for the mark and one
        // that waits for the event give different results at frames 7 to 10.
        p->markFrame = 6;
        p->holdTimer = 0;
        p->pos[1] = 0.0f;
        p->kickDir = 0;
        p->turnGoal = 0;
    }
};

// One motion at one frame with the state expected after a single call. All four results are
// compared in each row, so a row also proves what its rule must leave untouched.
struct RowCase {
    int id;
    float frame;
    // Runs after play(), so it overrides the common situation. The header is passed as well
    // because some rules depend on the section end rather than on the person.
    void (*prep)(PersonRecord* p, MotionHeader* h);  // the case's own situation, or null
    int32_t run, ref;      // runSpeed and motionSpeed after one frame
    // Angles are 16 bits with 65536 to the full turn and wrap around: a turn of 500 downward from
    // 0 is written 65036.
    uint16_t moveDir, facing;
    const char* why;
};

// 64 x 256, a quarter of 65536. Rows that also turn the body add it to the new facing, not to the
// old one.
constexpr uint16_t kAbs = 16384;   // the table's quarter turn from a facing of 0
constexpr uint16_t kFixed = 1000;  // moveDir left alone
// 2000 + 1024. It appears wherever the speed aimed at is 3024 or higher, so it doesn't tell how
// high the reference went; the row's second figure does that.
constexpr int32_t kOn = 3024;      // runSpeed 2000 plus one approach step
constexpr int32_t kRef = 3000;     // ... or the reference speed itself, when that lies closer

// The header parameter goes unused and is there to fit the prep signature, which is why lateMark
// can hand over a null pointer.
void guardStep(PersonRecord* p, MotionHeader*) {
    p->actionState = ACT_26_GUARD_POST;
    p->actionStep = 2;
}
// Height counts negative upward here: -10 puts him in the air for motion 72, while play() leaves
// him on the ground at 0.
void inTheAir(PersonRecord* p, MotionHeader*) { p->pos[1] = -10.0f; }
void holding(PersonRecord* p, MotionHeader*) { p->holdTimer = 3; }
// Moves the mark from before the event to after it. At frame 11 motion 769 is then past its event
// but still short of the mark, and at 13 past both, which separates the two conditions.
void lateMark(PersonRecord* p, MotionHeader*) {
    guardStep(p, nullptr);
    p->markFrame = 12;
}
// 30 x 2 = frame 60. Motion 609 stops turning after frame 52, so the section must end later for
// its turn limit and its direction change to show apart.
void longSection(PersonRecord*, MotionHeader* h) { h->sectionEnd = 30; }  // S1 = 60
// Below the lower limits under test, so a floor such as 3072 shows as the resulting reference.
// fastReference does the same for the upper limits, lying above 4864, the highest cap it is used
// with.
void slowReference(PersonRecord* p, MotionHeader*) { p->motionSpeed = 1000; }
void fastReference(PersonRecord* p, MotionHeader*) { p->motionSpeed = 5000; }
// 8192 / 256 = 32, the first angle that counts as off the facing for motion 1000. nearFacing is
// one unit less, 31 after the division, and so lands on the other side of the limit.
void offFacing(PersonRecord* p, MotionHeader*) { p->moveDir = 8192; }      // 32 of 256 away
void nearFacing(PersonRecord* p, MotionHeader*) { p->moveDir = 8191; }
void kickAhead(PersonRecord* p, MotionHeader*) { p->kickDir = 20; }
// The larger angle picks the other target of motion 63. Raising the run speed to 5000 makes the
// choice visible: 5000 / 30 = 166 gives 3166, where the pace target gives 3199.
void kickAside(PersonRecord* p, MotionHeader*) {
    p->kickDir = 40;
    p->kickBoost = 5000;
}
// Motion 374 takes 70 % of this, 3500. The test loop clears the ball's speed before each prep, as
// play() doesn't touch the ball.
void fastBall(PersonRecord*, MotionHeader*) { mtBall->speed = 5000; }
void goalLeft(PersonRecord* p, MotionHeader*) { p->turnGoal = 10000; }
// Seen from a facing of 0, 60000 is -5536, so the short way is downward: one step of 500 ends at
// 65036. goalLeft covers the upward way.
void goalRight(PersonRecord* p, MotionHeader*) { p->turnGoal = 60000; }
void keeperStep(PersonRecord* p, MotionHeader*) {
    p->actionState = GK_157_COME_OUT;
    p->actionStep = 146;
}
// Just under the floor of motion 595: 4000 - 1536 = 2464 must replace it.
void lowReference(PersonRecord* p, MotionHeader*) { p->motionSpeed = 2000; }
// A fast runner standing still: J is his normal running speed, not this frame's.
void fastRun(PersonRecord* p, MotionHeader*) { p->kickBoost = 5000; }
// The expected 2638 is 6400 x 256 / (207 x 3), rounded down; at the normal rate the divisor would
// be 207 alone.
void threeTimesAsFast(PersonRecord* p, MotionHeader*) { p->motion->speed = 3.0f; }

// Reading the rows: "ramp X over n" adds X / n to the reference without passing X, so 4000 over 16
// makes 3000 into 3250, over 6 into 3666 (rounded down). "blend b" mixes b tenths of the reference
// into runSpeed: 288 expects (2000 x 5 + 3170 x 5) / 10 = 2585. "keep" scales runSpeed alone
// unless the reference is given too: 97 % of 2000 is 1940. "fixed" steps the speed but leaves
// moveDir. Pairs of rows at neighbouring frames pin which side of a threshold includes it, so keep
// both when changing a rule.
const RowCase kRows[] = {
    // the guard post's clearing motion holds its line up to the marked frame
    {7, 5.0f, guardStep, kRef, 3000, kFixed, 0, "state 26 step 2 before the mark: fixed, no ramp"},
    {7, 6.0f, guardStep, kRef, 3000, kFixed, 0, "at the mark itself: still fixed"},
    // (7, 8, 768 and 362 are contact motions: up to the event the table
    // speed is taken whole, not approached)
    {7, 7.0f, guardStep, 3250, 3250, kAbs, 0, "past the mark: ramp N over 16, taken whole"},
    {8, 5.0f, nullptr, 3250, 3250, kAbs, 0, "another state: ramp N over 16, taken whole"},
    {543, 6.0f, guardStep, kRef, 3000, kFixed, 0, "at the mark itself: fixed"},
    {543, 7.0f, guardStep, kRef, 3000, kFixed, 0, "past the mark, up to the event: fixed"},
    {543, 11.0f, guardStep, kOn, 3500, kAbs, 0, "past the event: ramp N over 8"},
    {728, 6.0f, nullptr, kRef, 3000, kFixed, 0, "up to the mark: fixed"},
    {728, 7.0f, nullptr, kOn, 3666, kAbs, 0, "then ramp N over 6"},
    {735, 9.0f, nullptr, kRef, 3000, kFixed, 0, "below the header's section end (10, not S1 = 20): fixed"},
    {735, 10.0f, nullptr, kOn, 3666, kAbs, 0, "from it: ramp N over 6"},
    {725, 10.0f, nullptr, kRef, 3000, kFixed, 0, "725 up to its event: fixed"},
    {725, 11.0f, nullptr, kOn, 3666, kAbs, 0, "past it: ramp N over 6"},
    {753, 5.0f, nullptr, 2000, 3000, kFixed, 0, "before the mark: nothing"},
    {753, 6.0f, nullptr, kOn, 3500, kAbs, 0, "from the mark: ramp N over 8"},
    {768, 6.0f, guardStep, kRef, 3000, kFixed, 0, "guard step up to the mark: fixed"},
    {768, 7.0f, guardStep, 4000, 4000, kAbs, 0, "guard step past the mark: ramp N over 4, taken whole"},
    {768, 10.0f, nullptr, 2000, 3000, kFixed, 0, "another state up to the event: nothing"},
    {768, 11.0f, nullptr, kOn, 4000, kAbs, 0, "another state past the event: ramp"},
    {769, 10.0f, guardStep, 2000, 3000, kFixed, 0, "up to the event: nothing, whatever the state"},
    {769, 11.0f, lateMark, kRef, 3000, kFixed, 0, "guard step up to the mark: fixed"},
    {769, 13.0f, lateMark, kOn, 4000, kAbs, 0, "past the mark: ramp N over 4"},
    // waiting for the event, then along the body
    {47, 10.0f, nullptr, 2000, 3000, kFixed, 0, "up to the event: nothing"},
    {47, 11.0f, nullptr, kOn, 3500, 0, 0, "after it: moveDir = facing, ramp N over 8, fixed"},
    // brakes in the air up to the section end
    {72, 5.0f, inTheAir, 1488, 3000, kFixed, 0, "in the air before S1: brake 512"},
    {72, 20.0f, inTheAir, kOn, 3250, kAbs, 0, "at S1: ramp N over 16"},
    {72, 5.0f, nullptr, kOn, 3250, kAbs, 0, "on the ground: ramp N over 16"},
    {465, 25.0f, nullptr, 2500, 3250, kAbs, 0, "as 72 with blend 4: (2000 x 6 + 3250 x 4) / 10"},
    {227, 13.0f, nullptr, 1488, 3000, kFixed, 0, "before frame 14: brake 512"},
    {227, 14.0f, nullptr, 2400, 4000, kAbs, 0, "from 14: N, blend 2"},
    // fixed from a frame on
    {282, 5.0f, nullptr, kRef, 3000, kAbs, 0, "before frame 6: the table's direction"},
    {282, 6.0f, nullptr, kRef, 3000, kFixed, 0, "from 6: fixed"},
    {288, 13.0f, nullptr, 2585, 3170, kAbs, 0, "ramp 4096 over 24, blend 5"},
    {288, 14.0f, nullptr, 2585, 3170, kFixed, 0, "from 14: fixed"},
    {430, 35.0f, nullptr, kOn, 3250, kFixed, 0, "before 36: fixed"},
    {430, 36.0f, nullptr, kOn, 3250, kAbs, 0, "from 36: the table's direction"},
    {603, 19.0f, nullptr, kOn, 4000, kFixed, 0, "before S1: fixed at N"},
    {603, 20.0f, nullptr, kOn, 4000, kAbs, 0, "from S1 the table's direction"},
    {591, 15.0f, nullptr, kRef, 3000, kAbs, 0, "before 16: the table alone"},
    {591, 16.0f, nullptr, kOn, 4000, 0, 0, "from 16: N, along the body, fixed"},
    {588, 19.0f, nullptr, kRef, 3000, kAbs, 0, "before S1: the table alone"},
    {588, 20.0f, nullptr, kRef, 3000, 0, 0, "from S1: along the body, fixed"},
    // coasting and keeping
    {305, 10.0f, nullptr, 2000, 3000, kFixed, 0, "up to the event: nothing"},
    {305, 15.0f, nullptr, 1940, 3000, kFixed, 0, "to S1: keep 97 %"},
    {305, 21.0f, nullptr, kOn, 3250, kAbs, 0, "past S1: ramp N over 16"},
    {425, 33.0f, nullptr, 1940, 3000, kFixed, 0, "before 34: keep 97 %"},
    {425, 34.0f, nullptr, kOn, 4000, kAbs, 0, "from 34: N"},
    {615, 19.0f, nullptr, 1960, 3000, kFixed, 0, "before S1: keep 98 %"},
    {615, 20.0f, nullptr, 1800, 3000, kFixed, 0, "from S1: keep 90 %"},
    {660, 18.0f, nullptr, 1800, 3000, kFixed, 0, "to 18: keep 90 %"},
    {660, 19.0f, nullptr, kOn, 3500, kAbs, 0, "past 18: ramp N over 8"},
    {662, 11.0f, nullptr, 1800, 3000, kFixed, 0, "before 12: keep 90 %"},
    {662, 12.0f, nullptr, kOn, 3500, kAbs, 0, "from 12: ramp N over 8"},
    {237, 10.0f, nullptr, kRef, 3000, kFixed, 0, "up to the event: fixed"},
    {237, 15.0f, nullptr, 1940 + 1024, 3000, kFixed, 0, "to S1: 97 % of the speed, then a fixed step"},
    {237, 21.0f, nullptr, kOn, 3250, kAbs, 0, "past S1: ramp N over 16"},
    {797, 20.0f, nullptr, kRef, 3000, kFixed, 0, "to S1: 99 % (1980), then a fixed step up to the reference"},
    {879, 20.0f, nullptr, kOn, 4000, kAbs, 0, "from S1: N"},
    {353, 19.0f, nullptr, 1960 + 1024, 3000, kFixed, 0, "before S1: 98 %, fixed step"},
    // the stop's hold slows the person
    {607, 5.0f, holding, 1800, 3000, kFixed, 0, "while the hold lasts: keep 90 %"},
    {607, 5.0f, nullptr, kOn, 4000, kAbs, 0, "without it: N"},
    // run-ins blended by the match option
    {431, 10.0f, nullptr, 2800, 4000, kFixed, 0, "to 10: fixed at N, blend 4"},
    {431, 11.0f, nullptr, 2800, 4000, kAbs, 0, "past 10: the table's direction"},
    {436, 10.0f, nullptr, kRef, 3000, kFixed, 0, "F = E: fixed"},
    {436, 10.5f, nullptr, 2800, 4000, kAbs, 0, "F past E: ramp N over 4, blend 4"},
    {458, 10.0f, nullptr, 2000, 3000, kFixed, 0, "up to the event: nothing"},
    {458, 15.0f, nullptr, kOn, 3125, kFixed, 0, "to S1: fixed, ramp N over 32"},
    {458, 21.0f, nullptr, kOn, 3125, kAbs, 0, "past S1: the table's direction"},
    // turning rows: turn is facing -= turnRate, turn back +=
    {428, 5.0f, nullptr, kOn, 4000, uint16_t(65036 + kAbs), 65036, "turn; N"},
    {429, 28.0f, nullptr, kOn, 3250, uint16_t(65536 - 585 + kAbs), uint16_t(65536 - 585), "to 28: 585 a frame"},
    {429, 29.0f, nullptr, kOn, 3250, kAbs, 0, "past 28: no turn"},
    {137, 5.0f, nullptr, kOn, 5600, 500 + kAbs, 500, "turn back; at least 89600 / 16"},
    {351, 29.0f, nullptr, kOn, 4000, kAbs, 0, "before 30: no turn"},
    {351, 30.0f, nullptr, kOn, 4000, uint16_t(65536 - 398 + kAbs), uint16_t(65536 - 398), "from 30: 398"},
    {663, 20.0f, nullptr, 1840, 1840, kFixed, uint16_t(65536 - 682), "to 20: 682 a frame, keep 92 %"},
    {663, 24.0f, nullptr, kOn, 3500, uint16_t(65536 - 682 + kAbs), uint16_t(65536 - 682), "to 24: still turning"},
    {663, 25.0f, nullptr, kOn, 3500, kAbs, 0, "past 24: no turn"},
    {609, 52.0f, longSection, kOn, 4000, kFixed, uint16_t(65536 - 500), "to 52: turn, fixed before S1"},
    {609, 53.0f, longSection, kOn, 4000, kFixed, 0, "past 52: no turn"},
    {609, 60.0f, longSection, kOn, 4000, kAbs, 0, "from S1: the table's direction"},
    {693, 5.0f, goalLeft, 2625, 3250, 500 + kAbs, 500, "toward turnTarget by turnRate, blend 5"},
    {697, 5.0f, goalRight, kOn, 3125, uint16_t(65036 + kAbs), 65036, "toward turnTarget the short way"},
    // speed choices
    {1000, 5.0f, offFacing, 1800, 3000, 8192, 0, "32 off the facing: keep 90 %"},
    {1000, 5.0f, nearFacing, 2500, 3000, 8191, 0, "closer: fixed, blend 5"},
    {595, 59.0f, lowReference, 2464, 2464, kAbs, 0, "at least N - 1536"},
    {595, 60.0f, lowReference, kOn, 4000, kAbs, 0, "from 60: N"},
    {189, 5.0f, nullptr, kOn, 4352, kAbs, 0, "below S6400: at least S4352"},
    {419, 5.0f, keeperStep, 2500, 3000, kAbs, 0, "keeper state 157 step 146: blend 5 alone"},
    {419, 5.0f, nullptr, 2562, 3125, kAbs, 0, "otherwise ramp N over 32, blend 5"},
    {422, 5.0f, slowReference, 1170, 1170, kFixed, 0, "ramp its own reference held to 2048..4096, over 12"},
    {469, 5.0f, nullptr, kOn, 3104, kAbs, 0, "ramp N x T / 8142 (3144) over 30"},
    {473, 5.0f, nullptr, kOn, 3144, kAbs, 0, "N x T / 8142"},
    {802, 5.0f, nullptr, kOn, 3145, kAbs, 0, "ramp the ball's or the run speed, at least S4352 (4352 / 30)"},
    {374, 11.0f, fastBall, kOn, 3500, kAbs, 0, "after the event: 70 % of the ball's speed"},
    {374, 10.0f, fastBall, kRef, 3000, kFixed, 0, "up to it: fixed"},
    {287, 5.0f, fastReference, kOn, 4608, kFixed, 0, "at most S4608, fixed blend 4 (3043: one step)"},
    {286, 5.0f, fastReference, kOn, 4000, kFixed, 62464, "at most N; the body turns to the run by 3072"},
    {281, 5.0f, nullptr, kOn, 4000, 33768, 0, "relative to 49152: the table's turn less three quarters"},
    {420, 5.0f, fastReference, 2121, 2304, 33768, 0, "at most 2304, relative 49152, blend 4"},
    {63, 5.0f, kickAhead, kOn, 3199, kAbs, 0, "kick ahead: ramp the pace target (5975) over 30"},
    {63, 5.0f, kickAside, kOn, 3166, kAbs, 0, "kick aside: ramp the run speed over 30"},
    {26, 5.0f, nullptr, 2272, 3362, kAbs, 0, "ramp 29/32 of the top speed over 16, blend 2"},
    // the run speed's share of the nominal and other run-speed targets
    {53, 5.0f, fastRun, kOn, 3105, kAbs, 0, "ramp N x J / 6310 (3169) over 30"},
    {493, 5.0f, fastRun, kOn, 3169, kAbs, 0, "ramp N x J / 6310 over 16: 198 a frame, up to 3169"},
    {77, 10.0f, fastRun, kRef, 3000, kFixed, 0, "up to the event: fixed, the table speed taken whole"},
    {77, 11.0f, fastRun, kOn, 3105, kAbs, 0, "past it: ramp N x J / 6310 over 30"},
    {54, 10.0f, nullptr, kRef, 3000, kFixed, 0, "up to the event: fixed"},
    {54, 11.0f, nullptr, 2000, 2000, kAbs, 0, "past it: the run speed itself"},
    {57, 11.0f, nullptr, kOn, 3199, kAbs, 0, "past the event: ramp the pace target over 30"},
    {99, 16.0f, nullptr, kRef, 3000, kFixed, 0, "to 16: fixed"},
    {99, 17.0f, nullptr, kOn, 3133, kAbs, 0, "past 16: ramp N over 30"},
    {167, 5.0f, nullptr, kOn, 4000, kAbs, 0, "below N: N at once"},
    {455, 19.0f, fastRun, kOn, 3312, kFixed, 0, "before S1: fixed, ramp the run speed over 16"},
    {455, 20.0f, fastRun, kOn, 3312, kAbs, 0, "from S1: the table's direction"},
    {803, 5.0f, fastRun, (2000 * 5 + 3197 * 5) / 10, 3197, kAbs, 0, "ramp 19/16 of the run speed over 30, blend 5"},
    {889, 5.0f, fastRun, kOn, 3253, kAbs, 0, "ramp 13/16 of the run speed over 16"},
    {782, 5.0f, nullptr, 1000, 1000, kAbs, 0, "half the run speed"},
    {783, 10.0f, nullptr, kRef, 3000, kFixed, 0, "before 11: fixed"},
    {783, 11.0f, nullptr, 1875, 1875, kAbs, 0, "from 11: 15/16 of the run speed"},
    {784, 10.0f, nullptr, kRef, 3000, kFixed, 0, "to 10: fixed"},
    {784, 11.0f, nullptr, 1500, 1500, kAbs, 0, "past 10: 12/16 of the run speed"},
    {786, 5.0f, nullptr, 1500, 1500, kAbs, 0, "12/16 of the run speed"},
    // the guarded runs' limits and their direction modes
    {283, 5.0f, fastReference, kOn, 4864, kFixed, 0, "at most S4864"},
    {283, 5.0f, slowReference, kOn, 3072, kFixed, 0, "at least 3072"},
    {284, 5.0f, slowReference, 2428, 3072, kFixed, 0, "at least 3072, blend 4"},
    {285, 5.0f, fastReference, kOn, 4000, kFixed, 0, "at most N"},
    {296, 5.0f, slowReference, kOn, 3584, kFixed, 0, "at least 3584"},
    {297, 5.0f, fastReference, kOn, 4352, kFixed, 62464, "at most S4352; the body turns to the run"},
    {298, 5.0f, fastReference, kOn, 4352, 41960, 0, "relative to 40960"},
    {299, 5.0f, threeTimesAsFast, 2638, 2638, kFixed, 0, "played three times as fast: S6400 / (207 x 3)"},
    {300, 5.0f, nullptr, kRef, 3000, 25576, 0, "relative to 57344"},
    // more frame thresholds
    {362, 9.0f, nullptr, kRef, 3000, kAbs, 0, "before the event: its reference"},
    {362, 10.0f, nullptr, 4000, 4000, kAbs, 0, "from the event: N, taken whole at the event itself"},
    {362, 11.0f, nullptr, kOn, 4000, kAbs, 0, "past the event: approached"},
    {398, 20.0f, nullptr, 2000, 3000, kFixed, 0, "to S1: nothing"},
    {398, 21.0f, nullptr, kOn, 3250, kAbs, 0, "past S1: ramp N over 16"},
    {438, 19.0f, nullptr, kOn, 3250, kFixed, 0, "before S1: fixed"},
    {438, 20.0f, nullptr, kOn, 3250, kAbs, 0, "from S1: the table's direction"},
    {456, 20.0f, nullptr, kOn, 3250, kFixed, 0, "to S1: fixed"},
    {456, 21.0f, nullptr, kOn, 3250, kAbs, 0, "past S1: the table's direction"},
    {459, 10.0f, nullptr, kRef, 3000, kFixed, 0, "F = E: fixed"},
    {459, 10.5f, nullptr, kOn, 4000, kAbs, 0, "F past E: N"},
    {460, 10.0f, nullptr, kRef, 3000, kAbs, 0, "F = E: its reference"},
    {460, 10.5f, nullptr, kOn, 4000, kAbs, 0, "F past E: ramp N over 4"},
    {483, 10.0f, nullptr, kRef, 3000, kFixed, 0, "to 10: fixed"},
    {483, 11.0f, nullptr, kOn, 3250, kAbs, 0, "past 10: ramp N over 16"},
    {592, 19.0f, nullptr, kRef, 3000, kAbs, 0, "before 20: the table's direction"},
    {592, 20.0f, nullptr, kRef, 3000, kFixed, 0, "from 20: fixed"},
    {731, 9.0f, nullptr, kRef, 3000, kFixed, 0, "before the event: fixed"},
    {731, 10.0f, nullptr, kOn, 4000, kAbs, 0, "from it: N"},
    {775, 40.0f, nullptr, 2500, 3250, kFixed, 0, "to 40: fixed, blend 4"},
    {775, 41.0f, nullptr, 2500, 3250, kAbs, 0, "past 40: the table's direction"},
    {837, 11.0f, nullptr, kOn, 3500, kFixed, 0, "to 11: fixed"},
    {837, 12.0f, nullptr, kOn, 3500, kAbs, 0, "past 11: the table's direction"},
    {865, 13.0f, nullptr, kOn, 3250, kFixed, 0, "before 14: fixed"},
    {865, 14.0f, nullptr, kOn, 3250, kAbs, 0, "from 14: the table's direction"},
    {892, 9.0f, nullptr, 1940, 3000, kFixed, 0, "before 10: keep 97 %"},
    {892, 10.0f, nullptr, kOn, 4000, kAbs, 0, "from 10: N"},
    {915, 5.0f, nullptr, kOn, 3250, kAbs, 0, "along the body, then the table"},
    // turning while moving
    {589, 5.0f, nullptr, kOn, 3250, uint16_t(65036 + kAbs), 65036, "turn; ramp N over 16"},
    {466, 5.0f, nullptr, kOn, 3250, 500 + kAbs, 500, "turn back; ramp N over 16"},
    {982, 5.0f, nullptr, kOn, 3500, 500 + kAbs, 500, "turn back; ramp N over 8"},
    {647, 5.0f, nullptr, kOn, 3500, uint16_t(65036 + kAbs), 65036, "turn; ramp N over 8"},
    {648, 5.0f, nullptr, 2375, 3250, uint16_t(65036 + kAbs), 65036, "turn; blend 3"},
    {649, 5.0f, nullptr, kOn, 3250, uint16_t(65536 - 273 + kAbs), uint16_t(65536 - 273), "180 degrees over the motion"},
    {657, 5.0f, nullptr, kOn, 4000, uint16_t(65536 - 68 + kAbs), uint16_t(65536 - 68), "45 degrees over the motion; N"},
    {661, 28.0f, nullptr, 1800, 3000, kFixed, uint16_t(65536 - 136), "90 degrees; to 28 keep 90 %"},
    {661, 29.0f, nullptr, kOn, 3500, uint16_t(65536 - 136 + kAbs), uint16_t(65536 - 136), "past 28: ramp N over 8"},
};

// Rows don't depend on each other, so they may be added or reordered freely. A failed comparison
// doesn't end the loop, and the remaining rows still run.
TEST_F(MotionRules, RowFamiliesAtTheirThresholds) {
    for (const RowCase& c : kRows) {
        // The order matters: play() sets the common situation, the ball is stopped, and only then
        // does prep change what its row needs. With prep first, its values would be overwritten.
        play(c.id, c.frame);
        mtBall->speed = 0;
        if (c.prep) c.prep(p, &header);
        actApplyMotionMovement(5);
        // Called only when a comparison fails, so the text isn't built for passing rows. It names
        // the id and frame, without which a failure inside the loop couldn't be traced to its row.
        const auto at = [&] { return std::to_string(c.id) + " at " + std::to_string(c.frame) + ": " + c.why; };
        EXPECT_EQ(p->runSpeed, c.run) << at();
        EXPECT_EQ(p->motionSpeed, c.ref) << at();
        // The direction is taken after the body has turned in the same call. For 428 the facing
        // becomes 65036 and moveDir 65036 + 16384, which wraps to 15884; the old facing would give
        // 16384.
        EXPECT_EQ(p->moveDir, c.moveDir) << at();
        EXPECT_EQ(p->facing, c.facing) << at();
    }
}

// A mirrored turning motion turns the other way by the same rate, and its
// table's direction changes sign with it.
TEST_F(MotionRules, MirroredTurnsTheOtherWay) {
    struct Case {
        int id;
        float frame;
        // Signed, as measured from a facing of 0. Motion 466 is the one case that turns upward, so
        // mirroring is checked from both signs.
        int32_t turn;  // the plain motion's facing change
    };
    const Case cases[] = {{428, 5.0f, -500}, {466, 5.0f, 500}, {429, 10.0f, -585}, {663, 10.0f, -682},
                          {351, 31.0f, -398}};
    for (const Case& c : cases) {
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            play(c.id, c.frame);
            // Must follow play(), which sets the mirror flag back to 0.
            motion.mirror = uint8_t(mirrored);
            actApplyMotionMovement(5);
            const int32_t want = mirrored ? -c.turn : c.turn;
            // Read as a signed 16-bit angle, 65036 is -500, so a plain and a mirrored turn compare
            // as opposite numbers.
            EXPECT_EQ(int16_t(p->facing), want) << c.id << (mirrored ? " mirrored" : "");
            // At frame 10 motion 663 turns the body while its moveDir stays fixed, so there is no
            // table direction to compare.
            if (c.id != 663) {
                // Body turn and table offset both change sign. Mirrored, 428 faces 500 and moves
                // at 500 - 16384, which wraps to 49652.
                EXPECT_EQ(p->moveDir, uint16_t(p->facing + (mirrored ? -kAbs : kAbs))) << c.id;
            }
        }
    }
}

// The blended run-ins blend over 2 frames when the match option is 1.
TEST_F(MotionRules, BlendOptionShortensTheBlend) {
    for (int id : {431, 773, 777}) {
        play(id, 11.0f);
        actApplyMotionMovement(5);
        // The result with the option at 0. For 431 the reference is 4000, so this is (2000 x 6 +
        // 4000 x 4) / 10 = 2800, and the shorter blend below gives (2000 x 8 + 4000 x 2) / 10 =
        // 2400.
        const int32_t four = p->runSpeed;
        // Set up again so the second call starts from runSpeed 2000 too, not from the first call's
        // blended speed.
        play(id, 11.0f);
        motionBlendOption = 1;
        actApplyMotionMovement(5);
        // Cleared inside the loop, or the next id's first call would run with the short blend and
        // the two results would be equal.
        motionBlendOption = 0;
        // A smaller share gives a lower speed only because the reference lies above the starting
        // 2000.
        EXPECT_LT(p->runSpeed, four) << id << ": 2 tenths of the table against 4";
        // Taken from the person after the call, so the formula holds for all three ids without
        // writing out the reference each of them reaches.
        const int32_t ref = p->motionSpeed;
        EXPECT_EQ(p->runSpeed, (2000 * 8 + ref * 2) / 10) << id;
    }
}

// After the event the holder of motion 96 steers along the ball's path ahead;
// anyone else keeps his direction.
TEST_F(MotionRules, HolderSteersOntoTheBallPath) {
    // All predicted steps share one point, so the expected direction is the same whichever step
    // the steering aims at.
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
        mtBall->predX[k] = 0.0f;
        mtBall->predZ[k] = -3000.0f;  // straight up the pitch: 16384
    }
    // At the origin, the line to the ball's point has no sideways part, and the angle is exactly a
    // quarter turn.
    p->pos[0] = p->pos[2] = 0.0f;
    for (int holder = 0; holder < 2; ++holder) {
        play(96, 5.0f);
        // Overrides the 1000 from play(), so the new moveDir is itself the amount steered in one
        // frame.
        p->moveDir = 0;
        BallHolder = holder ? 5 : 0;
        actApplyMotionMovement(5);
        // The holder turns 2048 of the 16384 toward the path, a limited step and not a jump onto
        // it. With BallHolder at 0 person 5 isn't the holder and stays at 0.
        EXPECT_EQ(p->moveDir, holder ? 2048 : 0) << "holder " << holder;
    }
    play(79, 14.0f);  // E + 4: not yet
    BallHolder = 5;
    p->moveDir = 0;
    actApplyMotionMovement(5);
    // The path and the table both point to 16384 here, but steering would get only part of the way
    // in one frame. Reaching the full quarter turn at once shows the table was used.
    EXPECT_EQ(p->moveDir, kAbs) << "79 steps by its table up to E + 4";
    play(79, 15.0f);
    p->moveDir = 0;
    actApplyMotionMovement(5);
    // The first frame past the limit: 3072 is one steering step of this motion, larger than the
    // 2048 of motion 96, and well short of the table's 16384.
    EXPECT_EQ(p->moveDir, 3072) << "past E + 4 the holder steers, fixed";
}

}  // namespace
