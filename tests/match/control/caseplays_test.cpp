// The play case notes of kicks, keeper plays, contacts, tackles and dribbles
// as the block bytes they leave, the counter check, and the commit's
// second look at passes, ball plays and tackles.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <functional>
#include <vector>

#include "match/actions/ballcontact.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/casepass.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/playcase.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/pitchreset.h"
#include "support/reset.h"

namespace {

// Fills the play case block through the note calls and checks what they leave, either straight in
// the current block or, after a commit, in the history. Persons are pointed at the fixture's own
// motion records and parked far off the pitch, and each test then places the few it needs. The
// order matters: place persons and ball, refresh the senses, clear or fill the history, then write
// the note. Persons 1 to 11 are side 0, which attacks toward +x, and 12 to 22 are side 1; 1 and 12
// are the keepers.
class CaseNotes : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        c9PitchReset();
        plRefCaseClear();
        plEscapeReset();
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        // Heights grow downward in this axis, so -28 is a ball 28 up. ballAt leaves the height
        // alone, so a test that changes it has to write it itself.
        mtBall->pos[1] = -28.0f;
    }
    void TearDown() override {
        // The motion pointers lead into ctrl, which dies with the fixture after each test. Left
        // set, the global person table would point at freed memory when the next test starts.
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        DirectionLine[0] = DirectionLine[1] = 0.0f;
    }
    // The 600 spacing keeps parked persons apart, from z 20600 for person 1 up to 33200 for person
    // 22. They are inactive as well, so neither distance nor state makes them count as a nearby
    // opponent.
    void park(int i) { place(i, 0.0f, 20000.0f + 600.0f * float(i), false); }
    // Rewrites state, step, motion, position and squad availability, but not facing or refDir.
    // Those carry over from one table row to the next, so a test that depends on a heading must
    // set it after each call, and special states or motions must also be written afterwards
    // because they are reset here.
    PersonRecord* place(int i, float x, float z, bool active = true) {
        PersonRecord* p = &mtPersons[i];
        p->motion = &ctrl[i];
        ctrl[i].active = active ? 1 : 0;
        ctrl[i].motionId = 0;
        p->actionState = active ? 1 : 255;
        p->actionStep = 0;
        // Persons 1 and 12 get position 0, the keeper's; the keeper rows of the contact test
        // depend on this.
        p->formationPos = (i == 1 || i == 12) ? 0 : 5;
        p->pos[0] = x;
        p->pos[2] = z;
        p->vel[0] = p->vel[1] = 0.0f;
        p->squadSlot = uint8_t((i - 1) % 11);
        SquadParamRecord* r = mtPersonSquad(p);
        r->usable = 1;
        r->unavailable = 0;
        return p;
    }
    // The ball (and the play's focus) at x, z.
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        KickLandingPoint[0] = int32_t(x);
        KickLandingPoint[1] = int32_t(z);
    }
    // Drops the sector cache and recomputes the geometry of every person from the present
    // positions. It has to run after the last place or ballAt and before a note, otherwise the
    // note would measure distances from where people stood before.
    static void senses() {
        plSectorCacheReset();
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    }
    static PlayCaseBlock& cur() { return mtPlayCase->current; }
    // Index 0 is the latest committed case and higher indexes are older, so a test writes its past
    // in reverse order.
    static PlayCaseBlock& hist(int k) { return mtPlayCase->history[k]; }
    // Sets only the person and the code. Frame, position and arguments keep what was there,
    // normally what plRefCaseClear left, and have to be filled in separately.
    static void entry(int k, uint8_t person, uint32_t code) {
        hist(k).person = person;
        hist(k).code = code;
    }
};

struct Byte { int off; uint8_t v; };
// Compares only the listed offsets of the 52 byte image, so bytes not named in a row are not
// checked at all. Multi-byte values are listed lowest byte first.
void expectBytes(const PlayCaseBlock& b, const std::vector<Byte>& bytes, const char* name) {
    uint8_t w[52];
    plCaseBlockToBytes(&b, w);
    for (const Byte& x : bytes) EXPECT_EQ(w[x.off], x.v) << name << ": byte " << x.off;
}

