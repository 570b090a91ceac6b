// The logo sequence that opens the game and the title screen of the attract
// loop: their tables and records, for the tests. The mode handlers call the
// steps declared in matchui/matchui.h.
#pragma once
#include <cstdint>

struct SpriteGroup;
struct Sprite2D;

constexpr int MM_LOGO_MENU_FILE = 242;   ///< the logos' texture pack
constexpr int MM_TITLE_MENU_FILE = 243;  ///< the title's texture pack
constexpr int MM_ATTRACT_GROUP = 9;      ///< data group of the logo and title pictures
constexpr int MM_LOGOS = 3;
constexpr uint32_t MM_LOGO_FRAMES = 180;         ///< each logo's time at 60 Hz
constexpr uint32_t MM_TITLE_TIMEOUT = 1800;      ///< 30 s at 60 Hz, not scaled
constexpr uint32_t MM_TITLE_TEXTURE = 20367;
constexpr uint8_t MM_FADE_SPEED = 4, MM_FADE_SPEED_SKIP = 32;
constexpr uint8_t MM_BLINK_STEP = 4, MM_BLINK_LOW = 32, MM_BLINK_HIGH = 255;
constexpr uint32_t MM_LOGO_FLAG_SKIP = 1;  ///< the confirm button of pad 0 ends the logo early
constexpr uint32_t MM_PAD_CONFIRM = 0x4000, MM_PAD_DIRECTIONS = 0xf0;

struct LogoQuad {
    uint32_t texture;
    float x, y, w, h;  ///< screen units from the top-left corner
    uint16_t u, v, uw, vh;
};
static_assert(sizeof(LogoQuad) == 28);
struct LogoRow {
    uint32_t duration;  ///< frames at 60 Hz
    uint32_t flags;     ///< MM_LOGO_FLAG_*
    const LogoQuad* quads;
    uint32_t count;
};
extern const LogoRow LogoTable[MM_LOGOS];
constexpr int MM_TITLE_LANGUAGES = 7;
extern const LogoQuad TitleTable[MM_TITLE_LANGUAGES][2];

struct LogoRecord {
    SpriteGroup* group;
    uint32_t counter;
    uint32_t index;  ///< 0..3
    uint32_t step;   ///< 0..4
};
struct FadeOverlay {
    SpriteGroup* group;
    Sprite2D* quad;
    int32_t alpha, target;
    int32_t speed;
};
struct TitleRecord {
    uint32_t step;  ///< 0..5
    SpriteGroup* group;
    uint32_t counter;
    uint32_t pressed;
    int32_t blinkAlpha, blinkTarget;
};

extern LogoRecord mmLogoRecord;
extern FadeOverlay mmLogoFade;
extern TitleRecord mmTitleRecord;
extern uint32_t mmLogoStepWord, mmTitleStepWord, mmAttractGroupStep;

uint32_t mmLogoDuration(int logo);  // the row's frames at the match frame rate
void mmLogoSequenceStep();          // one frame of the record's sequence
void mmLogoFadeStep();
int mmTitleScreenStep();            // 1 when the title has finished
void mmLogoTitleReset();            // tests
