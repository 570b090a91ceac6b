// Keyboard text input: the key-down bytes the window's key messages leave,
// one held key auto-repeated, the pad's text events, and the layouts'
// character tables with their dead keys.
#include "ui/keyinput.h"

#include <cstring>

#include "platform/host/keyboard.h"
#include "platform/win32/pad.h"
#include "platform/win32/padmap.h"
#include "ui/ui.h"

// Turns raw key state into text events and key codes into characters, with txtKeyState shared by
// both halves. txtKeyOnMessage records down bytes, and txtKeyPoll turns them into press, repeat
// and release events for one key at a time. Those events and txtPadPoll's go through txtInputPost
// to the handler set by txtInputSetHandler. The events carry key codes, not characters; txtKeyChar
// and txtKeyKana do that conversion separately. A dead key stays pending in txtKeyState between
// txtKeyChar calls until a letter composes with it. txtKeyPoll must keep running, because it
// refills the allowance without which txtKeyOnMessage ignores messages.
KeyInputState txtKeyState;

namespace {

// Both bits can appear in keyDown: txtKeyOnMessage stores kDownBit, while txtKeyClear stores the
// toggle bit alone, which txtKeyPoll does not count as held.
constexpr uint8_t kDownBit = 0x80, kToggleBit = 0x01;
constexpr int32_t kAllowance = 10;
constexpr uint32_t kFirstRepeatMs = 500, kRepeatMs = 50;
constexpr uint32_t kVkShift = 16, kVkControl = 17, kVkAlt = 18, kVkEnter = 13, kVkCaps = 20, kVkNumLock = 144;
constexpr uint32_t kVkLeftAlt = 164, kVkAltGr = 165;
// The scan starts above the mouse button codes and ends at 226, the last code punctIndex maps.
constexpr uint32_t kScanFirst = 7, kScanLast = 226;
enum : uint32_t { WM_KEYDOWN_ = 256, WM_KEYUP_ = 257, WM_SYSKEYDOWN_ = 260, WM_SYSKEYUP_ = 261 };
constexpr uint8_t DEAD = 1;  // a table cell that is a dead key, resolved per layout
constexpr uint8_t SP = ' ';

// Digits 0 to 9 with Shift.
constexpr uint8_t kShiftDigits[TXT_LAYOUTS][10] = {
    {0, '!', '"', '#', '$', '%', '&', '\'', '(', ')'},    // Japanese
    {')', '!', '@', '#', '$', '%', '^', '&', '*', '('},   // United States
    {')', '!', '"', 163, '$', '%', '^', '&', '*', '('},   // United Kingdom
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'},   // French: the digits themselves
    {'=', '!', '"', 167, '$', '%', '&', '/', '(', ')'},   // German
    {'=', '!', '"', 163, '$', '%', '&', '/', '(', ')'},   // Italian
    {'=', '!', '"', 183, '$', '%', '&', '/', '(', ')'},   // Spanish
};
// The French digit row without Shift.
constexpr uint8_t kFrenchDigits[10] = {224, '&', 233, '"', '\'', '(', '-', 232, '_', 231};

// Codes 186 to 192 (7) then 219 to 226 (8): plain, then Shift.
constexpr int kPunctCells = 15;
// Indexed by layout, then plain or shifted row, then punctIndex. On the US layout, 191 with Shift
// is cell 5 of the second row, '?'. A 0 cell types nothing, while an SP cell types a space.
// txtKeyChar must catch each DEAD cell before its table lookup, or the marker byte 1 would come
// back as a character.
constexpr uint8_t kPunct[TXT_LAYOUTS][2][kPunctCells] = {
    {{':', ';', ',', '-', '.', '/', '@', '[', '\\', ']', '^', SP, SP, SP, '\\'},
     {'*', '+', '<', '=', '>', '?', '`', '{', '|', '}', '~', SP, SP, SP, '_'}},
    {{';', '=', ',', '-', '.', '/', '`', '[', '\\', ']', '\'', 0, 0, 0, 0},
     {':', '+', '<', '_', '>', '?', '~', '{', '|', '}', '"', 0, 0, 0, 0}},
    {{';', '=', ',', '-', '.', '/', '\'', '[', SP, ']', '#', '`', SP, SP, '\\'},
     {':', '+', '<', '_', '>', '?', '@', '{', SP, '}', '~', 172, SP, SP, '|'}},
    // French: first row when Caps equals Shift, second otherwise.
    {{'$', '=', ',', SP, ';', ':', 249, ')', '*', DEAD, 178, '!', SP, SP, '<'},
     {163, '+', '?', SP, '.', '/', '%', 176, 181, DEAD, 178, 167, SP, SP, '>'}},
    {{252, '+', ',', '-', '.', '#', 246, 223, DEAD, DEAD, 228, SP, SP, SP, '<'},
     {220, '*', ';', '_', ':', '\'', 214, '?', DEAD, DEAD, 196, SP, SP, SP, '>'}},
    {{232, '+', ',', '-', '.', 249, 242, '\'', '\\', 236, 224, SP, SP, SP, '<'},
     {233, '*', ';', '_', ':', 167, 231, '?', '|', '^', 176, SP, SP, SP, '>'}},
    {{DEAD, '+', ',', '-', '.', 231, 241, '\'', 176, 161, DEAD, SP, SP, SP, '<'},
     {DEAD, '*', ';', '_', ':', 199, 209, '?', 170, 191, DEAD, SP, SP, SP, '>'}},
};

// AltGr keys by layout: the key, its character, and whether it is a dead key.
struct AltGrKey {
    // For a dead entry, ch becomes the pending accent, so it composes only if it equals an accent
    // listed in kCompose.
    uint8_t layout, vk, ch, dead;
};
constexpr AltGrKey kAltGr[] = {
    {TXT_LAYOUT_UK, '4', 128, 0}, {TXT_LAYOUT_UK, 'A', 225, 0}, {TXT_LAYOUT_UK, 'E', 233, 0},
    {TXT_LAYOUT_UK, 'I', 237, 0}, {TXT_LAYOUT_UK, 'O', 243, 0}, {TXT_LAYOUT_UK, 'U', 250, 0},
    {TXT_LAYOUT_UK, 223, 166, 0},
    {TXT_LAYOUT_ITALIAN, '5', 128, 0}, {TXT_LAYOUT_ITALIAN, 'E', 128, 0}, {TXT_LAYOUT_ITALIAN, 186, '[', 0},
    {TXT_LAYOUT_ITALIAN, 187, ']', 0}, {TXT_LAYOUT_ITALIAN, 192, '@', 0}, {TXT_LAYOUT_ITALIAN, 222, '#', 0},
    {TXT_LAYOUT_SPANISH, '1', '|', 0}, {TXT_LAYOUT_SPANISH, '2', '@', 0}, {TXT_LAYOUT_SPANISH, '3', '#', 0},
    {TXT_LAYOUT_SPANISH, '4', '~', 1}, {TXT_LAYOUT_SPANISH, '5', 128, 0}, {TXT_LAYOUT_SPANISH, 'E', 128, 0},
    {TXT_LAYOUT_SPANISH, '6', 172, 0}, {TXT_LAYOUT_SPANISH, 186, '[', 0}, {TXT_LAYOUT_SPANISH, 187, ']', 0},
    {TXT_LAYOUT_SPANISH, 191, '}', 0}, {TXT_LAYOUT_SPANISH, 222, '{', 0},
    {TXT_LAYOUT_GERMAN, '0', '}', 0}, {TXT_LAYOUT_GERMAN, '2', 178, 0}, {TXT_LAYOUT_GERMAN, '3', 179, 0},
    {TXT_LAYOUT_GERMAN, '7', '{', 0}, {TXT_LAYOUT_GERMAN, '8', '[', 0}, {TXT_LAYOUT_GERMAN, '9', ']', 0},
    {TXT_LAYOUT_GERMAN, 'E', 128, 0}, {TXT_LAYOUT_GERMAN, 'M', 181, 0}, {TXT_LAYOUT_GERMAN, 'Q', '@', 0},
    {TXT_LAYOUT_GERMAN, 187, '~', 0}, {TXT_LAYOUT_GERMAN, 219, '\\', 0}, {TXT_LAYOUT_GERMAN, 226, '|', 0},
    {TXT_LAYOUT_FRENCH, '0', '@', 0}, {TXT_LAYOUT_FRENCH, '2', '~', 1}, {TXT_LAYOUT_FRENCH, '3', '#', 0},
    {TXT_LAYOUT_FRENCH, '4', '{', 0}, {TXT_LAYOUT_FRENCH, '5', '[', 0}, {TXT_LAYOUT_FRENCH, '6', '|', 0},
    {TXT_LAYOUT_FRENCH, '7', '`', 1}, {TXT_LAYOUT_FRENCH, '8', '\\', 0}, {TXT_LAYOUT_FRENCH, '9', '^', 0},
    {TXT_LAYOUT_FRENCH, 'E', 128, 0}, {TXT_LAYOUT_FRENCH, 186, 164, 0}, {TXT_LAYOUT_FRENCH, 187, '}', 0},
    {TXT_LAYOUT_FRENCH, 219, ']', 0},
};

// Composed capitals by accent, for A E I O U Y N (0: does not compose).
struct Compose {
    uint16_t accent;
    // One column per letter of kComposeLetters, in the same order. Capitals are stored, and
    // txtKeyComposeDead derives the small letters from them.
    uint8_t out[7];
};
constexpr Compose kCompose[] = {
    {TXT_DEAD_CIRCUMFLEX, {194, 202, 206, 212, 219, 0, 0}},
    {TXT_DEAD_GRAVE, {192, 200, 204, 210, 217, 0, 0}},
    {TXT_DEAD_TILDE, {195, 0, 0, 213, 0, 0, 209}},
    {TXT_DEAD_DIAERESIS, {196, 203, 207, 214, 220, 255, 0}},
    {TXT_DEAD_ACUTE, {193, 201, 205, 211, 218, 221, 0}},
};
constexpr char kComposeLetters[] = "AEIOUYN";
// The one small letter in the table: Latin-1 has ÿ but no capital for it, so smallY lets it
// through only when small letters are being typed.
constexpr uint8_t kSmallY = 255;

// Shift-JIS kana of the JIS kana layout.
constexpr uint16_t kKanaDigits[10] = {0x82ed, 0x82ca, 0x82d3, 0x82a0, 0x82a4, 0x82a6, 0x82a8, 0x82e2, 0x82e4, 0x82e6};
constexpr uint16_t kKanaLetters[26] = {0x82bf, 0x82b1, 0x82bb, 0x82b5, 0x82a2, 0x82cd, 0x82ab, 0x82ad, 0x82c9,
                                       0x82dc, 0x82cc, 0x82e8, 0x82e0, 0x82dd, 0x82e7, 0x82b9, 0x82bd, 0x82b7,
                                       0x82c6, 0x82a9, 0x82c8, 0x82d0, 0x82c4, 0x82b3, 0x82f1, 0x82c2};
constexpr uint16_t kKanaPunct[kPunctCells] = {0x82af, 0x82ea, 0x82cb, 0x82d9, 0x82e9, 0x82df, 0x814a, 0x814b,
                                              0x815b, 0x82de, 0x82d6, 0, 0, 0, 0x82eb};

// Pad text events: button, extended bit, event.
struct PadDirection {
    uint32_t button;
    // A bit number for the BitX calls, unlike button, which is a mask. Either source raises the
    // same event.
    int bitX;
    int32_t code;
};
constexpr PadDirection kPadDirections[] = {
    {0x0010, 18, TXT_EV_PAD_UP}, {0x0040, 19, TXT_EV_PAD_DOWN}, {0x0080, 16, TXT_EV_PAD_LEFT}, {0x0020, 17, TXT_EV_PAD_RIGHT}};
struct PadPress {
    uint32_t button;
    int32_t code;
};
constexpr PadPress kPadPresses[] = {{0x0100, 20}, {0x0001, 23}, {0x0008, 22}, {0x4000, 15},
                                    {0x1000, 14}, {0x8000, 13}, {0x2000, 12}};
constexpr uint32_t kPadTrigEvent = 0x0200, kPadRepeatEvent = 0x0800, kPadRepeatEventB = 0x0400;
constexpr int32_t kEvTrig = 17, kEvRepeat = 16, kEvRepeatB = 19;

bool altDown() { return txtKeyState.keyDown[kVkAlt] != 0; }

// Closes the gap between the two code ranges: 192 gives 6, 219 gives 7, and 226 gives 14. Other
// codes give -1, which callers must test before indexing a table.
int punctIndex(uint32_t vk) {
    if (vk >= 186 && vk <= 192) return static_cast<int>(vk - 186);
    if (vk >= 219 && vk <= 226) return static_cast<int>(vk - 219) + 7;
    return -1;
}

// A dead key: the accent itself when one is already pending, else it pends.
uint8_t deadKey(uint16_t accent) {
    // The earlier accent stays pending here; within this code only a successful composition clears
    // it. The 0 returned below means no character yet.
    if (txtKeyState.deadKey) return static_cast<uint8_t>(accent);
    txtKeyState.deadKey = accent;
    return 0;
}

uint8_t smallY(bool capsEqShift) { return capsEqShift ? kSmallY : 0; }

}  // namespace

