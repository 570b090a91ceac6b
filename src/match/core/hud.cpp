/*
 * Packs overlay requests into the numbered 32-bit words of mtHud: the posting functions set, clear
 * or overwrite bits and payload words, and the consumer side reads them back and takes single bits
 * with mtHudTestClear. Nothing is queued, so a reader sees only the state that the posts since its
 * last take have left. Small helpers do the bit work on fixed word numbers, while the functions
 * that accept a word number from outside check it first.
 */
#include "match/core/hud.h"

#include <cstring>

#include "match/core/person_side.h"

HudRequestWords mtHud;

namespace {

constexpr uint32_t B(int bit) { return 1u << bit; }
void set(int word, uint32_t bits) { mtHud.w[word] |= bits; }
void clear(int word, uint32_t bits) { mtHud.w[word] &= ~bits; }
// An off flag is cleared, not just left alone; otherwise a hide posted after a show nobody has
// taken yet would still read as a show.
void put(int word, int bit, int on) {
    if (on)
        set(word, B(bit));
    else
        clear(word, B(bit));
}
// Pending bit plus bit 1 carrying a flag: the common shape of a show/hide request.
void postFlag(int word, int flag) {
    set(word, B(0));
    // In an empty word a show leaves 3 (pending and flag); a hide posted after it leaves 1, still
    // pending but with the flag down.
    put(word, 1, flag != 0);
}
bool validWord(int word) { return word >= 0 && word < HUD_WORDS; }

}  // namespace

void mtHudClearAll() { std::memset(&mtHud, 0, sizeof mtHud); }

// Reads the bit before clearing it, so a posted request is reported once and then gives 0 until it
// is posted again. Other bits of the word stay. A word or bit out of range gives 0 and changes
// nothing.
int mtHudTestClear(int word, int bit) {
    if (!validWord(word) || bit < 0 || bit > 31) return 0;
    const int on = (mtHud.w[word] >> bit) & 1u;
    clear(word, B(bit));
    return on;
}
int mtHudGetBit(int word, int bit) { return validWord(word) && bit >= 0 && bit < 32 ? (mtHud.w[word] >> bit) & 1u : 0; }
uint32_t mtHudWord(int word) { return validWord(word) ? mtHud.w[word] : 0; }
// Word 3 holds the bit pattern of a float, not a number to convert, so it is copied out the way
// mtHudGaugeRequest copied it in.
float mtHudGaugeLevel() {
    float f;
    std::memcpy(&f, &mtHud.w[3], 4);
    return f;
}
// The word is unsigned, so a negative person posted as the target becomes a huge value and also
// reads as 255.
int mtHudReplayMarkTarget() { return mtHud.w[13] <= 22 ? int(mtHud.w[13]) : 255; }
void mtHudRequest11Answer(int answer) { put(11, 3, answer != 0); }

void mtHudSetLoadingIcon(uint8_t value) { mtHud.loadingIcon = value; }
void mtHudRequest00Set(int show) { postFlag(0, show); }
void mtHudRequest00SetAll() { set(0, B(0) | B(1) | B(2)); }
void mtHudRequest00SetAlt() { set(0, B(0) | B(3)); }
void mtHudScoreRequest(int show) { postFlag(1, show); }
void mtHudRequest01Set(int flag) { postFlag(1, flag); }

