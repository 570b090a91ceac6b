// The music player: the track choice (a held direction stops at the ends, a
// new press wraps), the start that waits for the stream player, and the two
// backs, the first stopping the track and the second leaving.
#include "matchui/menus/musicplayer.h"

#include <cstdio>

#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "sound/sound.h"
#include "ui/textpack.h"

// Runs as a small state machine, one state per call of mmMusicPlayerScreen, with all it remembers
// held in this one record. The chosen track and the sounding one are kept apart, so the choice can
// move on while another track plays. A confirm does not sound the track itself: it hands over to
// the start state, which stops the old track and waits for the stream to fall idle. Leaving waits
// the same way before the menu music is called, and only then does the caller get 1.
MusicPlayerWork mmMusicPlayerWork;

const uint32_t mmMusicTracks[MM_MUSIC_TRACKS] = {0x9a080424, 0x9a088404, 0x9a088405, 0x9a088406, 0x9a088408, 0x9a088409,
                                                 0x9a08840d, 0x9a08840e, 0x9a088412, 0x9a088416, 0x9a088417, 0x9a088418,
                                                 0x9a088419, 0x9a08841d, 0x9a08841e, 0x9a08841f, 0x9a088420};

namespace {
enum : uint8_t { MP_0_OPEN = 0, MP_1_INPUT = 1, MP_2_START = 2, MP_3_LEAVE = 3 };
constexpr int kGuidePlaying = 1, kGuideChoosing = 2;
constexpr uint32_t kTitle = 0x7001f;
constexpr int kNameRow = 0, kStateRow = 1;
constexpr uint32_t kLast = MM_MUSIC_TRACKS - 1;

const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}

// Compares ids because the choice may have moved since the start: with track 3 playing and track 4
// chosen this is false, so a confirm starts track 4.
bool chosenPlays() {
    const MusicPlayerWork& w = mmMusicPlayerWork;
    return w.playing && w.playingId == mmMusicTracks[w.track];
}

// Tracks count from 0 but read from 1: track 16 takes name id 0x7001b and shows 17/17.
void showName() {
    const MusicPlayerWork& w = mmMusicPlayerWork;
    char line[80];
    std::snprintf(line, sizeof line, "<  %s  >", text(MM_MUSIC_TRACK_NAME_FIRST + w.track));
    mmPanelSetTitle(text(kTitle));
    mmPanelSetRow(kNameRow, line, 1);
    std::snprintf(line, sizeof line, "%u/%d", w.track + 1, MM_MUSIC_TRACKS);
    mmPanelSetRowValue(kNameRow, line, 1);
    mmPanelSetRow(kStateRow, chosenPlays() ? "\xe2\x99\xaa" : "", 0);
    for (int r = kStateRow + 1; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
}

// Left and right: a fresh press wraps round the ends, a held one stops there.
// Answers whether the choice moved.
bool choose() {
    MusicPlayerWork& w = mmMusicPlayerWork;
    const uint32_t press = mdslDirPress[0], held = mdslDirRepeat[0];
    const uint32_t before = w.track;
    // The press is tested ahead of the hold, so a call with both moves one step. From track 0 a
    // fresh left gives 16, while a held left changes nothing.
    if (press & MDSL_PRESS_LEFT) w.track = w.track == 0 ? kLast : w.track - 1;
    else if (held == MDSL_LEFT && w.track > 0) w.track--;
    else if (press & MDSL_PRESS_RIGHT) w.track = w.track == kLast ? 0 : w.track + 1;
    else if (held == MDSL_RIGHT && w.track < kLast) w.track++;
    const bool asked = (press & (MDSL_PRESS_LEFT | MDSL_PRESS_RIGHT)) || held == MDSL_LEFT || held == MDSL_RIGHT;
    if (!asked) return false;
    // Silent while a track plays, and when a hold has reached an end of the list.
    if (w.track != before && !w.playing) SD_call(MM_SOUND_VALUE);
    mmSetButtonGuide(chosenPlays() ? kGuidePlaying : kGuideChoosing);
    showName();
    return w.track != before;
}

void input() {
    MusicPlayerWork& w = mmMusicPlayerWork;
    // The choice moves first, so a confirm on the same call acts on the track just reached.
    choose();
    const uint32_t button = mdslButton[0];
    if (button == MDSL_CONFIRM && !chosenPlays()) {
        mmSetButtonGuide(kGuidePlaying);
        SD_call(MM_SOUND_CONFIRM);
        w.stopAsked = 0;
        w.state = MP_2_START;
    } else if (button == MDSL_BACK) {
        if (w.playing) {
            mmSetButtonGuide(kGuideChoosing);
            SD_stop(w.playingId);
            w.playing = 0;
            w.playingId = 0;
            SD_call(MM_SOUND_BACK);
            showName();
        } else {
            SD_call(MM_SOUND_BACK);
            w.state = MP_3_LEAVE;
        }
    }
}
}  // namespace

int mmMusicPlayerScreen() {
    MusicPlayerWork& w = mmMusicPlayerWork;
    switch (w.state) {
        // The track number is left alone here, so reopening the screen shows the last choice.
        case MP_0_OPEN:
            SD_stop(MM_EXTRAS_MUSIC);
            w.playing = 0;
            w.playingId = 0;
            showName();
            w.state = MP_1_INPUT;
            return 0;
        case MP_1_INPUT: input(); return 0;
        case MP_2_START:
            // This state repeats until the stream is idle; the flag keeps the stop to the first
            // pass. After a back the id is 0 and nothing needs stopping.
            if (!w.stopAsked) {
                if (w.playingId) SD_stop(w.playingId);
                w.stopAsked = 1;
            }
            if (!sndIsStreamIdle(MM_TRACK_300)) return 0;
            // Input is not read during the wait, so the choice is still the one confirmed.
            w.playingId = mmMusicTracks[w.track];
            SD_call(w.playingId);
            w.playing = 1;
            w.state = MP_1_INPUT;
            showName();
            return 0;
        default:
            if (!sndIsStreamIdle(MM_TRACK_300)) return 0;
            w.playing = 0;
            mmSetButtonGuide(kGuideChoosing);
            // The track's counter goes with the screen: the menu's rows have no value of their own.
            mmPanelSetRowValue(kNameRow, "", 0);
            SD_call(MM_EXTRAS_MUSIC);
            w.state = MP_0_OPEN;
            return 1;
    }
}

void mmMusicPlayerReset() { mmMusicPlayerWork = MusicPlayerWork{}; }
