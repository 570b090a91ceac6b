#include "motioncheck.h"
#include "presmotions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include "match/control/motionpoints_table.h"
#include "match/control/motionsets.h"
#include "match/scenes/framework/aliastable.h"
#include "match/teamai/groupa_table.h"
#include "motionrig.h"
#include "runtime/motion.h"
#include "render/track.h"
#include "runtime/motionclip.h"
#include "runtime/trackclip.h"
#include "runtime/motionfile.h"

namespace {

// What the match reads of its motions, by id range.
enum Want : uint8_t {
    W_MIN_FRAMES,   // at least a frames long
    W_MAX_FRAMES,   // at most a frames long
    W_REACH_HEIGHT, // its contact point at frame 0 (the height the dive and receive pickers read) a..b units above the
                    // ground for the reference stature
    W_LOOPS,        // loops at its length
    W_FALL,         // chains into a get-up (673, 676 or 677)
    W_GET_UP,       // chains into a stand (0 or 447)
    W_RUNS_ON,      // chains into the carry cycle 554 (a touch that runs on with the ball)
    W_CLASS,        // kind class (header byte 13 / 2) from a to b
    W_KIND_BYTE,    // header byte 13 with bit 0 cleared is a
    W_NOT_CLASS,    // kind class is not a
    W_EVENT_FROM,   // event frame (whole frames) at least a
    W_EVENT_AT,     // event frame (whole frames) exactly a
    W_SPEED,        // nominal speed from a to b tenths of a metre a second
    W_HEAD_HIGH,    // meets the ball at a..b hundredths of the person's stature
    W_FOOT_AIR,     // every contact entry at the foot, a..b hundredths of the stature high
    W_END_FRAME,    // has an end frame (header byte 3) past its event frame
    W_TAKES_BALL,   // no end frame: the ball may meet the body in open play
    W_KICK_SPEED,   // the foot meets the ball moving ahead at a ball speed of a..b x 256 speed units
    W_SECTION,      // has a play section inside its length
    W_REPEATS,      // kept in its play section, it comes back to the section's start before its own end
    W_FOLLOWS,      // chains into motion a
    W_MOVES,        // through its play section moves at half the reference speed or more, a..b off the facing (1/256 turn)
    W_STOPS_OUT,    // frames past its play section that slow to a stand by its end
    W_SECTION_BY,   // its play section ends by frame a
    W_REACH,        // at its event frame the contact joint lies a..b units ahead of the body
    W_ACROSS,       // at whole frame b (the event frame for a one-point table) the contact joint lies a
                    // units or more across, and, unless its table holds one point, has come at least
                    // a / 2 further out since frame 0
    W_DOWN_BY,      // at whole frame b the contact joint lies at most a units above the ground
    W_HANDS_LOW,    // at whole frame b both hands lie at most a units above the ground
    W_FALLS_WITH,   // at whole frame b the hips have gone a units or more across since frame 0, to the
                    // side the hands reach out to
    W_WHOLE_TO_EVENT,  // every movement entry up to the event's whole frame at the whole reference speed,
                       // a..b off the facing (1/256 turn)
    W_SWEEPS,       // every movement entry at half the reference speed or more, its direction turning
                    // from a off the facing at the first entry to b at the last, as the angle grows
    W_JUMP_TOP,     // its jump is at the top where its head meets the ball (the event, or the end of a
                    // point window past it): no frame lifts the hips more than a units above that
    W_LIES,         // at whole frame b (kLastFrame: its last frame, kGetUpFrame: its get-up frame) the head
                    // lies at most a units above the ground
    W_UP,           // at whole frame b (as W_LIES) the head is a units or more above the ground
    W_CROUCHES,     // on the way up to its get-up frame, a frame with the head a or more up, the hips at most
                    // b up and both feet on the grass (within kFootOnGrass of it) within kUnderHips of the
                    // hips along the facing: he rises over his feet
};
// The frames W_LIES and W_UP name beside whole frames.
constexpr int16_t kLastFrame = -1, kGetUpFrame = -2;
constexpr float kUnderHips = 100.0f, kFootOnGrass = 40.0f;
struct Expect {
    uint16_t first, last;
    Want want;
    int16_t a, b;
};
const Expect kExpect[] = {
    // Frames the action states run to or start from.
    {344, 344, W_MIN_FRAMES, 46, 0}, {650, 650, W_MIN_FRAMES, 41, 0}, {1087, 1087, W_MIN_FRAMES, 171, 0},
    {431, 431, W_MIN_FRAMES, 101, 0}, {999, 999, W_MIN_FRAMES, 33, 0}, {641, 641, W_MIN_FRAMES, 21, 0},
    {908, 908, W_MIN_FRAMES, 29, 0}, {2, 2, W_MIN_FRAMES, 50, 0}, {554, 554, W_MIN_FRAMES, 11, 0},
    {191, 191, W_MIN_FRAMES, 45, 0}, {774, 774, W_MIN_FRAMES, 61, 0}, {216, 216, W_MIN_FRAMES, 37, 0},
    {217, 217, W_MIN_FRAMES, 29, 0}, {238, 238, W_MIN_FRAMES, 63, 0}, {240, 240, W_MIN_FRAMES, 53, 0},
    {1166, 1166, W_MIN_FRAMES, 121, 0}, {1187, 1187, W_MIN_FRAMES, 135, 0}, {1434, 1434, W_MIN_FRAMES, 381, 0},
    {1435, 1435, W_MIN_FRAMES, 201, 0},
    // The keeper's charge and penalty stance 1000 is one of his stand
    // motions (beside 419 and 423): a stance step as long as the stance
    // family's, which his charge and his ready state play out before they
    // give him back his decisions, and it steps (its rule moves him along
    // his movement). As a 110-frame scene motion it held a keeper who had
    // charged a carrier in the charge while the shot went past him.
    {1000, 1000, W_MAX_FRAMES, 60, 0}, {1000, 1000, W_SPEED, 5, 15},
    // The scorer waits in 1320's section (56 to 88), standing, and plays it
    // on past frame 152.
    {1320, 1320, W_MIN_FRAMES, 153, 0}, {1320, 1320, W_SECTION, 0, 0}, {1320, 1320, W_SECTION_BY, 88, 0},
    {1320, 1320, W_SPEED, 0, 0},
    // The foul cut-scenes wait on these to frame 366 and 114.
    {1173, 1173, W_MIN_FRAMES, 368, 0}, {1038, 1038, W_MIN_FRAMES, 116, 0},
    // The locomotion cycles and the stand loop.
    {17, 17, W_LOOPS, 0, 0}, {20, 23, W_LOOPS, 0, 0}, {33, 35, W_LOOPS, 0, 0}, {38, 39, W_LOOPS, 0, 0},
    {42, 43, W_LOOPS, 0, 0}, {45, 45, W_LOOPS, 0, 0}, {51, 52, W_LOOPS, 0, 0}, {182, 182, W_LOOPS, 0, 0},
    {190, 191, W_LOOPS, 0, 0}, {194, 199, W_LOOPS, 0, 0}, {554, 555, W_LOOPS, 0, 0}, {562, 562, W_LOOPS, 0, 0},
    {692, 692, W_LOOPS, 0, 0}, {696, 696, W_LOOPS, 0, 0}, {701, 704, W_LOOPS, 0, 0}, {908, 908, W_LOOPS, 0, 0},
    {912, 912, W_LOOPS, 0, 0}, {915, 915, W_LOOPS, 0, 0}, {1032, 1036, W_LOOPS, 0, 0}, {1158, 1159, W_LOOPS, 0, 0},
    {447, 447, W_LOOPS, 0, 0},
    // The runs and steps the match keeps in their loop while they move the
    // person: the positioning runs and the guarded runs, the guarding
    // side-steps, the referee's short run and the sideways jog past a
    // watched person, the scene driver's third run. Held at their end they
    // stood him still.
    {277, 281, W_LOOPS, 0, 0}, {283, 287, W_LOOPS, 0, 0}, {290, 294, W_LOOPS, 0, 0}, {296, 296, W_LOOPS, 0, 0},
    {298, 301, W_LOOPS, 0, 0}, {420, 422, W_LOOPS, 0, 0}, {705, 705, W_LOOPS, 0, 0}, {714, 720, W_LOOPS, 0, 0},
    {978, 978, W_LOOPS, 0, 0}, {1160, 1160, W_LOOPS, 0, 0}, {1196, 1196, W_LOOPS, 0, 0},
    // Falls get up; get-ups stand.
    {388, 388, W_FALL, 0, 0}, {595, 596, W_FALL, 0, 0}, {901, 901, W_FALL, 0, 0}, {916, 917, W_FALL, 0, 0},
    {308, 315, W_FALL, 0, 0}, {670, 677, W_GET_UP, 0, 0}, {508, 512, W_GET_UP, 0, 0},
    {645, 646, W_GET_UP, 0, 0},
    // The standing turns and the turn on the spot carry nobody off.
    {897, 900, W_SPEED, 0, 0},
    // The first touches and turns with the ball carry on with it.
    {31, 31, W_RUNS_ON, 0, 0}, {54, 54, W_RUNS_ON, 0, 0}, {60, 63, W_RUNS_ON, 0, 0}, {65, 67, W_RUNS_ON, 0, 0},
    {69, 71, W_RUNS_ON, 0, 0}, {73, 75, W_RUNS_ON, 0, 0}, {77, 77, W_RUNS_ON, 0, 0}, {79, 79, W_RUNS_ON, 0, 0},
    {84, 87, W_RUNS_ON, 0, 0}, {553, 553, W_RUNS_ON, 0, 0}, {564, 565, W_RUNS_ON, 0, 0},
    {742, 743, W_RUNS_ON, 0, 0}, {745, 745, W_RUNS_ON, 0, 0}, {796, 796, W_RUNS_ON, 0, 0},
    // So do the carrier's turns with the ball 478 and 634: he turns and
    // carries on; and the touches into the run 793 and 794, which push the
    // ball on at a run's pace.
    {478, 478, W_RUNS_ON, 0, 0}, {634, 634, W_RUNS_ON, 0, 0}, {793, 794, W_RUNS_ON, 0, 0},
    {793, 794, W_SPEED, 40, 59},
    // The receives on the run keep a run's pace up to the ball their start
    // was timed onto at the runner's own speed.
    {820, 821, W_SPEED, 40, 59}, {823, 834, W_SPEED, 40, 59}, {863, 863, W_SPEED, 40, 59},
    {871, 875, W_SPEED, 40, 59}, {935, 937, W_SPEED, 40, 59},
    // Kind bytes: headers 6-8 (the large reach), tackles 15 (30/31) and 16
    // (32/33), the recovering stagger 17, the block 21, kicks 3 and 4, the
    // ball-carrying touches 1 and the guarded runs forward and half turned
    // 1; the run family is never 1.
    {112, 152, W_CLASS, 6, 8}, {868, 868, W_CLASS, 6, 8}, {882, 882, W_CLASS, 6, 8}, {812, 815, W_KIND_BYTE, 30, 0},
    {816, 819, W_KIND_BYTE, 32, 0}, {382, 383, W_KIND_BYTE, 34, 0}, {386, 386, W_KIND_BYTE, 34, 0},
    {557, 557, W_KIND_BYTE, 42, 0}, {28, 28, W_CLASS, 3, 4}, {31, 32, W_CLASS, 3, 4}, {53, 58, W_CLASS, 3, 4},
    {81, 82, W_CLASS, 3, 4}, {88, 88, W_CLASS, 3, 4}, {552, 552, W_CLASS, 3, 4}, {564, 564, W_CLASS, 3, 4},
    {566, 566, W_CLASS, 3, 4}, {238, 263, W_CLASS, 3, 4}, {89, 89, W_CLASS, 1, 1}, {93, 93, W_CLASS, 1, 1},
    {434, 434, W_CLASS, 1, 1}, {500, 501, W_CLASS, 1, 1}, {285, 286, W_CLASS, 1, 1}, {3, 3, W_NOT_CLASS, 1, 0}, {17, 18, W_NOT_CLASS, 1, 0},
    {20, 23, W_NOT_CLASS, 1, 0}, {34, 35, W_NOT_CLASS, 1, 0}, {49, 49, W_NOT_CLASS, 1, 0},
    {104, 110, W_NOT_CLASS, 1, 0}, {182, 200, W_NOT_CLASS, 1, 0}, {554, 554, W_NOT_CLASS, 1, 0},
    {692, 704, W_NOT_CLASS, 1, 0},
    // Kicks reach the ball a few frames in (a kick is caught 4 frames before it).
    {28, 28, W_EVENT_FROM, 3, 0}, {31, 32, W_EVENT_FROM, 3, 0}, {53, 58, W_EVENT_FROM, 3, 0},
    {81, 82, W_EVENT_FROM, 3, 0}, {88, 88, W_EVENT_FROM, 3, 0}, {459, 459, W_EVENT_FROM, 7, 0},
    {362, 362, W_EVENT_FROM, 2, 0},
    // The saves are aimed at the ball 12 motion frames ahead from the hands'
    // point at that frame, so their contact test falls there.
    {345, 350, W_EVENT_AT, 6, 0}, {353, 353, W_EVENT_AT, 6, 0}, {614, 616, W_EVENT_AT, 6, 0},
    {941, 941, W_EVENT_AT, 6, 0}, {944, 962, W_EVENT_AT, 6, 0}, {979, 980, W_EVENT_AT, 6, 0},
    // The kick state hands a pass to its receiver one step after frame 10
    // (the reverse kicks, step 82) or 16 (the step pass 395 and the cross
    // approach's 550, steps 48 and 88) while the contact is fresh: the event
    // falls on that frame, not after the hand-over.
    {179, 181, W_EVENT_AT, 5, 0}, {577, 578, W_EVENT_AT, 5, 0}, {397, 397, W_EVENT_AT, 5, 0},
    {395, 395, W_EVENT_AT, 8, 0}, {550, 550, W_EVENT_AT, 8, 0},
    // The aerial receives leave their touch at the event frame, so it falls
    // on their latest planned meeting (16 motion frames ahead).
    {118, 132, W_EVENT_AT, 8, 0}, {136, 152, W_EVENT_AT, 8, 0},
    // The height-matched strikes are played so their event falls on the
    // meeting, and their state strikes at motion frame 16.
    {902, 904, W_EVENT_AT, 8, 0}, {906, 907, W_EVENT_AT, 8, 0},
    // The wide turn's strikes start at frame j and meet the ball 16 - j
    // frames on: the volley 248 and its answer 262 when the reach fails.
    {248, 248, W_EVENT_AT, 8, 0}, {262, 262, W_EVENT_AT, 8, 0},
    // The turning passes and the cut-in strike meet the ball 16 - j frames
    // after the frame j they start at: their play speed brings the event there.
    {13, 14, W_EVENT_AT, 8, 0}, {218, 218, W_EVENT_AT, 8, 0}, {551, 551, W_EVENT_AT, 8, 0},
    // The chip and the low shots are started at frame j to meet the ball
    // 10 - j motion frames on: the strike test times the foot to their event.
    {204, 204, W_EVENT_AT, 5, 0}, {206, 207, W_EVENT_AT, 5, 0}, {213, 217, W_EVENT_AT, 5, 0},
    {219, 220, W_EVENT_AT, 5, 0}, {222, 222, W_EVENT_AT, 5, 0}, {225, 225, W_EVENT_AT, 5, 0},
    {227, 228, W_EVENT_AT, 5, 0}, {231, 231, W_EVENT_AT, 5, 0},
    // The receives (823 to 886) are judged for their contact at motion frame
    // 10 from a start at 10 - k, and started with the frame step that puts
    // their event on the ball: an event past frame 10 runs them (and the
    // receiver with them) faster by as much.
    {823, 886, W_EVENT_AT, 5, 0},
    // The turns with the ball are played so their event falls on the ball's
    // point at the step their touch is planned for, and their speed is sized
    // by their travel up to that event: 53-56 and 88 touch at frame 14, 57 at
    // 16, 58, 73, 741 and 746 at 10, 28 and 552 at 24.
    {53, 56, W_EVENT_AT, 7, 0}, {57, 57, W_EVENT_AT, 8, 0}, {58, 58, W_EVENT_AT, 5, 0},
    {73, 73, W_EVENT_AT, 5, 0}, {88, 88, W_EVENT_AT, 7, 0}, {741, 741, W_EVENT_AT, 5, 0},
    {746, 746, W_EVENT_AT, 5, 0}, {28, 28, W_EVENT_AT, 12, 0}, {552, 552, W_EVENT_AT, 12, 0},
    // The first touches of a coming ball are started at frame 6 to meet it 4
    // frames on, and the kick states that play them test the contact at
    // frame 10; the start sets the run to the speed that brings the foot
    // there, which their tables keep whole up to the event. The touches with
    // the foot on the run (683 to 688 among them) are kicks of the pass
    // class, not catches with the large reach.
    {305, 305, W_EVENT_AT, 5, 0}, {360, 360, W_EVENT_AT, 5, 0}, {396, 396, W_EVENT_AT, 5, 0},
    {442, 446, W_EVENT_AT, 5, 0}, {516, 517, W_EVENT_AT, 5, 0}, {683, 688, W_EVENT_AT, 5, 0},
    {305, 305, W_WHOLE_TO_EVENT, 0, 0}, {360, 360, W_WHOLE_TO_EVENT, 0, 0}, {396, 396, W_WHOLE_TO_EVENT, 0, 0},
    {442, 446, W_WHOLE_TO_EVENT, 0, 0}, {516, 517, W_WHOLE_TO_EVENT, 0, 0}, {683, 688, W_WHOLE_TO_EVENT, 0, 0},
    {442, 446, W_CLASS, 2, 2}, {683, 688, W_CLASS, 2, 2},
    // The overhead kicks and the other-foot volley are volleys struck at
    // motion frame 16.
    {689, 691, W_CLASS, 4, 4}, {689, 691, W_EVENT_AT, 8, 0},
    // Nominal speeds: a walk about 1.5 m/s; the top of the run code is
    // 6400 speed units, 5.9 m/s at 256 units a metre.
    {908, 908, W_SPEED, 12, 18}, {912, 912, W_SPEED, 12, 18}, {915, 915, W_SPEED, 12, 18},
    {190, 190, W_SPEED, 50, 59}, {194, 199, W_SPEED, 50, 59}, {692, 692, W_SPEED, 50, 59},
    {20, 23, W_SPEED, 25, 45}, {34, 35, W_SPEED, 25, 59},
    // Headers meet the ball at the forehead.
    {112, 152, W_HEAD_HIGH, 90, 100},
    // The header state lifts the person up to the contact frame and lets
    // him come down from it: the motion's own jump tops out where its head
    // meets the ball too. Lifted on to the motion's middle (frame 24), the
    // body rose some 20 units more after the ball had gone.
    {112, 152, W_JUMP_TOP, 2, 0},
    // So do the high control receives: 877 takes the ball at the head, 886
    // the one dropping above it; a foot point there never met a ball in the air.
    {877, 877, W_HEAD_HIGH, 90, 100}, {886, 886, W_HEAD_HIGH, 90, 100},
    // The receive chooser takes the control receive whose contact height is
    // nearest the ball's, and a touch meets a ball at most 128 above it: the
    // middle group (835, 840, 841, 864) knee high and the chest group (882)
    // at the chest close the heights between the foot and the head.
    {835, 835, W_REACH_HEIGHT, 120, 200}, {840, 841, W_REACH_HEIGHT, 120, 200}, {864, 864, W_REACH_HEIGHT, 120, 200},
    {882, 882, W_REACH_HEIGHT, 280, 380},
    // The direct volleys are tried for a ball above the volley line (116
    // for the reference stature) and leave a free ball more than 4 below
    // their foot's point: they meet it knee high, above that line.
    {246, 246, W_REACH_HEIGHT, 121, 200}, {250, 251, W_REACH_HEIGHT, 121, 200}, {258, 258, W_REACH_HEIGHT, 121, 200},
    // The strikes of a ball above the high-strike line (173 for the
    // reference stature) meet it above that line: 252 and its fall-back 234
    // at the thigh, 585, which the pick by height sets against each, higher.
    {234, 234, W_REACH_HEIGHT, 174, 230}, {252, 252, W_REACH_HEIGHT, 174, 230}, {585, 585, W_REACH_HEIGHT, 231, 330},
    // The air strikes meet balls above the air line (31 % of the stature):
    // the lower forms take the ball that lies more than 32 (7 %) below the
    // others' foot, so the two bands meet above the line.
    {157, 159, W_FOOT_AIR, 39, 47}, {164, 172, W_FOOT_AIR, 39, 47}, {176, 178, W_FOOT_AIR, 39, 47},
    {160, 162, W_FOOT_AIR, 32, 38}, {173, 175, W_FOOT_AIR, 32, 38},
    // The chip 223 is chosen for a ball above the high-strike line (173 for
    // the reference stature) and strikes none more than 120 above its foot:
    // its point lies above 53, under the hip of 585, the other the height
    // pick weighs it against.
    {223, 223, W_REACH_HEIGHT, 54, 230},
    // End frames: falls get up there, kicks hand over or strike again after it.
    {371, 371, W_END_FRAME, 0, 0}, {882, 882, W_END_FRAME, 0, 0}, {388, 388, W_END_FRAME, 0, 0},
    {595, 596, W_END_FRAME, 0, 0}, {670, 677, W_END_FRAME, 0, 0}, {28, 28, W_END_FRAME, 0, 0},
    {31, 32, W_END_FRAME, 0, 0}, {53, 58, W_END_FRAME, 0, 0}, {81, 82, W_END_FRAME, 0, 0},
    {88, 88, W_END_FRAME, 0, 0}, {552, 552, W_END_FRAME, 0, 0}, {564, 564, W_END_FRAME, 0, 0},
    {566, 566, W_END_FRAME, 0, 0},
    // Kicks drive the ball at the speeds the pass and shot code clamps to
    // (10240..40960 speed units).
    {28, 28, W_KICK_SPEED, 40, 160}, {31, 32, W_KICK_SPEED, 40, 160}, {53, 58, W_KICK_SPEED, 40, 160},
    {81, 82, W_KICK_SPEED, 40, 160}, {88, 88, W_KICK_SPEED, 40, 160}, {552, 552, W_KICK_SPEED, 40, 160},
    {564, 564, W_KICK_SPEED, 40, 160}, {566, 566, W_KICK_SPEED, 40, 160}, {59, 71, W_KICK_SPEED, 40, 160},
    // The cycles that shift by half their play section.
    {182, 182, W_SECTION, 0, 0}, {191, 191, W_SECTION, 0, 0}, {696, 696, W_SECTION, 0, 0},
    {704, 704, W_SECTION, 0, 0}, {908, 908, W_SECTION, 0, 0}, {915, 915, W_SECTION, 0, 0},
    // A run brought to a stand starts the slow jog at frame 60, past its
    // play section, takes the motion's own speed from frame 80 and stands
    // at its end: the frames after the section slow the person to a stand.
    {704, 704, W_MIN_FRAMES, 81, 0}, {704, 704, W_SECTION_BY, 60, 0}, {704, 704, W_STOPS_OUT, 0, 0},
    // The step from the walk into the jog goes on into the jog cycle: a
    // walker left standing at its end steps into it again for good.
    {909, 909, W_FOLLOWS, 704, 0}, {909, 909, W_MOVES, -8, 8},
    // The backing steps move the person away from what he faces: the
    // backward walk 277 and shuffle 290, the back-diagonal step 278 and run
    // 291 (the playback mirrors them to the other side).
    {277, 278, W_MOVES, 96, 160}, {290, 291, W_MOVES, 96, 160},
    // The stepped turns carry the run along (the run code steers them onto
    // the run; both hold the reference up to S4352), where a stand half way
    // stood the runner still.
    {104, 104, W_MOVES, -8, 8}, {367, 367, W_MOVES, -8, 8},
    // So do the turn from a stand into a run and the slower turn-around:
    // their rules hold a run's pace (at least 3584 and 2560) to their end,
    // where the run goes on.
    {107, 107, W_MOVES, -8, 8}, {187, 187, W_MOVES, -8, 8},
    // The turn with the ball ahead holds a run's pace (4864 or more) too,
    // and nothing turns the body while it plays: its table turns the run
    // from the ball ahead round to the far side of the body by its end.
    {699, 699, W_SWEEPS, 0, 128},

    // The back-pedal moves away from the facing through the play section the
    // run keeps it in, and stops out past its end.
    {2, 2, W_SECTION, 0, 0}, {2, 2, W_MOVES, 96, 160}, {2, 2, W_STOPS_OUT, 0, 0},
    // The side-on stop is started at its play section's end and hands its
    // runner to the stand at its own end with the speed he has left: its
    // frames past the section slow him, or he stands at a jog and glides.
    {276, 276, W_SECTION, 0, 0}, {276, 276, W_STOPS_OUT, 0, 0},
    // The backward step: the walk turns out of it when it is back at frame 0.
    {913, 913, W_REPEATS, 0, 0},
    // The keeper's walks with the ball in his hands are kept in their play
    // section while he walks on, and stop from its end; the guarded run 297
    // repeats its section while the run code keeps it going.
    {629, 629, W_REPEATS, 0, 0}, {306, 306, W_REPEATS, 0, 0}, {638, 638, W_REPEATS, 0, 0},
    {297, 297, W_REPEATS, 0, 0},
    // Running and standing persons take the ball.
    {0, 0, W_TAKES_BALL, 0, 0}, {447, 447, W_TAKES_BALL, 0, 0}, {17, 17, W_TAKES_BALL, 0, 0},
    {20, 23, W_TAKES_BALL, 0, 0}, {33, 35, W_TAKES_BALL, 0, 0}, {190, 191, W_TAKES_BALL, 0, 0},
    {194, 199, W_TAKES_BALL, 0, 0}, {692, 692, W_TAKES_BALL, 0, 0}, {908, 908, W_TAKES_BALL, 0, 0},
    {915, 915, W_TAKES_BALL, 0, 0},
    // So does a receiver on the run pushing the ball on as he runs after it
    // (863 and 871, as 793 and 933 to 937): his touch may miss.
    {863, 863, W_TAKES_BALL, 0, 0}, {871, 871, W_TAKES_BALL, 0, 0},
    // 863 takes a ball more than 32 above 933's hands and no more than 48
    // above its own point, inside the running receives' band (176 to 496)
    // and within 128 of its point: its point lies at 285 or more.
    {863, 863, W_REACH_HEIGHT, 285, 496},
    // The challenges the tackle state plays reach out to the ball by their
    // event, 80 units (30 cm) ahead or more: the start sets the speed that brings
    // that point onto the ball, and the body test asks for the challenged
    // person within 64 to 80 of it, so a foot kept under the body met him
    // only with the two bodies inside each other.
    {448, 448, W_REACH, 80, 160}, {556, 556, W_REACH, 80, 160}, {750, 750, W_REACH, 80, 160},
    {765, 765, W_REACH, 80, 160}, {768, 769, W_REACH, 80, 160}, {927, 928, W_REACH, 80, 160},
    // The keeper's dives reach out across to the ball: the dive is aimed
    // from the hands' point at its reaching frame (whole frame 6; 3 for the
    // dives by height, whose aim is turned onto the ball's line from the
    // hands' point at playback frame 6, their run sized from frame 18) and
    // meets the ball there, so hands kept at the chest never met a ball wide
    // of him; still coming out at frame 3, they sent the dive along a line
    // from a point 40 short of where the hands meet the ball. Far dives stretch 1.4 m or more, near
    // ones and the dives by height 0.85 m; the lunges and late reaches are
    // at full stretch from the start.
    {964, 964, W_ACROSS, 360, 6}, {966, 966, W_ACROSS, 360, 6}, {970, 970, W_ACROSS, 360, 6},
    {972, 972, W_ACROSS, 360, 6}, {976, 976, W_ACROSS, 360, 6},
    {967, 968, W_ACROSS, 220, 6}, {973, 974, W_ACROSS, 220, 6}, {977, 977, W_ACROSS, 220, 6},
    {963, 963, W_ACROSS, 220, 3}, {965, 965, W_ACROSS, 220, 3}, {969, 969, W_ACROSS, 220, 3},
    {971, 971, W_ACROSS, 220, 3}, {975, 975, W_ACROSS, 220, 3},
    {618, 627, W_ACROSS, 360, 0},
    // The wide standing save 958 is picked for a ball wide of him, in the
    // save list's high entry: out across as a near dive on its own path.
    {958, 958, W_ACROSS, 220, 6},
    // The high dives meet the ball at the height they start at: their lift
    // rises at most 2 units a frame (the high dive's clamp, the dive state's
    // -512 speed units), so their hands go in above the middle band (476 for
    // the reference stature), below the highest ball a dive is tried for
    // (600, the high dive chooser's limit). At the 420 of a middle dive they
    // rose some 20 units above that, and every ball above the middle band passed over them. The
    // middle dives go in within the middle band, so that the high dive 963 is
    // the nearer for a ball above 496 only (the picker's test of the far
    // ball below 496 takes the middle one instead).
    {963, 964, W_REACH_HEIGHT, 477, 600}, {968, 968, W_REACH_HEIGHT, 477, 600}, {618, 618, W_REACH_HEIGHT, 477, 600},
    {965, 967, W_REACH_HEIGHT, 176, 432},
    // The dive at the feet has the hands down on the ball by frame 16,
    // where it gathers it.
    {635, 635, W_DOWN_BY, 60, 8}, {637, 637, W_DOWN_BY, 60, 8},
    // The save motions by the ball's passing height and side are met by the
    // body as well as the hands: by the frames a save meets the ball (whole
    // frame 6, the ball a few frames off when the save starts) the hips of
    // a save to the side have gone out to the side the body falls to. Hips going the other way left a ball at the keeper's feet to
    // pass between them and his hands. The saves of a ball straight at him
    // (308 to 315) stay on its line.
    {319, 338, W_FALLS_WITH, 40, 6},
    // The saves of a ball along the grass (height class 2) are down to it
    // by whole frame 5: the ball passes the keeper 2 to 16 frames after the
    // save starts, most near frame 10, and a hip still coming down held the
    // hands above a ball that rolled under them.
    {310, 310, W_HANDS_LOW, 100, 5}, {320, 320, W_HANDS_LOW, 100, 5}, {328, 328, W_HANDS_LOW, 100, 5},
    {336, 336, W_HANDS_LOW, 100, 5},
    // The stopped player lies in 901 from its first frame (its impact, the
    // fall handling's frame 0) to its end, where a get-up takes him.
    {901, 901, W_LIES, 120, 0}, {901, 901, W_LIES, 120, kLastFrame},
    // The knock-downs of a trip or a contest (state 16 steps 50 and 32) are
    // down by their get-up frame, where the early get-up test starts, and
    // lie at their end for the get-up they chain into.
    {559, 560, W_LIES, 120, kGetUpFrame}, {559, 560, W_LIES, 120, kLastFrame},
    // The get-ups start lying (the quick one toward the ball 670 still down
    // at its impact frame 2), are up by their get-up frame, from which the
    // lying state's late receive may take the ball, and stand at their end;
    // they rise over their feet, not as a plank turned up about the hips.
    {670, 677, W_LIES, 120, 0}, {508, 509, W_LIES, 120, 0}, {512, 512, W_LIES, 120, 0}, {670, 670, W_LIES, 120, 1},
    {670, 677, W_UP, 425, kGetUpFrame}, {508, 509, W_UP, 425, kGetUpFrame}, {512, 512, W_UP, 425, kGetUpFrame},
    {670, 677, W_UP, 425, kLastFrame}, {508, 509, W_UP, 425, kLastFrame}, {512, 512, W_UP, 425, kLastFrame},
    {670, 677, W_CROUCHES, 250, 150}, {508, 509, W_CROUCHES, 250, 150}, {512, 512, W_CROUCHES, 250, 150},
};

// Ids the match starts, tests or reads by number.
struct Range {
    uint16_t first, last;
};
const Range kNamed[] = {
    {0, 77}, {79, 104}, {106, 113}, {116, 128}, {130, 146}, {148, 162}, {166, 166}, {170, 170}, {173, 173},
    {179, 266}, {269, 315}, {317, 338}, {341, 341}, {343, 354}, {358, 360}, {362, 363}, {365, 368}, {371, 372},
    {374, 376}, {378, 379}, {382, 383}, {386, 386}, {388, 389}, {394, 399}, {414, 414}, {419, 426}, {428, 428},
    {430, 439}, {441, 465}, {470, 471}, {473, 480}, {482, 483}, {485, 486}, {490, 490}, {492, 497}, {500, 502},
    {506, 509}, {511, 512}, {515, 517}, {541, 541}, {543, 557}, {559, 559}, {561, 569}, {571, 571}, {577, 578},
    {580, 588}, {595, 596}, {598, 599}, {601, 603}, {605, 635}, {637, 638}, {640, 647}, {650, 650}, {653, 654},
    {656, 666}, {669, 704}, {706, 709}, {711, 720}, {725, 735}, {737, 753}, {757, 757}, {759, 760}, {762, 763},
    {765, 766}, {768, 769}, {773, 789}, {791, 794}, {796, 821}, {823, 826}, {828, 892}, {894, 910}, {913, 917},
    {919, 919}, {922, 928}, {933, 934}, {936, 937}, {939, 984}, {986, 986}, {989, 989}, {991, 991}, {995, 995},
    {998, 1000}, {1010, 1010}, {1019, 1019}, {1023, 1024}, {1026, 1029}, {1032, 1036}, {1038, 1039},
    {1044, 1044}, {1062, 1062}, {1073, 1073}, {1075, 1075}, {1078, 1079}, {1087, 1088}, {1090, 1090},
    {1097, 1099}, {1105, 1106}, {1109, 1111}, {1117, 1118}, {1120, 1120}, {1132, 1133}, {1158, 1159},
    {1161, 1161}, {1163, 1163}, {1165, 1168}, {1170, 1170}, {1172, 1172}, {1174, 1175}, {1181, 1185},
    {1187, 1187}, {1197, 1198}, {1201, 1201}, {1214, 1214}, {1216, 1216}, {1228, 1228}, {1237, 1238},
    {1246, 1247}, {1252, 1254}, {1258, 1268}, {1270, 1270}, {1282, 1282}, {1284, 1284}, {1290, 1290},
    {1297, 1300}, {1303, 1304}, {1319, 1321}, {1323, 1323}, {1334, 1335}, {1346, 1347}, {1349, 1349},
    {1361, 1361}, {1363, 1364}, {1373, 1374}, {1399, 1399}, {1401, 1402}, {1409, 1410}, {1413, 1414},
    {1417, 1418}, {1420, 1420}, {1434, 1463},
    {1087, 1087},
    // The move driver's end routine's walking and pool turns.
    {1223, 1225}, {1232, 1233}, {1239, 1240}, {1242, 1243}, {1248, 1251}, {1255, 1255}, {1274, 1274},
    {1285, 1285}, {1289, 1289}, {1291, 1292}, {1338, 1338}, {1352, 1353}, {1356, 1356}, {1388, 1388},
    {1403, 1404},
};

// What the foul cut-scenes read of their scene motions, by scene motion
// number: the frames they wait for on it (it must run past them), the
// moment its event marks, and what it runs on into.
enum SceneWant : uint8_t {
    S_PASSES,        // runs past frame a (a cue the scene waits for)
    S_EVENT_AT,      // its event (whole frames) falls on motion frame a
    S_FOLLOWS_SCENE, // runs on into scene motion a of its own file
    S_FOLLOWS,       // runs on into bank motion a
    S_HAND_UP,       // at its event the right hand is held up above the head (a card shown)
};
struct SceneExpect {
    uint16_t number;
    SceneWant want;
    int16_t a;
};
const SceneExpect kSceneExpect[] = {
    // The referee shows his cards at these frames.
    {107, S_EVENT_AT, 38}, {110, S_PASSES, 110}, {110, S_EVENT_AT, 110}, {111, S_EVENT_AT, 56},
    {112, S_EVENT_AT, 58}, {113, S_PASSES, 468}, {113, S_EVENT_AT, 360}, {108, S_PASSES, 262},
    {108, S_EVENT_AT, 146}, {109, S_PASSES, 230}, {109, S_EVENT_AT, 52}, {123, S_PASSES, 162},
    {123, S_EVENT_AT, 52}, {107, S_HAND_UP, 0}, {110, S_HAND_UP, 0}, {111, S_HAND_UP, 0}, {112, S_HAND_UP, 0},
    {113, S_HAND_UP, 0}, {108, S_HAND_UP, 0}, {109, S_HAND_UP, 0}, {123, S_HAND_UP, 0},
    // He puts the cards away, takes his prop out and in, and his signals
    // give the cues the joiners run in on.
    {117, S_PASSES, 64}, {118, S_PASSES, 112}, {119, S_PASSES, 60}, {121, S_PASSES, 36}, {126, S_PASSES, 42},
    {115, S_PASSES, 56}, {130, S_PASSES, 48}, {131, S_PASSES, 80}, {132, S_PASSES, 40}, {133, S_PASSES, 80},
    {134, S_PASSES, 34}, {135, S_PASSES, 114}, {122, S_PASSES, 156}, {125, S_PASSES, 40},
    // His turns walk off through 135, which walks on.
    {131, S_FOLLOWS_SCENE, 135}, {132, S_FOLLOWS_SCENE, 135}, {133, S_FOLLOWS_SCENE, 135},
    {134, S_FOLLOWS_SCENE, 135}, {135, S_FOLLOWS, 1166},
    // The offender: the ball held from 56 of 196, let go at 156 of 195 and
    // kicked at 144 of 71; the cues other persons take from his motions.
    {196, S_PASSES, 56}, {195, S_PASSES, 156}, {71, S_PASSES, 144}, {154, S_PASSES, 304}, {157, S_PASSES, 304},
    {300, S_PASSES, 148}, {162, S_PASSES, 60}, {221, S_PASSES, 24}, {50, S_PASSES, 140}, {52, S_PASSES, 60},
    // The victim of a fall and the look-ons.
    {61, S_PASSES, 100}, {57, S_PASSES, 56}, {59, S_PASSES, 120}, {197, S_PASSES, 86}, {198, S_PASSES, 100},
    {199, S_PASSES, 84}, {200, S_PASSES, 84},
};

constexpr int kStand = 447, kStandStill = 0;
constexpr int kSceneSetFirst = 73, kSceneSetLast = 83;  // the foul cut-scenes' scene-motion files
constexpr uint32_t kFirstSetFile = 0x10207;  // the extra sets' files 519..540
constexpr float kUnitsPerMetre = 256.0f;  // the pitch's 105 m are 26930 units
constexpr float kContactSlack = 2.0f;      // model units between a joint and its point
// The extra kinds a throw-in is thrown with (run-up, long, short): the ball
// leaves the hands at the event with the hands still on it.
constexpr uint8_t kThrowInKinds[] = {70, 73, 74};
bool throwInKind(uint8_t kind) {
    for (uint8_t k : kThrowInKinds)
        if (k == kind) return true;
    return false;
}

struct Motion {
    MotionHeader h{};
    const uint8_t* track = nullptr;
    uint32_t room = 0;
    int frames = 0;
    const uint8_t* move = nullptr;
    uint32_t moveRoom = 0;
};

template <typename T>
bool read(const PackBytes& b, size_t at, T& v) {
    if (at > b.size() || b.size() - at < sizeof v) return false;
    std::memcpy(&v, b.data() + at, sizeof v);
    return true;
}

// The motions of one motion file, entered from firstId on. A motion whose
// bytes do not hold together is a problem, not a crash.
using Payloads = std::vector<std::unique_ptr<PackBytes>>;  // the bytes the motions point into

void readFile(const PackBytes& file, int firstId, std::map<int, Motion>& out, Payloads& keep, MotionCheckReport& r) {
    uint32_t size = 0;
    if (file.size() < MOTION_FILE_HEAD || !read(file, 4, size) || size > file.size() - MOTION_FILE_HEAD) {
        r.problems.push_back("file of motion " + std::to_string(firstId) + ": payload size past the file");
        return;
    }
    keep.push_back(std::make_unique<PackBytes>(file.begin() + MOTION_FILE_HEAD, file.begin() + MOTION_FILE_HEAD + size));
    const PackBytes& p = *keep.back();
    MotionFileHead fh{};
    if (!read(p, 0, fh) || fh.magic != MOTION_FILE_MAGIC || fh.motionCount > size / 4) {
        r.problems.push_back("file of motion " + std::to_string(firstId) + ": not a motion file");
        return;
    }
    for (uint32_t i = 0; i < fh.motionCount; i++) {
        uint32_t at = 0, data = 0;
        const int id = firstId + int(i);
        if (!read(p, size_t(fh.headerTable) + 4 * i, at) || at == 0) continue;
        Motion m;
        if (!read(p, at, m.h) || size_t(at) + m.h.trackOffset >= p.size()) {
            r.problems.push_back("motion " + std::to_string(id) + ": header or track outside its file");
            continue;
        }
        m.room = uint32_t(p.size() - at - m.h.trackOffset);
        m.track = p.data() + at + m.h.trackOffset;
        if (!trackClipCheck(m.track, m.room)) {
            r.problems.push_back("motion " + std::to_string(id) + ": track malformed");
            continue;
        }
        m.frames = int(trackClipLength(m.track) * 60.0f + 0.5f);
        if (fh.dataTable && read(p, size_t(fh.dataTable) + 4 * i, data) && data && data < p.size()) {
            m.move = p.data() + data;
            m.moveRoom = uint32_t(p.size() - data);
        }
        out[id] = m;
    }
}

// The rig on the clip player: its nodes in joint order, at rest without
// turns, posed from each motion's clip.
struct Skeleton {
    AnimNode n[RIG_JOINTS];
    float rot[RIG_JOINTS][4];
    float pos[RIG_JOINTS][3];
    AnimTrack t{};
    TrackClipRest rest{};
    Skeleton() {
        for (int k = 0; k < RIG_JOINTS; k++) {
            n[k] = AnimNode{};
            const float unturned[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(rot[k], unturned, sizeof unturned);
            const RigVec at = rigToEngine(rigJoints[k].rest);
            for (int i = 0; i < 3; i++) pos[k][i] = at[size_t(i)];
            n[k].parent = rigJoints[k].parent < 0 ? nullptr : &n[rigJoints[k].parent];
            n[k].flags = n[k].parent ? 0 : ANIM_NODE_ROOT;
            n[k].next = k + 1 < RIG_JOINTS ? &n[k + 1] : nullptr;
        }
        t.first = n;
        rest = TrackClipRest{RIG_JOINTS, rot, pos};
    }
    RigVec at(const Motion& m, float frame, int joint) {
        grTrackClipPose(&t, sysMotionClip(m.track, &rest), frame / 60.0f, &rest);
        animBuildWorld(&t);
        return rigFromEngine(n[joint].matrix + 12);
    }
    // Where a joint meets the ball: the head at its centre, the match's head
    // point along joint 16's own up.
    RigVec point(const Motion& m, float frame, int joint) {
        const RigVec j = at(m, frame, joint);
        if (joint != RIG_HEAD) return j;
        const float* w = n[joint].matrix;
        const float up = -RIG_HEAD_UP * RIG_ENGINE_SCALE;
        const float e[3] = {up * w[4] + w[12], up * w[5] + w[13], up * w[6] + w[14]};
        return rigFromEngine(e);
    }
};

struct Checker {
    MotionCheckReport& r;
    std::map<int, Motion> bank;
    Payloads keep;
    Skeleton sk;
    const std::map<int, Motion>* scene = nullptr;  // the scene-motion file the alias ids name

