// Keyboard text input: the held key's press, repeats and release, the stale
// Enter, the message allowance, the layouts' characters and dead keys, and
// the keyboard's places under each layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/keyboard.h"
#include "platform/host/registry.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/pad.h"
#include "support/reset.h"
#include "ui/keyinput.h"
#include "ui/ui.h"

namespace {

struct Event {
    int32_t code;
    uint32_t key, repeat;
    bool operator==(const Event& o) const { return code == o.code && key == o.key && repeat == o.repeat; }
};
std::vector<Event> gEvents;
int32_t record(int32_t code, uint32_t key, uint32_t repeat) {
    gEvents.push_back({code, key, repeat});
    return 0;
}

class KeyInput : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        gEvents.clear();
        hostFakeClock.on = true;
        hostFakeClock.nowNs = 1000000000ull;
        txtInputSetHandler(record);
        txtKeyClear();
        txtKeyPoll(1);  // the first poll of a text screen
        gEvents.clear();
    }
    void TearDown() override { hostFakeClock = HostFakeClock{}; }
    static void advanceMs(uint32_t ms) { hostFakeClock.nowNs += uint64_t(ms) * 1000000u; }
    static void down(uint32_t vk) { txtKeyOnMessage(256, vk); }
    static void up(uint32_t vk) { txtKeyOnMessage(257, vk); }
};

// One press, the first repeat 500 ms on, then one every 50 ms; the release once.
TEST_F(KeyInput, HeldKeyPressesRepeatsAndReleases) {
    down('A');
    txtKeyPoll(1);
    EXPECT_EQ(gEvents, (std::vector<Event>{{5, 'A', 0}}));
    gEvents.clear();
    for (int ms = 0; ms < 500; ms += 10) {
        advanceMs(10);
        txtKeyPoll(1);
    }
    EXPECT_TRUE(gEvents.empty()) << "a repeat only after the 500 ms are past";
    advanceMs(1);
    txtKeyPoll(1);
    EXPECT_EQ(gEvents, (std::vector<Event>{{5, 'A', 1}}));
    gEvents.clear();
    advanceMs(50);
    txtKeyPoll(1);
    EXPECT_TRUE(gEvents.empty());
    advanceMs(1);
    txtKeyPoll(1);
    EXPECT_EQ(gEvents.size(), 1u);
    txtKeyPoll(0);  // repeats off
    advanceMs(200);
    txtKeyPoll(0);
    EXPECT_EQ(gEvents.size(), 1u);
    up('A');
    txtKeyPoll(1);
    EXPECT_EQ(gEvents.back(), (Event{7, 'A', 0}));
    EXPECT_EQ(txtKeyState.heldKey, 0);
}

// A second key while one is held is seen only once the first is released;
// Alt makes the events 4 and 6; the modifiers themselves are never the held key.
TEST_F(KeyInput, OneKeyAtATime) {
    down('A');
    txtKeyPoll(1);
    down('B');
    down(16);
    txtKeyPoll(1);
    EXPECT_EQ(gEvents.size(), 1u);
    down(18);
    up('A');
    txtKeyPoll(1);
    ASSERT_EQ(gEvents.size(), 3u) << "the released key's poll goes on to the next key";
    EXPECT_EQ(gEvents[1], (Event{6, 'A', 0}));
    EXPECT_EQ(gEvents[2], (Event{4, 'B', 0}));
}

// An Enter held from before the text entry is not recorded until some key
// goes up; a poll after the pads' hold ran out clears a recorded one.
TEST_F(KeyInput, StaleEnterIsNotTyped) {
    down(13);
    txtKeyPoll(1);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(txtKeyState.keyDown[13], 0);
    up('X');
    down(13);
    txtKeyPoll(1);
    EXPECT_EQ(gEvents, (std::vector<Event>{{5, 13, 0}}));
    c9Reset();
    txtInputSetHandler(record);
    down(13);  // no allowance before the first poll: not even seen
    EXPECT_EQ(txtKeyState.keyDown[13], 0);
}

