// Keyboard state for text entry: the bytes a key message leaves behind, the
// lock toggles and the layout chosen by setting or locale.
#include "platform/host/keyboard.h"

#include <cstring>

#include "platform/host/registry.h"
#include "platform/host/system.h"

namespace {

// Maps key places to virtual-key codes under the current layout and keeps the pressed and toggled
// bits that the query functions read. A key event enters through hostKeyboardUsage, which looks up
// the code, records it with hostKeyboardKey and hands back the message codes. The layout index is
// resolved on first use, then kept until it is set or reset. All of this shares gKeys without a
// lock, so calls must not overlap across threads.
constexpr uint8_t kDown = 0x80, kToggled = 0x01;
// Language ids by layout index.
constexpr uint32_t kLayoutLanguage[HOST_KEY_LAYOUTS] = {0x0411, 0x0409, 0x0809, 0x040C, 0x0407, 0x0410, 0x0C0A};
constexpr int kLayoutUnitedStates = 1;

struct HostKeyboard {
    uint8_t state[256];
    int layout;  // -1: not read yet
    bool inactive;
    uint32_t language;  // 0: the layout's own
};
HostKeyboard gKeys{{}, -1, false, 0};

int layoutFromLocale() {
    const char* locale = hostLocaleName();
    if (!locale) return kLayoutUnitedStates;
    struct Entry {
        const char* prefix;
        int layout;
    };
    // Longer prefixes first: en_GB before en.
    static const Entry kLocales[] = {{"en_GB", 2}, {"ja", 0}, {"en", 1}, {"fr", 3}, {"de", 4}, {"it", 5}, {"es", 6}};
    // The first match wins: en_US fails en_GB and then matches en, giving 1. An unlisted locale
    // such as pt_BR falls through to the United States.
    for (const Entry& e : kLocales)
        if (std::strncmp(locale, e.prefix, std::strlen(e.prefix)) == 0) return e.layout;
    return kLayoutUnitedStates;
}

// The generic code a left or right modifier also sets.
uint32_t genericOf(uint32_t vk) {
    if (vk == HVK_LSHIFT || vk == HVK_RSHIFT) return 0x10;
    if (vk == HVK_LCONTROL || vk == HVK_RCONTROL) return 0x11;
    if (vk == HVK_LMENU || vk == HVK_RMENU) return 0x12;
    return 0;
}

// Usage ids of the places that differ by layout.
enum : uint8_t {
    U_A = 4, U_M = 16, U_Q = 20, U_W = 26, U_Y = 28, U_Z = 29, U_1 = 30, U_0 = 39,
    U_MINUS = 45, U_EQUALS = 46, U_LBRACKET = 47, U_RBRACKET = 48, U_BACKSLASH = 49, U_NONUSHASH = 50,
    U_SEMICOLON = 51, U_APOSTROPHE = 52, U_GRAVE = 53, U_COMMA = 54, U_PERIOD = 55, U_SLASH = 56,
    U_NONUSBACKSLASH = 100, U_INTL1 = 135, U_INTL3 = 137, U_RALT = 230,
};
// The punctuation places, in the order of the rows below.
constexpr uint8_t kPunctPlaces[] = {U_GRAVE,     U_MINUS,      U_EQUALS,         U_LBRACKET, U_RBRACKET, U_BACKSLASH,
                                    U_NONUSHASH, U_SEMICOLON,  U_APOSTROPHE,     U_COMMA,    U_PERIOD,   U_SLASH,
                                    U_NONUSBACKSLASH, U_INTL1, U_INTL3};
// Counts entries because each is one byte. A new place needs a value in the same column of every
// kPunctVk row, since a short row is silently filled with zeros.
constexpr int kPunct = sizeof kPunctPlaces;
// What each layout's key at those places reports.
constexpr uint8_t kPunctVk[HOST_KEY_LAYOUTS][kPunct] = {
    {0, 189, 222, 192, 219, 221, 221, 187, 186, 188, 190, 191, 226, 226, 220},  // Japanese
    {192, 189, 187, 219, 221, 220, 220, 186, 222, 188, 190, 191, 226, 0, 0},    // United States
    {223, 189, 187, 219, 221, 222, 222, 186, 192, 188, 190, 191, 226, 0, 0},    // United Kingdom
    {222, 219, 187, 221, 186, 220, 220, 'M', 192, 190, 191, 223, 226, 0, 0},    // French
    {220, 219, 221, 186, 187, 191, 191, 192, 222, 188, 190, 189, 226, 0, 0},    // German
    {220, 219, 221, 186, 187, 191, 191, 192, 222, 188, 190, 189, 226, 0, 0},    // Italian
    {220, 219, 221, 186, 187, 191, 191, 192, 222, 188, 190, 189, 226, 0, 0},    // Spanish
};
constexpr int kLayoutFrench = 3, kLayoutGerman = 4;

struct UsageVk {
    uint8_t usage, vk;
};
// The places every layout reports alike.
constexpr UsageVk kFixed[] = {
    {40, 0x0D}, {41, 0x1B}, {42, 0x08}, {43, 0x09}, {44, 0x20}, {57, HVK_CAPITAL}, {70, 0x2C}, {71, HVK_SCROLL},
    {72, 0x13}, {73, 0x2D}, {74, 0x24}, {75, 0x21}, {76, 0x2E}, {77, 0x23}, {78, 0x22}, {79, 0x27}, {80, 0x25},
    {81, 0x28}, {82, 0x26}, {83, HVK_NUMLOCK}, {84, 0x6F}, {85, 0x6A}, {86, 0x6D}, {87, 0x6B}, {88, 0x0D},
    {98, 0x60}, {99, 0x6E}, {101, 0x5D}, {224, HVK_LCONTROL}, {225, HVK_LSHIFT}, {226, HVK_LMENU}, {227, 0x5B},
    {228, HVK_RCONTROL}, {229, HVK_RSHIFT}, {230, HVK_RMENU}, {231, 0x5C},
};

}  // namespace

