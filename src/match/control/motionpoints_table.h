// The frame-point tables themselves (read by the match lookup and by the
// data tools that author the motions onto them).
#pragma once
#include <array>
#include <cstddef>

#include "match/control/motionpoints.h"
#include "match/control/motionsets.h"

namespace motpoints {

// Where a table's points run: a start and an end point (equal for the
// still ones) and a lift at the middle of the run, on one joint. A run with
// a reach entry gets to its end there and holds it to the table's end.
struct Path {
    MotPointJoint joint;
    int16_t from[3], to[3];
    int16_t lift;   // raised (y more negative) by this at the middle of the run
    uint8_t reach;  // 0: the run ends on the last entry
};
enum PathId : uint8_t {
    P_FOOT,        // the ball against the instep, on the ground
    P_FOOT_HIGH,   // a volley: the ball at the foot, knee high
    P_CHEST,       // chest control
    P_HEAD,        // a header: the ball at the forehead
    P_HANDS,       // held or caught at the chest
    P_HANDS_HIGH,  // caught or parried above the head
    P_HANDS_LOW,   // gathered from the ground
    P_DIVE,        // hands at full stretch to the side
    P_DRIBBLE,     // the foot carries the ball on along the run
    P_GATHER,      // hands bring the ball up from the ground to the chest
    P_HOLD,        // hands keep the ball at the chest
    P_DROP_KICK,   // the foot swings through to a ball dropped from the hands
    P_THROW,       // hands from behind the head to the release in front
    P_HEAD_RUN,    // the forehead moves onto the ball
    P_DIVE_RUN,    // the hands sweep out to the side and down
    P_STRIKE_AIR,  // an air strike: the foot swings through a ball at the thigh
    P_STRIKE_LOW,  // its lower form: the foot through a ball just above the knee
    P_LUNGE,       // a challenge: the foot stretches out to the ball by the event and stays there
    // The keeper's dives, by the height they go in at: the hands start at
    // that height beside him and stretch out across (to his right: the
    // other side plays mirrored) by the reaching frame, where the dive
    // meets the ball, and stay out as he lands. The far dives reach further.
    P_DIVE_FAR_HIGH, P_DIVE_FAR_MID, P_DIVE_FAR_WAIST, P_DIVE_FAR_LOW, P_DIVE_FAR_GROUND,
    P_DIVE_NEAR_HIGH, P_DIVE_NEAR_MID, P_DIVE_NEAR_WAIST, P_DIVE_NEAR_LOW, P_DIVE_NEAR_GROUND,
    // The dives chosen by the ball's height where he meets it: aimed from
    // the point a third of the way to their meeting, so out across by then.
    P_DIVE_LATE_HIGH, P_DIVE_LATE_MID, P_DIVE_LATE_WAIST, P_DIVE_LATE_LOW, P_DIVE_LATE_GROUND,
    // The lunges and the late reaches out of a dive already going: the
    // hands at full stretch across, one point, by the height they reach at.
    P_REACH_HIGH, P_REACH_MID, P_REACH_WAIST, P_REACH_LOW, P_REACH_GROUND,
    P_FEET_DIVE,   // the dive at the feet: the hands go down and ahead to the ball on the ground
    // The keeper's standing saves, chosen by the ball's height where he
    // meets it (high to the ground, the dives' heights): the hands held in
    // front at that height through the motion. The block meets a higher
    // ball above the head (P_HANDS_HIGH) and jumps to the rest.
    P_SAVE_HIGH, P_SAVE_MID, P_SAVE_WAIST, P_SAVE_LOW, P_SAVE_GROUND,
    // The wide standing save of the upper middle band (958, after the block
    // in its list): out across as a near dive, at the height the high dives
    // had before they went in above the middle band.
    P_SAVE_WIDE_UPPER,
    // The strikes of a ball above the high-strike line (173 for the
    // reference stature): the foot at the thigh, and the skilled one higher
    // at the hip, so that the pick between them by height takes each.
    P_FOOT_THIGH, P_FOOT_HIP,
    P_COUNT
};
// The high dives (and the high lunge) go in above the middle band, where the
// high dive chooser sends them (476 to 600 for the reference stature): their
// lift adds only a few units to the height they start at.
inline constexpr int16_t kHighDive = -560;
inline constexpr int16_t kDiveStart = 80, kDiveFarReach = 400, kDiveNearReach = 250;
// The dives by height are aimed again onto the ball's line from the hands'
// point at playback frame 6 (whole frame 3): they are out across by then.
inline constexpr uint8_t kDiveReachEntry = 6, kLateDiveReachEntry = 3;
constexpr Path dive(int16_t y, int16_t out, uint8_t at = kDiveReachEntry) {
    return {MOT_JOINT_HAND, {int16_t(-kDiveStart), y, -40}, {int16_t(-out), y, -40}, 0, at};
}
// The low dive along the ground: the hands go out along the line he dives on,
// about 60 degrees off the facing, and are there by whole frame 3. Its run is
// sized from the hands at the first aim and then the aim is turned in steps of
// 1024 onto the ball's line; with the hands out along the dive that turn moves
// them across the run rather than along it, so the run sized at the first aim
// still ends on the target, and the direction, taken from frame 6, is the one
// the hands end on. Straight out to the side they swung 100 along the run and
// the dive went past the ball.
inline constexpr int16_t kLowDiveOut = 220, kLowDiveAhead = 130;
inline constexpr uint8_t kLowDiveReachEntry = 3;
constexpr Path lateLow(int16_t y) {
    return {MOT_JOINT_HAND, {int16_t(-kDiveStart), y, -40}, {int16_t(-kLowDiveOut), y, int16_t(-kLowDiveAhead)}, 0,
            kLowDiveReachEntry};
}
constexpr Path save(int16_t y) { return {MOT_JOINT_HAND, {0, y, -90}, {0, y, -90}, 0, 0}; }
constexpr Path reach(int16_t y) {
    return {MOT_JOINT_HAND, {int16_t(-kDiveFarReach), y, -40}, {int16_t(-kDiveFarReach), y, -40}, 0, 0};
}
inline constexpr Path kPaths[P_COUNT] = {
    {MOT_JOINT_FOOT, {30, -28, -70}, {30, -28, -70}, 0, 0},
    {MOT_JOINT_FOOT, {30, -150, -90}, {30, -150, -90}, 0, 0},
    {MOT_JOINT_CHEST, {0, -330, -40}, {0, -330, -40}, 0, 0},
    {MOT_JOINT_HEAD, {0, -440, -30}, {0, -440, -30}, 0, 0},
    {MOT_JOINT_HAND, {0, -300, -90}, {0, -300, -90}, 0, 0},
    {MOT_JOINT_HAND, {0, -540, -40}, {0, -540, -40}, 0, 0},
    {MOT_JOINT_HAND, {0, -40, -110}, {0, -40, -110}, 0, 0},
    {MOT_JOINT_HAND, {200, -220, -40}, {200, -220, -40}, 0, 0},
    {MOT_JOINT_FOOT, {30, -28, 20}, {30, -28, -110}, 40, 0},
    {MOT_JOINT_HAND, {0, -40, -110}, {0, -300, -80}, 0, 0},
    {MOT_JOINT_HAND, {0, -300, -80}, {0, -300, -80}, 0, 0},
    {MOT_JOINT_FOOT, {30, -40, 60}, {30, -120, -100}, 60, 0},
    {MOT_JOINT_HAND, {0, -500, 60}, {0, -480, -110}, 40, 0},
    {MOT_JOINT_HEAD, {0, -430, 10}, {0, -450, -50}, 0, 0},
    {MOT_JOINT_HAND, {60, -320, -60}, {220, -160, -40}, 30, 0},
    // The air strikes meet only balls above the air line (144 for the
    // reference stature): the lower forms just above it, the others high
    // enough that a ball 32 below their foot is still one for the lower form.
    {MOT_JOINT_FOOT, {30, -190, 20}, {30, -190, -110}, 20, 0},
    {MOT_JOINT_FOOT, {30, -150, 20}, {30, -150, -110}, 20, 0},
    // A challenging foot stretched 100 ahead (40 cm) at the event: one that
    // only reached a carried ball's 11 cm met the challenged person only when
    // the two bodies stood inside each other; at 60 cm a challenger already
    // at the ball found it behind the point and never went in.
    // The lunge reaches its end at the challenges' event, whole frame 8.
    {MOT_JOINT_FOOT, {30, -28, 0}, {30, -28, -100}, 20, 8},
    // A dive is met at whole frame 6 (the keeper is aimed at the ball 12
    // motion frames ahead). A far dive's hands get 1.6 m out across, a near
    // one's about 1 m; the hands start 0.3 m out, at the dive's height.
    dive(kHighDive, kDiveFarReach), dive(-290, kDiveFarReach), dive(-170, kDiveFarReach), dive(-90, kDiveFarReach),
    dive(-30, kDiveFarReach),
    dive(kHighDive, kDiveNearReach), dive(-290, kDiveNearReach), dive(-170, kDiveNearReach), dive(-90, kDiveNearReach),
    dive(-30, kDiveNearReach),
    dive(kHighDive, kDiveNearReach, kLateDiveReachEntry), dive(-290, kDiveNearReach, kLateDiveReachEntry),
    dive(-170, kDiveNearReach, kLateDiveReachEntry), dive(-90, kDiveNearReach, kLateDiveReachEntry),
    lateLow(-30),
    reach(kHighDive), reach(-290), reach(-170), reach(-90), reach(-30),
    // Down from the chest to the ground 0.9 m ahead by whole frame 8, where
    // the feet dive gathers the ball (frames 16 to 18).
    {MOT_JOINT_HAND, {0, -300, -80}, {0, -40, -220}, 0, 8},
    save(-420), save(-290), save(-170), save(-90), save(-30),
    dive(-420, kDiveNearReach),
    {MOT_JOINT_FOOT, {30, -190, -90}, {30, -190, -90}, 0, 0},
    {MOT_JOINT_FOOT, {30, -260, -90}, {30, -260, -90}, 0, 0},
};

struct Row {
    uint16_t first, last;  // bank ids, or kinds when extra
    bool extra;
    MotPointForm form;
    PathId path;
    uint8_t start;
    uint16_t count;  // entries; a to-event table ends on entry count - 1
};
inline constexpr MotPointForm S = MOT_POINTS_SINGLE, F = MOT_POINTS_PER_FRAME, E = MOT_POINTS_TO_EVENT,
                       W = MOT_POINTS_WINDOW, B = MOT_POINTS_FALLBACK;
inline constexpr Row kRows[] = {
    // One point for the whole motion.
    {7, 7, false, S, P_FOOT, 0, 1}, {10, 15, false, S, P_FOOT, 0, 1}, {28, 32, false, S, P_FOOT, 0, 1},
    {37, 37, false, S, P_FOOT, 0, 1}, {47, 48, false, S, P_FOOT, 0, 1}, {53, 71, false, S, P_FOOT, 0, 1},
    {73, 77, false, S, P_FOOT, 0, 1}, {79, 88, false, S, P_FOOT, 0, 1}, {90, 92, false, S, P_FOOT, 0, 1},
    {94, 102, false, S, P_FOOT, 0, 1}, {179, 181, false, S, P_FOOT, 0, 1}, {201, 204, false, S, P_FOOT, 0, 1},
    // The direct volleys (246, 250, 251 and 258) are tried for a ball above
    // the volley line at the strike (116 for the reference stature) and give
    // way to a free ball lower than their foot's point: they meet it knee
    // high. At the ground foot no ball was ever below it.
    // The strikes of a higher ball (252, its fall-back 234, and 585 which
    // the pick by height may put in either's place) meet it at the thigh
    // and the hip.
    {206, 233, false, S, P_FOOT, 0, 1}, {234, 234, false, S, P_FOOT_THIGH, 0, 1}, {235, 245, false, S, P_FOOT, 0, 1},
    {246, 246, false, S, P_FOOT_HIGH, 0, 1}, {247, 249, false, S, P_FOOT, 0, 1},
    {250, 251, false, S, P_FOOT_HIGH, 0, 1}, {252, 252, false, S, P_FOOT_THIGH, 0, 1},
    {253, 257, false, S, P_FOOT, 0, 1}, {258, 258, false, S, P_FOOT_HIGH, 0, 1},
    {259, 263, false, S, P_FOOT, 0, 1}, {271, 273, false, S, P_FOOT, 0, 1}, {304, 305, false, S, P_CHEST, 0, 1},
    {311, 311, false, S, P_CHEST, 0, 1}, {360, 360, false, S, P_FOOT, 0, 1}, {362, 362, false, S, P_FOOT, 0, 1},
    {371, 372, false, S, P_FOOT, 0, 1}, {374, 376, false, S, P_FOOT, 0, 1}, {394, 399, false, S, P_FOOT_HIGH, 0, 1},
    {437, 438, false, S, P_FOOT, 0, 1}, {442, 446, false, S, P_FOOT, 0, 1}, {449, 454, false, S, P_FOOT, 0, 1},
    // 455 and 456 take over the chest receive 882 at its frame for a
    // receiver on the run: the same ball at the chest.
    {455, 456, false, S, P_CHEST, 0, 1},
    // The high control receive meets the ball at the head (877, and 886 for one
    // dropping above it); 457, for one below it, at the chest.
    {457, 457, false, S, P_CHEST, 0, 1}, {458, 460, false, S, P_FOOT, 0, 1},
    {463, 464, false, S, P_FOOT, 0, 1}, {475, 476, false, S, P_FOOT_HIGH, 0, 1}, {480, 480, false, S, P_FOOT_HIGH, 0, 1},
    {482, 483, false, S, P_FOOT_HIGH, 0, 1}, {485, 486, false, S, P_FOOT_HIGH, 0, 1},
    {490, 490, false, S, P_FOOT_HIGH, 0, 1}, {492, 497, false, S, P_FOOT_HIGH, 0, 1}, {502, 502, false, S, P_FOOT, 0, 1},
    {507, 507, false, S, P_FOOT, 0, 1}, {511, 511, false, S, P_FOOT, 0, 1}, {515, 517, false, S, P_FOOT, 0, 1},
    {543, 553, false, S, P_FOOT, 0, 1}, {563, 567, false, S, P_FOOT, 0, 1}, {577, 578, false, S, P_FOOT, 0, 1},
    {580, 584, false, S, P_FOOT, 0, 1}, {585, 585, false, S, P_FOOT_HIP, 0, 1},
    {586, 587, false, S, P_FOOT, 0, 1}, {608, 612, false, S, P_HANDS, 0, 1}, {614, 617, false, S, P_HANDS, 0, 1},
    // The lunges and the late reaches, high to low; the landings after the
    // lunges (984, 986, 989, 991, 995) keep their lunge's point.
    {618, 618, false, S, P_REACH_HIGH, 0, 1}, {619, 619, false, S, P_REACH_MID, 0, 1},
    {626, 626, false, S, P_REACH_WAIST, 0, 1}, {623, 623, false, S, P_REACH_LOW, 0, 1},
    {622, 622, false, S, P_REACH_GROUND, 0, 1},
    {621, 621, false, S, P_REACH_HIGH, 0, 1}, {620, 620, false, S, P_REACH_MID, 0, 1},
    {627, 627, false, S, P_REACH_WAIST, 0, 1}, {624, 624, false, S, P_REACH_LOW, 0, 1},
    {625, 625, false, S, P_REACH_GROUND, 0, 1},
    {644, 644, false, S, P_HANDS_HIGH, 0, 1}, {683, 688, false, S, P_FOOT, 0, 1},
    // The overhead kicks meet the ball with the foot in the air (the jump
    // makes up the height); the other-foot volley 691 at the foot as 248.
    {689, 690, false, S, P_FOOT_HIGH, 0, 1}, {691, 691, false, S, P_FOOT, 0, 1},
    // The chip 223 is the strike of a ball above the high-strike line (173
    // for the reference stature) near the goal or the keeper, or asked for
    // as a chip, and strikes no ball more than 120 above its foot's point:
    // at the ground foot every ball it was chosen for lay above that and
    // the chip never came. It meets the ball knee high, as the volleys do
    // (this later row takes it out of the ground strikes' range above).
    {223, 223, false, S, P_FOOT_HIGH, 0, 1},
    {713, 713, false, S, P_DIVE, 0, 1},
    {726, 726, false, S, P_DIVE, 0, 1}, {737, 739, false, S, P_DIVE, 0, 1}, {741, 746, false, S, P_DIVE, 0, 1},
    {773, 776, false, S, P_FOOT, 0, 1}, {778, 789, false, S, P_FOOT, 0, 1}, {791, 794, false, S, P_FOOT, 0, 1},
    {796, 818, false, S, P_FOOT, 0, 1}, {820, 821, false, S, P_FOOT, 0, 1}, {823, 826, false, S, P_FOOT, 0, 1},
    // The control receive is chosen by the contact height nearest the
    // ball's: the middle group (835, 840, 841, 864) meets it knee high, the
    // chest group (882) at the chest, above the ground touch 799's foot and
    // below the head's 877. With the foot's point a ball 0.6 to 1.2 m up (a
    // throw-in's at the receiver) was met by a middle motion whose foot lay
    // more than the touch's reach below it, and never touched. A receiver
    // on the run has 835 and 864 restarted at the same frame as 839, and 841
    // as 845: the same receive, so they meet the ball as knee high.
    {828, 834, false, S, P_FOOT, 0, 1}, {835, 835, false, S, P_FOOT_HIGH, 0, 1}, {836, 838, false, S, P_FOOT, 0, 1},
    {839, 839, false, S, P_FOOT_HIGH, 0, 1}, {840, 841, false, S, P_FOOT_HIGH, 0, 1}, {842, 844, false, S, P_FOOT, 0, 1},
    {845, 845, false, S, P_FOOT_HIGH, 0, 1}, {846, 862, false, S, P_FOOT, 0, 1},
    // The receive on the run 863 takes a ball higher than 933's hands (more
    // than 32 above them, and no more than 48 above its own point), inside
    // the running receives' band (176 to 496 up) and within 128 of its
    // point: at the chest. At the foot no ball of that band was ever within
    // its reach and it never started.
    {863, 863, false, S, P_CHEST, 0, 1},
    {864, 864, false, S, P_FOOT_HIGH, 0, 1}, {865, 867, false, S, P_FOOT, 0, 1},
    // The chest group's other receives: 868 turning, 869 taking 882's place
    // when the run comes across the ball's line.
    {868, 869, false, S, P_CHEST, 0, 1}, {870, 876, false, S, P_FOOT, 0, 1},
    {877, 877, false, S, P_HEAD, 0, 1}, {878, 881, false, S, P_FOOT, 0, 1}, {882, 882, false, S, P_CHEST, 0, 1},
    {883, 885, false, S, P_FOOT, 0, 1}, {886, 886, false, S, P_HEAD, 0, 1},
    {887, 892, false, S, P_FOOT, 0, 1}, {896, 896, false, S, P_FOOT, 0, 1}, {902, 907, false, S, P_FOOT, 0, 1},
    {933, 934, false, S, P_HANDS, 0, 1}, {936, 937, false, S, P_HANDS, 0, 1}, {944, 947, false, S, P_HANDS, 0, 1},
    {979, 980, false, S, P_HANDS, 0, 1}, {984, 984, false, S, P_REACH_HIGH, 0, 1},
    {986, 986, false, S, P_REACH_MID, 0, 1}, {989, 989, false, S, P_REACH_GROUND, 0, 1},
    {991, 991, false, S, P_REACH_LOW, 0, 1}, {995, 995, false, S, P_REACH_WAIST, 0, 1},
    {0, 2, true, S, P_FOOT, 0, 1}, {6, 8, true, S, P_FOOT, 0, 1}, {12, 13, true, S, P_FOOT, 0, 1},
    {17, 18, true, S, P_FOOT, 0, 1}, {20, 20, true, S, P_FOOT, 0, 1}, {22, 25, true, S, P_FOOT, 0, 1},
    {28, 29, true, S, P_FOOT, 0, 1}, {32, 32, true, S, P_HANDS, 0, 1}, {64, 64, true, S, P_HANDS, 0, 1},
    {68, 68, true, S, P_FOOT, 0, 1},
    // One point per whole frame of the motion.
    {89, 89, false, F, P_DRIBBLE, 0, 24}, {93, 93, false, F, P_DRIBBLE, 0, 24}, {306, 307, false, F, P_CHEST, 0, 20},
    {344, 344, false, F, P_GATHER, 0, 30}, {351, 352, false, F, P_GATHER, 0, 30}, {354, 354, false, F, P_GATHER, 0, 30},
    // The save motions, by the height each is chosen for (the pickers' lists
    // run high to the ground): the block and its reaching and running forms
    // above the head; the catches on the run 346, 347, 350, 349, 348, 345; the
    // standing saves 948/949, 950/951, 956/957, 954/955, 952/953 (near and far
    // pairs); and the wide ones 958, 959, 962, 961, 960 reaching out across
    // at the height as a near dive does by the contact frame.
    {353, 353, false, F, P_HANDS_HIGH, 0, 30}, {941, 941, false, F, P_HANDS_HIGH, 0, 30},
    {346, 346, false, F, P_HANDS_HIGH, 0, 30}, {347, 347, false, F, P_SAVE_HIGH, 0, 30},
    {350, 350, false, F, P_SAVE_MID, 0, 30}, {349, 349, false, F, P_SAVE_WAIST, 0, 30},
    {348, 348, false, F, P_SAVE_LOW, 0, 30}, {345, 345, false, F, P_SAVE_GROUND, 0, 30},
    {948, 949, false, F, P_SAVE_HIGH, 0, 30}, {950, 951, false, F, P_SAVE_MID, 0, 30},
    {956, 957, false, F, P_SAVE_WAIST, 0, 30}, {954, 955, false, F, P_SAVE_LOW, 0, 30},
    {952, 953, false, F, P_SAVE_GROUND, 0, 30},
    {958, 958, false, F, P_SAVE_WIDE_UPPER, 0, 30}, {959, 959, false, F, P_DIVE_NEAR_MID, 0, 30},
    {962, 962, false, F, P_DIVE_NEAR_WAIST, 0, 30}, {961, 961, false, F, P_DIVE_NEAR_LOW, 0, 30},
    {960, 960, false, F, P_DIVE_NEAR_GROUND, 0, 30},
    {434, 434, false, F, P_DRIBBLE, 0, 24}, {439, 439, false, F, P_DRIBBLE, 0, 24},
    {441, 441, false, F, P_DRIBBLE, 0, 24}, {448, 448, false, F, P_LUNGE, 0, 24}, {500, 501, false, F, P_DRIBBLE, 0, 24},
    {556, 556, false, F, P_LUNGE, 0, 24}, {601, 603, false, F, P_GATHER, 0, 24}, {629, 629, false, F, P_HOLD, 0, 30},
    {635, 635, false, F, P_FEET_DIVE, 0, 30}, {637, 637, false, F, P_FEET_DIVE, 0, 30},
    {638, 638, false, F, P_HOLD, 0, 30}, {656, 659, false, F, P_HOLD, 0, 30},
    {750, 750, false, F, P_LUNGE, 0, 24}, {759, 759, false, F, P_DRIBBLE, 0, 24}, {765, 765, false, F, P_LUNGE, 0, 24},
    {768, 769, false, F, P_LUNGE, 0, 24}, {927, 928, false, F, P_LUNGE, 0, 24}, {939, 940, false, F, P_THROW, 0, 30},
    {942, 943, false, F, P_THROW, 0, 30},
    // The dives, by the height each goes in at.
    {963, 963, false, F, P_DIVE_LATE_HIGH, 0, 30}, {965, 965, false, F, P_DIVE_LATE_MID, 0, 30},
    {975, 975, false, F, P_DIVE_LATE_WAIST, 0, 30}, {971, 971, false, F, P_DIVE_LATE_LOW, 0, 30},
    {969, 969, false, F, P_DIVE_LATE_GROUND, 0, 30},
    {964, 964, false, F, P_DIVE_FAR_HIGH, 0, 30},
    {966, 966, false, F, P_DIVE_FAR_MID, 0, 30}, {967, 967, false, F, P_DIVE_NEAR_MID, 0, 30},
    {968, 968, false, F, P_DIVE_NEAR_HIGH, 0, 30},
    {970, 970, false, F, P_DIVE_FAR_GROUND, 0, 30},
    {972, 972, false, F, P_DIVE_FAR_LOW, 0, 30}, {973, 973, false, F, P_DIVE_NEAR_LOW, 0, 30},
    {974, 974, false, F, P_DIVE_NEAR_GROUND, 0, 30},
    {976, 976, false, F, P_DIVE_FAR_WAIST, 0, 30}, {977, 977, false, F, P_DIVE_NEAR_WAIST, 0, 30},
    {981, 981, false, F, P_THROW, 0, 30},
    {69, 69, true, F, P_HOLD, 0, 30}, {71, 72, true, F, P_HOLD, 0, 30}, {75, 76, true, F, P_HOLD, 0, 30},
    // Up to the event frame.
    {70, 70, true, E, P_THROW, 0, 13}, {73, 74, true, E, P_THROW, 0, 13},
    // A window of frames.
    {112, 117, false, W, P_HEAD_RUN, 0, 6}, {461, 461, false, W, P_DRIBBLE, 0, 9}, {729, 729, false, W, P_DIVE_RUN, 0, 14},
    {760, 760, false, W, P_DIVE_RUN, 0, 15}, {733, 735, false, W, P_DRIBBLE, 0, 17}, {753, 753, false, W, P_DRIBBLE, 0, 19},
    {639, 639, false, W, P_GATHER, 0, 20}, {730, 730, false, W, P_DIVE_RUN, 0, 20}, {26, 26, true, W, P_DRIBBLE, 0, 21},
    {641, 642, false, W, P_DROP_KICK, 0, 27}, {607, 607, false, W, P_GATHER, 0, 31}, {640, 640, false, W, P_DROP_KICK, 0, 35},
    {998, 998, false, W, P_DROP_KICK, 0, 35}, {27, 27, true, W, P_DRIBBLE, 0, 38}, {606, 606, false, W, P_GATHER, 0, 40},
    {999, 999, false, W, P_DROP_KICK, 0, 43}, {5, 5, true, W, P_THROW, 0, 54},
    {72, 72, false, W, P_DRIBBLE, 3, 3}, {157, 159, false, W, P_STRIKE_AIR, 3, 3}, {160, 162, false, W, P_STRIKE_LOW, 3, 3},
    {164, 172, false, W, P_STRIKE_AIR, 3, 3}, {173, 175, false, W, P_STRIKE_LOW, 3, 3},
    {176, 178, false, W, P_STRIKE_AIR, 3, 3},
    {465, 465, false, W, P_DRIBBLE, 3, 3}, {561, 561, false, W, P_DRIBBLE, 3, 3}, {572, 576, false, W, P_DRIBBLE, 3, 3},
    {740, 740, false, W, P_DIVE_RUN, 3, 3}, {752, 752, false, W, P_DIVE_RUN, 3, 3}, {756, 756, false, W, P_DIVE_RUN, 3, 4},
    {757, 757, false, W, P_DIVE_RUN, 3, 5}, {725, 725, false, W, P_DIVE_RUN, 3, 10}, {133, 135, false, W, P_HEAD_RUN, 4, 2},
    {8, 8, false, W, P_DRIBBLE, 5, 3}, {118, 118, false, W, P_HEAD_RUN, 6, 3}, {121, 123, false, W, P_HEAD_RUN, 6, 3},
    {125, 125, false, W, P_HEAD_RUN, 6, 3}, {129, 130, false, W, P_HEAD_RUN, 6, 3}, {137, 137, false, W, P_HEAD_RUN, 6, 3},
    {139, 152, false, W, P_HEAD_RUN, 6, 3}, {470, 470, false, W, P_HEAD_RUN, 6, 3}, {570, 571, false, W, P_HEAD_RUN, 6, 3},
    {613, 613, false, W, P_HEAD_RUN, 6, 3}, {754, 755, false, W, P_DIVE_RUN, 6, 5}, {762, 762, false, W, P_DIVE_RUN, 6, 5},
    {731, 732, false, W, P_DIVE_RUN, 7, 2}, {728, 728, false, W, P_DIVE_RUN, 7, 12}, {712, 712, false, W, P_DIVE_RUN, 8, 3},
    // Frames 6-8, else the first entry.
    {119, 120, false, B, P_HEAD_RUN, 6, 3}, {124, 124, false, B, P_HEAD_RUN, 6, 3}, {131, 131, false, B, P_HEAD_RUN, 6, 3},
    {136, 136, false, B, P_HEAD_RUN, 6, 3}, {138, 138, false, B, P_HEAD_RUN, 6, 3},
};
inline constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);