// Nine messages are taken between polls; the tenth clears every key. Without
// an active window a poll clears them too, keeping the lock toggles.
TEST_F(KeyInput, AllowanceAndInactiveWindow) {
    txtKeyOnMessage(258, 'Q');  // a character message is not a key message
    EXPECT_EQ(txtKeyState.keyDown['Q'], 0);
    for (uint32_t vk = 'A'; vk < 'A' + 8; vk++) down(vk);
    EXPECT_EQ(txtKeyState.allowance, 2);
    down('I');
    EXPECT_EQ(txtKeyState.keyDown['I'], 0x80);
    down('J');
    for (uint32_t vk = 'A'; vk <= 'J'; vk++) EXPECT_EQ(txtKeyState.keyDown[vk], 0) << char(vk);
    txtKeyPoll(1);
    hostKeyboardKey(HVK_CAPITAL, true);
    hostKeyboardKey(HVK_CAPITAL, false);
    down('A');
    hostKeyboardSetWindowActive(false);
    txtKeyPoll(1);
    EXPECT_EQ(txtKeyState.keyDown['A'], 0);
    EXPECT_EQ(txtKeyState.keyDown[HVK_CAPITAL], 1) << "the toggle is copied from the system";
    EXPECT_TRUE(gEvents.empty());
}