int txtKeyClear() {
    uint8_t sys[256];
    hostKeyboardGetState(sys);
    // Keeps only the toggle bit, so no key passes the kDownBit test afterwards, even one
    // physically held.
    for (int i = 0; i < 256; i++) txtKeyState.keyDown[i] = sys[i] & kToggleBit;
    return 0;
}

// An index out of range falls back to US, which keeps table lookups in bounds. The setting lasts
// only until txtKeyDetectLayout next runs, and txtKeyChar runs it on each call.
void txtKeySetLayout(uint32_t index) { txtKeyState.layout = index < TXT_LAYOUTS ? index : TXT_LAYOUT_US; }

uint32_t txtKeyDetectLayout() {
    const uint32_t low = hostGetKeyboardLayout() & 0xFFFFu;
    uint32_t index = TXT_LAYOUT_US;
    // The low 10 bits are the primary language and the upper 6 the sublanguage. 0x0809 gives 0x09
    // with sublanguage bits 0x0800, so UK; 0x0409 has the same language but gives US. 0x0C07 still
    // gives German, since only English looks at the sublanguage.
    switch (low & 0x3FFu) {
        case 0x07: index = TXT_LAYOUT_GERMAN; break;
        case 0x09: index = (low & 0xFC00u) == 0x0800u ? TXT_LAYOUT_UK : TXT_LAYOUT_US; break;
        case 0x0A: index = TXT_LAYOUT_SPANISH; break;
        case 0x0C: index = TXT_LAYOUT_FRENCH; break;
        case 0x10: index = TXT_LAYOUT_ITALIAN; break;
        case 0x11: index = TXT_LAYOUT_JAPANESE; break;
        default: break;
    }
    txtKeyState.layout = index;
    return index;
}

