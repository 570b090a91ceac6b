// Pad events: which keys a frame's pad words give, and how the handlers of a
// key are called, consumed, removed, suspended and resumed.
#include "ui/padev.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/memory.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

std::vector<std::string> gCalls;  // "pad.kind.button" or a handler's name, in call order

int32_t recordEvent(int pad, int button, int kind, int32_t) {
    gCalls.push_back(std::to_string(pad) + "." + std::to_string(kind) + "." + std::to_string(button));
    return PADEV_PASS;
}

class PadEvents : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        gCalls.clear();
        for (PadRecord& r : padRecords) r = PadRecord{};
        padSetRepeatProfile(1);
        mnCoreInit();
        ASSERT_NE(mnPadEvTask(), nullptr);
        frame();  // the dispatcher's start-up step
    }
    // Every key of pad 0 and 1 gets the recording handler.
    void listenToAll() {
        for (int pad = 0; pad < 2; pad++)
            for (int kind = 0; kind < PADEV_KINDS; kind++)
                for (int b = 0; b < PADEV_BUTTONS; b++) ASSERT_GT(mnPadEvSet(pad, b, kind, recordEvent), 0);
    }
    static void frame() { taskRunUpdateList(); }
};

TEST_F(PadEvents, KeysPackPadKindAndButtonAndRefuseWhatWouldAlias) {
    EXPECT_EQ(mnPadEvKey(0, 0, 0), 0);
    EXPECT_EQ(mnPadEvKey(0, 19, 0), 19);
    EXPECT_EQ(mnPadEvKey(0, 0, 1), 20);
    EXPECT_EQ(mnPadEvKey(1, 0, 0), 80);
    EXPECT_EQ(mnPadEvKey(7, 19, 3), 639);
    struct Bad { int pad, button, kind; };
    for (const Bad b : {Bad{0, 20, 0}, Bad{0, -1, 0}, Bad{0, 0, 4}, Bad{0, 0, -1}, Bad{8, 0, 0}, Bad{-1, 0, 0},
                        Bad{0, 20, 3}}) {
        EXPECT_EQ(mnPadEvKey(b.pad, b.button, b.kind), -1) << b.pad << " " << b.button << " " << b.kind;
        EXPECT_EQ(mnPadEvSet(b.pad, b.button, b.kind, recordEvent), -1);
    }
    EXPECT_EQ(mnPadEvRegisteredCount(), 0);
    EXPECT_EQ(mnPadEvSet(0, 0, 0, nullptr), -1);
    EXPECT_EQ(mnPadEvSetRaw(0, 0, 0, nullptr, 0), -1);
}

// One frame's press word of pad 0 (held words left empty) and the events it gives.
struct PressCase {
    uint32_t pressed;
    uint32_t pressedX;
    std::vector<std::string> events;
};
const PressCase kPresses[] = {
    {0x10, 0, {"0.0.0"}},
    {0x40, 0, {"0.0.1"}},
    {0x20, 0, {"0.0.2"}},
    {0x80, 0, {"0.0.3"}},
    {0x10 | 0x20, 0, {"0.0.16"}},  // a diagonal alone
    {0x10 | 0x80, 0, {"0.0.17"}},
    {0x40 | 0x20, 0, {"0.0.18"}},
    {0x40 | 0x80, 0, {"0.0.19"}},
    {0x10 | 0x40, 0, {}},           // opposite directions
    {0x10 | 0x20 | 0x40, 0, {}},    // three at once
    {0x0008, 0, {"0.0.14"}},        // 15 dropped: one button event per class
    {0x4000, 0, {"0.0.5"}},
    {0x4000 | 0x1000, 0, {"0.0.6"}},  // 6 wins over 5
    {0x0400, 0, {"0.0.7"}},
    {0x0800, 0, {"0.0.8"}},
    {0x0100, 0, {"0.0.9"}},
    {0x0200, 0, {"0.0.10"}},
    {0x8000, 0, {"0.0.11"}},
    {0x2000, 0, {"0.0.12"}},
    {0x0001, 0, {"0.0.13"}},
    {0x0002, 0, {}},                       // no event button
    {0x20 | 0x0001, 0, {"0.0.2", "0.0.13"}},  // direction first, then the button
    {0, 1u << 18, {"0.0.0"}},              // left stick up
    {0, 1u << 16, {"0.0.3"}},              // left stick left
    {0x10, 1u << 17, {"0.0.16"}},          // pad up with the stick right
    {0, 1u << 22, {}},                     // the right stick is off
};