// Kicker 5 at (9000, 0): 4465 from the attacked goal centre; his nearest
// opponent 14 stands 3000 to the side.
TEST_F(CaseNotes, KickNoteWritesItsBlock) {
    place(5, 9000.0f, 0.0f);
    place(14, 9000.0f, 3000.0f);
    ballAt(9000.0f, 0.0f);
    senses();
    // The latest case is 5's own run (code 4), yet the chance byte still comes out as 1, since the
    // side's flag is not set in this test.
    entry(0, 5, 4);
    mtPlayCase->extraByte = 7;
    // A stage left over from before must be put back to 0 by the note, hence the non-zero start.
    cur().stage = 1;
    plRefCaseNoteKick(5, 3);
    EXPECT_EQ(cur().code, 3u);
    EXPECT_EQ(cur().stage, 0);
    expectBytes(cur(),
                {{32, 3}, {33, 0}, {34, 0}, {35, 0},             // arg0 u32 = the kind
                 {36, 1},                                        // beyond 7680: zone 1
                 {37, 0}, {38, 1}, {39, 7},                      // no flags; no shooting chance; bounces
                 {44, 0xE1}, {45, 0x33}, {46, 0x30}, {47, 0x01},  // 4465 squared
                 {48, 0x40}, {49, 0x54}, {50, 0x89}, {51, 0x00}}, // 3000 squared
                "kick");

    struct Case {
        const char* name;
        int32_t kind;
        float x, ballUp;
        uint8_t state;
        uint16_t step;
        uint32_t wantKind;
        uint8_t flagsA;
    };
    // The goal centre lies at x 13465, as 9000 + 4465 shows. A kicker at 11161 is therefore
    // exactly 2304 away and keeps kind 6, while at 11162 he is 2303 away and the kind drops to 1.
    // The 56 up and 74 waist limits are tested the same way, one unit to either side.
    const Case cases[] = {
        {"a lofted kind 2 stays", 2, 9000, 56, 1, 0, 2, 0},
        {"kind 2 under 56 up is a plain kick", 2, 9000, 55, 1, 0, 1, 0},
        {"above the kicker's waist (74)", 2, 9000, 75, 1, 0, 2, 4},
        {"at the waist", 2, 9000, 74, 1, 0, 2, 0},
        {"kind 6 from afar", 6, 9000, 28, 1, 0, 6, 0},
        {"kind 6 at exactly 2304", 6, 11161, 28, 1, 0, 6, 0},
        {"kind 6 inside 2304", 6, 11162, 28, 1, 0, 1, 0},
        {"a shot state's volley step", 1, 9000, 28, 4, 22, 9, 0},
        {"step 36", 1, 9000, 28, 4, 36, 9, 0},
        {"another step", 1, 9000, 28, 4, 23, 1, 0},
        {"another state", 1, 9000, 28, 5, 22, 1, 0},
    };
    for (const Case& c : cases) {
        PersonRecord* p = place(5, c.x, 0.0f);
        // Written after place, which puts the person back in state 1 at step 0. Kind 1 becomes 9
        // only with state 4 and one of the steps 22 and 36 together; the last two rows each break
        // one half of that.
        p->actionState = c.state;
        p->actionStep = c.step;
        ballAt(c.x, 0.0f);
        mtBall->pos[1] = -c.ballUp;
        senses();
        plRefCaseNoteKick(5, c.kind);
        EXPECT_EQ(plCaseU32(&cur(), CASE_ARG0), c.wantKind) << c.name;
        EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSA), c.flagsA) << c.name;
    }
}

TEST_F(CaseNotes, KickNoteShootingChanceAndBlocker) {
    // The chance: 1 crowded (or the side not flagged), 3 a clear lane to the
    // goal mouth, else 2 for a kicker on his own ball, 1 otherwise.
    struct Case { const char* name; bool flagged; float oppX, oppZ; uint8_t last; uint8_t want; };
    // Side flag first, then lane, then ownership: without the flag a clear lane still gives 1, and
    // with a clear lane the last person does not matter, as the final row gives 3 even though 6
    // had the ball. Only a shut lane separates 2 (own ball) from 1.
    const Case cases[] = {
        {"side not flagged", false, 0, 0, 5, 1},
        {"lane clear", true, 0, 0, 5, 3},
        {"an opponent in the goal mouth lane", true, 11000, 380, 5, 2},
        {"in the lane, not his own ball", true, 11000, 380, 6, 1},
        {"just wide of the lane", true, 11000, 700, 6, 3},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        place(5, 9000.0f, 0.0f);
        // An oppX of 0 means no opponent at all, so the row's lane stays empty.
        if (c.oppX != 0) place(13, c.oppX, c.oppZ);
        ballAt(9000.0f, 0.0f);
        senses();
        mtPlayCase->sideFlag[0] = c.flagged ? 1 : 0;
        entry(0, c.last, 4);
        plRefCaseNoteKick(5, 3);
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG4), c.want) << c.name;
    }
    // An opponent striking at the ball within 1024 of it: the block flag.
    for (int i = 1; i < MT_PERSONS; i++) park(i);
    place(5, 9000.0f, 0.0f);
    // 500 off in both x and z is about 707 from the ball, inside the 1024. The second call below
    // changes nothing but the state, which shows that the strike sets the flag and that a new note
    // clears an old one.
    PersonRecord* b = place(15, 9500.0f, 500.0f);
    ballAt(9000.0f, 0.0f);
    senses();
    b->actionState = ACT_13_STRIKE;
    plRefCaseNoteKick(5, 3);
    EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSA) & 2, 2);
    b->actionState = ACT_12_TACKLE;
    plRefCaseNoteKick(5, 3);
    EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSA) & 2, 0);
}

