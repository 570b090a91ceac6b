// The figures of a played match, gathered by watching the match state after
// every frame: nothing in the match counts for it. The match runner prints
// them and the whole-match tests hold them to football.
//
// Sides are the two teams of the set-up, 0 the first and 1 the second,
// whichever end they attack: the teams change person blocks at half time,
// so a person's side is his team, not his block.
#pragma once
#include "match/core/actionstates.h"
#include "match/actions/common/bodyball.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/dressing.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/pitch.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/tally.h"
#include "match/control/queries/casenotes.h"
#include "match/setpiece/restart.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

struct MsSideFigures {
    uint32_t goals, shots, shotsOnTarget;
    uint32_t ownGoals;  // goals the side's own players put into their own net (the other side's goals)
    uint32_t passesTried, passesCompleted;
    uint32_t tackles, fouls, yellowCards, redCards, offsides;
    uint32_t corners, throwIns, goalKicks;
    uint32_t possessionFrames;  // open-play frames the side had the ball last
    // The ball in the air: what the match launched (crosses, clearance kicks,
    // balls headed, of them inside the attacked area), and the players who
    // went into a header, a volley or first-time strike, or an aerial receive.
    uint32_t crosses, clearances, headersStruck, headersInBox;
    uint32_t headersStarted, volleys, aerialReceives;
};

struct MsPersonFigures {
    double distance;          // pitch units covered
    uint32_t stillRun;        // open-play frames stood still, running
    uint32_t longestStill;    // the longest such run
    uint32_t stillEnd;        // the frame the longest run had reached
    uint32_t offPitchRun;     // open-play frames in play beyond a pitch line, running
    uint32_t longestOffPitch; // the longest such run
};

// The defending keeper while a shot flies, for the shot log (keeper 0: none
// followed yet).
struct MsShotKeeperWatch {
    int keeper;
    uint32_t lastState;
    double nearest, nearestY;
    uint32_t nearestFrame;
    // The keeper's body point that came nearest the ball within the contact
    // test's 640 (its gap past the point's reach, the body save's kind 24),
    // and what he played then.
    float bodyGap, bodyY;
    int bodyRow;
    uint32_t bodyFrame, bodyState, bodyMotion;
    float bodyMotionFrame;
};

struct MatchFigures {
    MsSideFigures side[2];
    MsPersonFigures person[MT_PERSONS];
    uint32_t frames, openPlayFrames;
    uint32_t fps;             // the match's frames a second
    uint32_t clockTicks;      // frames the match clock ran: the match clock in frames
    uint32_t longestHalt;     // longest run of frames in which nothing on the pitch moved
    uint32_t longestDeadBall; // longest run of open-play frames with the ball not moving
    uint32_t deadBallEnd;     // the frame that run was last seen in
    uint32_t longestThrowIn;  // longest run of frames the match stood in one throw-in
    uint32_t longestRestart;  // longest run of frames the match stood in one free kick, throw-in, corner or goal kick
    uint32_t restartEnd;      // the frame that run was last seen in
    uint8_t restartSituation; // and its situation
    uint32_t longestHidden;   // longest run of frames a restart held the picture off (a black screen)
    uint32_t hiddenEnd;       // the frame that run was last seen in
    bool logShots;            // print a line for each shot and how it ended
    bool logPasses;           // print a line for each pass and who took the ball next
    // Told of each pass tried, each frame it is on its way and its end (the
    // player who got it, 0 for a stoppage; whether he is the passer's mate).
    void (*passStarted)(int passer, int receiver);
    void (*passFrame)();
    void (*passEnded)(int by, bool mate);
    // The watcher's memory of the previous frame.
    struct {
        bool started;
        uint8_t situation;
        float pos[MT_PERSONS][2];
        float ball[3];
        PlayCaseBlock newest;
        uint8_t cards[2 * MT_SQUAD_SLOTS][2];
        uint8_t state[MT_PERSONS];
        MatchTally tally;
        int possession;       // side last in control, -1 none yet
        int pendingPass;      // passer, 0 none
        int pendingReceiver;  // the receiver the pending pass was meant for, for the log
        int launchedPass;     // passer of a kick counted at its launch whose play is still to come, 0 none
        int lastToucher;      // the newest toucher the last frame showed
        bool passLeft;        // the ball has left the passer's feet
        int pendingShot;      // shooter, 0 none
        bool shotHeadingIn;   // as the last frame left it, the pending shot's path ran into the goal it attacks
        int onTargetShot;     // shooter of the shot last counted on target, 0 once the ball is played again
        int onTargetToucher;  // the ball's last toucher as it was counted (the shooter, or the keeper who met it)
        MsShotKeeperWatch shotKeeper;  // the keeper facing the pending shot
        uint32_t haltRun, deadBallRun, throwInRun, hiddenRun, restartRun;
    } seen;
};

