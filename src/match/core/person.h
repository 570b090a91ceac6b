// The 23 persons of a match: 0 the referee, 1..11 pitch group 0, 12..22
// pitch group 1, persons 1 and 12 the goalkeepers. Group 0 attacks towards +x;
// a person's team is its pitch side (group) XOR the period's end-swap bit.
#pragma once
#include <cstdint>

#include "match/core/pitch.h"

struct MotionCtrl;  // the person's motion controller (runtime motion playback)

// resumeState when no action state waits to be resumed.
constexpr uint8_t MT_RESUME_NONE = 255;

struct PersonRecord {
    uint8_t index;            // own number 0..22, set once at boot
    MotionCtrl* motion;       // controller i of the pool; holds the engine object and the in-play byte
    uint8_t formationPos;     // position code from the team's formation
    uint8_t squadSlot;        // 0..31, selects the SquadParamRecord
    uint8_t team;             // 0/1: group XOR end-swap bit
    uint8_t side;             // the pitch group 0/1: 0 attacks toward +x
    uint8_t actionState;      // 255 none
    uint16_t actionStep;
    uint8_t resumeState;       // state to resume, MT_RESUME_NONE none
    int32_t runSpeed;         // units per frame x the frame-rate factor
    int32_t motionSpeed;      // the speed the playing motion moves the person at
    uint8_t controlByte;      // 0 a controller drives, 1 selected, 2 none
    uint16_t facing;
    uint16_t moveDir;         // direction of travel for mtPersonApplyVelocity
    uint16_t refDir;          // the heading approach and pass angles are measured against; 0 for group 0, 32768 for group 1 at match start
    uint16_t storedAngles[3];
    uint16_t turnRate;
    uint8_t controllerSlot;   // 0..7, 8 or more none
    union {
        uint8_t targetPerson;     // 255 none
        uint8_t challengeOpp;     // the close-down: whether the opponent is to be challenged
        uint8_t gkBallTouched;    // a keeper's dive: 1 once committed
    };
    union {
        uint8_t kickPower;         // the kick power gauge 0..128
        uint8_t gkQuickStart;      // a keeper's dive: the part-way start
    };
    uint8_t kickLift, kickSpin;
    uint8_t tiredness;        // x 12 off the speed caps and reach distances
    // The target point: where the action states run him and where the AI's
    // last move step (after its clamps) sent him; the pace, run-mode, threat
    // and marking routines read it as his destination.
    float targetX, targetZ;
    uint32_t setPieceStyle;   // 0..8
    uint32_t setPieceVariant; // 0, 1 or 2
    uint32_t kickWord;
    uint32_t restartFacing;
    uint32_t kickWord2;
    uint32_t commandWord;     // pad buttons this frame
    uint32_t heldWord;        // buttons held
    float pos[3];             // x, y, z
    float vel[2];             // x and z applied this frame
    uint16_t stickStrength, stickAngle;
    uint8_t stickByte;
    uint16_t angleTo[MT_PERSONS];
    uint32_t distTo[MT_PERSONS];   // squared distances
    uint8_t nearest[2][11];        // each side's persons by distance
    uint8_t attentionTarget;
    // The set-up's man-marking target (an opponent, 0 none) and its
    // companion byte; the change of ends moves the target to the other group.
    uint8_t linkPerson;
    uint8_t linkByte;
    uint32_t partner;              // a scene's paired person (the consoling team-mate), 0 none
    uint8_t aiRole[2];
    uint8_t behaviour;             // 1..57, written through aiSetBehaviour
    uint8_t behaviourSub;          // the behaviour's sub-state
    uint8_t fieldZone;             // 0..5, where the play stands for the person (each frame)
    uint16_t plan;                 // the ball holder's plan 0..18
    uint8_t formationBytes[10];
    uint32_t flagWord;             // bit 0 set when a behaviour is given
    uint32_t spareWord;            // cleared when the objects are bound
    uint8_t receiveFlag;           // pass flag: cleared for every player as a restart is set up
    // Ball geometry (refreshed by the person step) and the fields the action
    // states and the team AI keep for meeting the ball.
    uint16_t angleToBall;
    uint32_t distSqToBall;         // on the pitch plane
    uint32_t ballDist;             // plain distance to the ball
    // How the ball's contact tests treat the person: 0 normal (none), 1..8 (2
    // moving to a position, 3 lying, falling, staggering or striking), 255 out of play.
    uint8_t touchMode;
    uint16_t delay;                // steps of a reaction delay; 0 or 32767 none
    uint8_t tackle[2];             // the two tackle values of the latest challenge
    uint8_t markTarget;            // the opponent the person marks, 0 none
    uint16_t waitWord;
    // Kept by the action states and the team AI; the referee reads them.
    uint16_t aimDir;               // aiming direction
    uint16_t wantDir;            // wanted running direction
    uint16_t tackleWord;           // 0 for a tackle that takes only the man
    uint8_t paceRate;             // second tiredness byte (129 at reset)
    uint16_t netWordA;             // the person's words the foul packet carries
    uint8_t netByteB, netByteC;
    uint16_t netWordD, netWordE;
    // Movement constants the match set-up derives from the player's abilities;
    // the first tiredness byte is tiredness, the second paceRate.
    uint16_t stepWord;             // the squad's step word
    int32_t moveB, moveC;          // turn and reaction words (the run word is kickBoost)
    uint8_t moveD, moveF;          // two rescaled ability bytes (byte G is aiSkill)
    // The top running speed from stamina and pace, set by the match set-up
    // (the referee's by its own step); sprints and receive runs aim at it.
    union {
        int32_t speedCap;
        int32_t topSpeed;
    };
    // From the active formation of the person's team: the nine run-direction
    // cells, the player's level and his marking kind.
    uint8_t shapeBytes[11];
    uint8_t matchRecord;           // the person's per-player match record 0..17
    // The pad's command as the appliers leave it, and the countdowns the
    // action switch lowers by one after each handler.
    // The last command word: the pad's held word, kept while moveTimer runs,
    // and the computer's word after its decision, repeated on the frames it
    // takes none.
    uint32_t heldCopy;
    uint16_t stick2Angle;          // secondary stick
    uint8_t stick2Power;
    uint16_t turnGoal;             // the movement direction a running turn aims at
    uint16_t faceGoal;             // the facing a running turn aims at; in a contest the opponent
    uint16_t savedFacing;          // the facing kept while standing, and the run direction a turn on the run left
    uint16_t runDir;               // the direction the latest run step aims at
    uint8_t subStep;               // a state's second step byte; 16 in a run's stride cycle
    uint8_t stateTimer, timerA, timerB, curveTimer, specialMove;  // timerB: the run-off delay, also the wait after a touch
    uint8_t repeatTimer;           // steps since a repeated command; cleared with the kick memory
    uint8_t holdTimer, arriveTimer, cmdHoldTimer, moveTimer, stickHoldTimer;
    uint8_t receiveAux;            // set while a receive holds the running cycle's turn to 768 a frame
    // Read by the committed moves of a run: the move-to-position gait, the
    // ball-keeping percentages and whether the body is in contact.
    uint16_t gaitCode;
    uint8_t moveAbilityA;
    union {
        uint8_t stealChance;
        uint8_t keeperSkill;       // a goalkeeper: the parry percentage
    };
    uint8_t contactFlag;           // non-zero while in body contact
    union {
        uint8_t kickMode;          // the kick kind a keeper's positioning state waits for
        uint8_t passKind;          // the kick states: the kind of the pass being prepared
        uint8_t kickChoice;        // the team AI's kick decision the kick states carry out (a
                                   // cross: 0 aimed, 1 driven, 2 automatic, 5 low); state 69: the support mode
        uint8_t aerialFlag;        // the tackle: the challenge mode (2 slowed, 5 on a kick's line)
        uint8_t actByteA;          // the chase and close-down: the approach style
    };
    // Kick and receive bookkeeping of the command reader, the interpreter and
    // the kick states: the alteration the user or the computer's shot start
    // asks for (1 chip, 2 placed shot, 3 dribble move), the kick bytes ([0] wind-up frames, [1] the kick
    // flags: bit 0 mirror kick, bit 1 chip/placed, bit 2 wind-up cut short).
    uint8_t kickAlter;
    uint8_t kickBytes[4];
    uint16_t kickDir;              // direction of a free-aimed kick
    union {
        uint16_t lookDir;          // the direction watched while turning or moving; states 1 and 3:
                                   // the recent tackle-request count
        uint16_t oppFacingGap;     // strike states: the opponent's facing against the line to him
    };
    // The goal-line centres from the person: own (defended) and attacked.
    uint16_t ownGoalDir, oppGoalDir;
    uint32_t ownGoalDist2, oppGoalDist2;
    // The person's normal running speed (pace less tiredness), from the match
    // set-up: the run-offs accelerate toward it and the knock-ons add it.
    int32_t kickBoost;
    uint16_t strikePowerRange;     // the person's base strike strength (clearances), the spread of an aimed strike's random power
    // The per-state work words: each slot holds different things in
    // different action states, under the names those states give it.
    union {
        uint16_t strikeFacing;
        int32_t wantSpeed;         // ball control: the speed change the control motion asks
    };
    union {
        int32_t strikeDir;         // a state's direction word; 1 in a charge; a shot's aimed z
        uint32_t strikerMotion;
        int32_t aimOpen;
    };
    union {
        int32_t strikeSpeed;       // a shot's power value
        int32_t strikerFootAX;
    };
    union {
        int32_t stateWordA;        // the dribble moves' request bits
        int32_t kickRunGap;        // the kick states: |run-on direction, kick direction|
    };
    union {
        int32_t stateWordB;
        int32_t kickDirShift;      // the kick states: |final kick direction, direction to the target|
    };
    union {
        int32_t kickRunSpeed;      // the run speed the kick started from
        int32_t strikerFootBZ;
        int32_t strikeFlag;
    };
    union {
        uint32_t stateWordC;       // a shot: the signed turn from the aim to the meet direction
        uint32_t flickPower;       // the dribble move's latched flick; a turn with the ball: the
                                   // prediction step it aims at
        uint32_t dashHold;         // steps the dash button stays in force
        uint32_t strikerState;
        uint32_t holderAtStart;    // the knock-on touch: the ball time it started with
        uint32_t gkGuardDir;       // a goalkeeper: the u16 direction he guards (his rush, saves and get-ups read it)
    };
    union {
        uint32_t receiveStep;      // the step state 27 continues with, 255 none
        uint32_t entryStep;        // a goalkeeper: steps he holds off coming again
    };
    union {
        uint8_t moveDelay;         // per-state work byte (start frame of a move)
        uint8_t deflectFrames;     // state 68: the frames to the ball point
    };
    uint16_t auxDir;               // a second direction word of the action states
    uint8_t stateAux;              // per-state work byte (a shot: the turn of the strike, 0..128)
    uint16_t waitCount;            // frames counted by a waiting state; the chase and close-down: the press timer
    // The scene programs' own clock: seconds and the frames of the current
    // second (or two repeat counts). Only the programs count them, so a wait
    // in seconds lasts its seconds; the action switch's countdowns would
    // drain them in as many frames.
    uint8_t sceneTimer, sceneWait;
    union {
        uint8_t strikeFrame;       // the frame at which the kicking motion meets the ball
        uint8_t passFlags;         // the pass target: 1 hurried, 2 led toward the touchline, 4 fell back to refDir
        uint8_t actByteB;          // the positioning state: a countdown its steps keep themselves
    };
    uint8_t markFrame;             // a frame of the running motion its starter marks (the guard post's clearing, the overhead kick's meeting)
    uint16_t kickBallDist, kickAux;  // kept with a buffered kick
    uint16_t meetDir;              // the direction to the ball meet point
    // Body contests: the balance left (a contest wears it down to a fall).
    uint8_t moveAbilityB;
    uint8_t approachLatch;         // countdown of the ball approach
    // A support call holds a team-mate already on a positioning run to it
    // (aiNoMove 17) for the caller tightRunFrom.
    uint8_t aiNoMove;
    uint8_t tightRunFrom;
    // The person's restart flag: set, a positioning run stopped short sets
    // off again. No rule of the match sets it yet, so it stays 0.
    uint8_t restartRunFlag;
    // The move-to-position state: the last target, its squared arrival
    // radius, the AI's positioning class 0..6 and whether the run is kept on.
    float lastTargetX, lastTargetZ;
    int16_t arriveDist2;
    uint8_t aiStanceLevel;
    uint8_t keepRunFlag;
    // The kick states: the receiver (0 none, 128 no receiver wanted).
    uint8_t passTarget;
    // Who knocked the person down: 254 and 255 no person (the ball or the goal frame).
    uint8_t strikerIndex;
    float velY;                    // rise and fall of a body thrown up (y grows downward)
    // The goalkeeper's own family of states (129..159). His come request is
    // bit 0x10000 of heldWord, his meet kind kickMode, his clearing direction
    // refDir and the reference point of the ready state stateWordA/B.
    uint8_t gkHoldOff;             // steps the family dispatcher counts down after the handler
    union {
        uint8_t gkReadyMode;       // sub-mode of the ready state; cleared by every return to ready
        uint8_t jumpPhase;         // the diving strike: 0 flight, 1 falling, 2 landed, 3 finishing;
                                   // the receive run: 1 once the meeting is near and the ball falls
    };
    union {
        uint8_t gkBallThreat;      // 1 while the ball is his to take in his hands
        uint8_t kickStateFlag;     // the kick state: bars the high diving strike
    };
    // One work word by state: a receive's touch side, the keeper's shot line,
    // the frames left of a keeper's carry.
    union {
        uint16_t sideDir;          // a receive: the side the touch goes to
        uint16_t aimTurn;          // the receive run: the approach or ground sub-mode 0..3
        uint16_t gkShotOnTarget;   // 1 while the ball's line enters his goal
        uint16_t carryTimer;       // carrying the ball: frames left of the walk
        uint16_t actAngleWord;     // a slide: its gap to the kicker's facing; close-down: set at entry
    };
    // One work word by state: the receive's slowing kind or mode, the keeper's run kind.
    union {
        uint16_t slowKind;         // 2: ease off for a meeting the run overshoots
        uint16_t receiveMode;
        uint16_t gkMoveKind;       // movement kind of the ready and come-out runs 0..8, 255 none
    };
    // Countdowns the action switch lowers after the handler (a receiver held
    // back from a poor meeting; the hold of the slowing kind; the re-aim).
    uint8_t receiveWait, modeTimer;
    union {
        uint8_t reaimTimer;
        uint8_t contestMark;       // the close-down: the steps by which he means to be at the meet point
    };
    union {
        uint16_t gkSecondDir;      // the push-away direction of a gather
        uint16_t resumeDir;        // the positioning state: the direction he turns to watch
    };
    uint16_t receiverAngle;        // a throw: the angle to its receiver at the start
    uint8_t gkFrameCount;          // frames of a carry
    union {
        int32_t stateWordF;
        int32_t stateFrames;       // the close-down and cover: steps spent in the state
        uint16_t gkSaveMotion;     // the motion of the coming catch
    };
    uint8_t aiSkill;               // 0..99: the chance of the computer's decisions
    int16_t gkTargetX;             // where a catching state aims him (x, z)
    int32_t gkTargetZ;
    union {
        int32_t stateWordE;        // the keeper: the run speed of his planned meeting
        int32_t entrySpeed;        // the run speed a state was entered with
        int32_t passTargetZ;       // the kick states: where the pass is aimed (z)
    };
    union {
        int32_t stateWordG;
        int32_t contactFrames;     // a receive: the steps to the ball contact
        int32_t throwLead;         // a throw: how far it leads its receiver, 0..1024
        int32_t passLead;          // how far the pass target lies beyond the receiver's look-ahead point;
                                   // the kick launch reads it as the kick's momentum (a led pass)
        int32_t contactDist;       // the strike states: contact point to the planned ball point;
                                   // the receive run: 32767 while a challenge run took the last re-plan;
                                   // the kick states: the kick's momentum, 0 from standing, 512 along the heading
    };
    union {
        uint8_t receivePhase;      // state 5: 1 while a return pass runs
        uint8_t sprintTimer;       // the chase: steps the sprint goes on
        uint8_t gkDiveSide;        // a keeper's dive: 1 the mirrored dive
    };
    // The prepared kick: its distance, direction and the aim it came from, and
    // how long the kick command has been held.
    int32_t kickDist;
    uint32_t kickDirWord;
    uint16_t kickAimDir;
    uint8_t kickHoldFrames;
    uint8_t keeperRole;            // the keeper's role class: 0, 2 or another
    union {
        uint8_t dribbleMode;
        uint8_t holderAtEntry;     // the chase: the holder it started against; the close-down: a hold-off count
    };
    uint8_t chaseFlag;             // set while the person chases the ball
    uint8_t interceptMark;         // the intercept: 5 when he cuts in front of the receiver
    uint8_t aiRunKind;             // the AI's run kind; 39 keeps the run target when a state gives up
    union {
        int32_t stateWordD;        // the aerial states: the run speed the jump started with; the tackle: a body meeting refused
        int32_t passTargetX;       // the kick states: where the pass is aimed (x)
    };
    // A percentage chance of the heading decisions, from the ability at set-up;
    // a stand challenge leaves its contest chance in it.
    uint8_t aerialSkill;
    // A keeper's dive: the meeting point's height (negative upward).
    int16_t gkTargetHeight;
    // Keeping clear of a centre: the target kept from the last frame, the
    // phase (0 idle, 1..8 general, 17..22 a given reference), the reference,
    // the way round and whether he came to a stop.
    float keepSavedX, keepSavedZ;
    uint8_t keepPhase, keepRef, keepMode, keepStopped;
    // The receive run: how the person approaches (0 into space, 1 before a
    // goal, 2 general or high), the pad's smoothed shift of the meet point,
    // the run direction steered to and the point the run aims at this frame.
    uint8_t approachKind;
    int16_t meetOffset[2];
    uint16_t steerDir;
    float runPointX, runPointZ;
    // A pad-steered team-mate's call for the ball: frames held, the count-down
    // that ends an unanswered call, its level 0..3, and two 3-byte slots that
    // name a caller in their middle byte.
    uint32_t requestFrames;
    uint8_t requestTimer;
    uint8_t requestLevel;
    union {
        uint8_t requestSlots[6];
        uint8_t callLevel;         // a ball holder: the level of the call he accepted last
    };
    // A computer ball holder's answer to the calls: the caller accepted, the
    // frames since, and the last call seen or completed.
    uint8_t callPerson, callCounter, lastCallLevel, lastCallPerson, lastCallDone;
    uint8_t currentRating;         // 0..99 from ability and condition
    uint32_t kickRequest;          // request bits of the AI's kick command (0x200 a call for the ball)
    uint8_t spareAfterRequest;     // unused; holds the record's layout (the AI's shot kind is kickAlter)
    // The run states: the body-pose class the model pass reads (0 stopping,
    // 1 running, 2 carrying, 3 running after the other team's touch, 4 carrying
    // at the ball's speed, 6 carrying under pad steering), and the travel
    // direction kept at the end of a carry step.
    uint8_t poseClass;
    uint16_t lastMoveDir;
    // The player AI's own words: behaviour is aiBehaviour, behaviourSub its
    // step, flagWord its flags, markTarget its mark request and plan the first
    // work word; the other five work words, the shape point (the point of the
    // last move is targetX/targetZ), the personal jitter, the pause and duty
    // bytes and the possession marks follow.
    uint32_t aiPlanStep, aiTargetPerson, aiHeldCmd, aiReactTimer, aiPlanTimer;
    float aiHomeX, aiHomeZ;
    int16_t aiJitterX, aiJitterZ;
    uint8_t aiPauseTimer, holdBackDuty, pushUpDuty;
    uint8_t aiNoBallMark, aiBallMark;
    uint8_t aiCountdown[3];        // the chasing behaviours' countdowns; [0] falls by one a call
    uint8_t aiTraitFlags[9];       // per-player AI flags the behaviour tests read by index
    uint8_t markLevel;             // how closely the person marks its mark request 0..3
    uint8_t aiOffsideTimer;        // 1 while the shape point finds him beyond the opponents' line
    // The positioning state: the gait (6 runs, 4 jogs, below 4 walks), the
    // run's random spread, the move order and the spot-reached flag.
    uint8_t walkMode;
    int8_t runVariance;
    uint32_t moveOrder;
    uint8_t spotFlag;
    // How open the ball holder's pass lane to this team-mate is (99 open, 1
    // blocked, 0 unusable) and where it lies (1 ahead, 4 oblique, 0 behind).
    uint8_t passRating, laneClass;
    uint16_t kickBaseSpeed;        // a kick's base speed: automatic crosses, penalties and the shot's power
    // The team AI's marking records (markTarget is the mark request): the
    // threat of an attacker 0..3 (255 inside one rating run), how the mark was
    // made, a remembered target, the nearest opponent marking this person,
    // and the person's cell of the zone grid (-1 none).
    uint8_t threatLevel;
    uint8_t markMode;              // 0 cost search, 1 position lists, 2 exchanged, 4 taken over
    uint8_t savedMarkTarget;
    uint8_t aiThreatMask;          // non-zero keeps this attacker out of a marking line's threats
    union {
        uint8_t markedBy;
        uint8_t partnerPerson;     // the team-mate some runs pair with, 0 none
    };
    int8_t zoneCol, zoneRow;
    // The mark point: the gap a marker keeps from its target (smoothed) and
    // how strongly the point is pulled to the defensive line, 0..100.
    uint16_t markGap;
    int32_t linePull;
    // The person step's AI counters: frames since a behaviour reset it (held
    // at 255), a second countdown of the behaviours, and the last valid
    // markTarget (1..22) kept while markTarget names nobody.
    uint8_t aiAge, aiCooldown, lastMarkTarget;
    // Steps a person who handed the ball chase over keeps from being given
    // it back (the person step counts it down).
    uint8_t chaseHold;
    // The loose-ball chase: steps the chase choice stands without being
    // re-made (0 decide again), and what the person is to do with the ball
    // he lost at a missed contact (3 go after it again).
    uint8_t chaseWait;
    uint8_t ballActionPending;
    // Restarts: steps during which the pad's walk and the keep-clear leave the
    // target alone, the "stood still in place" mark, and the throw-in runner's
    // distance mark (2 near the thrower .. 6 running in).
    uint8_t restartLook;
    uint8_t placedFlag;
    uint8_t wallMark;
    // A pass receiver's own meet step (the ball's steps to his target) as his
    // last frame of the receive left it, and the frame it is for (0 none): the ball keeps one
    // meet step for everybody, and every other person's meet search between
    // two of his frames writes over it.
    int32_t receiveMeetSteps;
    uint32_t receiveMeetFrame;
};
constexpr int KICK_FLAGS = 1;  // the kick byte that holds the kick flags

