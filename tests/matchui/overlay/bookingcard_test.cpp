// A booking in a match shows the player card: the foul stoppage of a yellow
// card (the referee has booked the offender at the whistle) asks the overlay
// for the offender's card, and the overlay's request dispatch fills the card
// from that person, with his caution on it.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/foul.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/playercard.h"
#include "runtime/list.h"
#include "support/match.h"
#include "ui/sprite.h"

namespace {

void runFoulSteps() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case FOUL_SCENE_0_START: scrFoulStart(); break;
    case FOUL_SCENE_1_SETTLE: scrFoulSettle(); break;
    case FOUL_SCENE_2_LOAD: scrFoulLoad(); break;
    case FOUL_SCENE_3_STAGE: scrFoulStage(); break;
    case FOUL_SCENE_4_PLAY: scrFoulPlay(); break;
    case FOUL_SCENE_5_FADE_OUT: scrFoulFadeOut(); break;
    case FOUL_SCENE_6_FINISH: scrFoulFinish(); break;
    default: break;
    }
}

TEST(BookingCard, AYellowCardsStoppageShowsTheOffendersCard) {
    const SceneSituationFn saved = scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE];
    scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = runFoulSteps;
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    constexpr int kOffender = 5;
    refFoul.cls = 3;  // a yellow card
    refFoul.offender = kOffender;
    SetPieceKicker = kOffender;
    SetPiecePartner = 16;
    RestartPoint[0] = 2000;
    RestartPoint[2] = 1000;
    // The referee's booking at the whistle: the caution lands on the offender's squad entry.
    SquadParamRecord* booked = mtPersonSquad(mtPerson(kOffender));
    ASSERT_NE(booked, nullptr);
    booked->yellowCards = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    mtHudClearAll();
    int askedAt = -1;
    uint32_t person = 0;
    for (int f = 0; f < 60 * 20 && mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE && askedAt < 0; f++) {
        c9MatchFrame(run);
        if (mtHudGetBit(29, 1)) {
            askedAt = f;
            person = mtHudWord(28);
        }
    }
    scrSituationRoutines[SCR_SIT_FOUL_STOPPAGE] = saved;
    ASSERT_GE(askedAt, 0) << "the stoppage asked for the card";
    EXPECT_EQ(person, uint32_t(kOffender)) << "the offender's card, by his person index";

    // The overlay takes the request as the match left it.
    for (int g = 0; g < HUD_GROUPS; g++) hudWork.groups[g] = sprGroupCreate();
    hudWork.list = listHeaderAlloc();
    hudWork.flags |= HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN;
    hudWork.alpha = HUD_ALPHA_FULL;
    hudCardInstall();
    hudDispatchRequests();
    for (int f = 0; f < 4; f++) mmHudElementsUpdate();
    const HudCardView& v = hudCardView();
    EXPECT_EQ(v.side, uint32_t(mtPersons[kOffender].team)) << "the offender's side";
    EXPECT_EQ(v.slot, uint32_t(mtPersons[kOffender].squadSlot)) << "and his squad slot";
    EXPECT_EQ(v.card[0], 1) << "his caution: one kind-1 card";
    EXPECT_EQ(v.card[1], 0);
    EXPECT_NE(v.state, HUD_CARD_IDLE) << "the card is on its way in";
    mmHudElementsEnd();
    for (int g = 0; g < HUD_GROUPS; g++) sprGroupDestroy(hudWork.groups[g]);
    std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
    listHeaderFree(hudWork.list);
    hudWork.list = nullptr;
}

}  // namespace