constexpr float MS_GOAL_HALF_WIDTH = 939.0f;  // posts' inner faces from the centre line
constexpr float MS_CROSSBAR_Y = -625.0f;      // under the bar: 2.44 m up
constexpr float MS_TELEPORT = 300.0f;         // a jump past this in one frame is a placement
constexpr float MS_STILL = 0.5f;              // moved less than this in a frame: standing still

inline bool msIsPlayer(int person) { return person >= 1 && person <= 22; }
// The player's record, or a blank one (at the origin, state 0.0) for nobody:
// what the logs print of a receiver who may not exist.
inline const PersonRecord& msPlayerOrBlank(int person) {
    static const PersonRecord kBlank{};
    return msIsPlayer(person) ? mtPersons[person] : kBlank;
}
inline int msSideOf(int person) { return msIsPlayer(person) ? mtPersons[person].team & 1 : (person >= 12 ? 1 : 0); }
// The side a person byte of the match names; 255 reads as person 1.
inline int msPersonByte(uint8_t b) { return b == 255 ? 1 : b % MT_PERSONS; }
// x measured toward the goal a team attacks. The teams change ends at half
// time by swapping person blocks (persons 1-11 always attack +x), so the
// direction is read from a person of that team, not from its block.
inline float msTeamX(int team, float x) {
    const int first = (mtPersons[1].team & 1) == (team & 1) ? 1 : 12;
    return mtPersons[first].side & 1 ? -x : x;
}

inline void msReset(MatchFigures& f) {
    std::memset(&f, 0, sizeof f);
    f.seen.possession = -1;
}

namespace msdetail {

inline void startFrom(MatchFigures& f) {
    f.seen.started = true;
    f.seen.situation = mtGetSeqState(SEQ_1_SITUATION);
    f.seen.lastToucher = LastToucherHistory[0];
    for (int i = 0; i < MT_PERSONS; i++) {
        f.seen.pos[i][0] = mtPersons[i].pos[0];
        f.seen.pos[i][1] = mtPersons[i].pos[2];
        f.seen.state[i] = mtPersons[i].actionState;
    }
    std::memcpy(f.seen.ball, mtBall->pos, sizeof f.seen.ball);
    f.seen.newest = mtPlayCase->history[0];
    f.seen.tally = mtTally;
    for (int r = 0; r < 2 * MT_SQUAD_SLOTS; r++) {
        f.seen.cards[r][0] = mtSquad[r].yellowCards;
        f.seen.cards[r][1] = mtSquad[r].redCard;
    }
}

// The shot waits for its end: over the goal line (on target when between the
// posts and under the bar), held or touched by the defending keeper (a save,
// on target), or touched by anybody else, or out of play (off target or
// blocked).
inline void logShotEnd(const MatchFigures& f, const char* how, float y, float z) {
    if (f.logShots) std::printf("  shot ends frame %u: %s (y %.0f z %.0f)\n", f.frames, how, y, z);
}

// The keeper who defends against side s's shot: where he is and what he plays.
inline void logShotKeeper(const MatchFigures& f, int s, const char* when) {
    if (!f.logShots) return;
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& k = mtPersons[i];
        if (!msIsPlayer(i) || k.formationPos != 0 || msSideOf(i) == s) continue;
        std::printf("  keeper %d %s: state %d.%d motion %d at (%.0f, %.0f) facing %u, ball (%.0f, %.0f, %.0f) %.0f away\n", i,
                    when, k.actionState, k.actionStep, k.motion ? int(k.motion->motionId) : -1, k.pos[0], k.pos[2],
                    unsigned(k.facing), mtBall->pos[0], mtBall->pos[1], mtBall->pos[2],
                    std::hypot(double(mtBall->pos[0] - k.pos[0]), double(mtBall->pos[2] - k.pos[2])));
    }
}