    void fail(int id, const std::string& what) { r.problems.push_back("motion " + std::to_string(id) + ": " + what); }
    bool test(bool ok, int id, const std::string& what) {
        r.checks++;
        if (!ok) fail(id, what);
        return ok;
    }
    const Motion* get(int id) {
        if (scene && id >= MOTION_ALIAS_FIRST && id < MOTION_EXTRA_FIRST) {
            auto at = scene->find(id);
            return at == scene->end() ? nullptr : &at->second;
        }
        auto it = bank.find(id);
        return it == bank.end() ? nullptr : &it->second;
    }

    // Every motion: long enough, sections and event inside, a follow-on
    // chain that comes to a stand.
    void general(int id, const Motion& m) {
        test(m.frames >= 3, id, "shorter than 3 frames");
        const int end = m.h.sectionEnd ? m.h.sectionEnd * 2 : m.frames;
        test(m.h.sectionStart * 2 < end && end <= m.frames, id, "play section outside the motion");
        test(m.h.eventFrame * 2 < m.frames, id, "event frame past the end");
        test(m.h.spare3 * 2 <= m.frames, id, "get-up frame past the end");
        test(m.move && m.moveRoom >= size_t(m.frames + 1) / 2 * 2, id, "movement table missing or past its file");
        if (m.h.flags & MOTION_LOOP) return;
        // A chain may also settle into a running cycle (a touch that runs on
        // with the ball into the carry).
        int at = m.h.followId;
        bool cycle = false;
        for (int hop = 0; hop < 4 && at != kStand && at != kStandStill; hop++) {
            const Motion* cur = get(at);
            if (!cur) break;
            if (cur->h.flags & MOTION_LOOP) {
                cycle = true;
                break;
            }
            at = cur->h.followId;
        }
        test(cycle || at == kStand || at == kStandStill, id, "follow-on chain does not come to a stand");
    }

