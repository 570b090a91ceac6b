/*
 * Answers the rule questions of game mode 5 from one shared record, mtMode5, and fills that record
 * through setters. The rule tests switch on sub(), which reads 5 outside the mode; no case matches
 * 5, so they fall to 0. The snapshot interval and rewind word are returned whatever the mode is.
 * The setters for kind, task, task byte and item drop their value unless the matching sub-mode is
 * already set, so a caller sets the game mode first, then the sub-mode, then these details.
 */
#include "match/core/modefiverules.h"

#include <initializer_list>

#include "match/core/match.h"

Mode5Words mtMode5;

namespace {

void (*gIntervalHook)(int16_t);

bool inMode5() { return mtGameModeWord == 5; }
// The sub-mode as the rule checks see it: 5 (none) outside game mode 5.
uint32_t sub() { return inMode5() ? mtMode5.subMode : 5; }
bool oneOf(uint32_t v, std::initializer_list<uint32_t> set) {
    for (uint32_t x : set)
        if (v == x) return true;
    return false;
}

}  // namespace

uint32_t mtMode5SubMode() { return sub(); }
int mtMode5IsSub0() { return sub() == 0; }
int mtMode5IsSub1() { return sub() == 1; }
int mtMode5IsSub2() { return sub() == 2; }
int mtMode5IsSub4() { return sub() == 4; }
// Outside sub-mode 0 the kind reads 5, so a subKind left over from an earlier exercise matches
// none of the kind tests.
uint32_t mtMode5SubKind() { return sub() == 0 ? mtMode5.subKind : 5; }
int mtMode5IsSub0Kind0() { return mtMode5SubKind() == 0; }
int mtMode5IsSub0Kind1() { return mtMode5SubKind() == 1; }
int mtMode5IsSub0Kind2() { return mtMode5SubKind() == 2; }
int mtMode5IsSub0Kind3() { return mtMode5SubKind() == 3; }
int mtMode5IsSub0Kind4() { return mtMode5SubKind() == 4; }
uint32_t mtMode5Task() { return sub() == 1 ? mtMode5.task : 0; }
// The address is read only in sub-mode 1; otherwise, or when it is null, the answer is 0, which a
// caller cannot tell from a stored 0.
uint32_t mtMode5Sub1Value(const uint32_t* address) { return sub() == 1 && address ? *address : 0; }
void mtMode5Sub1Store(uint32_t* address, uint32_t value) {
    if (sub() == 1 && address) *address = value;
}
int16_t mtMode5SnapshotInterval() { return mtMode5.snapshotInterval; }
uint32_t mtMode5RewindWord() { return mtMode5.rewindWord; }
int mtMode5IsSpecialTask() { return inMode5() && mtMode5.specialTask == 1; }

// In sub-mode 0 the flag counts for kind 0 alone: kind 2 with foulFlag 1 still answers 0, while
// sub-mode 4 looks at the flag only.
int mtMode5FoulAllowed() {
    switch (sub()) {
    case 0: return mtMode5.subKind == 0 && mtMode5.foulFlag == 1;
    case 1: return oneOf(mtMode5.task, {6, 7});
    case 2: return oneOf(mtMode5.item, {20, 21, 22, 23, 24, 38, 39, 40, 41});
    case 4: return mtMode5.foulFlag == 1;
    default: return 0;
    }
}

int mtMode5TaskTest() {
    switch (sub()) {
    case 0: return mtMode5.subKind == 0 && mtMode5.offsideFlag == 1;
    case 1: return mtMode5.task == 6;
    case 2: return oneOf(mtMode5.item, {8, 9, 29, 35});
    case 4: return mtMode5.offsideFlag == 1;
    default: return 0;
    }
}

int mtMode5RestartAllowed() {
    switch (sub()) {
    case 0: return mtMode5.subKind == 0 && mtMode5.restartFlag == 1;
    case 1: return oneOf(mtMode5.task, {6, 7});
    case 2: return 1;
    case 4: return mtMode5.restartFlag == 1;
    default: return 0;
    }
}

int mtMode5AdvantageAllowed() {
    switch (sub()) {
    case 0: return 1;
    case 1: return mtMode5.task == 6;
    case 4: return 1;
    default: return 0;
    }
}

void mtMode5SetSubMode(uint32_t v) {
    if (inMode5()) mtMode5.subMode = v;
}
void mtMode5SetSubKind(uint32_t v) {
    if (mtMode5IsSub0()) mtMode5.subKind = v;
}
void mtMode5SetTask(uint32_t v) {
    if (mtMode5IsSub1()) mtMode5.task = v;
}
void mtMode5SetTaskByte(uint32_t v) {
    if (mtMode5IsSub1()) mtMode5.taskByte = v;
}
void mtMode5SetItem(uint32_t v) {
    if (mtMode5IsSub2()) mtMode5.item = v;
}
void mtMode5SetFoulFlag(uint32_t v) { mtMode5.foulFlag = v; }
void mtMode5SetOffsideFlag(uint32_t v) { mtMode5.offsideFlag = v; }
void mtMode5SetRestartFlag(uint32_t v) { mtMode5.restartFlag = v; }
void mtMode5SetRewindWord(uint32_t v) { mtMode5.rewindWord = v; }
void mtMode5SetSpecialTask(uint32_t v) { mtMode5.specialTask = v; }
// The word is stored before the hook runs, so a hook that reads mtMode5 sees the new interval.
void mtMode5SetSnapshotInterval(int16_t n) {
    mtMode5.snapshotInterval = n;
    if (gIntervalHook) gIntervalHook(n);
}
// Installing a hook does not pass it the current interval; it hears of the next change. Null
// removes it.
void mtMode5SetIntervalHook(void (*hook)(int16_t n)) { gIntervalHook = hook; }
