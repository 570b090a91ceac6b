#include "top/scenario.h"

#include "match/core/matchwords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "matchui/presentation/captions.h"
#include "matchui/presentation/flow.h"
#include "matchui/menus/menures.h"
#include "platform/host/files.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/host/png.h"
#include "platform/host/sector_stream.h"
#include "platform/host/system.h"
#include "platform/win32/ctrlbind.h"
#include "platform/win32/display.h"
#include "platform/win32/pad.h"
#include "platform/win32/padmap.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "ui/header.h"
#include "ui/nowloading.h"

ScenScript scenScript;

namespace {

// The game's buttons by the logical pad button the default configuration
// gives a key (pcCtrlKeyboardDefaults): confirm and pass are Cross, back is
// Triangle, shoot is Square.
struct ButtonRow {
    const char* name;
    uint8_t button;
};
constexpr ButtonRow kButtons[] = {
    {"select", 0}, {"start", 3},    {"up", 4},    {"right", 5}, {"down", 6},
    {"left", 7},   {"back", 12},    {"confirm", 14}, {"pass", 14}, {"shoot", 15},
};
constexpr int kLogicalButtons = 24;

uint32_t readMode() { return sysModeGet(0); }
uint32_t readPreMatch() { return PreMatchState; }
uint32_t readSituation() { return mtSituationNow(); }
// The header's title id; 0 while no header is open or it shows a string.
uint32_t readHeader() {
    if (!mnHeaderIsOpen()) return 0;
    MnHeaderSave h{};
    mnHeaderSave(&h);
    return h.titleId < 0 ? 0 : uint32_t(h.titleId);
}
// Nothing is loading or covering the screen: the file queues are idle, no
// fade runs and none holds the screen covered, no now-loading screen is up.
uint32_t readIdle() {
    return fileQueuesIdle() && sysFadeIsIdle() && sysFadeState.level == 0 && !mnNowloadingIsActive() ? 1 : 0;
}

// The pre-match caption panel on screen: the now-loading screen's one, else
// the lowest of those the match-flow shell shows; 0 none.
uint32_t readCaption() {
    const int loading = mnLoadPresenterCurrent();
    if (loading > 0) return uint32_t(loading);
    for (int n = 1; n < CAPTION_SLOTS; n++)
        if ((CaptionMask >> n) & 1u) return uint32_t(n);
    return 0;
}

// The presentation's phase while the match shell or the demonstration plays it.
uint32_t readPhase() {
    const uint32_t mode = sysModeGet(0);
    return mode == SYS_MODE_9_MATCH_SHELL || mode == SYS_MODE_12_DEMO ? MatchFlow.phase : 0;
}

// The brightness the display settings keep in the settings record.
uint32_t readBrightness() { return uint32_t(pcGetBrightness()); }

struct CondRow {
    const char* name;
    bool valued;  // the condition is followed by the value it waits for
    uint32_t (*read)();
};
constexpr CondRow kConds[SCEN_CONDS] = {
    {"mode", true, readMode},           {"prematch", true, readPreMatch}, {"situation", true, readSituation},
    {"header", true, readHeader},       {"idle", false, readIdle},         {"caption", true, readCaption},
    {"phase", true, readPhase},         {"brightness", true, readBrightness},
};

// --- the parser ---

constexpr int kMaxTokens = 12;
constexpr size_t kMaxScriptBytes = 256 * 1024;

struct Line {
    const char* tok[kMaxTokens];
    int count;
    int at;  // the next token to read
};

struct Parser {
    const char* file;
    uint32_t line;
    char* why;
    size_t whySize;
    bool fail(const char* format, const char* a = "", const char* b = "") {
        char text[256];
        std::snprintf(text, sizeof text, format, a, b);
        std::snprintf(why, whySize, "%s:%u: %s", file, line, text);
        return false;
    }
};

bool number(const char* t, uint32_t* out) {
    if (!t || !*t) return false;
    const bool hex = t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    const char* p = hex ? t + 2 : t;
    if (!*p) return false;
    for (const char* c = p; *c; c++) {
        const bool digit = *c >= '0' && *c <= '9';
        const bool hexDigit = (*c >= 'a' && *c <= 'f') || (*c >= 'A' && *c <= 'F');
        if (!digit && !(hex && hexDigit)) return false;
    }
    if (std::strlen(p) > (hex ? 8u : 10u)) return false;
    const unsigned long long v = std::strtoull(p, nullptr, hex ? 16 : 10);
    if (v > 0xffffffffull) return false;
    *out = uint32_t(v);
    return true;
}

const char* next(Line& l) { return l.at < l.count ? l.tok[l.at++] : nullptr; }

bool wantNumber(Parser& p, Line& l, const char* what, uint32_t* out, bool positive) {
    const char* t = next(l);
    if (!t) return p.fail("%s is missing", what);
    if (!number(t, out)) return p.fail("%s \"%s\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", what, t);
    if (positive && *out == 0) return p.fail("%s must be at least 1", what);
    return true;
}

bool wantButton(Parser& p, Line& l, uint8_t* out) {
    const char* t = next(l);
    if (!t) return p.fail("the button is missing (confirm, back, start, select, up, down, left, right, pass, shoot)");
    for (const ButtonRow& b : kButtons)
        if (std::strcmp(b.name, t) == 0) {
            *out = b.button;
            return true;
        }
    return p.fail("\"%s\" is not a button (confirm, back, start, select, up, down, left, right, pass, shoot)", t);
}

// CONDITION [VALUE]
bool wantCondition(Parser& p, Line& l, ScenStep& s) {
    const char* t = next(l);
    if (!t) return p.fail("the condition is missing (mode, prematch, situation, header, idle, caption, phase)");
    int found = -1;
    for (int c = 0; c < SCEN_CONDS; c++)
        if (std::strcmp(kConds[c].name, t) == 0) found = c;
    if (found < 0) return p.fail("\"%s\" is not a condition (mode, prematch, situation, header, idle, caption, phase)", t);
    s.cond = ScenCond(found);
    s.value = 1;
    return !kConds[found].valued || wantNumber(p, l, kConds[found].name, &s.value, false);
}

// within FRAMES, after what it limits
bool wantWithin(Parser& p, Line& l, ScenStep& s, const char* after) {
    const char* w = next(l);
    if (!w || std::strcmp(w, "within") != 0)
        return p.fail("a wait needs its limit: \"within FRAMES\" after \"%s\"", after);
    return wantNumber(p, l, "within", &s.within, true);
}

// CONDITION [VALUE] within FRAMES
bool wantWait(Parser& p, Line& l, ScenStep& s) {
    return wantCondition(p, l, s) && wantWithin(p, l, s, kConds[s.cond].name);
}

// A press takes two frames and one up; a shorter period would hold the button down.
bool periodOk(Parser& p, const ScenStep& s, const char* verb) {
    return s.frames >= SCEN_PRESS_FRAMES + 1 || p.fail("%s: the period must be at least 3 frames", verb);
}

bool nameOk(const char* t) {
    const size_t n = std::strlen(t);
    if (n == 0 || n >= SCEN_NAME_CHARS) return false;
    for (const char* c = t; *c; c++) {
        const bool ok = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                        *c == '_' || *c == '-';
        if (!ok) return false;
    }
    return true;
}

bool parseLine(Parser& p, Line& l, ScenStep& s) {
    const char* verb = next(l);
    if (std::strcmp(verb, "wait") == 0) {
        const char* what = l.at < l.count ? l.tok[l.at] : nullptr;
        if (what && std::strcmp(what, "frames") == 0) {
            l.at++;
            s.kind = SCEN_WAIT_FRAMES;
            if (!wantNumber(p, l, "frames", &s.frames, true)) return false;
        } else {
            s.kind = SCEN_WAIT;
            if (!wantWait(p, l, s)) return false;
        }
    } else if (std::strcmp(verb, "press") == 0) {
        s.kind = SCEN_PRESS;
        s.frames = SCEN_PRESS_FRAMES;
        if (!wantButton(p, l, &s.button)) return false;
        if (l.at < l.count && !wantNumber(p, l, "the press's frames", &s.frames, true)) return false;
    } else if (std::strcmp(verb, "hold") == 0 || std::strcmp(verb, "release") == 0) {
        s.kind = verb[0] == 'h' ? SCEN_HOLD : SCEN_RELEASE;
        if (!wantButton(p, l, &s.button)) return false;
    } else if (std::strcmp(verb, "every") == 0) {
        s.kind = SCEN_EVERY;
        if (!wantNumber(p, l, "every", &s.frames, true)) return false;
        const char* t = next(l);
        if (!t || std::strcmp(t, "press") != 0) return p.fail("every FRAMES press BUTTON until CONDITION within FRAMES");
        if (!wantButton(p, l, &s.button)) return false;
        t = next(l);
        if (!t || std::strcmp(t, "until") != 0) return p.fail("every FRAMES press BUTTON until CONDITION within FRAMES");
        if (!wantWait(p, l, s) || !periodOk(p, s, "every")) return false;
    } else if (std::strcmp(verb, "on") == 0) {
        const char* what = l.at < l.count ? l.tok[l.at] : nullptr;
        if (what && std::strcmp(what, "off") == 0) {
            l.at++;
            s.kind = SCEN_ON_OFF;
        } else {
            s.kind = SCEN_ON;
            constexpr const char* kForm = "on CONDITION every FRAMES press BUTTON within FRAMES, or on off";
            if (!wantCondition(p, l, s)) return false;
            const char* t = next(l);
            if (!t || std::strcmp(t, "every") != 0) return p.fail(kForm);
            if (!wantNumber(p, l, "every", &s.frames, true)) return false;
            t = next(l);
            if (!t || std::strcmp(t, "press") != 0) return p.fail(kForm);
            if (!wantButton(p, l, &s.button) || !wantWithin(p, l, s, "the button") || !periodOk(p, s, "on")) return false;
        }
    } else if (std::strcmp(verb, "pad") == 0) {
        s.kind = SCEN_PAD;
        if (!wantNumber(p, l, "the game pad", &s.value, false)) return false;
        if (s.value >= SCEN_GAME_PADS) return p.fail("pad: the game pads are 0 to 7");
    } else if (std::strcmp(verb, "keyboard") == 0) {
        s.kind = SCEN_KEYBOARD;
    } else if (std::strcmp(verb, "shot") == 0) {
        s.kind = SCEN_SHOT;
        const char* t = next(l);
        if (!t) return p.fail("shot needs a name");
        if (!nameOk(t)) return p.fail("shot \"%s\": a name of letters, digits, '_' and '-', at most 63", t);
        std::snprintf(s.name, sizeof s.name, "%s", t);
    } else {
        return p.fail("\"%s\" is not a step (wait, press, hold, release, every, shot, on, pad, keyboard)", verb);
    }
    if (l.at < l.count) return p.fail("\"%s\" after the end of the step", l.tok[l.at]);
    return true;
}

// --- the run ---

struct RunState {
    ScenRunOptions options;
    bool armed;
    int step;
    uint32_t stepFrames;
    uint32_t held;  // logical buttons the script holds down
    uint32_t sent;  // what the window was last sent
    HostScriptDevice* keyboard;
    // The script's pad: headless a scripted controller, in a window an SDL
    // virtual joystick; attached at the start so the game's first look finds it.
    HostScriptDevice* scriptPad;
    int virtualPad;  // -1: none
    HostGuid padGuid;
    int boundPad;    // the game pad it plays as, -1 before a pad line
    bool toPad;      // presses go to the pad, not the keyboard
    // The rules in force (step indexes), the one acting and its frames.
    int rules[SCEN_MAX_RULES];
    int ruleCount;
    int acting;  // -1: none
    uint32_t actingFrames;
    bool shotDrawn;   // this frame was drawn for a shot
    bool savedSeen;   // what the run had before the shot
    int result;
    bool finished;
    // Times for the summary.
    uint32_t frames, matchFrames;
    uint32_t matchWords;  // every match frame's seed, ball and persons folded: the same play, the same words
    uint64_t startNs, matchNs, lastNs;
    // The recorder.
    FILE* record;
    uint32_t recMode, recPreMatch;
    bool recAwaitIdle;
    uint32_t recSince;    // frames since the last line that placed the session
    uint32_t recHeld;     // pad 0's buttons down last frame
    uint32_t recDown[kLogicalButtons];  // frames each has been down
    uint32_t recBefore[kLogicalButtons];  // frames between the last line and its press
    uint32_t recOpen;     // buttons written as hold (a line came while they were down)
};
RunState R;

ScenStep& cur() { return scenScript.steps[R.step]; }

void say(const char* format, const char* a = "", uint32_t b = 0) {
    char text[512];
    std::snprintf(text, sizeof text, format, a, b);
    hostSay("%s:%u: %s", scenScript.file, cur().line, text);
}

void finish(int result) {
    R.result = result;
    R.finished = true;
    pcPlatform.leaveLoop = 1;
}

// A condition as the script writes it: a header's text id in hexadecimal.
void condText(const ScenStep& s, char* out, size_t size) {
    if (!kConds[s.cond].valued) std::snprintf(out, size, "%s", kConds[s.cond].name);
    else if (s.cond == SCEN_COND_HEADER) std::snprintf(out, size, "%s 0x%x", kConds[s.cond].name, s.value);
    else std::snprintf(out, size, "%s %u", kConds[s.cond].name, s.value);
}

void failWait() {
    const ScenStep& s = cur();
    char what[96];
    condText(s, what, sizeof what);
    hostSay("%s:%u: %s did not come true within %u frames (at game frame %u: mode %u, pre-match state %u, "
            "situation %u, header 0x%x, idle %u, caption %u)",
            scenScript.file, s.line, what, s.within, R.frames, readMode(), readPreMatch(), readSituation(),
            readHeader(), readIdle(), readCaption());
    finish(1);
}

bool writeShot(const ScenStep& s) {
    uint32_t w = 0, h = 0;
    const HgSurface back = hostGfxBackBuffer();
    if (!back || !hostGfxSurfaceSize(back, &w, &h) || w == 0 || h == 0) return false;
    std::vector<uint32_t> px(size_t(w) * h);
    if (!hostGfxReadSurface(back, px.data(), px.size())) return false;
    // The presented picture is opaque, whatever the back buffer's alpha holds.
    for (uint32_t& c : px) c |= 0xff000000u;
    char path[1200];
    std::snprintf(path, sizeof path, "%s/%s.png", R.options.shotsDir ? R.options.shotsDir : ".", s.name);
    return hostPngWrite(path, px.data(), w, h);
}

const char* buttonName(int b) {
    for (const ButtonRow& r : kButtons)
        if (r.button == b) return r.name;
    return nullptr;
}

void failRule(const ScenStep& r) {
    char what[96];
    condText(r, what, sizeof what);
    hostSay("%s:%u: %s held for more than %u frames while the rule pressed %s (at game frame %u, the step of line %u "
            "waiting: mode %u, pre-match state %u, situation %u, header 0x%x, idle %u)",
            scenScript.file, r.line, what, r.within, buttonName(r.button), R.frames, cur().line, readMode(),
            readPreMatch(), readSituation(), readHeader(), readIdle());
    finish(1);
}

// A rule whose condition holds takes this frame: the step in progress waits
// (a wait's limit still runs, unless its own condition has come true) and the
// rule's button is pressed once its period. False when no rule acts.
bool applyRules() {
    const ScenStep& s = cur();
    int acting = -1;
    const bool stepDone = (s.kind == SCEN_WAIT || s.kind == SCEN_EVERY) && kConds[s.cond].read() == s.value;
    for (int i = 0; i < R.ruleCount && acting < 0 && !stepDone; i++) {
        const ScenStep& r = scenScript.steps[R.rules[i]];
        if (kConds[r.cond].read() == r.value) acting = R.rules[i];
    }
    if (acting != R.acting) {
        if (R.acting >= 0) R.held &= ~(1u << scenScript.steps[R.acting].button);
        R.acting = acting;
        R.actingFrames = 0;
    }
    if (acting < 0) return false;
    const ScenStep& r = scenScript.steps[acting];
    if (s.kind == SCEN_PRESS || s.kind == SCEN_EVERY) R.held &= ~(1u << s.button);
    if (R.actingFrames % r.frames < SCEN_PRESS_FRAMES) R.held |= 1u << r.button;
    else R.held &= ~(1u << r.button);
    if (++R.actingFrames > r.within) {
        failRule(r);
        return true;
    }
    if ((s.kind == SCEN_WAIT || s.kind == SCEN_EVERY) && ++R.stepFrames > s.within) failWait();
    return true;
}

// The script's pad plays as game pad `pad`: bound to it as the player would
// bind it, the keyboard's own place kept unless the pad takes pad 0.
bool bindPad(uint32_t pad) {
    if (R.virtualPad >= 0 && !hostSdlVirtualPadGuid(R.virtualPad, &R.padGuid)) return false;
    if (!R.scriptPad && R.virtualPad < 0) return false;
    padSetSlotDevice(int(pad), R.padGuid);
    if (!padSlotDeviceValid(int(pad), nullptr)) return false;
    R.boundPad = int(pad);
    R.toPad = true;
    return true;
}

// One frame of the script; steps that take no frame run on at once.
void play() {
    for (int guard = 0; guard < SCEN_MAX_STEPS + 1 && !R.finished; guard++) {
        if (R.step >= scenScript.count) {
            finish(0);
            return;
        }
        if (applyRules()) return;
        ScenStep& s = cur();
        const uint32_t bit = 1u << s.button;
        switch (s.kind) {
            case SCEN_WAIT:
                if (kConds[s.cond].read() == s.value) break;
                if (++R.stepFrames > s.within) failWait();
                return;
            case SCEN_WAIT_FRAMES:
                if (R.stepFrames >= s.frames) break;
                R.stepFrames++;
                return;
            case SCEN_PRESS:
                // Held for its frames, then up for one so the next press is a press again.
                if (R.stepFrames > s.frames) break;
                if (R.stepFrames < s.frames) R.held |= bit;
                else R.held &= ~bit;
                R.stepFrames++;
                return;
            case SCEN_HOLD: R.held |= bit; break;
            case SCEN_RELEASE: R.held &= ~bit; break;
            case SCEN_EVERY:
                if (kConds[s.cond].read() == s.value) {
                    R.held &= ~bit;
                    break;
                }
                if (R.stepFrames % s.frames < SCEN_PRESS_FRAMES) R.held |= bit;
                else R.held &= ~bit;
                if (++R.stepFrames > s.within) failWait();
                return;
            case SCEN_SHOT:
                if (!R.shotDrawn) {
                    // Headless, the next frame is drawn in full and scaled onto the back buffer for the picture.
                    R.savedSeen = pcPictureSeen;
                    pcPictureSeen = true;
                    pcFrameSkipHeld = true;  // paced and running late, it would be skipped
                    hostGfxSetDiscardPixels(false);
                    R.shotDrawn = true;
                    return;
                }
                R.shotDrawn = false;
                pcFrameSkipHeld = false;
                pcPictureSeen = R.savedSeen;
                hostGfxSetDiscardPixels(!R.savedSeen);
                if (!writeShot(s)) {
                    say("shot %s: the picture could not be read or written", s.name);
                    finish(1);
                    return;
                }
                break;
            case SCEN_ON:
                if (R.ruleCount == SCEN_MAX_RULES) {
                    say("on: more than %s rules in force (\"on off\" ends them)", "4");
                    finish(1);
                    return;
                }
                R.rules[R.ruleCount++] = R.step;
                break;
            case SCEN_ON_OFF:
                if (R.acting >= 0) R.held &= ~(1u << scenScript.steps[R.acting].button);
                R.ruleCount = 0;
                R.acting = -1;
                break;
            case SCEN_PAD:
                // Buttons held on the keyboard are let go there, not carried over.
                R.held = 0;
                if (!bindPad(s.value)) {
                    say("pad %s: the game does not see the script's pad", std::to_string(s.value).c_str());
                    finish(1);
                    return;
                }
                break;
            case SCEN_KEYBOARD:
                R.held = 0;
                if (R.boundPad == 0) padSetSlotDevice(0, hostSysKeyboardGuid);
                R.toPad = false;
                break;
        }
        R.step++;
        R.stepFrames = 0;
    }
}

// The script's pad: control ids of the default pad configuration
// (pcCtrlPadDefaults) onto its stick and buttons. Ids 0..3 are the stick's
// half-axes (Y up, Y down, X left, X right), the buttons follow from 4.
constexpr uint8_t kFirstButtonControl = 4;
constexpr int32_t kScriptAxisRest = 32768, kScriptAxisFar = 65535;  // the scripted back end's units
constexpr int16_t kSdlAxisNear = -32768, kSdlAxisFar = 32767;

void sendPad(uint32_t held) {
    uint8_t halves = 0;  // bit per stick half-axis pushed
    bool buttons[SCEN_PAD_BUTTONS] = {};
    for (int b = 0; b < kLogicalButtons; b++) {
        if (!(held >> b & 1u)) continue;
        const uint8_t control = pcCtrlPadDefaults[b];
        if (control < kFirstButtonControl) halves |= uint8_t(1u << control);
        else if (control < kFirstButtonControl + SCEN_PAD_BUTTONS) buttons[control - kFirstButtonControl] = true;
    }
    // Axis 0 is X (half-axes 2 and 3), axis 1 is Y (0 and 1); both halves pushed cancel out.
    for (int axis = 0; axis < 2; axis++) {
        const int lo = axis == 0 ? 2 : 0;
        const bool neg = halves >> lo & 1u, pos = halves >> (lo + 1) & 1u;
        const int side = neg == pos ? 0 : neg ? -1 : 1;
        if (R.scriptPad) R.scriptPad->joy.axis[axis] = side < 0 ? 0 : side > 0 ? kScriptAxisFar : kScriptAxisRest;
        if (R.virtualPad >= 0)
            hostSdlVirtualPadAxis(R.virtualPad, axis, side < 0 ? kSdlAxisNear : side > 0 ? kSdlAxisFar : 0);
    }
    for (int n = 0; n < SCEN_PAD_BUTTONS; n++) {
        if (R.scriptPad) R.scriptPad->joy.button[n] = buttons[n] ? 0x80 : 0;
        if (R.virtualPad >= 0) hostSdlVirtualPadButton(R.virtualPad, n, buttons[n]);
    }
}

// The held buttons as keys of the default configuration, or on the script's pad.
void sendKeys() {
    const uint32_t keys = R.toPad ? 0 : R.held;
    for (int b = 0; b < kLogicalButtons; b++) {
        const uint8_t key = pcCtrlKeyboardDefaults[b];
        if (key == 255) continue;
        const bool down = keys >> b & 1u;
        if (R.options.window) {
            if (down != bool(R.sent >> b & 1u)) hostSdlInjectKey(hostScancodeOfKeyCode(key), down);
        } else if (R.keyboard) {
            R.keyboard->keys[key] = down ? 0x80 : 0;
        }
    }
    R.sent = keys;
    if (R.scriptPad || R.virtualPad >= 0) sendPad(R.toPad ? R.held : 0);
}

void recLine(const char* text) {
    std::fputs(text, R.record);
    std::fputc('\n', R.record);
}

// A line that places the session is coming: the delay before it, and the
// buttons still down written as held so the order stays.
void recFlushHeld() {
    char text[96];
    for (int b = 0; b < kLogicalButtons; b++) {
        if (!(R.recHeld >> b & 1u) || (R.recOpen >> b & 1u)) continue;
        if (R.recBefore[b]) {
            std::snprintf(text, sizeof text, "wait frames %u", R.recBefore[b]);
            recLine(text);
        }
        std::snprintf(text, sizeof text, "hold %s", buttonName(b));
        recLine(text);
        R.recOpen |= 1u << b;
        R.recSince = R.recDown[b];
    }
}

// The scripted controller headless: its id's last byte and its axes (X and Y).
constexpr uint8_t kScriptPadId = 0x50;
constexpr uint8_t kScriptPadAxes = 0x3;

// Limit of a recorded wait: the replay may load more slowly than the session did.
constexpr uint32_t kRecordWaitLimit = 36000;  // ten minutes at 60 frames a second

// A line written this frame restarts the count of frames to the next one,
// less one: a replayed step starts on the frame the one before it ends, and a
// press is seen by the game the frame after the script sets it.
void record() {
    char text[96];
    bool restart = false;
    const uint32_t mode = readMode(), pre = readPreMatch();
    if (mode != R.recMode || pre != R.recPreMatch) {
        recFlushHeld();
        if (mode != R.recMode) {
            std::snprintf(text, sizeof text, "wait mode %u within %u", mode, kRecordWaitLimit);
            recLine(text);
        }
        if (pre != R.recPreMatch) {
            std::snprintf(text, sizeof text, "wait prematch %u within %u", pre, kRecordWaitLimit);
            recLine(text);
        }
        R.recMode = mode;
        R.recPreMatch = pre;
        R.recAwaitIdle = true;
        R.recSince = 0;
        restart = true;
    }
    if (R.recAwaitIdle && readIdle()) {
        std::snprintf(text, sizeof text, "wait idle within %u", kRecordWaitLimit);
        recLine(text);
        R.recAwaitIdle = false;
        R.recSince = 0;
        restart = true;
    }
    // The buttons that have a name, as pad 0 reads them this frame.
    uint32_t named = 0;
    for (const ButtonRow& r : kButtons) named |= 1u << r.button;
    const uint32_t held = padGetHeld(0) & named;
    for (int b = 0; b < kLogicalButtons; b++) {
        const uint32_t bit = 1u << b;
        const bool was = R.recHeld & bit, is = held & bit;
        if (is && !was) {
            R.recAwaitIdle = false;
            R.recBefore[b] = R.recSince;
            R.recDown[b] = 0;
        } else if (!is && was) {
            if (R.recOpen & bit) {
                if (R.recSince) {
                    std::snprintf(text, sizeof text, "wait frames %u", R.recSince);
                    recLine(text);
                }
                std::snprintf(text, sizeof text, "release %s", buttonName(b));
                recLine(text);
                R.recOpen &= ~bit;
            } else {
                if (R.recBefore[b]) {
                    std::snprintf(text, sizeof text, "wait frames %u", R.recBefore[b]);
                    recLine(text);
                }
                std::snprintf(text, sizeof text, "press %s %u", buttonName(b), R.recDown[b] ? R.recDown[b] : 1);
                recLine(text);
            }
            R.recSince = 0;
            restart = true;
        }
        if (is) R.recDown[b]++;
    }
    R.recHeld = held;
    if (!restart) R.recSince++;
}

}  // namespace