// Motions that play from one point share it.
struct Shared {
    uint16_t id, same;
};
inline constexpr Shared kShared[] = {{375, 374}, {463, 374}, {984, 618}, {986, 619}, {989, 622},
                              {991, 623}, {995, 626}, {858, 851}, {860, 855}};

constexpr int sharedOf(int id) {
    for (const Shared& s : kShared)
        if (s.id == id) return s.same;
    return id;
}

// The point of entry e of n on path p for motion (or kind) id: the path's
// run, with a small per-motion spread so neighbouring motions differ.
constexpr std::array<int16_t, 3> pointOf(PathId p, int id, int e, int n) {
    const Path& path = kPaths[p];
    const int key = sharedOf(id);
    const int ahead = ((key * 7) % 5 - 2) * 4;
    const int across = ((key * 3) % 3 - 1) * 4;
    int num = n > 1 ? e : 0, den = n > 1 ? n - 1 : 1;
    if (path.reach && n > path.reach) {
        num = e < path.reach ? e : path.reach;
        den = path.reach;
    }
    std::array<int16_t, 3> out{};
    for (int c = 0; c < 3; c++) out[std::size_t(c)] = int16_t(path.from[c] + (path.to[c] - path.from[c]) * num / den);
    out[1] = int16_t(out[1] - path.lift * 4 * num * (den - num) / (den * den));
    out[0] = int16_t(out[0] + across);
    out[2] = int16_t(out[2] + ahead);
    return out;
}

