// The match's one ball: its whole state in one static record behind a
// pointer that never changes.
#pragma once
#include <cstdint>

struct ObjModel;

constexpr int BALL_PREDICT_STEPS = 224;
constexpr int BALL_TOUCH_HISTORY = 10;

struct BallRecord {
    ObjModel* model;           // the ball's render object; its byte 0 is the active flag
    uint32_t word1;
    ObjModel* shadow;          // drawn under the ball
    uint8_t drawFlag;
    uint8_t secondFlag;
    float pos[3];
    float prevPos[3];
    float vertAux0;
    float vertSpeed;           // 1/256 unit per step, positive downwards
    float vertAux1;
    int32_t speed;             // 1/256 unit per step
    uint16_t dir, prevDir, goalwardAngle;
    uint8_t state;             // 0 stopped, 1 flight, 2 rolling, 3 held, 4 released
    uint8_t prevState;
    uint8_t byte2;
    uint8_t reachCountdown;
    uint8_t holdSmoothing;     // 0..32
    uint8_t contactCountdown;
    uint16_t curveCounter;     // 0 no curve
    uint8_t curveSide;
    uint16_t possessionCountdown;
    int32_t spin;              // + topspin, - backspin
    uint16_t touchKind;                        // current
    uint16_t prevTouchKinds[BALL_TOUCH_HISTORY];  // newest first, 255 empty
    uint32_t touchDuration;
    uint32_t prevTouchDurations[BALL_TOUCH_HISTORY];
    uint8_t kindHistory[BALL_TOUCH_HISTORY];
    uint8_t toucherHistory[BALL_TOUCH_HISTORY];
    float rollFriction;        // divisor, set once per match
    int32_t predSpeed[BALL_PREDICT_STEPS];
    float predX[BALL_PREDICT_STEPS], predY[BALL_PREDICT_STEPS], predZ[BALL_PREDICT_STEPS];
    uint16_t predDir[BALL_PREDICT_STEPS];
    int32_t predVertSpeed[BALL_PREDICT_STEPS];
    struct {
        int32_t spin, speed;
        float vertSpeed;
        uint16_t curveCounter;
        uint8_t curveSide, state;
        uint16_t dir;
        float x, y, z;
    } scratch;
    float goalLinePoint[3];
    uint8_t overLine;
};

extern BallRecord* const mtBall;

// Stores the flag (0 or 1) in byte 0 of the ball's model object; returns the record.
BallRecord* ballSetActive(int flag);
void ballReset();  // back to a fresh start (tests)
