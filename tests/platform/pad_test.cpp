/*
 * Drives the controller and keyboard code from scripted host devices up to the pad records the
 * game reads. A test adds devices to the host script, starts input or the whole pad library,
 * changes the scripted state and runs frames, then checks device controls, raw bytes, held bits or
 * stored settings. Devices must be in the script before input is created, or a rescan must be
 * forced, because the device list is built at those points. Device state, pad records and settings
 * are globals shared by the tests, so each test starts from a reset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "matchui/inputmode.h"
#include "platform/host/input.h"
#include "platform/win32/ctrlbind.h"
#include "platform/win32/dinput.h"
#include "platform/win32/pad.h"
#include "platform/win32/padmap.h"
#include "platform/win32/settings.h"
#include "runtime/modestack.h"
#include "support/reset.h"

namespace {

// The bit number is also the index into the 24-entry assignment table: Cross is bit 14, so
// padSetAssign(g, 14, control) assigns Cross. Entries 16 and up are the stick halves, which have
// no bit here and are read through padHeldBitX.
enum : uint32_t {
    B_SELECT = 1u << 0, B_START = 1u << 3, B_UP = 1u << 4, B_RIGHT = 1u << 5, B_DOWN = 1u << 6, B_LEFT = 1u << 7,
    B_TRIANGLE = 1u << 12, B_CIRCLE = 1u << 13, B_CROSS = 1u << 14, B_SQUARE = 1u << 15,
};
// Bit 0 is X and bit 1 is Y. The main stick takes controls 0 to 3 in the order Y-, Y+, X-, X+,
// which puts button n at control 4 + n.
constexpr uint8_t kAxesXY = 0x03;

// Settings with the keyboard in entry 0 on pad 0, the script as given, then the pad library.
struct PadFixture : ::testing::Test {
    // The reset comes first because the two calls after it fill the settings it has just cleared.
    // The pad library is not started here, so that a test can first script its devices and edit
    // the stored settings.
    void SetUp() override {
        c9Reset();
        pcSettingsDefaults();
        pcCtrlDefaults(pcSettingsRecord());
    }
    void TearDown() override { c9Reset(); }
    // Runs frames until every ready slot delivers data (the fifth frame after start).
    static void startPads() {
        padInit();
        // Four frames leave the ports one short of delivering. A test sets its keys or buttons
        // after this, and its next frames(1) is the first to carry data.
        frames(4);
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) padUpdateAll();
    }
    static void rescanNow() {
        // Rescans are spaced out by a countdown; zeroing it makes the next port scan look for
        // devices at once instead of many frames later.
        padInput.refreshCountdown = 0;
        padScanPorts();
    }
    // The cast is unchecked, so pass only the id of a scripted controller, not the keyboard's. An
    // unknown id gives a null pointer, which the callers test for after creation.
    static DIJoystickDevice* joy(const HostGuid& g) { return static_cast<DIJoystickDevice*>(pcInputManager.Find(g)); }
};

using DeviceControls = PadFixture;

TEST_F(DeviceControls, HatDirectionsIncludeBothNeighboursOnDiagonals) {
    const HostGuid g = hostScriptGuid(1);
    // The arguments after the id are the button count, the axis mask and the hat count. Even with
    // no axes the first four controls stay reserved for the main stick.
    HostScriptDevice* s = hostScriptAddController(g, 0, 0, 1, 0);
    ASSERT_TRUE(pcInputCreate(nullptr, true));
    DIJoystickDevice* d = joy(g);
    ASSERT_NE(d, nullptr);
    struct Case {
        uint32_t hat;
        bool n, e, so, w;
    };
    // Hat positions are hundredths of a degree clockwise from north, so 4500 is north-east and
    // must press both neighbours. 36000 still counts as north, while 36001 and the centred value
    // 65535 press nothing.
    const Case cases[] = {
        {4500, 1, 1, 0, 0},  {31500, 1, 0, 0, 1}, {0, 1, 0, 0, 0},     {9000, 0, 1, 0, 0},
        {13500, 0, 1, 1, 0}, {18000, 0, 0, 1, 0}, {22500, 0, 0, 1, 1}, {27000, 0, 0, 0, 1},
        {36000, 1, 0, 0, 0}, {36001, 0, 0, 0, 0}, {65535, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        s->joy.hat[0] = c.hat;
        d->Update(1.0f / 60);
        // No buttons and no further axes: the hat's controls are 4..7.
        EXPECT_EQ(d->IsPressed(4), c.n) << c.hat;
        EXPECT_EQ(d->IsPressed(5), c.e) << c.hat;
        EXPECT_EQ(d->IsPressed(6), c.so) << c.hat;
        EXPECT_EQ(d->IsPressed(7), c.w) << c.hat;
        EXPECT_FLOAT_EQ(d->GetLevel(4), c.n ? 1.0f : 0.0f) << c.hat;
    }
}

// An axis runs from 0 to 65535 with rest near 32768, and each half is a control of its own. The
// threshold t is the share of travel, measured back from the end stop, that counts as pressed.
TEST_F(DeviceControls, AxisHalvesFollowTheirThresholds) {
    const HostGuid g = hostScriptGuid(1);
    HostScriptDevice* s = hostScriptAddController(g, 0, kAxesXY, 0, 0);
    ASSERT_TRUE(pcInputCreate(nullptr, true));
    DIJoystickDevice* d = joy(g);
    ASSERT_NE(d, nullptr);
    struct Case {
        float threshold;
        int32_t y;
        float neg, pos;  // levels of Y- (control 0) and Y+ (control 1); 0 means not pressed
    };
    // The levels follow (travel - (1 - t)) / t. With t = 0.5, y = 8192 is 0.75 of the way up,
    // giving (0.75 - 0.5) / 0.5 = 0.5; y = 16384 is exactly half way and gives 0. With t = 1.0 the
    // same 16384 gives 0.5. With t = 0 no travel is left to count, so even the end stops read as
    // released.
    const Case cases[] = {
        {0.5f, 16384, 0.0f, 0.0f},      {0.5f, 0, 1.0f, 0.0f},       {0.5f, 8192, 0.5f, 0.0f},
        {0.5f, 49151, 0.0f, 0.0f},      {0.5f, 65535, 0.0f, 1.0f},   {1.0f, 32768, 0.0f, 0.0f},
        {1.0f, 16384, 0.5f, 0.0f},      {1.0f, 0, 1.0f, 0.0f},       {1.0f, 65535, 0.0f, 1.0f},
        {0.0f, 0, 0.0f, 0.0f},          {0.0f, 65535, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        d->SetThreshold(0, c.threshold);
        d->SetThreshold(1, c.threshold);
        s->joy.axis[1] = c.y;
        d->Update(1.0f / 60);
        EXPECT_EQ(d->IsPressed(0), c.neg > 0) << c.threshold << " " << c.y;
        EXPECT_EQ(d->IsPressed(1), c.pos > 0) << c.threshold << " " << c.y;
        EXPECT_NEAR(d->GetLevel(0), c.neg, 1e-4) << c.threshold << " " << c.y;
        EXPECT_NEAR(d->GetLevel(1), c.pos, 1e-4) << c.threshold << " " << c.y;
    }
    // A threshold outside 0..1 is refused.
    d->SetThreshold(0, 1.5f);
    // The last case left the threshold at 0, so reading 0 here shows that the refused value was
    // dropped and not clamped to 1.
    EXPECT_FLOAT_EQ(d->thresholds[0], 0.0f);
}

// Pressed controls are kept in one 32-bit word. The main stick uses bits 0 to 3, which leaves 28
// bits for buttons: button 27 lands on control 31, and everything numbered 32 or higher is cut
// off.
TEST_F(DeviceControls, FortyButtonPadKeepsOnlyTheFirst28AndDropsHighControls) {
    const HostGuid g = hostScriptGuid(1);
    HostScriptDevice* s = hostScriptAddController(g, 40, 0x07, 1, 0);  // X, Y, Z, one hat
    ASSERT_TRUE(pcInputCreate(nullptr, true));
    DIJoystickDevice* d = joy(g);
    ASSERT_NE(d, nullptr);
    // The count still covers what the device has: 40 buttons, two halves for each of three axes
    // and four hat directions make 50. A control number below the count is therefore not proof
    // that the control can be read.
    EXPECT_EQ(d->GetControlCount(), 40u + 6u + 4u);
    char16_t name[INPUT_NAME_LEN];
    ASSERT_TRUE(d->GetControlName(31, name));
    char ascii[32];
    pcWideToAscii(name, ascii, sizeof ascii);
    EXPECT_STREQ(ascii, "Button 27");
    EXPECT_FALSE(d->GetControlName(32, name));
    for (int b = 0; b < 40; b++) s->joy.button[b] = 0x80;
    s->joy.axis[2] = 0;   // Z would be controls 44/45
    s->joy.hat[0] = 0;    // the hat would start at 46
    d->Update(1.0f / 60);
    // The low four bits are clear because X and Y are still at rest. Z and the hat are pushed too,
    // but their controls lie past 31 and leave no trace.
    EXPECT_EQ(d->pressedBits, 0xfffffff0u);  // controls 4..31: buttons 0..27
    EXPECT_FALSE(d->IsPressed(32));
    // Control 40 is button 36, which is down in the script, yet its level reads 0 like its pressed
    // state.
    EXPECT_FLOAT_EQ(d->GetLevel(40), 0.0f);

    // Through the pad: Cross on button 27 reaches the record, Circle on button 28 never does.
    padInit();
    // Binding after padInit is enough to make the controller drive pad 1, but the port still needs
    // its start-up frames before it delivers, hence the five below.
    padSetSlotDevice(1, g);
    padSetAssign(g, 14, 31);
    padSetAssign(g, 13, 32);
    frames(5);
    EXPECT_TRUE(padGetHeld(1) & B_CROSS);
    EXPECT_FALSE(padGetHeld(1) & B_CIRCLE);
}

TEST_F(DeviceControls, KeyboardReadsUpToItsHighestKeyAndDropsLockKeys) {
    // The second argument is the number of keys, one more than the highest code that can be read.
    HostScriptDevice* kb = hostScriptAddKeyboard(hostSysKeyboardGuid, 0x58);  // keys 0..0x57
    ASSERT_TRUE(pcInputCreate(nullptr, true));
    InputDevice* d = pcInputManager.Find(hostSysKeyboardGuid);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetType(), INPUT_TYPE_KEYBOARD);
    EXPECT_EQ(d->GetControlCount(), 0x58u);
    kb->keys[0x57] = 0x80;
    kb->keys[0x3a] = 0x80;  // Caps Lock
    // The script's key array is larger than this keyboard, so the byte can be set; the device must
    // still ignore it because 0x58 equals the control count.
    kb->keys[0x58] = 0x80;  // past the keyboard's keys
    static_cast<DIKeyboardDevice*>(d)->Update(1.0f / 60);
    EXPECT_TRUE(d->IsPressed(0x57));
    EXPECT_FLOAT_EQ(d->GetLevel(0x57), 1.0f);
    EXPECT_FALSE(d->IsPressed(0x3a));
    EXPECT_FALSE(d->IsPressed(0x58));
    // A failed read drops acquisition and reads as nothing pressed; the next good read comes back.
    kb->readFails = true;
    static_cast<DIKeyboardDevice*>(d)->Update(1.0f / 60);
    EXPECT_FALSE(d->IsPressed(0x57));
    kb->readFails = false;
    static_cast<DIKeyboardDevice*>(d)->Update(1.0f / 60);
    EXPECT_TRUE(d->IsPressed(0x57));
}

// At most eight devices are listed. The keyboard and controllers 1 to 7 fill the list, so
// controller 8 is the ninth and is left out even when another one fails to open.
TEST_F(DeviceControls, NinthDeviceIsNotEnumeratedAndFailedOpensAreRetried) {
    hostScriptAddKeyboard(hostSysKeyboardGuid);
    std::vector<HostScriptDevice*> pads;
    for (uint8_t i = 1; i <= 8; i++) pads.push_back(hostScriptAddController(hostScriptGuid(i), 4, kAxesXY, 0, 0));
    pads[2]->openFails = true;
    ASSERT_TRUE(pcInputCreate(nullptr, true));
    // Found counts listed devices and count those that opened, so a failed open lowers only the
    // second: 8 against 7.
    EXPECT_EQ(pcInputManager.foundCount, 8);
    EXPECT_EQ(pcInputManager.count, 7);  // one of the first seven pads could not be opened
    EXPECT_EQ(pcInputManager.Find(hostScriptGuid(8)), nullptr);
    EXPECT_EQ(pcInputManager.Find(hostScriptGuid(3)), nullptr);
    pads[2]->openFails = false;
    // A refresh tries the failed device again without starting input afresh. Controller 8 stays
    // out, because the retried one had kept its place in the list.
    pcInputManager.Refresh();
    EXPECT_NE(pcInputManager.Find(hostScriptGuid(3)), nullptr);
    EXPECT_EQ(pcInputManager.Find(hostScriptGuid(8)), nullptr);
    // The map must stay in strictly rising id order after a late open too, which also rules out
    // the same device appearing twice.
    for (int i = 1; i < pcInputManager.count; i++)
        EXPECT_LT(hostGuidCompare(pcInputManager.map[i - 1].guid, pcInputManager.map[i].guid), 0);
}

using PadRecords = PadFixture;

// Pad 0 has to look like a connected pad with nothing pressed, whether input comes up with no
// devices or cannot be created at all.
TEST_F(PadRecords, WithoutDevicesPadZeroIsAnIdleConnectedPad) {
    for (bool inputFails : {false, true}) {
        // SetUp has run only once, so the second round repeats its steps; otherwise it would begin
        // with ports that are already delivering.
        c9Reset();
        pcSettingsDefaults();
        pcCtrlDefaults(pcSettingsRecord());
        hostInputScript.createFails = inputFails;
        padInit();
        frames(4);
        EXPECT_EQ(padRecords[0].rawStatus, 255) << "no data before the port has started";
        frames(1);
        const PadRecord& r = padRecords[0];
        // Status 0 means the record holds data and 255 means it does not. Raw buttons are active
        // low, so 0xffff is nothing pressed.
        EXPECT_EQ(r.rawStatus, 0);
        EXPECT_EQ(r.rawButtons, 0xffff);
        EXPECT_EQ(r.rawLeftX, 0x80);
        EXPECT_EQ(r.rawLeftY, 0x80);
        EXPECT_EQ(r.rawRightX, 0x80);
        EXPECT_EQ(r.rawRightY, 0x80);
        for (uint8_t p : r.rawPressure) EXPECT_EQ(p, 0);
        EXPECT_EQ(r.held, 0u);
        EXPECT_EQ(r.heldX, 0u);
        for (int i = 0; i < 24; i++) EXPECT_EQ(padGetByte(0, i), 0) << i;
        for (int pad = 1; pad < 8; pad++) EXPECT_EQ(padRecords[pad].rawStatus, 255) << pad;
        // One bit per pad: only bit 0 is set.
        EXPECT_EQ(padActivePorts(), 0x01);
    }
}

// Follows one controller through binding, input, unplugging and return. With all six axes and
// twelve buttons, the controls run 0 to 3 for the main stick, 4 to 15 for buttons, then 16 and 17
// for the halves of Z.
TEST_F(PadRecords, BoundPadAtRestReadsSticks127AndDrivesButtons) {
    const HostGuid g = hostScriptGuid(1);
    HostScriptDevice* s = hostScriptAddController(g, 12, 0x3f, 1, 0);
    padInit();
    padSetSlotDevice(1, g);
    frames(5);
    const PadRecord& r = padRecords[1];
    EXPECT_EQ(r.rawStatus, 0);
    // A bound controller rests at 127, not the 128 of the idle pad. Both lie inside the dead zone,
    // so nothing shows as held.
    EXPECT_EQ(r.rawLeftX, 127);
    EXPECT_EQ(r.rawRightY, 127);
    EXPECT_EQ(r.held, 0u);
    EXPECT_EQ(pcCtrlPadOfGuid(g.b), 1);
    // Default ids: button 0 Start, button 4 Triangle, the main stick the direction buttons.
    s->joy.button[0] = 0x80;
    s->joy.button[4] = 0x80;
    s->joy.axis[1] = 0;        // Y fully up
    s->joy.axis[2] = 65535;    // Z, control 17: left stick down
    frames(1);
    // The push on Z is absent from this word: stick movement goes only to the extended bits,
    // checked below as bit 19.
    EXPECT_EQ(r.held, B_START | B_TRIANGLE | B_UP);
    EXPECT_EQ(r.rawPressure[2], 255);  // Up
    EXPECT_EQ(r.rawPressure[4], 255);  // Triangle
    EXPECT_EQ(r.rawLeftY, 255);
    EXPECT_TRUE(padHeldBitX(1, 19));   // left stick down
    // Unplugged: the pad reads no data and everything it held shows released.
    s->attached = false;
    // Without the forced rescan the loss would not be noticed until the countdown ran out.
    rescanNow();
    frames(1);
    EXPECT_EQ(r.rawStatus, 255);
    // The release bits compare this frame with the one before, so a pad that stops delivering
    // still reports its buttons as let go and the game sees no stuck button.
    EXPECT_EQ(padGetRelease(1), B_START | B_TRIANGLE | B_UP);
    // Plugged in again under the same id: the same pad and the same ids after the rebuild.
    s->attached = true;
    s->joy = HostJoyState{};
    // Zero is not rest for these fields: an axis at 0 is fully up or left and a hat at 0 points
    // north. Both are put at rest by hand, so that only button 0 can show up below.
    for (int32_t& a : s->joy.axis) a = 32768;
    for (uint32_t& h : s->joy.hat) h = 65535;
    rescanNow();
    EXPECT_FLOAT_EQ(joy(g)->thresholds[0], 0.5f);
    // 0.5 is what a fresh device starts with. Control 16 is assigned to a stick half, which needs
    // the full travel and so gets 1.0 once the assignments are applied.
    EXPECT_FLOAT_EQ(joy(g)->thresholds[16], 0.5f);  // a new device object until its ids are applied
    s->joy.button[0] = 0x80;
    frames(5);
    EXPECT_EQ(padGetHeld(1), B_START);
    // Entry 3 is Start and control 4 is button 0, so the assignment outlived the device object it
    // was first applied to.
    EXPECT_EQ(padGetAssign(g, 3), 4);
}

// Works on a record directly, with no ports or devices, because padProcess derives its values from
// the raw bytes. Raw values 91 to 165 are dead; outside them the strength is the distance between
// twice the raw value and 255.
TEST_F(PadRecords, StickValuesAtTheDeadZoneEdges) {
    struct Case {
        uint8_t raw;
        uint8_t neg, pos;
        bool negBit, posBit;
    };
    // For example 166 gives 332 - 255 = 77 and 90 gives 255 - 180 = 75. The digital bit needs more
    // than the analogue value does: 175 gives 95 and no bit, 176 gives 97 and sets it.
    const Case cases[] = {
        {128, 0, 0, 0, 0},   {165, 0, 0, 0, 0},   {166, 0, 77, 0, 0}, {255, 0, 255, 0, 1},
        {91, 0, 0, 0, 0},    {90, 75, 0, 0, 0},   {0, 255, 0, 1, 0},  {175, 0, 95, 0, 0},
        {176, 0, 97, 0, 1},  {80, 95, 0, 0, 0},   {79, 97, 0, 1, 0},
    };
    PadRecord& r = padRecords[2];
    for (const Case& c : cases) {
        // Each stick byte in turn: values 16.. and bits 16.. go left X, left Y, right X, right Y.
        uint8_t* sticks[4] = {&r.rawLeftX, &r.rawLeftY, &r.rawRightX, &r.rawRightY};
        for (int s = 0; s < 4; s++) {
            // A fresh record for each stick keeps the previous byte's bits and history out of the
            // result.
            r = PadRecord{};
            r.rawButtons = 0xffff;
            r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
            *sticks[s] = c.raw;
            padProcess(2);
            EXPECT_EQ(padGetByte(2, 16 + 2 * s), c.neg) << int(c.raw) << " stick " << s;
            EXPECT_EQ(padGetByte(2, 17 + 2 * s), c.pos) << int(c.raw) << " stick " << s;
            EXPECT_EQ(padHeldBitX(2, 16 + 2 * s), c.negBit) << int(c.raw) << " stick " << s;
            EXPECT_EQ(padHeldBitX(2, 17 + 2 * s), c.posBit) << int(c.raw) << " stick " << s;
            // Sticks must not leak into the sixteen button bits, however far they are pushed.
            EXPECT_EQ(padGetHeld(2), 0u);
        }
    }
}

// A pad that reports itself as digital has no real stick or pressure bytes, so padReadRaw has to
// replace whatever the port holds.
TEST_F(PadRecords, DigitalOnlyPadFakesSticksAndPressures) {
    padInit();
    PadPortRecord& port = padPorts[0];
    port.state = 6;
    // Pad 0's slot would be read again; use a slot that is not connected to keep the raw bytes.
    padLib.connected = 0;
    port.raw.status = 0;
    port.raw.id = 0x41;
    // Buttons are active low, so inverting the mask presses these three and leaves the rest
    // released.
    port.raw.buttons = static_cast<uint16_t>(~(B_UP | B_CROSS | (1u << 10)));  // L1 too
    port.raw.leftX = 3;
    std::memset(port.raw.pressure, 9, 12);
    PadRecord r{};
    padReadRaw(0, &r);
    EXPECT_EQ(r.rawLeftX, 128);
    // The first eight pressures become 255 or 0 from the buttons: index 2 is Up and index 6 is
    // Cross. The last four keep the port's 9 although L1 is down.
    const uint8_t expect[12] = {0, 0, 255, 0, 0, 0, 255, 0, 9, 9, 9, 9};
    for (int i = 0; i < 12; i++) EXPECT_EQ(r.rawPressure[i], expect[i]) << i;
}

TEST_F(PadRecords, RepeatPulsesOnTheProfileFrames) {
    struct Case {
        int profile;
        std::vector<int> pulses;  // frames from the press, within 0..29
    };
    // A profile is a first delay and then an interval: profile 1 waits 16 frames and pulses every
    // 4, profile 0 waits 2 and profile 2 waits 15, both then pulsing on every frame. The press
    // itself pulses on frame 0.
    const Case cases[] = {
        {1, {0, 16, 20, 24, 28}},
        {0, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {2, {0, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
    };
    for (const Case& c : cases) {
        padSetRepeatProfile(c.profile);
        PadRecord& r = padRecords[3];
        r = PadRecord{};
        r.rawButtons = 0xffff;
        r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
        // One frame with nothing pressed goes first, so that the next frame sees Cross as a new
        // press.
        padProcess(3);
        r.rawButtons = static_cast<uint16_t>(~B_CROSS);
        std::vector<int> got;
        for (int f = 0; f < 30; f++) {
            padProcess(3);
            if (padGetRepeat(3)) {
                EXPECT_EQ(padGetRepeat(3), B_CROSS);
                got.push_back(f);
            }
        }
        EXPECT_EQ(got, c.pulses) << "profile " << c.profile;
    }
    // Circle joining a held Cross pulses Circle alone and restarts the count.
    EXPECT_EQ(padSetRepeatProfile(1), 2);
    PadRecord& r = padRecords[3];
    r.rawButtons = static_cast<uint16_t>(~(B_CROSS | B_CIRCLE));
    padProcess(3);
    EXPECT_EQ(padGetRepeat(3), B_CIRCLE);
    // The count restarted at 0 when Circle joined, so 16 more frames reach the first delay, and
    // now both held buttons pulse together.
    for (int f = 1; f <= 16; f++) padProcess(3);
    EXPECT_EQ(padGetRepeat(3), B_CROSS | B_CIRCLE);
    EXPECT_EQ(padRecords[3].repeatCount, 16u);
}

// Fills the stored entries before start-up and checks what start-up makes of them: a present
// controller keeps its pad and assignments, an absent one loses its pad, and the keyboard takes
// pad 0 when nothing else can.
TEST_F(PadRecords, StartBindsPadsFromSettingsAndFallsBackToTheKeyboard) {
    HostScriptDevice* kb = hostScriptAddKeyboard(hostSysKeyboardGuid);
    const HostGuid g = hostScriptGuid(5), gone = hostScriptGuid(6);
    HostScriptDevice* s = hostScriptAddController(g, 4, kAxesXY, 0, 0);
    SettingsRecord* rec = pcSettingsRecord();
    // Stored: the controller on pad 1 with Cross on its button 1, a missing controller on pad 0.
    std::memcpy(rec->controllers[3].guid, g.b, 16);
    std::memcpy(rec->controllers[3].assign, pcCtrlPadDefaults, 24);
    // Control 5 is button 1. Circle sits there by default, so it is set to 255, no control, or one
    // press would give both buttons.
    rec->controllers[3].assign[14] = 5;
    rec->controllers[3].assign[13] = 255;  // Circle off its default, button 1
    rec->controllers[3].pad = 1;
    std::memcpy(rec->controllers[4].guid, gone.b, 16);
    rec->controllers[4].pad = 0;
    rec->controllers[0].pad = 255;
    startPads();
    EXPECT_EQ(pcCtrlPadOfGuid(pcCtrlKeyboardGuid()), 0);
    EXPECT_EQ(pcCtrlPadOfGuid(gone.b), 255);
    EXPECT_TRUE(padKeyboardIsPad0());
    EXPECT_EQ(padGetAssign(g, 14), 5);
    // Thresholds follow what a control is assigned to: a button keeps 0.5, a stick half gets 1.0.
    EXPECT_FLOAT_EQ(joy(g)->thresholds[5], 0.5f);
    EXPECT_FLOAT_EQ(joy(g)->thresholds[16], 1.0f);
    s->joy.button[1] = 0x80;
    kb->keys[0x2d] = 0x80;
    frames(1);
    // Both pads show Cross, each from its own device: button 1 on the controller and the X key on
    // the keyboard.
    EXPECT_EQ(padGetHeld(1), B_CROSS);
    EXPECT_EQ(padGetHeld(0), B_CROSS);
    HostGuid slot;
    EXPECT_TRUE(padSlotDeviceValid(1, &slot));
    EXPECT_TRUE(slot == g);
    EXPECT_FALSE(padSlotDeviceValid(2, &slot));
    // A reset puts the game-pad table back and applies it.
    padResetAssign(g);
    EXPECT_EQ(padGetAssign(g, 14), 6);
    // The reset must reach the stored entry as well as the live device, or the old choice would
    // return at the next start.
    EXPECT_EQ(rec->controllers[3].assign[14], 6);
}

using KeyboardKeys = PadFixture;

TEST_F(KeyboardKeys, AssignedAndFixedKeysPressButtons) {
    HostScriptDevice* kb = hostScriptAddKeyboard(hostSysKeyboardGuid);
    startPads();
    ASSERT_TRUE(padKeyboardIsPad0());
    struct Case {
        std::vector<uint8_t> keys;
        uint32_t held;
    };
    // Codes are DirectInput scan codes: 0x38 and 0xb8 are left and right Alt, 0xc8 and 0xcb the Up
    // and Left arrows, 0x39 Space and 0x3b F1.
    const Case cases[] = {
        {{0x2d}, B_CROSS},                      // X, assigned
        {{0x1c}, B_CROSS},                      // Enter, fixed
        {{0x38, 0x1c}, 0},                      // Alt+Enter switches the screen, never a button
        {{0x1c, 0xb8}, 0},                      // right Alt too
        {{0x38}, 0},
        {{0xc8, 0xcb}, B_UP | B_LEFT},
        {{0x3b, 0x39, 0x1e}, B_SELECT | B_START | B_SQUARE},
    };
    for (const Case& c : cases) {
        std::memset(kb->keys, 0, 256);
        // A frame with no keys separates the cases, so none starts with the previous one's keys
        // still down.
        frames(1);
        for (uint8_t k : c.keys) kb->keys[k] = 0x80;
        frames(1);
        EXPECT_EQ(padGetHeld(0), c.held) << int(c.keys[0]);
    }
    std::memset(kb->keys, 0, 256);
    kb->keys[0x2d] = 0x80;
    frames(1);
    EXPECT_EQ(padGetByte(0, 14), 255);  // Cross's pressure
}

// Escape gives Triangle and Start together in input mode 0 but Triangle alone in mode 1. It acts
// on the press only, so holding it gives nothing on the second frame.
TEST_F(KeyboardKeys, EscapeActsOncePerPressAndHoldKeepsKeysOff) {
    HostScriptDevice* kb = hostScriptAddKeyboard(hostSysKeyboardGuid);
    startPads();
    for (uint8_t mode : {0, 1}) {
        matchInputMode = mode;
        std::memset(kb->keys, 0, 256);
        frames(1);
        kb->keys[0x01] = 0x80;
        frames(1);
        EXPECT_EQ(padGetHeld(0), mode == 0 ? (B_TRIANGLE | B_START) : B_TRIANGLE) << int(mode);
        frames(1);
        EXPECT_EQ(padGetHeld(0), 0u) << "once per press";
    }
    matchInputMode = 0;
    // A match mode with no match under way is not yet the match: Escape still backs out.
    sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    std::memset(kb->keys, 0, 256);
    frames(1);
    kb->keys[0x01] = 0x80;
    frames(1);
    EXPECT_EQ(padGetHeld(0), B_TRIANGLE | B_START);
    sysModeReset();
    // After a hold the keyboard is off the pad for a read, and Enter waits for its release.
    std::memset(kb->keys, 0, 256);
    kb->keys[0x1c] = 0x80;
    kb->keys[0x2d] = 0x80;
    frames(1);
    // Enter and X are both down when the hold begins. The next read gives nothing; after it X
    // counts again although it was not released, while Enter has to come up first.
    EXPECT_EQ(padInputHold(), 0);
    frames(1);
    EXPECT_EQ(padGetHeld(0), 0u);
    frames(1);
    EXPECT_EQ(padGetHeld(0), B_CROSS) << "X again; Enter still latched";
    kb->keys[0x2d] = 0;
    frames(1);
    // Enter is still down here, and with X gone nothing is held, which shows that the Cross before
    // came from X alone.
    EXPECT_EQ(padGetHeld(0), 0u);
    kb->keys[0x1c] = 0;
    // The release must be seen by a read of its own before the new press, or the latch would stay
    // set.
    frames(1);
    kb->keys[0x1c] = 0x80;
    frames(1);
    EXPECT_EQ(padGetHeld(0), B_CROSS);
}

// Capture gathers every button seen down since it started, so X counts although it is released
// before the second key goes down.
TEST_F(KeyboardKeys, CaptureCollectsPressedButtons) {
    HostScriptDevice* kb = hostScriptAddKeyboard(hostSysKeyboardGuid);
    startPads();
    padCaptureStart(1);
    kb->keys[0x2d] = 0x80;
    frames(1);
    kb->keys[0x2d] = 0;
    kb->keys[0x1e] = 0x80;
    frames(1);
    EXPECT_EQ(padCaptureGet(), B_CROSS | B_SQUARE);
    // Stopping and starting again clears what was collected.
    padCaptureStart(0);
    padCaptureStart(1);
    EXPECT_EQ(padCaptureGet(), 0u);
}

TEST_F(KeyboardKeys, MouseButtonsPressWhileEnabled) {
    hostScriptAddKeyboard(hostSysKeyboardGuid);
    startPads();
    hostInputScript.mouse = HostMouse{320, 240, 1 | 8, true, true};
    frames(1);
    // The buttons are down in the script, but they do not reach the pad until the mouse is
    // enabled.
    EXPECT_EQ(padGetHeld(0), 0u);
    pcMouseEnable(3);
    frames(1);
    EXPECT_EQ(padGetHeld(0), B_CROSS | B_SQUARE);
    // The y position is in the high half: 240 * 448 / 480 = 224, and 320 * 512 / 640 = 256.
    EXPECT_EQ(pcMousePos(), (224u << 16) | 256u);  // 640 x 480 onto 512 x 448
    hostInputScript.mouse.windowActive = false;  // not the active window: no buttons
    frames(1);
    EXPECT_EQ(padGetHeld(0), 0u);
}

// Checks the stored entries without any pad library running. A lookup answers -1 for a device with
// no entry and 255 for one that has an entry but no pad, and callers need to tell the two apart.
TEST(ControllerEntries, BindingsAssignmentsAndNewDevices) {
    c9Reset();
    pcSettingsDefaults();
    SettingsRecord* rec = pcSettingsRecord();
    pcCtrlDefaults(rec);
    HostGuid a = hostScriptGuid(1), b = hostScriptGuid(2);
    uint8_t out[24];
    EXPECT_EQ(pcCtrlGetAssign(a.b, out), -1);
    // The failed lookup still fills the output, with 255 throughout, so a caller that ignores the
    // result sees no assignments and not stale bytes.
    for (uint8_t v : out) EXPECT_EQ(v, 255);
    EXPECT_EQ(pcCtrlPadOfGuid(a.b), -1);
    pcCtrlAddDevice(a.b);
    pcCtrlAddDevice(b.b);
    EXPECT_EQ(std::memcmp(rec->controllers[1].guid, a.b, 16), 0);
    EXPECT_EQ(std::memcmp(rec->controllers[2].guid, b.b, 16), 0);
    EXPECT_EQ(pcCtrlPadOfGuid(a.b), 255);
    ASSERT_EQ(pcCtrlGetAssign(a.b, out), 0);
    EXPECT_EQ(std::memcmp(out, pcCtrlPadDefaults, 24), 0);
    pcCtrlAddDevice(a.b);  // already there: nothing changes
    EXPECT_EQ(std::memcmp(rec->controllers[3].guid, HostGuid{}.b, 16), 0);
    // Binding pad 2 to B while A holds it leaves A unbound.
    pcCtrlBindPad(a.b, 2);
    pcCtrlBindPad(b.b, 2);
    EXPECT_EQ(pcCtrlPadOfGuid(a.b), 255);
    EXPECT_EQ(pcCtrlPadOfGuid(b.b), 2);
    uint8_t g[16];
    pcCtrlGuidOfPad(2, g);
    EXPECT_EQ(std::memcmp(g, b.b, 16), 0);
    pcCtrlGuidOfPad(5, g);
    EXPECT_EQ(std::memcmp(g, HostGuid{}.b, 16), 0);
    // Reset: the keyboard table for entry 0, the game-pad table for the others.
    uint8_t zeros[24] = {};
    // Both tables are wiped first, so that the comparison after the reset cannot pass on values
    // that were there already.
    pcCtrlSetAssign(pcCtrlKeyboardGuid(), zeros);
    pcCtrlSetAssign(b.b, zeros);
    pcCtrlResetAssign(pcCtrlKeyboardGuid());
    pcCtrlResetAssign(b.b);
    EXPECT_EQ(std::memcmp(rec->controllers[0].assign, pcCtrlKeyboardDefaults, 24), 0);
    EXPECT_EQ(std::memcmp(rec->controllers[2].assign, pcCtrlPadDefaults, 24), 0);
    // With entries 1 to 15 all bound a new device finds no place.
    for (int i = 1; i < 16; i++) rec->controllers[i].pad = static_cast<uint8_t>(i % 8);
    HostGuid c = hostScriptGuid(3);
    pcCtrlAddDevice(c.b);
    EXPECT_EQ(pcCtrlPadOfGuid(c.b), -1);
    // Unbinding one entry is enough: the new device goes into exactly that one.
    rec->controllers[9].pad = 255;
    pcCtrlAddDevice(c.b);
    EXPECT_EQ(std::memcmp(rec->controllers[9].guid, c.b, 16), 0);
    c9Reset();
}

TEST(PadNames, WideNamesBecomeBytes) {
    struct Case {
        const char16_t* wide;
        int size;
        const char* ascii;
    };
    // The size counts the terminator, so size 4 keeps three letters and size 1 leaves an empty
    // string. Each character beyond ASCII becomes one question mark.
    const Case cases[] = {
        {u"Pad", 16, "Pad"}, {u"P\u00e9d\u4e00", 16, "P?d?"}, {u"Gamepad", 4, "Gam"}, {u"", 4, ""}, {u"X", 1, ""},
    };
    for (const Case& c : cases) {
        char out[16];
        // Filling with a letter first makes a missing terminator show up as extra text in the
        // comparison.
        std::memset(out, 'z', sizeof out);
        pcWideToAscii(c.wide, out, c.size);
        EXPECT_STREQ(out, c.ascii);
    }
}

TEST_F(PadFixture, OptionScreenQueriesOnDevices) {
    const HostGuid g = hostScriptGuid(4);
    HostScriptDevice* s = hostScriptAddController(g, 2, kAxesXY, 0, 0, "Pad \xe9");
    padInit();
    char buf[32];
    EXPECT_EQ(padDevName(g, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "Pad ?");
    EXPECT_EQ(padDevName(hostScriptGuid(9), buf, sizeof buf), 0);
    EXPECT_EQ(padControlName(g, 0, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "Y Axis -");
    EXPECT_EQ(padControlName(g, 3, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "X Axis +");
    EXPECT_EQ(padControlName(hostScriptGuid(9), 0, buf, sizeof buf), 0);
    // An unknown device still gets a printable name, so the text can be drawn even when the result
    // is 0.
    EXPECT_STREQ(buf, "?");
    EXPECT_EQ(padDevControlCount(g), 6u);
    HostGuid listed;
    // One controller was scripted yet two devices are listed, and the controller is the second, so
    // index 0 is not the first controller.
    ASSERT_EQ(padDevCount(), 2);
    ASSERT_TRUE(padDevGuid(1, &listed));
    EXPECT_TRUE(listed == g);
    EXPECT_FALSE(padDevGuid(2, &listed));
    // A stick half-axis (threshold 1.0) at half travel has level 0.5, which is not active.
    padSetSlotDevice(1, g);
    // Entry 16 is a stick half, which is what raises the threshold of control 0 to 1.0.
    padSetAssign(g, 16, 0);
    s->joy.axis[1] = 16384;
    frames(1);
    EXPECT_EQ(padControlActive(g, 0), 0);
    // One step further gives 16385 / 32768, just above 0.5: the level has to exceed one half, not
    // merely reach it.
    s->joy.axis[1] = 16383;
    frames(1);
    EXPECT_EQ(padControlActive(g, 0), 1);
}

}  // namespace
