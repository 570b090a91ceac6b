// The stadium tour: the 35 stadiums in a shuffled order, each shown for two
// minutes under the match camera with a random time of day, season and
// weather and its name, year and capacity on screen.
#pragma once
#include <cstdint>

constexpr int MM_TOUR_STADIUMS = 35;
constexpr uint8_t MM_TOUR_LOCKED_RECORD = 23;  ///< stadium row 18, shown with unlock flag 8
constexpr int MM_TOUR_LOCK_FLAG = 8;
constexpr uint32_t MM_TOUR_SECONDS = 120;
constexpr uint32_t MM_TOUR_LAYOUT = 0x102d5;
constexpr int MM_TOUR_TEXT_PARTS = 3;

struct TourWork {
    uint8_t state;   ///< 0 start .. 4 leave
    uint8_t step;
    uint8_t list[MM_TOUR_STADIUMS];  ///< stadium record numbers
    uint8_t index;                   ///< 0..34
    uint32_t frames;                 ///< frames the stadium has been shown
    float fade;                      ///< 0 clear .. 1 black
    int8_t pending;                  ///< +1 next, -1 previous on the next frame, 0 none
    uint32_t shown;                  ///< stadiums shown since the start
    char text[MM_TOUR_TEXT_PARTS][64];
    uint8_t capacityShown;
    uint8_t sceneStep;  ///< 0 the scene is to be loaded, 1 its files are on their way
    uint8_t sceneOn;    ///< the stadium's scene is started
};
extern TourWork mmTourWork;

// One frame; writes EX_7_RESTART into *runnerState when the tour has ended.
void mmStadiumTour(uint8_t* runnerState);
void mmStadiumTourTexts();
// The tour list's next (step +1) or previous (-1) index from index, past the
// locked stadium without its unlock flag.
int mmTourStep(int index, int step);
void mmTourShuffle();
uint32_t mmTourStadiumFrames();  // 120 seconds at the video mode's rate

void mmTourReset();  // tests
