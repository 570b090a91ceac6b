// The now-loading screen (a fade or a cover picture, the animated loading
// layouts, for match loading the match picture and the presenters), the
// loading icon in the screen's corner and the screen cover, the reusable
// transition to a picture or to black.
#pragma once
#include <cstdint>

struct Layout2D;
struct LayoutPart;
struct SpriteGroup;
struct Sprite2D;
struct MnDrawModePair;
struct TaskRecord;

constexpr uint32_t MN_NOWLOADING_DEF = 0x10020;  ///< the loading layouts
constexpr int MN_NOWLOADING_LAYOUTS = 5;
constexpr int32_t MN_NOWLOADING_FADE_STEP = 37;  ///< alpha a frame, the default
constexpr int32_t MN_NOWLOADING_LAYOUT_STEP = 15;
constexpr int32_t MN_NOWLOADING_FADE_WAIT = 65;  ///< frames a fade may take before the screen goes on
constexpr uint32_t MN_PICTURE_BLACK = 1;         ///< the cover picture that is plain black
constexpr uint32_t MN_NOWLOADING_CLONE = 29999;  ///< the copy of the cover picture shown
constexpr uint32_t MN_MATCH_PICTURE = 20322;
constexpr int MN_MATCH_PICTURE_PACK = 102;  ///< menu file of the match picture's pack
constexpr int MN_OVERLAY_PICTURE_PACK = 2;  ///< menu file of the match overlay's pictures
constexpr uint32_t MN_COVER_PICTURE_TALL = 20159;  ///< the cover picture drawn from v 0 to 0.875
constexpr int32_t MN_COVER_STEP = 42;              ///< cover alpha a frame

// States of the now-loading task.
enum : int32_t {
    MN_NL_START = 0,
    MN_NL_IDLE = 1,
    MN_NL_SETUP = 2,
    MN_NL_OPENING = 3,
    MN_NL_DISPLAYED = 4,
    MN_NL_PRESENTERS = 5,
    MN_NL_CLOSING = 6,
    MN_NL_CLEANUP = 7,
};
enum : uint32_t { MN_NL_OPEN_ASKED = 1u << 0, MN_NL_CLOSE_ASKED = 1u << 1, MN_NL_FINISHED = 1u << 2 };

struct NowloadingWork {
    int32_t state, nextState, step;
    int32_t layoutAlpha;
    uint32_t layoutDef;
    Layout2D* layouts[MN_NOWLOADING_LAYOUTS];
    LayoutPart* label;
    float pulsePhase;
    uint8_t pulseAlpha;
    uint32_t matchMode;
    uint32_t presentersOn;
    SpriteGroup* pictureGroup;
    Sprite2D* pictureSprite;
    int32_t fadeStep;
    int32_t pictureAlpha;
    uint32_t requestedPicture;
    int64_t shownPicture;
    int64_t matchPicture;
    int32_t matchPack;
    uint32_t matchPictureLoaded;
    int32_t presenterCountdown;
    uint8_t presenterCycles;
    int32_t presenterId;
    int32_t layoutStep;
    int32_t frameCount;
    uint8_t presenterAlpha;
    uint32_t pictureMode;  // 0 fade to black, 1 cover with a picture, other no backdrop
    uint32_t flags;        // MN_NL_*
};

void mnNowloadingMainInit();
int mnNowloadingOpen(int fadeStep);
int mnNowloadingOpenPicture(int fadeStep, uint32_t picture);
int mnNowloadingClose(int fadeStep);
int mnNowloadingGetState();  // 1 none shown and faded in, 0 displayed, 2 opening or closing
int mnNowloadingIsActive();
int mnNowloadingIsBeforeDisplay();
int mnNowloadingPrepareMatch();
int mnNowloadingMatchPrepStep();
void mnNowloadingEnd();
// The data start-up's step: the base resource list.
void mnNowloadingStep();
NowloadingWork* mnNowloadingWork();  // null without the task
void mnNowloadingSetPictureMode(uint32_t mode);

// Presenter slots of the match presentation.
void mnLoadPresenterReset();
void mnLoadPresenterStart(int n, int mode);
void mnLoadPresenterStep();
void mnLoadPresenterSetAlpha(uint8_t alpha);
void mnLoadPresenterExtra();
void mnLoadPresenterEndAll();
void mnLoadPresenterRelease();
int mnLoadPresenterCurrent();  // -1 none

// The loading icon.
constexpr uint32_t MN_ICON_TEXTURE = 20000;
constexpr int MN_ICON_SIZE = 46;
constexpr int MN_ICON_MIN_FRAMES = 20;  ///< shown more than this before a stop is taken
constexpr int MN_ICON_FADE = 24;
constexpr float MN_ICON_X = -216.0f, MN_ICON_Y = 184.0f;
enum : uint32_t { MN_ICON_STOP = 1u << 0, MN_ICON_LAYER = 1u << 1, MN_ICON_DEPTH = 1u << 2 };
struct LoadingIconWork {
    int32_t state;
    SpriteGroup* group;
    Sprite2D* sprites[3];
    MnDrawModePair* pair;
    int32_t layer;
    int32_t alpha, targetAlpha;
    uint32_t startFrame;
    int32_t frameCount;
    float elapsed;
    float x, y;
    uint32_t flags;
};
void mnNowLoadingIconStart();
void mnNowLoadingIconStop();
void mnNowLoadingIconSetLayer(int layer);
void mnNowLoadingIconSetDepth();
LoadingIconWork* mnNowLoadingIconWork();  // null without the task

// The screen cover.
enum : uint8_t { MN_COVER_NONE = 0, MN_COVER_COVERING = 1, MN_COVER_COVERED = 2, MN_COVER_UNCOVERING = 3 };
struct ScreenCover {
    uint32_t picture;
    SpriteGroup* group;
    Sprite2D* sprite;
    int16_t alpha;
    uint8_t state;
};
extern ScreenCover mnScreenCover;
int mnScreenCoverIn(uint32_t picture);
int mnScreenCoverOut();
void mnScreenCoverFree();
int mnScreenCoverGetState();
uint32_t mnScreenCoverGetPicture();
void mnScreenBlackout(int on);
SpriteGroup* mnScreenBlackoutGroup();

void mnNowloadingReset();  // forgets the task handles, the cover and the presenters (tests)