uint32_t hostKeyboardVkFromUsage(uint32_t usage) {
    const int layout = hostKeyboardLayoutIndex();
    if (usage >= U_A && usage <= U_Z) {
        uint32_t letter = 'A' + (usage - U_A);
        if (layout == kLayoutGerman && (usage == U_Y || usage == U_Z)) letter = usage == U_Y ? 'Z' : 'Y';
        // The French M itself comes from the punctuation table, at usage 51.
        if (layout == kLayoutFrench) {
            if (usage == U_A || usage == U_Q) letter = usage == U_A ? 'Q' : 'A';
            if (usage == U_W || usage == U_Z) letter = usage == U_W ? 'Z' : 'W';
            if (usage == U_M) letter = 188;  // the comma sits where M is elsewhere
        }
        return letter;
    }
    // The 0 key follows 9 in usage order but precedes 1 in code order: 30 gives '1', 38 gives '9',
    // and 39 needs its own case.
    if (usage >= U_1 && usage <= U_0) return usage == U_0 ? '0' : '1' + (usage - U_1);
    if (usage >= 58 && usage <= 69) return 0x70 + (usage - 58);  // F1-F12
    if (usage >= 89 && usage <= 97) return 0x61 + (usage - 89);  // keypad 1-9
    // A 0 in the layout's row ends the search too and means the key has no code there.
    for (int i = 0; i < kPunct; i++)
        if (kPunctPlaces[i] == usage) return kPunctVk[layout][i];
    for (const UsageVk& f : kFixed)
        if (f.usage == usage) return f.vk;
    return 0;
}

// A place without a code returns 0 and leaves both the state and msgs untouched. Right Alt fills
// both slots, 0x11 and then 0x12, so msgs needs room for two.
int hostKeyboardUsage(uint32_t usage, bool down, uint32_t msgs[2]) {
    const uint32_t vk = hostKeyboardVkFromUsage(usage);
    if (!vk) return 0;
    int n = 0;
    if (usage == U_RALT) {
        // AltGr: the system reports a left Control with the right Alt.
        hostKeyboardKey(HVK_LCONTROL, down);
        msgs[n++] = 0x11;
    }
    // The state keeps the left or right code, while the message below carries the generic one.
    hostKeyboardKey(vk, down);
    const uint32_t generic = genericOf(vk);
    msgs[n++] = generic ? generic : vk;
    return n;
}