// While a shot flies the log follows the defending keeper: each new action
// state and step he takes, and how near the ball came to him (the ball's
// height then).
inline void followShotKeeper(MatchFigures& f, int shooterSide) {
    if (!f.logShots) return;
    MsShotKeeperWatch& w = f.seen.shotKeeper;
    if (!w.keeper) {
        for (int i = 1; i < MT_PERSONS; i++)
            if (msIsPlayer(i) && mtPersons[i].formationPos == 0 && msSideOf(i) != shooterSide) w.keeper = i;
        if (!w.keeper) return;
        w.lastState = 0xffffffffu;
        w.nearest = 1e9;
        w.bodyRow = -1;
    }
    const PersonRecord& k = mtPersons[w.keeper];
    const uint32_t st = uint32_t(k.actionState) << 16 | k.actionStep;
    if (st != w.lastState) {
        std::printf("  keeper %d frame %u: %d.%d motion %d at (%.0f, %.0f), shot on target %d\n", w.keeper, f.frames,
                    k.actionState, k.actionStep, k.motion ? int(k.motion->motionId) : -1, k.pos[0], k.pos[2],
                    int(k.gkShotOnTarget));
        w.lastState = st;
    }
    const double d = std::hypot(double(mtBall->pos[0] - k.pos[0]), double(mtBall->pos[2] - k.pos[2]));
    if (d < w.nearest) w.nearest = d, w.nearestY = -mtBall->pos[1], w.nearestFrame = f.frames;
    constexpr int kBodySaveKind = 24;
    float gap = 0.0f, y = 0.0f;
    const int row = d * d <= 409600.0 ? actNearestBodyRow(w.keeper, kBodySaveKind, &gap, &y) : -1;
    if (row >= 0 && (w.bodyRow < 0 || gap < w.bodyGap)) {
        w.bodyRow = row, w.bodyGap = gap, w.bodyY = y, w.bodyFrame = f.frames;
        w.bodyState = uint32_t(k.actionState) << 16 | k.actionStep;
        w.bodyMotion = k.motion ? k.motion->motionId : 0u;
        w.bodyMotionFrame = k.motion ? k.motion->frame : 0.0f;
    }
}

// The shot just counted on target: a goal that follows it, off the keeper
// who met it or straight in, is that shot's.
inline void noteOnTarget(MatchFigures& f, int shooter) {
    f.seen.onTargetShot = shooter;
    f.seen.onTargetToucher = LastToucherHistory[0];
}

inline void followShot(MatchFigures& f, bool inPlay) {
    // Another touch after it (a rebound, a clearance) makes a goal after it
    // that touch's.
    if (f.seen.onTargetShot && LastToucherHistory[0] != f.seen.onTargetToucher) f.seen.onTargetShot = 0;
    const int shooter = f.seen.pendingShot;
    if (!shooter) {
        MsShotKeeperWatch& w = f.seen.shotKeeper;
        if (w.keeper && f.logShots)
            std::printf("  keeper %d came nearest %.0f (ball %.0f high) at frame %u\n", w.keeper, w.nearest, w.nearestY,
                        w.nearestFrame);
        if (w.keeper && f.logShots && w.bodyRow >= 0)
            std::printf("  keeper %d body nearest row %d gap %.0f (ball %.0f high) at frame %u in %u.%u motion %u frame %.1f\n",
                        w.keeper, w.bodyRow, double(w.bodyGap), double(w.bodyY), w.bodyFrame, w.bodyState >> 16,
                        w.bodyState & 0xffffu, w.bodyMotion, double(w.bodyMotionFrame));
        w = MsShotKeeperWatch{};
        return;
    }
    followShotKeeper(f, msSideOf(shooter));
    const int s = msSideOf(shooter);
    const float dir = mtPersons[shooter].side & 1 ? -1.0f : 1.0f;
    const float was = f.seen.ball[0] * dir, now = mtBall->pos[0] * dir;
    if (was < MT_HALF_LENGTH && now >= MT_HALF_LENGTH) {
        // Where it crossed the line, between the two frames' points.
        const float t = (MT_HALF_LENGTH - was) / (now - was);
        const float z = f.seen.ball[2] + (mtBall->pos[2] - f.seen.ball[2]) * t;
        const float y = f.seen.ball[1] + (mtBall->pos[1] - f.seen.ball[1]) * t;
        const bool on = std::fabs(z) < MS_GOAL_HALF_WIDTH && y > MS_CROSSBAR_Y;
        if (on) f.side[s].shotsOnTarget++;
        if (on) noteOnTarget(f, shooter);
        if (on) logShotKeeper(f, s, "as it crossed");
        logShotEnd(f, on ? "over the line on target" : std::fabs(z) < MS_GOAL_HALF_WIDTH ? "over the bar" : "wide", y, z);
        f.seen.pendingShot = 0;
        return;
    }
    const int last = LastToucherHistory[0];
    if (msIsPlayer(last) && last != shooter) {
        // The keeper's touch saves a shot that was going in: one going wide
        // or over, as the ball's path ran before he met it, is no shot on
        // target.
        const bool keeper = mtPersons[last].formationPos == 0 && msSideOf(last) != s;
        const bool saved = keeper && f.seen.shotHeadingIn;
        if (saved) f.side[s].shotsOnTarget++;
        if (saved) noteOnTarget(f, shooter);
        if (f.logShots)
            std::printf("  shot ends frame %u: touched by %d%s\n", f.frames, last,
                        saved ? " (keeper, a save)" : keeper ? " (keeper, going wide)" : "");
        f.seen.pendingShot = 0;
        return;
    }
    if (!inPlay) {
        logShotEnd(f, "play stopped", mtBall->pos[1], mtBall->pos[2]);
        f.seen.pendingShot = 0;
        return;
    }
    f.seen.shotHeadingIn = ballPredictGoalSide(BALL_PREDICT_STEPS, 0.0f, 0.0f, 0.0f) == int(dir);
}

