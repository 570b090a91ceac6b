/*
 * Checks how appearance words become the bytes of a person's model object, how players and the
 * referee are dressed from squad, kit and official records, and how a few goal and pitch-zone
 * rules decide their edges. Most of the tests walk a table of cases with worked inputs and
 * results. The look tests work on a local EngineObject through applyFresh, while those on the
 * DressPersons fixture go through the shared person and kit tables. That shared state outlives a
 * test, so the tests that use it reset it first, and some also put globals back at the end.
 */
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/dressing.h"
#include "match/core/later.h"
#include "match/core/motionctl.h"
#include "match/core/officials.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "render/person.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/texture.h"
#include "support/reset.h"

namespace {

// Where a look field lands in the object.
enum Dest { PARAM8, PARAM16, PART, TAIL };
// One packed look field: where its bits sit in the input and where the unpacked value is read
// back. Here value is the raw number put into the bits and expect is what the object should hold,
// so the two differ where unpacking changes the number, as with height: 148 + 63 = 211. value must
// fit in bits first to last.
struct Field {
    Dest dest;
    int at;
    int word;  // 0..8 the appearance words, 9 the height and weight word
    int first, last;
    uint32_t value, expect;
};

// Reads a field back at its stored width. A PARAM16 field is low byte first: dress number 300 is
// 0x12C, so params[at] holds 0x2C and params[at + 1] holds 0x01.
uint32_t readField(const EngineObject& o, const Field& f) {
    switch (f.dest) {
    case PARAM8: return o.params[f.at];
    case PARAM16: return uint32_t(o.params[f.at] | o.params[f.at + 1] << 8);
    case PART: return o.partBytes[f.at];
    case TAIL: return o.dressTail[f.at];
    }
    // Reached only if dest is none of the four enumerators, since each case returns.
    return 0;
}

// Every field an outfield player's look unpacks in mild weather with a
// short-sleeved kit, one value each.
const Field kFields[] = {
    {PARAM8, OBJP_SIDE, 0, 17, 18, 2, 2},
    {PARAM16, OBJP_DRESS_NUMBER, 3, 3, 11, 300, 300},
    {PARAM8, 6, 1, 11, 16, 45, 45},
    {PARAM8, 7, 1, 23, 29, 99, 99},
    {PARAM8, 8, 2, 0, 5, 33, 33},
    {PARAM8, OBJP_HEIGHT, 9, 14, 19, 63, 211},  // centimetres from 148
    {PARAM8, OBJP_WEIGHT, 9, 7, 13, 81, 81},
    {PARAM8, OBJP_WIDTH_ROW, 0, 23, 26, 9, 9},
    {PARAM8, OBJP_HEIGHT_ROW, 0, 19, 22, 6, 6},
    {PARAM8, 14, 2, 25, 28, 11, 11},
    {PARAM8, 15, 2, 29, 30, 3, 3},
    {PARAM16, OBJP_HEAD, 1, 0, 10, 1500, 1500},
    {PARAM8, OBJP_DRESS_KIND, 4, 26, 27, 2, 2},
    {PARAM8, OBJP_PARTS + 0, 7, 21, 25, 19, 19},
    {PARAM8, OBJP_PARTS + 1, 6, 27, 31, 21, 21},
    {PARAM8, OBJP_PARTS + 2, 8, 0, 2, 3, 6},  // written doubled
    {PARAM8, OBJP_PARTS + 3, 7, 26, 28, 4, 4},
    {PARAM8, OBJP_PARTS + 4, 8, 9, 13, 17, 17},
    {PARAM8, OBJP_PARTS + 5, 8, 20, 22, 5, 5},
    {PARAM8, OBJP_DRESS + 0, 8, 29, 31, 5, 5},
    {PARAM8, OBJP_DRESS + 1, 7, 12, 14, 6, 6},
    {PARAM8, OBJP_DRESS + 2, 7, 18, 20, 3, 3},
    {PARAM8, OBJP_DRESS + 3, 7, 15, 17, 7, 7},
    {PARAM8, OBJP_DRESS + 4, 7, 0, 2, 5, 5},
    {PARAM8, OBJP_DRESS + 5, 7, 3, 5, 6, 6},
    {PARAM8, OBJP_DRESS + 6, 7, 6, 8, 2, 2},
    {PARAM8, OBJP_DRESS + 7, 7, 9, 11, 7, 7},
    {PARAM8, OBJP_DRESS + 8, 8, 6, 8, 3, 3},
    {PARAM8, OBJP_DRESS + 9, 8, 3, 5, 5, 5},
    {PARAM8, OBJP_DRESS + 10, 7, 29, 31, 6, 6},
    {PARAM8, OBJP_DRESS + 11, 8, 17, 19, 7, 7},
    {PARAM8, OBJP_DRESS + 12, 8, 14, 16, 1, 1},
    {PARAM8, OBJP_DRESS + 13, 8, 26, 28, 6, 6},
    {PARAM8, OBJP_DRESS + 14, 8, 23, 25, 3, 3},
    {PART, 0, 4, 2, 5, 9, 9},
    {PART, 1, 0, 27, 30, 13, 13},
    {PART, 2, 5, 5, 8, 10, 10},
    {PART, 3, 5, 9, 12, 12, 12},
    {PART, 4, 4, 6, 9, 7, 7},
    {PART, 5, 4, 14, 17, 14, 14},
    {PART, 6, 4, 10, 13, 11, 11},
    {PART, 7, 4, 18, 21, 5, 5},
    {PART, 8, 4, 22, 25, 15, 15},
    {PART, 9, 4, 28, 31, 6, 6},
    {TAIL, DT_T1, 6, 0, 7, 0x5a, 0x5b},  // stored one up
    {TAIL, DT_T2, 5, 2, 4, 5, 5},
    {TAIL, DT_T3, 2, 14, 14, 1, 1},
    {TAIL, DT_T4, 6, 11, 13, 6, 6},
    {TAIL, DT_T5, 6, 8, 10, 3, 3},
    {TAIL, DT_T6, 1, 17, 18, 2, 2},
    {TAIL, DT_T7, 1, 19, 22, 10, 10},
    {TAIL, DT_T8, 4, 0, 1, 3, 3},
    {TAIL, DT_T9, 3, 31, 31, 1, 0},  // the undershirt only in the cold
    {TAIL, DT_D0, 0, 31, 31, 1, 1},
    {TAIL, DT_D1, 2, 8, 8, 1, 0},    // only in the cold
    {TAIL, DT_D2, 2, 9, 10, 3, 3},
    {TAIL, DT_D3, 2, 20, 21, 2, 2},
    {TAIL, DT_D4, 5, 0, 1, 3, 3},
    {TAIL, DT_D5, 2, 31, 31, 1, 1},
    {TAIL, DT_D7, 2, 15, 16, 2, 2},
    {TAIL, DT_T10, 3, 12, 12, 1, 1},
    {TAIL, DT_T11, 2, 6, 7, 3, 3},
    {TAIL, DT_E0, 2, 17, 19, 6, 6},
    {TAIL, DT_E1, 2, 11, 13, 5, 5},
    {TAIL, DT_E2, 2, 22, 24, 7, 7},
    {TAIL, DT_E3, 3, 0, 2, 4, 4},
    {TAIL, DT_E4, 3, 13, 18, 50, 50},
    {TAIL, DT_E5, 3, 19, 24, 37, 37},
    {TAIL, DT_E6, 3, 25, 30, 61, 61},
};

// ORs the raw value in at its first bit. Nothing is masked or cleared, so the input must start
// zeroed and a value wider than its field would spill into the next one. Bit last plays no part
// here; it only appears in the failure message.
void setField(MtAppearanceInput& in, const Field& f) {
    uint32_t& w = f.word == 9 ? in.ab : in.w[f.word];
    w |= f.value << f.first;
}

// Type and sleeve are set after the clearing and before the apply call, because they are inputs to
// it: a keeper is dressed differently from an outfielder, and DT_SLEEVE arrives holding the kit's
// sleeve and leaves holding the resolved one. The look bytes are not cleared here.
void applyFresh(EngineObject& o, const MtAppearanceInput& in, uint32_t type = MT_MODEL_OUTFIELD, uint8_t sleeve = 0) {
    std::memset(o.params, 0, sizeof o.params);
    std::memset(o.partBytes, 0, sizeof o.partBytes);
    std::memset(o.dressTail, 0, sizeof o.dressTail);
    o.type = type;
    o.dressTail[DT_SLEEVE] = sleeve;
    taiApplyAppearanceTo(&o, in);
}

// Sets one field at a time and then reads all of them, so a field that takes a neighbour's bits
// fails as surely as one that misses its own. Fields other than the one set are compared with a
// baseline and not with zero, because an empty input already gives height 148 and DT_T1 1.
TEST(KitDressing, EachLookFieldComesFromItsOwnBits) {
    EngineObject o{};
    const MtAppearanceInput none{};
    applyFresh(o, none);
    uint32_t baseline[std::size(kFields)];
    for (size_t q = 0; q < std::size(kFields); q++) baseline[q] = readField(o, kFields[q]);
    EXPECT_EQ(o.params[OBJP_HEIGHT], 148);
    EXPECT_EQ(o.dressTail[DT_T1], 1);
    for (size_t r = 0; r < std::size(kFields); r++) {
        MtAppearanceInput in{};
        setField(in, kFields[r]);
        applyFresh(o, in);
        for (size_t q = 0; q < std::size(kFields); q++) {
            const uint32_t want = q == r ? kFields[r].expect : baseline[q];
            EXPECT_EQ(readField(o, kFields[q]), want)
                << "word " << kFields[r].word << " bits " << kFields[r].first << "-" << kFields[r].last << " read at field "
                << q;
        }
    }
}

// Covers the rules that depend on more than a field's own bits: the model type, the weather, and
// one field changing another.
TEST(KitDressing, GoalkeeperUndershirtColdWeatherAndThirdPart) {
    EngineObject o{};
    MtAppearanceInput in{};
    in.w[5] = 3;             // D4 bits
    in.w[2] = 3u << 20;      // D3 bits
    applyFresh(o, in, MT_MODEL_KEEPER);
    EXPECT_EQ(o.dressTail[DT_T9], 1);  // a keeper always
    EXPECT_EQ(o.look[OBJL_B], 1) << "the keeper's top picks the person type's parts";
    EXPECT_EQ(o.dressTail[DT_D4], 0);
    EXPECT_EQ(o.dressTail[DT_D3], 0);

    // The same undershirt bit gives 0 in the mild-weather table above, so it is the cold flag that
    // lets it through here. D2 is given 3 in its bits yet reads 0, because D1 is set and shown.
    MtAppearanceInput cold{};
    cold.cold = 1;
    cold.w[3] = 1u << 31;                  // undershirt
    cold.w[2] = 1u << 8 | 3u << 9;         // D1 set hides D2
    applyFresh(o, cold);
    EXPECT_EQ(o.dressTail[DT_T9], 1);
    EXPECT_EQ(o.look[OBJL_B], 1) << "an undershirt in the cold";
    EXPECT_EQ(o.dressTail[DT_D1], 1);
    EXPECT_EQ(o.dressTail[DT_D2], 0);

    // Part number 3 is written doubled, 2 * 3 = 6, and part number 4 being 5 raises it to 7. In
    // the table above part number 4 is set to 4, which leaves part number 3 at its baseline.
    MtAppearanceInput parts{};
    parts.w[8] = 3;           // part number 3 from 3: 6
    parts.w[7] = 5u << 26;    // part number 4 of 5 or more adds one
    applyFresh(o, parts);
    EXPECT_EQ(o.params[OBJP_PARTS + 2], 7);
}

// Choice 1 forces short sleeves and choice 2 forces long ones, while 0 and 3 follow the kit. The
// result has to reach both the dress tail and the look byte, and D3 has to follow the resolved
// sleeve and not the kit's.
TEST(KitDressing, PlayerSleeveChoiceOverridesTheKit) {
    struct Case {
        uint32_t choice;  // W1 bits 30-31
        uint8_t kitLong, sleeve;
    };
    // With choice 1 and a long kit the sleeve ends at 0, so D3 keeps its 2. With choice 2 and a
    // short kit it ends at 1 and D3 is dropped to 0.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 0}, {1, 0, 0}, {2, 0, 1}, {2, 1, 1}, {3, 0, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        EngineObject o{};
        MtAppearanceInput in{};
        in.w[1] = c.choice << 30;
        in.w[2] = 2u << 20;  // D3 shows only with short sleeves
        applyFresh(o, in, MT_MODEL_OUTFIELD, c.kitLong);
        EXPECT_EQ(o.dressTail[DT_SLEEVE], c.sleeve) << "choice " << c.choice << " kit " << int(c.kitLong);
        EXPECT_EQ(o.look[OBJL_LONG_SLEEVES], c.sleeve) << "the person type's look byte, choice " << c.choice;
        EXPECT_EQ(o.dressTail[DT_D3], c.sleeve ? 0 : 2) << "choice " << c.choice;
    }
}

