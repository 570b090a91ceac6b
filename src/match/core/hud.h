// HUD request words: match code posts overlay requests into one block; the
// overlay's master routine takes each with a test-and-clear once per frame, so
// a request posted twice before it runs is performed once, with the latest
// payload. Bit 0 of a word is its pending bit; flags and payloads follow.
#pragma once
#include <cstdint>

constexpr int HUD_WORDS = 55;

struct HudRequestWords {
    uint8_t loadingIcon;
    uint8_t pad[3];
    uint32_t w[HUD_WORDS];
};
static_assert(sizeof(HudRequestWords) == 224);

extern HudRequestWords mtHud;

void mtHudClearAll();

// Consumer side (the overlay's master routine).
int mtHudTestClear(int word, int bit);  // the bit, cleared
int mtHudGetBit(int word, int bit);
uint32_t mtHudWord(int word);
float mtHudGaugeLevel();       // word 3
int mtHudReplayMarkTarget();   // word 13, 255 when not a person 0..22
void mtHudRequest11Answer(int answer);

void mtHudSetLoadingIcon(uint8_t value);
void mtHudRequest00Set(int show);
void mtHudRequest00SetAll();
void mtHudRequest00SetAlt();
void mtHudScoreRequest(int show);
void mtHudRequest01Set(int flag);  // word 1: pending, bit 1 the flag
void mtHudGaugeRequest(int person, int level);
void mtHudGaugeClear();
void mtHudSideRequest(int a, int b);
void mtHudRequest06Set();
void mtHudRequest07Set();
void mtHudInPlayTick();
void mtHudRequest08Set1();
void mtHudMessageRequest(uint32_t value);
void mtHudRequest11Set();
int mtHudRequest11Mark();
void mtHudReplayMark(int flag);
void mtHudReplayMarkPerson(int person);
void mtHudReplayIcon(int n);
void mtHudReplayBar(int flag);
void mtHudReplayControlStart();
void mtHudReplayControlShow(int flag);
void mtHudReplayControlStop();
void mtHudReplayTitle(int flag);
void mtHudReplayTitleAll();
void mtHudRequest14Set(int show);  // the replay control panel, shown or hidden
int mtHudRequest15Shown();        // the replay's button guide is wanted
void mtHudRequest18Set(int flag);
void mtHudRequest19Set(int flag);
void mtHudClockTick();
void mtHudRequest20Set(uint32_t value);
void mtHudRequest20Clear();
void mtHudRequest20Mark();
void mtHudAddedTime(uint32_t minutes);
void mtHudSubstitution(int kind);
void mtHudSubstitutionPair(int flag);
void mtHudRequest26Set(int flag);
void mtHudRequest26Value(uint32_t v);
void mtHudRequest26Alt();
void mtHudNameCaption(int person);
void mtHudNameCaptionAlt(int person);
void mtHudRequest30Set5();
void mtHudRequest30Set6();
void mtHudRequest31Set7();
void mtHudRequest31Set();
void mtHudRequest33Set(int flag);
void mtHudHighlightReset();
void mtHudHighlightOpen();
void mtHudHighlightState(int s);
void mtHudHighlightScene(uint32_t n);
void mtHudHighlightPoint(int16_t x, int16_t z);
void mtHudSceneCaptionA();
void mtHudSceneCaptionB();
void mtHudSceneCaptionC();
void mtHudSceneCaptionD();
void mtHudSceneCaptionPerson(uint16_t v);
void mtHudSceneCaptionNoPerson();
void mtHudListCaption(int count, const uint32_t* a, const uint32_t* b, const uint32_t* c);
void mtHudListCaptionClose();
void mtHudListCaptionClear();
void mtHudShootoutShow(int flag);
void mtHudShootoutOpen();
void mtHudShootoutMark(int flag);
void mtHudShootoutRound();
void mtHudShootoutIntro(int flag);
void mtHudRequest50Set(int a, int b);
void mtHudPlayerFlagOn(int n);
void mtHudPlayerFlagOff(int n);
void mtHudOnlineNotice(int a, int b, uint32_t value);
void mtHudOnlineNoticeAll();