// A pass is complete when the next player to take the ball under control is
// a mate of the passer; an opponent, the passer himself or a stoppage first
// ends it incomplete.
// The pending pass ends with the player who got the ball: complete when he
// is a mate of the passer.
inline void endPass(MatchFigures& f, int by, const char* how) {
    const int passer = f.seen.pendingPass;
    const bool mate = by != passer && msSideOf(by) == msSideOf(passer);
    if (mate) f.side[msSideOf(passer)].passesCompleted++;
    if (f.passEnded) f.passEnded(by, mate);
    if (f.logPasses) {
        const int r = f.seen.pendingReceiver;
        const PersonRecord& to = msPlayerOrBlank(r);
        std::printf("  pass ends frame %u: %s %d (%s) at (%.0f, %.0f) receiver %d at (%.0f, %.0f) state %d.%d\n", f.frames, how, by,
                    by == passer ? "the passer" : mate ? "a mate" : "an opponent", mtBall->pos[0], mtBall->pos[2],
                    r, to.pos[0], to.pos[2], to.actionState, to.actionStep);
    }
    f.seen.pendingPass = 0;
}

// The passer's own next play (a kick, a shot) before anybody else got the
// pending pass: it ends there, incomplete.
inline void passerPlaysAgain(MatchFigures& f) {
    if (f.passEnded) f.passEnded(f.seen.pendingPass, false);
    f.seen.pendingPass = 0;
}

inline void followPass(MatchFigures& f, bool inPlay) {
    const int passer = f.seen.pendingPass;
    const int toucher = LastToucherHistory[0];
    const bool touched = toucher != f.seen.lastToucher;
    f.seen.lastToucher = toucher;
    if (!passer) return;
    if (f.passFrame) f.passFrame();
    const int holder = BallHolder;
    if (holder != passer) f.seen.passLeft = true;
    if (msIsPlayer(holder) && (holder != passer || f.seen.passLeft)) {
        endPass(f, holder, "held by");
        return;
    }
    // A touch by another player ends it too: a receiver who plays the ball on
    // first time, or controls it without holding it, got the pass.
    if (touched && msIsPlayer(toucher) && toucher != passer) {
        endPass(f, toucher, "touched by");
        return;
    }
    if (!inPlay) {
        if (f.logPasses) std::printf("  pass ends frame %u: play stopped\n", f.frames);
        if (f.passEnded) f.passEnded(0, false);
        f.seen.pendingPass = 0;
    }
}