// Answers only for Shift, Control, Alt, left Alt and AltGr; other codes give 0 even while held.
// Alt comes from the recorded messages, the others from the host. Down is -1, so compare with zero
// rather than with 1.
int txtKeyIsDown(uint32_t vk) {
    if (vk == kVkShift || vk == kVkControl) return hostGetAsyncKeyState(vk) < 0 ? -1 : 0;
    if (vk == kVkAlt) return txtKeyState.keyDown[kVkAlt] ? -1 : 0;
    if (vk == kVkLeftAlt || vk == kVkAltGr) return hostGetKeyState(vk) < 0 ? -1 : 0;
    return 0;
}

// Takes 0 for Caps Lock and 1 for Num Lock. The low bit of the key state is the toggle, separate
// from the sign bit that means held.
int txtKeyLockOn(int which) {
    if (which == 0) return (hostGetKeyState(kVkCaps) & 1) ? -1 : 0;
    if (which == 1) return (hostGetKeyState(kVkNumLock) & 1) ? -1 : 0;
    return 0;
}

uint32_t txtKeyOnMessage(uint32_t message, uintptr_t vk) {
    // Windows sends the SYSKEY forms for Alt itself and for keys pressed with it, so without them
    // Alt combinations would go unrecorded.
    const bool down = message == WM_KEYDOWN_ || message == WM_SYSKEYDOWN_;
    const bool up = message == WM_KEYUP_ || message == WM_SYSKEYUP_;
    if ((!down && !up) || vk > 255) return 0;
    KeyInputState& k = txtKeyState;
    // Once spent, the allowance stays spent until txtKeyPoll runs with the window active. From 10,
    // nine messages are recorded; the tenth brings it to 0, wipes the table and is itself dropped.
    if (k.allowance < 1) return 0;
    // A screen that stopped polling holds no stale keys after nine messages.
    if (--k.allowance < 1) {
        std::memset(k.keyDown, 0, sizeof k.keyDown);
        return 0;
    }
    if (down) {
        if (k.swallowEnter && vk == kVkEnter) k.keyDown[kVkEnter] = 0;
        else k.keyDown[vk] = kDownBit;
    } else {
        // The release of any key, not just Enter, ends the swallowing.
        if (k.swallowEnter) k.swallowEnter = 0;
        k.keyDown[vk] = 0;
    }
    return static_cast<uint32_t>(vk);
}