void mtHudGaugeRequest(int person, int level) {
    set(2, B(1) | B(2));
    // Levels from 128 up give a full 1.0; 64 gives 0.5 and 32 gives 0.25.
    const float f = float(level < 128 ? level : 128) / 128.0f;
    std::memcpy(&mtHud.w[3], &f, 4);
    mtHud.w[4] = mtPersonSideByte(person);
}
void mtHudGaugeClear() { set(2, B(0)); }
void mtHudSideRequest(int a, int b) {
    set(5, B(0));
    put(5, 1, b != 0);
    put(5, 2, a != 0);
}
void mtHudRequest06Set() { set(6, B(0) | B(1)); }
void mtHudRequest07Set() { set(7, B(0) | B(1)); }
void mtHudInPlayTick() { set(8, B(0)); }
void mtHudRequest08Set1() { set(8, B(1)); }
void mtHudMessageRequest(uint32_t value) {
    mtHud.w[9] = value;
    set(10, B(0));
}
void mtHudRequest11Set() {
    set(11, B(0) | B(1));
    // Drops the earlier mark and answer, so mtHudRequest11Mark can't return an answer meant for a
    // previous request.
    clear(11, B(2) | B(3));
}
int mtHudRequest11Mark() {
    set(11, B(0) | B(2));
    return mtHudGetBit(11, 3);
}
void mtHudReplayMark(int flag) { postFlag(12, flag); }
void mtHudReplayMarkPerson(int person) {
    set(12, B(0) | B(1) | B(2));
    mtHud.w[13] = uint32_t(person);
}
// Bits 1 to 3 take n modulo 8 and are emptied first, so an old number can't mix with the new one:
// n = 5 leaves the low four bits at 1011. Bit 1 is also the flag that mtHudRequest14Set writes.
void mtHudReplayIcon(int n) { mtHud.w[14] = (mtHud.w[14] & ~0xeu) | B(0) | ((uint32_t(n) & 7u) << 1); }
void mtHudReplayBar(int flag) { postFlag(15, flag); }
void mtHudReplayControlStart() {
    set(16, B(0) | B(1));
    clear(16, B(2) | B(3));
}
void mtHudReplayControlShow(int flag) {
    set(16, B(0));
    put(16, 2, flag != 0);
}
void mtHudReplayControlStop() { set(16, B(0) | B(3)); }
void mtHudReplayTitle(int flag) { postFlag(17, flag); }
void mtHudReplayTitleAll() { set(17, B(0) | B(1) | B(2)); }
void mtHudRequest14Set(int show) { postFlag(14, show); }
int mtHudRequest15Shown() { return mtHudGetBit(15, 1); }
void mtHudRequest18Set(int flag) { postFlag(18, flag); }
void mtHudRequest19Set(int flag) { postFlag(19, flag); }
void mtHudClockTick() { set(19, B(2)); }
void mtHudRequest20Set(uint32_t value) {
    set(20, B(2));
    mtHud.w[21] = value;
}
void mtHudRequest20Clear() {
    set(20, B(2));
    mtHud.w[21] = 0;
}
void mtHudRequest20Mark() { set(20, B(0)); }
void mtHudAddedTime(uint32_t minutes) {
    set(22, B(2));
    mtHud.w[23] = minutes;
}
void mtHudSubstitution(int kind) {
    if (kind == 1 || kind == 2) {
        set(24, B(0) | B(1));
        mtHud.w[25] = uint32_t(kind);
    } else {
        set(24, B(0));
        clear(24, B(1));
        mtHud.w[25] = 3;
    }
}
void mtHudSubstitutionPair(int flag) {
    if (flag == 1) {
        set(24, B(0) | B(1));
        mtHud.w[25] = 2;
    } else {
        set(24, B(0));
        clear(24, B(1));
        mtHud.w[25] = 3;
    }
}
void mtHudRequest26Set(int flag) { postFlag(26, flag); }
void mtHudRequest26Value(uint32_t v) {
    set(26, B(0) | B(1));
    mtHud.w[27] = v;
}
void mtHudRequest26Alt() {
    set(26, B(2));
    clear(26, B(1));
}

namespace {
void nameCaption(int person, uint32_t word29Bits) {
    // The caption names a person by index: the block is saved with match
    // snapshots, so it holds no addresses.
    mtHud.w[28] = uint32_t(person);
    set(29, word29Bits);
    set(30, B(2));
    // Undoes a choice made by mtHudRequest30Set5 or mtHudRequest30Set6, so either of them has to
    // come after the caption call to count.
    clear(30, B(0) | B(1));
    set(31, B(0) | B(1));
    clear(31, B(2));
    mtHud.w[32] = 255;
}
}  // namespace

