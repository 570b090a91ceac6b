// The screen header: the title bar at the top of a menu screen, drawn from
// layout files in one of nine styles, with a title from a text id or a string.
#pragma once
#include <cstdint>

struct Layout2D;

enum : int32_t { MN_HEADER_KIND_NONE = 8, MN_HEADER_STYLES = 9, MN_HEADER_KIND_EXTRA = 7 };
constexpr uint32_t MN_HEADER_MAIN_DEF = 0x1001E;   ///< styles 0..2
constexpr uint32_t MN_HEADER_ALT_DEF = 0x1001F;    ///< styles 3..5 and 7
constexpr uint32_t MN_HEADER_STYLE6_DEF = 0x1001B;
constexpr uint32_t MN_HEADER_ALT_TEXTURE = 20014;
constexpr uint32_t MN_HEADER_STYLE6_TEXTURE = 20233;
constexpr int MN_HEADER_TITLE_CHARS = 128;

struct MnHeaderSave {
    int32_t kind;
    int32_t style;
    int64_t titleId;  // -1: the title is the string
    char titleString[MN_HEADER_TITLE_CHARS];
    uint8_t showBar, showExtra, showSub, showAll;
};

void mnHeaderSetBasis(int kind, int style, int64_t titleId, int visible);
int mnHeaderClose();  // 1
void mnHeaderRelease();
void mnHeaderSetKind(int kind);
int mnHeaderSetStyle(int style);  // 1 applied; 0 refused or fell back to style 0
void mnHeaderSetTitle(int64_t textId);
void mnHeaderSetTitleString(const char* string);
void mnHeaderShowBar(int visible);
void mnHeaderShowSub(int visible);
void mnHeaderShow(int visible);
int mnHeaderIsOpen();
void mnHeaderSave(MnHeaderSave* out);
void mnHeaderRestore(const MnHeaderSave* record);

// Read-backs for the screens stacked over it and the tests.
int mnHeaderKind();
int mnHeaderStyle();
const char* mnHeaderTitle();  // the shown title text, or null
struct Text2D;
Text2D* mnHeaderTitleText();
Layout2D* mnHeaderBar();      // the bar of the current style
Layout2D* mnHeaderSub();
Layout2D* mnHeaderExtra();
void mnHeaderReset();  // forgets everything without freeing (tests)