    // A contact-group motion moves by its own table up to the ball: the whole
    // speed at every entry up to its event, never faster after it, and a
    // stand at the end unless it loops or runs on into a cycle.
    void contact(int id, const Motion& m) {
        const int entries = (m.frames + 1) / 2;
        if (!m.move || m.moveRoom < size_t(entries) * 2 || entries <= 0) return;  // general() reports it
        const int event = m.h.eventFrame < entries ? m.h.eventFrame : entries - 1;
        bool whole = true, slows = true;
        for (int e = 0; e <= event; e++) whole = whole && m.move[2 * e + 1] == 255;
        for (int e = event + 1; e < entries; e++) slows = slows && m.move[2 * e + 1] <= m.move[2 * e - 1];
        test(whole, id, "contact motion does not move whole up to its event");
        test(slows, id, "contact motion speeds up after its event");
        if (m.h.flags & MOTION_LOOP) return;
        const Motion* next = get(m.h.followId);
        if (next && (next->h.flags & MOTION_LOOP) && m.h.followId != kStand) return;  // runs on
        test(m.move[2 * (entries - 1) + 1] == 0, id, "contact motion does not stand after its event");
    }

    // The striking joint on the frame point at every frame the table is met.
    void points(int id, const Motion& m, const MotPointTable& t) {
        if (t.form == MOT_POINTS_NONE) return;
        test(((m.h.flags & MOTION_NODE_MASK) >> 1) == t.joint, id, "header node bits are not the point's joint");
        std::vector<std::pair<int, int>> meet;  // whole frame, entry
        switch (t.form) {
        case MOT_POINTS_SINGLE: meet.push_back({m.h.eventFrame, 0}); break;
        case MOT_POINTS_PER_FRAME:
            test(t.count * 2 >= m.frames, id, "per-frame points end before the motion");
            for (int e = 0; e < t.count; e++) meet.push_back({e, e});
            break;
        case MOT_POINTS_TO_EVENT:
            test(m.h.eventFrame + 1 == t.count, id, "points do not end on the event frame");
            for (int e = 0; e < t.count; e++) meet.push_back({e, e});
            break;
        case MOT_POINTS_WINDOW:
            test(2 * (t.start + t.count - 1) < m.frames, id, "point window past the end");
            for (int e = 0; e < t.count; e++) meet.push_back({t.start + e, e});
            break;
        default:
            for (int e = 0; e < 3; e++) meet.push_back({6 + e, e});
            break;
        }
        for (auto [frame, entry] : meet) {
            if (2 * frame > m.frames) continue;
            test(motPointEntry(t, uint32_t(frame), m.h.eventFrame) == entry, id, "lookup misses its entry");
            const RigVec j = sk.point(m, float(2 * frame), t.joint);
            const int16_t* p = t.points[entry];
            const float d = std::hypot(j[0] - p[0], j[1] - p[1], j[2] - p[2]);
            test(d <= kContactSlack, id,
                 "joint " + std::to_string(t.joint) + " is " + std::to_string(int(d)) + " units off its point at frame " +
                     std::to_string(2 * frame));
        }
    }