TEST_F(PadEvents, PressWordsGiveAtMostOneDirectionAndOneButton) {
    listenToAll();
    for (const PressCase& c : kPresses) {
        gCalls.clear();
        padRecords[0].pressed = c.pressed;
        padRecords[0].pressedX = c.pressedX;
        frame();
        EXPECT_EQ(gCalls, c.events) << std::hex << "pressed " << c.pressed << " extended " << c.pressedX;
    }
}

TEST_F(PadEvents, KindsComeInPadThenKindOrderAndTheRightStickWhenSwitchedOn) {
    listenToAll();
    padRecords[1].pressed = 0x4000;
    padRecords[0].released = 0x10;
    padRecords[0].held = 0x2000;
    padRecords[0].pressedX = 1u << 21;  // right stick right
    frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"0.2.12", "0.3.0", "1.0.5"}));
    gCalls.clear();
    mnPadEvRightStickOn();
    frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"0.0.2", "0.2.12", "0.3.0", "1.0.5"}));
    gCalls.clear();
    mnPadEvRightStickOff();
    frame();
    EXPECT_EQ(gCalls.size(), 3u);
}

TEST_F(PadEvents, HeldDirectionRepeatsOnThePadPulsesButNotWhenAnotherButtonGoesDown) {
    ASSERT_GT(mnPadEvSet(0, PADEV_UP, PADEV_REPEAT, recordEvent), 0);
    PadRecord& r = padRecords[0];
    r.rawStatus = 0;
    r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
    std::vector<int> repeats;
    for (int f = 0; f <= 30; f++) {
        r.rawButtons = static_cast<uint16_t>(~0x10);
        padProcess(0);
        gCalls.clear();
        frame();
        if (!gCalls.empty()) repeats.push_back(f);
    }
    EXPECT_EQ(repeats, (std::vector<int>{0, 16, 20, 24, 28}));
    // Up going down with circle: the press frame's repeat word holds both,
    // but the direction's repeat is not given beside another new button.
    ASSERT_GT(mnPadEvSet(0, 12, PADEV_REPEAT, recordEvent), 0);
    r.rawButtons = 0xffff;
    padProcess(0);
    r.rawButtons = static_cast<uint16_t>(~(0x10 | 0x2000));
    padProcess(0);
    ASSERT_EQ(r.repeat, 0x10u | 0x2000u);
    gCalls.clear();
    frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"0.1.12"}));
}

// Handlers that note their name and answer a fixed code.
std::string gOrder;
int32_t gAnswerA, gAnswerB, gAnswerC;
int32_t handlerA(PadEvKey, uint32_t, int32_t) { gOrder += "a"; return gAnswerA; }
int32_t handlerB(PadEvKey, uint32_t, int32_t) { gOrder += "b"; return gAnswerB; }
int32_t handlerC(PadEvKey, uint32_t, int32_t) { gOrder += "c"; return gAnswerC; }

TEST_F(PadEvents, NewestHandlerFirstAndEachResultCodeActs) {
    struct Case {
        int32_t newest;         // what the newest handler answers
        const char* calls;      // the first delivery
        bool newestStays;
        const char* secondCalls;  // a second delivery
    };
    const Case kCases[] = {
        {PADEV_PASS, "ba", true, "ba"},          {PADEV_CONSUMED, "b", true, "b"},
        {PADEV_REMOVE_PASS, "ba", false, "a"},   {PADEV_REMOVE_STOP, "b", false, "a"},
        {7, "b", true, "b"},  // any other code consumes
    };
    for (const Case& c : kCases) {
        c9Reset();
        memInit();
        mnCoreInit();
        gAnswerA = PADEV_PASS;
        gAnswerB = c.newest;
        ASSERT_GT(mnPadEvSetRaw(0, 5, PADEV_PRESS, handlerA, 0), 0);
        const int32_t b = mnPadEvSetRaw(0, 5, PADEV_PRESS, handlerB, 0);
        gOrder.clear();
        mnPadEvSend(0, 5, PADEV_PRESS);
        EXPECT_EQ(gOrder, c.calls) << "answer " << c.newest;
        EXPECT_EQ(mnPadEvHandler(b)->routine != nullptr, c.newestStays) << "answer " << c.newest;
        gOrder.clear();
        mnPadEvSend(0, 5, PADEV_PRESS);
        EXPECT_EQ(gOrder, c.secondCalls) << "answer " << c.newest;
    }
}