// The frame's words, folded as the match runner folds them.
uint32_t scenFoldMatchFrame(uint32_t h) { return mtFoldMatchWords(h, mtMatchWords()); }

bool scenScriptParse(const char* file, const char* text, size_t size, ScenScript* out, char* why, size_t whySize) {
    *out = ScenScript{};
    std::snprintf(out->file, sizeof out->file, "%s", file);
    Parser p{out->file, 0, why, whySize};
    std::vector<char> buf(text, text + size);
    buf.push_back('\0');
    char* at = buf.data();
    char* const end = buf.data() + size;
    while (at < end) {
        p.line++;
        char* eol = static_cast<char*>(std::memchr(at, '\n', size_t(end - at)));
        if (!eol) eol = end;
        *eol = '\0';
        if (std::strlen(at) != size_t(eol - at)) return p.fail("a NUL byte in the line");
        if (char* hash = std::strchr(at, '#')) *hash = '\0';
        Line l{};
        for (char* t = std::strtok(at, " \t\r"); t; t = std::strtok(nullptr, " \t\r")) {
            if (l.count == kMaxTokens) return p.fail("too many words");
            l.tok[l.count++] = t;
        }
        at = eol + 1;
        if (l.count == 0) continue;
        if (out->count == SCEN_MAX_STEPS) return p.fail("more than %s steps", "1024");
        ScenStep& s = out->steps[out->count];
        s = ScenStep{};
        s.line = p.line;
        if (!parseLine(p, l, s)) return false;
        out->count++;
    }
    return true;
}

