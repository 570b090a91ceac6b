// Mode-five match words: the exercise that mode five runs inside a match and
// the rules it switches. Match code asks these accessors, never the words;
// outside game mode 5 they answer as if no exercise ran.
#pragma once
#include <cstdint>

struct Mode5Words {
    uint32_t subMode, subKind, task, taskByte, item;
    uint32_t foulFlag, offsideFlag, restartFlag;
    int16_t snapshotInterval;
    uint32_t rewindWord, specialTask;
};
extern Mode5Words mtMode5;  // part of the match snapshot

uint32_t mtMode5SubMode();
int mtMode5IsSub0();
int mtMode5IsSub1();
int mtMode5IsSub2();
int mtMode5IsSub4();
uint32_t mtMode5SubKind();
int mtMode5IsSub0Kind0();
int mtMode5IsSub0Kind1();
int mtMode5IsSub0Kind2();
int mtMode5IsSub0Kind3();
int mtMode5IsSub0Kind4();
uint32_t mtMode5Task();
uint32_t mtMode5Sub1Value(const uint32_t* address);
// The state word of mode five's sub-mode 1: 4 or 5 while its attempt may be retried.
extern uint32_t mtM5Sub1State;
void mtMode5Sub1Store(uint32_t* address, uint32_t value);
int16_t mtMode5SnapshotInterval();
uint32_t mtMode5RewindWord();
int mtMode5IsSpecialTask();

int mtMode5FoulAllowed();
int mtMode5TaskTest();  // offside judged
int mtMode5RestartAllowed();
int mtMode5AdvantageAllowed();

void mtMode5SetSubMode(uint32_t v);
void mtMode5SetSubKind(uint32_t v);
void mtMode5SetTask(uint32_t v);
void mtMode5SetTaskByte(uint32_t v);
void mtMode5SetItem(uint32_t v);
void mtMode5SetFoulFlag(uint32_t v);
void mtMode5SetOffsideFlag(uint32_t v);
void mtMode5SetRestartFlag(uint32_t v);
void mtMode5SetRewindWord(uint32_t v);
void mtMode5SetSpecialTask(uint32_t v);
void mtMode5SetSnapshotInterval(int16_t n);
// The rewind ring takes the interval when it exists; set by its owner.
void mtMode5SetIntervalHook(void (*hook)(int16_t n));