// A kick launched to a receiver counts as a pass when it is struck: its play
// record may never show it (a pass played straight after an opponent's touch
// is recorded as the ball won, and a later play can overwrite it before it is
// committed).
inline void notePassLaunch(MatchFigures& f) {
    const MatchTally& t = mtTally;
    for (int s = 0; s < 2; s++) {
        const uint32_t n = t.count[TALLY_PASS][s] - f.seen.tally.count[TALLY_PASS][s];
        if (n == 0) continue;
        const int passer = t.lastPasser;
        f.side[s].passesTried += n;
        // Another player's kick before the pending pass was seen to end: he got it.
        if (f.seen.pendingPass && passer != f.seen.pendingPass) endPass(f, passer, "played on by");
        f.seen.pendingPass = passer;
        f.seen.pendingReceiver = t.lastReceiver;
        if (f.passStarted) f.passStarted(passer, t.lastReceiver);
        f.seen.launchedPass = passer;
        f.seen.passLeft = false;
        if (f.logPasses && msIsPlayer(passer)) {
            const PersonRecord& k = mtPersons[passer];
            const int r = t.lastReceiver;
            const PersonRecord& to = msPlayerOrBlank(r);
            std::printf("pass frame %u by %d (state %d.%d) at (%.0f, %.0f) to %d mode %d, receiver at (%.0f, %.0f) state %d.%d ball dir %u speed %d lift %.0f\n",
                        f.frames, passer, k.actionState, k.actionStep, k.pos[0], k.pos[2], r, k.kickMode,
                        to.pos[0], to.pos[2], to.actionState, to.actionStep,
                        unsigned(mtBall->dir), int(mtBall->speed), -mtBall->vertSpeed);
        }
    }
}

inline void noteNewCase(MatchFigures& f) {
    const PlayCaseRecord& rec = *mtPlayCase;
    // A commit shifts the history by one: the old newest entry moves to 1.
    if (std::memcmp(&rec.history[0], &f.seen.newest, sizeof f.seen.newest) == 0) return;
    const bool shifted = std::memcmp(&rec.history[1], &f.seen.newest, sizeof f.seen.newest) == 0;
    f.seen.newest = rec.history[0];
    if (!shifted) return;  // cleared or rewritten, not a new play
    const PlayCaseBlock& b = rec.history[0];
    if (!msIsPlayer(b.person)) return;
    // The play of a kick already counted at its launch: the same ball, not a
    // second pass, nor a shot when the record reads a pass heading over the
    // goal line as a kick. Anybody else's play means that record never came.
    const bool launched = b.person == f.seen.launchedPass;
    f.seen.launchedPass = 0;
    const int s = msSideOf(b.person);
    const PersonRecord& k = mtPersons[b.person];
    // Another player's play before the pending pass was seen to end: he got it.
    if (f.seen.pendingPass && b.person != f.seen.pendingPass) endPass(f, b.person, "played on by");
    // The kick state's kick along a direction with nobody to receive it (its
    // mode 5) is noted as a kick too: a clearance or a ball up the pitch, not
    // an attempt at goal.
    const bool longKick = k.actionState == ACT_5_KICK && k.kickMode == 5;
    if (launched) {
        // counted when it was struck
    } else if (b.code == 3 && longKick) {
        if (f.seen.pendingPass == b.person) passerPlaysAgain(f);
    } else if (b.code == 3) {  // a kick at goal
        f.side[s].shots++;
        f.seen.pendingShot = b.person;
        f.seen.shotHeadingIn = ballPredictGoalSide(BALL_PREDICT_STEPS, 0.0f, 0.0f, 0.0f) == (k.side & 1 ? -1 : 1);
        if (f.logShots) {
            // Where the ball's line crosses the goal line it attacks (none
            // when it heads away from it).
            const float dir = k.side & 1 ? -1.0f : 1.0f;
            const double a = double(mtBall->dir) * 6.283185307179586 / 65536.0;
            const double vx = std::cos(a) * dir, vz = -std::sin(a);
            const double gx = MT_HALF_LENGTH - k.pos[0] * dir;
            std::printf("shot frame %u by %d (state %d.%d) from (%.0f, %.0f), %.0f from goal: ball speed %d lift %.0f, ",
                        f.frames, b.person, k.actionState, k.actionStep, k.pos[0], k.pos[2],
                        std::sqrt(gx * gx + double(k.pos[2]) * k.pos[2]), int(mtBall->speed), -mtBall->vertSpeed);
            if (vx > 0.0) std::printf("line crosses the goal line at z %.0f\n", k.pos[2] + vz * gx / vx);
            else std::printf("heading away from the goal\n");
            logShotKeeper(f, s, "at the strike");
        }
        if (f.seen.pendingPass == b.person) passerPlaysAgain(f);
    } else if (b.code == 1 && !msIsPlayer(plCaseU8(&b, CASE_ARG0))) {
        // A play recorded with nobody to receive it (a throw-in or a keeper's
        // kick out of his hands aimed at no one, a long ball up the pitch) is
        // a kick, not a pass tried.
        if (f.seen.pendingPass == b.person) passerPlaysAgain(f);
    } else if (b.code == 1) {  // a pass to a receiver
        f.side[s].passesTried++;
        f.seen.pendingPass = b.person;
        const int r = plCaseU8(&b, CASE_ARG0);
        f.seen.pendingReceiver = r;
        if (f.passStarted) f.passStarted(b.person, r);
        if (f.logPasses) {
            const PersonRecord& to = msPlayerOrBlank(r);
            std::printf("pass frame %u by %d (state %d.%d) at (%.0f, %.0f) to %d kind %d, %.0f long, receiver at (%.0f, %.0f) state %d.%d\n",
                        f.frames, b.person, k.actionState, k.actionStep, k.pos[0], k.pos[2], r, plCaseU8(&b, CASE_ARG1),
                        std::sqrt(double(plCaseU32(&b, CASE_FLAGSB))), to.pos[0], to.pos[2], to.actionState, to.actionStep);
        }
        f.seen.passLeft = false;
    }
}