int txtKeyPoll(int repeat) {
    KeyInputState& k = txtKeyState;
    // heldKey is left alone here, so the first poll after the window is active again normally
    // finds its down bit gone and posts the release.
    if (!hostKeyboardWindowActive()) {
        txtKeyClear();
        return 1;
    }
    k.allowance = kAllowance;
    // An Enter still held from before the text entry began is never typed.
    if (padInputHold() == 0) {
        // Done before the held-key test below, so if Enter is the held key its release is posted
        // in this same poll.
        k.keyDown[kVkEnter] = 0;
        k.swallowEnter = 1;
    }
    const uint32_t now = hostTimeGetTime();
    if (k.heldKey) {
        if (!(k.keyDown[k.heldKey] & kDownBit)) {
            // Alt is sampled when the event is posted, so a key pressed without Alt can be
            // released with the Alt code. After a release the scan below still runs, and one poll
            // can post both a release and a new press.
            txtInputPost(altDown() ? TXT_EV_ALT_RELEASE : TXT_EV_RELEASE, k.heldKey, 0);
            k.heldKey = 0;
        } else {
            // A press at 1000 sets nextRepeat to 1500; a poll at 1501 repeats and sets 1551.
            // Counting from now means a late poll posts one repeat, not a burst to catch up.
            if (now > k.nextRepeat && repeat) {
                k.nextRepeat = now + kRepeatMs;
                txtInputPost(altDown() ? TXT_EV_ALT_PRESS : TXT_EV_PRESS, k.heldKey, 1);
            }
            // While a key is held, no other key is looked at. A second key gets its press only if
            // it is still down once the first is released.
            return 1;
        }
    }
    for (uint32_t vk = kScanFirst; vk <= kScanLast; vk++) {
        // A modifier taken as heldKey would block the very letter it is meant to modify.
        if (vk == kVkShift || vk == kVkControl || vk == kVkAlt) continue;
        if (!(k.keyDown[vk] & kDownBit)) continue;
        k.heldKey = static_cast<uint16_t>(vk);
        txtInputPost(altDown() ? TXT_EV_ALT_PRESS : TXT_EV_PRESS, vk, 0);
        k.nextRepeat = now + kFirstRepeatMs;
        // The lowest code wins when several keys are down. A key pressed and released between two
        // polls leaves no event.
        break;
    }
    return 1;
}