    // A cycle's stance foot runs back at the nominal speed: body and ball agree.
    void stride(int id, const Motion& m) {
        if (!(m.h.flags & MOTION_LOOP) || m.h.speedWord == 0) return;
        float fastest = 0;
        for (int f = 0; f + 1 < m.frames; f++) {
            const float a = sk.at(m, float(f), RIG_FOOT_L)[2], b = sk.at(m, float(f + 1), RIG_FOOT_L)[2];
            fastest = std::fmax(fastest, std::fabs(b - a));
        }
        const float nominal = float(m.h.speedWord) / 256.0f;  // pitch units a frame
        test(fastest > nominal * 0.85f && fastest < nominal * 1.15f, id,
             "stride moves the foot " + std::to_string(fastest) + " a frame, nominal " + std::to_string(nominal));
    }

    void expect(int id, const Motion& m, const Expect& e) {
        const int cls = m.h.kindByte >> 1;
        switch (e.want) {
        case W_MIN_FRAMES: test(m.frames >= e.a, id, "shorter than " + std::to_string(e.a) + " frames"); break;
        case W_MAX_FRAMES: test(m.frames <= e.a, id, "longer than " + std::to_string(e.a) + " frames"); break;
        case W_REACH_HEIGHT: {
            const MotPointTable t = motPointTableOf(id, -1);
            if (!test(t.form != MOT_POINTS_NONE, id, "no contact point to reach with")) break;
            const int up = -t.points[0][1];
            test(up >= e.a && up <= e.b, id, "reaches " + std::to_string(up) + " high at frame 0");
            break;
        }
        case W_LOOPS: test(m.h.flags & MOTION_LOOP, id, "does not loop"); break;
        case W_FALL:
            test(m.h.followId == 673 || m.h.followId == 676 || m.h.followId == 677, id, "fall does not get up");
            break;
        case W_GET_UP: test(m.h.followId == kStand || m.h.followId == kStandStill, id, "get-up does not stand"); break;
        case W_RUNS_ON: test(m.h.followId == 554, id, "first touch does not run on"); break;
        case W_CLASS: test(cls >= e.a && cls <= e.b, id, "kind class " + std::to_string(cls)); break;
        case W_KIND_BYTE: test((m.h.kindByte & 0xfe) == e.a, id, "kind byte " + std::to_string(m.h.kindByte)); break;
        case W_NOT_CLASS: test(cls != e.a, id, "kind class " + std::to_string(cls)); break;
        case W_EVENT_FROM: test(m.h.eventFrame >= e.a, id, "event frame " + std::to_string(m.h.eventFrame)); break;
        case W_EVENT_AT:
            test(m.h.eventFrame == e.a, id, "event frame " + std::to_string(m.h.eventFrame));
            break;
        case W_SPEED: {
            const float mps = float(m.h.speedWord) / 256.0f * 60.0f / kUnitsPerMetre;
            test(mps * 10 >= e.a && mps * 10 <= e.b, id, "nominal speed " + std::to_string(mps) + " m/s");
            break;
        }
        case W_END_FRAME:
            test(m.h.spare3 > m.h.eventFrame, id, "end frame " + std::to_string(m.h.spare3) + " not past the event");
            break;
        case W_TAKES_BALL: test(m.h.spare3 == 0, id, "end frame keeps the ball off"); break;
        case W_SECTION:
            test(m.h.sectionEnd > m.h.sectionStart && m.h.sectionStart > 0 && m.h.sectionEnd * 2 <= m.frames, id,
                 "no play section inside the motion");
            break;
        case W_REPEATS:
            test(m.h.sectionEnd > m.h.sectionStart && m.h.sectionEnd * 2 < m.frames, id,
                 "never comes back to its section start");
            break;
        case W_FOLLOWS: test(m.h.followId == e.a, id, "follows on into " + std::to_string(m.h.followId)); break;
        case W_MOVES: {
            // Entry k of the movement table serves frames 2k and 2k + 1.
            const int from = m.h.sectionStart * 2, to = m.h.sectionEnd ? m.h.sectionEnd * 2 : m.frames;
            if (!m.move) break;  // reported as missing
            for (int k = from / 2; 2 * k < to && size_t(2 * k + 1) < m.moveRoom; k++) {
                const int dir = m.move[2 * k], share = m.move[2 * k + 1];
                const bool inside = ((dir - e.a) & 255) <= e.b - e.a;
                if (!test(inside && share >= 128, id,
                          "moves " + std::to_string(share) + "/255 at " + std::to_string(dir) + "/256 off the facing at frame " +
                              std::to_string(2 * k)))
                    break;
            }
            break;
        }
        case W_WHOLE_TO_EVENT: {
            if (!m.move) break;  // reported as missing
            for (int k = 0; k <= int(m.h.eventFrame) && size_t(2 * k + 1) < m.moveRoom; k++) {
                const int dir = m.move[2 * k], share = m.move[2 * k + 1];
                const bool inside = ((dir - e.a) & 255) <= e.b - e.a;
                if (!test(inside && share == 255, id,
                          "slows to " + std::to_string(share) + "/255 at " + std::to_string(dir) +
                              "/256 off the facing before its event, at frame " + std::to_string(2 * k)))
                    break;
            }
            break;
        }
        case W_SWEEPS: {
            if (!m.move) break;  // reported as missing
            const int entries = (m.frames + 1) / 2;
            for (int k = 0; k < entries && size_t(2 * k + 1) < m.moveRoom; k++) {
                const int dir = m.move[2 * k], share = m.move[2 * k + 1];
                const int back = k > 0 ? m.move[2 * k - 2] : dir;
                const bool turning = ((dir - back) & 255) <= 32;
                const bool ends = k > 0 || dir == (e.a & 255);
                const bool reaches = k + 1 < entries || dir == (e.b & 255);
                if (!test(share >= 128 && turning && ends && reaches, id,
                          "runs " + std::to_string(share) + "/255 at " + std::to_string(dir) +
                              "/256 off the facing at frame " + std::to_string(2 * k)))
                    break;
            }
            break;
        }
        case W_SECTION_BY:
            test(m.h.sectionEnd > m.h.sectionStart && m.h.sectionEnd * 2 <= e.a, id,
                 "play section runs past frame " + std::to_string(e.a));
            break;
        case W_STOPS_OUT: {
            const int entries = (m.frames + 1) / 2, from = m.h.sectionEnd;
            if (!m.move || m.moveRoom < size_t(entries) * 2) break;  // reported as missing
            bool slows = true;
            for (int k = from + 1; k < entries; k++) slows = slows && m.move[2 * k + 1] <= m.move[2 * k - 1];
            test(from > 0 && from < entries - 1 && slows && m.move[2 * entries - 1] == 0, id,
                 "does not stop out past its play section");
            break;
        }
        case W_KICK_SPEED: {
            // Foot speed along the facing (z ahead negative) through the event frame, times
            // the instep's 1.3, in pitch units a frame.
            const float f = float(m.h.eventFrame * 2);
            const float ball = 1.3f * (sk.at(m, f - 1, RIG_FOOT_L)[2] - sk.at(m, f + 1, RIG_FOOT_L)[2]) / 2.0f;
            test(ball >= e.a && ball <= e.b, id, "kick drives the ball at " + std::to_string(int(ball)) + " a frame");
            break;
        }
        case W_JUMP_TOP: {
            // The head meets the ball at the event, or on to the end of a
            // point window that runs past it.
            const MotPointTable t = motPointTableOf(id, -1);
            int at = m.h.eventFrame;
            if (t.form == MOT_POINTS_WINDOW) at = std::max(at, int(t.start) + int(t.count) - 1);
            if (t.form == MOT_POINTS_FALLBACK) at = std::max(at, 8);
            const float top = sk.at(m, float(2 * at), RIG_PELVIS)[1];
            for (int f = 0; f <= m.frames; f++) {
                const float above = top - sk.at(m, float(f), RIG_PELVIS)[1];
                if (!test(above <= float(e.a), id,
                          "jump lifts the hips " + std::to_string(int(above)) + " above where the head meets the ball, at frame " +
                              std::to_string(f)))
                    break;
            }
            break;
        }
        case W_HEAD_HIGH: {
            const MotPointTable t = motPointTableOf(id, -1);
            if (t.form == MOT_POINTS_NONE) break;  // a header without a table meets nothing
            const float h = t.form == MOT_POINTS_NONE ? 0.0f : -float(t.points[0][1]) / RIG_STATURE * 100.0f;
            test(t.joint == MOT_JOINT_HEAD && h >= e.a && h <= e.b, id, "meets the ball at " + std::to_string(int(h)) +
                                                                           " % of the stature");
            break;
        }
        case W_REACH: {
            const MotPointTable t = motPointTableOf(id, -1);
            if (!test(t.form != MOT_POINTS_NONE, id, "challenge without a contact point")) break;
            const float ahead = -sk.at(m, float(2 * m.h.eventFrame), t.joint)[2];
            test(ahead >= e.a && ahead <= e.b, id,
                 "reaches " + std::to_string(int(ahead)) + " ahead at its event frame");
            break;
        }
        case W_ACROSS: {
            const MotPointTable t = motPointTableOf(id, -1);
            if (!test(t.form != MOT_POINTS_NONE, id, "dive without a contact point")) break;
            // One point is met at the event frame.
            const int at = 2 * (t.form == MOT_POINTS_SINGLE ? int(m.h.eventFrame) : int(e.b));
            const float out = std::fabs(sk.at(m, float(at), t.joint)[0]);
            const float from = std::fabs(sk.at(m, 0.0f, t.joint)[0]);
            test(out >= float(e.a), id,
                 "hands " + std::to_string(int(out)) + " across at frame " + std::to_string(at));
            if (t.form != MOT_POINTS_SINGLE)
                test(out - from >= float(e.a / 2), id,
                     "hands come out only " + std::to_string(int(out - from)) + " across from frame 0");
            break;
        }
        case W_DOWN_BY: {
            const MotPointTable t = motPointTableOf(id, -1);
            if (!test(t.form != MOT_POINTS_NONE, id, "dive without a contact point")) break;
            const float up = -sk.at(m, float(2 * e.b), t.joint)[1];
            test(up <= float(e.a), id, "hands " + std::to_string(int(up)) + " up at frame " + std::to_string(2 * e.b));
            break;
        }
        case W_HANDS_LOW: {
            const float at = float(2 * e.b);
            const float up = -std::min(sk.at(m, at, RIG_HAND_L)[1], sk.at(m, at, RIG_HAND_R)[1]);
            test(up <= float(e.a), id, "hands " + std::to_string(int(up)) + " up at frame " + std::to_string(2 * e.b));
            break;
        }
        case W_FALLS_WITH: {
            const int at = 2 * e.b;
            const float hips = sk.at(m, float(at), RIG_PELVIS)[0] - sk.at(m, 0.0f, RIG_PELVIS)[0];
            const float hands = sk.at(m, float(at), RIG_HAND_L)[0] + sk.at(m, float(at), RIG_HAND_R)[0] -
                                 sk.at(m, float(at), RIG_PELVIS)[0] * 2.0f;
            test(std::fabs(hips) >= float(e.a) && (hips < 0) == (hands < 0), id,
                 "hips " + std::to_string(int(hips)) + " across at frame " + std::to_string(at) + ", hands " +
                     std::to_string(int(hands / 2)) + " beside them");
            break;
        }
        case W_LIES:
        case W_UP: {
            const int at = e.b == kLastFrame ? m.frames - 1 : e.b == kGetUpFrame ? 2 * int(m.h.spare3) : 2 * e.b;
            const float up = -sk.point(m, float(at), RIG_HEAD)[1];
            if (e.want == W_LIES) test(up <= float(e.a), id, "head " + std::to_string(int(up)) + " up at frame " + std::to_string(at));
            else test(up >= float(e.a), id, "head only " + std::to_string(int(up)) + " up at frame " + std::to_string(at));
            break;
        }
        case W_CROUCHES: {
            bool over = false;
            for (int f = 0; f <= 2 * int(m.h.spare3) && f < m.frames && !over; f++) {
                const RigVec head = sk.point(m, float(f), RIG_HEAD), hips = sk.at(m, float(f), RIG_PELVIS);
                over = -head[1] >= float(e.a) && -hips[1] <= float(e.b);
                for (int foot : {int(RIG_FOOT_L), int(RIG_FOOT_R)}) {
                    const RigVec at = sk.at(m, float(f), foot);
                    over = over && std::fabs(at[2] - hips[2]) <= kUnderHips && std::fabs(at[1]) <= kFootOnGrass;
                }
            }
            test(over, id, "rises without coming over his feet");
            break;
        }
        case W_FOOT_AIR: {
            // The foot itself at every frame the window is met, not just the table.
            const MotPointTable t = motPointTableOf(id, -1);
            if (!test(t.form == MOT_POINTS_WINDOW && t.joint == MOT_JOINT_FOOT, id, "air strike without a foot window"))
                break;
            for (int i = 0; i < t.count; i++) {
                const float h = -sk.at(m, float(2 * (t.start + i)), t.joint)[1] / RIG_STATURE * 100.0f;
                test(h >= e.a && h <= e.b, id, "strikes the ball at " + std::to_string(int(h)) + " % of the stature");
            }
            break;
        }
        }
    }

