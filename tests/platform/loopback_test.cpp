// The loopback socket pair: whole messages each way, reads that never wait,
// and a gone peer or a message past the limit told apart from "nothing yet".
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/loopback.h"

TEST(HostLoopback, MessagesKeepTheirBoundsAndAGonePeerIsTold) {
    int ends[2];
    ASSERT_TRUE(hostLoopbackOpen(ends));
    // Eight bytes more than the largest message, so the send of one byte past the limit below
    // still reads inside the buffer.
    uint8_t buf[HOST_LOOPBACK_MESSAGE_MAX + 8];
    // The result has three meanings: a positive count is a message's length, 0 means nothing has
    // come yet, and -1 means the peer has gone or the end is not valid.
    EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), 0) << "nothing waits: no wait either";
    EXPECT_FALSE(hostLoopbackWait(ends[1], 0));
    ASSERT_TRUE(hostLoopbackSend(ends[0], "abc", 3));
    ASSERT_TRUE(hostLoopbackSend(ends[0], "de", 2));
    EXPECT_TRUE(hostLoopbackWait(ends[1], 1000));
    EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), 3);
    EXPECT_EQ(std::memcmp(buf, "abc", 3), 0);
    EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), 2) << "two sends stay two messages";
    ASSERT_TRUE(hostLoopbackSend(ends[1], "back", 4));
    EXPECT_EQ(hostLoopbackReceive(ends[0], buf, sizeof buf), 4) << "the pair talks both ways";

    std::memset(buf, 7, sizeof buf);
    EXPECT_FALSE(hostLoopbackSend(ends[0], buf, HOST_LOOPBACK_MESSAGE_MAX + 1)) << "past the limit";
    EXPECT_FALSE(hostLoopbackSend(ends[0], buf, 0)) << "an empty message would read as a gone peer";
    EXPECT_FALSE(hostLoopbackSend(-1, buf, 4));
    EXPECT_EQ(hostLoopbackReceive(-1, buf, 4), -1);
    // Of these 40 bytes the next read takes 16 and the other 24 are dropped. Were they kept, the
    // read after it would return 24 and the reader would take them for a new message.
    ASSERT_TRUE(hostLoopbackSend(ends[0], buf, 40));
    EXPECT_EQ(hostLoopbackReceive(ends[1], buf, 16), 16) << "cut to the reader's room";
    EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), 0) << "the rest of a cut message is gone";

    hostLoopbackClose(ends[0]);
    EXPECT_FALSE(hostLoopbackSend(ends[1], "x", 1)) << "no peer to send to";
    EXPECT_EQ(hostLoopbackReceive(ends[1], buf, sizeof buf), -1) << "the peer has gone";
    hostLoopbackClose(ends[1]);
}