// Keeper 1 in front of his goal at (-12000, 0).
TEST_F(CaseNotes, KeeperNoteWritesItsBlock) {
    PersonRecord* k = place(1, -12000.0f, 0.0f);
    k->facing = 32768;  // toward his own goal
    senses();
    k->actionState = GK_141_DIVE_MID;
    // The last argument is stored as four bytes from 36 on, lowest first, so 0x01020304 reads back
    // as 4, 3, 2, 1. Distinct digits would reveal a swapped or shortened store.
    plRefCaseNoteKeeper(1, 1, 0x01020304);
    EXPECT_EQ(cur().code, 7u);
    expectBytes(cur(), {{32, 1}, {33, 2}, {36, 4}, {37, 3}, {38, 2}, {39, 1}, {42, 0}}, "save");

    struct Case { uint8_t state; uint16_t motion; uint8_t how; };
    // State 138 is the one decided by its motion: 963 and 966 give 2, while 962 and 967, just
    // outside them, give 1. The other states are run with motion 0.
    const Case cases[] = {
        {140, 0, 3},   {141, 0, 2},   {143, 0, 2},   {144, 0, 1},   {138, 963, 2}, {138, 966, 2},
        {138, 962, 1}, {138, 967, 1}, {154, 0, 3},   {139, 0, 1},   {153, 0, 1},
    };
    for (const Case& c : cases) {
        k->actionState = c.state;
        ctrl[1].motionId = c.motion;
        plRefCaseNoteKeeper(1, 1, 0);
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG1), c.how) << int(c.state) << "/" << c.motion;
    }

    // Bit 0 after a kick with a chance of 2, bit 1 facing more than 20480 off his goal (32768).
    struct Flag { uint32_t lastCode; uint8_t lastChance; uint16_t facing; uint8_t want; };
    // A full turn is 65536. Measured from 32768, the headings 12288 and 53248 are exactly 20480
    // off and leave bit 1 clear; 12287 and 53249 are one further and set it. With a chance of 2
    // after a kick, 12287 therefore gives both bits, 3.
    const Flag flags[] = {
        {3, 2, 32768, 1}, {3, 1, 32768, 0}, {4, 2, 32768, 0}, {3, 2, 12288, 1},
        {3, 2, 12287, 3}, {0, 0, 0, 2},     {0, 0, 53248, 0}, {0, 0, 53249, 2},
    };
    for (const Flag& f : flags) {
        hist(0).code = f.lastCode;
        plCaseSetU8(&hist(0), CASE_ARG4, f.lastChance);
        k->facing = f.facing;
        plRefCaseNoteKeeper(1, 1, 0);
        EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSC), f.want) << f.lastCode << " " << f.facing;
    }
}

TEST_F(CaseNotes, KeeperContactsAreNotNotedOverAndOver) {
    place(1, -12000.0f, 0.0f);
    senses();
    for (int repeats : {4, 5}) {
        plRefCaseClear();
        for (int k = 0; k < repeats; k++) {
            // Entries go to the even indexes 0, 2, 4 and so on, with empty ones between them. The
            // notes are counted across gaps, so they need not follow each other directly.
            entry(2 * k, 1, 7);
            plCaseSetU8(&hist(2 * k), CASE_ARG0, 2);
        }
        // Code 5 is a marker: a note that is refused leaves it standing, while an accepted one
        // replaces it with 7. Nothing is committed here, so the history is the same for both
        // calls.
        cur().code = 5;
        plRefCaseNoteKeeper(1, 2, 900);
        EXPECT_EQ(cur().code, repeats > 4 ? 5u : 7u) << repeats << " keeper contacts";
        cur().code = 5;
        plRefCaseNoteKeeper(1, 1, 900);
        EXPECT_EQ(cur().code, 7u) << "a catch is always noted";
    }
    // Four such notes, and three near misses: nobody, another code, another kind.
    plRefCaseClear();
    // Indexes 0 to 3 are true repeats; 4 has no person, 5 has code 6 and 6 has kind 1. The count
    // must stop at four, which is still allowed. If a single near miss were counted it would reach
    // five and the marker 5 would survive.
    for (int k = 0; k < 7; k++) {
        entry(k, k == 4 ? 0 : 1, k == 5 ? 6 : 7);
        plCaseSetU8(&hist(k), CASE_ARG0, k == 6 ? 1 : 2);
    }
    cur().code = 5;
    plRefCaseNoteKeeper(1, 2, 900);
    EXPECT_EQ(cur().code, 7u);
}