// Characters by layout, modifiers and key; a row's keys run in order, so a
// dead key left pending reaches the next key.
TEST_F(KeyInput, CharactersByLayout) {
    struct Case {
        const char* what;
        int layout;
        bool shift, caps, altGr;
        std::vector<uint32_t> keys;
        std::vector<int> chars;
        int pendingAfter;
    };
    const Case cases[] = {
        {"German caps sharp s", 4, false, true, false, {219}, {'?'}, 0},
        {"German caps shift sharp s", 4, true, true, false, {219}, {223}, 0},
        {"German sharp s", 4, false, false, false, {219}, {223}, 0},
        {"German digits with caps", 4, false, true, false, {'3', '7'}, {167, '/'}, 0},
        {"German caps umlaut", 4, false, true, false, {222, 192, 186}, {196, 214, 220}, 0},
        {"German circumflex then shift degree", 4, true, false, false, {220}, {176}, 0},
        {"German AltGr", 4, false, false, true, {'Q', 'E', 'M', '2', '7', 226}, {'@', 128, 181, 178, '{', '|'}, 0},
        {"German AltGr more", 4, false, false, true, {'0', '3', '8', '9', 187, 219}, {'}', 179, '[', ']', '~', '\\'}, 0},
        {"German grave then U", 4, true, false, false, {221, 'U'}, {0, 217}, 0},
        {"Spanish AltGr", 6, false, false, true, {'1', '2', '3', '5', 'E', '6', 186, 187, 191, 222},
         {'|', '@', '#', 128, 128, 172, '[', ']', '}', '{'}, 0},
        {"Spanish acute then E", 6, false, false, false, {222, 'E'}, {0, 233}, 0},
        {"Spanish acute then T", 6, false, false, false, {222, 'T'}, {0, 'T'}, 180},
        {"Spanish acute twice", 6, false, false, false, {222, 222}, {0, 180}, 180},
        {"Spanish shift diaeresis then U", 6, true, false, false, {222, 'U'}, {0, 220}, 0},
        {"Spanish caps n tilde", 6, false, true, false, {192, 191}, {209, 199}, 0},
        {"Spanish AltGr tilde then N", 6, false, false, true, {'4'}, {0}, 126},
        {"Spanish grave then caps A", 6, false, true, false, {186, 'A'}, {0, 192}, 0},
        {"French digit row", 3, false, false, false, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'},
         {224, '&', 233, '"', '\'', '(', '-', 232, '_', 231}, 0},
        {"French shift digits", 3, true, false, false, {'1', '0'}, {'1', '0'}, 0},
        {"French rows", 3, false, false, false, {186, 192, 219, 222, 223, 226}, {'$', 249, ')', 178, '!', '<'}, 0},
        {"French shift rows", 3, true, false, false, {186, 192, 219, 222, 223, 226}, {163, '%', 176, 0, 167, '>'}, 0},
        {"French circumflex then E", 3, false, false, false, {221, 'E'}, {0, 234}, 0},
        {"French diaeresis then shift Y", 3, true, false, false, {221, 'Y'}, {0, 'Y'}, 168},
        {"French AltGr", 3, false, false, true, {'0', '3', 186, 219}, {'@', '#', 164, ']'}, 0},
        {"United Kingdom shifted", 2, true, false, false, {'3', 192, 223}, {163, '@', 172}, 0},
        {"United Kingdom AltGr ignores Shift", 2, true, false, true, {'A', '4', 223}, {225, 128, 166}, 0},
        {"United States", 1, false, false, false, {'A', 186, 222, 223}, {'A', ';', '\'', 0}, 0},
        {"United States AltGr gives nothing", 1, false, false, true, {'A'}, {0}, 0},
        {"United States shift digits", 1, true, false, false, {'2', '6'}, {'@', '^'}, 0},
        {"Italian", 5, false, false, false, {186, 191, 192, 221}, {232, 249, 242, 236}, 0},
        {"Italian AltGr", 5, false, false, true, {'5', 192, 222}, {128, '@', '#'}, 0},
        {"Japanese", 0, true, false, false, {'0', '2', 192, 226}, {0, '"', '`', '_'}, 0},
        {"letters keep their code", 1, false, true, false, {'Z'}, {'Z'}, 0},
        {"codes outside the tables", 1, false, false, false, {13, 96, 200}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c9Reset();
        hostKeyboardSetLayoutIndex(c.layout);
        if (c.shift) hostKeyboardKey(HVK_LSHIFT, true);
        if (c.caps) hostKeyboardKey(HVK_CAPITAL, true);
        if (c.altGr) {
            hostKeyboardKey(HVK_LCONTROL, true);
            hostKeyboardKey(HVK_RMENU, true);
        }
        std::vector<int> got;
        for (uint32_t k : c.keys) got.push_back(txtKeyChar(k));
        EXPECT_EQ(got, c.chars);
        EXPECT_EQ(txtKeyState.deadKey, c.pendingAfter);
        EXPECT_EQ(txtKeyState.layout, uint32_t(c.layout)) << "the layout is detected on every key";
    }
}

// The layout detected from the keyboard's language id.
TEST_F(KeyInput, LayoutFromTheLanguageId) {
    struct Case { uint32_t id, layout; };
    const Case cases[] = {{0x0407, 4}, {0x0409, 1}, {0x0809, 2}, {0x0C09, 1}, {0x040A, 6}, {0x0C0A, 6},
                          {0x040C, 3}, {0x0410, 5}, {0x0411, 0}, {0x0413, 1}, {0x0419, 1}};
    for (const Case& c : cases) {
        hostKeyboardSetLanguageId(c.id);
        EXPECT_EQ(txtKeyDetectLayout(), c.layout) << std::hex << c.id;
    }
    txtKeySetLayout(9);
    EXPECT_EQ(txtKeyState.layout, 1u) << "an index outside the seven is the United States";
}

// The modifier reads: Shift and Control from the asynchronous state, Alt
// from the recorded bytes, the two Alts from the thread's state.
TEST_F(KeyInput, ModifierReads) {
    hostKeyboardKey(HVK_RSHIFT, true);
    EXPECT_EQ(txtKeyIsDown(16), -1);
    EXPECT_EQ(txtKeyIsDown(17), 0);
    hostKeyboardKey(HVK_LMENU, true);
    EXPECT_EQ(txtKeyIsDown(164), -1);
    EXPECT_EQ(txtKeyIsDown(18), 0) << "Alt counts only as a recorded key";
    down(18);
    EXPECT_EQ(txtKeyIsDown(18), -1);
    EXPECT_EQ(txtKeyIsDown('A'), 0);
    EXPECT_EQ(txtKeyIsDown(166), 0);
    hostKeyboardKey(HVK_NUMLOCK, true);
    EXPECT_EQ(txtKeyLockOn(1), -1);
    EXPECT_EQ(txtKeyLockOn(0), 0);
    EXPECT_EQ(txtKeyLockOn(2), 0);
}

TEST_F(KeyInput, KanaOfTheJisLayout) {
    EXPECT_EQ(txtKeyKana('1'), 0x82ca);   // nu
    EXPECT_EQ(txtKeyKana('0'), 0x82ed);   // wa
    EXPECT_EQ(txtKeyKana('Q'), 0x82bd);   // ta
    EXPECT_EQ(txtKeyKana('M'), 0x82e0);   // mo
    EXPECT_EQ(txtKeyKana(192), 0x814a);   // voiced mark
    EXPECT_EQ(txtKeyKana(186), 0x82af);   // ke
    EXPECT_EQ(txtKeyKana(222), 0x82d6);   // he
    EXPECT_EQ(txtKeyKana(226), 0x82eb);   // ro
    EXPECT_EQ(txtKeyKana(224), 0);
    EXPECT_EQ(txtKeyKana(13), 0);
}

// The keyboard's places: what each layout reports there, AltGr as Control
// and Alt, a lock key toggling at each press.
TEST_F(KeyInput, PlacesByLayout) {
    struct Case { int layout; uint32_t usage, vk; };
    const Case cases[] = {
        {1, 4, 'A'}, {1, 45, 189}, {1, 53, 192}, {1, 49, 220}, {1, 100, 226},
        {4, 45, 219}, {4, 28, 'Z'}, {4, 29, 'Y'}, {4, 53, 220}, {4, 51, 192}, {4, 56, 189},
        {3, 4, 'Q'}, {3, 20, 'A'}, {3, 26, 'Z'}, {3, 16, 188}, {3, 51, 'M'}, {3, 56, 223}, {3, 53, 222},
        {2, 53, 223}, {2, 52, 192}, {2, 50, 222}, {2, 100, 226},
        {0, 46, 222}, {0, 135, 226}, {0, 137, 220},
        {6, 51, 192}, {5, 47, 186},
        {1, 40, 13}, {1, 58, 0x70}, {1, 89, 0x61}, {1, 98, 0x60}, {1, 225, HVK_LSHIFT}, {1, 3, 0}, {1, 255, 0},
    };
    for (const Case& c : cases) {
        hostKeyboardSetLayoutIndex(c.layout);
        EXPECT_EQ(hostKeyboardVkFromUsage(c.usage), c.vk) << "layout " << c.layout << " usage " << c.usage;
    }
    hostKeyboardSetLayoutIndex(1);
    uint32_t msgs[2];
    ASSERT_EQ(hostKeyboardUsage(230, true, msgs), 2);
    EXPECT_EQ(msgs[0], 17u);
    EXPECT_EQ(msgs[1], 18u);
    EXPECT_LT(hostGetKeyState(HVK_RMENU), 0);
    EXPECT_LT(hostGetAsyncKeyState(17), 0);
    hostKeyboardUsage(230, false, msgs);
    EXPECT_EQ(hostGetAsyncKeyState(17), 0);
    EXPECT_EQ(hostGetKeyState(18), 0);
    for (int press = 1; press <= 3; press++) {
        hostKeyboardUsage(57, true, msgs);
        hostKeyboardUsage(57, true, msgs);  // an auto-repeat does not toggle again
        hostKeyboardUsage(57, false, msgs);
        EXPECT_EQ(hostGetKeyState(HVK_CAPITAL) & 1, press & 1);
    }
}

// The layout from the setting, else the locale; a setting outside the seven
// is the United States.
TEST_F(KeyInput, LayoutSettingAndLocale) {
    struct Case { const char* setting; const char* lang; int layout; };
    const Case cases[] = {{nullptr, "de_DE.UTF-8", 4}, {nullptr, "en_GB", 2}, {nullptr, "en_US", 1}, {nullptr, "ja_JP", 0},
                          {nullptr, "fr_CA", 3}, {nullptr, "nl_NL", 1}, {"6", "de_DE", 6}, {"9", "de_DE", 1}};
    const std::string path = c9TempDir() + "/registry.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        if (c.setting) {
            std::ofstream(path, std::ios::trunc) << "[" << hostRegistryGameKey << "]\nkeyboardlayout=" << c.setting << "\n";
            setenv("C9_REGISTRY", path.c_str(), 1);
        }
        setenv("LC_ALL", c.lang, 1);
        hostKeyboardReset();
        EXPECT_EQ(hostKeyboardLayoutIndex(), c.layout);
        c9Reset();
    }
    unsetenv("LC_ALL");
}