uint32_t gSeenArg;
PadEvKey gSeenKey;
int32_t gSeenHandle;
int32_t rawRecorder(PadEvKey key, uint32_t arg, int32_t handle) {
    gSeenKey = key, gSeenArg = arg, gSeenHandle = handle;
    return PADEV_CONSUMED;
}

TEST_F(PadEvents, RawRoutinesGetKeyArgumentAndHandle) {
    const int32_t h = mnPadEvSetRaw(3, 9, PADEV_HOLD, rawRecorder, 0xdeadbeef);
    mnPadEvSend(3, 9, PADEV_HOLD);
    EXPECT_EQ(gSeenKey, 9u + (2 + 3 * 4) * 20u);
    EXPECT_EQ(gSeenArg, 0xdeadbeefu);
    EXPECT_EQ(gSeenHandle, h);
    for (const PadEvRoutine diag : mnPadEvDiagRoutines) EXPECT_EQ(diag(5, 1, 1), PADEV_PASS);
}

TEST_F(PadEvents, SuspendsNestAndResumesWaitForTheNextDispatch) {
    gAnswerA = gAnswerB = gAnswerC = PADEV_PASS;
    mnPadEvSetRaw(0, 13, PADEV_PRESS, handlerA, 0);
    mnPadEvSuspendAll();
    mnPadEvSetRaw(0, 13, PADEV_PRESS, handlerB, 0);
    gOrder.clear();
    mnPadEvSend(0, 13, PADEV_PRESS);
    EXPECT_EQ(gOrder, "b") << "the older handler sleeps, the newer one hears";
    mnPadEvResumeAll();
    gOrder.clear();
    mnPadEvSend(0, 13, PADEV_PRESS);
    EXPECT_EQ(gOrder, "b") << "a resume waits for the dispatcher";
    frame();  // no pad pressed: the dispatch still applies the resumes
    gOrder.clear();
    mnPadEvSend(0, 13, PADEV_PRESS);
    EXPECT_EQ(gOrder, "ba");

    mnPadEvSuspendAll();
    mnPadEvSuspendAll();
    mnPadEvResumeAll();
    frame();
    gOrder.clear();
    mnPadEvSend(0, 13, PADEV_PRESS);
    EXPECT_EQ(gOrder, "") << "suspended twice, resumed once";
    mnPadEvResumeAll();
    mnPadEvResumeAll();  // one more resume than suspends: no count below 0
    frame();
    gOrder.clear();
    mnPadEvSend(0, 13, PADEV_PRESS);
    EXPECT_EQ(gOrder, "ba");
    mnPadEvSuspendAll();
    gOrder.clear();
    mnPadEvSend(0, 13, PADEV_PRESS);
    EXPECT_EQ(gOrder, "");
}

TEST_F(PadEvents, ClosingAScreenRemovesItsOwnHandlersAndWakesTheOthers) {
    gAnswerA = gAnswerB = gAnswerC = PADEV_PASS;
    const int32_t a = mnPadEvSetRaw(0, 13, PADEV_PRESS, handlerA, 0);
    mnPadEvSuspendAll();  // a screen opens over it
    const int32_t b = mnPadEvSetRaw(0, 13, PADEV_PRESS, handlerB, 0);
    mnPadEvClearActive();  // and closes
    mnPadEvResumeAll();
    EXPECT_EQ(mnPadEvHandler(b)->routine, nullptr);
    EXPECT_NE(mnPadEvHandler(a)->routine, nullptr);
    EXPECT_EQ(mnPadEvRegisteredCount(), 1);
    // Resumed handlers count as active: clearing now would take the old one too.
    mnPadEvClearActive();
    EXPECT_EQ(mnPadEvRegisteredCount(), 0);
    EXPECT_EQ(mnPadEvPendingResumeCount(), 1) << "the removed handle is only blanked";
    frame();
    EXPECT_EQ(mnPadEvPendingResumeCount(), 0);
}

TEST_F(PadEvents, ThePoolHolds640AndReusesTheLastFreedFirst) {
    for (int i = 0; i < PADEV_HANDLERS; i++) ASSERT_EQ(mnPadEvSetRaw(i % 8, i % 20, i % 4, handlerA, 0), i + 1);
    EXPECT_EQ(mnPadEvSetRaw(0, 0, 0, handlerA, 0), -1) << "the 641st";
    mnPadEvRemove(100);
    mnPadEvRemove(7);
    mnPadEvRemove(7);    // a free entry: nothing
    mnPadEvRemove(0);    // outside 1..640
    mnPadEvRemove(641);
    EXPECT_EQ(mnPadEvRegisteredCount(), PADEV_HANDLERS - 2);
    EXPECT_EQ(mnPadEvSetRaw(1, 1, 1, handlerB, 0), 7);
    EXPECT_EQ(mnPadEvSetRaw(1, 1, 1, handlerB, 0), 100);
}