// Gives the tests the full set of persons, each bound to an object, in play and tied to a team and
// squad slot.
class DressPersons : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mtBindPersonObjects();
        for (int i = 0; i < MT_PERSONS; i++) ASSERT_NE(obj(i), nullptr);
        // Person 0 is the referee, 1 to 11 are team 0 and those from 12 on are team 1. Slots
        // restart for each team: person 5 gets (5 - 1) % 11 = 4 and person 16 gets 15 % 11 = 4,
        // which is why the tests below edit squad record 4 for both.
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].team = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i == 0 ? 0 : (i - 1) % 11);
            mtMotionCtrlSetInPlay(mtPersons[i].motion, 1);
        }
    }
    // Looks the object up through the person's motion control on each call, so it is valid only
    // once SetUp has bound the objects.
    static EngineObject* obj(int i) { return mtMotionCtrlObject(mtPersons[i].motion); }
};

// Each descriptor gets its own number, 10 to 13, so the model id on a person tells which kit was
// used. Only descriptor 3 is marked cold, which makes its wearers the only ones in long sleeves.
TEST_F(DressPersons, EachPlayerWearsTheKitOfItsRoleAndTeam) {
    for (int d = 0; d < 4; d++) {
        mtSideKitDesc(d)[MT_KITDESC_NUMBER] = uint8_t(10 + d);
        mtSideKitDesc(d)[MT_KITDESC_COLD] = uint8_t(d == 3);
    }
    std::strcpy(mtSquadRecord(1, 4)->shirtName, "KOVAR");
    taiSetAllModelTypes();
    EXPECT_EQ(obj(0)->type, MT_MODEL_REFEREE);
    taiDressAllPlayers();
    struct Case {
        int person;
        uint8_t kit, sleeve;
    };
    // Descriptors run keeper then outfield for team 0, then the same for team 1. Person 16 is an
    // outfielder of team 1, so he gets descriptor 3, number 13 and long sleeves.
    const Case cases[] = {{1, 10, 0}, {5, 11, 0}, {12, 12, 0}, {16, 13, 1}, {22, 13, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(obj(c.person)->type, c.person == 1 || c.person == 12 ? MT_MODEL_KEEPER : MT_MODEL_OUTFIELD);
        EXPECT_EQ(obj(c.person)->params[OBJP_MODEL_ID], c.kit) << "person " << c.person;
        EXPECT_EQ(obj(c.person)->appearance, mtSideKitDesc(c.kit - 10)) << "person " << c.person;
        EXPECT_EQ(obj(c.person)->dressTail[DT_SLEEVE], c.sleeve) << "person " << c.person;
        EXPECT_EQ(obj(c.person)->variant, mtPersons[c.person].team);
        EXPECT_EQ(obj(c.person)->state, OBJ_CREATED);
    }
    EXPECT_STREQ(obj(16)->name, "KOVAR");
    // A kit selector change keeps the look.
    mtSquadRecord(0, 4)->abilityTail[3] = 7u << 3;  // dress number 7
    // The record was changed after the players were dressed, so reading 7 shows that the selector
    // call unpacks the look again from the squad record. The 42 replaces the descriptor's own
    // number as model id.
    taiSetKitSelector(5, 42);
    EXPECT_EQ(obj(5)->params[OBJP_MODEL_ID], 42);
    EXPECT_EQ(obj(5)->params[OBJP_DRESS_NUMBER], 7);
    // It re-reads the kit's sleeves: a kit turned long-sleeved reaches the
    // model, and the player's own choice still wins over it.
    mtSideKitDesc(1)[MT_KITDESC_COLD] = 1;
    taiSetKitSelector(5, 43);
    EXPECT_EQ(obj(5)->dressTail[DT_SLEEVE], 1);
    mtSquadRecord(0, 4)->abilityTail[1] = 1u << 30;  // short sleeves whatever the kit
    taiSetKitSelector(5, 44);
    EXPECT_EQ(obj(5)->dressTail[DT_SLEEVE], 0);
    mtSquadRecord(0, 4)->abilityTail[1] = 0;
    mtSideKitDesc(1)[MT_KITDESC_COLD] = 0;
    // With no choice made by the player, the apply step keeps whatever sleeve it is handed. The
    // kit's 0 must therefore be written over this 1 first, or the old sleeve would survive.
    obj(5)->dressTail[DT_SLEEVE] = 1;  // left over from an earlier dressing
    taiSetKitSelector(5, 45);
    EXPECT_EQ(obj(5)->dressTail[DT_SLEEVE], 0);
}

// The referee's look is a plain byte block, not packed words. Each byte holds its offset plus one,
// so a value in the object tells where it came from. Height reads 10, the raw byte, with no 148
// added as for a player.
TEST_F(DressPersons, RefereeTakesOnlyTheOfficialsLookBlock) {
    OfficialSlot& r = *recGetOfficialRecord(0);
    for (int i = 0; i < 42; i++) r.look[i] = uint8_t(i + 1);
    std::memset(r.profile, 0x77, sizeof r.profile);  // must not leak into the model
    // Taken out of play first, so that the in-play check below can only pass if dressing puts him
    // back.
    mtMotionCtrlSetInPlay(mtPersons[0].motion, 0);
    obj(0)->look[OBJL_LONG_SLEEVES] = 1;  // left over from a cold match
    taiDressReferee(0);
    EngineObject& o = *obj(0);
    EXPECT_EQ(o.type, MT_MODEL_REFEREE);
    EXPECT_GE(o.state, OBJ_CREATED);
    EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[0].motion), 1);
    EXPECT_EQ(o.params[0], 1);
    EXPECT_EQ(o.params[OBJP_HEIGHT], 10);
    // The block is 42 bytes long, offsets 0 to 41, so the params after it must stay zero and not
    // pick up the 0x77 filler.
    EXPECT_EQ(o.params[42], 0);
    EXPECT_EQ(o.params[43], 0);
    // These two tail bytes come from offsets 14 and 15 of the same block.
    EXPECT_EQ(o.dressTail[DT_T6], 15);
    EXPECT_EQ(o.dressTail[DT_T7], 16);
    EXPECT_EQ(o.dressTail[DT_SLEEVE], 0);  // mild weather
    EXPECT_EQ(o.look[OBJL_LONG_SLEEVES], 0);
}