// The action states a player goes into for a ball in the air: the header,
// the volleys and first-time strikes, and the aerial receive (36, or its
// quick-touch form 37). A move between two states of one kind is the same
// attempt; the landing recovery of the header state is no header.
enum AirKind { AIR_NONE, AIR_HEADER, AIR_VOLLEY, AIR_RECEIVE };

struct AirKinds {
    AirKind kind[256];
    constexpr AirKinds() : kind{} {
        for (int st : {30, 31, 32, 33, 38, 39, 40, 41, 66}) kind[st] = AIR_VOLLEY;
        kind[34] = AIR_HEADER;
        kind[36] = kind[37] = AIR_RECEIVE;
    }
};
constexpr AirKinds kAirKinds;
constexpr uint16_t kLandingRecoveryStep = 128;

inline void noteAirState(MsSideFigures& s, uint8_t was, const PersonRecord& p) {
    const AirKind now = kAirKinds.kind[p.actionState];
    if (now == AIR_NONE || now == kAirKinds.kind[was]) return;
    if (now == AIR_HEADER && p.actionStep == kLandingRecoveryStep) return;
    if (now == AIR_HEADER) s.headersStarted++;
    else if (now == AIR_VOLLEY) s.volleys++;
    else s.aerialReceives++;
}

inline void noteTally(MatchFigures& f) {
    const MatchTally& t = mtTally;
    MatchTally& was = f.seen.tally;
    for (int s = 0; s < 2; s++) {
        f.side[s].crosses += t.count[TALLY_CROSS][s] - was.count[TALLY_CROSS][s];
        f.side[s].clearances += t.count[TALLY_CLEARANCE][s] - was.count[TALLY_CLEARANCE][s];
        f.side[s].headersStruck += t.count[TALLY_HEADER][s] - was.count[TALLY_HEADER][s];
        f.side[s].headersInBox += t.headersInBox[s] - was.headersInBox[s];
    }
    was = t;
}