constexpr int totalEntries() {
    int n = 0;
    for (const Row& r : kRows) n += (r.last - r.first + 1) * r.count;
    return n;
}
inline constexpr int kEntries = totalEntries();

struct Slot {
    int32_t row = -1;  // -1: no table
    uint32_t at = 0;   // first entry
};
struct Tables {
    int16_t points[kEntries][3]{};
    Slot bank[MOT_POINT_BANK_LAST + 1]{};
    Slot extra[MOT_KINDS]{};
};

constexpr Tables build() {
    Tables t{};
    uint32_t at = 0;
    for (int r = 0; r < kRowCount; r++) {
        const Row& row = kRows[r];
        for (int id = row.first; id <= row.last; id++) {
            Slot& s = row.extra ? t.extra[id] : t.bank[id];
            s.row = r;
            s.at = at;
            for (int e = 0; e < row.count; e++) {
                const auto p = pointOf(row.path, row.extra ? 2000 + id : id, e, row.count);
                for (int c = 0; c < 3; c++) t.points[at][c] = p[std::size_t(c)];
                at++;
            }
        }
    }
    return t;
}
inline constexpr Tables kTables = build();

inline MotPointTable tableOf(const Slot& s) {
    if (s.row < 0) return MotPointTable{MOT_POINTS_NONE, 0, 0, 0, 1, &MOT_POINT_DEFAULT};
    const Row& r = kRows[s.row];
    return MotPointTable{r.form, uint8_t(kPaths[r.path].joint), r.start,
                         uint8_t(r.form == MOT_POINTS_TO_EVENT ? r.count - 1 : 0), r.count, &kTables.points[s.at]};
}

}  // namespace motpoints