TEST_F(CaseNotes, ContactNoteChoosesItsCode) {
    struct Case {
        const char* name;
        int person;
        float x, ballX;
        uint8_t before;     // the second newest last toucher
        uint32_t lastCode;  // of the latest case
        uint32_t code;
        uint8_t arg0;
    };
    // The team-mate test comes before the kick test: the first row has a kick as its latest case
    // and still gives code 6. For keepers two things count, being in the box and where the play
    // is: in the box the kind is 2 either way, but only play in his own half gives code 7.
    const Case cases[] = {
        {"after a team-mate's touch", 5, 0, 0, 6, 3, 6, 0},
        {"after the other side's touch, no kick", 5, 0, 0, 14, 4, 6, 0},
        {"off a kick", 5, 0, 0, 14, 3, 9, 1},
        {"nobody before, off a kick", 5, 0, 0, 255, 3, 9, 1},
        {"a keeper with the play in his half", 1, -12000, -3000, 14, 3, 7, 2},
        {"a keeper in his box, the play upfield", 1, -12000, 3000, 14, 3, 9, 2},
        {"a keeper out of his box", 1, -9000, 3000, 14, 3, 9, 1},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        place(c.person, c.x, 0.0f);
        ballAt(c.ballX, 0.0f);
        senses();
        plRefCaseClear();
        // Slot 1 is the toucher before the present one, the person the ball came from; slot 0 is
        // the one who has just touched it.
        LastToucherHistory[1] = c.before;
        hist(0).code = c.lastCode;
        cur().stage = 2;
        plRefCaseNoteContact(c.person, 1234);
        EXPECT_EQ(cur().code, c.code) << c.name;
        EXPECT_EQ(cur().stage, 0) << c.name;
        // Code 6 rows carry no expectation for the arguments, so their arg0 of 0 in the table is
        // only a filler.
        if (c.code != 6) {
            EXPECT_EQ(plCaseU8(&cur(), CASE_ARG0), c.arg0) << c.name;
            EXPECT_EQ(plCaseU32(&cur(), CASE_ARG3), 1234u) << c.name;
        }
    }
}

TEST_F(CaseNotes, TackleNoteFlags) {
    // 5 takes the ball from 14, whose run with it is the latest case.
    struct Case {
        const char* name;
        uint16_t facing;
        float oppX;        // a watched opponent of 5 ahead at (oppX, 0); 0 none
        uint16_t oppMotion;
        uint8_t arg1, arg2;
    };
    // The same man at 600 gives 1 when 5 faces him and 2 when 5 has his back to him, so argument 1
    // depends on heading as well as position. A tackling motion close by leaves argument 1 at 1
    // and adds 0x20 to argument 2.
    const Case cases[] = {
        {"free all round", 0, 0, 0, 3, 0},
        {"a man ahead and toward goal", 0, 600, 0, 1, 0},
        {"facing away from him", 32768, 600, 0, 2, 0},
        {"the man ahead is tackling", 0, 200, 40, 1, 0x20},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        PersonRecord* p = place(5, 0.0f, 0.0f);
        p->facing = c.facing;
        PersonRecord* loser = place(14, 0.0f, 5000.0f);
        loser->refDir = 32768;
        loser->facing = 0;
        if (c.oppX != 0) {
            place(13, c.oppX, 0.0f);
            ctrl[13].motionId = c.oppMotion;
            // The note looks at the opponent named here. When the row has no man ahead the loser
            // himself is named, 5000 away, which is far enough to count as free.
            taiSideActivePair[1][0] = 13;
        } else {
            taiSideActivePair[1][0] = 14;
        }
        ballAt(0.0f, 0.0f);
        senses();
        plRefCaseClear();
        // The ball must come from an opponent's run for the tackle to be noted, so 14's run is
        // entered after the clear and before the call.
        entry(0, 14, 4);
        ASSERT_EQ(plRefCaseNoteTackle(5, 0), 1) << c.name;
        EXPECT_EQ(cur().code, 10u) << c.name;
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG1), c.arg1) << c.name;
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG2), c.arg2) << c.name;
    }

    // The loser had turned away from a pass just played to him: class 1, or 2
    // when the pass is older than a second.
    for (int i = 1; i < MT_PERSONS; i++) park(i);
    place(5, 0.0f, 0.0f);
    PersonRecord* loser = place(14, 0.0f, 5000.0f);
    loser->refDir = loser->facing = 0;
    taiSideActivePair[1][0] = 14;
    senses();
    mtFramesPerSecond = 60;
    mtFrameCounter = 1000;
    struct Turn { uint32_t passFrame; uint8_t passKind; uint16_t passDir; uint8_t want; };
    // At 60 frames a second and frame 1000, a pass from frame 940 is exactly one second old and
    // still gives 1; one from 939 is 61 frames old and gives 2. Pass kind 2 gives 2 even when it
    // is only 10 frames old. The direction must differ from the loser's heading of 0 by more than
    // 16384, so the last row gives no class.
    const Turn turns[] = {
        {940, 1, 32768, 1}, {939, 1, 32768, 2}, {990, 4, 32768, 1}, {990, 2, 32768, 2},
        {990, 1, 16384, 0},  // not more than 16384 off his heading
    };
    for (const Turn& t : turns) {
        plRefCaseClear();
        entry(0, 14, 4);
        entry(1, 16, 1);
        hist(1).frameNo = t.passFrame;
        plCaseSetU8(&hist(1), CASE_ARG1, t.passKind);
        // Argument slots are read by code: for a pass this one is a 16 bit direction, while for
        // the tackle checked below the same slot is a byte of flags.
        plCaseSetU16(&hist(1), CASE_ARG2, t.passDir);
        plRefCaseNoteTackle(5, 0);
        // The mask keeps the class alone, since the same byte also carries bits such as the 0x20
        // of a tackling man.
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG2) & 3, t.want) << t.passFrame << " kind " << int(t.passKind);
    }
}