void mtHudNameCaption(int person) { nameCaption(person, B(0) | B(1)); }
void mtHudNameCaptionAlt(int person) { nameCaption(person, B(1)); }
void mtHudRequest30Set5() { set(30, B(0) | B(2)); }
void mtHudRequest30Set6() { set(30, B(1) | B(2)); }
void mtHudRequest31Set7() { set(31, B(0) | B(1) | B(2)); }
void mtHudRequest31Set() {
    set(31, B(0));
    clear(31, B(1));
}
void mtHudRequest33Set(int flag) { postFlag(33, flag); }
void mtHudHighlightReset() {
    set(34, B(0) | B(1));
    clear(34, B(4));
    mtHud.w[35] = mtHud.w[36] = 0xffffffffu;
}
void mtHudHighlightOpen() {
    set(34, B(1));
    clear(34, B(0));
}
void mtHudHighlightState(int s) {
    set(34, B(4));
    put(34, 5, s == 1);
}
void mtHudHighlightScene(uint32_t n) {
    set(34, B(4));
    mtHud.w[35] = n;
}
void mtHudHighlightPoint(int16_t x, int16_t z) {
    set(34, B(4));
    // The casts through uint16_t keep the sign of a negative x out of the upper half: x = -1, z =
    // 2 packs to 0x0002ffff.
    mtHud.w[36] = uint32_t(uint16_t(x)) | (uint32_t(uint16_t(z)) << 16);
}

namespace {
// Word 38 carries two payloads, the person in the upper half, so each writer masks in its own half
// and keeps the other.
void lowHalf38(uint16_t v) { mtHud.w[38] = (mtHud.w[38] & 0xffff0000u) | v; }
void highHalf38(uint16_t v) { mtHud.w[38] = (mtHud.w[38] & 0xffffu) | (uint32_t(v) << 16); }
}  // namespace

void mtHudSceneCaptionA() {
    set(37, B(0) | B(2) | B(3));
    clear(37, B(4) | B(6) | B(7));
    lowHalf38(0);
}
void mtHudSceneCaptionB() {
    set(37, B(0) | B(4));
    clear(37, B(2) | B(3));
}
void mtHudSceneCaptionC() { set(37, B(0) | B(3) | B(7)); }
void mtHudSceneCaptionD() {
    set(37, B(0) | B(2) | B(3) | B(6));
    clear(37, B(4) | B(7));
    lowHalf38(0);
}
void mtHudSceneCaptionPerson(uint16_t v) {
    set(37, B(5));
    highHalf38(v);
}
void mtHudSceneCaptionNoPerson() {
    set(37, B(5));
    highHalf38(65535);
}

// The lists land in words 42-43, 44-45 and 46-47, two entries each, so a larger count is cut to 2.
// A null list leaves its two words as they were.
void mtHudListCaption(int count, const uint32_t* a, const uint32_t* b, const uint32_t* c) {
    set(40, B(0));
    const int n = count < 0 ? 0 : count > 2 ? 2 : count;
    mtHud.w[41] = uint32_t(n);
    const uint32_t* lists[3] = {a, b, c};
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < n; i++)
            if (lists[k]) mtHud.w[42 + 2 * k + i] = lists[k][i];
}
void mtHudListCaptionClose() { set(40, B(0) | B(2)); }
void mtHudListCaptionClear() {
    set(40, B(0));
    mtHud.w[41] = 0;
}
void mtHudShootoutShow(int flag) { postFlag(48, flag); }
void mtHudShootoutOpen() { set(48, B(0) | B(2)); }
void mtHudShootoutMark(int flag) {
    set(48, B(0) | B(3));
    put(48, 4, flag != 0);
}
void mtHudShootoutRound() { set(48, B(0) | B(5)); }
void mtHudShootoutIntro(int flag) { set(49, flag ? B(0) | B(1) : B(0) | B(3)); }
void mtHudRequest50Set(int a, int b) {
    set(50, B(0));
    put(50, 1, a == 1);
    put(50, 2, b != 0);
}

namespace {
// Bits 0 to 3 hold the flags, bits 4 to 7 tell which were posted, and bit 8 tells that some were.
// Switching player 2 on sets bits 2, 6 and 8; doing it again posts nothing.
void playerFlag(int n, int on) {
    if (n < 0 || n > 3) return;
    // Players 1 and 3 re-post whatever the flag held before.
    const bool changed = n == 1 || n == 3 || mtHudGetBit(51, n) != on;
    if (!changed) return;
    put(51, n, on);
    set(51, B(4 + n) | B(8));
}
}  // namespace

void mtHudPlayerFlagOn(int n) { playerFlag(n, 1); }
void mtHudPlayerFlagOff(int n) { playerFlag(n, 0); }
void mtHudOnlineNotice(int a, int b, uint32_t value) {
    set(52, B(0));
    put(52, 2, a == 1);
    put(52, 3, b != 0);
    mtHud.w[53] = value;
}
void mtHudOnlineNoticeAll() { set(52, B(0) | B(1)); }
