// The input script player (calvora9 --script FILE): a text of presses and
// waits played into the running game through its real input devices (the
// scripted keyboard headless, SDL key events in a window), with pictures of
// what was presented (shot NAME). One line a step:
//   wait mode N within F        wait prematch N within F    wait situation N within F
//   wait header TEXTID within F wait idle within F          wait frames N
//   wait caption PANEL within F (the pre-match caption panel on screen)
//   wait phase N within F       (the presentation's phase, 0 outside it)
//   press BUTTON [FRAMES]       hold BUTTON                 release BUTTON
//   every FRAMES press BUTTON until CONDITION within F      shot NAME
//   on CONDITION every FRAMES press BUTTON within F         on off
//   pad N                       keyboard
// '#' starts a comment. Buttons are the game's: confirm, back, start, select,
// up, down, left, right, pass, shoot, sent as the keys the default
// configuration gives them, or after "pad N" as the buttons and stick of the
// script's own pad (a scripted controller headless, an SDL virtual joystick
// in a window) bound as game pad N. "on" keeps a rule from its line on:
// while its condition holds (a goal's replay waiting for the viewer, say),
// the step in progress waits and the rule's button is pressed once a period.
// --record FILE writes a session in this form.
// A played script plays the same run on any machine: its file reads end at
// the next frame's reader step, so each load takes the same game frames, and
// the summary ends with the words of the match frames it played (the seed
// word, the ball and the persons folded), the same for the same play.
#pragma once
#include <cstddef>
#include <cstdint>

enum ScenStepKind : uint8_t {
    SCEN_WAIT,         ///< a condition, within a number of frames
    SCEN_WAIT_FRAMES,  ///< a number of frames
    SCEN_PRESS,        ///< a button held for some frames, then one frame up
    SCEN_HOLD,
    SCEN_RELEASE,
    SCEN_EVERY,  ///< a button pressed once a period until a condition, within a number of frames
    SCEN_SHOT,   ///< a picture of the next presented frame
    SCEN_ON,     ///< a rule from here on: while a condition holds, a button pressed once a period
    SCEN_ON_OFF, ///< the rules end
    SCEN_PAD,    ///< presses go to the script's pad, bound as a game pad
    SCEN_KEYBOARD,  ///< presses go to the keyboard again
};
enum ScenCond : uint8_t {
    SCEN_COND_MODE,       ///< the top-level mode
    SCEN_COND_PREMATCH,   ///< the pre-match flow's state
    SCEN_COND_SITUATION,  ///< the match's play situation
    SCEN_COND_HEADER,     ///< the text id of the screen header's title
    SCEN_COND_IDLE,       ///< no file request, fade, cover or now-loading screen
    SCEN_COND_CAPTION,    ///< the caption panel shown: the now-loading screen's, else the shell's first
    SCEN_COND_PHASE,      ///< the presentation's phase (modes 9 and 12), 0 outside it
    SCEN_COND_BRIGHTNESS, ///< the display settings' brightness 0..16
    SCEN_CONDS,
};

constexpr int SCEN_MAX_STEPS = 1024;
constexpr int SCEN_NAME_CHARS = 64;
constexpr uint32_t SCEN_PRESS_FRAMES = 2;  ///< a press's frames when the line gives none
constexpr int SCEN_MAX_RULES = 4;          ///< "on" rules in force at once
constexpr int SCEN_GAME_PADS = 8;          ///< game pads a "pad" line may name
constexpr int SCEN_PAD_BUTTONS = 12;       ///< the script's pad: buttons, and a stick (X and Y)

struct ScenStep {
    ScenStepKind kind;
    ScenCond cond;
    uint8_t button;   ///< logical pad button 0..23
    uint32_t value;   ///< the condition's value; pad: the game pad
    uint32_t frames;  ///< press: frames held; wait frames: the count; every, on: the period
    uint32_t within;  ///< frames a wait may take; on: frames its condition may hold at a stretch
    uint32_t line;
    char name[SCEN_NAME_CHARS];  ///< shot: the picture's name
};
struct ScenScript {
    char file[512];
    ScenStep steps[SCEN_MAX_STEPS];
    int count;
};
extern ScenScript scenScript;

// Reads a script; false with "FILE:LINE: why" (or the file's own trouble) in why.
bool scenScriptLoad(const char* path, char* why, size_t whySize);
// The same from text in memory, named `file` in the messages.
bool scenScriptParse(const char* file, const char* text, size_t size, ScenScript* out, char* why, size_t whySize);

// The run: armed before the game starts; the frame step plays the loaded
// script and the recorder writes, after every game frame.
struct ScenRunOptions {
    bool play;              ///< scenScript is played
    bool window;            ///< keys go as SDL key events (else to the scripted keyboard)
    const char* shotsDir;   ///< null: the current folder
    const char* recordFile; ///< null: nothing recorded
};
void scenRunStart(const ScenRunOptions& options);
void scenFrame(uint32_t frame);
// How the run ended: 0 while it runs or when played to its end, 1 when a wait
// ran out or a picture could not be written.
int scenRunResult();
// Closes the record and describes the run in one line (empty when nothing
// was played): its frames, those in a match and the match frames' words.
void scenRunEnd(char* summary, size_t size);
bool scenRunFinished();
// One match frame's words folded into h: the match's seed word, the ball and
// every person where they stand and what they are doing, read and never
// drawn; the same fold as the match runner's words.
uint32_t scenFoldMatchFrame(uint32_t h);
void scenReset();  // tests
