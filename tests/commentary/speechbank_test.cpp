// The speech bank's clip numbering and language data groups.
#include <gtest/gtest.h>

#include "commentary/commentary.h"
#include "commentary/speechbank.h"

namespace {

TEST(CmtSpeechBank, PlayerClipsAreNumberedFromTheBase) {
    EXPECT_EQ(cmtPlayerClipId(0xCDCD), -1);
    EXPECT_EQ(cmtPlayerClipId(0), 0x20000);
    EXPECT_EQ(cmtPlayerClipId(0x1900), 0x21900);
    EXPECT_EQ(cmtPlayerClipId(0xCDCC), 0x2CDCC);
}

TEST(CmtSpeechBank, NumberBasesByLanguageAndForm) {
    const int32_t n = 0x20BDC;
    const int32_t want[6][3] = {{n, -1, -1}, {n, n, n}, {n, n, n}, {n, n, n}, {n, n, n}, {-1, -1, -1}};
    for (uint32_t l = 0; l < 6; l++)
        for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(cmtNumberClipBase(l, k), want[l][k]) << l << "/" << k;
    EXPECT_EQ(cmtNumberClipBase(6, 0), -1);
    EXPECT_EQ(cmtNumberClipBase(0, 3), -1);
    // Shirt 7 in language 0: the first form's clip, none in the second.
    EXPECT_EQ(cmtNumberClipBase(0, 0) + 7, 0x20BE3);
}

TEST(CmtSpeechBank, EachLanguageHasItsDataGroup) {
    const int want[] = {28, 29, 30, 31, 32, 27, 27};
    for (uint32_t l = 0; l < 7; l++) EXPECT_EQ(cmtLangDataGroupOf(l), want[l]) << l;
}

}  // namespace

#include "commentary/speechclips.h"
#include "database/dbtest.h"
#include "database/player.h"
#include "database/team.h"
#include "match/core/match.h"
#include "support/reset.h"

namespace {

TEST(CmtSpeechBank, VoicesWithoutRecordingsSpeakLanguageZero) {
    c9Reset();
    const uint32_t want[] = {0, 1, 2, 3, 4, 5, 0, 0};
    for (uint32_t v = 0; v < 8; v++) {
        sysSetLanguage(SYS_LANG_VOICE, v);
        EXPECT_EQ(cmtSpeechLanguage(), want[v]) << v;
    }
    sysSetLanguage(SYS_LANG_VOICE, 7);
    EXPECT_EQ(cmtLangDataGroup(), 28) << "voice 7 loads language 0's recordings";
    sysSetLanguage(SYS_LANG_VOICE, 5);
    EXPECT_EQ(cmtLangDataGroup(), 27);
    c9Reset();
}

TEST(CmtSpeechBank, NameClipsFromTheRosterOrItsShirtNumbers) {
    c9Reset();
    memInit();
    ASSERT_GT(startDatabase(&generatedDatabase()), 0);
    constexpr uint32_t kTeam = 0;
    mtMatchSetup.teamId[0] = kTeam;
    mtMatchSetup.teamId[1] = 1;
    cmtSpeechSet = 0;
    // Slot 6 (shirt 7) without a recording: his record points at the numbers.
    const uint32_t id = dbGetRosterPlayerId(kTeam, 6, 0);
    ASSERT_NE(id, 0u);
    PlayerRecord* p = dbFindPlayer(id, 0, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(dbGetRosterSlotByte(kTeam, 6, 0), 7);
    p->speechId = uint16_t(SPEECH_NUMBER_BASE & 0xFFFF);
    cmtBuildNameClips();
    EXPECT_EQ(cmtNameClips[0][6][0], 0x20BE3) << "shirt 7 in the first number form";
    EXPECT_EQ(cmtNameClips[0][6][1], -1) << "language 0 has no second form";
    EXPECT_EQ(cmtNameClips[0][6][2], -1);
    // Slot 5 keeps his family name in words 0 to 2; word 3 stays empty.
    const int32_t named = cmtPlayerClipId(dbGetRosterSpeechId(kTeam, 5, 0));
    ASSERT_GE(named, int32_t(SPEECH_FAMILY_BASE));
    for (int w = 0; w < 3; w++) EXPECT_EQ(cmtNameClips[0][5][w], named) << w;
    EXPECT_EQ(cmtNameClips[0][5][3], -1);
    // A national team's roster ends at slot 22: the slots past it name nobody.
    EXPECT_EQ(dbGetRosterSpeechId(kTeam, 30, 0), uint32_t(DB_ROSTER_NO_SPEECH));
    for (int w = 0; w < 4; w++) EXPECT_EQ(cmtNameClips[0][30][w], -1);
    // In language 1 all three forms have numbers.
    cmtSpeechSet = 1;
    cmtBuildNameClips();
    EXPECT_EQ(cmtNameClips[0][6][1], 0x20BE3);
    c9Reset();
}

}  // namespace