TEST_F(CaseNotes, DribbleNoteFlags) {
    mtFramesPerSecond = 60;
    struct Case {
        const char* name;
        std::function<void()> setup;
        uint8_t flags;
    };
    // The run's start is the oldest of the person's unbroken run entries, so in the second row
    // index 2 counts and not the latest. Person 5 stands at x 0: a start at -5121 is 5121 behind
    // him and sets the flag, one at -5120 does not. An entry that already has 0x02 keeps it from
    // being set twice in one run.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"a long run: 5120 ahead of where it began",
         [this] {
             for (int k = 0; k < 3; k++) entry(k, 5, 4);
             hist(2).x = -5121.0f;
         },
         0x02},
        {"a long run already flagged",
         [this] {
             entry(0, 5, 4);
             hist(0).x = -6000.0f;
             plCaseSetU8(&hist(0), CASE_FLAGSB, 0x02);
         },
         0},
        {"just short of a long run",
         [this] {
             entry(0, 5, 4);
             hist(0).x = -5120.0f;
         },
         0},
        {"a duel won",
         [this] {
             entry(0, 5, 10);
             entry(1, 14, 4);
             entry(2, 15, 4);
         },
         0x01},
        {"the nearest man tackling",
         [this] {
             place(14, 200.0f, 0.0f);
             ctrl[14].motionId = 42;
             senses();
         },
         0x80},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        place(5, 0.0f, 0.0f);
        place(14, 0.0f, 3000.0f);
        taiSideActivePair[1][0] = 255;
        ballAt(0.0f, 0.0f);
        senses();
        plRefCaseClear();
        // Runs after the clear, which would wipe the history it writes. A setup that moves
        // somebody has to refresh the senses itself, as the last row does.
        c.setup();
        plRefCaseNoteDribble(5);
        EXPECT_EQ(cur().code, 4u) << c.name;
        EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSB), c.flags) << c.name;
    }
}

// Dribbler 5 (side 0) beat 14: his earlier run aimed at 14 and passed him.
TEST_F(CaseNotes, DribbleNoteMarksTheManBeaten) {
    struct Case {
        const char* name;
        uint8_t named, flaggedEntry, flaggedNamed;
        float oppX;          // how far behind 5 the man stands
        int16_t aimX, aimZ;  // where the earlier run aimed
        uint8_t flags;
        uint16_t refDir = 0;  // 5's heading
    };
    // The mark goes up one step per man: none before gives 0x08, an earlier 0x08 at another man
    // gives 0x10, and an earlier 0x10 gives nothing more. The angle rows follow from the run's
    // start at x -1000: aiming at (0, 10000) is 1000 across and 10000 up, about 84 degrees, and
    // 15000 up is about 86.
    const Case cases[] = {
        {"beaten", 14, 0, 0, 500, 0, 0, 0x08},
        {"beaten after a flagged run at another", 14, 0x08, 15, 500, 0, 0, 0x10},
        {"beaten, a flagged run at another had bit 4", 14, 0x10, 15, 500, 0, 0, 0},
        {"beaten, but a flagged run at him", 14, 0x08, 14, 500, 0, 0, 0},
        {"the run was at someone else", 15, 0, 0, 500, 0, 0, 0},
        {"too far from him", 14, 0, 0, 1600, 0, 0, 0},
        {"the run aimed back", 14, 0, 0, 500, -2000, 0, 0},
        {"the run went 84 degrees off his heading", 14, 0, 0, 500, 0, 10000, 0x08},
        {"the run went 86 degrees off his heading", 14, 0, 0, 500, 0, 15000, 0},
        {"he is behind the man", 14, 0, 0, -500, 0, 0, 0},
        {"the run aimed back, along his heading", 14, 0, 0, 500, -2000, 0, 0, 32768},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        // The heading is written for every row because place keeps the old one; without this the
        // last row's 32768 could leak into a row added after it.
        place(5, 1000.0f, 0.0f)->refDir = c.refDir;
        place(14, 1000.0f - c.oppX, 0.0f);
        taiSideActivePair[1][0] = 255;
        ballAt(3000.0f, 0.0f);  // the play in the attacked half
        senses();
        plRefCaseClear();
        entry(0, 5, 4);
        hist(0).x = -1000.0f;
        plCaseSetU8(&hist(0), CASE_ARG1, c.named);
        // The aim is two signed 16 bit values side by side, x first and z two bytes on. The cast
        // keeps the bit pattern, so -2000 is stored as 63536.
        plCaseSetU16(&hist(0), CASE_ARG3, uint16_t(c.aimX));
        plCaseSetU16(&hist(0), CASE_ARG3 + 2, uint16_t(c.aimZ));
        if (c.flaggedEntry) {
            entry(1, 5, 4);
            plCaseSetU8(&hist(1), CASE_FLAGSB, c.flaggedEntry);
            plCaseSetU8(&hist(1), CASE_ARG1, c.flaggedNamed);
        }
        plRefCaseNoteDribble(5);
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG1), 14) << c.name;
        // Only the two beaten-man bits are compared; the note may set others in this byte, such as
        // the counter bit.
        EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSB) & 0x18, c.flags) << c.name;
    }
}

