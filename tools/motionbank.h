// The generated motion bank: one row per motion family gives every id of
// the bank (0..1481) and every extra motion kind its frames, loop and play
// section, event and get-up frames, follow-on, nominal speed, kind byte and
// poses; the frame-point tables of the match say where the striking joint
// meets the ball, and the poses are solved onto them.
#pragma once
#include <cstdint>

enum MotionFamily : uint8_t {
    FAM_STAND, FAM_WALK, FAM_JOG, FAM_RUN, FAM_SPRINT, FAM_TURN, FAM_TRAP, FAM_PASS, FAM_SHOT, FAM_VOLLEY,
    FAM_HEADER, FAM_SLIDE, FAM_TACKLE, FAM_STAGGER, FAM_FALL, FAM_GETUP, FAM_KEEPER_STANCE, FAM_DIVE,
    FAM_CATCH, FAM_PARRY, FAM_THROW, FAM_HAND_KICK, FAM_THROW_IN, FAM_CELEBRATE, FAM_SCENE,
    FAM_CARD,  // the referee's card held up high at the event frame
    FAM_COUNT
};

// The shape of a motion's movement table (the per-frame direction against
// the body and the share of the reference speed).
enum MotionMoveShape : uint8_t {
    MOVE_FAMILY,    // the family's: a cycle moves at its whole speed, the rest slow to a stand by half way
    MOVE_ALONG,     // the whole speed every frame, at moveDir against the facing
    MOVE_BRAKE,     // along the facing, from the whole speed down to a stand at the end (the stop turn)
    MOVE_STOP_OUT,  // the whole speed at moveDir through the play section, then down to a stand at the end
    MOVE_TURN_OUT,  // from behind the body round its right to ahead, as the body turns out of the backward walk
    MOVE_CONTACT,   // along the facing at the whole speed up to the event, then down to a stand at the end
    MOVE_SWEEP,     // the whole speed, the direction turning from moveDir by moveSweep over frames moveFrom..moveTo
    MOVE_HALT,      // at moveDir, the whole speed down to a stand over frames moveFrom..moveTo, then still
    MOVE_GO,        // at moveDir, from a stand up to the whole speed over frames moveFrom..moveTo, then whole
    MOVE_TURN_BACK, // at moveDir braking to a stand over the first half of moveFrom..moveTo, then along the
                    // facing up to the whole speed over its second half
    MOVE_RISE,      // at moveDir, from half the whole speed (a walk into a jog) up to the whole by half way
};

// What one motion carries (header fields in their own units).
struct MotionPlan {
    MotionFamily family;
    int frames;          // length in motion frames (60 a second)
    bool loop;
    int sectionStart, sectionEnd;  // frames (even); end 0: the length
    int eventFrame;      // whole frames (x 2 motion frames)
    int endFrame;        // whole frames: the get-up frame of a fall, the end of a kick's follow-through
    int followId, followPos;
    int speedWord;       // speed units: runSpeed / 256 pitch units a frame
    int kindByte;        // header byte 13: class x 2, bit 0 the mirrored variant
    int pointId;         // the frame-point table: the bank id, or -1
    int pointKind;       // the extra kind whose table it uses, or -1
    MotionMoveShape move;
    uint8_t moveDir;     // MOVE_ALONG: the direction against the facing, 1/256 turn
    int moveSweep;       // MOVE_SWEEP: the turn of the direction, 1/256 turn, signed (as the angle grows)
    int moveFrom, moveTo;  // MOVE_SWEEP, MOVE_HALT: the frames the turn or the slowing runs over
    uint8_t moveShare = 255;  // MOVE_STOP_OUT: the share of the reference speed the whole speed is (255 all of it)
    // A keeper's save by the ball's passing side and height: the lateral
    // class (0..14) and height class (0..22) of the save table's cells it
    // serves, at their middle; -1 for any other motion.
    int saveAcross = -1, saveHigh = -1;
};

constexpr int MOTION_BANK_IDS = 1482;  // 0..1433 bank motions, 1434..1481 scene aliases
MotionPlan motionBankPlan(int id);
MotionPlan motionKindPlan(int kind);
// The kind's motion as the extra set at that position (84..105) carries it:
// the spot-kick sets' run-ups are sized to carry the taker to the ball.
MotionPlan motionKindPlanInSet(int kind, int position);

// The scene motions (numbers 0..776) that the scene-motion files carry: a
// motion's frames, event, play section and follow-on. The foul cut-scenes'
// parts have their families; every other scene motion is the stand held
// still, long enough for the frames its scene names of it. A follow-on into
// another scene motion (followScene >= 0) is an alias id, which depends on
// the file: it takes the scene motion's place there, or followId when the
// file lacks it.
struct SceneMotionPlan {
    MotionPlan plan;
    int followScene;  // -1: none, plan.followId is a bank motion
};
constexpr int MOTION_SCENE_LAST = 776;
SceneMotionPlan motionScenePlan(int number);
// The farthest frame of scene motion `number` that a celebration playing it
// (through the alias sets the goal scene loads) waits for or jumps to; 0 when
// none does.
int motionSceneReach(int number);