bool scenScriptLoad(const char* path, char* why, size_t whySize) {
    static uint8_t buf[kMaxScriptBytes];
    const int64_t n = hostFileReadAll(path, buf, sizeof buf);
    if (n == -2) {
        std::snprintf(why, whySize, "%s: longer than %zu bytes", path, kMaxScriptBytes);
        return false;
    }
    if (n < 0) {
        std::snprintf(why, whySize, "%s: cannot be read", path);
        return false;
    }
    return scenScriptParse(path, reinterpret_cast<const char*>(buf), size_t(n), &scenScript, why, whySize);
}


void scenRunStart(const ScenRunOptions& options) {
    if (R.record) std::fclose(R.record);
    R = RunState{};
    R.options = options;
    R.armed = options.play || options.recordFile;
    // A played script must play the same run every time: its file reads end at
    // the next frame's reader step, not whenever the machine's worker gets to
    // them, so every load takes the same game frames on any machine.
    if (options.play) hostStmBackendSelect(HOST_STM_STEPPED);
    // Headless, the script's keyboard is the system keyboard the default configuration plays on pad 0.
    if (options.play && !options.window) R.keyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    R.virtualPad = -1;
    R.boundPad = -1;
    R.acting = -1;
    bool wantsPad = false;
    for (int i = 0; i < scenScript.count && options.play; i++) wantsPad = wantsPad || scenScript.steps[i].kind == SCEN_PAD;
    if (wantsPad && options.window) {
        R.virtualPad = hostSdlVirtualPadAttach(SCEN_PAD_BUTTONS, 2, 0);
        if (R.virtualPad < 0) hostSay("the script's pad: SDL could not attach a virtual joystick");
    } else if (wantsPad) {
        R.padGuid = hostScriptGuid(kScriptPadId);
        R.scriptPad = hostScriptAddController(R.padGuid, SCEN_PAD_BUTTONS, kScriptPadAxes, 0, 0, "Script pad");
    }
    if (options.recordFile) {
        R.record = std::fopen(options.recordFile, "w");
        if (!R.record) hostSay("--record \"%s\": cannot be written", options.recordFile);
        else std::fprintf(R.record, "# recorded by calvora9 --record\n");
    }
    R.recMode = 0xffffffffu;
    R.recPreMatch = 0xffffffffu;
    R.matchWords = MT_WORDS_FOLD_BASIS;
    R.startNs = R.lastNs = hostTicksNs();
}