// Side 0 dribbles at side 1, whose first person is 12: the counter is on when
// side 1 lost the ball in its own half and has fewer than three men behind it.
TEST_F(CaseNotes, CounterCheckThresholds) {
    struct Case {
        const char* name;
        float ballX, ballZ;
        float line;  // side 1's line x
        std::vector<std::pair<float, float>> backs;  // side 1 players (x, z)
        bool lost;
        int want;
    };
    // A man counts as behind the ball when he is more than 256 beyond it in x and less than 3328
    // off it in z. With the ball at 3000, x 3256 does not count and 3257 does, and that third man
    // turns the counter off. The line limit of 6732.5 is half of 13465, the goal line's x, and is
    // itself still allowed.
    const std::vector<Case> cases = {
        {"open", 3000, 0, 0, {{5000, 0}, {5000, 1000}}, true, 1},
        {"side 1 still has the ball", 3000, 0, 0, {}, false, 0},
        {"three men behind", 3000, 0, 0, {{5000, 0}, {5000, 1000}, {5000, -1000}}, true, 0},
        {"the third only 256 behind", 3000, 0, 0, {{5000, 0}, {5000, 1000}, {3256, -2000}}, true, 1},
        {"the third 257 behind", 3000, 0, 0, {{5000, 0}, {5000, 1000}, {3257, -2000}}, true, 0},
        {"the third 3328 off the ball's line", 3000, 0, 0, {{5000, 0}, {5000, 1000}, {5000, 3328}}, true, 1},
        {"the third 3327 off", 3000, 0, 0, {{5000, 0}, {5000, 1000}, {5000, 3327}}, true, 0},
        {"ball wide at 5160", 3000, 5160, 0, {}, true, 0},
        {"ball at 5159", 3000, 5159, 0, {}, true, 1},
        {"play in side 0's half", -3000, 0, 0, {}, true, 0},
        {"play deep in side 1's half", 6100, 0, 0, {}, true, 0},
        {"side 1's line deep", 3000, 0, 6733, {}, true, 0},
        {"side 1's line at 6732.5", 3000, 0, 6732.5f, {}, true, 1},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        place(5, c.ballX - 100.0f, c.ballZ);
        for (size_t k = 0; k < c.backs.size(); k++) place(14 + int(k), c.backs[k].first, c.backs[k].second);
        ballAt(c.ballX, c.ballZ);
        senses();
        BallHolder = 5;
        // Possession is indexed by the team of side 1's first person, not by the side number, so
        // the row holds whichever team that side is playing as.
        SideOutOfPossession[mtPersons[12].team] = c.lost ? 1 : 0;
        DirectionLine[1] = c.line;
        EXPECT_EQ(plRefCaseCounterCheck(0), c.want) << c.name;
    }
    // The holder hemmed in has no counter to run.
    for (int i = 1; i < MT_PERSONS; i++) park(i);
    // DirectionLine[1] still holds the last row's 6732.5, which permits a counter, so the 0 below
    // comes from the man 400 in front of the holder. A row added at the end of the table must
    // leave the line just as open, or the final check of bit 2 would fail.
    place(5, 2900.0f, 0.0f);
    place(14, 3300.0f, 0.0f);  // in front of him
    ballAt(3000.0f, 0.0f);
    senses();
    BallHolder = 5;
    SideOutOfPossession[mtPersons[12].team] = 1;
    EXPECT_EQ(plRefCaseCounterCheck(0), 0);
    // The dribble note carries it as bit 2.
    place(14, 3300.0f, 3000.0f);
    senses();
    plRefCaseNoteDribble(5);
    EXPECT_EQ(plCaseU8(&cur(), CASE_FLAGSB) & 4, 4);
}

