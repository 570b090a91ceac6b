// The look requests that load a substitute's or an official's model ahead of
// his showing: which appearance bits they carry, and what they refuse.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/playerlook.h"
#include "match/core/dressing.h"
#include "match/core/officials.h"
#include "match/core/squad.h"
#include "runtime/looks.h"
#include "runtime/object.h"

namespace {

struct PlayerLook : ::testing::Test {
    void SetUp() override {
        objFlushPendingLoads();
        mtSquadReset();
    }
    void TearDown() override { objFlushPendingLoads(); }
};

// One field set to all ones and every other bit of the words set too, then
// the same field alone: the request must read exactly its own bits.
struct FieldCase {
    const char* name;
    int word, first, width;
    int (*get)(const ObjLookRequest&);
};
const FieldCase kFields[] = {
    {"side", 0, 17, 2, [](const ObjLookRequest& r) { return int(r.side); }},
    {"flag", 2, 14, 1, [](const ObjLookRequest& r) { return int(r.flag); }},
    {"head", 1, 0, 11, [](const ObjLookRequest& r) { return int(r.head); }},
    {"dress number", 3, 3, 9, [](const ObjLookRequest& r) { return int(r.dressNumber); }},
    {"dress kind", 4, 26, 2, [](const ObjLookRequest& r) { return int(r.dressKind); }},
    {"part 0", 7, 21, 5, [](const ObjLookRequest& r) { return int(r.parts[0]); }},
    {"part 1", 6, 27, 5, [](const ObjLookRequest& r) { return int(r.parts[1]); }},
    {"part 2", 8, 0, 3, [](const ObjLookRequest& r) { return int(r.parts[2]); }},
    {"part 3", 7, 26, 3, [](const ObjLookRequest& r) { return int(r.parts[3]); }},
    {"part 4", 8, 9, 5, [](const ObjLookRequest& r) { return int(r.parts[4]); }},
    {"part 5", 8, 20, 3, [](const ObjLookRequest& r) { return int(r.parts[5]); }},
};

TEST_F(PlayerLook, EachFieldReadsItsOwnBits) {
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.name);
        const uint32_t mask = ((1u << c.width) - 1u) << c.first;
        uint32_t w[9];
        // Only the field's bits set: its full value.
        std::memset(w, 0, sizeof w);
        w[c.word] = mask;
        EXPECT_EQ(c.get(taiPlayerLookRequest(1, w)), int((1u << c.width) - 1u));
        // Every bit but the field's: 0, so no neighbour leaks in.
        std::memset(w, 0xff, sizeof w);
        w[c.word] = ~mask;
        EXPECT_EQ(c.get(taiPlayerLookRequest(1, w)), 0);
        // A value inside the field lands unshifted.
        std::memset(w, 0, sizeof w);
        w[c.word] = (1u << c.first);
        EXPECT_EQ(c.get(taiPlayerLookRequest(1, w)), 1);
    }
}

// The request names the same model the dressing would build for the player.
TEST_F(PlayerLook, MatchesWhatTheDressingPutsOnTheModel) {
    SquadParamRecord& sq = *mtSquadRecord(1, 20);
    const uint32_t words[9] = {0x3a5c9e17u, 0x8badf00du, 0x5eed1234u, 0x0ff1ce55u, 0xc0ffee42u,
                               0x12345678u, 0xfedcba98u, 0xa5a5f00fu, 0x7c3e1f0bu};
    std::memcpy(sq.abilityTail, words, sizeof words);
    taiRequestPlayerLook(OBJ_LOOK_OUTFIELD, 1, 20);
    ASSERT_EQ(objPendingLookCount(), 1);
    const ObjLookRequest& r = *objPendingLook(0);
    EXPECT_EQ(r.mode, OBJ_LOOK_OUTFIELD);

    EngineObject obj{};
    MtAppearanceInput in{};
    std::memcpy(in.w, words, sizeof in.w);
    taiApplyAppearanceTo(&obj, in);
    EXPECT_EQ(r.side, obj.params[OBJP_SIDE]);
    EXPECT_EQ(r.head, obj.params[OBJP_HEAD] | obj.params[OBJP_HEAD + 1] << 8);
    EXPECT_EQ(r.dressNumber, obj.params[OBJP_DRESS_NUMBER] | obj.params[OBJP_DRESS_NUMBER + 1] << 8);
    EXPECT_EQ(r.dressKind, obj.params[OBJP_DRESS_KIND]);
    EXPECT_EQ(r.flag, obj.dressTail[DT_T3]);
    for (int k : {0, 1, 3, 4, 5}) EXPECT_EQ(r.parts[k], obj.params[OBJP_PARTS + k]) << "part " << k;
    EXPECT_EQ(2 * r.parts[2] + (r.parts[3] >= 5 ? 1 : 0), obj.params[OBJP_PARTS + 2]) << "part 2 before doubling";
}