extern PersonRecord mtPersons[MT_PERSONS];

// Record n % 23; 255 (none) takes person 1. Never past the array.
inline PersonRecord* mtPerson(uint32_t n) { return &mtPersons[n == MT_PERSON_NONE ? 1 : n % MT_PERSONS]; }
// The reads every room of the match repeats: the person at an index as the
// callers hold it (an int, through mtPerson), and a person's attack-direction
// side, 0 or 1.
inline PersonRecord* mtPersonAt(int n) { return mtPerson(uint32_t(n)); }
inline PersonRecord& mtPersonRef(int n) { return *mtPerson(uint32_t(n)); }
inline int mtSideOf(const PersonRecord* p) { return p->side & 1; }
inline int mtSideOf(const PersonRecord& p) { return p.side & 1; }
inline int mtSideAt(int n) { return mtSideOf(mtPersonAt(n)); }  // the side of the person at index n
int mtIsValidPerson(int n);
// First person of a pitch group: 1 for group 0, 12 for group 1.
int mtGroupFirstPerson(int group);
// The team that plays as a pitch group in the current period.
int mtTeamOfGroup(int group);

void mtPersonApplyVelocity(PersonRecord* p);
void mtPersonSetMove(PersonRecord* p, int32_t speed);
// The group's selected person (first of its active pair), 255 none.
uint8_t mtGetSideSelected(int group);
void mtBindPersonObjects();
// Index, group, side and restart angle of every person for the current period.
void mtAssignPersonSides();

void mtPersonsReset();  // back to a fresh start (tests)
