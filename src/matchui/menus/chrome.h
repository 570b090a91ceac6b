// The parts of a menu screen that are not its content: the button-guide
// presets, the value stepper, the list-row input, the redraw bits.
#pragma once
#include <cstdint>

struct OptionItem;

// Menu sounds.
constexpr uint32_t MM_SOUND_CONFIRM = 0x84008400, MM_SOUND_BACK = 0x84008401, MM_SOUND_CURSOR = 0x8400f802,
                   MM_SOUND_VALUE = 0x8400f803, MM_SOUND_REFUSED = 0x8c008005;

extern int32_t mmGuidePreset;  // the preset applied last; 255 none
extern uint32_t mmRedrawBits;  // the pre-match screens' shared redraw word

constexpr int MM_GUIDE_PRESETS = 28;  // 0..27; above: no entries
void mmSetButtonGuide(int32_t preset);
int mmIsCompetitionMode();
uint16_t mmStepValue(uint32_t direction, uint16_t value, uint16_t min, uint16_t max);

// Results of mmListInput.
enum : uint32_t {
    MM_LIST_NONE = 0,
    MM_LIST_BACK = 1,
    MM_LIST_CONFIRM = 2,
    MM_LIST_UP = 3,
    MM_LIST_DOWN = 4,
    MM_LIST_LEFT = 5,
    MM_LIST_RIGHT = 6,
};
uint32_t mmListInput(int8_t* cursor, int first, int last, OptionItem* rows, int count);
void mmSetRedrawBit(uint32_t* word, uint32_t bit);

// The backdrop behind a menu screen, kinds 1..7 (5: none); the cover of a
// screen change shows the backdrop's cover picture.
enum : int32_t {
    MM_BACKDROP_NONE = 0,      ///< released
    MM_BACKDROP_1_MAIN = 1,    ///< the language layout, sequence 0
    MM_BACKDROP_2_SEQ5 = 2,
    MM_BACKDROP_3_PICTURE = 3, ///< texture 20241, then sequence 7
    MM_BACKDROP_4_SEQ6 = 4,
    MM_BACKDROP_5_EMPTY = 5,
    MM_BACKDROP_6_FADE = 6,    ///< a picture darkened by a fade, two sprites
    MM_BACKDROP_7_PLAIN = 7,   ///< layout 0x102d9
};
constexpr int MM_BACKDROP_SLOTS = 8;
struct Layout2D;
struct SpriteGroup;
extern int32_t mmBackdropKind;
extern Layout2D* mmBackdropSlots[MM_BACKDROP_SLOTS];
extern SpriteGroup* mmBackdropGroup;  // kind 6
uint32_t mmBackdropLayoutFor(uint32_t language);
void* mmSetBackdrop(int32_t kind);
void mmBackdropFree();
uint32_t mmBackdropCoverPicture();
int mmScreenCoverForMode(int kind);

// The header's style by game mode, top-level mode and connection.
int mmHeaderStyle();
void mmSetHeader(uint32_t title);
// 0 off, 1 on, 2 text cleared, anything else the text of that id.
void mmSetHelpLine(uint32_t value);

// The one scroll bar of the menu screens: a root widget, a panel at the
// depth and a two-part bar (track, thumb) in opaque white; a second create
// takes over the handles.
struct Widget2D;
void mmScrollBarCreate(float x, float y, float depth, float trackW, float trackH, float thumbW, float thumbH);
void mmScrollBarSetPos(float fraction);  // 0.0 top .. 1.0 bottom
void mmScrollBarFree();
Widget2D* mmScrollBarFrame();  // null when there is none

// The side screens' guide, their help pages and the help request.
constexpr int32_t MM_GUIDE_SIDES = 4, MM_GUIDE_SIDES_TEAM_SETUP = 5, MM_GUIDE_HELP_OPEN = 15;
void mmSideScreenGuide();
void mmSideScreenHelp(int page);
struct MnMsgLines;
const MnMsgLines* mmSideScreenHelpLines();  // the pages the help was last opened on
int mmHelpRequested();

void mmChromeReset();  // tests