    // The presentation's scene-motion files: each of motions 1434..1463 is
    // there with its step table, runs past every frame the presentation
    // reaches of it and loops where a phase holds it by wrapping.
    void presentationSets(const std::map<uint32_t, PackBytes>& files) {
        for (uint32_t file = PRESMOT_FILE_FIRST; file <= PRESMOT_FILE_LAST; file++) {
            const std::string name = "presentation file " + std::to_string(file & 0xffff);
            auto it = files.find(file);
            if (!test(it != files.end(), int(file & 0xffff), name + " missing")) continue;
            std::map<int, Motion> held;
            readFile(it->second, MOTION_ALIAS_FIRST, held, keep, r);
            for (int id = MOTION_ALIAS_FIRST; id < MOTION_ALIAS_FIRST + PRESMOT_MOTIONS; id++) {
                auto m = held.find(id);
                const std::string what = name + " motion " + std::to_string(id);
                if (!test(m != held.end(), id, what + " missing")) continue;
                r.motions++;
                const int frames = m->second.frames;
                test(m->second.move && m->second.moveRoom >= uint32_t((frames + 1) / 2 * 2), id, what + " without its step table");
                test(frames >= presMotionFrames(file, id), id, what + " ends before frame " + std::to_string(presMotionFrames(file, id)));
                test(!presMotionLoops(file, id) || (m->second.h.flags & MOTION_LOOP), id, what + " does not loop");
            }
        }
    }

