// The highlight scenes put back into the replay ring for the show: a scene's
// stored frames restored as ring frames, its positions made absolute (across
// a seam too), and the marks the show and its camera choose their showings by.
#pragma once
#include <cstdint>

constexpr uint16_t HL_NO_FRAME = 300;

struct HighlightMarks {
    uint16_t secondStart;  // the second showing's first frame
    uint16_t markFrame;    // the frame just before the final run of goal frames
    uint16_t resumeFrame;
    uint8_t nearestPerson; // the person nearest the ball (kinds 19, 20)
    uint32_t attackEnd;    // 1: the ball in the +x half at the scene's last frame
};
extern HighlightMarks hlMarks[6];

int hlIsUnavailable();
int hlAllSlotsEmpty();
int hlLeastImportantSlot();
int hlCountFrames(int slot);
int hlLineupChanged(int slot);
int hlNearestPersonToBall();

// Fills the ring from the slot (0..5; others ignored); the cursor's range is
// the scene's frames, the head its last valid stored frame.
void hlRestoreScene(int slot);
void hlResolveSeam(int slot);
void hlComputeMarks(int slot);
uint16_t hlFindResumeFrame();
uint16_t hlFindLastGoalFrame();
uint16_t hlFindFrameBeforeGoal();
