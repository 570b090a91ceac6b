// A saved replay ring is taken whole or not at all: each kind of entry that
// does not fit refuses it, and a refused one leaves the match's ring alone.
#include "match/camera/replay/ringcheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "match/camera/replay/replay.h"

namespace {

struct ReplayRingCheckTest : ::testing::Test {
    // The saved form is the ring with the cursor straight after it. ring and cursor point into
    // these bytes, so a change made through them changes what is loaded.
    std::vector<uint8_t> saved;
    ReplayRing* ring = nullptr;
    ReplayCursor* cursor = nullptr;
    void SetUp() override {
        rpDisplayInterimReset();
        // The pointers are taken after this, since assigning may move the bytes. Fields not set
        // below stay 0.
        saved.assign(sizeof(ReplayRing) + sizeof(ReplayCursor), 0);
        ring = reinterpret_cast<ReplayRing*>(saved.data());
        cursor = reinterpret_cast<ReplayCursor*>(saved.data() + sizeof(ReplayRing));
        // Many values sit right at their limit, so that a check one step too strict fails the
        // fitting ring: bank 160 where 161 is refused, flags 0x1f where 0x20 is, and target 22 in
        // the bits above the lowest three where 23 is.
        for (ReplayFrame& f : ring->frames) {
            f.netByte = 1;
            f.ballX = 100;
            f.bankA = f.bankB = 160;
            for (ReplayPersonEntry& e : f.persons) {
                e.frame = 12.5f;
                e.flags = 0x1f;
                e.attPacked = uint8_t(22 << 3 | 7);
            }
        }
        ring->frames[3].persons[4].cut = RP_CUT;
        ring->spare[0] = 0x32;
        // The cursor is at its limits too: frame 299, sub-frame 7 and mark 2399, which is 299 x 8
        // + 7. One more in any of the three is refused.
        cursor->frame = 299;
        cursor->lastWritten = 298;
        cursor->subFrame = 7;
        for (uint16_t& w : cursor->window) w = 299;
        cursor->oldest = 0;
        cursor->newest = 298;
        cursor->mark = 2399;
    }
    void TearDown() override { rpDisplayInterimReset(); }
};

TEST_F(ReplayRingCheckTest, AFittingRingIsTakenWithItsCursor) {
    ASSERT_EQ(rpLoadRing(saved.data(), saved.size()), RP_CHECK_OK);
    EXPECT_EQ(rpRing.frames[7].ballX, 100);
    EXPECT_EQ(rpRing.frames[3].persons[4].cut, RP_CUT);
    EXPECT_EQ(rpCursor.frame, 299);
    EXPECT_EQ(rpCursor.mark, 2399);
}

TEST_F(ReplayRingCheckTest, OneEntryThatDoesNotFitRefusesTheWholeRing) {
    // spoil changes one thing in a ring that otherwise fits, and why is the result that change
    // alone must give.
    struct Case {
        const char* what;
        std::function<void(ReplayRing&, ReplayCursor&)> spoil;
        uint8_t why;
    } const cases[] = {
        {"net region 2", [](ReplayRing& r, ReplayCursor&) { r.frames[250].netByte = 0x13; }, RP_CHECK_NET},
        {"spare net byte", [](ReplayRing& r, ReplayCursor&) { r.spare[0] = 0x03; }, RP_CHECK_NET},
        {"unused flag bits", [](ReplayRing& r, ReplayCursor&) { r.frames[9].persons[22].flags = 0x20; }, RP_CHECK_PERSON_FLAGS},
        {"attention target 23", [](ReplayRing& r, ReplayCursor&) { r.frames[299].persons[0].attPacked = 23 << 3; },
         RP_CHECK_PERSON_TARGET},
        {"frame not a number", [](ReplayRing& r, ReplayCursor&) { r.frames[0].persons[1].frame = std::nanf(""); },
         RP_CHECK_PERSON_FRAME},
        {"negative source frame", [](ReplayRing& r, ReplayCursor&) { r.frames[5].persons[5].srcFrame = -1.0f; },
         RP_CHECK_PERSON_FRAME},
        {"frame past every motion", [](ReplayRing& r, ReplayCursor&) { r.frames[5].persons[5].frame = 65536.0f; },
         RP_CHECK_PERSON_FRAME},
        {"person cut 2", [](ReplayRing& r, ReplayCursor&) { r.frames[1].persons[7].cut = 2; }, RP_CHECK_CUT},
        {"ball cut 2", [](ReplayRing& r, ReplayCursor&) { r.frames[1].ballCut = 2; }, RP_CHECK_CUT},
        {"bank 161", [](ReplayRing& r, ReplayCursor&) { r.frames[100].bankA = 161; }, RP_CHECK_BANK},
        {"bank B 161", [](ReplayRing& r, ReplayCursor&) { r.frames[100].bankB = 161; }, RP_CHECK_BANK},
        {"cursor frame 300", [](ReplayRing&, ReplayCursor& c) { c.frame = 300; }, RP_CHECK_CURSOR},
        {"last written 300", [](ReplayRing&, ReplayCursor& c) { c.lastWritten = 300; }, RP_CHECK_CURSOR},
        {"newest 300", [](ReplayRing&, ReplayCursor& c) { c.newest = 300; }, RP_CHECK_CURSOR},
        {"oldest 300", [](ReplayRing&, ReplayCursor& c) { c.oldest = 300; }, RP_CHECK_CURSOR},
        {"sub-frame 8", [](ReplayRing&, ReplayCursor& c) { c.subFrame = 8; }, RP_CHECK_CURSOR},
        {"mark 2400", [](ReplayRing&, ReplayCursor& c) { c.mark = 2400; }, RP_CHECK_CURSOR},
        {"window next2 300", [](ReplayRing&, ReplayCursor& c) { c.window[4] = 300; }, RP_CHECK_CURSOR},
        {"window prev2 300", [](ReplayRing&, ReplayCursor& c) { c.window[0] = 300; }, RP_CHECK_CURSOR},
    };
    for (const Case& c : cases) {
        // Builds a fitting ring again and resets the match's own, so no case inherits the change
        // of the one before it.
        SetUp();
        c.spoil(*ring, *cursor);
        EXPECT_EQ(rpLoadRing(saved.data(), saved.size()), c.why) << c.what;
        // No case touches frame 7, whose saved ball x is 100. Reading RP_EMPTY_X here therefore
        // shows that nothing was copied before the refusal, even where the entry at fault lies in
        // a late frame or in the cursor.
        EXPECT_EQ(rpRing.frames[7].ballX, RP_EMPTY_X) << "the match's ring untouched: " << c.what;
        // The saved cursor stands at 299, or 300 in one case, so 0 can only be the reset value.
        EXPECT_EQ(rpCursor.frame, 0) << c.what;
    }
}

TEST_F(ReplayRingCheckTest, OnlyTheExactSizeIsRead) {
    EXPECT_EQ(rpLoadRing(saved.data(), saved.size() - 1), RP_CHECK_SIZE);
    // The buffer does not have this extra byte, so the size has to be refused before anything is
    // read by it.
    EXPECT_EQ(rpLoadRing(saved.data(), saved.size() + 1), RP_CHECK_SIZE);
    // A null pointer gives the size result even with the right size, and so do the two checks when
    // called directly.
    EXPECT_EQ(rpLoadRing(nullptr, saved.size()), RP_CHECK_SIZE);
    EXPECT_EQ(rpCheckRing(nullptr), RP_CHECK_SIZE);
    EXPECT_EQ(rpCheckCursor(nullptr), RP_CHECK_SIZE);
}

}  // namespace
