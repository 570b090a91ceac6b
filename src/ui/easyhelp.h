// The easy help: the one-line help bar near the bottom of menu screens. The
// bar and its text fade in; a text too long for the bar scrolls from right
// to left with a second copy close behind.
#pragma once
#include <cstdint>

#include "ui/textpack.h"

struct Layout2D;
struct MnClip;
struct Text2D;
struct TaskRecord;

constexpr uint32_t MN_EASYHELP_DEF = 0x1001C;
constexpr int MN_EASYHELP_FONT = 23;
constexpr float MN_EASYHELP_Y = 160.0f;
constexpr float MN_EASYHELP_MARGIN = 18.0f;  ///< the bar's inset on each side
constexpr float MN_EASYHELP_GAP = 82.0f;     ///< between a text and its copy
constexpr float MN_EASYHELP_TEXT_DEPTH = 525.0f;
constexpr int MN_EASYHELP_DELAY = 64;        ///< frames before a long text scrolls
constexpr float MN_EASYHELP_SPEED = 1.2f;
constexpr float MN_EASYHELP_ACCEL = 0.15f;
constexpr int MN_EASYHELP_FADE = 64;
constexpr int MN_EASYHELP_TEXT_FADE = 32;
constexpr int MN_EASYHELP_TEXT_MOST = 512;

enum : uint32_t {
    MN_EH_BAR_BUILT = 1u << 0,
    MN_EH_BAR_ALPHA = 1u << 1,
    MN_EH_COLOUR_PENDING = 1u << 2,
    MN_EH_POSITION_PENDING = 1u << 3,
};
enum : uint32_t {
    MN_EH_REBUILD = 1u << 0,
    MN_EH_SCROLL = 1u << 1,
    MN_EH_CHANGED = 1u << 2,
    MN_EH_REPLACE = 1u << 4,
};

struct EasyHelpState {
    Layout2D* layouts[2];
    float depth;
    uint32_t request;
    int32_t barAlpha;
    float y;
    uint32_t barFlags;
    MnClip* clip;
    Text2D* texts[2];
    float scrollX;
    float speed;
    int32_t textAlpha;
    uint32_t fadeOut;
    char text[MN_EASYHELP_TEXT_MOST];
    const char* textSource;
    int32_t delay;
    uint32_t tickerFlags;
    int32_t fade;
    float altDepth;
    uint32_t modeFlags;
    float textY;
    TaskRecord* task;
};
extern EasyHelpState mnEasyHelp;

void mnEasyHelpInitMain();
void mnEasyHelpEnd();
void mnEasyHelpSetText(TextId id);
void mnEasyHelpSetString(const char* string);
void mnEasyHelpClearText();
int mnEasyHelpShow(int on);  // the previous on state
int mnEasyHelpIsOn();
void mnEasyHelpSetBarAlpha(int32_t alpha);
void mnEasyHelpResetBarAlpha();
void mnEasyHelpResetPosition();
void mnEasyHelpHideText();
void mnEasyHelpUnhideText();
void mnEasyHelpStep();  // the task's frame (tests call it through the update list)
void mnEasyHelpReset();  // forgets the record (tests)