// Posts at most one event per call. Later checks overwrite code, so directions have the lowest
// priority and the last matching kPadPresses row the highest.
int txtPadPoll() {
    int32_t code = 0;
    uint32_t rep = 0;
    for (const PadDirection& d : kPadDirections)
        if (padRepeatAll(0, d.button) || padRepeatBitX(0, d.bitX)) {
            code = d.code;
            // 0 marks the poll where the direction was first pressed, 1 an auto-repeat.
            rep = (padTrigAll(0, d.button) || padTrigBitX(0, d.bitX)) ? 0 : 1;
        }
    if (padTrigAll(0, kPadTrigEvent)) code = kEvTrig;
    if (padRepeatAll(0, kPadRepeatEvent)) {
        code = kEvRepeat;
        rep = padTrigAll(0, kPadRepeatEvent) ? 0 : 1;
    } else if (padRepeatAll(0, kPadRepeatEventB)) {
        code = kEvRepeatB;
        rep = padTrigAll(0, kPadRepeatEventB) ? 0 : 1;
    }
    // Only the trigger is tested, so these buttons do not fire again while held.
    for (const PadPress& p : kPadPresses)
        if (padTrigAll(0, p.button)) code = p.code;
    if (code) txtInputPost(code, 0, rep);
    return 0;
}

