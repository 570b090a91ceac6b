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
    FAM_CATCH, FAM_PARRY, FAM_THROW, FAM_HAND_KICK, FAM_THROW_IN, FAM_CELEBRATE, FAM_SCENE, FAM_COUNT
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
};

constexpr int MOTION_BANK_IDS = 1482;  // 0..1433 bank motions, 1434..1481 scene aliases
MotionPlan motionBankPlan(int id);
MotionPlan motionKindPlan(int kind);
