// The online pause panel: the small window an online match shows in place of
// the pause menu. Ten text parts (the message's two lines, the two choices
// and an information line among them), a cursor beside the choices and the
// choice word; the match presentation's routines fill it for each of the
// panel's states and answer its pad commands.
#pragma once
#include <cstdint>

struct Text2D;
struct Sprite2D;
struct SpriteGroup;

constexpr int ONLINE_PANEL_TEXTS = 10;
enum : int {
    ONLINE_PANEL_LINE0 = 0,    ///< the message's first line
    ONLINE_PANEL_LINE1 = 1,    ///< its second line
    ONLINE_PANEL_CHOICE0 = 2,  ///< the first choice
    ONLINE_PANEL_CHOICE1 = 3,  ///< the second choice
    ONLINE_PANEL_INFO = 4,     ///< the information line
};
constexpr float ONLINE_PANEL_CHOICE_TOP = 16.0f;    ///< the first choice's row
constexpr float ONLINE_PANEL_ROW_PITCH = 22.0f;     ///< from one choice's row to the next
constexpr int ONLINE_PANEL_TEXT_BYTES = 128;

struct OnlinePausePanel {
    Text2D* texts[ONLINE_PANEL_TEXTS];
    uint8_t colour[ONLINE_PANEL_TEXTS];  ///< each part's colour state (a menu colour)
    char strings[ONLINE_PANEL_TEXTS][ONLINE_PANEL_TEXT_BYTES];
    SpriteGroup* cursorGroup;
    Sprite2D* cursor;
    float cursorY;
    uint8_t cursorShown;
    uint32_t choice;      ///< 0 the first choice, 1 the second
    uint32_t frameStep;   ///< the window's frame: 0 with the choices, 1 the message only
    uint8_t mode;         ///< 1: the name tags stay hidden while waiting
    uint8_t resumeWait;   ///< set while the resume waits for the peer
};

OnlinePausePanel* mnOnlinePanelCreate();  // every part hidden and empty; null when out of memory
void mnOnlinePanelDestroy(OnlinePausePanel* panel);
// Parts past the ten are ignored; a null string leaves the part empty.
void mnOnlinePanelSetText(OnlinePausePanel* panel, int part, const char* string);
void mnOnlinePanelShowText(OnlinePausePanel* panel, int part, int on);
void mnOnlinePanelSetColour(OnlinePausePanel* panel, int part, int colourState);
void mnOnlinePanelLowerText(OnlinePausePanel* panel, int part, float by);  // from its own row
void mnOnlinePanelSetFrameStep(OnlinePausePanel* panel, uint32_t step);
void mnOnlinePanelShowCursor(OnlinePausePanel* panel, int on);
void mnOnlinePanelSetCursorY(OnlinePausePanel* panel, float y);