// A restart counts once, where it is set up (its first step): a replay or a
// scene shown before it is taken comes back into it at a later step.
inline void noteSituation(MatchFigures& f, uint8_t was, uint8_t now, uint8_t step) {
    if (was == now) return;
    const int kicker = msPersonByte(SetPieceKicker);
    const int ks = msSideOf(kicker);
    const bool setUp = step == 0;
    switch (now) {
    case SIT_3_THROW_IN:
        if (setUp) f.side[ks].throwIns++;
        break;
    case SIT_4_CORNER:
        if (setUp && was != SIT_26_CORNER_SCENE) f.side[ks].corners++;
        break;
    case SIT_9_GOAL_KICK:
        if (setUp) f.side[ks].goalKicks++;
        break;
    case SIT_6_FOUL_WHISTLE:
        f.side[msSideOf(msPersonByte(refFoul.offender))].fouls++;
        break;
    case SIT_12_FOUL_STOPPAGE:
        f.side[msSideOf(msPersonByte(refOffside.offender))].offsides++;
        break;
    case SIT_7_SCRIPTED_STOPPAGE: {
        // The goal's set-up: the team attacking the end the ball is at
        // scored. The block attacking that end tells it by its direction
        // flag (side 0 attacks +x); which team the block holds changes at
        // half time.
        const int endSide = mtBall->pos[0] > 0.0f ? 0 : 1;
        const int scorer = mtPersons[(mtPersons[1].side & 1) == endSide ? 1 : 12].team & 1;
        f.side[scorer].goals++;
        if (f.logShots)
            std::printf("goal frame %u for side %d: last touched by %d, %s\n", f.frames, scorer, int(LastToucherHistory[0]),
                        f.seen.pendingShot ? "from the shot" : "no shot followed");
        const int last = LastToucherHistory[0];
        if (f.seen.pendingShot && msSideOf(f.seen.pendingShot) == scorer) {
            f.side[scorer].shotsOnTarget++;
        } else if (f.seen.onTargetShot && msSideOf(f.seen.onTargetShot) == scorer) {
            // the shot counted as it crossed the line or as the keeper met it
        } else if (msIsPlayer(last) && msSideOf(last) == scorer) {
            // A touch the play records noted as no shot (a rebound or a ball
            // turned in) is one, on target, as real football counts it.
            f.side[scorer].shots++;
            f.side[scorer].shotsOnTarget++;
        } else if (msIsPlayer(last)) {
            f.side[msSideOf(last)].ownGoals++;
        }
        f.seen.pendingShot = 0;
        f.seen.onTargetShot = 0;
        break;
    }
    default:
        break;
    }
}

}  // namespace msdetail

// After each frame of the match.
inline void msObserveFrame(MatchFigures& f) {
    using namespace msdetail;
    if (!f.seen.started) startFrom(f);
    f.frames++;
    f.fps = mtFramesPerSecond ? mtFramesPerSecond : 60;
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    const bool inPlay = mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && situation == SIT_1_OPEN_PLAY;
    if (mtClockRunning) f.clockTicks++;
    if (inPlay) f.openPlayFrames++;

    f.seen.throwInRun = situation == SIT_3_THROW_IN ? f.seen.throwInRun + 1 : 0;
    if (f.seen.throwInRun > f.longestThrowIn) f.longestThrowIn = f.seen.throwInRun;
    // One restart from its set-up to the kick: a scene shown on the way (a
    // replay, a card) starts a new run when it hands back.
    const bool restart = taiIsRestartSituation() != 0;
    f.seen.restartRun = restart ? (situation == f.seen.situation ? f.seen.restartRun + 1 : 1) : 0;
    if (f.seen.restartRun > f.longestRestart) {
        f.longestRestart = f.seen.restartRun;
        f.restartEnd = f.frames;
        f.restartSituation = situation;
    }
    // A free kick, throw-in, corner or goal kick with the 3D scene switched
    // off: what a player watches as a black screen.
    f.seen.hiddenRun = taiIsRestartSituation() && !objGetSceneActive() ? f.seen.hiddenRun + 1 : 0;
    if (f.seen.hiddenRun > f.longestHidden) {
        f.longestHidden = f.seen.hiddenRun;
        f.hiddenEnd = f.frames;
    }
    noteSituation(f, f.seen.situation, situation, mtGetSeqState(SEQ_2_STEP));
    f.seen.situation = situation;
    notePassLaunch(f);
    noteNewCase(f);
    noteTally(f);
    followShot(f, inPlay);
    followPass(f, inPlay);

    bool anyMoved = false;
    for (int i = 0; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        MsPersonFigures& pf = f.person[i];
        const float dx = p.pos[0] - f.seen.pos[i][0], dz = p.pos[2] - f.seen.pos[i][1];
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d < MS_TELEPORT) pf.distance += d;
        if (d >= MS_STILL) anyMoved = true;
        // Only a player in the game stands still: one sent off or off for
        // treatment waits parked off the pitch.
        if (inPlay && d < MS_STILL && mtPersonIsActive(&p)) {
            if (++pf.stillRun > pf.longestStill) {
                pf.longestStill = pf.stillRun;
                pf.stillEnd = f.frames;
            }
        } else {
            pf.stillRun = 0;
        }
        // A player in the game (not one off for treatment or sent off)
        // beyond a pitch line while the ball is in play.
        const bool off = std::fabs(p.pos[0]) > MT_HALF_LENGTH || std::fabs(p.pos[2]) > MT_HALF_WIDTH;
        if (inPlay && msIsPlayer(i) && off && mtPersonIsActive(&p)) {
            if (++pf.offPitchRun > pf.longestOffPitch) pf.longestOffPitch = pf.offPitchRun;
        } else {
            pf.offPitchRun = 0;
        }
        f.seen.pos[i][0] = p.pos[0];
        f.seen.pos[i][1] = p.pos[2];
        if (msIsPlayer(i) && p.actionState == ACT_12_TACKLE && f.seen.state[i] != 12) f.side[msSideOf(i)].tackles++;
        if (msIsPlayer(i) && p.actionState != f.seen.state[i]) noteAirState(f.side[msSideOf(i)], f.seen.state[i], p);
        f.seen.state[i] = p.actionState;
    }
    const float bx = mtBall->pos[0] - f.seen.ball[0], bz = mtBall->pos[2] - f.seen.ball[2];
    const bool ballMoved = std::fabs(bx) + std::fabs(bz) + std::fabs(mtBall->pos[1] - f.seen.ball[1]) >= MS_STILL;
    if (ballMoved) anyMoved = true;
    f.seen.deadBallRun = inPlay && !ballMoved ? f.seen.deadBallRun + 1 : 0;
    if (f.seen.deadBallRun > f.longestDeadBall) {
        f.longestDeadBall = f.seen.deadBallRun;
        f.deadBallEnd = f.frames;
    }
    std::memcpy(f.seen.ball, mtBall->pos, sizeof f.seen.ball);
    f.seen.haltRun = anyMoved ? 0 : f.seen.haltRun + 1;
    if (f.seen.haltRun > f.longestHalt) f.longestHalt = f.seen.haltRun;

    if (inPlay) {
        if (msIsPlayer(BallHolder)) f.seen.possession = msSideOf(BallHolder);
        if (f.seen.possession >= 0) f.side[f.seen.possession].possessionFrames++;
    }

    for (int r = 0; r < 2 * MT_SQUAD_SLOTS; r++) {
        const int s = r / MT_SQUAD_SLOTS;
        if (mtSquad[r].yellowCards > f.seen.cards[r][0]) f.side[s].yellowCards += mtSquad[r].yellowCards - f.seen.cards[r][0];
        if (mtSquad[r].redCard > f.seen.cards[r][1]) f.side[s].redCards += mtSquad[r].redCard - f.seen.cards[r][1];
        f.seen.cards[r][0] = mtSquad[r].yellowCards;
        f.seen.cards[r][1] = mtSquad[r].redCard;
    }
}