// Follows the object from OBJ_CREATED after setup, through OBJ_SETUP after prepare, to OBJ_IDLE
// after retire. Retire acts only on an object that has been prepared; called earlier or a second
// time it changes nothing.
TEST_F(DressPersons, RefereeObjectRetireReleasesTheObjectAndItsKitTextures) {
    // Starts from an empty registry, so the handle lookups below can only find the two textures
    // made here.
    texRegistryTerm();
    void* texA = texCreate(nullptr, MT_REFEREE_TEX_A, TEXK_8BIT, 8, 8);
    void* texB = texCreate(nullptr, MT_REFEREE_TEX_B, TEXK_8BIT, 8, 8);
    ASSERT_NE(texA, nullptr);
    ASSERT_NE(texB, nullptr);
    TexAdd(texA);
    TexAdd(texB);
    mtPersons[0].actionState = ACT_224_REFEREE;

    // Not set up yet: retiring leaves everything in place.
    taiRefereeObjectSetup(0);
    EngineObject& o = *obj(0);
    EXPECT_EQ(o.type, MT_MODEL_REFEREE);
    EXPECT_EQ(o.state, OBJ_CREATED);
    taiRefereeObjectRetire(0);
    EXPECT_EQ(TexGetHandle(MT_REFEREE_TEX_A), texA);
    EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[0].motion), 1);

    // Prepare hands back the second kit texture and moves the object on to OBJ_SETUP. From then on
    // retire takes both textures out of the registry, so texA and texB must not be used after it.
    EXPECT_EQ(taiRefereeObjectPrepare(0), texB);
    ASSERT_EQ(o.state, OBJ_SETUP);
    taiRefereeObjectRetire(0);
    EXPECT_EQ(o.state, OBJ_IDLE);
    EXPECT_EQ(o.model, nullptr);
    EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[0].motion), 0);
    EXPECT_EQ(mtPersons[0].actionState, ACT_0_STAND);
    EXPECT_EQ(TexGetHandle(MT_REFEREE_TEX_A), nullptr);
    EXPECT_EQ(TexGetHandle(MT_REFEREE_TEX_B), nullptr);
    // A second retire finds nothing set up and frees nothing twice.
    taiRefereeObjectRetire(0);
    // With the kit textures gone, prepare has nothing to return.
    EXPECT_EQ(taiRefereeObjectPrepare(0), nullptr);
    texRegistryTerm();
}

