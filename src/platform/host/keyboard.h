// The system's view of the keyboard, as the text entry reads it: a 256-byte
// virtual-key state (bit 7 down, bit 0 the toggle of the lock keys), the
// thread's keyboard layout as a language id, the active window and the
// millisecond clock. The SDL window feeds it from its key events, tests and the
// headless back end from scripted ones.
#pragma once
#include <cstdint>

enum : uint32_t {
    HVK_CAPITAL = 0x14, HVK_NUMLOCK = 0x90, HVK_SCROLL = 0x91,
    HVK_LSHIFT = 0xA0, HVK_RSHIFT = 0xA1, HVK_LCONTROL = 0xA2, HVK_RCONTROL = 0xA3, HVK_LMENU = 0xA4, HVK_RMENU = 0xA5,
};
// Layouts by the index the settings give (0 Japanese, 1 United States,
// 2 United Kingdom, 3 French, 4 German, 5 Italian, 6 Spanish).
enum : int { HOST_KEY_LAYOUTS = 7 };

void hostKeyboardReset();  // all keys up, toggles off, the layout from the settings again, window active
// A key pressed or released as the keyboard reports it: the generic Shift,
// Control and Alt codes follow their left and right keys; a lock key's toggle
// flips at each press.
void hostKeyboardKey(uint32_t vk, bool down);
void hostKeyboardGetState(uint8_t out[256]);
int16_t hostGetKeyState(uint32_t vk);       // bit 15 down, bit 0 toggled
int16_t hostGetAsyncKeyState(uint32_t vk);  // bit 15 down
// The layout's language id: primary language in bits 0-9, sublanguage above.
uint32_t hostGetKeyboardLayout();
// Index 0-6 from the "keyboardlayout" setting, else from the locale (ja,
// en_US, en_GB, fr, de, it, es), else the United States; a setting outside
// 0-6 reads as the United States.
int hostKeyboardLayoutIndex();
void hostKeyboardSetLayoutIndex(int index);  // what a setting would give
// A language id reported in place of the layout's own (0: the layout's), for
// keyboards of languages the game has no layout for.
void hostKeyboardSetLanguageId(uint32_t id);
// The virtual-key code of the key at a place on the keyboard (its USB usage
// id: 4 is the key where A is on a United States keyboard) under the layout:
// letters and punctuation by what the layout prints there, 0 for keys the
// game has no code for.
uint32_t hostKeyboardVkFromUsage(uint32_t usage);
// A key at a place pressed or released: the state takes it (the right Alt as
// AltGr, that is Ctrl and Alt) and msgs receives the codes the window's key
// messages carry, generic for the modifiers; returns how many (0 to 2).
int hostKeyboardUsage(uint32_t usage, bool down, uint32_t msgs[2]);
bool hostKeyboardWindowActive();
void hostKeyboardSetWindowActive(bool active);  // the window's focus
uint32_t hostTimeGetTime();  // milliseconds of the monotonic clock (the test clock when on)