// A scripted key goes through the keyboard state into the window's messages
// and so into the text input.
TEST_F(KeyInput, ScriptedKeysReachTheTextInput) {
    hostKeyboardSetLayoutIndex(4);
    hostHeadlessKey(45, true);  // the sharp s place
    HostMsg m;
    int seen = 0;
    while (hostPeekMessage(&m)) {
        if (m.message == 0x0100 && m.wParam == 219) seen++;
        txtKeyOnMessage(m.message, m.wParam);
    }
    EXPECT_EQ(seen, 1);
    txtKeyPoll(1);
    EXPECT_EQ(gEvents, (std::vector<Event>{{5, 219, 0}}));
    EXPECT_EQ(txtKeyChar(219), 223);
}

// Pad 0's text events: the later match replaces the code, the direction and
// repeat buttons give their repeat flag, the presses keep it.
TEST_F(KeyInput, PadEvents) {
    struct Case {
        const char* what;
        uint32_t pressed, repeat, pressedX, repeatX;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, {}},
        {"up repeating", 0, 0x0010, 0, 0, {{8, 0, 1}}},
        {"up pressed", 0x0010, 0x0010, 0, 0, {{8, 0, 0}}},
        {"stick down", 0, 0, 0, 1u << 19, {{10, 0, 1}}},
        {"stick left pressed", 0, 0, 1u << 16, 1u << 16, {{9, 0, 0}}},
        {"stick right", 0, 0, 0, 1u << 17, {{11, 0, 1}}},
        {"stick up", 0, 0, 0, 1u << 18, {{8, 0, 1}}},
        {"up and right: right is later", 0, 0x0030, 0, 0, {{11, 0, 1}}},
        {"0x0200 pressed", 0x0200, 0x0200, 0, 0, {{17, 0, 0}}},
        {"0x0800 over a direction", 0, 0x0810, 0, 0, {{16, 0, 1}}},
        {"0x0800 before 0x0400", 0x0400, 0x0C00, 0, 0, {{16, 0, 1}}},
        {"0x0400 pressed", 0x0400, 0x0400, 0, 0, {{19, 0, 0}}},
        {"presses: the last of the order wins", 0x2001, 0, 0, 0, {{12, 0, 0}}},
        {"a press keeps the direction's repeat flag", 0x0100, 0x0010, 0, 0, {{20, 0, 1}}},
        {"0x0008 after 0x0001", 0x0009, 0, 0, 0, {{22, 0, 0}}},
        {"0x8000 after 0x1000", 0x9000, 0, 0, 0, {{13, 0, 0}}},
        {"0x1000 after 0x4000", 0x5000, 0, 0, 0, {{14, 0, 0}}},
        {"0x4000 after 0x0008", 0x4008, 0, 0, 0, {{15, 0, 0}}},
        {"0x0001 after 0x0100", 0x0101, 0, 0, 0, {{23, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gEvents.clear();
        padRecords[0] = PadRecord{};
        padRecords[0].pressed = c.pressed;
        padRecords[0].repeat = c.repeat;
        padRecords[0].pressedX = c.pressedX;
        padRecords[0].repeatX = c.repeatX;
        EXPECT_EQ(txtPadPoll(), 0);
        EXPECT_EQ(gEvents, c.events);
    }
    txtInputSetHandler(nullptr);
    EXPECT_EQ(txtInputPost(5, 'A', 0), 0);
}

}  // namespace
