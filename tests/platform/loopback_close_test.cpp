// The close of a loopback end: the peer still reads what was sent to it
// before, though the closing end left messages of its own unread.
#include <gtest/gtest.h>

#include "platform/host/loopback.h"

TEST(HostLoopbackClose, ThePeerReadsWhatCameBeforeTheClose) {
    struct Case {
        const char* what;
        int unreadAtCloser;  // messages the closing end never read
    };
    const Case cases[] = {{"nothing unread", 0}, {"one unread", 1}, {"many unread", 20}};
    for (const Case& c : cases) {
        int ends[2];
        ASSERT_TRUE(hostLoopbackOpen(ends));
        for (int i = 0; i < c.unreadAtCloser; i++) ASSERT_TRUE(hostLoopbackSend(ends[1], "late", 4));
        ASSERT_TRUE(hostLoopbackSend(ends[0], "last frame", 10));
        ASSERT_TRUE(hostLoopbackSend(ends[0], "bye", 3));
        hostLoopbackClose(ends[0]);
        char buf[HOST_LOOPBACK_MESSAGE_MAX];
        EXPECT_TRUE(hostLoopbackWait(ends[1], 1000)) << c.what;
        EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), 10) << c.what;
        EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), 3) << c.what;
        EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), -1) << c.what << ": then the peer has gone";
        EXPECT_FALSE(hostLoopbackSend(ends[1], "x", 1)) << c.what;
        hostLoopbackClose(ends[1]);
    }
    hostLoopbackClose(-1);  // no end: nothing happens
}

// A wait ends when a message comes, or after its time with none.
TEST(HostLoopbackClose, AWaitEndsOnAMessageOrItsTime) {
    int ends[2];
    ASSERT_TRUE(hostLoopbackOpen(ends));
    EXPECT_FALSE(hostLoopbackWait(ends[0], 5)) << "nothing came";
    EXPECT_FALSE(hostLoopbackWait(ends[0], -1)) << "a negative time does not wait";
    EXPECT_FALSE(hostLoopbackWait(-1, 5));
    ASSERT_TRUE(hostLoopbackSend(ends[1], "m", 1));
    EXPECT_TRUE(hostLoopbackWait(ends[0], 1000));
    hostLoopbackClose(ends[0]);
    hostLoopbackClose(ends[1]);
}
