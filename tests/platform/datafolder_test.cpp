#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/net_lookup.h"
#include "platform/host/window.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/winmain.h"
#include "support/reset.h"

namespace {

// The game window with the game's own window procedure, which hands the
// lookup's message to netLookupSetDone and netLookupComplete.
void openGameWindow() {
    c9Reset();
    ASSERT_EQ(pcRegisterWindowClass(nullptr), 0);
    pcPlatform.window = pcCreateGameWindow(10, nullptr, 640, 480);
    ASSERT_NE(pcPlatform.window, nullptr);
}

void pumpMessages() {
    HostMsg m;
    while (hostPeekMessage(&m)) hostDispatchMessage(&m);
}

// Calls netLookupStart once a frame as the game does, letting the worker
// finish after the first frame, until it answers. Returns the answer and the
// number of frames that answered 0.
int32_t lookUp(const char* name, int* waitingFrames) {
    *waitingFrames = 0;
    for (int frame = 0; frame < 10; frame++) {
        int32_t r = netLookupStart(name);
        if (r != 0) return r;
        ++*waitingFrames;
        hostLookupWaitAll();
        pumpMessages();
    }
    return 0;
}

constexpr int32_t kLoopback = 0x0100007f;  // 127.0.0.1 in network byte order, read on a little-endian host

}  // namespace

TEST(HostLookup, NamesResolveThroughTheWindowMessage) {
    struct Case {
        const char* name;
        bool resolveFails;
        int32_t expect;
    } const kCases[] = {
        {"localhost", false, kLoopback},
        {"no such host!", false, -1},  // not a host name: answered without asking any resolver
        {"", false, -1},
        {"localhost", true, -1},       // the resolver says "not found"
    };
    for (const Case& c : kCases) {
        openGameWindow();
        hostLookupFaults.resolveFails = c.resolveFails;
        int waiting = 0;
        EXPECT_EQ(lookUp(c.name, &waiting), c.expect) << c.name;
        EXPECT_GE(waiting, 1) << c.name << ": the answer never comes on the first call";
        EXPECT_EQ(netLookup.pending, 0u) << c.name;
    }
}

TEST(HostLookup, RefusedStartsAndPollsWhilePending) {
    openGameWindow();
    EXPECT_EQ(netLookupStart(nullptr), -1);
    hostLookupFaults.startFails = true;
    EXPECT_EQ(netLookupStart("localhost"), -1);
    EXPECT_EQ(netLookup.pending, 0u) << "a refused start leaves nothing pending";
    hostLookupFaults.startFails = false;

    // A second call while pending only polls, whatever name it passes.
    EXPECT_EQ(netLookupStart("localhost"), 0);
    uintptr_t first = netLookup.handle;
    EXPECT_EQ(netLookupStart("no such host!"), 0);
    EXPECT_EQ(netLookup.handle, first);
    int waiting = 0;
    EXPECT_EQ(lookUp("other", &waiting), kLoopback);

    // A reset forgets a running lookup: its late answer is ignored and the next lookup stands.
    hostLookupFaults.resolveFails = true;
    EXPECT_EQ(netLookupStart("localhost"), 0);
    netLookupReset();
    hostLookupFaults.resolveFails = false;
    EXPECT_EQ(lookUp("localhost", &waiting), kLoopback);

    // A completion for another handle, or one that carries an error, gives no address.
    netLookupComplete(netLookup.handle + 100, 0);
    EXPECT_EQ(netLookup.result, 0xffffffffu);
    netLookupComplete(netLookup.handle, static_cast<intptr_t>(HOST_LOOKUP_NOT_FOUND) << 16);
    EXPECT_EQ(netLookup.result, 0xffffffffu);
}

TEST(HostLookup, LocalAddress) {
    c9Reset();
    hostLookupFaults.localName = "localhost";
    EXPECT_EQ(netGetLocalAddress(), kLoopback);
    hostLookupFaults.localName = "bad name";
    EXPECT_EQ(netGetLocalAddress(), -1);
}

TEST(MemStream, ReadsStopAtTheLengthAndWritesAtTheBuffer) {
    uint8_t store[8] = {};
    MemStream s{store, 8, 4, 0, 0, 0};
    struct Step {
        bool write;
        uint32_t position, size;
        bool ok;
        uint32_t used, positionAfter;
    } const kSteps[] = {
        {false, 4, 0, true, 4, 4},            // 0 bytes at the end
        {false, 2, 3, false, 4, 2},           // past the length
        {false, 0xfffffffe, 4, false, 4, 0xfffffffe},  // the sum would wrap in 32 bits
        {true, 3, 3, true, 6, 6},             // raises the length
        {true, 1, 2, true, 6, 3},             // inside: the length stays
        {true, 6, 3, false, 6, 6},            // past the buffer
        {true, 0xfffffffe, 4, false, 6, 0xfffffffe},
        {true, 6, 2, true, 8, 8},             // fills it exactly
        {false, 0, 8, true, 8, 8},
    };
    for (const Step& st : kSteps) {
        s.position = st.position;
        uint8_t io[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        bool ok = st.write ? memStreamWrite(&s, st.size, io) : memStreamRead(&s, st.size, io);
        EXPECT_EQ(ok, st.ok) << (st.write ? "write " : "read ") << st.position << "+" << st.size;
        EXPECT_EQ(s.used, st.used) << st.position << "+" << st.size;
        EXPECT_EQ(s.position, st.positionAfter) << st.position << "+" << st.size;
    }
    EXPECT_EQ(s.dirty, 1);
    const uint8_t expect[8] = {0, 1, 2, 1, 2, 3, 1, 2};
    EXPECT_EQ(std::memcmp(store, expect, 8), 0);

    MemStream none{nullptr, 0, 0, 0, 0, 0};
    uint8_t b = 0;
    EXPECT_FALSE(memStreamRead(&none, 1, &b));
    EXPECT_FALSE(memStreamWrite(&none, 1, &b));
    none.discard = 1;
    EXPECT_TRUE(memStreamRead(&none, 1000, &b));
    EXPECT_TRUE(memStreamWrite(&none, 1000, &b));
    EXPECT_EQ(none.dirty, 0);
}

TEST(DataFolder, CommandLineFolderGetsItsSeparator) {
    struct Case {
        const char* set;
        const char* expect;
    } const kCases[] = {{"mydata", "mydata/"}, {"/opt/c9/dat/", "/opt/c9/dat/"}, {"", "/opt/c9/dat/"}, {nullptr, "/opt/c9/dat/"}};
    for (const Case& c : kCases) {
        pcSetDataFolder(c.set);
        EXPECT_STREQ(pcGetDataFolder(), c.expect) << (c.set ? c.set : "null");
    }
    std::string tooLong(2000, 'a');
    pcSetDataFolder(tooLong.c_str());
    EXPECT_STREQ(pcGetDataFolder(), "/opt/c9/dat/") << "a folder that does not fit is refused, not cut";
    pcSetDataFolder("dat");
    EXPECT_EQ(pcDataFolderStart(), 1);
}