void scenFrame(uint32_t) {
    if (!R.armed) return;
    const uint64_t now = hostTicksNs();
    R.frames++;
    if (readMode() == SYS_MODE_8_OFFLINE_MATCH) {
        R.matchFrames++;
        R.matchNs += now - R.lastNs;
        R.matchWords = scenFoldMatchFrame(R.matchWords);
    }
    R.lastNs = now;
    if (R.record) record();
    if (R.options.play && !R.finished) {
        play();
        sendKeys();
    }
}

void scenRunEnd(char* summary, size_t size) {
    if (R.record) {
        std::fclose(R.record);
        R.record = nullptr;
    }
    if (!summary || !size) return;
    summary[0] = '\0';
    if (!R.options.play) return;
    const double seconds = double(hostTicksNs() - R.startNs) / 1e9;
    const double matchSeconds = double(R.matchNs) / 1e9;
    const double perSecond = matchSeconds > 0 ? R.matchFrames / matchSeconds : 0;
    if (R.finished && R.result == 0)
        std::snprintf(summary, size,
                      "script %s played to its end: %u frames in %.1f s, %u of them in a match at %.0f frames a "
                      "second (match words 0x%08x)",
                      scenScript.file, R.frames, seconds, R.matchFrames, perSecond, R.matchWords);
    else if (!R.finished)
        std::snprintf(summary, size, "script %s stopped at line %u after %u frames (%.1f s): the game ended first",
                      scenScript.file, R.step < scenScript.count ? cur().line : 0, R.frames, seconds);
}

int scenRunResult() { return R.result; }
bool scenRunFinished() { return R.finished; }

void scenReset() {
    if (R.record) std::fclose(R.record);
    R = RunState{};
    scenScript.count = 0;
}