TEST_F(PadEvents, AFullResumeQueueAppliesTheRestAtOnce) {
    gAnswerA = PADEV_PASS;
    for (int i = 0; i < PADEV_HANDLERS; i++) ASSERT_GT(mnPadEvSetRaw(i % 8, i % 20, i % 4, handlerA, 0), 0);
    mnPadEvSuspendAll();
    mnPadEvResumeAll();
    EXPECT_EQ(mnPadEvPendingResumeCount(), PADEV_RESUME_QUEUE);
    int awake = 0, waiting = 0;
    for (int h = 1; h <= PADEV_HANDLERS; h++) {
        awake += mnPadEvHandler(h)->suspendCount == 0;
        waiting += mnPadEvHandler(h)->pendingResumes == 1;
    }
    EXPECT_EQ(awake, PADEV_HANDLERS - PADEV_RESUME_QUEUE);
    EXPECT_EQ(waiting, PADEV_RESUME_QUEUE);
    // A second resume of a queued handler joins its queued one.
    mnPadEvSuspendAll();
    mnPadEvResumeAll();
    EXPECT_EQ(mnPadEvPendingResumeCount(), PADEV_RESUME_QUEUE);
    EXPECT_EQ(mnPadEvHandler(1)->pendingResumes, 2);
    frame();
    for (int h = 1; h <= PADEV_HANDLERS; h++) EXPECT_EQ(mnPadEvHandler(h)->suspendCount, 0) << "handle " << h;
}

TEST_F(PadEvents, InjectedEventsReplaceThePadsForOneDispatch) {
    listenToAll();
    padRecords[0].pressed = 0x10;
    mnPadEvInject(1, PADEV_RELEASE, 11);
    frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"1.3.11"})) << "the pads are not read that frame";
    gCalls.clear();
    mnPadEvInject(0, 4, 11);
    frame();
    EXPECT_TRUE(gCalls.empty()) << "kind 4 delivers nothing";
    gCalls.clear();
    mnPadEvInject(0, 0, 25);
    frame();
    EXPECT_TRUE(gCalls.empty()) << "button 25 has no key";
    frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"0.0.0"}));
}

int32_t gRemoveNext;
int32_t removesAnother(PadEvKey, uint32_t, int32_t) {
    gOrder += "r";
    mnPadEvRemove(gRemoveNext);
    return PADEV_PASS;
}
int32_t registersMore(PadEvKey, uint32_t, int32_t) {
    gOrder += "n";
    mnPadEvSetRaw(0, 5, PADEV_PRESS, handlerC, 0);
    return PADEV_PASS;
}

TEST_F(PadEvents, HandlersChangingTheListWhileCalledAreSafe) {
    gAnswerA = gAnswerB = gAnswerC = PADEV_PASS;
    // A registration made while the key is walked is not seen by that walk.
    mnPadEvSetRaw(0, 5, PADEV_PRESS, handlerA, 0);
    mnPadEvSetRaw(0, 5, PADEV_PRESS, registersMore, 0);
    gOrder.clear();
    mnPadEvSend(0, 5, PADEV_PRESS);
    EXPECT_EQ(gOrder, "na");
    c9Reset();
    memInit();
    mnCoreInit();
    frame();
    // A routine removing the handler after it: the event stops rather than
    // walk on through a freed entry.
    gRemoveNext = mnPadEvSetRaw(0, 5, PADEV_PRESS, handlerA, 0);
    mnPadEvSetRaw(0, 5, PADEV_PRESS, removesAnother, 0);
    gOrder.clear();
    mnPadEvSend(0, 5, PADEV_PRESS);
    EXPECT_EQ(gOrder, "r");
    EXPECT_EQ(mnPadEvRegisteredCount(), 1);
}

TEST_F(PadEvents, TheDispatcherIsTheFirstUpdateTask) {
    TaskList* list = mnTaskListA();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listNodeOwner(listFirst(list->header)), mnPadEvTask());
    const auto* w = static_cast<const PadEvDispatch*>(taskGetWork(mnPadEvTask()));
    EXPECT_EQ(w->leftStick, 1u);
    EXPECT_EQ(w->onePerClass, 1u);
    EXPECT_EQ(w->rightStick, 0u);
}

}  // namespace