    // The scene-motion files of the foul cut-scenes: motion k of each is its
    // set's scene motion k, and what the scenes read of them holds.
    void sceneSets(const std::map<uint32_t, PackBytes>& files) {
        for (int set = kSceneSetFirst; set <= kSceneSetLast; set++) {
            const SceneAliasSet& a = kSceneAliasSets[set];
            auto it = files.find(sysMotionExtraFileTable[set]);
            if (!test(it != files.end(), set, "scene-motion file of set " + std::to_string(set) + " missing")) continue;
            std::map<int, Motion> held;
            readFile(it->second, MOTION_ALIAS_FIRST, held, keep, r);
            test(int(held.size()) == a.count, set, "scene-motion file of set " + std::to_string(set) + " holds " +
                                                        std::to_string(held.size()) + " motions");
            scene = &held;
            for (int k = 0; k < a.count; k++) {
                const int id = MOTION_ALIAS_FIRST + k, number = a.numbers[k];
                const Motion* m = get(id);
                const std::string what = "scene motion " + std::to_string(number) + " of set " + std::to_string(set);
                if (!test(m != nullptr, id, what + " missing")) continue;
                r.motions++;
                general(id, *m);
                for (const SceneExpect& e : kSceneExpect) {
                    if (e.number != number) continue;
                    switch (e.want) {
                    case S_PASSES: test(m->frames > e.a, id, what + " ends before frame " + std::to_string(e.a)); break;
                    case S_EVENT_AT: test(2 * m->h.eventFrame == e.a, id, what + " event off frame " + std::to_string(e.a)); break;
                    case S_FOLLOWS: test(m->h.followId == e.a, id, what + " runs on into " + std::to_string(m->h.followId)); break;
                    case S_HAND_UP: {
                        // y is up negative.
                        const float f = float(2 * m->h.eventFrame);
                        test(sk.at(*m, f, RIG_HAND_R)[1] < sk.point(*m, f, RIG_HEAD)[1], id, what + " shows no card");
                        break;
                    }
                    case S_FOLLOWS_SCENE: {
                        const int into = m->h.followId - MOTION_ALIAS_FIRST;
                        test(into >= 0 && into < a.count && a.numbers[into] == e.a, id,
                             what + " does not run on into scene motion " + std::to_string(e.a));
                        break;
                    }
                    }
                }
            }
            scene = nullptr;
        }
    }

