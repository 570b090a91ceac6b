#include "motionbank.h"

#include <cstddef>

#include <algorithm>

#include "match/control/motionpoints_table.h"
#include "match/scenes/framework/aliastable.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/groupa_table.h"
#include "runtime/motion.h"

namespace {

struct FamilyDef {
    int frames;
    int event;      // whole frames
    int kindClass;  // header byte 13 / 2
    int follow;
    int speed;      // speed units
};
// Stand 447 loops; stand 0 settles into it. Falls get up (677), get-ups
// and everything else settle into a stand.
constexpr int kStand = 447, kStandStill = 0, kGetUp = 677;
// The scene move driver's walk, jog and run (its gaits 1, 2 and 3).
constexpr int kWalkCycle = 1166, kJogCycle = 1033, kRunCycle = 1034;
// The driver's turns on the move: the frames the playback turns them over.
constexpr int kMoveTurnFrames = 40;
// The chest, thigh and head receives of a high ball.
constexpr int kAerialReceiveFirst = 118, kAerialReceiveLast = 152;
constexpr FamilyDef kFamilies[FAM_COUNT] = {
    {60, 0, 0, kStand, 0},          // stand
    {60, 0, 0, kStand, 1600},       // walk: about 1.5 m/s
    {44, 0, 0, kStand, 3328},       // jog
    {36, 0, 0, kStand, 4864},       // run
    {32, 0, 0, kStand, 6400},       // sprint: the run code's top speed
    {40, 10, 0, kStandStill, 1024}, // turn
    {48, 8, 0, kStandStill, 1024},  // trap
    {50, 10, 2, kStandStill, 1024}, // pass
    {56, 10, 3, kStandStill, 1536}, // shot
    {70, 10, 4, kStandStill, 1024}, // volley
    {48, 7, 6, kStandStill, 512},   // header
    {72, 18, 16, kGetUp, 4096},     // slide tackle
    {56, 16, 15, kStandStill, 1536},// standing tackle
    {60, 10, 17, kStandStill, 2048},// stagger
    {70, 16, 0, kGetUp, 1024},      // fall
    {64, 20, 0, kStandStill, 0},    // get-up
    {60, 0, 0, kStand, 0},          // keeper stance
    {80, 14, 8, kGetUp, 2048},      // dive
    {56, 12, 7, kStandStill, 512},  // catch
    {56, 12, 7, kStandStill, 512},  // parry
    {60, 16, 0, kStandStill, 512},  // throw
    {96, 30, 3, kStandStill, 512},  // kick from the hands
    {72, 24, 0, kStandStill, 0},    // throw-in
    {120, 30, 0, kStandStill, 1024},// celebration
    {110, 20, 0, kStandStill, 768}, // scene
    {100, 20, 0, kStand, 0},        // card
};

struct Row {
    uint16_t first, last;
    MotionFamily family;
    int16_t frames = 0;    // 0: the family's
    int16_t event = -1;    // -1: the family's
    int16_t kindClass = -1;
    int16_t follow = -1;
    int16_t speed = -1;
};
// Later rows win.
constexpr Row kRows[] = {
    {0, 1481, FAM_SCENE},
    {0, 0, FAM_STAND, 60, -1, -1, kStand},
    {1, 16, FAM_TRAP}, {2, 2, FAM_TRAP, 60}, {3, 3, FAM_RUN}, {17, 23, FAM_JOG}, {18, 18, FAM_RUN},
    {24, 27, FAM_TURN}, {28, 32, FAM_SHOT}, {33, 52, FAM_RUN}, {36, 37, FAM_PASS}, {39, 42, FAM_STAGGER, 50},
    {46, 48, FAM_PASS}, {49, 49, FAM_RUN}, {53, 58, FAM_SHOT}, {59, 88, FAM_PASS}, {81, 82, FAM_SHOT},
    {88, 88, FAM_SHOT}, {89, 93, FAM_TRAP, -1, -1, 1}, {94, 102, FAM_PASS}, {103, 111, FAM_RUN},
    // The aerial receives are planned to meet the ball up to 16 motion
    // frames ahead, and a receive leaves its touch step at the event frame:
    // it falls on the last frame of their contact window.
    {112, 152, FAM_HEADER}, {118, 130, FAM_HEADER, -1, 8}, {131, 141, FAM_HEADER, -1, 8, 7},
    {142, 152, FAM_HEADER, -1, 8, 8},
    {153, 178, FAM_TRAP}, {179, 181, FAM_PASS}, {182, 200, FAM_SPRINT}, {182, 182, FAM_RUN, 48},
    {193, 193, FAM_TURN}, {201, 237, FAM_PASS}, {238, 263, FAM_VOLLEY}, {264, 270, FAM_TURN},
    {271, 273, FAM_VOLLEY}, {274, 276, FAM_TURN}, {277, 303, FAM_KEEPER_STANCE}, {304, 307, FAM_TRAP},
    {308, 315, FAM_DIVE}, {316, 318, FAM_CATCH}, {319, 338, FAM_DIVE}, {339, 343, FAM_CATCH}, {341, 341, FAM_DIVE},
    {344, 354, FAM_CATCH}, {355, 359, FAM_TURN}, {360, 376, FAM_PASS}, {377, 381, FAM_STAGGER},
    {382, 389, FAM_FALL}, {386, 386, FAM_STAGGER, 60, -1, 17}, {382, 383, FAM_STAGGER, 60, -1, 17},
    {390, 393, FAM_STAGGER}, {394, 399, FAM_VOLLEY}, {400, 420, FAM_SCENE}, {421, 421, FAM_TURN},
    {422, 433, FAM_KEEPER_STANCE}, {431, 431, FAM_DIVE, 110}, {434, 441, FAM_TRAP, -1, -1, 1},
    {442, 446, FAM_PASS}, {447, 447, FAM_STAND}, {448, 448, FAM_TRAP, -1, -1, 1}, {449, 460, FAM_PASS},
    {459, 459, FAM_HEADER, 48, 12, 6}, {461, 470, FAM_TRAP}, {470, 470, FAM_HEADER},
    {471, 499, FAM_VOLLEY}, {500, 501, FAM_TRAP, -1, -1, 1}, {502, 507, FAM_PASS}, {508, 512, FAM_GETUP},
    {511, 511, FAM_PASS}, {513, 540, FAM_PASS}, {541, 553, FAM_PASS}, {552, 552, FAM_SHOT},
    {554, 555, FAM_SPRINT}, {556, 556, FAM_TRAP, -1, -1, 1}, {557, 557, FAM_TACKLE, -1, -1, 21},
    {558, 561, FAM_TRAP},
    // The knock-downs of a trip and a shoulder contest (state 16 steps 50
    // and 32): falls, which get up through the get-up they follow on into.
    {559, 560, FAM_FALL},
    {562, 562, FAM_SPRINT}, {563, 567, FAM_SHOT}, {568, 576, FAM_TRAP},
    {570, 571, FAM_HEADER}, {577, 594, FAM_PASS}, {595, 596, FAM_FALL}, {597, 600, FAM_KEEPER_STANCE},
    {598, 599, FAM_DIVE}, {601, 603, FAM_CATCH}, {604, 605, FAM_KEEPER_STANCE}, {606, 607, FAM_CATCH},
    {608, 627, FAM_CATCH}, {613, 613, FAM_HEADER}, {628, 638, FAM_THROW},
    {629, 629, FAM_KEEPER_STANCE, 0, -1, -1, -1, 1600},  // the walk with the ball in his hands
    {639, 639, FAM_CATCH}, {640, 642, FAM_HAND_KICK}, {643, 644, FAM_PARRY}, {645, 646, FAM_GETUP},
    {647, 649, FAM_KEEPER_STANCE}, {650, 655, FAM_DIVE}, {656, 659, FAM_KEEPER_STANCE},
    {660, 669, FAM_KEEPER_STANCE}, {670, 677, FAM_GETUP}, {678, 682, FAM_DIVE}, {683, 688, FAM_PASS},
    // The overhead kicks 689 and 690 (state 32: a jump and a strike of the
    // ball over the head, met 16 motion frames on from a start at 0 to 2)
    // and the volley on the other foot 691 (struck at frame 16 by the kick
    // state, as 248 is) are strikes of a ball in the air.
    {689, 691, FAM_VOLLEY, 0, 8},
    {692, 704, FAM_SPRINT}, {696, 696, FAM_RUN, 48}, {704, 704, FAM_RUN, 100}, {705, 711, FAM_TURN},
    {711, 711, FAM_WALK, 40}, {712, 746, FAM_DIVE}, {725, 735, FAM_CATCH}, {733, 735, FAM_PASS},
    {747, 748, FAM_TURN}, {749, 769, FAM_PARRY}, {750, 750, FAM_TRAP, -1, -1, 1}, {753, 753, FAM_PASS},
    {759, 759, FAM_TRAP}, {765, 769, FAM_TRAP}, {770, 811, FAM_TRAP}, {812, 815, FAM_TACKLE, -1, -1, 15},
    {816, 819, FAM_SLIDE}, {820, 899, FAM_PASS}, {836, 838, FAM_TACKLE}, {842, 844, FAM_TACKLE},
    {868, 868, FAM_HEADER, -1, -1, 8}, {882, 882, FAM_VOLLEY, -1, -1, 8}, {900, 901, FAM_FALL},
    {902, 907, FAM_VOLLEY}, {908, 915, FAM_WALK}, {916, 917, FAM_FALL}, {918, 938, FAM_SCENE},
    {927, 928, FAM_TRAP}, {933, 937, FAM_CATCH}, {939, 981, FAM_THROW}, {963, 977, FAM_DIVE},
    {979, 997, FAM_CATCH}, {998, 999, FAM_HAND_KICK}, {1000, 1031, FAM_SCENE},
    {1032, 1033, FAM_WALK}, {1034, 1036, FAM_JOG}, {1037, 1157, FAM_CELEBRATE}, {1087, 1087, FAM_SCENE, 180},
    {1158, 1159, FAM_WALK}, {1160, 1433, FAM_SCENE}, {1434, 1481, FAM_SCENE, 200},
    // Frames the scenes and set pieces run these to.
    // The standing turns (small, large, medium) and the turn on the spot 900
    // turn the body where the person stands: their own movement carries
    // nobody off. (901 beside it is the fall the stopped player lies in.)
    {897, 900, FAM_PASS, -1, -1, -1, -1, 0},
    // The stopped player is down in 901 from its first frame: its impact
    // (the frame the fall handling reads) is frame 0.
    {901, 901, FAM_FALL, -1, 0},
    {191, 191, FAM_SPRINT, 48}, {774, 774, FAM_PASS, 72}, {1166, 1166, FAM_SCENE, 140},
    {1187, 1187, FAM_SCENE, 150}, {1284, 1284, FAM_SCENE, 160}, {1434, 1434, FAM_SCENE, 400},
    // The foul cut-scenes' bank motions: the penalty victim's protest 1173
    // (the joiners run in at 288, 308, 348 and 366; it holds at 308 once
    // ended) and the offender's wait for the victim 1038 (back from 112 to
    // 68, on to 114).
    {1173, 1173, FAM_SCENE, 380}, {1038, 1038, FAM_SCENE, 140},
    // The keeper's charge at a carrier and his penalty stance 1000 is one of
    // his stand motions: a stance step (at the pace it had as a scene
    // motion, which its move value holds), which the charge and the ready
    // state play out before he decides again.
    {1000, 1000, FAM_KEEPER_STANCE, -1, -1, -1, -1, 768},
    {1435, 1435, FAM_SCENE, 240},
    // The scorer's waiting gesture: he stands and waits out a team-mate's
    // run-up in its section (frames 56 to 88) and plays its second loop on
    // to frame 152 before he turns away.
    {1320, 1320, FAM_SCENE, 180, -1, -1, -1, 0},
    // The scene move driver's fixed motions move at the speed they are chosen
    // for and run on into the gait motion of that speed (the driver keeps the
    // motion it chains to while the speed stays in its gait): the speed-ups
    // carry a walker on to a jog (1044, 1198) and the slow-down brings a
    // runner back to one (1197); the turns on the move keep the walk (1082,
    // 1119, 1121), the jog (1203, 1204) or the run (1068, 1200, 1201) going
    // round the turn; the side-steps round a person ahead keep the jog (1205,
    // 1206) or the run (1151, 1152); the stops brake a walker (1117) or a
    // runner (1163) to a stand over about the distance the driver stops them
    // from (384 and 768). The walking turns 1119 and 1121 settle into a stand
    // all the same: the scenes' reactions play them as turns that end standing
    // (run on into the walk, they kept a whole match's free kick waiting).
    // The turns on the move that run on into their gait are as long as the
    // turn they make (the playback brings the facing round over their first
    // 40 frames): the driver plays a turn out before it steers again, and at
    // the scene family's 110 or the celebration's 120 frames a jogger ran
    // 70 frames on along the heading he had turned to at the start, away
    // from a scorer who had moved on, and the scene ended with him still in
    // the turn.
    {1044, 1044, FAM_CELEBRATE, 0, -1, -1, kJogCycle, 3328}, {1198, 1198, FAM_SCENE, 0, -1, -1, kJogCycle, 3328},
    {1197, 1197, FAM_SCENE, 0, -1, -1, kJogCycle, 3328},
    {1082, 1082, FAM_CELEBRATE, kMoveTurnFrames, -1, -1, kWalkCycle, 1536}, {1119, 1119, FAM_CELEBRATE, 0, -1, -1, -1, 1536},
    {1121, 1121, FAM_CELEBRATE, 0, -1, -1, -1, 1536}, {1203, 1204, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1068, 1068, FAM_CELEBRATE, kMoveTurnFrames, -1, -1, kRunCycle, 4864},
    {1200, 1201, FAM_SCENE, kMoveTurnFrames, -1, -1, kRunCycle, 4864},
    // The end routine's small turns (from 22.5 to 50 degrees off the
    // target) come after it has slowed the person to a jog: they are jog
    // turns like 1203 and run on into the jog. At the scene family's 110
    // frames with no turn in them a player sent home ran 110 frames on along
    // the heading he had, away from a place that had moved meanwhile.
    {1237, 1238, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1297, 1300, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    // The end routine's other turns. It slows a person to a jog (or, from
    // below a jog, to a stand) before it turns him, so its walking turns
    // (played at the jog's speed) and the pool turns it takes instead are jog
    // turns onto the target that run on into the jog; the walker's 1026 and
    // 1027 (from a stand in the walking gait) run on into the walk. At the
    // scene family's 110 frames with no turn in them a player kept his
    // heading 110 frames while his target moved, and 1026 and 1027 ended
    // standing.
    {1223, 1225, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1232, 1233, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1239, 1240, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1242, 1243, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1248, 1251, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1255, 1255, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1258, 1259, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1274, 1274, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1285, 1285, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1289, 1289, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1291, 1292, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1338, 1338, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1347, 1347, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1352, 1353, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1356, 1356, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1361, 1361, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1388, 1388, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1403, 1404, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1409, 1410, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1413, 1414, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1024, 1024, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1026, 1027, FAM_SCENE, kMoveTurnFrames, -1, -1, kWalkCycle, 1536},
    // The driver's standing turns (from a stand, or a walker stood still)
    // end with their turn too and settle into the stand it steers on from:
    // at the celebration's and the scene family's 120 and 110 frames a
    // player sent home stood 80 frames on after he had turned, facing where
    // his target had been, and turned again as long once he was let go.
    {1118, 1118, FAM_CELEBRATE, kMoveTurnFrames}, {1120, 1120, FAM_CELEBRATE, kMoveTurnFrames},
    {1195, 1195, FAM_SCENE, kMoveTurnFrames},
    // The side-steps round a person ahead are as long as the turns on the
    // move (see the sweeps below for where they go).
    {1205, 1206, FAM_SCENE, kMoveTurnFrames, -1, -1, kJogCycle, 3328},
    {1151, 1152, FAM_CELEBRATE, kMoveTurnFrames, -1, -1, kRunCycle, 4864},
    {1117, 1117, FAM_CELEBRATE, 0, -1, -1, -1, 1536}, {1163, 1163, FAM_SCENE, 0, -1, -1, -1, 3584},
    // Receives that play the ball at a fixed frame: their event falls there
    // (the starters time the event onto the ball). Side controls and 878/879
    // at frame 10, the flick on the run and the turns on the run at frame 6,
    // the run-on receives at 10, the dummies hand the ball on at 10.
    {836, 838, FAM_TACKLE, 0, 5}, {842, 842, FAM_TACKLE, 0, 5}, {844, 844, FAM_TACKLE, 0, 5},
    {878, 879, FAM_PASS, 0, 5}, {802, 802, FAM_TRAP, 0, 3}, {805, 806, FAM_TRAP, 0, 3},
    {811, 811, FAM_TRAP, 0, 3}, {471, 471, FAM_VOLLEY, 0, 3}, {793, 793, FAM_TRAP, 0, 5, -1, -1, 4864},
    {794, 794, FAM_TRAP, 0, -1, -1, -1, 4864},
    {863, 863, FAM_PASS, 0, 5}, {933, 937, FAM_CATCH, 0, 5}, {894, 895, FAM_PASS, 0, 5},
    // The walks stay below the pace at which the walk hands over to the run
    // (4352 less 12 a point of tiredness): the forward walk at 4352 took a
    // tired keeper over it every frame he walked, and the run step's 3840
    // under it the next, so he switched between the walk and a guarded run.
    // It walks at the run step's pace, a step above the diagonal.
    // Run speeds of the slow run cycle, the guarded runs that the run code
    // asks for up to their nominal speed, and the positioning runs, by the
    // way the body faces the run: backward, watching, forward, half and
    // quarter turned, turned away.
    // The guarded runs forward and half turned (285, 286) are motions of a
    // fixed direction (class 1): the run code holds their body to the run,
    // within 33/256 of it, and the turn out of a run leaves such a motion
    // alone; of another class it took every frame of them for a run to stop
    // (or cut aside) and the runner switched between the run and a stand.
    {191, 191, FAM_SPRINT, 48, -1, -1, -1, 4352}, {285, 286, FAM_KEEPER_STANCE, -1, -1, 1, -1, 4864},
    {277, 277, FAM_KEEPER_STANCE, -1, -1, -1, -1, 2304}, {278, 278, FAM_KEEPER_STANCE, -1, -1, -1, -1, 3072},
    {279, 279, FAM_KEEPER_STANCE, -1, -1, -1, -1, 3840}, {280, 280, FAM_KEEPER_STANCE, -1, -1, -1, -1, 3584},
    {281, 281, FAM_KEEPER_STANCE, -1, -1, -1, -1, 2816}, {290, 290, FAM_KEEPER_STANCE, -1, -1, -1, -1, 2560},
    {291, 291, FAM_KEEPER_STANCE, -1, -1, -1, -1, 2304}, {292, 292, FAM_KEEPER_STANCE, -1, -1, -1, -1, 3328},
    {293, 293, FAM_KEEPER_STANCE, -1, -1, -1, -1, 3328}, {294, 294, FAM_KEEPER_STANCE, -1, -1, -1, -1, 2560},
    // The square-on run across (978) goes at its own pace, whatever the run
    // code asks: it takes over from the sideways run above 4096 and restarts
    // its stride above 4352, so it runs at a run's pace. The throws' 512 it
    // had by its id left a keeper shuffling across his goal at a crawl.
    {978, 978, FAM_KEEPER_STANCE, -1, -1, -1, -1, 4864},
    // The clearance's short turning kicks: a start at frame 4, 2, 0 or 12
    // meets the ball at the contact frame 16.
    {10, 10, FAM_TRAP, 48, 8}, {12, 12, FAM_TRAP, 48, 8},
    // The step from the walk into the jog goes on into the jog cycle.
    {909, 909, FAM_WALK, 0, -1, -1, 704},
    // The side-on stop of a run: a play section, then a stop past its end.
    {276, 276, FAM_TURN, 60},
    // The keeper's get-ups that run past their family's length: the long
    // sprawl at the feet still reaches for the ball from frame 74, the get-up
    // with the ball walks out after frame 68, the straight roll-out looks up
    // from frame 59.
    {633, 633, FAM_THROW, 96}, {656, 656, FAM_KEEPER_STANCE, 96}, {649, 649, FAM_KEEPER_STANCE, 72},
    // The keeper's jump across runs past its second-effort window (frames
    // 74 to 84); the body block past frame 56, where it ends the save.
    {433, 433, FAM_DIVE, 96}, {437, 437, FAM_TRAP, 72},
    // Getting up from lying: the slow roll-up 676 holds still from frame 100
    // until its hold count runs out, so it runs past that frame.
    {676, 676, FAM_GETUP, 120},
    // First touches: the follow-up push of a double touch (motion 60) meets
    // the ball at frame 16 and starts up to 8 frames in.
    {60, 60, FAM_TRAP, 40, 8},
    // The slow runner's side-foot pass and the wide turning pass are struck
    // at frame 16 by the pass state: their event falls there, so that the
    // play speed timed onto the ball brings the foot to it on that frame.
    // The cut-in strike 218 is the turning pass's other choice, timed onto
    // the same frame 16.
    {713, 713, FAM_PASS, 0, 8}, {551, 551, FAM_PASS, 0, 8}, {218, 218, FAM_PASS, 0, 8},
    // The ground strikes of a kick on the run: the kick planner starts them
    // at frame j to meet the ball 10 - j frames on, and the kick state
    // strikes them at frame 10, so their event falls there; with a later
    // event the play speed runs the foot through it before the body gets to
    // the ball, and the kick never touches it.
    {206, 207, FAM_PASS, 0, 5}, {209, 211, FAM_PASS, 0, 5}, {213, 217, FAM_PASS, 0, 5},
    {219, 220, FAM_PASS, 0, 5}, {222, 222, FAM_PASS, 0, 5}, {224, 225, FAM_PASS, 0, 5},
    {227, 228, FAM_PASS, 0, 5}, {231, 231, FAM_PASS, 0, 5}, {586, 586, FAM_PASS, 0, 5},
    // The kicks out of a half turn, the step passes and the volleyed touch
    // on the run are met 16 frames after the frame they start at, and the
    // kick state strikes most of them at frame 16: their event falls there.
    {201, 202, FAM_PASS, 0, 8}, {580, 582, FAM_PASS, 0, 8}, {208, 208, FAM_PASS, 0, 8},
    {212, 212, FAM_PASS, 0, 8}, {223, 223, FAM_PASS, 0, 8}, {226, 226, FAM_PASS, 0, 8},
    {229, 230, FAM_PASS, 0, 8}, {248, 248, FAM_VOLLEY, 0, 8}, {254, 254, FAM_VOLLEY, 0, 8},
    // The shots: the shot choice starts them at frame j to meet the ball
    // 16 - j frames on (the drive 239/587 24 frames on from frame 0, the
    // chip 10 - j), and the shot state launches them at that frame. With the
    // event later the strike test times the foot to a later meeting than the
    // one the played motion (its speed set to bring the event onto the ball)
    // makes, and the motion reaches the launch frame before the ball. The
    // turning strike 262, the wide turn's answer when the volley's reach
    // fails, is started as they are and meets the ball at frame 16 too.
    {238, 238, FAM_VOLLEY, 0, 8}, {240, 241, FAM_VOLLEY, 0, 8}, {245, 247, FAM_VOLLEY, 0, 8},
    {249, 252, FAM_VOLLEY, 0, 8}, {258, 258, FAM_VOLLEY, 0, 8}, {262, 262, FAM_VOLLEY, 0, 8},
    // The height-matched strikes: their entry plays the motion so its event
    // falls on the meeting, and their state strikes at frame 16.
    {902, 904, FAM_VOLLEY, 0, 8}, {906, 907, FAM_VOLLEY, 0, 8},
    {234, 234, FAM_PASS, 0, 8}, {585, 585, FAM_PASS, 0, 8},
    {239, 239, FAM_VOLLEY, 0, 12}, {587, 587, FAM_PASS, 0, 12}, {204, 204, FAM_PASS, 0, 5},
    // The kick state hands a pass over to its receiver one step after frame
    // 10 (the reverse kicks of step 82, met 10 - j frames after the frame they
    // start at) or frame 16 (the step pass 395 out of a half turn, step 48,
    // and the cross approach's 395 and 550, step 88), and only while the
    // contact is at most 8 frames old: with the event later the hand-over
    // falls before the kick and the receiver is never told.
    {179, 181, FAM_PASS, 0, 5}, {577, 578, FAM_PASS, 0, 5}, {397, 397, FAM_VOLLEY, 0, 5},
    {395, 395, FAM_VOLLEY, 0, 8}, {550, 550, FAM_PASS, 0, 8},
    // The saves: the keeper is aimed at the ball 12 motion frames ahead from
    // the hands' point at that frame, so their contact test falls there.
    {345, 350, FAM_CATCH, 0, 6}, {353, 353, FAM_CATCH, 0, 6}, {614, 616, FAM_CATCH, 0, 6},
    {941, 941, FAM_THROW, 0, 6}, {944, 962, FAM_THROW, 0, 6}, {979, 980, FAM_CATCH, 0, 6},
    // The dives chosen by the ball's height are timed to meet it at frame
    // 18 (the low one tests its reach at the event frame): their event
    // falls there.
    {963, 963, FAM_DIVE, 0, 9}, {965, 965, FAM_DIVE, 0, 9}, {969, 969, FAM_DIVE, 0, 9},
    {971, 971, FAM_DIVE, 0, 9}, {975, 975, FAM_DIVE, 0, 9},
    // The turns with the ball: the turn chooser starts them at frame f and
    // plays them so that their event falls on the ball's point k steps on,
    // k being the frames from f to the frame their touch is planned for, and
    // it sizes their speed by their travel up to the event. With the event
    // later the motion runs through those frames faster than the speed was
    // sized for, and the foot arrives 100 short of the ball. The touch 53,
    // the quick turns 54 and 55 and the chest turn 56 touch at frame 14, the
    // wide turn 57 at 16, the big turn 73 and the drag-backs 58, 741 and 746
    // at 10, the drag-back 88 at 14, the pick-up turns 28 and 552 at 24.
    {53, 56, FAM_SHOT, 0, 7}, {57, 57, FAM_SHOT, 0, 8}, {58, 58, FAM_SHOT, 0, 5},
    {73, 73, FAM_PASS, 0, 5}, {88, 88, FAM_SHOT, 0, 7}, {741, 741, FAM_DIVE, 0, 5},
    {746, 746, FAM_DIVE, 0, 5}, {28, 28, FAM_SHOT, 0, 12}, {552, 552, FAM_SHOT, 0, 12},
    // The first touches of a coming ball: the first touch starts them at
    // frame 6 and plays them so their event falls on the ball's point 4
    // frames on, and the kick states that play them (the kick's step 66, the
    // shot's step 22) test the contact at frame 10: their event falls there.
    // With a later event the playback ran them past frame 10 a step after
    // the start, the ball still 200 to 600 off, and the touch never met it.
    {305, 305, FAM_TRAP, 0, 5}, {360, 360, FAM_PASS, 0, 5}, {396, 396, FAM_VOLLEY, 0, 5},
    {442, 446, FAM_PASS, 0, 5}, {516, 517, FAM_PASS, 0, 5}, {683, 688, FAM_PASS, 0, 5},
};

// The movement of the run turns, the run and walk cycles and their stops
// and the positioning runs, where the family's would have them stand still
// half way. The direction is where the run goes against the body as the run
// code turns it (a body turned left of the run moves to its right).
struct MoveRow {
    uint16_t id;
    MotionMoveShape shape;
    uint8_t dir;
};
constexpr MoveRow kMoveRows[] = {
    {2, MOVE_STOP_OUT, 128}, {104, MOVE_ALONG, 0},   {106, MOVE_ALONG, 0},   {109, MOVE_ALONG, 0},    {110, MOVE_ALONG, 0},    {191, MOVE_STOP_OUT, 0},
    {200, MOVE_BRAKE, 0},   {908, MOVE_ALONG, 0},    {909, MOVE_ALONG, 0},    {913, MOVE_ALONG, 128},  {914, MOVE_TURN_OUT, 0},
    {277, MOVE_ALONG, 128}, {278, MOVE_ALONG, 160},  {279, MOVE_ALONG, 0},    {280, MOVE_ALONG, 224},  {281, MOVE_ALONG, 192},
    {290, MOVE_ALONG, 128}, {291, MOVE_ALONG, 160}, {292, MOVE_ALONG, 0},    {293, MOVE_ALONG, 224},  {294, MOVE_ALONG, 192},
    {629, MOVE_ALONG, 0},   {793, MOVE_ALONG, 0},    {794, MOVE_ALONG, 0},    {276, MOVE_STOP_OUT, 0},
    {704, MOVE_STOP_OUT, 0},
    // The scene move driver's fixed motions (their speeds above).
    {1044, MOVE_RISE, 0},  {1198, MOVE_RISE, 0},  {1197, MOVE_ALONG, 0}, {1082, MOVE_ALONG, 0}, {1119, MOVE_ALONG, 0},
    {1121, MOVE_ALONG, 0}, {1203, MOVE_ALONG, 0}, {1204, MOVE_ALONG, 0}, {1068, MOVE_ALONG, 0}, {1200, MOVE_ALONG, 0},
    {1201, MOVE_ALONG, 0}, {1117, MOVE_BRAKE, 0}, {1163, MOVE_BRAKE, 0}, {1237, MOVE_ALONG, 0}, {1238, MOVE_ALONG, 0},
    {1297, MOVE_ALONG, 0}, {1298, MOVE_ALONG, 0}, {1299, MOVE_ALONG, 0}, {1300, MOVE_ALONG, 0},
    {1223, MOVE_ALONG, 0}, {1224, MOVE_ALONG, 0}, {1225, MOVE_ALONG, 0}, {1232, MOVE_ALONG, 0},
    {1233, MOVE_ALONG, 0}, {1239, MOVE_ALONG, 0}, {1240, MOVE_ALONG, 0}, {1242, MOVE_ALONG, 0},
    {1243, MOVE_ALONG, 0}, {1248, MOVE_ALONG, 0}, {1249, MOVE_ALONG, 0}, {1250, MOVE_ALONG, 0},
    {1251, MOVE_ALONG, 0}, {1255, MOVE_ALONG, 0}, {1258, MOVE_ALONG, 0}, {1259, MOVE_ALONG, 0},
    {1274, MOVE_ALONG, 0}, {1285, MOVE_ALONG, 0}, {1289, MOVE_ALONG, 0}, {1291, MOVE_ALONG, 0},
    {1292, MOVE_ALONG, 0}, {1338, MOVE_ALONG, 0}, {1347, MOVE_ALONG, 0}, {1352, MOVE_ALONG, 0},
    {1353, MOVE_ALONG, 0}, {1356, MOVE_ALONG, 0}, {1361, MOVE_ALONG, 0}, {1388, MOVE_ALONG, 0},
    {1403, MOVE_ALONG, 0}, {1404, MOVE_ALONG, 0}, {1409, MOVE_ALONG, 0}, {1410, MOVE_ALONG, 0},
    {1413, MOVE_ALONG, 0}, {1414, MOVE_ALONG, 0}, {1024, MOVE_ALONG, 0}, {1026, MOVE_ALONG, 0},
    {1027, MOVE_ALONG, 0},
    // The guarded runs that the run code steers by their table's direction:
    // the diagonal run whose body follows its run 45 degrees off (286), the
    // position step's diagonal run and the back-diagonal (300, 298), the
    // sideways runs and the square-on jog (420, 421, 978); with no row their
    // movement turned the run 45 to 135 degrees off its line every frame.
    // The keeper's walks with the ball backward and sideways (306, 638) walk
    // his section off behind and beside him, then stop out.
    {286, MOVE_ALONG, 224}, {300, MOVE_ALONG, 224}, {298, MOVE_ALONG, 160}, {420, MOVE_ALONG, 192},
    {421, MOVE_ALONG, 192}, {978, MOVE_ALONG, 192}, {306, MOVE_STOP_OUT, 128}, {638, MOVE_STOP_OUT, 64},
    // The one-off motions the run code steps at a running speed: its turns
    // and cuts (3, 19, 103, 108, 183, 185, 186, 189, 192, 282, 693, 695,
    // 697, 698, and the sharp turn 700 below) and the shoulder-to-shoulder contest steps (40, 41, 365,
    // 366, 378, 379). The runner keeps his pace to their end, where the run code
    // takes him on; slowing from the start, a runner turning with one stood
    // still half way through. The guarded run 297 keeps it through its play
    // section. The cut 193 keeps the family's: the stop from a jog plays it
    // as its quarter turn to a stand, at the reference speed of the run it
    // stops (at least 2048), and with the pace kept a stopping referee ran
    // 600 on past his spot. The narrow turn 694 keeps the family's for now:
    // a keeper coming out turns into it and his run step takes him out of it
    // the next frame; at its pace that frame he ran two frames further off
    // his line before braking and went down at the feet of a low shot from
    // 14 m that he catches on his line. The turn from a stand into a run 107
    // keeps the pace its rule holds (the reference at 3584 up to S5120, which
    // the step reaches from a stand in four frames, and the run cycle takes
    // over at its first frame when it ends): slowing to a stand half way, a
    // chaser turning with it stood still for 16 frames. So do the slower
    // runner's turn-around 187 (its rule holds 2560 up to 5632 and turns the
    // body while the run goes on, as its faster twin 183 does), and the
    // stepped turn on the run 367, whose rule holds the reference up to
    // S4352 along the run as 104's does: slowing to a stand half way, a
    // keeper stepping along his line with it stood still 25 frames off his
    // spot. The turns 18 and 188 keep the family's: 188 is the stop turn and
    // 18's rule only ramps toward its nominal speed. The turn with the ball
    // ahead 699 turns the run itself (below).
    {3, MOVE_ALONG, 0},   {19, MOVE_ALONG, 0},  {103, MOVE_ALONG, 0}, {108, MOVE_ALONG, 0}, {183, MOVE_ALONG, 0},
    {185, MOVE_ALONG, 0}, {186, MOVE_ALONG, 0}, {189, MOVE_ALONG, 0}, {192, MOVE_ALONG, 0}, {282, MOVE_ALONG, 0},
    {693, MOVE_ALONG, 0}, {695, MOVE_ALONG, 0}, {697, MOVE_ALONG, 0}, {698, MOVE_ALONG, 0},
    {40, MOVE_ALONG, 0},  {41, MOVE_ALONG, 0},  {365, MOVE_ALONG, 0}, {366, MOVE_ALONG, 0}, {378, MOVE_ALONG, 0},
    {379, MOVE_ALONG, 0}, {297, MOVE_STOP_OUT, 0}, {107, MOVE_ALONG, 0},
    {187, MOVE_ALONG, 0}, {367, MOVE_ALONG, 0},
};

// Motions whose whole speed is a share of the reference speed (255 all of
// it). The back-pedal 2: the run that backs off asks it for 20/16 of the
// pace it wants, so its table carries the person at 16/20 of the reference
// (204 of 255). At the whole reference a back-pedal never went below the
// motion's floor of 4352: a closer running on after the ball behind him,
// who stops running on below that pace, backed off for good.
struct ShareRow {
    uint16_t id;
    uint8_t share;
};
constexpr ShareRow kMoveShares[] = {{2, 204}};

// The run turns out of the guarded runs. Nothing turns the body while they
// play (their movement sets the direction against the facing each frame), so
// the turn of the run lies in their tables; the starters mirror them to the
// side the run is on.
// - 303, the cut toward the ball ahead: from the side run (-64) round onto
//   the facing in the few frames before its own step takes the run on.
// - 289, the turn off the ball line: from along the facing out to +96, where
//   the new run lies more than 79 off the ball ahead; it is busy to frame 11.
// - 288, the turn back to a ball behind: the body already faces the ball; the
//   run goes on backward braking to a stand, then sets off along the facing
//   up to its speed, before its own step holds the direction from frame 14.
//   A slower runner, with less to brake, starts it later (frame 4 to 10).
// - 699, the turn with the ball ahead: the run goes toward the ball and the
//   wanted run lies behind; the body keeps facing the ball while the run
//   swings round to the far side of it over the whole motion (the starter
//   mirrors it toward the wanted run), at the pace its rule holds (4864 or
//   more). Straight on along the facing, a back turning with it ran 1200
//   on under the cross he meant to drop back for.
struct TurnRow {
    uint16_t id;
    int16_t frames, speed;  // speed -1: the family's
    MotionMoveShape shape;
    uint8_t dir;
    int16_t sweep;
    uint8_t from, to;
};
constexpr TurnRow kTurnRows[] = {
    {699, 32, -1, MOVE_SWEEP, 0, 128, 0, 30},
    {303, 24, -1, MOVE_SWEEP, 192, 64, 0, 6},
    {289, 32, 3584, MOVE_SWEEP, 0, 96, 4, 24},
    {288, 32, -1, MOVE_TURN_BACK, 128, 0, 2, 20},
};

// The sharp turn on the run (700) keeps its own length and pace, and its
// run swings off the facing over its first frames: its starters mirror it
// to the side of the wanted run (mirror set when that angle is the facing's
// plus up to a half turn), so unmirrored it swings to the lesser angles.
// Straight along the facing it turned nothing: nothing else turns a person
// while it plays, so a runner whose wanted run lay 40-80 off his own (a
// referee sprinting to his spot) ran on past it, took the turn again and
// again and stood 1400 beyond it.
//
// The scene driver's side-steps round a person ahead (1205, 1206 at a jog,
// 1151, 1152 at a run) set off 45 degrees out to the side and come back
// onto the facing by their end, so the runner passes beside the man
// and goes on parallel to his line; the driver mirrors them to the side it
// steps to (unmirrored the greater angles). Straight along the facing for
// the scene family's 110 or the celebration's 120 frames they stepped round
// nobody: a player walking home ran through the man ahead and 1170 past his
// place, twice.
struct RunSweepRow {
    uint16_t id;
    uint8_t dir;
    int16_t sweep;
    uint8_t from, to;
};
constexpr uint8_t kSideStepBack = kMoveTurnFrames - 2;  // the last entry's frame
constexpr RunSweepRow kRunSweeps[] = {{700, 0, -56, 0, 20},
                                      {1205, 32, -32, 0, kSideStepBack},
                                      {1206, 32, -32, 0, kSideStepBack},
                                      {1151, 32, -32, 0, kSideStepBack},
                                      {1152, 32, -32, 0, kSideStepBack}};

// One-off motions with a play section (frames, even) that the states keep
// the motion in while it goes on and stop out of past its end: the
// back-pedal 2 is started at frame 16 (from a stand at 0) and kept in its
// section while the person backs off.
struct SectionRow {
    uint16_t id;
    uint8_t start, end;
};
// The backward step 913 repeats from its first frame: the walk turns out of
// it once it is back there, and held at its last frame it would walk the
// person backward for good. The keeper's walks with the ball in his hands
// (forward 629, backward 306, the side step 638) repeat their section while
// he walks on, and he stops by playing on from its end to theirs. The
// guarded run 297 repeats from its first frame too: as a one-off
// move it slowed to a stand half way and held there (the other guarded runs
// loop whole).
constexpr SectionRow kPlaySections[] = {{2, 16, 48},  {276, 8, 44}, {913, 0, 56}, {629, 0, 48},
                                        {306, 0, 32}, {638, 0, 48}, {297, 0, 56}, {1320, 28, 44}};

// The locomotion cycles (the playback keeps their phase on a switch).
constexpr uint16_t kCycles[] = {17,  20,  21,  22,  23,  33,  34,  35,  38,  39,  42,   43,   45,   51,   52,
                                182, 190, 191, 194, 195, 196, 197, 198, 199, 554, 555,  562,  692,  696,  701,
                                702, 703, 704, 908, 912, 915, 1032, 1033, 1034, 1035, 1036, 1158, 1159};
constexpr uint16_t kSectionCycles[] = {182, 191, 555, 562, 696, 704, 908, 915};
// The runs and steps the match plays on in their loop for as long as it
// wants them, and moves the person by: the positioning runs, the guarded
// runs (forward, diagonal, sideways, back-diagonal, backward and the
// position step's), the guarding side-steps, the referee's short run and
// the sideways jog past a watched person, and the scene driver's third run
// (gait 4 picks it beside 1032 and 1159). Held at their last frame they
// stood the person still (the family's movement comes to a stand half way)
// or froze his stride for good: a scorer waiting on the run's cycle
// position to start his celebration motion waited on a held stride for
// ever. They loop, but the playback does not keep their phase on a switch.
constexpr uint16_t kKeptInLoop[] = {277, 278, 279, 280, 281, 283, 284, 285, 286, 287, 290, 291,
                                    292, 293, 294, 296, 298, 299, 300, 301, 420, 421, 422, 705,
                                    714, 715, 716, 717, 718, 719, 720, 978, 1160, 1196};
// The slow jog runs its cycle in frames 4..44 and stops out after it: a run
// brought to a stand starts it at frame 60 and plays it out to its end.
// The save motions' cells in the keeper's save table (lateral class, height
// class, the middle of the cells each serves): the dive is posed to meet a
// ball there.
struct SaveCell {
    uint16_t id;
    int8_t across, high;
};
constexpr SaveCell kSaveCells[] = {
    {308, 2, 10}, {309, 2, 13}, {310, 2, 2},  {311, 2, 17}, {312, 2, 19},  {313, 1, 21},  {314, 2, 5},
    {315, 2, 7},  {319, 5, 21}, {320, 6, 2},  {321, 7, 5},  {322, 7, 9},   {323, 12, 11}, {324, 12, 15},
    {325, 12, 18}, {326, 10, 19}, {327, 9, 19}, {328, 12, 2}, {329, 11, 21}, {330, 10, 22}, {331, 12, 5},
    {332, 12, 7}, {333, 12, 9}, {334, 10, 19}, {335, 12, 16}, {336, 12, 2}, {337, 9, 7},  {338, 12, 15},
};

struct CycleSection {
    uint16_t id;
    uint8_t start, end;
};
constexpr CycleSection kCycleSections[] = {{704, 4, 44}};
// The keeper's walk forward with the ball in his hands (walking pace, along
// his facing): his deep turn with the ball runs on into it.
constexpr int kKeeperWalk = 629, kKeeperDeepTurn = 981;
// The first touches and turns with the ball that leave the player on the
// move with it: they run on into the carry cycle (the end of a first touch
// carries on with the ball into any motion but a stand). The carry's two
// turns (478, 634) chain on into it too: a carrier left standing at the end
// of one slows to a crawl while the ball he still holds runs away from him.
constexpr uint16_t kIntoCarry[] = {29, 30, 31, 54, 60, 61, 62, 63, 65, 66, 67, 69, 70, 71, 73, 74, 75, 77,
                                   79, 84, 85, 86, 87, 478, 553, 564, 565, 634, 742, 743, 745, 793, 794, 796};
constexpr int kCarryCycle = 554;
// The big turn plays on through its whole length after its touch, the
// carrier steering after the ball it pushed across: slowing to a stand by
// its end as the contact group does, he stood 500 off the ball when the carry
// took over and lost it with nobody near. It keeps his pace after the touch.
// So do the sprinting turn touches (29, 30), started only at a sprint and
// pushing the ball on faster than the run: slowing from their start as the
// standing motions do, the runner stopped dead after the touch with the ball
// 800 ahead of him, and a marker running alongside took it. And the side
// touch on the turn (79), whose rule steers the runner after the ball it
// pushed off across his body: slowing to a stand after the touch, he stood
// 550 off the ball when the push step took over and gave it up. And the
// reverse turns (61-63, 553), whose push sends the ball into space at about
// 10000: slowing to a stand after it, the holder stood 300-470 off the ball
// and no kick could reach it.
constexpr uint16_t kPaceKeepingTurns[] = {29, 30, 61, 62, 63, 73, 79, 553};
// The receives on the run (steps 160 and 176): the starters time them at the
// run's own speed onto the ball, so they keep it up to the touch; slowing
// from the start as a standing pass does, the receiver pulled up short of
// the ball and never touched it.
// The first touches (their events above): the start sets the runner's
// speed to the one that brings the contact point onto the ball by the
// event, and their rules step them by their table up to it; slowing from the
// start, the runner pulled up short of the ball.
constexpr uint16_t kFirstTouches[] = {305, 360, 396, 442, 443, 444, 445, 446, 516, 517, 683, 684, 685, 686, 687, 688};
// The kicks of the kick state's run-up outside the contact group that step
// by their own table up to the event: the turn kick out of a run (548, its
// step 80) and the pass off the run 580 (step 65). Their start is timed at
// the runner's pace onto the ball; slowing to a stand by half way, the
// kicker pulled up some 230 short of a ball rolling on and every one of them
// missed it.
constexpr uint16_t kRunUpKicks[] = {548, 580};
constexpr uint16_t kRunReceives[] = {820, 821, 823, 824, 825, 826, 827, 828, 829, 830, 831, 832,
                                     833, 834, 863, 871, 872, 873, 874, 875, 935, 936, 937};
// The receives on the run that push the ball on and run on after it (871,
// beside 933 and 936 in the running receive's tries, and 863, played by the
// same run-on step as 793 and 933 to 937): they end no action, so, as those,
// they carry no end frame. A pass's end frame forbade the ball the receiver's
// body for the whole motion in open play, so a ball his touch at frame 10
// missed ran through him untouched.
constexpr uint16_t kRunOnReceives[] = {863, 871};
// The receives the receive choosers time onto the ball: a candidate started
// at frame 10 - k is judged for its contact at motion frame 10 (whole frame
// 5), and its start sets the frame step that brings its event onto the
// ball's point. An event later than the judged contact ran the motion (and
// the receiver with it) through to the ball at that many times the pace.
// The high controls 880 to 886 are judged so too (the chest receive 882 and
// the turns 883 and 884 that replace a high control at its current frame
// among them). The touch into the run asks for the ball again only from its
// fixed frame 16 (847) or 20: an event at 10 keeps the touch ahead of it.
struct TimedReceives {
    uint16_t first, last;
    int16_t event;  // whole frames
};
constexpr TimedReceives kTimedReceives[] = {{823, 886, 5}};
template <std::size_t N>
bool in(const uint16_t (&list)[N], int id) {
    for (uint16_t v : list)
        if (v == id) return true;
    return false;
}
bool endsAction(MotionFamily f) {
    switch (f) {
    case FAM_PASS: case FAM_SHOT: case FAM_VOLLEY: case FAM_SLIDE: case FAM_TACKLE: case FAM_STAGGER:
    case FAM_FALL: case FAM_GETUP: case FAM_DIVE: case FAM_HAND_KICK: case FAM_THROW_IN: return true;
    default: return false;
    }
}
bool isLocomotion(MotionFamily f) { return f == FAM_WALK || f == FAM_JOG || f == FAM_RUN || f == FAM_SPRINT; }

// Frames a frame-point table needs: the whole window, every entry of a
// per-frame table, the last entry of a table running to the event.
void fitPoints(MotionPlan& s, const MotPointTable& t) {
    int need = 0;
    switch (t.form) {
    case MOT_POINTS_PER_FRAME: s.frames = 2 * t.count; return;
    case MOT_POINTS_TO_EVENT: s.eventFrame = t.eventFrame; need = 2 * t.count + 8; break;
    case MOT_POINTS_WINDOW: need = 2 * (t.start + t.count) + 4; break;
    case MOT_POINTS_FALLBACK: need = 2 * 9 + 4; s.eventFrame = 7; break;
    default: break;
    }
    if (t.form == MOT_POINTS_WINDOW) s.eventFrame = t.start + t.count / 2;
    if (s.frames < need) s.frames = need;
}

void finish(MotionPlan& s) {
    if (s.frames < 3) s.frames = 3;
    if (s.frames % 2) s.frames++;
    if (s.eventFrame * 2 > s.frames - 2) s.eventFrame = (s.frames - 2) / 2;
    if (!s.loop) {
        s.sectionStart = 0;
        s.sectionEnd = s.frames;
    }
    // The end frame (the get-up frame of a fall, the end of a kick's
    // follow-through) also keeps the ball off the body in open play while
    // the motion runs: only the motions that end an action carry one.
    if (!s.loop && endsAction(s.family)) {
        s.endFrame = s.frames * 3 / 8;  // whole frames: three quarters of the way
        if (s.endFrame <= s.eventFrame) s.endFrame = s.eventFrame + 1;
    }
}

MotionPlan fromFamily(MotionFamily f) {
    const FamilyDef& d = kFamilies[f];
    MotionPlan s{};
    s.family = f;
    s.frames = d.frames;
    s.eventFrame = d.event;
    s.kindByte = d.kindClass * 2;
    s.followId = d.follow;
    s.speedWord = d.speed;
    s.pointId = -1;
    s.pointKind = -1;
    s.move = MOVE_FAMILY;
    s.moveDir = 0;
    s.moveSweep = 0;
    s.moveFrom = s.moveTo = 0;
    return s;
}

}  // namespace

MotionPlan motionBankPlan(int id) {
    const Row* row = &kRows[0];
    for (const Row& r : kRows)
        if (id >= r.first && id <= r.last) row = &r;
    MotionPlan s = fromFamily(row->family);
    if (row->frames > 0) s.frames = row->frames;
    if (row->event >= 0) s.eventFrame = row->event;
    if (row->kindClass >= 0) s.kindByte = row->kindClass * 2;
    if (row->follow >= 0) s.followId = row->follow;
    if (row->speed >= 0) s.speedWord = row->speed;
    for (const TimedReceives& r : kTimedReceives)
        if (id >= r.first && id <= r.last) s.eventFrame = r.event;
    // The receives on the run move at a run's nominal speed, as the touches
    // into the run 793 and 794 do: their movement rules bring the runner's
    // pace to the nominal one from the start, and a pass's 1024 pulled him
    // up to a jog short of the ball his start was timed onto at his own pace.
    if (in(kRunReceives, id)) s.speedWord = kFamilies[FAM_RUN].speed;
    // The mirrored one of a pair of tackles.
    if ((s.kindByte == 30 || s.kindByte == 32) && (id & 1)) s.kindByte |= 1;
    s.loop = id == kStand || in(kCycles, id) || in(kKeptInLoop, id);
    if (s.loop) {
        if (!isLocomotion(s.family)) s.family = FAM_WALK;
        s.followId = 0;
        s.eventFrame = 0;
        s.sectionStart = in(kSectionCycles, id) ? 4 : 0;
        s.sectionEnd = in(kSectionCycles, id) ? s.frames - 4 : 0;
        for (const CycleSection& r : kCycleSections)
            if (r.id == id) {
                s.sectionStart = r.start;
                s.sectionEnd = r.end;
            }
    } else if (isLocomotion(s.family)) {
        s.family = FAM_TURN;  // a start or stop out of the cycle: one movement
    }
    if (id == kStand) s.speedWord = 0;
    for (const SaveCell& c : kSaveCells)
        if (c.id == id && s.family == FAM_DIVE) s.saveAcross = c.across, s.saveHigh = c.high;
    const MotPointTable t = motPointTableOf(id, -1);
    if (t.form != MOT_POINTS_NONE) {
        s.pointId = id;
        fitPoints(s, t);
        // An aerial receive row's own event frame inside the contact window
        // wins over its middle.
        const bool windowed = t.form == MOT_POINTS_WINDOW || t.form == MOT_POINTS_FALLBACK;
        const bool receive = row->first >= kAerialReceiveFirst && row->last <= kAerialReceiveLast;
        if (windowed && receive && row->event >= int(t.start) && row->event < int(t.start + t.count))
            s.eventFrame = row->event;
    }
    for (const MoveRow& r : kMoveRows)
        if (r.id == id) {
            s.move = r.shape;
            s.moveDir = r.dir;
        }
    for (const ShareRow& r : kMoveShares)
        if (r.id == id) s.moveShare = r.share;
    for (const RunSweepRow& r : kRunSweeps)
        if (r.id == id) {
            s.move = MOVE_SWEEP;
            s.moveDir = r.dir;
            s.moveSweep = r.sweep;
            s.moveFrom = r.from;
            s.moveTo = r.to;
        }
    for (const TurnRow& r : kTurnRows)
        if (r.id == id) {
            s.family = FAM_TURN;
            s.frames = r.frames;
            if (r.speed >= 0) s.speedWord = r.speed;
            s.move = r.shape;
            s.moveDir = r.dir;
            s.moveSweep = r.sweep;
            s.moveFrom = r.from;
            s.moveTo = r.to;
        }
    // The contact group moves by its own table up to the ball: the family's
    // slowing from the start would stop the person short of it. A cycle or a
    // run along keeps its whole speed already.
    if ((taiGroupAListed(id) || in(kRunReceives, id) || in(kFirstTouches, id) || in(kRunUpKicks, id)) &&
        s.move == MOVE_FAMILY && !s.loop)
        s.move = MOVE_CONTACT;
    if (id == kKeeperDeepTurn) s.followId = kKeeperWalk;
    if (in(kIntoCarry, id)) s.followId = kCarryCycle;
    if (in(kPaceKeepingTurns, id) && (s.move == MOVE_CONTACT || s.move == MOVE_FAMILY)) s.move = MOVE_ALONG;
    if (id == kStand || id == kStandStill) s.followId = id == kStand ? 0 : kStand;
    if (s.followId == id) s.followId = kStand;
    finish(s);
    if (in(kRunOnReceives, id)) s.endFrame = 0;
    for (const SectionRow& r : kPlaySections)
        if (r.id == id && !s.loop && r.end <= s.frames) {
            s.sectionStart = r.start;
            s.sectionEnd = r.end;
        }
    return s;
}

// The corner's post guard's wait (kind 68): its stand from frame 30 to its
// walk-in's end (50) loops; it runs on to 160, past his wait's frame 140.
constexpr int kPostGuardWaitKind = 68;
constexpr int kPostGuardLoopStart = 30;
constexpr int kPostGuardWaitFrames = 160;

MotionPlan motionKindPlan(int kind) {
    MotionFamily f = FAM_SCENE;
    const MotPointTable t = motPointTableOf(-1, kind);
    if (t.joint == MOT_JOINT_FOOT) f = FAM_PASS;
    if (t.joint == MOT_JOINT_HAND) f = FAM_CATCH;
    if (t.form == MOT_POINTS_TO_EVENT) f = FAM_THROW;
    MotionPlan s = fromFamily(f);
    // A throw-in's hands let the ball go at the event and are still on it
    // then: the end frame keeps the thrown ball off the thrower (he may not
    // play it twice) while the motion runs.
    const bool throwIn = f == FAM_THROW;
    s.kindByte = 0;
    s.loop = false;
    if (taiGroupAKind(kind)) s.move = MOVE_CONTACT;
    if (t.form != MOT_POINTS_NONE) {
        s.pointKind = kind;
        fitPoints(s, t);
    }
    finish(s);
    if (throwIn) {
        s.endFrame = s.frames * 3 / 8;
        if (s.endFrame <= s.eventFrame) s.endFrame = s.eventFrame + 1;
    }
    if (kind == kPostGuardWaitKind) {
        // Over at 50 he would wait for good.
        s.sectionStart = kPostGuardLoopStart;
        s.sectionEnd = s.frames;
        s.frames = kPostGuardWaitFrames;
    }
    return s;
}

namespace {

// The spot-kick sets (positions 100 to 104): their run-ups carry the taker
// from where the restart places him (by his spot-kick style: 1280 behind the
// spot for styles 3 and 4, 960 for 2, 752 for the default) at the kind's
// speed X, along his facing, to where his kick takes over at that pace: its
// contact point, about 70 ahead of him, meets the ball at the kick's event,
// X / 256 a frame on, so he ends the run-up 70 + X / 256 x (the kick's frames
// to its event) from the ball. The length is the frames of the ramp from a
// stand (1024 a frame) up to X and on at X over the rest. The other sets'
// motions of kinds 33 and 34 are the free kicks' and stay as they are.
constexpr int kSpotKickSetFirst = 100, kSpotKickSetLast = 104;
struct SpotRunUpRow {
    uint8_t kind;
    int16_t frames;
};
constexpr SpotRunUpRow kSpotRunUps[] = {
    {62, 40},  // 1280 at 6656; both kicks 10 frames to the ball (the placed one from frame 6): ends 330 off
    {66, 42},  // 1280 at 5888; the placed kick 16 frames, the driven 10: ends about 370 off
    {61, 52},  // 960 at 3584; ends about 250 off
    {33, 34},  // placed, 752 at 3584, the kick 16 frames: ends about 290 off
    {34, 22},  // driven, 752 at 6144, the kick 10 frames: ends about 310 off
};
// The style-1 run-up is itself the kick: it is touched onto the ball from its
// play section's start and must keep the pace of that touch to its event.
constexpr int kSpotKickInRunUp = 64;

}  // namespace

MotionPlan motionKindPlanInSet(int kind, int position) {
    MotionPlan s = motionKindPlan(kind);
    if (position < kSpotKickSetFirst || position > kSpotKickSetLast) return s;
    if (kind == kSpotKickInRunUp && s.move == MOVE_FAMILY) s.move = MOVE_CONTACT;
    for (const SpotRunUpRow& r : kSpotRunUps) {
        if (r.kind != kind) continue;
        const MotionPlan run = fromFamily(FAM_RUN);
        s.family = FAM_RUN;
        s.speedWord = run.speedWord;
        s.frames = r.frames;
        s.eventFrame = 0;
        s.endFrame = 0;
        s.move = MOVE_ALONG;
        s.moveDir = 0;
        finish(s);
    }
    return s;
}

namespace {

// The scene motions of every scene-motion file. The foul cut-scenes': the
// referee's cards and signals, the offender's and the victim's parts, the
// players who join in, then the standing motions of the other scenes. Frames
// are motion frames; the event is in whole frames (the card or the ball's
// moment). Every length runs past the last frame the scene programs wait
// for on it (a card shown, a cue for another person, a ball released).
struct SceneRow {
    uint16_t number;
    MotionFamily family;
    int16_t frames;
    int16_t event;        // whole frames; -1 the family's
    int16_t followScene;  // -1: none
    int16_t followBank;   // the bank motion it settles into
};
constexpr int kWalk = 1166;
constexpr SceneRow kSceneRows[] = {
    // The referee's cards: the card comes out at twice the event frame
    // (107 at 38, 111 at 56, 112 at 58, 123 at 52, 108 at 146, 109 at 52,
    // the second yellow 110 at 110, the injured victim's booking 113 at 360).
    {107, FAM_CARD, 96, 19, -1, kStand}, {110, FAM_CARD, 150, 55, -1, kStand},
    {111, FAM_CARD, 110, 28, -1, kStand}, {112, FAM_CARD, 110, 29, -1, kStand},
    {113, FAM_CARD, 510, 180, -1, kStand}, {108, FAM_CARD, 300, 73, -1, kStand},
    {109, FAM_CARD, 260, 26, -1, kStand}, {123, FAM_CARD, 200, 26, -1, kStand},
    // His turns away after the card: 131 to 134 run on into the walk-off 135
    // (which puts his hand prop away at 114 and walks on); 130 into the walk.
    {130, FAM_TURN, 80, -1, -1, kWalk}, {131, FAM_TURN, 110, -1, 135, kStand},
    {132, FAM_TURN, 80, -1, 135, kStand}, {133, FAM_TURN, 110, -1, 135, kStand},
    {134, FAM_TURN, 80, -1, 135, kStand}, {135, FAM_SCENE, 140, -1, -1, kWalk},
    // His cards put away (117 at 64, 118 at 112, 119 at 60, 121 at 36, 126
    // at 42, 115 at 56) and his signals: the penalty spot 122 (the players
    // run in at 44, 72 and 156), the jog-in end 124, the advantage 125
    // (armed at 40), the warnings 128 and 129, the call-over 127.
    {117, FAM_SCENE, 100, -1, -1, kStand}, {118, FAM_SCENE, 140, -1, -1, kStand},
    {119, FAM_SCENE, 90, -1, -1, kStand}, {121, FAM_SCENE, 76, -1, -1, kStand},
    {126, FAM_SCENE, 80, -1, -1, kStand}, {115, FAM_SCENE, 90, -1, -1, kStand},
    {122, FAM_SCENE, 190, -1, -1, kStand}, {114, FAM_SCENE, 100, -1, -1, kStand},
    {124, FAM_SCENE, 80, -1, -1, kStand}, {125, FAM_SCENE, 70, -1, -1, kStand},
    {127, FAM_TURN, 60, -1, -1, kStand}, {128, FAM_SCENE, 100, -1, -1, kStand},
    {129, FAM_SCENE, 100, -1, -1, kStand}, {105, FAM_SCENE, 100, -1, -1, kStand},
    {106, FAM_SCENE, 100, -1, -1, kStand},
    // The offender: walk-up reactions, the ball picked up (196, held from
    // 56) and dropped (195, let go at 156) or kicked away (71, at 144), the
    // protests by the injured victim (154, 157: the bystanders react at
    // 304), the penalty protest 300 (the referee shows the card from 40,
    // the keeper runs in past 148), the face-offs 50 (the referee steps in
    // at 140; the joiners at 48 and 52) and 52 (at 60; the joiner at 36).
    {192, FAM_SCENE, 120, -1, -1, kStand}, {193, FAM_SCENE, 120, -1, -1, kStand},
    {201, FAM_SCENE, 120, -1, -1, kStand}, {190, FAM_SCENE, 120, -1, -1, kStand},
    {191, FAM_SCENE, 120, -1, -1, kStand}, {194, FAM_SCENE, 120, -1, -1, kStand},
    {196, FAM_CATCH, 100, 28, -1, kStand}, {195, FAM_THROW, 190, 78, -1, kStand},
    {71, FAM_PASS, 170, 72, -1, kStand}, {70, FAM_SCENE, 120, -1, -1, kStand},
    {67, FAM_SCENE, 100, -1, -1, kStand}, {68, FAM_SCENE, 100, -1, -1, kStand},
    {69, FAM_SCENE, 100, -1, -1, kStand}, {220, FAM_SCENE, 100, -1, -1, kStand},
    {221, FAM_SCENE, 80, -1, -1, kStand}, {154, FAM_SCENE, 340, -1, -1, kStand},
    {157, FAM_SCENE, 340, -1, -1, kStand}, {162, FAM_SCENE, 120, -1, -1, kStand},
    {300, FAM_SCENE, 190, -1, -1, kStand}, {50, FAM_STAGGER, 180, -1, -1, kStand},
    {52, FAM_STAGGER, 100, -1, -1, kStand}, {56, FAM_SCENE, 140, -1, -1, kStand},
    {58, FAM_SCENE, 100, -1, -1, kStand}, {60, FAM_SCENE, 100, -1, -1, kStand},
    {62, FAM_SCENE, 100, -1, -1, kStand},
    // The victim of a fall gets up (the offender reacts at 61's 100, 57's
    // 56, 59's 80; the referee waits for 59's 120); the face-off victims.
    {55, FAM_GETUP, 140, -1, -1, kStand}, {57, FAM_GETUP, 110, -1, -1, kStand},
    {59, FAM_GETUP, 160, -1, -1, kStand}, {61, FAM_GETUP, 140, -1, -1, kStand},
    {47, FAM_STAGGER, 120, -1, -1, kStand}, {48, FAM_STAGGER, 120, -1, -1, kStand},
    // The players who join in: the look-ons 197 (from 86), 198 (from 100),
    // 199 and 200 (from 84), the opponent beside the victim 414, the
    // penalty crowd 301 to 308, the face-off joiners 49, 51, 53 and 54,
    // the injured victim's team-mates 158 to 161.
    {197, FAM_SCENE, 130, -1, -1, kStand}, {198, FAM_SCENE, 120, -1, -1, kStand},
    {199, FAM_SCENE, 120, -1, -1, kStand}, {200, FAM_SCENE, 120, -1, -1, kStand},
    {414, FAM_SCENE, 100, -1, -1, kStand}, {301, FAM_SCENE, 100, -1, -1, kStand},
    {302, FAM_SCENE, 100, -1, -1, kStand}, {303, FAM_SCENE, 100, -1, -1, kStand},
    {306, FAM_SCENE, 100, -1, -1, kStand}, {307, FAM_SCENE, 100, -1, -1, kStand},
    {308, FAM_SCENE, 100, -1, -1, kStand}, {49, FAM_SCENE, 100, -1, -1, kStand},
    {51, FAM_SCENE, 100, -1, -1, kStand}, {53, FAM_SCENE, 100, -1, -1, kStand},
    {54, FAM_SCENE, 100, -1, -1, kStand}, {158, FAM_SCENE, 120, -1, -1, kStand},
    {159, FAM_SCENE, 120, -1, -1, kStand}, {160, FAM_SCENE, 120, -1, -1, kStand},
    {161, FAM_SCENE, 120, -1, -1, kStand},
    // The rest of the foul cut-scenes' parts: two seconds of the scene family.
    {116, FAM_SCENE, 120, -1, -1, kStand}, {148, FAM_SCENE, 120, -1, -1, kStand},
    {149, FAM_SCENE, 120, -1, -1, kStand}, {150, FAM_SCENE, 120, -1, -1, kStand},
    {151, FAM_SCENE, 120, -1, -1, kStand}, {155, FAM_SCENE, 120, -1, -1, kStand},
    {156, FAM_SCENE, 120, -1, -1, kStand}, {775, FAM_SCENE, 120, -1, -1, kStand},
    {776, FAM_SCENE, 120, -1, -1, kStand},
    // The other scenes' motions stand still (FAM_STAND). These must run
    // longer than the plain length: their aim frames, the ends of their
    // authored turns and the frame-point tracks they carry (one point per two
    // frames) lie past it.
    {10, FAM_STAND, 670, -1, -1, kStand},  {13, FAM_STAND, 230, -1, -1, kStand},
    {18, FAM_STAND, 170, -1, -1, kStand},  {19, FAM_STAND, 160, -1, -1, kStand},
    {27, FAM_STAND, 130, -1, -1, kStand},  {28, FAM_STAND, 220, -1, -1, kStand},
    {29, FAM_STAND, 150, -1, -1, kStand},  {40, FAM_STAND, 150, -1, -1, kStand},
    {41, FAM_STAND, 240, -1, -1, kStand},  {46, FAM_STAND, 220, -1, -1, kStand},
    {64, FAM_STAND, 420, -1, -1, kStand},  {72, FAM_STAND, 200, -1, -1, kStand},
    {73, FAM_STAND, 390, -1, -1, kStand},  {74, FAM_STAND, 240, -1, -1, kStand},
    {76, FAM_STAND, 230, -1, -1, kStand},  {77, FAM_STAND, 200, -1, -1, kStand},
    {84, FAM_STAND, 320, -1, -1, kStand},  {87, FAM_STAND, 450, -1, -1, kStand},
    {137, FAM_STAND, 220, -1, -1, kStand}, {138, FAM_STAND, 200, -1, -1, kStand},
    {163, FAM_STAND, 150, -1, -1, kStand}, {165, FAM_STAND, 210, -1, -1, kStand},
    {236, FAM_STAND, 450, -1, -1, kStand}, {240, FAM_STAND, 250, -1, -1, kStand},
    {242, FAM_STAND, 330, -1, -1, kStand}, {248, FAM_STAND, 250, -1, -1, kStand},
    {313, FAM_STAND, 300, -1, -1, kStand}, {319, FAM_STAND, 230, -1, -1, kStand},
    {324, FAM_STAND, 230, -1, -1, kStand}, {329, FAM_STAND, 220, -1, -1, kStand},
    {334, FAM_STAND, 220, -1, -1, kStand}, {344, FAM_STAND, 1644, -1, -1, kStand},
    {354, FAM_STAND, 240, -1, -1, kStand}, {362, FAM_STAND, 260, -1, -1, kStand},
    {388, FAM_STAND, 150, -1, -1, kStand}, {403, FAM_STAND, 440, -1, -1, kStand},
    {404, FAM_STAND, 250, -1, -1, kStand}, {416, FAM_STAND, 380, -1, -1, kStand},
    {572, FAM_STAND, 586, -1, -1, kStand}, {573, FAM_STAND, 486, -1, -1, kStand},
};
// A standing scene motion without a row: two and a half seconds.
constexpr int kSceneStillFrames = 150;
// A celebration's scene motion plays on this long past the last frame its
// routine waits for or jumps to: the final section it jumps to plays out,
// and a frame step at 50 fps still lands on the frame waited for.
constexpr int kSceneReachTail = 60;
constexpr int kCelebrationIds = 256;

}  // namespace

int motionSceneReach(int number) {
    int reach = 0;
    for (int id = 0; id < kCelebrationIds; id++) {
        const uint32_t set = scrGoalMotionSet(uint8_t(id));
        if (set >= uint32_t(SCENE_ALIAS_SETS)) continue;
        const SceneAliasSet& a = kSceneAliasSets[set];
        for (int k = 0; k < a.count; k++)
            if (a.numbers[k] == number)
                reach = std::max(reach, scrCelebMotionReach(uint8_t(id), int(MOTION_ALIAS_FIRST) + k));
    }
    return reach;
}

SceneMotionPlan motionScenePlan(int number) {
    const SceneRow* row = nullptr;
    for (const SceneRow& r : kSceneRows)
        if (r.number == number) row = &r;
    // Long enough for every celebration that waits on it.
    const int reach = motionSceneReach(number);
    const int least = reach > 0 ? reach + kSceneReachTail : 0;
    if (!row || row->family == FAM_STAND) {
        // The stand held still for the scene's time (no play section), going
        // on into the stand.
        MotionPlan s = motionBankPlan(kStand);
        s.loop = false;
        s.frames = std::max(row ? int(row->frames) : kSceneStillFrames, least);
        s.sectionStart = s.sectionEnd = 0;
        s.followId = kStand;
        s.followPos = 0;
        return SceneMotionPlan{s, -1};
    }
    MotionPlan s = fromFamily(row->family);
    s.kindByte = 0;
    s.loop = false;
    s.followId = row->followBank;
    s.frames = std::max(int(row->frames), least);
    if (row->event >= 0) s.eventFrame = row->event;
    // A scene motion moves by the scene playback (its travel and turns), not
    // by the family's strike or run: its table keeps the share the family
    // gives, the speed word none.
    s.speedWord = 0;
    finish(s);
    return SceneMotionPlan{s, row->followScene};
}
