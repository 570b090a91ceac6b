// The PC keyboard and pad 0 as text-input events for the screen that takes
// text, and a pressed key as a Windows-1252 character under the layout.
#pragma once
#include <cstdint>

using TxtInputHandler = int32_t (*)(int32_t code, uint32_t key, uint32_t repeat);

enum : int32_t {
    TXT_EV_ALT_PRESS = 4, TXT_EV_PRESS = 5, TXT_EV_ALT_RELEASE = 6, TXT_EV_RELEASE = 7,
    TXT_EV_PAD_UP = 8, TXT_EV_PAD_LEFT = 9, TXT_EV_PAD_DOWN = 10, TXT_EV_PAD_RIGHT = 11,
};
enum : uint32_t {
    TXT_LAYOUT_JAPANESE = 0, TXT_LAYOUT_US = 1, TXT_LAYOUT_UK = 2, TXT_LAYOUT_FRENCH = 3, TXT_LAYOUT_GERMAN = 4,
    TXT_LAYOUT_ITALIAN = 5, TXT_LAYOUT_SPANISH = 6, TXT_LAYOUTS = 7,
};
// Pending dead keys: the accents they type.
enum : uint16_t { TXT_DEAD_CIRCUMFLEX = 94, TXT_DEAD_GRAVE = 96, TXT_DEAD_TILDE = 126, TXT_DEAD_DIAERESIS = 168, TXT_DEAD_ACUTE = 180 };

struct KeyInputState {
    uint8_t keyDown[256];  // bit 7 down by the last key message, bit 0 the toggle at the last clear
    uint16_t heldKey;
    uint32_t nextRepeat;
    int32_t allowance;  // key messages taken until the next poll
    uint32_t layout;
    uint32_t swallowEnter;
    uint16_t deadKey;
    TxtInputHandler handler;
};
extern KeyInputState txtKeyState;

int txtKeyClear();
void txtKeySetLayout(uint32_t index);
uint32_t txtKeyDetectLayout();
int txtKeyIsDown(uint32_t vk);  // -1 down, else 0
int txtKeyLockOn(int which);    // 0 Caps Lock, 1 Num Lock: -1 on, else 0
// txtKeyOnMessage, which the window procedure calls, is declared in ui/ui.h.
int txtKeyPoll(int repeat);
int txtPadPoll();
int txtInputSetHandler(TxtInputHandler handler);
int32_t txtInputPost(int32_t code, uint32_t key, uint32_t repeat);
uint8_t txtKeyChar(uint32_t vk);
uint8_t txtKeyComposeDead(uint32_t vk);
uint16_t txtKeyKana(uint32_t vk);  // Shift-JIS, 0 for none