    // The 22 extra sets: their sizes, and each kind's motion and points.
    void sets(const std::map<uint32_t, PackBytes>& files) {
        static const int kSizes[MOT_SETS] = {5, 7, 1, 17, 16, 16, 16, 14, 16, 17, 15, 17, 16, 9, 9, 12, 11, 10, 10, 10, 10, 8};
        for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++) {
            const uint32_t fileId = kFirstSetFile + uint32_t(pos - MOT_SET_FIRST);
            auto it = files.find(fileId);
            if (!test(it != files.end(), pos, "extra set file missing")) continue;
            std::map<int, Motion> set;
            readFile(it->second, 1482, set, keep, r);
            int count = 0;
            const uint8_t* kinds = motExtraSetKinds(pos, &count);
            test(count == kSizes[pos - MOT_SET_FIRST] && int(set.size()) == count, pos, "extra set size");
            for (int i = 0; i < count && kinds; i++) {
                auto m = set.find(1482 + i);
                if (!test(m != set.end(), 1482 + i, "extra motion missing")) continue;
                r.motions++;
                general(1482 + i, m->second);
                if (taiGroupAKind(kinds[i])) contact(1482 + i, m->second);
                points(1482 + i, m->second, motPointTableOf(-1, kinds[i]));
                // Its end frame keeps the thrown ball off the thrower's hands.
                if (throwInKind(kinds[i]))
                    test(m->second.h.spare3 > m->second.h.eventFrame, 1482 + i,
                         "throw-in kind " + std::to_string(kinds[i]) + " keeps no ball off its thrower");
            }
        }
    }
};

struct SlotFile {
    uint32_t fileId;
    int firstId;
};
const SlotFile kSlotFiles[] = {{0x1030a, 0},    {0x10309, 541},  {0x10307, 1007},
                               {0x10306, 1208}, {0x1030c, 1434}, {0x1030b, 1506}};

}  // namespace