int txtInputSetHandler(TxtInputHandler handler) {
    txtKeyState.handler = handler;
    return 0;
}

int32_t txtInputPost(int32_t code, uint32_t key, uint32_t repeat) {
    // Events are dropped, not queued, while no handler is set. Code 0 is reserved for no event.
    if (!txtKeyState.handler || code == 0) return 0;
    return txtKeyState.handler(code, key, repeat);
}

uint8_t txtKeyComposeDead(uint32_t vk) {
    KeyInputState& k = txtKeyState;
    // Caps and Shift cancel out: both on or both off means small letters.
    const bool capsEqShift = (txtKeyLockOn(0) != 0) == (txtKeyIsDown(kVkShift) != 0);
    // The range check also keeps 0 away from strchr, which would match the string's terminator and
    // give column 7, past the end of out.
    const char* at = vk < 'A' || vk > 'Z' ? nullptr : std::strchr(kComposeLetters, static_cast<int>(vk));
    if (!k.deadKey || !at) return static_cast<uint8_t>(vk);
    const int col = static_cast<int>(at - kComposeLetters);
    for (const Compose& c : kCompose) {
        if (c.accent != k.deadKey) continue;
        uint8_t out = c.out[col];
        if (out == kSmallY) out = smallY(capsEqShift);
        // A letter that does not take the accent is returned as its plain key code, and the accent
        // stays pending for a later letter.
        if (!out) break;
        k.deadKey = 0;
        // Small Latin-1 letters sit 32 above their capitals: acute with E gives 201, then 233 for
        // é. The range leaves out 255, which is already small and would wrap to 31.
        if (out >= 192 && out <= 222 && capsEqShift) out = static_cast<uint8_t>(out + 32);
        return out;
    }
    return static_cast<uint8_t>(vk);
}