// The commit's second look at the case, by its code; the committed entry shows it.
TEST_F(CaseNotes, CommitReviewsPassesBallPlaysKicksAndTackles) {
    struct Case {
        const char* name;
        float x, z;          // the player's place (side 0)
        uint32_t code;
        uint8_t arg0, arg1;
        bool sameFrame;      // the case follows one committed this frame
        int32_t land[2];     // BallLandingPoint
        uint8_t lastBy;      // the latest committed case's person
        uint32_t wantCode;
        uint8_t wantArg0, wantArg1;  // a ball-play note leaves the second argument as it was
    };
    // For a pass of kind 5 or 7 to become kind 8, each limit must be passed, not just met: more
    // than 5160 wide, x between 2048 and 7705, landing beyond 9241 and less than 2344 off the
    // middle. The failing rows sit on exactly these numbers. A case from the same frame is turned
    // into a ball play first, even when it would qualify as a cross.
    const Case cases[] = {
        {"a pass that was a ball play", 0, 0, 1, 8, 1, true, {32767, 0}, 0, 2, 1, 1},
        {"a pass to nobody over the goal line", 8000, 0, 1, 255, 1, false, {13600, 500}, 0, 3, 1, 0},
        {"a pass to a man is no shot", 8000, 0, 1, 8, 1, false, {13600, 500}, 0, 1, 8, 1},
        {"a cross from the wing", 4000, 6000, 1, 8, 5, false, {10000, 1000}, 0, 1, 8, 8},
        {"kind 7 from the wing", 4000, -6000, 1, 8, 7, false, {10000, -2343}, 0, 1, 8, 8},
        {"not wide enough", 4000, 5160, 1, 8, 5, false, {10000, 1000}, 0, 1, 8, 5},
        {"too far up", 7705, 6000, 1, 8, 5, false, {10000, 1000}, 0, 1, 8, 5},
        {"too deep", 2048, 6000, 1, 8, 5, false, {10000, 1000}, 0, 1, 8, 5},
        {"landing short of the box", 4000, 6000, 1, 8, 5, false, {9241, 1000}, 0, 1, 8, 5},
        {"landing wide", 4000, 6000, 1, 8, 5, false, {10000, 2344}, 0, 1, 8, 5},
        {"no landing point", 4000, 6000, 1, 8, 5, false, {32767, 0}, 0, 1, 8, 5},
        {"a wing pass that was a ball play", 4000, 6000, 1, 8, 5, true, {10000, 1000}, 0, 2, 2, 5},
        {"a ball play of kind 1: a pass to nobody", 0, 0, 2, 1, 0, false, {32767, 0}, 0, 13, 1, 0},
        {"a ball play of kind 2: a pass", 0, 0, 2, 2, 0, false, {32767, 0}, 0, 1, 255, 5},
        {"a ball play this frame stays", 0, 0, 2, 2, 0, true, {32767, 0}, 0, 2, 2, 0},
        {"a ball play won off the other side", 0, 0, 2, 2, 0, false, {32767, 0}, 14, 10, 1, 3},
        {"a tackle in the box after a play this frame", 10000, 0, 10, 1, 3, true, {32767, 0}, 0, 2, 1, 3},
        {"a tackle in the box", 10000, 0, 10, 1, 3, false, {32767, 0}, 0, 10, 1, 3},
        {"a tackle outside the box", 9000, 0, 10, 1, 3, true, {32767, 0}, 0, 10, 1, 3},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        place(5, c.x, c.z);
        place(8, c.x + 3000.0f, 0.0f);
        ballAt(c.x, c.z);
        // Must follow ballAt, which writes the ball's own place here. 32767 stands for no landing
        // point, as it does in the table.
        KickLandingPoint[0] = 32767;
        BallLandingPoint[0] = c.land[0];
        BallLandingPoint[1] = c.land[1];
        senses();
        plRefCaseClear();
        // With lastBy 0 the history stays empty. A 14 makes the latest case the other side's run,
        // which turns the ball play into a tackle, code 10.
        if (c.lastBy) entry(0, c.lastBy, 4);
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        cur().person = 5;
        cur().code = c.code;
        plCaseSetU8(&cur(), CASE_ARG0, c.arg0);
        plCaseSetU8(&cur(), CASE_ARG1, c.arg1);
        cur().sameFrame = c.sameFrame ? 1 : 0;
        ASSERT_EQ(plRefCaseCommit(), 1) << c.name;
        // The commit has moved the case into the history, so its corrected form is read from index
        // 0.
        const PlayCaseBlock& e = hist(0);
        EXPECT_EQ(e.code, c.wantCode) << c.name;
        EXPECT_EQ(plCaseU8(&e, CASE_ARG0), c.wantArg0) << c.name;
        EXPECT_EQ(plCaseU8(&e, CASE_ARG1), c.wantArg1) << c.name;
        if (c.wantCode == 1 && c.wantArg0 == 255) {
            EXPECT_EQ(plCaseU8(&e, CASE_DIST2A) & 15, 1) << c.name;
        }
    }
}

TEST_F(CaseNotes, CommitMarksShotsAtGoal) {
    struct Case { const char* name; uint8_t spin; int32_t speed; float predX; uint8_t want; };
    // Two bits are judged apart. Bit 0 needs spin 12 or 13 and enough speed, and 16383 is too
    // slow; bit 3 needs the predicted path to reach the goal. Both give 9, the path alone 8 and
    // the flight alone 1. A path ending at 13500 is past x 13465 and still counts as short.
    const Case cases[] = {
        {"flying at goal and heading in", 12, 20000, 13600, 9},
        {"curling spin 13", 13, 20000, 13600, 9},
        {"another spin", 11, 20000, 13600, 8},
        {"too slow", 12, 16383, 13600, 8},
        {"short of the goal", 12, 20000, 13500, 1},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) park(i);
        place(5, 9000.0f, 0.0f);
        ballAt(9000.0f, 0.0f);
        senses();
        plRefCaseClear();
        mtBall->kickCode = c.spin;
        mtBall->speed = c.speed;
        mtBall->dir = 0;
        mtBall->vertSpeed = 0.0f;
        // Every predicted step gets the same point, so the result does not depend on which step
        // the commit reads.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = c.predX;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
        cur().person = 5;
        cur().code = 3;
        plCaseSetU32(&cur(), CASE_ARG0, 3);
        plCaseSetU8(&cur(), CASE_FLAGSA, 4);  // a flag of the kick itself stays
        ASSERT_EQ(plRefCaseCommit(), 1);
        // The kick's own flag 4 must survive, so the commit has to add its bits and not overwrite
        // the byte: 9 is read back as 13.
        EXPECT_EQ(plCaseU8(&hist(0), CASE_FLAGSA), c.want | 4) << c.name;
    }
}

