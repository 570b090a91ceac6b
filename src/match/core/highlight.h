// The highlight scene store: moments worth keeping are cut out of the replay
// ring into six slots of their own, each with a descriptor that the highlight
// show and the result screens read. Slots keep capture order (slot 0 the
// oldest); a weaker scene gives way to a stronger one.
#pragma once
#include <cstdint>

struct ReplayRing;
struct StoppageEntry;

constexpr int HL_SLOTS = 6;
constexpr int HL_FRAMES = 150;           // stored frames of one scene
constexpr int HL_PERSON_BLOCKS = 22;     // persons 1..22
constexpr int16_t HL_EMPTY_X = 32767;    // ball x of an unused frame
constexpr uint16_t HL_NO_SEAM = 65535;
constexpr int HL_OVERWRITE_WINDOW = 300; // 5 s: a newer scene this close replaces the newest
constexpr int HL_DEFAULT_RECORD_INTERVAL = 2;  // ring frames per stored frame

// One person of a stored frame.
struct HighlightPersonEntry {
    int16_t pos[3];        // coded as the ring codes them (see HighlightFrame)
    uint16_t facing;
    uint32_t frameBits;    // the motion frame, bit for bit
    uint32_t motion;       // bits 5..15 motion id, 16 blend source mirrored, 18..28 blend source id, 0..4 flags
    uint32_t srcFrameBits; // the blend source frame, bit for bit
    uint16_t aux;
    uint8_t blend;
    uint8_t pad;
};
static_assert(sizeof(HighlightPersonEntry) == 24);

// One stored frame: every second ring frame. The last stored frame (and the
// seam frame of a joined scene) holds absolute positions; every earlier one
// the difference to the next stored frame in sixteenths of a unit.
struct HighlightFrame {
    uint16_t personWord[23];  // the ring entry's attention bytes
    uint16_t pad46;
    HighlightPersonEntry persons[23];
    uint32_t frameWords[2];   // the ball's orientation words
    int16_t ball[3];
    uint8_t ballState;        // the ball's touch kind; 9 marks a goal
    uint8_t pad615;
    uint16_t bankIndex;
    uint16_t extraWord;       // the show restores it; the capture leaves it alone
    uint8_t next[2];          // the first two bytes of the following ring frame
    uint8_t pad622[2];
};
static_assert(sizeof(HighlightFrame) == 624);

struct HighlightPersonBlock {
    uint16_t words[21];  // the controller's first word, 36 further bytes and a u16
};
static_assert(sizeof(HighlightPersonBlock) == 42);

struct HighlightBuffer {
    uint32_t clock;
    HighlightFrame frames[HL_FRAMES];
    HighlightPersonBlock persons[HL_PERSON_BLOCKS];
};
static_assert(sizeof(HighlightBuffer) == 94528);

struct HighlightDesc {
    uint8_t period;      // period at capture; bit 0 the ends parity
    uint8_t person;      // main person, 255 none
    uint8_t side;        // 255 none
    uint8_t slot;        // main person's roster slot, 255 none
    uint8_t kind;        // the caller's scene kind 0..9
    uint8_t matchMode;   // the goal's play case, 255 none
    uint8_t sceneClass;  // 0..23, read by the show
    uint8_t priority;    // 0..100; 89 reserves the scene for a pending show
    uint8_t slots[22];   // roster slots of persons 1..22
    uint8_t minute;
    uint8_t spare;
    uint16_t zero;
    uint8_t goals[2];
    uint32_t clock;      // remaining ticks of the period at capture
    uint16_t seam;       // frame where a later capture was joined, HL_NO_SEAM none
    uint16_t pad42;
};
static_assert(sizeof(HighlightDesc) == 44);

// The detector's event area.
struct HighlightEvents {
    uint16_t nearGoal;     // frames of the attack near a goal
    uint16_t restart;      // frames in a restart
    uint16_t attack;       // frames of a pending attack
    uint8_t phase;         // 100: a capture waits for its end
    uint8_t subKind;       // event sub-kind taken on the phase's first frame
    uint32_t lastClock;    // (period + 1) x the clock of the last capture
    uint16_t repeat[2];    // the two event-repeat counters
    uint8_t eventPriority;
    uint8_t attackPriority;
    uint8_t requested;     // an attack was being watched: capture it at the restart
    uint8_t pendingEntry;  // 1 + the pending show taken by the detector, 0 none
    uint8_t keep;          // held at 2 while the ball is released
    uint8_t repeatAtEntry; // the second counter ran when the capture began
    uint8_t pad[2];
};
static_assert(sizeof(HighlightEvents) == 24);

extern HighlightBuffer* hlBuffers[HL_SLOTS];  // owned buffers, freed here
extern uint8_t hlKeep[HL_SLOTS];              // 1: buffer i belongs to another owner
extern HighlightBuffer* hlSlots[HL_SLOTS];    // buffers in use, capture order; null ends the list
extern HighlightDesc hlDesc[HL_SLOTS];
extern HighlightEvents hlEvents;
extern int32_t hlRecordInterval;  // ring frames per stored frame

int hlAllocBuffers();
void mtFreeLoadedBuffers();
void hlResetDetector();
void hlResetEvents();
int hlCapture(const ReplayRing* ring, int person, int priority, int kind);
void hlDropSlot(int k);
void hlMoveSlot(int to, int from);
int hlTrimSlot(int k, int n);
int hlBallNearGoalInRing();
int hlStepDetect();
void hlStep(int flag);
int hlCaptureStoppage(StoppageEntry* entry, int kind);
int hlTakePendingShow(StoppageEntry** out);

int hlSlotCount();  // filled slots
void hlStoreReset();  // tests: no buffers, no slots (frees what it owns)