// The longest still run of an outfield player in seconds.
inline double msLongestOutfieldStill(const MatchFigures& f, int* who = nullptr, uint32_t* end = nullptr) {
    uint32_t best = 0;
    int bestPerson = 0;
    for (int i = 1; i <= 22; i++) {
        if (i == 1 || i == 12) continue;
        if (f.person[i].longestStill > best) {
            best = f.person[i].longestStill;
            bestPerson = i;
        }
    }
    if (who) *who = bestPerson;
    if (end) *end = f.person[bestPerson].stillEnd;
    return double(best) / double(f.fps ? f.fps : 60);
}

// The longest a player stood beyond a pitch line in open play, in seconds.
inline double msLongestOffPitch(const MatchFigures& f, int* who = nullptr) {
    uint32_t best = 0;
    int bestPerson = 0;
    for (int i = 1; i <= 22; i++) {
        if (f.person[i].longestOffPitch > best) {
            best = f.person[i].longestOffPitch;
            bestPerson = i;
        }
    }
    if (who) *who = bestPerson;
    return double(best) / double(f.fps ? f.fps : 60);
}

// Match-clock minutes the figures cover: the clock's frames over its frames a
// minute (a half of ticksPerHalf frames is 45 minutes).
inline double msClockMinutes(const MatchFigures& f, uint32_t ticksPerHalf) {
    return ticksPerHalf ? double(f.clockTicks) * 45.0 / double(ticksPerHalf) : 0.0;
}

// Real minutes the figures cover: every frame played, at the match's frame
// rate. A longer match length plays the same football over more of them.
inline double msRealMinutes(const MatchFigures& f) { return double(f.frames) / double(f.fps ? f.fps : 60) / 60.0; }