// The two sides' results are exact opposites in each row. A plain difference applies unless the
// venue flag is on and the score, with carried goals on leg 1, is level; then the goals are
// weighted.
TEST(TieGoals, GoalDifferenceByVenueAndLeg) {
    struct Case {
        uint8_t venue;
        uint16_t leg;
        uint8_t goals0, goals1;
        uint16_t carried0, carried1;  // first-leg goals
        int32_t side0, side1;
    };
    const Case cases[] = {
        {0, 0, 3, 1, 0, 0, 2, -2},     // venue off: plain difference
        {0, 0, 2, 2, 0, 0, 0, 0},
        {0, 1, 2, 2, 5, 0, 0, 0},      // venue off: carried goals ignored
        {1, 0, 3, 1, 0, 0, 2, -2},     // not level: plain difference
        {1, 0, 2, 2, 0, 0, -2, 2},     // level: side 0 counts the other's twice, side 1 its own twice
        {1, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 0, 1, 2, -2, 2},     // aggregate 2-2 is level: weighted 2 - 4 and 4 - 2
        {1, 1, 2, 0, 1, 2, 1, -1},     // aggregate 3-2
        {1, 1, 0, 3, 4, 0, 1, -1},     // aggregate 4-3 with the carried goals
        {1, 2, 3, 0, 0, 0, 0, 0},      // any other leg word: no difference
        {1, 65535, 0, 2, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        c9Reset();
        // Side 1's carried goals are passed before side 0's. Swapping them would turn the 4-3
        // aggregate row, 0 + 4 against 3 + 0, into 0 against 7.
        mtCfgInitTwoLeg(1, 1, c.carried1, c.carried0, 1);
        mtVenueFlag = c.venue;
        mtMatchLegWord = c.leg;
        recGetTeamRecord(0)->goals = c.goals0;
        recGetTeamRecord(1)->goals = c.goals1;
        EXPECT_EQ(recTieGoalDifference(0), c.side0)
            << "venue " << int(c.venue) << " leg " << c.leg << " " << int(c.goals0) << "-" << int(c.goals1);
        EXPECT_EQ(recTieGoalDifference(1), c.side1)
            << "venue " << int(c.venue) << " leg " << c.leg << " " << int(c.goals0) << "-" << int(c.goals1);
    }
    // The venue flag and the two-leg setup are global, so they are cleared for whatever test runs
    // next.
    c9Reset();
    mtCfgReset();
    mtVenueFlag = 0;
}

TEST(PitchZones, PenaltyAreaLinesAreOutside) {
    struct Case {
        float x, z;
        int side;
    };
    const Case cases[] = {
        {9241, 0, 0},       {9241.5f, 5159, 1},  {-10000, 5160, 0},     {-9241.5f, -5159.9f, -1},
        {-9241, 0, 0},      {13465, 0, 1},       {9300, -5160, 0},      {0, 0, 0},
        {12000, 5160.1f, 0}, {-12000, -4000, -1}, {9242, -5159.5f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(recPenaltyAreaSide(c.x, c.z), c.side) << c.x << ", " << c.z;
}

// Height is negative upwards, so -623 is just under the bar and -624 is on it. The ground limit is
// at -28, and anything nearer zero counts as below it. The posts are strict too: 939 is wide and
// -938 is in, while a dz of 100 lets 1000 in.
TEST(PitchZones, PredictedBallEntersAGoalOnlyUnderTheBarAndInsideThePosts) {
    struct Case {
        float x, y, z;  // the first path point past the goal line (frame 10)
        int n;
        float dx, dz, dy;
        int side;
    };
    const Case cases[] = {
        {13500, -100, 0, 30, 0, 0, 0, 1},
        {-13500, -100, 500, 30, 0, 0, 0, -1},
        {13500, -624, 0, 30, 0, 0, 0, 0},     // on the crossbar's height: over
        {13500, -623, 0, 30, 0, 0, 0, 1},
        {13500, -28, 0, 30, 0, 0, 0, 1},      // rolling in on the ground
        {13500, -27, 0, 30, 0, 0, 0, 0},      // below the ground
        {13500, -100, 939, 30, 0, 0, 0, 0},   // on the post line: wide
        {13500, -100, -938, 30, 0, 0, 0, 1},
        {13500, -100, 1000, 30, 0, 100, 0, 1},  // a wider mouth
        {13500, -100, 0, 10, 0, 0, 0, 0},     // not within 10 frames
        {13500, -100, 0, 0, 0, 0, 0, 0},
        {13400, -100, 0, 30, 100, 0, 0, 1},   // line brought 100 closer
    };
    c9Reset();
    for (const Case& c : cases) {
        BallRecord& b = *mtBall;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            b.predX[i] = c.x * float(i) / 11.0f;  // inside the pitch until frame 10
            b.predY[i] = c.y;
            b.predZ[i] = c.z;
        }
        // The ramp alone would reach x only at step 11, as step 10 is 10/11 of it. Raising step 10
        // makes it the first one past the line, so n = 10, which looks at steps 0 to 9, finds no
        // goal.
        b.predX[10] = c.x;
        EXPECT_EQ(ballPredictGoalSide(c.n, c.dx, c.dz, c.dy), c.side)
            << "x " << c.x << " y " << c.y << " z " << c.z << " n " << c.n;
    }
}

// Side 0 attacks towards positive x and side 1 towards negative x, so -3000 is ahead of a marker
// at -2000 for person 16. Being level with the marker does not count.
TEST(PitchZones, AheadOfTheMarkerIsStrictlyBeyondInTheAttackDirection) {
    c9Reset();
    struct Case {
        int person;
        float x;
        uint8_t marker;
        float markerX;
        int ahead;
    };
    const Case cases[] = {
        {5, 3000, 14, 2000, 1},  {5, 2000, 14, 2000, 0}, {5, 1000, 14, 2000, 0},
        {16, -3000, 3, -2000, 1}, {16, 0, 3, -2000, 0},  {5, 3000, 5, 0, 0},  // the marker himself
    };
    for (const Case& c : cases) {
        mtPersons[c.person].side = c.person >= 12 ? 1 : 0;
        mtPersons[c.person].pos[0] = c.x;
        DirectionMarker[mtPersons[c.person].side] = c.marker;
        // When the person is his own marker, writing markerX would overwrite the position just
        // set, so it is skipped.
        if (c.marker != c.person) mtPersons[c.marker].pos[0] = c.markerX;
        EXPECT_EQ(mtAheadOfSideMarker(c.person), c.ahead) << "person " << c.person << " x " << c.x;
    }
    // The markers are global, so those set by the cases are not left for later tests.
    DirectionMarker[0] = DirectionMarker[1] = 255;
}

}  // namespace
