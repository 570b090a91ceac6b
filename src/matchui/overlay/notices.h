// Overlay elements 12 and 17: notices A and B, one of ten pictures of the
// style layout for three seconds, with a short fade in and a slower fade out.
#pragma once
#include <cstdint>

struct HudDescriptor;

constexpr uint32_t HUD_NOTICE_FRAMES = 180;

// The notices' descriptors by overlay style: the style index each notice
// takes its descriptor for (an index past the table takes style 0's), and
// the descriptor of that index (kept as the last one taken).
void pmNoticeStyleSetA(int32_t index);
void pmNoticeStyleSetB(int32_t index);
const HudDescriptor* pmNoticeDescriptorA();
const HudDescriptor* pmNoticeDescriptorB();
const HudDescriptor* hudNoticeDescriptor(int notice);  // the one its box was built from (tests)

void hudNoticeAInstall();
void hudNoticeBInstall();
void hudNoticeAShow(int32_t step);
void hudNoticeBShow(int32_t step);
void hudNoticeAStop();
void hudNoticeBStop();
void hudNoticeAHide();
void hudNoticeBHide();
void hudNoticeAEnd();
void hudNoticeBEnd();
int hudNoticeBIsUp();
int hudNoticeAIsShowing(int step);
// Tests: the notice's layout step (-1 without a box), whether it is visible,
// and its display timer.
int hudNoticeStep(int notice);
int hudNoticeVisible(int notice);
uint32_t hudNoticeTimerFrames(int notice);
// Tests: the notice's words (null without them), whether they are drawn, their alpha.
const char* hudNoticeText(int notice);
int hudNoticeTextVisible(int notice);
int hudNoticeTextAlpha(int notice);
void hudNoticesReset();  // tests: their boxes went with the heaps