TEST_F(PlayerLook, OutOfRangeAsksForNothing) {
    const int bad[][2] = {{-1, 0}, {2, 0}, {0, -1}, {0, MT_SQUAD_SLOTS}, {1, 255}};
    for (const auto& b : bad) taiRequestPlayerLook(OBJ_LOOK_KEEPER, b[0], b[1]);
    taiDressOfficial(nullptr);
    EXPECT_EQ(objPendingLookCount(), 0);
    taiRequestPlayerLook(OBJ_LOOK_KEEPER, 0, MT_SQUAD_SLOTS - 1);
    EXPECT_EQ(objPendingLookCount(), 1) << "the last slot is a slot";
    taiRequestPlayerLook(OBJ_LOOK_KEEPER, 1, 0);
    EXPECT_EQ(objPendingLookCount(), 2) << "and so is the first";
    EXPECT_EQ(objPendingLook(0)->mode, OBJ_LOOK_KEEPER);
    EXPECT_EQ(objPendingLook(2), nullptr);
    EXPECT_EQ(objPendingLook(-1), nullptr);
}

// An official's block is his model's parameter record: the same fields from
// where the record keeps them, his mode the official's.
TEST_F(PlayerLook, OfficialFromHisParameterRecord) {
    uint8_t look[sizeof OfficialSlot::look];
    std::memset(look, 0xff, sizeof look);
    look[OBJP_SIDE] = 2;
    look[OBJP_HEAD] = 0x34;
    look[OBJP_HEAD + 1] = 0xff;  // bits past the head's eleven
    look[OBJP_DRESS_NUMBER] = 0x21;
    look[OBJP_DRESS_NUMBER + 1] = 0xfe;  // bits past the dress number's nine
    look[OBJP_DRESS_KIND] = 1;
    for (int k = 0; k < 6; k++) look[OBJP_PARTS + k] = uint8_t(10 + k);
    taiDressOfficial(look);
    ASSERT_EQ(objPendingLookCount(), 1);
    const ObjLookRequest& r = *objPendingLook(0);
    EXPECT_EQ(r.mode, OBJ_LOOK_OFFICIAL);
    EXPECT_EQ(r.side, 2);
    EXPECT_EQ(r.head, 0x734);
    EXPECT_EQ(r.dressNumber, 0x021);
    EXPECT_EQ(r.dressKind, 1);
    EXPECT_EQ(r.flag, 0);
    for (int k = 0; k < 6; k++) EXPECT_EQ(r.parts[k], 10 + k);
}

TEST_F(PlayerLook, QueueHoldsItsSizeAndFlushes) {
    for (int i = 0; i < OBJ_LOOK_QUEUE + 5; i++) taiRequestPlayerLook(OBJ_LOOK_OUTFIELD, 0, i % MT_SQUAD_SLOTS);
    EXPECT_EQ(objPendingLookCount(), OBJ_LOOK_QUEUE) << "a full queue drops the rest";
    objFlushPendingLoads();
    EXPECT_EQ(objPendingLookCount(), 0);
    EXPECT_EQ(objPendingLook(0), nullptr);
}

}  // namespace
