// Top-level mode 12: one demonstration program per entry, in a fixed
// rotation (presentation, clip reel, computer match, clip reel), then back to
// the attract loop.
#pragma once
#include <cstdint>

constexpr int DEMO_SLOTS = 4;
constexpr int DEMO_PRESETS = 13;
constexpr int DEMO_REELS = 7;
constexpr uint32_t DEMO_REEL_MUSIC = 0x9a088416;  ///< track 22 on stream player 1; tracks 22-25 by the counter

extern uint8_t DemoRotationSlot;  ///< 0..3, one step per program played
extern uint8_t DemoReelCounter;   ///< clip-reel programs finished: the preset row, the reel and its music
extern uint8_t DemoStep;
extern uint16_t DemoFrames;       ///< frames the demonstration match has counted
extern uint8_t DemoLoadStep, DemoUnloadStep;  ///< steps of the shared loader and unloader
extern uint8_t DemoSavedCamera[2];
extern uint32_t DemoMusic;        ///< the clip reel's music
extern uint8_t DemoReelIndex;     ///< the reel being played, 0..6
extern uint8_t mmDemoPlayed;      ///< set when a program has played to its end; the attract loop clears it

// One preset pairing, 12 bytes.
struct DemoPresetRow {
    uint16_t team0;
    uint8_t kit0, spare0;
    uint16_t team1;
    uint8_t kit1, stadium, weather, scene2, scene1, spare1;
};
static_assert(sizeof(DemoPresetRow) == 12);
extern const DemoPresetRow DemoPreset[DEMO_PRESETS];

struct SpriteGroup;
struct MnDrawModePair;
struct TaskRecord;
// The overlay picture over the demonstration.
struct DemoOverlayRecord {
    SpriteGroup* group;
    MnDrawModePair* pair;
    uint8_t alpha, target, shown, mode;  ///< mode 0 hide, 1 show
    TaskRecord* task;
};
extern DemoOverlayRecord* DemoOverlay;  ///< null while none is shown
void mmDemoOverlayCreate(int kind);
void mmDemoOverlayCreate0();
void mmDemoOverlayCreate1();
void mmDemoOverlaySetMode(int mode);
void mmDemoOverlayFree();
void mmDemoOverlayStep();

void mmDemoModeStep();
int mmDemoIsProgram0();
int mmDemoIsProgram1();
int mmDemoPresetRow(uint8_t counter);  // the counter as a signed byte, mod 13
int mmDemoReelIndex(uint8_t counter);
uint32_t mmDemoReelMusic(uint8_t counter);
// The demonstration match's end test, once per frame: 1 when a pad press
// outside the skipped situations or the 70 seconds end it (counts the frame).
int mmDemoMatchEnds(uint8_t situation);

// The three programs' step routines; 1 when the program has ended. The
// rotation calls them through the table.
int mmDemoPresentationStep();
int mmDemoMatchStep();
int mmDemoReelStep();
extern int (*mmDemoPrograms[3])();

int mmDemoLoad();    // 1 when done
int mmDemoUnload();  // 1 when done
void mmDemoSetupMatch(uint8_t counter);
void mmDemoStartMatch();
// The clip player's per-clip callback: a fade-in at the first frame, a fade-out 16 frames before the last.
void mmDemoClipFade(uint32_t ignored, int frame, int firstFrame, int lastFrame);