MotionCheckReport motionCheckFiles(const std::map<uint32_t, PackBytes>& files) {
    MotionCheckReport r;
    Checker c{r, {}, {}, {}};
    for (const SlotFile& s : kSlotFiles) {
        auto it = files.find(s.fileId);
        if (it == files.end()) {
            r.problems.push_back("motion file " + std::to_string(s.fileId & 0xffff) + " missing");
            continue;
        }
        readFile(it->second, s.firstId, c.bank, c.keep, r);
    }
    std::set<int> named;
    for (const Range& n : kNamed)
        for (int id = n.first; id <= n.last; id++) named.insert(id);
    for (const Expect& e : kExpect)
        for (int id = e.first; id <= e.last; id++) named.insert(id);
    for (int id : named)
        if (!c.get(id)) r.missing.push_back(id);
    for (auto& [id, m] : c.bank) {
        r.motions++;
        c.general(id, m);
        if (id >= MOT_POINT_BANK_FIRST && id <= MOT_POINT_BANK_LAST) c.points(id, m, motPointTableOf(id, -1));
        c.stride(id, m);
        if (taiGroupAListed(id)) c.contact(id, m);
    }
    for (const Expect& e : kExpect)
        for (int id = e.first; id <= e.last; id++)
            if (const Motion* m = c.get(id)) c.expect(id, *m, e);
    c.sets(files);
    c.sceneSets(files);
    c.presentationSets(files);
    for (int id : r.missing) r.problems.push_back("motion " + std::to_string(id) + ": named but missing");
    return r;
}

bool motionCheckReadArchive(const PackBytes& afs, std::map<uint32_t, PackBytes>& files) {
    uint32_t count = 0;
    if (afs.size() < 8 || std::memcmp(afs.data(), "AFS", 4) != 0 || !read(afs, 4, count) ||
        count > (afs.size() - 8) / 8)
        return false;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t at = 0, size = 0;
        read(afs, 8 + 8 * size_t(i), at);
        read(afs, 12 + 8 * size_t(i), size);
        if (size == 0) continue;
        if (at > afs.size() || size > afs.size() - at) return false;
        files[0x10000u | i] = PackBytes(afs.begin() + at, afs.begin() + at + size);
    }
    return true;
}

MotionCheckReport motionCheckArchive(const PackBytes& afs) {
    std::map<uint32_t, PackBytes> files;
    if (!motionCheckReadArchive(afs, files)) {
        MotionCheckReport r;
        r.problems.push_back("archive table does not fit the archive");
        return r;
    }
    return motionCheckFiles(files);
}