// Layout must go back to -1, as 0 would select Japanese.
void hostKeyboardReset() { gKeys = HostKeyboard{{}, -1, false, 0}; }

void hostKeyboardKey(uint32_t vk, bool down) {
    // 0 stands for no code, and anything above 255 would index past the array.
    if (vk == 0 || vk > 255) return;
    uint8_t& b = gKeys.state[vk];
    if (down) {
        // Only a change from up to down flips the toggle, so auto-repeat does not. Caps Lock goes
        // 0x00, 0x81 on press, 0x81 on repeat, 0x01 on release, then 0x80 on the next press.
        if (!(b & kDown) && (vk == HVK_CAPITAL || vk == HVK_NUMLOCK || vk == HVK_SCROLL)) b ^= kToggled;
        b |= kDown;
    } else {
        b &= static_cast<uint8_t>(~kDown);
    }
    // Runs after the side's own byte is updated: releasing left Shift while right Shift is held
    // keeps 0x10 down.
    if (const uint32_t g = genericOf(vk)) {
        // The generic key is down while either side is.
        const bool any = (gKeys.state[g == 0x10 ? HVK_LSHIFT : g == 0x11 ? HVK_LCONTROL : HVK_LMENU] & kDown) ||
                         (gKeys.state[g == 0x10 ? HVK_RSHIFT : g == 0x11 ? HVK_RCONTROL : HVK_RMENU] & kDown);
        gKeys.state[g] = any ? (gKeys.state[g] | kDown) : (gKeys.state[g] & static_cast<uint8_t>(~kDown));
    }
}

void hostKeyboardGetState(uint8_t out[256]) { std::memcpy(out, gKeys.state, 256); }

int16_t hostGetKeyState(uint32_t vk) {
    if (vk > 255) return 0;
    const uint8_t b = gKeys.state[vk];
    // Bit 15 is the sign bit, so a held key reads as negative; state 0x81 becomes 0x8001.
    return static_cast<int16_t>(((b & kDown) ? 0x8000 : 0) | (b & kToggled));
}

int16_t hostGetAsyncKeyState(uint32_t vk) {
    if (vk > 255) return 0;
    return static_cast<int16_t>((gKeys.state[vk] & kDown) ? 0x8000 : 0);
}

int hostKeyboardLayoutIndex() {
    if (gKeys.layout < 0) {
        uint32_t v = 0;
        // The range check is made on the unsigned value before the cast, so a huge setting cannot
        // turn into a negative index into the layout tables.
        if (hostRegistryReadDword(hostRegistryGameKey, "keyboardlayout", &v))
            gKeys.layout = v < HOST_KEY_LAYOUTS ? static_cast<int>(v) : kLayoutUnitedStates;
        else
            gKeys.layout = layoutFromLocale();
    }
    return gKeys.layout;
}

// Stops the setting and locale from being consulted until the next reset. A negative index selects
// the United States rather than a fresh lookup.
void hostKeyboardSetLayoutIndex(int index) {
    gKeys.layout = index >= 0 && index < HOST_KEY_LAYOUTS ? index : kLayoutUnitedStates;
}

// Kept to 16 bits so both halves of the reported layout stay separate. It changes only that
// report; key mapping still follows the layout index.
void hostKeyboardSetLanguageId(uint32_t id) { gKeys.language = id & 0xFFFFu; }

uint32_t hostGetKeyboardLayout() {
    const uint32_t lang = gKeys.language ? gKeys.language : kLayoutLanguage[hostKeyboardLayoutIndex()];
    // German, 0x0407, gives 0x04070407.
    return lang << 16 | lang;  // the device id repeats the language, as the system reports it
}

bool hostKeyboardWindowActive() { return !gKeys.inactive; }
void hostKeyboardSetWindowActive(bool active) { gKeys.inactive = !active; }

// The cast wraps after about 49.7 days, so measure intervals by unsigned subtraction.
uint32_t hostTimeGetTime() { return static_cast<uint32_t>(hostTicksNs() / 1000000u); }
