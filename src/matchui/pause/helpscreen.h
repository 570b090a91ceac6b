// The controls help of the pause: six pages of lines built from fixed lists
// of text ids per kind of controller set-up, headings on one line and the
// other texts wrapped, shown eleven lines at a time. This is the screen's
// page model: which page and line it opens on, the lines a page builds and
// the scrolling and paging keys.
#pragma once
#include <cstddef>
#include <cstdint>

#include "matchui/result/screenwidgets.h"

struct SpriteGroup;
struct Sprite2D;
struct TaskRecord;
struct Text2D;

constexpr int HELP_PAGES = 6;
constexpr int HELP_VARIANTS = 4;
constexpr int HELP_LINES_SHOWN = 11;
constexpr int HELP_LINES_MOST = 255;
constexpr size_t HELP_TEXT_BYTES = 32768;
constexpr uint32_t HELP_HEADING = 0x80000000u;  ///< marks a heading entry
constexpr int HELP_FONT = 23;
constexpr uint16_t HELP_WRAP_WIDTH = 374;
constexpr uint8_t HELP_STYLE_HEADING = 23, HELP_STYLE_TEXT = 0;
constexpr uint32_t HELP_HEADING_SET_PIECES = 0x38001D;
constexpr int HELP_KEYS = 8;  ///< decide, back, up, down, (left, right unbound), previous, next

struct HelpPage {
    uint32_t title;                        ///< TextId
    const uint32_t* lists[HELP_VARIANTS];  ///< one line list per controller variant
    uint32_t count;
};
extern const HelpPage HelpPageTable[HELP_PAGES];

struct HelpScreenWork {
    int32_t firstLine;
    int32_t page;
    int32_t lineCount;
    int32_t variant;
    uint16_t lineStart[HELP_LINES_MOST];  ///< offsets into text
    uint8_t style[HELP_LINES_MOST];
    char* text;                           ///< HELP_TEXT_BYTES, allocated with the work
    // The open screen: the title, the panel sprite, the widget root with its
    // panel and the scroll bar, a ring of eleven line labels (line i in slot
    // i mod 11), the fade and the keys.
    Text2D* title;
    SpriteGroup* group;
    Sprite2D* panel;
    WidgetHolder widgets;
    Widget2D* bar;
    Widget2D* labels[HELP_LINES_SHOWN];
    int32_t labelLine[HELP_LINES_SHOWN];  ///< the line each ring slot shows, -1 none
    float thumbLength;  ///< the scroll bar's length fraction
    float thumbPosition;
    uint8_t fadeAlpha;
    uint8_t closing;  ///< 1 shown, 255 closing
    int32_t keys[HELP_KEYS];
    TaskRecord* task;
};

// The controller variant from the pausing pad's controller type and option
// flag; a pad of 8 or more counts as type 0 with the flag clear.
int hudHelpVariant(int pad, int type, int flag);
// The variant of a pad from its in-match controller record (type byte 1,
// option flag byte 4).
int hudHelpPadVariant(int pad);
// The without-ball flag of the pad's team: side 0 in an even period and side
// 1 in an odd one take person 1's team, the other cases person 12's; 0 for a
// pad on no side.
int hudHelpWithoutBall(int pad);
// Lines before the entry with this text id in the page's list of the variant.
int hudHelpLineIndex(int page, int variant, uint32_t textId);
// The opening page and first line for the play situation; optionFlag is bit
// 0 of the match option byte, withoutBall the pausing side's team byte.
void hudHelpOpeningPage(int situation, int variant, int optionFlag, int withoutBall, int32_t* page,
                        int32_t* firstLine);
// Builds the page's lines into the work (at most 255 lines and 32 KB of
// text: the entry that would pass either ends the page). Returns the count.
int hudHelpBuildPage(HelpScreenWork* w, int page, int firstLine);
const char* hudHelpLine(const HelpScreenWork* w, int line);  // null past the end

// The keys' moves on the open screen (the sounds go with them).
void hudHelpScroll(HelpScreenWork* w, int delta);
void hudHelpTurnPage(HelpScreenWork* w, int delta);

// The screen: opened by the pause item, its keys, its frame and its end.
int32_t hudHelpOpen(int pad, int button, int kind, int32_t handle);
void hudHelpLoadPage(HelpScreenWork* w, int page, int firstLine);
int32_t hudHelpUp(int pad, int button, int kind, int32_t handle);
int32_t hudHelpDown(int pad, int button, int kind, int32_t handle);
int32_t hudHelpPrevPage(int pad, int button, int kind, int32_t handle);
int32_t hudHelpNextPage(int pad, int button, int kind, int32_t handle);
int32_t hudHelpDecide(int pad, int button, int kind, int32_t handle);
int32_t hudHelpBack(int pad, int button, int kind, int32_t handle);
int32_t hudHelpFrame(uint32_t argument);
int32_t hudHelpFinish(uint32_t argument);