// Two sides play it through: 9 dribbles and shoots, keeper 12 saves, 14
// touches it on, 9 wins it back and dribbles again. Each note is committed on
// the next ball frame; the history keeps them newest first.
TEST_F(CaseNotes, APlayThroughTheHistory) {
    PersonRecord* a = place(9, 9000.0f, 0.0f);
    PersonRecord* k = place(12, 12500.0f, 0.0f);
    PersonRecord* b = place(14, 10000.0f, 3000.0f);
    k->facing = 32768;  // toward the pitch, away from his goal at +x
    k->actionState = GK_141_DIVE_MID;
    ballAt(9000.0f, 0.0f);
    senses();
    mtPlayCase->sideFlag[0] = 1;
    taiSideActivePair[1][0] = 255;
    // Notes, moves the clock on one frame and commits. Without the new frame the cases would share
    // one, and the commit treats passes and tackles differently then. A failed ASSERT leaves only
    // this lambda, so the test carries on with the next play.
    const auto play = [](int person, const std::function<void()>& note) {
        cur().person = uint8_t(person);  // as the ball code sets it
        note();
        mtFrameCounter++;
        ASSERT_EQ(plRefCaseCommit(), 1);
    };
    play(9, [] { plRefCaseNoteDribble(9); });
    play(9, [] { plRefCaseNoteKick(9, 3); });  // at the keeper in the lane, off his own run
    play(12, [] { plRefCaseNoteKeeper(12, 1, 25000); });
    // The touch history is set by hand because the ball code is not run here. With 12 in slot 1
    // the ball comes to 14 from his own keeper, which makes this code 6.
    LastToucherHistory[0] = 14;
    LastToucherHistory[1] = 12;
    play(14, [] { plRefCaseNoteContact(14, 9000); });
    b->pos[0] = 9300.0f;
    b->pos[2] = 200.0f;
    senses();
    play(9, [] { plRefCaseNoteDribble(9); });  // off the other side's touch: a tackle
    play(9, [] { plRefCaseNoteDribble(9); });  // the duel won, he runs on
    (void)a;

    struct Want { uint32_t code; uint8_t person; uint32_t runCount; std::vector<Byte> bytes; };
    // Newest first, so the table reads backward in time. runCount grows while the same person
    // stays on the ball: 9's run and kick count 1 and 2, and his tackle starts again at 1 after 12
    // and 14. In the keeper's row 25000 is 0x61A8, stored as A8 61 00 00, and flag byte 3 means a
    // kick with a chance of 2 came before and he faces away from his goal.
    const Want want[] = {
        {4, 9, 2, {{32, 1}, {40, 0x01}}},                           // a run after a duel won
        {10, 9, 1, {{32, 1}}},                                      // the tackle
        {6, 14, 1, {}},                                             // after his keeper's touch
        {7, 12, 1, {{32, 1}, {33, 2}, {36, 0xA8}, {37, 0x61}, {38, 0}, {39, 0}, {42, 3}}},
        {3, 9, 2, {{32, 3}, {36, 1}, {38, 2}}},                     // zone 1, his own ball, the lane shut
        {4, 9, 1, {{32, 1}}},
    };
    for (int i = 0; i < 6; i++) {
        const PlayCaseBlock& e = hist(i);
        EXPECT_EQ(e.code, want[i].code) << "entry " << i;
        EXPECT_EQ(e.person, want[i].person) << "entry " << i;
        EXPECT_EQ(e.runCount, want[i].runCount) << "entry " << i;
        expectBytes(e, want[i].bytes, "entry");
    }
    EXPECT_EQ(hist(6).person, 0) << "six plays, six entries";
}

TEST_F(CaseNotes, PlayerIdOfAPerson) {
    for (int i : {1, 5, 12, 22}) {
        place(i, 0.0f, 0.0f);
        mtPersonSquad(&mtPersons[i])->playerId = uint16_t(1000 + i);
    }
    EXPECT_EQ(plGetPlayerId(5), 1005);
    EXPECT_EQ(plGetPlayerId(22), 1022);
    // This value is a case of its own: wrapped at 23 it would give 255 - 253 = 2, not person 1.
    // The next line shows the ordinary wrap, 35 - 23 = 12.
    EXPECT_EQ(plGetPlayerId(255), 1001) << "255 reads as person 1";
    EXPECT_EQ(plGetPlayerId(23 + 12), 1012) << "other values wrap at 23";
}

}  // namespace