// Returns 0 when the key gives no character, including a dead key that has just become pending.
// Letters come back as capital key codes whatever Shift and Caps say, unless an accent composes or
// AltGr applies.
uint8_t txtKeyChar(uint32_t vk) {
    const uint32_t layout = txtKeyDetectLayout();
    const bool shift = txtKeyIsDown(kVkShift) != 0;
    const bool caps = txtKeyLockOn(0) != 0;
    const bool altGr = txtKeyIsDown(kVkAltGr) != 0;
    // Outside the UK layout, Shift with AltGr skips this table and is read as an ordinary key.
    // Inside it, an unlisted key gives 0 rather than its plain character, so AltGr types nothing
    // on layouts with no rows.
    if (altGr && (!shift || layout == TXT_LAYOUT_UK)) {
        for (const AltGrKey& a : kAltGr)
            if (a.layout == layout && a.vk == vk) return a.dead ? deadKey(a.ch) : a.ch;
        return 0;
    }
    if (vk >= '0' && vk <= '9') {
        const int d = static_cast<int>(vk - '0');
        if (layout == TXT_LAYOUT_FRENCH) return shift ? static_cast<uint8_t>(vk) : kFrenchDigits[d];
        // On the German layout Caps acts as Shift for digits, and the two cancel: 7 with Caps
        // alone gives '/', with both it gives 7 again. The other layouts ignore Caps here.
        if (layout == TXT_LAYOUT_GERMAN) return caps == shift ? static_cast<uint8_t>(vk) : kShiftDigits[layout][d];
        return shift ? kShiftDigits[layout][d] : static_cast<uint8_t>(vk);
    }
    if (vk >= 'A' && vk <= 'Z') {
        if (layout == TXT_LAYOUT_FRENCH || layout == TXT_LAYOUT_GERMAN || layout == TXT_LAYOUT_SPANISH)
            return txtKeyComposeDead(vk);
        return static_cast<uint8_t>(vk);
    }
    const int i = punctIndex(vk);
    if (i < 0) return 0;
    switch (layout) {
        case TXT_LAYOUT_SPANISH: {
            if (vk == 186) return deadKey(shift ? TXT_DEAD_CIRCUMFLEX : TXT_DEAD_GRAVE);
            if (vk == 222) return deadKey(shift ? TXT_DEAD_DIAERESIS : TXT_DEAD_ACUTE);
            // Caps swaps the case of the two letter keys.
            const bool upper = (vk == 191 || vk == 192) ? shift != caps : shift;
            return kPunct[layout][upper ? 1 : 0][i];
        }
        case TXT_LAYOUT_GERMAN: {
            const bool shifted = shift != caps;
            // This key follows Shift alone, while the rest of the German punctuation row also
            // reacts to Caps.
            if (vk == 220) return shift ? 176 : deadKey(TXT_DEAD_CIRCUMFLEX);
            if (vk == 221) return deadKey(shifted ? TXT_DEAD_GRAVE : TXT_DEAD_ACUTE);
            return kPunct[layout][shifted ? 1 : 0][i];
        }
        case TXT_LAYOUT_FRENCH: {
            const bool second = caps != shift;
            // Decided by Shift alone, before the Caps-aware lookup below could pick the other row.
            if (vk == 226) return shift ? '>' : '<';
            if (vk == 222 && shift) return 0;
            if (vk == 221) return deadKey(second ? TXT_DEAD_DIAERESIS : TXT_DEAD_CIRCUMFLEX);
            return kPunct[layout][second ? 1 : 0][i];
        }
        default:
            return kPunct[layout][shift ? 1 : 0][i];
    }
}

// Returns a two-byte code with the lead byte in the high half; 'A' gives 0x82bf. Shift, Caps and
// the current layout play no part. 0 means no kana, as for codes 223 to 225 and those outside the
// tables.
uint16_t txtKeyKana(uint32_t vk) {
    if (vk >= '0' && vk <= '9') return kKanaDigits[vk - '0'];
    if (vk >= 'A' && vk <= 'Z') return kKanaLetters[vk - 'A'];
    const int i = punctIndex(vk);
    return i < 0 ? 0 : kKanaPunct[i];
}
