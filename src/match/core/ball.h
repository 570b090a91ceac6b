// The match's one ball: its whole state in one static record behind a
// pointer that never changes, the one-step integrator that moves it through
// its five states, the kicks that launch it and the predicted path.
#pragma once
#include <cstdint>

struct ObjModel;

constexpr int BALL_PREDICT_STEPS = 224;  // 224 steps: ~3.7 s ahead at 60 fps
constexpr int BALL_TOUCH_HISTORY = 10;
constexpr int32_t BALL_POINT_NONE = 32767;  // a landing point that is not known

enum : uint8_t {
    BALL_STOPPED = 0,
    BALL_FLIGHT = 1,
    BALL_ROLLING = 2,
    BALL_HELD = 3,
    BALL_RELEASED = 4,  // decide flight or rolling next step
};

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
    uint8_t kickCode;          // 0..31 or 255, from the kick motion
    // Where and when a person meets the ball, left by the meet-point search
    // for the run toward it and the callers (kept apart from the prediction
    // scratch, which every path prediction overwrites).
    int32_t meetSteps;         // the path entry under test
    uint8_t meetFrames;        // frames to the meet point
    int32_t meetHeight;        // y of the first reachable entry, 0 none
    float meetX, meetY, meetZ;
    uint8_t deflectLock;       // while set no runner deflects the ball
    uint8_t keeperSaveFlag;    // how the defending keeper means to take the ball: 0 none, 1..3
    // Where the keeper stood, wide of his goal, when he let a ball from the
    // other side run out past it (whole pitch units).
    int16_t keeperPosX, keeperPosZ;
};

extern BallRecord* const mtBall;

// Match values the frame-rate set-up gives the ball (the same at every rate).
extern float ballDragDivisor;      // air drag: 4551266.0
extern float ballSpinLiftDivisor;  // spin lift in flight: 1400000.0
extern float ballFrictionBase;     // rolling friction on 100 % grass: 160.0

// Stores the flag (0 or 1) in byte 0 of the ball's model object; returns the record.
BallRecord* ballSetActive(int flag);
// The record, the ownership words and the play case back to a fresh start
// (program start and tests); the render objects are forgotten.
void ballStateReset();

// At match and scene start: at rest on the centre spot, drawn, the path filled.
void ballReset();
// At rest on the ground at (x, z), no spin or curve.
void ballPlace(float x, float z);
// One step of one ball state (the live fields or the prediction scratch);
// predicting = 1 leaves match variables and drawing alone; step 0 means 1.0.
void ballIntegrate(int32_t* speed, int predicting, uint8_t* state, float* vy, float* x, float* y, float* z,
                   uint16_t* dir, int32_t* spin, uint16_t* curveCounter, uint8_t* curveSide, float step);
void ballKick(uint32_t person, uint32_t direction, int32_t speed, int32_t lift, int keepHistory);
// spin = signedSpeed / 4 (a negative speed kicks with backspin), no curve.
void ballKickWithCurve(uint32_t person, uint32_t direction, int32_t signedSpeed, int32_t lift);
void ballSetSpinFromKickMotion(uint32_t person);
// Turns the ball model by rate / 10240 radians about the axis the two angles give.
void ballSetModelSpin(ObjModel* model, int32_t tilt, int32_t heading, int32_t rate);

// Prediction: the path of up to 224 steps, one long scratch step and the search.
int ballPredictPath(int n);
void ballPredictStep(int n);
// Steps until the ball comes down to the height (0: touches the ground) by
// mode; the ball's state there is left in the scratch state.
int ballFindFrameWhen(float height, int mode);
// Usable path entries at the present frame step (at most 224).
int ballPathLength();
// A path entry index clamped to the usable path (0 when it is empty).
int ballPathIndex(int k);

// A ground ball: lower than 160 and hardly moving up or down (vertical speed
// under 3760 either way). ballOnGround reads the height at the predicted
// path's first entry, ballOnGroundNow the ball's position now; the two differ
// until the path is predicted afresh.
bool ballOnGround();
bool ballOnGroundNow();