// The table of a bank motion (7..999) or, for kind >= 0, of an extra motion
// kind; form MOT_POINTS_NONE when it has none.
inline MotPointTable motPointTableOf(int motionId, int kind) {
    if (kind >= 0) return motpoints::tableOf(kind < MOT_KINDS ? motpoints::kTables.extra[kind] : motpoints::Slot{});
    if (motionId < MOT_POINT_BANK_FIRST || motionId > MOT_POINT_BANK_LAST) return motpoints::tableOf(motpoints::Slot{});
    return motpoints::tableOf(motpoints::kTables.bank[motionId]);
}

// The entry a table gives a whole frame (clamped to the table).
inline int motPointEntry(const MotPointTable& t, uint32_t frame, int eventFrame) {
    uint32_t e = 0;
    switch (t.form) {
    case MOT_POINTS_PER_FRAME: e = frame; break;
    case MOT_POINTS_TO_EVENT: e = frame < uint32_t(eventFrame) ? frame : uint32_t(eventFrame); break;
    case MOT_POINTS_WINDOW: e = frame < t.start ? 0 : frame - t.start; break;
    case MOT_POINTS_FALLBACK: e = frame >= 6 && frame <= 8 ? frame - 6 : 0; break;
    default: break;
    }
    // A frame past the table (a longer motion, another set's event frame)
    // holds the last entry rather than reading beyond it.
    return int(e < t.count ? e : t.count - 1u);
}

