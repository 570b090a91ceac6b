// c9-matchrun: plays seeded computer-against-computer matches headless
// between two teams of the default database (the database and motion bank
// c9mkdata writes into the default data folder) and prints each match's
// figures and their totals.
//
//   c9-matchrun [--matches N] [--home TEAM] [--away TEAM] [--length K]
//               [--fps 60|50] [--seed S] [--players] [--trace SECONDS]
//               [--level 0..5] [--from FRAME --to FRAME] [--pos]
//               [--person N] [--shots] [--passes] [--referee 0..80] [--camera 0..12]
//               [--injuries] [--attacks] [--plans] [--loose] [--passplans]
//               [--carrydir] [--downed] [--shotasks] [--restarts] [--phases] [--spells] [--holds]
//               [--headers] [--finals] [--ends] [--mentality] [--marks] [--saves] [--until FIGURE,...]
//               [--speech DIR [--wav OUT.wav]] [--parts]
//
// --speech DIR lets the commentary speak over the first match from the
// data folder DIR (its phrase file and language sound archive); each clip
// said is logged with its text. --wav OUT writes what was played into a
// WAV file; without it the sound goes to the output device as the match
// plays at its own pace (SDL_AUDIODRIVER=disk writes it to a file).
//
// --until ends the run after the first match by which every figure named
// (goals shots crosses clearances headers-started headers-struck corners) has
// been seen at least once over the matches played so far; --matches is then
// the most it plays. A log that needs some match to show an event stops
// there instead of playing the rest.
// --shotasks prints a line for each shot a computer holder asks for (the
// shot plan's last step): the frames to the strike or to the loss of the
// ball, the action states he went through, and each match's tally.
// --headers prints a line as each header (action state 34 from step 0)
// starts: the header, his motion, the meet frame and contact frame asked,
// the ball's height and vertical speed; a line for each frame from motion
// frame 12 to the contact frame (the head's point against the ball's point
// the handler measured it with, the first predicted point as the frame
// began: the gap in height and across); and a line as it ends: struck or
// not, and the state and step he left it for.
// --level is the computer level of both sides (by default the level a new
// match settings record holds). --referee takes that official of the table
// of 81 as the referee in place of the one the match settings name (each
// match's line names its referee). --camera films the match with that camera
// type in place of the one the game options hold (what --picture draws).
//
// --injuries plays with injuries on, as a match set up with them does (a
// match without the setting has none). Each match's figures start with its
// substitutions by side and the injury scenes play stopped for.
//
// Each match's line ends with the longest time it stood in one throw-in
// (the throw-in's preparation gives up waiting after 30 s).
//
// --trace prints a line every SECONDS of match frames: the clock, the
// situation, the ball and its holders, then each person's action state,
// step and behaviour, to see where a match stands still. --from and --to
// trace every frame between the two; --pos adds the ball's meet point and
// each person's point; --words prints those frames as exact words instead,
// and each match's words folded over all its frames (to compare two builds'
// play). --person N adds what person N (0 to 22; 23 the
// restart's kicker, who is the scorer in a goal scene) plays: his index,
// his motion and its frame, his speed and his motion's reference speed, and
// the AI's plan and step for him and its reaction countdown, his target
// point and his state timer; for a keeper also his action state, special
// move, come hold-off, movement and meet kinds, the ball's meet point, his
// reference point and his ball distance.
// --shots prints each shot as it is struck (shooter, his point and distance
// from the goal, the ball's speed and lift) and how it ended; --passes each
// pass (passer, receiver, length) and who took the ball next.
// --loose prints a line for each spell of open play over two seconds with
// nobody in control of the ball (from a kick or a lost touch to the next
// control), a sample of it every second (the ball's point, state and speed;
// each side's nearest player: distance, action state and step, behaviour,
// control and touch bytes, speed, target and point) and each match's
// loose-ball figures: spells by length, frames by ball state and by the
// nearest player's distance, the action states of players within 128 of a
// low ball, and for a low ball slower than a run the nearest players'
// distances and states (with how many of them were closing on it).
// --attacks prints a line for each spell a player controls the ball: his
// side, how far toward the goal he attacks he took it (side-signed x), the
// plans he ran from the final third on, and how the spell ended (a pass, a
// shot, a long kick, tackled, lost, play stopped); then the holder's z and
// action state (and step) on the last frame he had the ball and, when another
// player took it, that player, his action state and plan as he took it and
// the opponent whose tackle won it (0 when none did).
// --plans tells, for each match, where the ball holders' open-play frames
// went: the frames with a holder and with the ball loose, the frames each of
// the holder's plans held the ball and ran (the frames between runs repeat
// the held command), its busiest steps, and how the pass plans (plan 10)
// ended: with the pass played, or not (dropped with the ball kept, the ball
// lost, play stopped).
// --passplans prints a line as each open-play pass plan (plan 10) starts:
// the holder, his action state, the step, the target and the target's lane
// rating and class, his distance; and a line as it ends: the frames it ran,
// its last step, the plan it went to, whether the holder still has the ball,
// and the target's rating then.
// --passfails closes each match (and the run) with its failed passes by
// class: received badly, misdirected, under- and overhit, intercepted, out
// of play, played again by the passer (tools/matchrun_passfails.h says how
// each is told); with --passes a line for each failed pass.
// --fouls prints a line as a player starts a tackle (state 12: his target,
// motion and step), as his tackle state ends (the step it ended in), for
// every challenge the referee judges (kind, severity, impact) and every foul
// offered for recording (the severity taken, 0 dropped), and as a pending
// foul is decided (the situation it led to).
// --downed prints a line whenever the downed-player picture changes: the
// situation and its step, the stoppage for a downed player (armed, phase,
// request, timer), the ball holder and his plan and step, the ball's touch
// kind and last toucher, and every person lying or being treated (action
// states 70, 82 and 84 with their steps).
// --phases tells each match's frames and spells by match state and
// situation and its longest restart (kick-off, free kick, throw-in, corner,
// goal kick, penalty, corner scene, placed restart), and prints a line for
// each spell out of open play over 30 s.
// --restarts prints a line a frame while a throw-in, corner or goal kick
// is on: situation, step and fade level, the lead-in and situation timers,
// the placement steps waited, the ball event timer, the taker's state,
// extra-motion kind, motion and frame, commands, receiver, throw flags,
// position, facing and aim, speed and target, and the partner; while a
// throw-in waits for its thrower, whether the area is crowded and who
// crowds it (within 1280 of the spot or beyond the touch line); and, as a
// throw-in starts, every player's formation slot, state and position.
// --carrydir tells, for each match and over all matches, which way the
// holders took the ball in open play: for each plan, the frames a player
// kept the ball (two frames running), his progress toward the goal he
// attacks over them (side-signed x, in all and per frame), the frames he
// faced more than a quarter turn off that goal, and the same frames and
// progress by his action state (states held over 20 frames); and the carries
// (the run state's carry step) whose command pointed an eighth or more off
// the carrier's facing: how many, how many ended with the ball still his,
// how many went on over 60 frames, and the longest (whose, from which frame).
// --finals tells where the holders in the final third went: their open-play
// frames by plan (all of the third, and the central area near goal, |z|
// below 4392 and side-signed x above 8217, by plan and step), how the shot
// plan (13) was entered (the plan and step it came from, and where), what
// it went to, how often it handed the holder back to plan 0 from its
// approach (steps 0 and 1) in the central area and how near the nearest
// opponent ahead of him and the keeper stood then, and, for the plan
// chooser's runs in the central area, the
// first of its shot-chance gates that refused (ball distance, facing, range
// and heading at the best abilities, lanes).
// --spells prints a line for each side's spell in possession, from the first
// touch of one of its players to the other side's first touch or a stoppage:
// its frames, the ball's side-signed x at its start, furthest toward the goal
// and at its end (each with its third of the pitch), whether the ball was in
// the attacked area, the passes played, the frames one of the side controlled
// the ball, and how it ended (a pass intercepted, tackled, a loose ball won,
// a long kick taken, out, a foul won or given, offside, a shot, any other
// stoppage) with the opponent who took it and his tackle; a take whistled as
// a foul within a second counts as the spell before it fouled. Each match
// closes with its spells by end and by the third they ended in.
// --marks closes each match with the frames of open play in which an
// outfield player of the side without the ball marks a man (behaviour 39),
// and those in which he stands nearer his own goal than that man.
// --saves prints a line as a keeper (person 1 or 12) enters a save state
// (the state, the motion below, the ball's point, speed and height 12
// frames on), and closes each match with the save states entered, by state (135 the save motions, 138 141 142 143 150 the
// dives, 159 the block, 137 147 the save decision's save and step, 140 144
// 154 the close saves), and the motions they entered them with.
// --mentality prints a line each time a team's attacking level or its
// strategies in force change, and each match closes with their counts and
// the frames each team spent at each level.
// --holds prints a line each time the open-play ball holder, his plan and
// step, his action state or his side's attack code change, and each wait of
// a second or more in which a running holder's reaction delay stood still
// (no plan ran while he had not turned onto his last command), with the
// side-signed x he went from and to; each match closes with their sum.
// --ends tells how the holders' spells in the shot plan (13) ended (and how
// many began again within 2 frames of a switch out of it): a shot,
// a pass, a long kick, tackled (an opponent went into a tackle within half a
// second), lost, play stopped, or the plan switched with the ball kept (to
// which plan, from which step), by the step they ended in and for those that
// reached the shot ask; and how the holders' spells on the ball that came
// within 10000 of the goal they attack ended, their passes forward (the ball
// within an eighth of a turn of the goal's direction), sideways or back (past
// three eighths), by the distance from goal at the end and by the plan then,
// the sequence state and situation those stopped went to, and how many were
// lost to the keeper.
// --flips counts, for each match and over all matches, the spells in open
// play in which a player switched between the same two motions every frame
// for 8 frames or more (the spells, their frames and the commonest pair),
// and the spells in which a player moved while his motion stood on one frame
// for 8 frames or more.
// --parts prints, before the first match kicks off, a line for each person:
// his display object's type, set-up state and detail level, and the parts
// of his mesh his person type shows, each with the levels that show it.
// --report closes each match with its records: the match report list entry
// by entry, each team's record (goals, shots, fouls, cards), the players'
// goals, assists, passes and status bytes from the statistic queries, their
// ratings and comment codes as the result set-up leaves them, the metres
// each ran (sampled every 22nd frame), and whether
// the report's goals agree with the score. It then counts the match's own
// event records (watched as they are written and rewritten) and holds their
// goals, shots, fouls, cautions and sendings-off against the team records
// and the report, and the substitutions carried out against the players'
// records, saying whether the records agree with the match's events.
// --keeperflips prints a line for each spell in which a keeper went between
// ready (action state 130) and coming out (157) four times or more, each
// switch within 3 frames of the last, and each match's count of them.
#include "matchpicture.h"
#include "pack.h"
#include "support/png.h"
#include <algorithm>
#include "match/core/actionstates.h"
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "matchrun_stats.h"
#include "matchspeech.h"
#include "platform/host/system.h"
#include "database/database.h"
#include "database/team.h"
#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/records/comments.h"
#include "match/camera/records/records.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/report.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/teamblock.h"
#include "match/ai/plans/plan.h"
#include "match/core/angles.h"
#include "match/control/queries/sector.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"
#include "match/core/level.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/hud.h"
#include "match/core/shootout.h"
#include "platform/win32/pad.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamwords.h"
#include "runtime/persontype.h"
#include <cstdint>
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/setpiece/strategybits.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/throwin.h"
#include "match/setpiece/restart.h"
#include "match/core/person.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/ball.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/actions/basic/run.h"
#include "match/teamai/keepsave_kit.h"
#include "runtime/motion.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "match/scenes/camera/modes.h"
#include "support/match.h"
#include "support/matchwords.h"
#include "matchrun_passfails.h"

namespace {

constexpr uint32_t kInjuryScene = 16;  // the situation that takes an injured player off

struct Options {
    uint32_t matches = 1;
    uint32_t home = 0, away = 1;
    uint32_t length = 0;
    uint32_t fps = 60;
    uint32_t seed = 1;
    bool players = false;
    uint32_t trace = 0;  // seconds between trace lines, 0 none
    uint32_t from = 1, to = 0;  // frames traced one by one, none when to < from
    bool positions = false;     // each traced person also shows his point on the pitch
    int level = -1;  // the match's computer level, -1 the game's own
    int referee = -1;  // the referee's entry of the officials' table, -1 the match settings' choice
    int camera = -1;   // the camera type, -1 the game options' one
    int person = -1;  // the person whose motion each trace line shows, -1 none, 23 the scorer
    uint32_t pictureFrame = 0;  // 0: no picture
    std::string picture;        // the PNG the frame is drawn into
    bool pictureGl = false;     // drawn on OpenGL rather than the software device
    bool pictureFixed = false;  // from the main stand's fixed view rather than the match's camera
    bool shootout = false;      // a shoot-out (game mode 7) in place of a match
    bool words = false;  // traced frames print the match's words as bits, not the readable line
    std::string speech;  // the data folder the commentary speaks from (the first match), empty: silent
    std::string wav;     // where the first match's sound goes, empty: the output device
    bool shots = false;  // a line for each shot: where from, the ball's flight, how it ended
    bool passes = false; // a line for each pass: from, to, its length, who took the ball next
    bool injuries = false;  // the match's injury setting on
    bool attacks = false;   // a line for each spell on the ball: how far it went, its plans, its end
    bool plans = false;     // where the holders' open-play frames went, plan by plan
    bool shotAsks = false;  // a line for each shot a computer holder asked for and how it ended
    bool loose = false;     // a line for each spell nobody controls the ball, long ones sampled
    bool passPlans = false; // a line as each open-play pass plan starts and ends
    bool passFails = false; // each match's failed passes by class (see --passfails)
    bool carryDir = false;  // which way the holders took the ball, plan by plan
    bool restarts = false;  // a line a frame while a throw-in, corner or goal kick is on
    bool fouls = false;     // a line for each tackle, challenge judged and foul decided
    bool downed = false;    // a line each time the downed players, the stoppage or the holder's plan change
    bool phases = false;    // the match's frames by sequence state and situation
    bool spells = false;    // a line for each side's spell in possession, and the spells by end and third
    bool headers = false;   // a line as each header starts, frame by frame to its contact, and as it ends
    bool mentality = false;  // a line each time a team's level or strategies in force change
    bool marks = false;      // the markers' frames and those goal-side of their men
    bool saves = false;      // the keepers' save states entered, by state and motion
    bool holds = false;     // a line each time the ball holder, his plan and step or his side's code change
    bool finals = false;    // the final third's holders: plans, shot-plan entries, the chooser's shot refusals
    bool ends = false;      // how the holders' shot-plan spells and their spells near goal end
    bool flips = false;     // players switching between two motions every frame, or moving on a held frame
    bool report = false;  // the match records at each match's end
    bool parts = false;   // the persons' mesh parts by level, as the first match's set-up chose them
    bool keeperFlips = false;  // keepers going between ready and coming out frame after frame
    std::vector<uint32_t MsSideFigures::*> until;  // the figures whose first sight ends the run, none to play them all
};

// The figures --until can wait for, by name.
struct UntilFigure {
    const char* name;
    uint32_t MsSideFigures::*field;
};
constexpr UntilFigure kUntilFigures[] = {
    {"goals", &MsSideFigures::goals},
    {"shots", &MsSideFigures::shots},
    {"crosses", &MsSideFigures::crosses},
    {"clearances", &MsSideFigures::clearances},
    {"headers-started", &MsSideFigures::headersStarted},
    {"headers-struck", &MsSideFigures::headersStruck},
    {"corners", &MsSideFigures::corners},
};

// The match runs open play.
bool openPlayNow() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; }

// The newest play case; `fresh` tells whether it differs from the one seen
// last, which it becomes.
const PlayCaseBlock& newestPlayCase(PlayCaseBlock& seen, bool& fresh) {
    const PlayCaseBlock& b = mtPlayCase->history[0];
    fresh = std::memcmp(&b, &seen, sizeof b) != 0;
    seen = b;
    return b;
}

// Per person: the pass plan being followed (its start frame, 0 none) and its
// last step and target.
struct PassPlanLog {
    uint32_t start[MT_PERSONS] = {};
    uint32_t lastStep[MT_PERSONS] = {}, lastTarget[MT_PERSONS] = {};
};

// After each frame: a line for every pass plan that starts in open play and
// for every one that ends.
void followPassPlans(PassPlanLog& l, uint32_t frame) {
    const bool inPlay = openPlayNow();
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        const bool inPlan = p.plan == 10;
        if (l.start[i] && !inPlan) {
            const PersonRecord& t = mtPersons[l.lastTarget[i] % MT_PERSONS];
            std::printf("passplan end t %u person %d frames %u last step %u to plan %u.%u holds %d target %u rating %u\n",
                        frame, i, frame - l.start[i], l.lastStep[i], unsigned(p.plan), unsigned(p.aiPlanStep),
                        BallHolder == i ? 1 : 0, l.lastTarget[i], unsigned(t.passRating));
            l.start[i] = 0;
        }
        if (!l.start[i] && inPlan && inPlay) {
            l.start[i] = frame;
            const uint32_t ti = p.aiTargetPerson % MT_PERSONS;
            const PersonRecord& t = mtPersons[ti];
            std::printf("passplan start t %u person %d state %u.%u step %u target %u rating %u lane %u dist %.0f holds %d\n",
                        frame, i, unsigned(p.actionState), unsigned(p.actionStep), unsigned(p.aiPlanStep),
                        unsigned(p.aiTargetPerson), unsigned(t.passRating), unsigned(t.laneClass),
                        std::sqrt(double(p.distTo[ti])), BallHolder == i ? 1 : 0);
        }
        if (l.start[i]) {
            l.lastStep[i] = p.aiPlanStep;
            l.lastTarget[i] = p.aiTargetPerson;
        }
    }
}

// The holders' open-play frames by plan, and the pass plans' ends.
struct PlanSurvey {
    static constexpr int kPlans = 20;  // plan words 0..18, 19 any other
    static constexpr int kSteps = 130;  // steps 0..128, 129 any other
    uint32_t held = 0, loose = 0, ran = 0;
    uint32_t planHeld[kPlans] = {}, planRan[kPlans] = {};
    uint32_t stepRan[kPlans][kSteps] = {};
    uint32_t passPlans = 0, passPlayed = 0, passUnplayed = 0;
    // Per person: the frame his pass plan ended (0 none pending, its end not
    // yet known) and his plan on the last frame.
    uint32_t passEnded[MT_PERSONS] = {};
    uint8_t lastPlan[MT_PERSONS] = {};
    uint8_t inPassPlan[MT_PERSONS] = {};  // 1 while a pass plan begun in open play runs
    uint32_t runsBefore = 0;
};

// A pass plan that ends is played when the holder's next play of the ball is
// a pass within 120 frames (the kick's wait and motion come first), and not
// played when it is a touch or anything else, or when nothing comes.
constexpr uint32_t kPassPlayWindow = 120;

uint32_t planRunsNow() {
    uint32_t n = 0;
    for (int i = 0; i < AI_PLANS; i++) n += aiPlanRuns[i];
    return n;
}

// After each frame: the holder's plan and whether it ran; the pass plans'
// starts and ends.
void followPlans(PlanSurvey& v, uint32_t frame, PlayCaseBlock& newest) {
    const uint32_t runs = planRunsNow();
    const bool ranNow = runs != v.runsBefore;
    v.runsBefore = runs;
    bool newCase = false;
    const PlayCaseBlock& b = newestPlayCase(newest, newCase);
    if (newCase && b.person < MT_PERSONS && v.passEnded[b.person]) {
        if (b.code == 1) v.passPlayed++;
        else v.passUnplayed++;
        v.passEnded[b.person] = 0;
    }
    const bool inPlay = openPlayNow();
    for (int i = 1; i < MT_PERSONS; i++) {
        if (v.passEnded[i] && frame - v.passEnded[i] > kPassPlayWindow) {
            v.passUnplayed++;
            v.passEnded[i] = 0;
        }
        const PersonRecord& p = mtPersons[i];
        const uint8_t plan = p.plan < PlanSurvey::kPlans - 1 ? p.plan : PlanSurvey::kPlans - 1;
        // Only the pass plans of open play: a restart's plans are its own.
        if (plan == 10 && v.lastPlan[i] != 10 && inPlay) {
            v.passPlans++;
            v.inPassPlan[i] = 1;
        }
        if (plan != 10 && v.lastPlan[i] == 10 && v.inPassPlan[i]) {
            v.inPassPlan[i] = 0;
            if (!v.passEnded[i]) v.passEnded[i] = frame;
            else v.passUnplayed++;  // a second plan ended before the first one's pass: the first was not played
        }
        v.lastPlan[i] = plan;
    }
    if (!inPlay) return;
    const int h = BallHolder;
    if (h < 1 || h > 22) {
        v.loose++;
        return;
    }
    const PersonRecord& p = mtPersons[h];
    const int plan = p.plan < PlanSurvey::kPlans - 1 ? p.plan : PlanSurvey::kPlans - 1;
    v.held++;
    v.planHeld[plan]++;
    if (ranNow && p.behaviour == 12) {
        v.ran++;
        v.planRan[plan]++;
        v.stepRan[plan][p.aiPlanStep < PlanSurvey::kSteps - 1 ? p.aiPlanStep : PlanSurvey::kSteps - 1]++;
    }
}

void printPlans(const char* title, const PlanSurvey& v) {
    std::printf("%s plans: held %u frames, plans ran on %u, ball loose %u; pass plans %u, played %u, not played %u\n", title,
                v.held, v.ran, v.loose, v.passPlans, v.passPlayed, v.passUnplayed);
    for (int k = 0; k < PlanSurvey::kPlans; k++) {
        if (!v.planHeld[k]) continue;
        std::printf("  plan %d held %u ran %u steps", k, v.planHeld[k], v.planRan[k]);
        // The three steps that ran most, most first.
        bool used[PlanSurvey::kSteps] = {};
        for (int n = 0; n < 3; n++) {
            int best = -1;
            for (int j = 0; j < PlanSurvey::kSteps; j++)
                if (!used[j] && v.stepRan[k][j] && (best < 0 || v.stepRan[k][j] > v.stepRan[k][best])) best = j;
            if (best < 0) break;
            used[best] = true;
            std::printf(" %d:%u", best, v.stepRan[k][best]);
        }
        std::printf("\n");
    }
}

void addPlans(PlanSurvey& to, const PlanSurvey& v) {
    to.held += v.held;
    to.loose += v.loose;
    to.ran += v.ran;
    to.passPlans += v.passPlans;
    to.passPlayed += v.passPlayed;
    to.passUnplayed += v.passUnplayed;
    for (int k = 0; k < PlanSurvey::kPlans; k++) {
        to.planHeld[k] += v.planHeld[k];
        to.planRan[k] += v.planRan[k];
        for (int j = 0; j < PlanSurvey::kSteps; j++) to.stepRan[k][j] += v.stepRan[k][j];
    }
}


// The final third's holders (see --finals).
struct FinalSurvey {
    static constexpr int kPlans = 20, kSteps = 130;
    uint32_t held = 0, central = 0;
    uint32_t planHeld[kPlans] = {}, centralRan[kPlans][kSteps] = {};
    // Shot-plan entries by the plan.step before, and where: 0 own/middle, 1 final wide, 2 central.
    uint32_t entries[3] = {}, entryFrom[kPlans][kSteps] = {};
    uint32_t exitTo[kPlans] = {}, exitStep[kSteps] = {}, exitWide = 0, exitLoose = 0;
    // The approach's hand-backs: the holder's exits from steps 0 and 1 to plan
    // 0 in the central area, still on the ball (behaviour 12: the ball may
    // run ahead of him between touches), by the distance of the nearest
    // outfield opponent ahead (within a quarter turn of the goal's direction):
    // below 512, 1024, 1536, 2048, 2560, farther or none; and with the keeper
    // nearer than 2204 (inside the crowding's fourth band for a holder whose
    // rescaled ball control is 60, where one man ahead crowds above 50).
    uint32_t handBack = 0, handBackAhead[6] = {}, handBackKeeper = 0;
    // Shot-plan spells by end: its handler never ran; the shot asked (step 12);
    // left the ball-plan behaviour (ball lost or play stopped); another plan with the ball kept.
    uint32_t spellEnd[4] = {};
    uint32_t runs13At[MT_PERSONS] = {};
    uint8_t asked[MT_PERSONS] = {};
    // The chooser's runs in the central area by its first refusing gate:
    // ball not 1024..2048 away; facing 8192 off goal; too far; heading off; a lane; none (entered).
    uint32_t chooser = 0, refused[6] = {}, ballNear = 0, ballFar = 0;
    uint8_t lastPlan[MT_PERSONS] = {};
    uint32_t lastStep[MT_PERSONS] = {};
    uint32_t runsBefore = 0;
};

int finalArea(const PersonRecord& p) {
    const float fx = (p.side & 1) ? -p.pos[0] : p.pos[0];
    if (fx > 8217.0f && std::fabs(p.pos[2]) < 4392.0f) return 2;
    return fx > 13465.0f / 3.0f ? 1 : 0;
}

void followFinals(FinalSurvey& v) {
    const uint32_t runs = planRunsNow();
    const bool ranNow = runs != v.runsBefore;
    v.runsBefore = runs;
    const bool inPlay = openPlayNow();
    const auto clampPlan = [](uint32_t x) { return int(x < FinalSurvey::kPlans - 1 ? x : FinalSurvey::kPlans - 1); };
    const auto clampStep = [](uint32_t x) { return int(x < FinalSurvey::kSteps - 1 ? x : FinalSurvey::kSteps - 1); };
    const int h = BallHolder;
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        if (p.plan == 13 && v.lastPlan[i] != 13) {
            v.runs13At[i] = aiPlanRuns[13];
            v.asked[i] = 0;
        }
        if (p.plan == 13 && p.aiPlanStep == 12) v.asked[i] = 1;
        if (p.plan != 13 && v.lastPlan[i] == 13) {
            // Runs of the handler counted for anyone since entry: a bound, near enough with one holder at a time.
            const int end = aiPlanRuns[13] == v.runs13At[i] ? 0 : v.asked[i] ? 1 : p.behaviour != 12 ? 2 : 3;
            v.spellEnd[end]++;
        }
        if (inPlay && p.plan == 13 && v.lastPlan[i] != 13) {
            v.entries[finalArea(p)]++;
            v.entryFrom[clampPlan(v.lastPlan[i])][clampStep(v.lastStep[i])]++;
        }
        if (inPlay && p.plan != 13 && v.lastPlan[i] == 13) {
            v.exitTo[clampPlan(p.plan)]++;
            v.exitStep[clampStep(v.lastStep[i])]++;
            if (std::fabs(p.pos[2]) > 5160.0f && p.oppGoalDist2 > 45326556u) v.exitWide++;
            if (i != h) v.exitLoose++;
            if (p.behaviour == 12 && p.plan == 0 && v.lastStep[i] <= 1 && finalArea(p) == 2) {
                v.handBack++;
                const int first = i >= 12 ? 2 : 13, keeper = i >= 12 ? 1 : 12;
                uint32_t nearest = UINT32_MAX;
                for (int j = first; j < first + 10; j++)
                    if (mtAngleDiff(p.angleTo[j], p.oppGoalDir) < 16384 && p.distTo[j] < nearest) nearest = p.distTo[j];
                int b = 0;
                while (b < 5 && nearest >= uint32_t(512 * (b + 1)) * uint32_t(512 * (b + 1))) b++;
                v.handBackAhead[b]++;
                if (p.distTo[keeper] < 2204u * 2204u) v.handBackKeeper++;
            }
        }
        // The chooser ran for the holder when his plan was 0 before this frame.
        if (inPlay && ranNow && p.behaviour == 12 && v.lastPlan[i] == 0 && finalArea(p) == 2) {
            v.chooser++;
            const uint32_t d = mtAngleDiff(p.facing, p.oppGoalDir);
            const uint32_t off = mtAngleDiffAbs(p.oppGoalDir, p.refDir);
            int gate = 5;
            if (p.ballDist <= 1024 || p.ballDist >= 2048) {
                gate = 0;
                (p.ballDist <= 1024 ? v.ballNear : v.ballFar)++;
            } else if ((p.oppGoalDist2 > 6144u * 6144u || off > 23) && d >= 8192) {
                gate = 1;
            } else if (p.oppGoalDist2 > 6144u * 6144u && p.oppGoalDist2 >= (99u * 20 + 6144) * (99u * 20 + 6144)) {
                gate = 2;
            } else if ((p.oppGoalDist2 > 6144u * 6144u || off > 23) && off >= 99 / 8 + 24) {
                gate = 3;
            } else if (!(plSectorClear(i, p.oppGoalDir, 8, 1536u * 1536u) && plSectorClear(i, p.oppGoalDir, 32, 1280u * 1280u) &&
                         plSectorClear(i, p.oppGoalDir, 64, 1024u * 1024u))) {
                gate = 4;
            }
            v.refused[gate]++;
        }
        v.lastPlan[i] = uint8_t(p.plan);
        v.lastStep[i] = p.aiPlanStep;
    }
    if (!inPlay || h < 1 || h > 22) return;
    const PersonRecord& p = mtPersons[h];
    const int area = finalArea(p);
    if (area == 0) return;
    v.held++;
    v.planHeld[clampPlan(p.plan)]++;
    if (area == 2) {
        v.central++;
        if (ranNow && p.behaviour == 12) v.centralRan[clampPlan(p.plan)][clampStep(p.aiPlanStep)]++;
    }
}

void printFinals(const char* title, const FinalSurvey& v) {
    std::printf("%s final third: held %u frames, central %u; by plan:", title, v.held, v.central);
    for (int k = 0; k < FinalSurvey::kPlans; k++)
        if (v.planHeld[k]) std::printf(" %d:%u", k, v.planHeld[k]);
    std::printf("\n  central plan.step ran:");
    for (int k = 0; k < FinalSurvey::kPlans; k++)
        for (int j = 0; j < FinalSurvey::kSteps; j++)
            if (v.centralRan[k][j]) std::printf(" %d.%d:%u", k, j, v.centralRan[k][j]);
    std::printf("\n  plan 13 entered %u (own/middle %u, final wide %u, central %u) from:", v.entries[0] + v.entries[1] + v.entries[2],
                v.entries[0], v.entries[1], v.entries[2]);
    for (int k = 0; k < FinalSurvey::kPlans; k++)
        for (int j = 0; j < FinalSurvey::kSteps; j++)
            if (v.entryFrom[k][j]) std::printf(" %d.%d:%u", k, j, v.entryFrom[k][j]);
    std::printf("\n  plan 13 left to:");
    for (int k = 0; k < FinalSurvey::kPlans; k++)
        if (v.exitTo[k]) std::printf(" %d:%u", k, v.exitTo[k]);
    std::printf("; from step:");
    for (int j = 0; j < FinalSurvey::kSteps; j++)
        if (v.exitStep[j]) std::printf(" %d:%u", j, v.exitStep[j]);
    std::printf("; wide and far %u, not in control %u", v.exitWide, v.exitLoose);
    std::printf("\n  plan 13 handed back from its approach on the ball %u: nearest opponent ahead <512 %u <1024 %u <1536 %u <2048 %u <2560 %u farther %u; keeper within 2204 %u",
                v.handBack, v.handBackAhead[0], v.handBackAhead[1], v.handBackAhead[2], v.handBackAhead[3], v.handBackAhead[4],
                v.handBackAhead[5], v.handBackKeeper);
    std::printf("\n  plan 13 spells ended: never ran %u, shot asked %u, behaviour left %u, other plan %u", v.spellEnd[0],
                v.spellEnd[1], v.spellEnd[2], v.spellEnd[3]);
    std::printf("\n  chooser runs central %u refused by: ball distance %u (near %u far %u) facing %u range %u heading %u lanes %u; passed %u\n",
                v.chooser, v.refused[0], v.ballNear, v.ballFar, v.refused[1], v.refused[2], v.refused[3], v.refused[4], v.refused[5]);
}

constexpr uint32_t kLongLoose = 120;   // frames: a loose spell past this is printed and sampled
constexpr float kLowBallY = -60.0f;    // a ball below this height (y, negative up) is at a player's feet
constexpr int32_t kRunBallSpeed = 6000;  // a ball slower than this a running player catches
constexpr float kCloseToBall = 128.0f, kNearBall = 1024.0f;

// A spell of open play with nobody in control of the ball.
struct LooseSpell {
    uint32_t start = 0;  // first loose frame, 0 none open
    int lastPerson = 0;  // the last controller before it
    uint32_t hist[6] = {};  // spells by length: <30, <60, <120, <240, <480, more
    uint32_t frames = 0, spells = 0;
    uint32_t byState[5] = {};    // loose frames by ball state
    uint32_t lowFlight = 0;      // in flight within 16 units of the ground
    uint32_t byNear[5] = {};     // by the nearest player's distance: <128, <256, <512, <1024, more
    uint32_t longFrames = 0;     // frames of spells over 120
    uint32_t closeLowState[256] = {};  // ball low, a player within 128: his action state
    uint32_t slowNear[5] = {};   // ball low and slower than a run: by the nearest player's distance
    uint32_t slowMidState[256] = {};  // ball low and slow, nearest 128..1024: each side's nearest's state
    uint32_t slowMidClosing = 0, slowMidSides = 0;  // of those nearest players: closing on the ball by 16+ a frame
    float prevD[2] = {};
    uint32_t slowMidClose[256] = {};  // of slowMidState: closing
};

// The nearest outfield or keeper person of a side to the ball.
int nearestOfSide(int side) {
    int best = 0;
    float bd = 1e30f;
    for (int i = 1 + 11 * side; i <= 11 + 11 * side; i++) {
        const PersonRecord& p = mtPersons[i];
        const float dx = p.pos[0] - mtBall->pos[0], dz = p.pos[2] - mtBall->pos[2];
        const float d = dx * dx + dz * dz;
        if (d < bd) bd = d, best = i;
    }
    return best;
}

void looseSample(uint32_t frame, const LooseSpell& l) {
    std::printf("  loose t %u +%u ball %.0f,%.0f,%.0f st %u v%d vs%.0f own %u last %u |", frame, frame - l.start,
                mtBall->pos[0], mtBall->pos[1], mtBall->pos[2], unsigned(mtBall->state), mtBall->speed,
                double(mtBall->vertSpeed), unsigned(BallOwner), unsigned(LastToucherHistory[0]));
    for (int side = 0; side < 2; side++) {
        const int i = nearestOfSide(side);
        const PersonRecord& p = mtPersons[i];
        std::printf(" p%d d%.0f st%u.%u beh%u/%u ctl%u tm%u sp%d tgt %.0f,%.0f at %.0f,%.0f", i,
                    std::sqrt(double(p.pos[0] - mtBall->pos[0]) * (p.pos[0] - mtBall->pos[0]) +
                              double(p.pos[2] - mtBall->pos[2]) * (p.pos[2] - mtBall->pos[2])),
                    unsigned(p.actionState), unsigned(p.actionStep), unsigned(p.behaviour), unsigned(p.behaviourSub),
                    unsigned(p.controlByte), unsigned(p.touchMode), p.runSpeed, double(p.targetX), double(p.targetZ),
                    double(p.pos[0]), double(p.pos[2]));
    }
    std::printf("\n");
}

// After each frame: opens a spell when the ball has no controller in open
// play and closes it when someone takes it or play stops; spells over two
// seconds are sampled every second.
void followLoose(LooseSpell& l, uint32_t frame) {
    const bool inPlay = openPlayNow();
    const bool held = BallHolder >= 1 && BallHolder <= 22;
    if (l.start && (held || !inPlay)) {
        const uint32_t n = frame - l.start;
        const uint32_t bounds[5] = {30, 60, 120, 240, 480};
        int k = 0;
        while (k < 5 && n >= bounds[k]) k++;
        l.hist[k]++;
        l.frames += n;
        if (n > kLongLoose) l.longFrames += n;
        l.spells++;
        if (n > kLongLoose)
            std::printf("loose spell %u..%u (%u frames) after %d, ended %s %u\n", l.start, frame, n, l.lastPerson,
                        held ? "by" : "stopped", held ? unsigned(BallHolder) : unsigned(mtGetSeqState(SEQ_1_SITUATION)));
        l.start = 0;
    }
    if (held) l.lastPerson = BallHolder;
    if (!l.start && inPlay && !held) l.start = frame;
    if (l.start) {
        l.byState[mtBall->state % 5]++;
        if (mtBall->state == BALL_FLIGHT && mtBall->pos[1] > -44) l.lowFlight++;
        float d = 1e9f;
        for (int side = 0; side < 2; side++) {
            const PersonRecord& p = mtPersons[nearestOfSide(side)];
            d = std::fmin(d, std::hypot(p.pos[0] - mtBall->pos[0], p.pos[2] - mtBall->pos[2]));
        }
        l.byNear[d < 128 ? 0 : d < 256 ? 1 : d < 512 ? 2 : d < 1024 ? 3 : 4]++;
        if (mtBall->pos[1] > kLowBallY)
            for (int i = 1; i <= 22; i++) {
                const PersonRecord& p = mtPersons[i];
                if (std::hypot(p.pos[0] - mtBall->pos[0], p.pos[2] - mtBall->pos[2]) < kCloseToBall) l.closeLowState[p.actionState]++;
            }
        const bool slow = mtBall->pos[1] > kLowBallY && mtBall->speed < kRunBallSpeed;
        if (slow) l.slowNear[d < 128 ? 0 : d < 256 ? 1 : d < 512 ? 2 : d < 1024 ? 3 : 4]++;
        for (int side = 0; side < 2; side++) {
            const PersonRecord& p = mtPersons[nearestOfSide(side)];
            const float ds = std::hypot(p.pos[0] - mtBall->pos[0], p.pos[2] - mtBall->pos[2]);
            if (slow && ds >= kCloseToBall && ds < kNearBall) {
                l.slowMidState[p.actionState]++;
                l.slowMidSides++;
                if (l.prevD[side] - ds >= 16) l.slowMidClosing++, l.slowMidClose[p.actionState]++;
            }
            l.prevD[side] = ds;
        }

    }
    if (l.start && frame > l.start + kLongLoose && (frame - l.start) % 60 == 0) looseSample(frame, l);
}

// The challenge that knocks the ball off its controller puts him, not the
// challenger, into the tackle state (motion 758) or a stagger (771), the
// ball knocked on with touch kind 15 by the challenger: the opponent who
// took the ball so is its tackler. 0 when person i did not just lose it so.
constexpr uint16_t kChallengeTouch = 15;
int challengerOf(int i, uint8_t before, uint8_t now) {
    if (now == before || (now != 12 && now != 20) || mtBall->touchKind != kChallengeTouch) return 0;
    const int t = LastToucherHistory[0];
    return t >= 1 && t <= 22 && (t >= 12) != (i >= 12) ? t : 0;
}

// One player's spell in control of the ball, followed until it ends.
struct Carry {
    int person = 0;          // the controller, 0 none
    uint32_t start = 0, lost = 0;  // first frame held; the frame control ended, 0 while held
    float fromX = 0, bestX = 0, lastX = 0, lastZ = 0;  // side-signed x: toward the goal he attacks
    uint32_t thirdFrames = 0, boxFrames = 0;
    uint16_t plans[20] = {};  // frames in the final third by plan
    uint16_t lastPlan = 0, lastStep = 0;
    uint8_t lastState = 0;     // his action state and step on the last frame he held the ball
    uint16_t lastStateStep = 0;
    uint32_t tackleFrame = 0;  // the last frame an opponent went into a tackle
    int tackler = 0;           // that opponent
    int taker = 0;             // the player who had the ball next, 0 none
    uint8_t takerState = 0;    // his action state, plan and step as he took it
    uint16_t takerStateStep = 0, takerPlan = 0;
};

constexpr float kFinalThirdX = 6700.0f;

void carryEnd(Carry& c, uint32_t frame, const char* how) {
    std::printf("carry side %d person %d frames %u..%u from %.0f to %.0f best %.0f third %u box %u last plan %u.%u end %s |",
                c.person >= 12 ? 1 : 0, c.person, c.start, frame, double(c.fromX), double(c.lastX), double(c.bestX), c.thirdFrames,
                c.boxFrames, unsigned(c.lastPlan), unsigned(c.lastStep), how);
    for (int i = 0; i < 20; i++)
        if (c.plans[i]) std::printf(" p%d:%u", i, unsigned(c.plans[i]));
    std::printf(" | z %.0f state %u.%u", double(c.lastZ), unsigned(c.lastState), unsigned(c.lastStateStep));
    if (c.taker)
        std::printf(" taker %d state %u.%u plan %u tackler %d", c.taker, unsigned(c.takerState), unsigned(c.takerStateStep),
                    unsigned(c.takerPlan), c.tackler);
    std::printf("\n");
    c = Carry{};
}

// The frame the carrier stops being the holder: what he was playing, how
// far the ball ran from him and how fast, and the opponent nearest it.
void carryLostLine(const Carry& c, const PersonRecord& k, uint32_t frame) {
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float d = std::sqrt((bx - k.pos[0]) * (bx - k.pos[0]) + (bz - k.pos[2]) * (bz - k.pos[2]));
    int near = 0;
    float nd = 1e9f;
    for (int i = 1; i < MT_PERSONS; i++) {
        if ((i >= 12) == (c.person >= 12)) continue;
        const PersonRecord& o = mtPersons[i];
        const float od = std::sqrt((bx - o.pos[0]) * (bx - o.pos[0]) + (bz - o.pos[2]) * (bz - o.pos[2]));
        if (od < nd) nd = od, near = i;
    }
    std::printf("  carry lost frame %u by %d state %u.%u now %u.%u motion %u frame %.1f speed %d facing %u ball %.0f off speed %d dir %u"
                " nearest opponent %d %.0f off state %u.%u\n",
                frame, c.person, unsigned(c.lastState), unsigned(c.lastStateStep), unsigned(k.actionState),
                unsigned(k.actionStep), k.motion ? unsigned(k.motion->motionId) : 0u, k.motion ? double(k.motion->frame) : 0.0,
                int(k.runSpeed), unsigned(k.facing), double(d), int(mtBall->speed), unsigned(mtBall->dir), near, double(nd),
                unsigned(mtPersons[near].actionState), unsigned(mtPersons[near].actionStep));
}

// After each frame: follows the controller's spell and prints it once it has
// ended: by a play of his own, by play stopping, or by another player taking
// the ball (tackled when an opponent went into a tackle within half a second).
void followCarry(Carry& c, uint32_t frame, PlayCaseBlock& newest, uint8_t state[MT_PERSONS]) {
    const bool inPlay = openPlayNow();
    bool newCase = false;
    const PlayCaseBlock& b = newestPlayCase(newest, newCase);
    for (int i = 1; i < MT_PERSONS; i++) {
        const uint8_t now = mtPersons[i].actionState;
        if (c.person && i == c.person) {
            if (const int t = challengerOf(i, state[i], now)) c.tackleFrame = frame, c.tackler = t;
        } else if (c.person && now == 12 && state[i] != 12 && ((i >= 12) != (c.person >= 12))) {
            c.tackleFrame = frame, c.tackler = i;
        }
        state[i] = now;
    }
    if (c.person) {
        const PersonRecord& k = mtPersons[c.person];
        if (newCase && b.person == c.person) {
            if (b.code == 1) return carryEnd(c, frame, "pass");
            if (b.code == 3) return carryEnd(c, frame, k.actionState == ACT_5_KICK && k.kickMode == 5 ? "longkick" : "shot");
        }
        if (!inPlay) {
            char how[32];
            std::snprintf(how, sizeof how, "stopped sit %u.%u", mtGetSeqState(SEQ_0_STAGE), mtGetSeqState(SEQ_1_SITUATION));
            return carryEnd(c, frame, how);
        }
        const int h = BallHolder;
        if (h == c.person) {
            const float dir = k.side & 1 ? -1.0f : 1.0f;
            const float x = k.pos[0] * dir;
            if (x > c.bestX) c.bestX = x;
            c.lastX = x;
            c.lastZ = k.pos[2];
            if (x > kFinalThirdX) {
                c.thirdFrames++;
                if (k.plan < 20) c.plans[k.plan]++;
            }
            if (x > MT_PENALTY_AREA_X && std::fabs(k.pos[2]) < MT_PENALTY_AREA_Z) c.boxFrames++;
            c.lastPlan = k.plan;
            c.lastStep = uint16_t(k.aiPlanStep);
            c.lastState = k.actionState;
            c.lastStateStep = k.actionStep;
            c.lost = 0;
        } else {
            if (!c.lost) {
                c.lost = frame;
                carryLostLine(c, k, frame);
            }
            if (h >= 1 && h <= 22) {
                const bool mate = (h >= 12) == (c.person >= 12);
                const bool tackled = !mate && c.tackleFrame + 30 >= c.lost;
                const PersonRecord& t = mtPersons[h];
                c.taker = h;
                c.takerState = t.actionState;
                c.takerStateStep = t.actionStep;
                c.takerPlan = t.plan;
                if (!tackled) c.tackler = 0;
                carryEnd(c, frame, mate ? "to a mate" : tackled ? "tackled" : "lost");
            } else if (frame - c.lost > 240) {
                carryEnd(c, frame, "loose");
            }
        }
    }
    if (!c.person && inPlay && BallHolder >= 1 && BallHolder <= 22) {
        const PersonRecord& k = mtPersons[BallHolder];
        c.person = BallHolder;
        c.start = frame;
        c.fromX = c.bestX = c.lastX = k.pos[0] * (k.side & 1 ? -1.0f : 1.0f);
    }
}

// A computer holder's shot asked for (plan 13 at its last step, the kick
// request riding on the held command), followed until the ball is struck
// or the chance is gone: the states he went through and what ended it.
struct ShotAsk {
    int person = 0;             // the asker, 0 none
    uint32_t start = 0;         // the frame the shot was asked for
    uint32_t kickState = 0;     // the first frame in the kick state 4, 0 none
    uint8_t lastState = 255;    // his last action state.step seen
    uint16_t lastStep = 0;
    char states[240] = {};      // the action states he went through
    int n = 0;
};
struct ShotAskSurvey {
    uint32_t asked = 0, struck = 0, lost = 0, tackled = 0, stopped = 0, other = 0, reasked = 0;
    uint32_t delayStruck = 0;   // frames from the ask to the strike, summed
    uint32_t struckFromAsk[4] = {};  // strikes within <15, <30, <60, more frames of the ask
    uint8_t lastPlan[MT_PERSONS] = {}, lastStep[MT_PERSONS] = {};
};

void shotAskEnd(ShotAsk& a, uint32_t frame, const char* how, int taker) {
    const PersonRecord& k = mtPersons[a.person];
    std::printf("shotask person %d frames %u..%u (%u) kick state at %u end %s taker %d now %u.%u plan %u.%u |%s\n", a.person,
                a.start, frame, frame - a.start, a.kickState ? a.kickState - a.start : 0, how, taker, k.actionState,
                unsigned(k.actionStep), unsigned(k.plan), unsigned(k.aiPlanStep), a.states);
    a = ShotAsk{};
}

void followShotAsks(ShotAsk& a, ShotAskSurvey& s, uint32_t frame, PlayCaseBlock& newest) {
    const bool inPlay = openPlayNow();
    bool newCase = false;
    const PlayCaseBlock& b = newestPlayCase(newest, newCase);
    if (a.person) {
        const PersonRecord& k = mtPersons[a.person];
        if (k.actionState != a.lastState || k.actionStep != a.lastStep) {
            a.lastState = k.actionState;
            a.lastStep = k.actionStep;
            if (a.n < int(sizeof a.states) - 16)
                a.n += std::snprintf(a.states + a.n, sizeof a.states - size_t(a.n), " %u:%u.%u", frame - a.start,
                                     unsigned(k.actionState), unsigned(k.actionStep));
        }
        if (k.actionState == ACT_4_SHOT && !a.kickState) a.kickState = frame;
        if (newCase && b.person == a.person && b.code == 3) {
            s.struck++;
            s.delayStruck += frame - a.start;
            const uint32_t d = frame - a.start;
            s.struckFromAsk[d < 15 ? 0 : d < 30 ? 1 : d < 60 ? 2 : 3]++;
            return shotAskEnd(a, frame, "struck", 0);
        }
        if (newCase && b.person == a.person) {
            s.other++;
            char how[24];
            std::snprintf(how, sizeof how, "other play %u", unsigned(b.code));
            return shotAskEnd(a, frame, b.code == 1 ? "pass" : how, 0);
        }
        if (!inPlay) {
            s.stopped++;
            return shotAskEnd(a, frame, "stopped", 0);
        }
        const int h = BallHolder;
        if (h >= 1 && h <= 22 && h != a.person) {
            const bool mate = (h >= 12) == (a.person >= 12);
            if (mate) s.other++;
            else s.lost++;
            return shotAskEnd(a, frame, mate ? "to a mate" : "taken", h);
        }
        if (frame - a.start > 240) {
            s.other++;
            return shotAskEnd(a, frame, "timeout", 0);
        }
    }
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& k = mtPersons[i];
        const bool ask = k.plan == 13 && k.aiPlanStep == 12;
        const bool was = s.lastPlan[i] == 13 && s.lastStep[i] == 12;
        s.lastPlan[i] = uint8_t(k.plan);
        s.lastStep[i] = uint8_t(k.aiPlanStep);
        if (!ask || was || !inPlay) continue;
        if (a.person == i) { s.reasked++; continue; }
        if (a.person) continue;
        s.asked++;
        a.person = i;
        a.start = frame;
        const float dir = k.side & 1 ? -1.0f : 1.0f;
        a.n = std::snprintf(a.states, sizeof a.states, " at %.0f,%.0f", double(k.pos[0] * dir), double(k.pos[2]));
        a.lastState = k.actionState;
        a.lastStep = k.actionStep;
        a.n += std::snprintf(a.states + a.n, sizeof a.states - size_t(a.n), " 0:%u.%u", unsigned(k.actionState),
                             unsigned(k.actionStep));
    }
}

void printShotAsks(const char* title, const ShotAskSurvey& s) {
    std::printf("%s shot asks %u struck %u (in <15 %u <30 %u <60 %u more %u, mean %.1f frames) taken %u stopped %u other %u re-asked %u\n",
                title, s.asked, s.struck, s.struckFromAsk[0], s.struckFromAsk[1], s.struckFromAsk[2], s.struckFromAsk[3],
                s.struck ? double(s.delayStruck) / s.struck : 0.0, s.lost, s.stopped, s.other, s.reasked);
}

// The ends of the holders' shot-plan spells and of their spells near the
// attacked goal (see --ends).
struct EndSurvey {
    enum { kShot, kPass, kLongKick, kTackled, kLost, kStopped, kSwitched, kEnds };
    static constexpr int kPlans = 20, kSteps = 16;
    // The holder's spell in the shot plan (13), from the frame he holds the ball in it.
    int p13 = 0;
    uint8_t p13Step = 0;
    bool p13Asked = false;
    uint32_t p13SwitchFrame = 0, p13Back = 0;  // the last switch out of it; spells back in it within 2 frames of one
    uint32_t p13Starts = 0, p13End[kEnds] = {}, p13Asks = 0, p13AskEnd[kEnds] = {};
    uint32_t p13To[kPlans] = {}, p13ToFrom[kPlans][kSteps] = {}, p13StepEnd[kSteps][kEnds] = {};
    // The holder's spell on the ball that came within 10000 of the goal he attacks.
    int h = 0;
    bool near = false, ran13 = false;
    float nearFrom = 0, lastDist = 0;
    uint8_t lastPlan = 0;
    uint16_t goalDir = 0;
    uint32_t tackleFrame = 0;
    // Passes and long kicks wait for the ball to run 256 to be read as forward, sideways or back.
    int passWait = 0;
    uint16_t passGoalDir = 0;
    float passX = 0, passZ = 0;  // the ball's point as the pass was played
    enum { kFwd, kSide, kBack };
    uint32_t spells = 0, nearSpells = 0, nearEnd[kEnds] = {}, nearPass[3] = {}, nearEndOut = 0, nearCloser = 0;
    uint32_t nearEndPlan[kPlans] = {}, nearRan13 = 0, nearRan13End[kEnds] = {}, nearEndBand[3][kEnds] = {};
    // Near spells stopped, by the sequence state and situation play went to; lost, to the keeper.
    uint32_t nearStopped[8][32] = {}, nearLostKeeper = 0;
    int endTaker = 0;  // the opponent who took the ball as the spell ended, 0 none
    bool held = false;    // the holder had the ball on the spell's last frame in play
    uint32_t lastCode = 0;  // the last case the holder committed in the spell, 0 none
    uint32_t nearStoppedHeld = 0, nearStoppedCode[20] = {};  // stopped with the ball his; loose, by his last case
    uint8_t state[MT_PERSONS] = {};
};

const char* const kEndNames[EndSurvey::kEnds] = {"shot", "pass", "long kick", "tackled", "lost", "stopped", "plan switched"};

void endsSpellEnd(EndSurvey& v, int how) {
    if (v.p13) {
        v.p13End[how]++;
        v.p13StepEnd[v.p13Step < EndSurvey::kSteps ? v.p13Step : EndSurvey::kSteps - 1][how]++;
        if (v.p13Asked) v.p13AskEnd[how]++;
        v.p13 = 0;
    }
    if (v.h && v.near) {
        v.nearSpells++;
        v.nearEnd[how]++;
        v.nearEndPlan[v.lastPlan < EndSurvey::kPlans ? v.lastPlan : EndSurvey::kPlans - 1]++;
        const int band = v.lastDist < 4000.0f ? 0 : v.lastDist < 7000.0f ? 1 : 2;
        v.nearEndBand[band][how]++;
        if (how == EndSurvey::kStopped) {
            v.nearStopped[mtGetSeqState(SEQ_0_STAGE) & 7][mtGetSeqState(SEQ_1_SITUATION) & 31]++;
            if (v.held) v.nearStoppedHeld++;
            else v.nearStoppedCode[v.lastCode < 19 ? v.lastCode : 19]++;
        }
        if ((how == EndSurvey::kLost || how == EndSurvey::kTackled) && v.endTaker && mtPersons[v.endTaker].formationPos == 0)
            v.nearLostKeeper++;
        if (v.lastDist >= 10000.0f) v.nearEndOut++;
        if (v.lastDist + 1000.0f < v.nearFrom) v.nearCloser++;
        if (v.ran13) {
            v.nearRan13++;
            v.nearRan13End[how]++;
        }
        if (how == EndSurvey::kPass || how == EndSurvey::kLongKick) {
            v.passWait = 30;
            v.passGoalDir = v.goalDir;
            v.passX = mtBall->pos[0], v.passZ = mtBall->pos[2];
        }
    }
    if (v.h) v.spells++;
    v.h = 0;
    v.endTaker = 0;
    v.p13SwitchFrame = 0;
}

void followEnds(EndSurvey& v, PlayCaseBlock& newest, uint32_t frame) {
    const bool inPlay = openPlayNow();
    bool newCase = false;
    const PlayCaseBlock& b = newestPlayCase(newest, newCase);
    for (int i = 1; i < MT_PERSONS; i++) {
        const uint8_t now = mtPersons[i].actionState;
        if (v.h && i == v.h && challengerOf(i, v.state[i], now)) v.tackleFrame = frame;
        else if (v.h && now == 12 && v.state[i] != 12 && (i >= 12) != (v.h >= 12)) v.tackleFrame = frame;
        v.state[i] = now;
    }
    const float mx = mtBall->pos[0] - v.passX, mz = mtBall->pos[2] - v.passZ;
    if (v.passWait > 0 && mx * mx + mz * mz > 256.0f * 256.0f) {
        const uint32_t d = mtAngleDiffAbs(uint16_t(mtAngleTo(v.passX, v.passZ, mtBall->pos[0], mtBall->pos[2])), v.passGoalDir);
        v.nearPass[d < 8192 ? EndSurvey::kFwd : d > 24576 ? EndSurvey::kBack : EndSurvey::kSide]++;
        v.passWait = 0;
    } else if (v.passWait > 0 && --v.passWait == 0) {
        v.nearPass[EndSurvey::kSide]++;  // the ball never got going in half a second: counted as played square
    }
    if (v.h) {
        const PersonRecord& k = mtPersons[v.h];
        if (newCase && b.person == v.h && (b.code == 1 || b.code == 3))
            return endsSpellEnd(v, b.code == 1 ? EndSurvey::kPass : k.actionState == ACT_5_KICK && k.kickMode == 5 ? EndSurvey::kLongKick : EndSurvey::kShot);
        if (newCase && b.person == v.h) v.lastCode = b.code;
        if (!inPlay) return endsSpellEnd(v, EndSurvey::kStopped);
        const int h = BallHolder;
        v.held = h == v.h;
        if (h != v.h) {
            v.endTaker = h >= 1 && h <= 22 && (h >= 12) != (v.h >= 12) ? h : 0;
            if (v.endTaker)
                return endsSpellEnd(v, v.tackleFrame + 30 >= frame ? EndSurvey::kTackled : EndSurvey::kLost);
            if (h >= 1 && h <= 22) return endsSpellEnd(v, EndSurvey::kPass);
            return;  // the ball ran loose: the spell ends with whoever takes it next
        }
        if (v.p13 && k.plan != 13) {
            v.p13To[k.plan < EndSurvey::kPlans ? k.plan : EndSurvey::kPlans - 1]++;
            v.p13ToFrom[k.plan < EndSurvey::kPlans ? k.plan : EndSurvey::kPlans - 1]
                       [v.p13Step < EndSurvey::kSteps ? v.p13Step : EndSurvey::kSteps - 1]++;
            v.p13End[EndSurvey::kSwitched]++;
            v.p13SwitchFrame = frame;
            v.p13StepEnd[v.p13Step < EndSurvey::kSteps ? v.p13Step : EndSurvey::kSteps - 1][EndSurvey::kSwitched]++;
            if (v.p13Asked) v.p13AskEnd[EndSurvey::kSwitched]++;
            v.p13 = 0;
        }
    }
    if (!inPlay || BallHolder < 1 || BallHolder > 22) return;
    const int h = BallHolder;
    const PersonRecord& k = mtPersons[h];
    if (v.h != h) {
        if (v.h) endsSpellEnd(v, EndSurvey::kLost);  // a holder change the checks above missed
        v.h = h;
        v.near = v.ran13 = false;
        v.tackleFrame = 0;
        v.lastCode = 0;
    }
    const float dist = std::sqrt(float(k.oppGoalDist2));
    if (dist < 10000.0f && !v.near) {
        v.near = true;
        v.nearFrom = dist;
    }
    v.lastDist = dist;
    v.lastPlan = uint8_t(k.plan);
    v.goalDir = k.oppGoalDir;
    if (k.plan == 13) {
        v.ran13 = true;
        if (!v.p13) {
            v.p13 = h;
            v.p13Starts++;
            if (v.p13SwitchFrame && frame - v.p13SwitchFrame <= 2) v.p13Back++;
            v.p13Asked = false;
        }
        v.p13Step = uint8_t(k.aiPlanStep);
        if (k.aiPlanStep == 12 && !v.p13Asked) {
            v.p13Asked = true;
            v.p13Asks++;
        }
    }
}

void printEnds(const char* title, const EndSurvey& v) {
    const auto ends = [](const uint32_t* e) {
        for (int j = 0; j < EndSurvey::kEnds; j++) std::printf(" %s %u,", kEndNames[j], e[j]);
    };
    std::printf("%s shot-plan spells of the holder %u (back in it within 2 frames of a switch out %u), ended:", title,
                v.p13Starts, v.p13Back);
    ends(v.p13End);
    std::printf("\n  switched to plan (from step):");
    for (int k = 0; k < EndSurvey::kPlans; k++) {
        if (!v.p13To[k]) continue;
        std::printf(" %d:%u (", k, v.p13To[k]);
        for (int j = 0; j < EndSurvey::kSteps; j++)
            if (v.p13ToFrom[k][j]) std::printf(" %d:%u", j, v.p13ToFrom[k][j]);
        std::printf(" )");
    }
    std::printf("\n  by last step:");
    for (int j = 0; j < EndSurvey::kSteps; j++) {
        uint32_t n = 0;
        for (int e = 0; e < EndSurvey::kEnds; e++) n += v.p13StepEnd[j][e];
        if (!n) continue;
        std::printf(" %d[", j);
        for (int e = 0; e < EndSurvey::kEnds; e++)
            if (v.p13StepEnd[j][e]) std::printf(" %s %u", kEndNames[e], v.p13StepEnd[j][e]);
        std::printf(" ]");
    }
    std::printf("\n  reached the shot ask %u, ended:", v.p13Asks);
    ends(v.p13AskEnd);
    std::printf("\n  holders' spells %u, within 10000 of goal %u, ended:", v.spells, v.nearSpells);
    ends(v.nearEnd);
    std::printf("\n  their passes forward %u sideways %u back %u; ended beyond 10000 %u, ended 1000 nearer than entered %u",
                v.nearPass[0], v.nearPass[1], v.nearPass[2], v.nearEndOut, v.nearCloser);
    static const char* const kBands[3] = {"<4000", "<7000", "more"};
    for (int band = 0; band < 3; band++) {
        std::printf("\n  ended at %s:", kBands[band]);
        ends(v.nearEndBand[band]);
    }
    std::printf("\n  stopped to (state.situation):");
    for (int a = 0; a < 8; a++)
        for (int b = 0; b < 32; b++)
            if (v.nearStopped[a][b]) std::printf(" %d.%d:%u", a, b, v.nearStopped[a][b]);
    std::printf("; with the ball held %u, loose after his case:", v.nearStoppedHeld);
    for (int c = 0; c < 20; c++)
        if (v.nearStoppedCode[c]) std::printf(" %d:%u", c, v.nearStoppedCode[c]);
    std::printf("; lost or tackled to the keeper %u", v.nearLostKeeper);
    std::printf("\n  by the plan at the end:");
    for (int k = 0; k < EndSurvey::kPlans; k++)
        if (v.nearEndPlan[k]) std::printf(" %d:%u", k, v.nearEndPlan[k]);
    std::printf("\n  with the shot plan run %u, ended:", v.nearRan13);
    ends(v.nearRan13End);
    std::printf("\n");
}

void addEnds(EndSurvey& to, const EndSurvey& v) {
    to.p13Starts += v.p13Starts, to.p13Back += v.p13Back, to.p13Asks += v.p13Asks, to.spells += v.spells, to.nearSpells += v.nearSpells;
    to.nearEndOut += v.nearEndOut, to.nearCloser += v.nearCloser, to.nearRan13 += v.nearRan13;
    to.nearLostKeeper += v.nearLostKeeper, to.nearStoppedHeld += v.nearStoppedHeld;
    for (int c = 0; c < 20; c++) to.nearStoppedCode[c] += v.nearStoppedCode[c];
    for (int a = 0; a < 8; a++)
        for (int b = 0; b < 32; b++) to.nearStopped[a][b] += v.nearStopped[a][b];
    for (int e = 0; e < EndSurvey::kEnds; e++) {
        to.p13End[e] += v.p13End[e], to.p13AskEnd[e] += v.p13AskEnd[e], to.nearEnd[e] += v.nearEnd[e];
        to.nearRan13End[e] += v.nearRan13End[e];
        for (int band = 0; band < 3; band++) to.nearEndBand[band][e] += v.nearEndBand[band][e];
        for (int j = 0; j < EndSurvey::kSteps; j++) to.p13StepEnd[j][e] += v.p13StepEnd[j][e];
    }
    for (int k = 0; k < EndSurvey::kPlans; k++) {
        to.p13To[k] += v.p13To[k], to.nearEndPlan[k] += v.nearEndPlan[k];
        for (int j = 0; j < EndSurvey::kSteps; j++) to.p13ToFrom[k][j] += v.p13ToFrom[k][j];
    }
    for (int d = 0; d < 3; d++) to.nearPass[d] += v.nearPass[d];
}

// The headers in play: each from its start (state 34 step 0) to the state
// he leaves it for, with the head's point against the ball's each frame
// from frame 12 to the contact frame.
struct HeaderWatch {
    uint8_t state[MT_PERSONS] = {};
    bool struck[MT_PERSONS] = {};
    uint32_t started = 0, struckCount = 0;
    uint32_t tally = 0;  // headers struck by the tally, seen so far
    float ball[3] = {};  // the ball's first predicted point as the frame began: the head is measured against it
};

void followHeaders(HeaderWatch& w, uint32_t frame) {
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& k = mtPersons[i];
        const bool now = k.actionState == ACT_34_HEADER && k.actionStep != 128;
        const bool was = w.state[i] == 34;
        if (now && !was) {
            w.started++;
            w.struck[i] = false;
            std::printf("header %u person %d start motion %u frame %.1f meet %u contact %u ball y %.0f vy %.0f speed %d "
                        "person y %.1f vy %.1f run %d\n",
                        frame, i, k.motion ? unsigned(k.motion->motionId) : 0u, k.motion ? double(k.motion->frame) : 0.0,
                        unsigned(k.stateWordC), unsigned(k.auxDir), double(mtBall->predY[0]), double(mtBall->vertSpeed),
                        mtBall->speed, double(k.pos[1]), double(k.velY), k.runSpeed);
        }
        if (now && k.motion) {
            const int f = int(k.motion->frame);
            if (f >= 12 && f <= int(k.auxDir) + 1 && k.actionStep <= 2) {
                float keep[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
                mtMotionContactPoint(&k, int(k.motion->motionId), f, k.facing, k.motion->mirror);
                // Taken from where he stands now, the point is the one the
                // handler found from his last point and his velocity.
                const float* b = w.ball;
                const double dx = double(BodyPoint[0] - b[0]), dz = double(BodyPoint[2] - b[2]);
                std::printf("header %u person %d frame %d step %u head %.0f,%.0f,%.0f ball %.0f,%.0f,%.0f dy %.0f across %.0f\n",
                            frame, i, f, unsigned(k.actionStep), double(BodyPoint[0]), double(BodyPoint[1]),
                            double(BodyPoint[2]), double(b[0]), double(b[1]), double(b[2]), double(BodyPoint[1] - b[1]),
                            std::sqrt(dx * dx + dz * dz));
                for (int c = 0; c < 3; c++) BodyPoint[c] = keep[c];
            }
            const uint32_t tally = mtTally.count[TALLY_HEADER][0] + mtTally.count[TALLY_HEADER][1];
            if (!w.struck[i] && tally != w.tally) {
                w.struck[i] = true;
                w.struckCount++;
                std::printf("header %u person %d struck at frame %d\n", frame, i, f);
            }
        }
        if (!now && was)
            std::printf("header %u person %d ends %s into %u.%u\n", frame, i, w.struck[i] ? "struck" : "unstruck",
                        unsigned(k.actionState), unsigned(k.actionStep));
        w.state[i] = now ? 34 : k.actionState;
    }
    w.tally = mtTally.count[TALLY_HEADER][0] + mtTally.count[TALLY_HEADER][1];
    w.ball[0] = mtBall->predX[0], w.ball[1] = mtBall->predY[0], w.ball[2] = mtBall->predZ[0];
}

// A side's spell in possession: from the first touch of one of its players
// to the other side's first touch or a stoppage. The ball's side-signed x
// (toward the goal the side attacks) places it in the pitch's thirds.
enum SpellEnd {
    SPELL_INTERCEPTED,  // a pass of the side taken or touched by an opponent
    SPELL_TACKLED,      // an opponent took it within half a second of going into a tackle
    SPELL_LOOSE_WON,    // the other side won the ball otherwise (a loose ball, a lost touch)
    SPELL_KICKED_LONG,  // a long kick or clearance the other side took
    SPELL_OUT,          // throw-in, corner or goal kick
    SPELL_FOUL_WON,     // the other side fouled: the side keeps the ball
    SPELL_FOUL_GIVEN,   // the side fouled
    SPELL_OFFSIDE,
    SPELL_SHOT,         // the spell's last play was a shot
    SPELL_OTHER_STOP,   // half time, injuries, any other stoppage
    SPELL_ENDS
};
const char* const kSpellEndNames[SPELL_ENDS] = {"intercepted", "tackled",  "loose-won", "kicked-long", "out",
                                               "foul-won",    "foul-given", "offside",  "shot",        "other-stop"};
enum SpellPlay { PLAY_NONE, PLAY_PASS, PLAY_SHOT, PLAY_LONG };
constexpr float kThirdX = MT_HALF_LENGTH / 3.0f;  // side-signed x where the middle third ends
constexpr uint32_t kTackleWindow = 30;   // frames from an opponent's tackle to his side's take
constexpr uint32_t kFoulWindow = 60;     // frames from a take to the whistle that makes it a foul

// The third of a side-signed x: 0 own, 1 middle, 2 final.
int thirdOf(float x) { return x < -kThirdX ? 0 : x <= kThirdX ? 1 : 2; }
const char* const kThirdNames[3] = {"own", "middle", "final"};

struct Spell {
    int side = -1;  // -1 none open
    uint32_t start = 0, end = 0;
    float startX = 0, bestX = 0, endX = 0;
    bool box = false;
    uint32_t passes = 0, held = 0;  // passes played; frames one of the side controlled the ball
    SpellPlay lastPlay = PLAY_NONE;  // the side's latest kick, until a mate has the ball from it
    int lastPasser = 0;              // who kicked it
    bool left = false;               // the ball has left his feet since
    int taker = 0, tackler = 0;  // the opponent who ended it, and the one whose tackle did
    SpellEnd how = SPELL_OTHER_STOP;
};

struct SpellSurvey {
    Spell open, done;  // the spell running and the last one ended (printed once the next one ends)
    bool doneWaiting = false;
    int lastToucher = 0;
    bool wasInPlay = false;
    uint32_t tackleFrame[2] = {}, tackler[2] = {};  // per side: its latest player into a tackle
    uint8_t state[MT_PERSONS] = {};
    // Figures: spells by end kind and the third it ended in; reaching the final third and the box.
    uint32_t count[SPELL_ENDS][3] = {};
    uint32_t spells = 0, final = 0, box = 0, passes = 0, heldFrames = 0;
    uint32_t reached[3] = {};  // by the furthest third reached
};

float sideX(int side, float x) { return msTeamX(side, x); }

void spellCount(SpellSurvey& v, const Spell& s) {
    v.spells++;
    v.count[s.how][thirdOf(s.endX)]++;
    v.reached[thirdOf(s.bestX)]++;
    if (thirdOf(s.bestX) == 2) v.final++;
    if (s.box) v.box++;
    v.passes += s.passes;
    v.heldFrames += s.held;
}

void spellPrint(const Spell& s) {
    std::printf("spell side %d frames %u..%u from %.0f (%s) best %.0f (%s) end %.0f (%s) box %d passes %u held %u end %s",
                s.side, s.start, s.end, double(s.startX), kThirdNames[thirdOf(s.startX)], double(s.bestX),
                kThirdNames[thirdOf(s.bestX)], double(s.endX), kThirdNames[thirdOf(s.endX)], s.box ? 1 : 0, s.passes,
                s.held, kSpellEndNames[s.how]);
    // The taker's side by his team: the teams change person blocks at half time.
    if (s.taker) std::printf(" by %d (side %d)", s.taker, msSideOf(s.taker));
    if (s.tackler) std::printf(" tackler %d", s.tackler);
    if (s.how != SPELL_INTERCEPTED && s.lastPlay == PLAY_PASS) std::printf(" after a pass by %d", s.lastPasser);
    std::printf("\n");
}

// A spell ended: the one before it is printed and counted; this one waits,
// for a whistle soon after the other side's take makes it a foul.
void spellClose(SpellSurvey& v, uint32_t frame, SpellEnd how) {
    Spell& s = v.open;
    s.end = frame;
    s.endX = sideX(s.side, mtBall->pos[0]);
    s.how = s.lastPlay == PLAY_SHOT && how != SPELL_FOUL_WON && how != SPELL_FOUL_GIVEN ? SPELL_SHOT : how;
    // The other side's take whistled as a foul soon after, with no pass
    // played: the spell before it was fouled, and this one never was.
    Spell& d = v.done;
    if (v.doneWaiting && how == SPELL_FOUL_GIVEN && frame <= s.start + kFoulWindow && !s.passes && d.end == s.start &&
        d.side != s.side) {
        d.how = SPELL_FOUL_WON;
        d.end = frame;
        s = Spell{};
        return;
    }
    if (v.doneWaiting) spellPrint(v.done), spellCount(v, v.done);
    v.done = s;
    v.doneWaiting = true;
    s = Spell{};
}

void spellOpen(SpellSurvey& v, uint32_t frame, int side) {
    Spell& s = v.open;
    s = Spell{};
    s.side = side;
    s.start = frame;
    s.startX = s.bestX = s.endX = sideX(side, mtBall->pos[0]);
}

// A stoppage's kind for the side in possession.
SpellEnd stopKind(int side, uint8_t situation) {
    switch (situation) {
    case SIT_3_THROW_IN:
    case SIT_4_CORNER:
    case SIT_9_GOAL_KICK: return SPELL_OUT;
    case SIT_6_FOUL_WHISTLE:
        return msSideOf(msPersonByte(refFoul.offender)) == side ? SPELL_FOUL_GIVEN : SPELL_FOUL_WON;
    case SIT_12_FOUL_STOPPAGE: return SPELL_OFFSIDE;
    default: return SPELL_OTHER_STOP;
    }
}

// After each frame of the match.
void followSpells(SpellSurvey& v, uint32_t frame, PlayCaseBlock& newest) {
    const bool inPlay = openPlayNow();
    bool newCase = false;
    const PlayCaseBlock& b = newestPlayCase(newest, newCase);
    for (int i = 1; i <= 22; i++) {
        const uint8_t now = mtPersons[i].actionState;
        if (const int t = challengerOf(i, v.state[i], now)) {
            v.tackleFrame[msSideOf(t)] = frame, v.tackler[msSideOf(t)] = uint32_t(t);
        } else if (now == 12 && v.state[i] != 12) {
            v.tackleFrame[msSideOf(i)] = frame, v.tackler[msSideOf(i)] = uint32_t(i);
        }
        v.state[i] = now;
    }
    const int toucher = LastToucherHistory[0];
    const bool touched = toucher != v.lastToucher;
    v.lastToucher = toucher;
    if (!inPlay) {
        if (v.open.side >= 0) spellClose(v, frame, stopKind(v.open.side, mtGetSeqState(SEQ_1_SITUATION)));
        v.wasInPlay = false;
        return;
    }
    // The side in touch: the controller's, else the newest toucher's when he just touched it (or play just resumed).
    int side = -1, who = 0;
    if (msIsPlayer(BallHolder)) side = msSideOf(BallHolder), who = BallHolder;
    else if (msIsPlayer(toucher) && (touched || !v.wasInPlay)) side = msSideOf(toucher), who = toucher;
    v.wasInPlay = true;
    Spell& s = v.open;
    if (side >= 0 && side != s.side) {
        if (s.side >= 0) {
            const bool tackled = frame <= v.tackleFrame[side] + kTackleWindow && v.tackleFrame[side];
            s.taker = who;
            if (tackled) s.tackler = int(v.tackler[side]);
            spellClose(v, frame,
                       s.lastPlay == PLAY_PASS ? SPELL_INTERCEPTED
                       : s.lastPlay == PLAY_LONG ? SPELL_KICKED_LONG
                       : tackled               ? SPELL_TACKLED
                                               : SPELL_LOOSE_WON);
        }
        spellOpen(v, frame, side);
    }
    if (s.side < 0) return;
    // A mate taking or touching the ball ends the kick's flight (the kicker
    // too, once it has left him).
    if (BallHolder != s.lastPasser) s.left = true;
    if (side == s.side && (who != s.lastPasser || s.left)) s.lastPlay = PLAY_NONE;
    if (newCase && msIsPlayer(b.person) && msSideOf(b.person) == s.side && (b.code == 1 || b.code == 3)) {
        const PersonRecord& k = mtPersons[b.person];
        s.lastPlay = b.code == 1 ? PLAY_PASS : k.actionState == ACT_5_KICK && k.kickMode == 5 ? PLAY_LONG : PLAY_SHOT;
        if (b.code == 1) s.passes++;
        s.lastPasser = b.person;
        s.left = false;
    }
    if (side == s.side && msIsPlayer(BallHolder)) s.held++;
    const float x = sideX(s.side, mtBall->pos[0]);
    if (x > s.bestX) s.bestX = x;
    if (x > MT_PENALTY_AREA_X && std::fabs(mtBall->pos[2]) < MT_PENALTY_AREA_Z) s.box = true;
}

// The match's last spell, still waiting, goes into the figures.
void spellsFlush(SpellSurvey& v) {
    if (v.doneWaiting) spellPrint(v.done), spellCount(v, v.done);
    v.doneWaiting = false;
}

void addSpells(SpellSurvey& to, const SpellSurvey& v) {
    for (int k = 0; k < SPELL_ENDS; k++)
        for (int t = 0; t < 3; t++) to.count[k][t] += v.count[k][t];
    for (int t = 0; t < 3; t++) to.reached[t] += v.reached[t];
    to.spells += v.spells;
    to.final += v.final;
    to.box += v.box;
    to.passes += v.passes;
    to.heldFrames += v.heldFrames;
}

void printSpells(const char* title, const SpellSurvey& v) {
    std::printf("%s spells: %u, reached the final third %u, the box %u; passes %u, held frames %u; furthest own %u middle %u final %u\n",
                title, v.spells, v.final, v.box, v.passes, v.heldFrames, v.reached[0], v.reached[1], v.reached[2]);
    std::printf("  %-12s %7s %7s %7s %7s\n", "ended", "own", "middle", "final", "all");
    uint32_t col[3] = {};
    for (int k = 0; k < SPELL_ENDS; k++) {
        const uint32_t* c = v.count[k];
        std::printf("  %-12s %7u %7u %7u %7u\n", kSpellEndNames[k], c[0], c[1], c[2], c[0] + c[1] + c[2]);
        for (int t = 0; t < 3; t++) col[t] += c[t];
    }
    std::printf("  %-12s %7u %7u %7u %7u\n", "all", col[0], col[1], col[2], col[0] + col[1] + col[2]);
}

// Which way the holders took the ball: frames kept and side-signed progress
// by plan and action state.
constexpr int kCarryPlans = 20;  // plans 0..18; the last row holds any other value
struct CarryDirSurvey {
    uint32_t frames[kCarryPlans][256] = {};
    double progress[kCarryPlans][256] = {};
    uint32_t facingAway[kCarryPlans] = {};
    float lastX[MT_PERSONS] = {};
    int lastHolder = 0;
    // Carries steered an eighth or more off the facing: how long they went
    // on before the carrier turned onto the command (or gave up the carry).
    uint32_t offStreak = 0, offCarries = 0, longOff = 0, longestOff = 0;
    uint32_t offFrom = 0, longestFrom = 0, offKept = 0;
    int offPerson = 0, longestPerson = 0;
};

// Players switching between two motions every frame, or moving while their
// motion stands on one frame.
constexpr uint32_t kFlipFrames = 8;
struct FlipPerson {
    int motion[2] = {-1, -1};  // this frame's and last frame's
    float frame = -1.0f, x = 0.0f, z = 0.0f;
    uint32_t flipRun = 0, heldRun = 0;
    float heldMoved = 0.0f;
};
struct FlipSurvey {
    FlipPerson person[MT_PERSONS];
    uint32_t flipSpells = 0, flipFrames = 0, heldSpells = 0, heldFrames = 0;
    uint32_t pairs[8][3] = {};  // the commonest flip pairs: low motion, high motion, spells
};
void flipPair(FlipSurvey& v, int a, int b) {
    const uint32_t lo = uint32_t(std::min(a, b)), hi = uint32_t(std::max(a, b));
    for (auto& r : v.pairs)
        if (r[2] && r[0] == lo && r[1] == hi) {
            r[2]++;
            return;
        }
    for (auto& r : v.pairs)
        if (!r[2]) {
            r[0] = lo;
            r[1] = hi;
            r[2] = 1;
            return;
        }
}
void flipEnd(FlipSurvey& v, FlipPerson& f, int who, uint32_t frame) {
    const PersonRecord& k = mtPersons[who];
    if (f.flipRun >= kFlipFrames)
        std::printf("flip person %d frames %u..%u motions %d/%d state %u.%u\n", who, frame - f.flipRun, frame - 1,
                    f.motion[0], f.motion[1], unsigned(k.actionState), unsigned(k.actionStep));
    if (f.heldRun >= kFlipFrames && f.heldMoved > 64.0f)
        std::printf("held person %d frames %u..%u motion %d frame %.1f moved %.0f state %u.%u\n", who,
                    frame - f.heldRun, frame - 1, f.motion[0], double(f.frame), double(f.heldMoved),
                    unsigned(k.actionState), unsigned(k.actionStep));
    if (f.flipRun >= kFlipFrames) {
        v.flipSpells++;
        v.flipFrames += f.flipRun;
        flipPair(v, f.motion[0], f.motion[1]);
    }
    if (f.heldRun >= kFlipFrames && f.heldMoved > 64.0f) {
        v.heldSpells++;
        v.heldFrames += f.heldRun;
    }
    f.flipRun = f.heldRun = 0;
    f.heldMoved = 0.0f;
}
void followFlips(FlipSurvey& v, uint32_t now) {
    const bool inPlay = openPlayNow();
    for (int i = 1; i <= 22; i++) {
        FlipPerson& f = v.person[i];
        const PersonRecord& k = mtPersons[i];
        const int m = k.motion ? int(k.motion->motionId) : -1;
        const float frame = k.motion ? k.motion->frame : -1.0f;
        const bool flipped = inPlay && m != f.motion[0] && m == f.motion[1];
        const bool held = inPlay && m == f.motion[0] && frame == f.frame;
        if ((!flipped && f.flipRun) || (!held && f.heldRun)) flipEnd(v, f, i, now);
        if (flipped) f.flipRun = f.flipRun ? f.flipRun + 1 : 2;
        if (held) {
            f.heldRun = f.heldRun ? f.heldRun + 1 : 2;
            f.heldMoved += std::hypot(k.pos[0] - f.x, k.pos[2] - f.z);
        }
        f.motion[1] = f.motion[0];
        f.motion[0] = m;
        f.frame = frame;
        f.x = k.pos[0];
        f.z = k.pos[2];
    }
}
void addFlips(FlipSurvey& total, FlipSurvey& v, uint32_t now) {
    for (int i = 1; i <= 22; i++) flipEnd(v, v.person[i], i, now);
    total.flipSpells += v.flipSpells;
    total.flipFrames += v.flipFrames;
    total.heldSpells += v.heldSpells;
    total.heldFrames += v.heldFrames;
    for (auto& r : v.pairs)
        for (uint32_t n = 0; n < r[2]; n++) flipPair(total, int(r[0]), int(r[1]));
}
void printFlips(const char* title, const FlipSurvey& v) {
    std::printf("%s flips: spells %u frames %u; held frames moving: spells %u frames %u; pairs", title, v.flipSpells,
                v.flipFrames, v.heldSpells, v.heldFrames);
    for (const auto& r : v.pairs)
        if (r[2]) std::printf(" %u/%u:%u", r[0], r[1], r[2]);
    std::printf("\n");
}

// Keepers going between ready (130) and coming out (157) in quick succession.
struct KeeperFlip {
    uint8_t last = 0;
    uint32_t from = 0, lastSwitch = 0, switches = 0;
};
struct KeeperFlipSurvey {
    KeeperFlip keeper[2];
    uint32_t spells = 0, switches = 0;
};
constexpr uint32_t kKeeperFlipGap = 3, kKeeperFlipSwitches = 4;
void keeperFlipEnd(KeeperFlipSurvey& v, KeeperFlip& f, int who) {
    if (f.switches >= kKeeperFlipSwitches) {
        std::printf("keeperflip person %d frames %u..%u switches %u\n", who, f.from, f.lastSwitch, f.switches);
        v.spells++;
        v.switches += f.switches;
    }
    f.switches = 0;
}
void followKeeperFlips(KeeperFlipSurvey& v, uint32_t now) {
    for (int side = 0; side < 2; side++) {
        const int who = side ? 12 : 1;
        KeeperFlip& f = v.keeper[side];
        const uint8_t st = mtPersons[who].actionState;
        if ((f.last == 130 && st == 157) || (f.last == 157 && st == 130)) {
            if (!f.switches || now - f.lastSwitch > kKeeperFlipGap) {
                keeperFlipEnd(v, f, who);
                f.from = now;
            }
            f.switches++;
            f.lastSwitch = now;
        }
        f.last = st;
    }
}

void followCarryDir(CarryDirSurvey& c, uint32_t frame) {
    const bool inPlay = openPlayNow();
    const int h = BallHolder;
    if (inPlay && h >= 1 && h <= 22 && h == c.lastHolder) {
        const PersonRecord& k = mtPersons[h];
        const float dir = k.side & 1 ? -1.0f : 1.0f;
        const int plan = k.plan < kCarryPlans - 1 ? int(k.plan) : kCarryPlans - 1;
        c.frames[plan][k.actionState]++;
        c.progress[plan][k.actionState] += double((k.pos[0] - c.lastX[h]) * dir);
        if (mtAngleDiff(k.facing, k.oppGoalDir) > 16384) c.facingAway[plan]++;
    }
    bool off = false;
    if (inPlay && h >= 1 && h <= 22) {
        const PersonRecord& k = mtPersons[h];
        const uint16_t cmd = taiPadDirToAngle(k.heldWord & PAD_DIR_BITS);
        off = k.actionState == ACT_1_RUN && k.actionStep == RUN_STEP_CARRY && cmd != PAD_NO_ANGLE &&
              mtAngleDiff(cmd, k.facing) >= 8192;
    }
    if (off && c.offStreak && h != c.offPerson) off = false;  // another carrier: a new streak
    if (off) {
        if (c.offStreak++ == 0) c.offCarries++, c.offFrom = frame, c.offPerson = h;
    } else if (c.offStreak) {
        if (BallHolder == c.offPerson) c.offKept++;  // turned (or went on) with the ball still his
        if (c.offStreak > 60) c.longOff++;
        if (c.offStreak > c.longestOff)
            c.longestOff = c.offStreak, c.longestFrom = c.offFrom, c.longestPerson = c.offPerson;
        c.offStreak = 0;
    }
    c.lastHolder = inPlay ? h : 0;
    for (int i = 1; i < MT_PERSONS; i++) c.lastX[i] = mtPersons[i].pos[0];
}

void addCarryDir(CarryDirSurvey& total, const CarryDirSurvey& c) {
    for (int plan = 0; plan < kCarryPlans; plan++) {
        for (int s = 0; s < 256; s++) {
            total.frames[plan][s] += c.frames[plan][s];
            total.progress[plan][s] += c.progress[plan][s];
        }
        total.facingAway[plan] += c.facingAway[plan];
    }
    total.offCarries += c.offCarries;
    total.longOff += c.longOff;
    total.offKept += c.offKept;
    if (c.longestOff > total.longestOff)
        total.longestOff = c.longestOff, total.longestFrom = c.longestFrom, total.longestPerson = c.longestPerson;
}

void printCarryDir(const char* title, const CarryDirSurvey& c) {
    uint32_t all = 0;
    double allProgress = 0;
    for (int plan = 0; plan < kCarryPlans; plan++)
        for (int s = 0; s < 256; s++) all += c.frames[plan][s], allProgress += c.progress[plan][s];
    std::printf("%s carries: held %u frames, progress %.0f (%.2f a frame)\n", title, all, allProgress,
                all ? allProgress / all : 0.0);
    for (int plan = 0; plan < kCarryPlans; plan++) {
        uint32_t n = 0;
        double d = 0;
        for (int s = 0; s < 256; s++) n += c.frames[plan][s], d += c.progress[plan][s];
        if (!n) continue;
        std::printf("  plan %d held %u progress %.0f (%.2f a frame) facing away %u states", plan, n, d, d / n,
                    c.facingAway[plan]);
        for (int s = 0; s < 256; s++)
            if (c.frames[plan][s] > 20) std::printf(" %d:%u/%.0f", s, c.frames[plan][s], c.progress[plan][s]);
        std::printf("\n");
    }
    std::printf("  steered an eighth or more off: %u (ball kept %u), over 60 frames %u, longest %u (person %d from "
                "frame %u)\n",
                c.offCarries, c.offKept, c.longOff, c.longestOff, c.longestPerson, c.longestFrom);
}

// One clear line naming the option; the run stops.
// The match as it stands (every person at his point, the ball at its own)
// as the match's camera films it, written as a PNG; "" or the failure.
std::string pictureOfMatch(const std::string& path, bool fixed) {
    constexpr float kTurn = 2.0f * 3.14159265f / 65536.0f;
    MpShot shot;
    // The picture the match's camera films this frame: its eye, look-at
    // point and projection distance, as the view hands them to the renderer.
    sysViewGetEye(shot.eye);
    sysViewGetTarget(shot.target);
    shot.screenDist = sysViewGetScreenDist();
    if (fixed) {
        // The main stand's preset, looking at the centre spot a right angle
        // wide: the whole pitch, both goals and the far stand.
        const float eye[3] = {0.0f, -3584.0f, 16640.0f};
        for (int a = 0; a < 3; a++) {
            shot.eye[a] = eye[a];
            shot.target[a] = 0.0f;
        }
        shot.screenDist = MP_VIEW_HALF_WIDTH;
    }
    // A camera beyond a touch line or a goal line stands in that stand; the
    // stadium hides the stand in front of it, and the picture, with one model
    // for all the stands, cuts away what lies nearer than that line's side
    // of the pitch instead.
    const float d[3] = {shot.target[0] - shot.eye[0], shot.target[1] - shot.eye[1], shot.target[2] - shot.eye[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len > 0.0f) {
        float edge[3] = {shot.target[0], 0.0f, shot.target[2]};
        constexpr float kTouchLine = 8729.0f + 512.0f, kGoalLine = 13465.0f + 512.0f;
        if (std::fabs(shot.eye[2]) > kTouchLine) edge[2] = std::copysign(kTouchLine, shot.eye[2]);
        if (std::fabs(shot.eye[0]) > kGoalLine) edge[0] = std::copysign(kGoalLine, shot.eye[0]);
        float depth = 0.0f;
        for (int a = 0; a < 3; a++) depth += (edge[a] - shot.eye[a]) * d[a] / len;
        if (std::fabs(shot.eye[2]) > kTouchLine || std::fabs(shot.eye[0]) > kGoalLine)
            shot.nearClip = std::max(100.0f, 0.9f * depth);
    }
    for (int i = 0; i < 3; i++) shot.ballAt[i] = mtBall->pos[i];
    // Kits 2 t + d: team t's keeper (d 0) and outfield (d 1) kits in the
    // choices the match made; the last the referee's own.
    const std::vector<uint8_t>& kitFile = generatedDatabase().file[3];
    for (int t = 0; t < 2; t++)
        for (int d = 0; d < 2; d++) {
            const int choice = (mtSideKitByte[t] >> (d == 0 ? 3 : 0)) & 1;
            uint8_t record[DRESS_KIT_BYTES] = {};
            MpKit kit{};
            if (dressKitFromDatabaseFile(kitFile, mtMatchSetup.teamId[t], d + 2 * choice, record))
                kit.colours = dressColoursOf(record);
            shot.kits.push_back(kit);
        }
    MpKit referee{};
    referee.referee = true;  // his own atlas and kit files, as the game dresses him
    shot.kits.push_back(referee);
    constexpr int kRefereeKit = 4;
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        const PersonRecord* p = mtPerson(i);
        MpPerson person{{p->pos[0], p->pos[1], p->pos[2]}, float(p->facing) * kTurn};
        const bool keeper = i == 1 || i == 12;
        person.kit = i == 0 ? kRefereeKit : 2 * (p->team & 1) + (keeper ? 0 : 1);
        person.motion = p->motion;
        shot.persons.push_back(person);
    }
    std::vector<uint32_t> px;
    if (std::string e = mpDrawShot(shot, px); !e.empty()) return e;
    const std::string png = c9PngEncode(px, MP_WIDTH, MP_HEIGHT);
    if (!packWriteFile(path, PackBytes(png.begin(), png.end()))) return "cannot write " + path;
    return "";
}

// --shootout: a shoot-out played through the match core in place of a
// match, every kick taken and judged for real. The tool runs no overlay, so
// the intro's request to it is taken here, and nobody presses a pad, so the
// end scene is skipped once it has stood 10 seconds.
constexpr uint32_t kShootoutEndSkip = 600;
constexpr uint32_t kShootoutSkipButton = 0x8;  // the pad button that skips a scene
struct ShootoutRun {
    uint32_t endFrames = 0;  // frames of the end scene
    uint8_t lastStep = 255;
    uint32_t kicks = 0;
};

void shootoutSetUp() {
    mtGameModeWord = 7;
    mtAssignPersonSides();
    for (int i = 1; i < MT_PERSONS; i++) {
        mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
        if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
    }
}

bool shootoutOver() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_10_SCRIPTED_RESTART; }

bool shootoutPlaying() {
    return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT;
}

void shootoutBeforeFrame(ShootoutRun& s) {
    const bool inEnd = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END;
    s.endFrames += inEnd;
    for (PadRecord& r : padRecords) r.pressed = inEnd && s.endFrames == kShootoutEndSkip ? kShootoutSkipButton : 0;
}

void shootoutAfterFrame(ShootoutRun& s) {
    if (!shootoutPlaying()) return;
    mtHudTestClear(49, 0);
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    if (step == SHOOTOUT_6_KICK && s.lastStep != SHOOTOUT_6_KICK) s.kicks++;
    s.lastStep = step;
}

// --parts: each person's mesh parts by the levels that show them, with his
// object's type, state and level, as the set-up left them.
void printPersonParts() {
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        const EngineObject* obj = mtMotionCtrlObject(mtPerson(i)->motion);
        if (!obj) continue;
        char text[400];
        personPartsText(obj, text, sizeof text);
        std::printf("parts person %u type %u state %u level %u: %s\n", i, obj->type, obj->state, obj->level, text);
    }
}

const char* const kUsage =
    "usage: c9-matchrun [--matches N] [--home TEAM] [--away TEAM] [--length K] [--fps 60|50] [--seed S]\n"
    "                   [--picture FRAME FILE [--picture-gl] [--picture-fixed]] [--words] [--trace SECONDS] [--from FRAME --to FRAME] ...\n"
    "Plays seeded computer-against-computer matches headless and prints their figures.\n"
    "  --picture FRAME FILE  draws the first match's frame FRAME (from 1) on the software device at\n"
    "                        640 x 480 as the match's camera films it into the PNG FILE (the\n"
    "                        persons posed and in their teams' kits), then plays on\n"
    "  --picture-gl          draws that picture on OpenGL instead (a display is needed)\n"
    "  --picture-fixed       films that picture from the main stand's fixed view (the whole pitch)\n"
    "  --shootout            plays a shoot-out (game mode 7) to its end in place of each match,\n"
    "                        filmed by its cameras (so --picture draws a frame of it), every\n"
    "                        kick taken for real; the end scene is skipped after 10 seconds\n"
    "  --speech DIR          the commentary speaks over the first match from the data folder DIR,\n"
    "                        each clip said logged with its text\n"
    "  --wav OUT             with --speech: what was played goes into the WAV file OUT, not the device\n"
    "  --parts               prints each person's mesh parts by the detail levels that show them,\n"
    "                        as the first match's set-up chose them (part:levels)\n"
    "  --report              closes each match with its records: the report list, the team records,\n"
    "                        the players' statistics, ratings and comment codes, and whether the\n"
    "                        report's goals agree with the score; then the goals, shots, fouls,\n"
    "                        cautions and sendings-off counted from the match's event records\n"
    "                        against the team records and the report, the substitutions against\n"
    "                        the players' records, and whether the records agree with the events\n"
    "  --help                this text\n"
    "The other options are described at the top of tools/matchrun.cpp.\n";

[[noreturn]] void badOption(const char* option, const char* why) {
    std::fprintf(stderr, "c9-matchrun: %s: %s\n", option, why);
    std::exit(2);
}

uint32_t number(const char* option, const char* text, uint32_t lo, uint32_t hi) {
    if (!text) badOption(option, "needs a value");
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (errno || end == text || *end || text[0] == '-' || v < lo || v > hi) {
        char why[96];
        std::snprintf(why, sizeof why, "'%s' is not a whole number from %u to %u", text, lo, hi);
        badOption(option, why);
    }
    return uint32_t(v);
}

// A comma list of --until's figure names.
std::vector<uint32_t MsSideFigures::*> untilFigures(const char* option, const char* text) {
    if (!text || !*text) badOption(option, "needs a value");
    std::vector<uint32_t MsSideFigures::*> out;
    std::string list(text);
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(at, end - at);
        const UntilFigure* f = std::find_if(std::begin(kUntilFigures), std::end(kUntilFigures),
                                            [&](const UntilFigure& u) { return name == u.name; });
        if (f == std::end(kUntilFigures)) {
            const std::string why = "'" + name + "' is not a figure (goals shots crosses clearances headers-started headers-struck corners)";
            badOption(option, why.c_str());
        }
        out.push_back(f->field);
        at = end + 1;
    }
    return out;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--matches")) o.matches = number(a, v, 1, 1000), i++;
        else if (!std::strcmp(a, "--home")) o.home = number(a, v, 0, DB_TEAMS - 1), i++;
        else if (!std::strcmp(a, "--away")) o.away = number(a, v, 0, DB_TEAMS - 1), i++;
        else if (!std::strcmp(a, "--length")) o.length = number(a, v, 0, 17), i++;
        else if (!std::strcmp(a, "--seed")) o.seed = number(a, v, 0, UINT32_MAX), i++;
        else if (!std::strcmp(a, "--fps")) {
            o.fps = number(a, v, 50, 60), i++;
            if (o.fps != 50 && o.fps != 60) badOption(a, "the match runs at 60 or 50 frames a second");
        } else if (!std::strcmp(a, "--players")) o.players = true;
        else if (!std::strcmp(a, "--trace")) o.trace = number(a, v, 1, 3600), i++;
        else if (!std::strcmp(a, "--pos")) o.positions = true;
        else if (!std::strcmp(a, "--words")) o.words = true;
        else if (!std::strcmp(a, "--shots")) o.shots = true;
        else if (!std::strcmp(a, "--passes")) o.passes = true;
        else if (!std::strcmp(a, "--from")) o.from = number(a, v, 1, UINT32_MAX), i++;
        else if (!std::strcmp(a, "--to")) o.to = number(a, v, 1, UINT32_MAX), i++;
        else if (!std::strcmp(a, "--level")) o.level = int(number(a, v, 0, 5)), i++;
        else if (!std::strcmp(a, "--referee")) o.referee = int(number(a, v, 0, MT_OFFICIAL_COUNT - 1)), i++;
        else if (!std::strcmp(a, "--camera")) o.camera = int(number(a, v, 0, 12)), i++;
        else if (!std::strcmp(a, "--person")) o.person = int(number(a, v, 0, MT_PERSONS)), i++;
        else if (!std::strcmp(a, "--injuries")) o.injuries = true;
        else if (!std::strcmp(a, "--attacks")) o.attacks = true;
        else if (!std::strcmp(a, "--carrydir")) o.carryDir = true;
        else if (!std::strcmp(a, "--plans")) o.plans = true;
        else if (!std::strcmp(a, "--shotasks")) o.shotAsks = true;
        else if (!std::strcmp(a, "--loose")) o.loose = true;
        else if (!std::strcmp(a, "--passplans")) o.passPlans = true;
        else if (!std::strcmp(a, "--passfails")) o.passFails = true;
        else if (!std::strcmp(a, "--downed")) o.downed = true;
        else if (!std::strcmp(a, "--fouls")) o.fouls = true;
        else if (!std::strcmp(a, "--phases")) o.phases = true;
        else if (!std::strcmp(a, "--restarts")) o.restarts = true;
        else if (!std::strcmp(a, "--spells")) o.spells = true;
        else if (!std::strcmp(a, "--headers")) o.headers = true;
        else if (!std::strcmp(a, "--holds")) o.holds = true;
        else if (!std::strcmp(a, "--mentality")) o.mentality = true;
        else if (!std::strcmp(a, "--marks")) o.marks = true;
        else if (!std::strcmp(a, "--saves")) o.saves = true;
        else if (!std::strcmp(a, "--finals")) o.finals = true;
        else if (!std::strcmp(a, "--ends")) o.ends = true;
        else if (!std::strcmp(a, "--flips")) o.flips = true;
        else if (!std::strcmp(a, "--keeperflips")) o.keeperFlips = true;
        else if (!std::strcmp(a, "--report")) o.report = true;
        else if (!std::strcmp(a, "--parts")) o.parts = true;
        else if (!std::strcmp(a, "--until")) o.until = untilFigures(a, v), i++;
        else if (!std::strcmp(a, "--speech")) {
            if (!v || !*v) badOption(a, "needs the data folder the speech is read from");
            o.speech = v, i++;
        } else if (!std::strcmp(a, "--wav")) {
            if (!v || !*v) badOption(a, "needs a file");
            o.wav = v, i++;
        }
        else if (!std::strcmp(a, "--picture")) {
            o.pictureFrame = number(a, v, 1, UINT32_MAX);
            if (i + 2 >= argc || !*argv[i + 2]) badOption(a, "needs a frame and a file");
            o.picture = argv[i + 2];
            i += 2;
        } else if (!std::strcmp(a, "--picture-gl")) {
            o.pictureGl = true;
        } else if (!std::strcmp(a, "--picture-fixed")) {
            o.pictureFixed = true;
        } else if (!std::strcmp(a, "--shootout")) {
            o.shootout = true;
        } else if (!std::strcmp(a, "--help")) {
            std::printf("%s", kUsage);
            std::exit(0);
        } else badOption(a, "unknown option (--help --picture --picture-gl --picture-fixed --shootout --matches --home --away --length --fps --seed --players --trace --from --to --pos --words --shots --passes --level --person --referee --camera --injuries --attacks --plans --loose --passplans --carrydir --downed --fouls --shotasks --restarts --phases --spells --headers --holds --mentality --marks --saves --finals --ends --flips --keeperflips --report --parts --until)");
    }
    if (o.home == o.away) badOption("--away", "the two teams must differ");
    return o;
}

void add(MsSideFigures& to, const MsSideFigures& s) {
    to.goals += s.goals;
    to.shots += s.shots;
    to.shotsOnTarget += s.shotsOnTarget;
    to.ownGoals += s.ownGoals;
    to.passesTried += s.passesTried;
    to.passesCompleted += s.passesCompleted;
    to.tackles += s.tackles;
    to.fouls += s.fouls;
    to.yellowCards += s.yellowCards;
    to.redCards += s.redCards;
    to.offsides += s.offsides;
    to.corners += s.corners;
    to.throwIns += s.throwIns;
    to.goalKicks += s.goalKicks;
    to.possessionFrames += s.possessionFrames;
    to.crosses += s.crosses;
    to.clearances += s.clearances;
    to.headersStruck += s.headersStruck;
    to.headersInBox += s.headersInBox;
    to.headersStarted += s.headersStarted;
    to.volleys += s.volleys;
    to.aerialReceives += s.aerialReceives;
}

// The person a trace line shows the motion of: 23 names the restart's
// kicker (255, none, as person 1).
int tracedPerson(int person) {
    if (person < MT_PERSONS) return person;
    return SetPieceKicker == 255 ? 1 : SetPieceKicker % MT_PERSONS;
}

// One trace line: frame, the period's clock ticks left (+ while it runs),
// situation and step, ball point, speed, state and touch kind, holder and
// controller (and the meet point with positions), then
// person:state.step/behaviour, and the traced person's motion.
void traceLine(uint32_t frame, bool positions, int person) {
    std::printf("t %u left %u%s sit %u.%u.%u ball %.0f,%.0f,%.0f v%d s%u k%u own %u hold %u |", frame,
                unsigned(mtRemainingTicks), mtClockRunning ? "+" : "",
                mtGetSeqState(SEQ_0_STAGE), mtGetSeqState(SEQ_1_SITUATION), mtGetSeqState(SEQ_2_STEP), mtBall->pos[0], mtBall->pos[1], mtBall->pos[2],
                mtBall->speed, mtBall->state, unsigned(mtBall->touchKind), BallOwner, BallHolder);
    if (positions) std::printf(" meet %.0f,%.0f", mtBall->meetX, mtBall->meetZ);
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        const PersonRecord* p = mtPerson(i);
        std::printf(" %u:%u.%u/%u", i, p->actionState, p->actionStep, p->behaviour);
        if (positions) std::printf("@%.0f,%.0f", p->pos[0], p->pos[2]);
    }
    if (person >= 0) {
        const PersonRecord* p = mtPerson(uint32_t(tracedPerson(person)));
        std::printf(" | person %d motion %d frame %.1f speed %d ref %d plan %u.%u react %u target %.0f,%.0f timer %u"
                    " facing %u move %u sub %u mode %u cmd %x held %x resume %u",
                    tracedPerson(person), p->motion ? int(p->motion->motionId) : -1,
                    p->motion ? double(p->motion->frame) : 0.0, p->runSpeed, p->motionSpeed, unsigned(p->plan),
                    unsigned(p->aiPlanStep), unsigned(p->aiReactTimer), double(p->targetX), double(p->targetZ),
                    unsigned(p->stateTimer), unsigned(p->facing), unsigned(p->moveDir), unsigned(p->subStep),
                    unsigned(p->walkMode), unsigned(p->commandWord), unsigned(p->heldWord), unsigned(p->resumeState));
        if (p->index == 1 || p->index == 12)
            std::printf(" | keeper %u.%u special %u holdoff %u kind %u meetkind %u meet %.0f,%.0f ref %d,%d ball %u",
                        p->actionState, p->actionStep, unsigned(p->specialMove), unsigned(p->gkHoldOff),
                        unsigned(p->gkMoveKind), unsigned(p->kickMode), double(mtBall->meetX), double(mtBall->meetZ),
                        p->stateWordA, p->stateWordB, unsigned(p->ballDist));
    }
    std::printf("\n");
}

// A line when the ball holder of open play, his plan, step or state, or his
// side's attack code change: his side-signed x, the nearest opponent and his
// reaction delay show what the plan saw. A running holder whose delay stands
// still (it waits for him to turn onto his last command) holds his plan back;
// each such wait of a second or more gets a line when it ends, and the match
// closes with their count, frames and the ground the holders gave meanwhile.
struct HoldSurvey {
    uint32_t last = 0xFFFFFFFFu;
    int waiter = 0;
    uint32_t waitFrom = 0, waitFrames = 0, react = 0;
    float waitX = 0.0f, lastX = 0.0f;
    uint32_t waits = 0, frames = 0;
    float progress = 0.0f;
};

void holdWaitEnd(HoldSurvey& v, uint32_t frame) {
    if (v.waiter && v.waitFrames >= 60) {
        std::printf("hold wait person %d frames %u..%u x %.0f -> %.0f\n", v.waiter, v.waitFrom, frame, double(v.waitX),
                    double(v.lastX));
        v.waits++;
        v.frames += v.waitFrames;
        v.progress += v.lastX - v.waitX;
    }
    v.waiter = 0;
    v.waitFrames = 0;
}

struct MentalityWatch {
    uint8_t level[2] = {255, 255};
    uint8_t codes[2][4] = {};
    uint32_t levelChanges[2] = {}, strategyChanges[2] = {};
    uint32_t atLevel[2][5] = {};
};

void followMentality(MentalityWatch& w, uint32_t frame) {
    for (int t = 0; t < 2; t++) {
        const uint8_t l = SideTacticLevel[t];
        if (w.level[t] != 255 && l != w.level[t]) {
            w.levelChanges[t]++;
            std::printf("mentality frame %u team %d level %u -> %u\n", frame, t, w.level[t], l);
        }
        w.level[t] = l;
        if (l < 5) w.atLevel[t][l]++;
        if (std::memcmp(w.codes[t], ActiveStrategyCodes[t], 4) != 0) {
            w.strategyChanges[t]++;
            const uint8_t* c = ActiveStrategyCodes[t];
            std::printf("mentality frame %u team %d strategies %u %u %u %u\n", frame, t, c[0], c[1], c[2], c[3]);
            std::memcpy(w.codes[t], c, 4);
        }
    }
}

// The keepers' save states entered: each entry (a state other than the one
// he was in a frame before) by state and by the motion he plays on entry.
struct SaveWatch {
    uint8_t state[2] = {};
    uint32_t byState[256] = {};
    uint32_t byMotion[1200] = {};
};

bool isSaveState(uint8_t s) {
    switch (s) {
    case 135: case 137: case 138: case 140: case 141: case 142: case 143: case 144: case 147: case 150: case 154:
    case 159: return true;
    default: return false;
    }
}

void followSaves(SaveWatch& w, uint32_t frame) {
    for (int k = 0; k < 2; k++) {
        const PersonRecord& p = mtPersons[k ? 12 : 1];
        if (p.actionState != w.state[k] && isSaveState(p.actionState)) {
            w.byState[p.actionState]++;
            // The save motion and the block name theirs as they enter; the
            // others are told by the motion they play.
            const bool chosen = p.actionState == 135 || p.actionState == 159;
            const unsigned m = chosen ? unsigned(keepsave::saveMotion(&p)) : p.motion ? unsigned(p.motion->motionId) : 0u;
            if (m < 1200) w.byMotion[m]++;
            std::printf("save %u keeper %d state %u motion %u ball %.0f,%.0f,%.0f speed %d at 12 y %.0f\n", frame,
                        k ? 12 : 1, unsigned(p.actionState), m, double(mtBall->predX[0]), double(mtBall->predY[0]),
                        double(mtBall->predZ[0]), mtBall->speed, double(mtBall->predY[12]));
        }
        w.state[k] = p.actionState;
    }
}

struct MarkWatch {
    uint32_t frames = 0, goalSide = 0;
};

void followMarks(MarkWatch& w) {
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    if (SideOutOfPossession[0] == SideOutOfPossession[1]) return;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        if (i == 1 || i == 12 || SideOutOfPossession[p.team & 1] == 0) continue;
        if (p.behaviour != 39 || p.aiTargetPerson < 1 || p.aiTargetPerson > 22) continue;
        const PersonRecord& t = mtPersons[p.aiTargetPerson];
        const float goalX = (p.side & 1) ? 13465.0f : -13465.0f;
        w.frames++;
        if (std::hypot(p.pos[0] - goalX, p.pos[2]) < std::hypot(t.pos[0] - goalX, t.pos[2])) w.goalSide++;
    }
}

void followHolds(HoldSurvey& v, uint32_t frame) {
    const int h = BallHolder;
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || h < 1 || h > 22) {
        v.last = 0xFFFFFFFFu;
        holdWaitEnd(v, frame);
        return;
    }
    const PersonRecord* p = mtPerson(uint32_t(h));
    const float x = p->side ? -p->pos[0] : p->pos[0];
    const bool stands = p->actionState == ACT_1_RUN && p->plan != 0 && p->aiReactTimer != 0 && p->aiReactTimer == v.react;
    v.react = p->aiReactTimer;
    if (stands && v.waiter == h) {
        v.waitFrames++;
    } else {
        holdWaitEnd(v, frame);
        if (stands) v.waiter = h, v.waitFrom = frame, v.waitX = x, v.waitFrames = 1;
    }
    v.lastX = x;
    const uint32_t key = uint32_t(h) | uint32_t(p->plan) << 8 | uint32_t(p->aiPlanStep & 0xFF) << 16 |
                         uint32_t(aiSideCode[p->side & 1] & 15) << 24 | uint32_t(p->actionState & 15) << 28;
    if (key == v.last) return;
    v.last = key;
    const int first = p->side ? 1 : 12;
    float best = 1e9f;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPerson(uint32_t(i));
        const float dx = q->pos[0] - p->pos[0], dz = q->pos[2] - p->pos[2];
        best = std::min(best, std::sqrt(dx * dx + dz * dz));
    }
    std::printf("hold t %u person %d x %.0f z %.0f plan %u.%u code %u state %u.%u opp %.0f react %u\n", frame, h,
                double(x), double(p->pos[2]), unsigned(p->plan), unsigned(p->aiPlanStep),
                unsigned(aiSideCode[p->side & 1]), unsigned(p->actionState), unsigned(p->actionStep), double(best),
                unsigned(p->aiReactTimer));
}

// The longest restart spell of the match (a situation that waits for the
// players to take their places) is kept for its phases line; a spell out of
// open play over 30 s of match frames gets a line of its own.
struct LongestSpell {
    uint32_t frames = 0, situation = 0, end = 0;
};
void longSpell(LongestSpell& longest, uint32_t phase, uint32_t from, uint32_t to, uint32_t fps) {
    if (phase == 0xFFFFFFFFu || phase / 64 != 4 || phase % 64 == 1) return;
    static constexpr uint32_t kRestarts[] = {0, 2, 3, 4, 9, 24, 26, 28};
    const bool restart = std::find(std::begin(kRestarts), std::end(kRestarts), phase % 64) != std::end(kRestarts);
    if (restart && to - from > longest.frames) longest = {to - from, phase % 64, to};
    if (to - from > 30 * fps)
        std::printf("long spell 4.%u frames %u to %u (%.1f s)\n", phase % 64, from, to, double(to - from) / fps);
}

// One line a frame of a throw-in, corner or goal kick: the situation's step
// and fade level, its clocks, the taker's state, motion and commands.
void followRestart(uint32_t frame) {
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit != 3 && sit != 4 && sit != 9) return;
    const int k = SetPieceKicker == 255 ? 1 : SetPieceKicker % MT_PERSONS;
    const PersonRecord* p = mtPerson(uint32_t(k));
    const int kind = p->motion ? motKindOfExtraMotion(p->motion->motionId) : -1;
    std::printf("r %u sit %u.%u.%u wait %u timer %u rwait %u ev %u fade %d k %d %u.%u kind %d mot %d fr %.1f/%u cb %u cmd %x held %x mark %u flags %x @%.0f,%.0f f %u kd %u",
                frame, sit, mtGetSeqState(SEQ_2_STEP), mtGetSeqState(SEQ_3_SUBSTEP), unsigned(mtStoppageWait), unsigned(mtSituationTimer),
                unsigned(RestartWaitFrames), unsigned(BallEventTimer), sysFadeIsIdle(), k, p->actionState, p->actionStep, kind,
                p->motion ? int(p->motion->motionId) : -1, p->motion ? double(p->motion->frame) : 0.0,
                p->motion ? unsigned(sysMotionLength(p->motion->motionId)) : 0u, unsigned(p->controlByte),
                unsigned(p->commandWord), unsigned(p->heldWord), unsigned(p->markTarget), unsigned(ThrowInFlags),
                double(p->pos[0]), double(p->pos[2]), unsigned(p->facing), unsigned(p->kickDir));
    if (sit == 3 && mtGetSeqState(SEQ_2_STEP) == 9) {
        float sx = 0.0f, sz = 0.0f;
        taiGetRestartSpot(&sx, &sz, k);
        std::printf(" crowd %d", taiThrowInCrowded());
        for (uint32_t i = 1; i < 23; i++) {
            const PersonRecord* c = mtPerson(i);
            if (int(i) == k) continue;
            const double dx = c->pos[0] - sx, dz = c->pos[2] - sz;
            if (dx * dx + dz * dz <= 1638400.0 || std::fabs(c->pos[2]) >= 8857.0f)
                std::printf(" in%u:%u.%u@%.0f,%.0f>%.0f,%.0f", i, c->actionState, c->actionStep, double(c->pos[0]),
                            double(c->pos[2]), double(c->targetX), double(c->targetZ));
        }
    }
    std::printf(" rs %d top %d tgt %.0f,%.0f", p->runSpeed, p->topSpeed, double(p->targetX), double(p->targetZ));
    const int q = SetPiecePartner == 255 ? 0 : SetPiecePartner % MT_PERSONS;
    if (q) std::printf(" partner %d %u.%u @%.0f,%.0f", q, mtPerson(uint32_t(q))->actionState, mtPerson(uint32_t(q))->actionStep,
                       double(mtPerson(uint32_t(q))->pos[0]), double(mtPerson(uint32_t(q))->pos[2]));
    std::printf("\n");
    static uint8_t lastStep = 0;
    const bool fresh = mtGetSeqState(SEQ_2_STEP) == 1 && lastStep != 1;
    lastStep = mtGetSeqState(SEQ_2_STEP);
    if (fresh && sit == 3) {
        std::printf("r slots");
        for (uint32_t i = 1; i < 23; i++)
            std::printf(" %u:%u/%u@%.0f,%.0f", i, unsigned(mtPerson(i)->formationPos), unsigned(mtPerson(i)->actionState),
                        double(mtPerson(i)->pos[0]), double(mtPerson(i)->pos[2]));
        std::printf("\n");
    }
}

uint32_t foulFrame;  // the frame the challenge lines are printed for
void watchChallenge(int what, int o, int v, const RefChallengeResult& r) {
    const PersonRecord* po = mtPerson(uint32_t(o) % MT_PERSONS);
    std::printf("%s %u %d->%d st %u.%u mo %d kind %u sev %u %s %d\n", what ? "record" : "judge", foulFrame, o, v,
                po->actionState, po->actionStep, po->motion ? int(po->motion->motionId) : -1, r.kind, r.severity,
                what ? "asked" : "impact", int(r.impact));
}

// Tackles starting and ending, and a pending foul's decision.
void followFouls(uint32_t frame) {
    static uint8_t state[MT_PERSONS], step[MT_PERSONS];
    static int32_t delay = REF_NO_FOUL;
    foulFrame = frame + 1;
    for (uint32_t i = 1; i < 23; i++) {
        const PersonRecord* p = mtPerson(i);
        if (p->actionState == ACT_12_TACKLE && state[i] != 12)
            std::printf("tackle %u %u->%u mo %d step %u from %u.%u%s\n", frame, i, unsigned(p->targetPerson),
                        p->motion ? int(p->motion->motionId) : -1, unsigned(p->actionStep), unsigned(state[i]),
                        unsigned(step[i]), BallHolder == 0 ? " loose" : "");
        if (p->actionState != ACT_12_TACKLE && state[i] == 12)
            std::printf("tackle-end %u %u step %u now %u\n", frame, i, unsigned(step[i]), unsigned(p->actionState));
        state[i] = p->actionState;
        step[i] = uint8_t(p->actionStep);
    }
    if (delay != REF_NO_FOUL && refFoul.delay == REF_NO_FOUL)
        std::printf("decided %u %d->%d cls %u sit %u adv %u\n", frame, int(refFoul.offender), int(refFoul.victim),
                    unsigned(refFoul.cls), mtGetSeqState(SEQ_1_SITUATION), unsigned(refAdvantage.active));
    delay = refFoul.delay;
}

// The downed-player picture of this frame; a line is printed when it
// differs from the last one printed (the stoppage timer is left out of the
// comparison so that it does not print every frame).
void followDowned(std::string& last, uint32_t frame) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, "sit %u.%u stop %u/%u/%u", mtGetSeqState(SEQ_1_SITUATION), mtGetSeqState(SEQ_2_STEP),
                          unsigned(taiStoppageState.armed), unsigned(taiStoppageState.phase),
                          unsigned(taiStoppageState.request));
    const int holder = BallHolder;
    if (holder != 0 && holder < MT_PERSONS) {
        const PersonRecord* h = mtPerson(uint32_t(holder));
        n += std::snprintf(buf + n, sizeof buf - size_t(n), " hold %d:%u.%u plan %u.%u", holder, h->actionState,
                           h->actionStep, unsigned(h->plan), unsigned(h->aiPlanStep));
    } else {
        n += std::snprintf(buf + n, sizeof buf - size_t(n), " hold -");
    }
    n += std::snprintf(buf + n, sizeof buf - size_t(n), " k%u last %u |", unsigned(mtBall->touchKind),
                       unsigned(LastToucherHistory[0]));
    bool any = false;
    for (uint32_t i = 1; i < MT_PERSONS && n < int(sizeof buf) - 24; i++) {
        const PersonRecord* p = mtPerson(i);
        if (p->actionState != ACT_70_FOULED_PLAYER && p->actionState != ACT_82_INJURY && p->actionState != ACT_84_HOLD_PLAY) continue;
        n += std::snprintf(buf + n, sizeof buf - size_t(n), " %u:%u.%u", i, p->actionState, p->actionStep);
        any = true;
    }
    const std::string now(buf);
    if (now == last) return;
    // Nothing down and nothing armed: only the first such line after a spell is shown.
    if (!any && !taiStoppageState.armed && mtGetSeqState(SEQ_1_SITUATION) == 1 && last.find("quiet") != std::string::npos) return;
    last = now;
    if (!any && !taiStoppageState.armed && mtGetSeqState(SEQ_1_SITUATION) == 1) last += " quiet";
    std::printf("downed %u clock %u timer %u %s\n", frame, unsigned(mtRemainingTicks),
                unsigned(taiStoppageState.timer), buf);
}

// One words line: frame, the seed word, the ball's point and vertical
// speed as float bits, its speed, direction and state, then the persons'
// words folded. Two builds that play alike print the same lines.
void wordsLine(uint32_t frame) {
    const MatchWords w = c9MatchWords();
    std::printf("w %u seed %08x ball %08x %08x %08x vs %08x sp %d dir %u st %u persons %08x\n", frame, w.seed, w.ball[0],
                w.ball[1], w.ball[2], w.ball[3], w.speed, unsigned(w.dir), unsigned(w.state), w.persons);
}

double percent(uint32_t part, uint32_t whole) { return whole ? 100.0 * part / whole : 0.0; }

// The sides' figures, then both sides together per match and per real
// minute over the matches the figures add up (their count and real minutes).
void printSides(const char* title, const MsSideFigures side[2], uint32_t matches, double realMinutes) {
    const uint32_t poss = side[0].possessionFrames + side[1].possessionFrames;
    std::printf("%s\n", title);
    std::printf("  %-22s %10s %10s %10s %12s\n", "", "home", "away", "a match", "a real min");
    auto row = [&](const char* name, uint32_t a, uint32_t b) {
        const double both = double(a) + double(b);
        std::printf("  %-22s %10u %10u %10.2f %12.4f\n", name, a, b, matches ? both / matches : 0.0,
                    realMinutes > 0.0 ? both / realMinutes : 0.0);
    };
    auto share = [&](const char* name, uint32_t a0, uint32_t w0, uint32_t a1, uint32_t w1) {
        std::printf("  %-22s %9.1f%% %9.1f%% %9.1f%%\n", name, percent(a0, w0), percent(a1, w1), percent(a0 + a1, w0 + w1));
    };
    auto ratio = [&](const char* name, uint32_t a0, uint32_t w0, uint32_t a1, uint32_t w1) {
        std::printf("  %-22s %10.3f %10.3f %10.3f\n", name, percent(a0, w0) / 100.0, percent(a1, w1) / 100.0,
                    percent(a0 + a1, w0 + w1) / 100.0);
    };
    row("goals", side[0].goals, side[1].goals);
    row("shots", side[0].shots, side[1].shots);
    row("shots on target", side[0].shotsOnTarget, side[1].shotsOnTarget);
    ratio("goals per on target", side[0].goals, side[0].shotsOnTarget, side[1].goals, side[1].shotsOnTarget);
    row("own goals", side[0].ownGoals, side[1].ownGoals);
    row("passes tried", side[0].passesTried, side[1].passesTried);
    row("passes completed", side[0].passesCompleted, side[1].passesCompleted);
    share("pass completion", side[0].passesCompleted, side[0].passesTried, side[1].passesCompleted, side[1].passesTried);
    row("tackles", side[0].tackles, side[1].tackles);
    row("fouls", side[0].fouls, side[1].fouls);
    row("yellow cards", side[0].yellowCards, side[1].yellowCards);
    row("red cards", side[0].redCards, side[1].redCards);
    ratio("cards per foul", side[0].yellowCards + side[0].redCards, side[0].fouls, side[1].yellowCards + side[1].redCards,
          side[1].fouls);
    row("offsides", side[0].offsides, side[1].offsides);
    row("corners", side[0].corners, side[1].corners);
    row("throw-ins", side[0].throwIns, side[1].throwIns);
    row("goal kicks", side[0].goalKicks, side[1].goalKicks);
    row("crosses", side[0].crosses, side[1].crosses);
    row("clearances", side[0].clearances, side[1].clearances);
    row("headers started", side[0].headersStarted, side[1].headersStarted);
    row("headers struck", side[0].headersStruck, side[1].headersStruck);
    row("headers in the box", side[0].headersInBox, side[1].headersInBox);
    row("volleys", side[0].volleys, side[1].volleys);
    row("aerial receives", side[0].aerialReceives, side[1].aerialReceives);
    std::printf("  %-22s %9.1f%% %9.1f%%\n", "possession", percent(side[0].possessionFrames, poss),
                percent(side[1].possessionFrames, poss));
    std::printf("  %-22s %10s %10s %10s %12.1f\n", "real minutes", "", "", "", realMinutes);
}

}  // namespace

namespace {

// The match's own counts, team by team, from its event records: each record
// as the records wrote it, and as it stands at the match's end (a goal turns
// the scorer's last touch into a shot after it was written).
struct EventCounts {
    int goals, shots, onTarget, fouls, cautions, sendingsOff;
};
struct EventWatch {
    MatchEventRecord seen[REC_EVENTS];
    int writeIndex;
    uint32_t events, rewritten;
    EventCounts written[2], final[2];
    int calledBack[2];  // shots with a foul in their frame next
};

// One record's share of the counts (sign -1 takes it back); an own goal
// counts for the other team.
void countEvent(EventCounts* c, const MatchEventRecord& e, int sign) {
    // By the event kinds and classes: goals 31 to 33 (34 an own goal), shots
    // of classes 3 to 6 and 18 to 21 (on target), fouls 37 to 42 but those
    // of class 22 and 43, cautions 38 and 39, sendings-off 37 and 38.
    const int kind = e.kind, cls = e.eventClass, team = e.team & 1;
    if (kind >= 31 && kind <= 33) c[team].goals += sign;
    if (kind == 34) c[team ^ 1].goals += sign;
    if ((cls >= 3 && cls <= 6) || (cls >= 18 && cls <= 21)) c[team].shots += sign;
    if (cls >= 18 && cls <= 21) c[team].onTarget += sign;
    if ((kind >= 37 && kind <= 42 && cls != 22) || kind == 43) c[team].fouls += sign;
    if (kind == 38 || kind == 39) c[team].cautions += sign;
    if (kind == 37 || kind == 38) c[team].sendingsOff += sign;
}

void watchEventsStart(EventWatch& w) {
    w = EventWatch{};
    for (int i = 0; i < REC_EVENTS; i++) w.seen[i] = *recGetEventRecord(i);
    w.writeIndex = recGetWriteIndex();
}

// After each frame: the records written since the last frame are new events;
// any other record that changed was rewritten in place.
void followEvents(EventWatch& w) {
    const int to = recGetWriteIndex();
    bool fresh[REC_EVENTS] = {};
    for (int i = w.writeIndex; i != to; i = (i + 1) % REC_EVENTS) fresh[i] = true;
    for (int i = 0; i < REC_EVENTS; i++) {
        const MatchEventRecord& r = *recGetEventRecord(i);
        if (fresh[i]) {
            countEvent(w.written, r, 1);
            countEvent(w.final, r, 1);
            w.events++;
            // A foul in the frame of the shot before it calls the shot back:
            // the report keeps no shot sequence of it.
            const MatchEventRecord& p = *recGetEventRecord((i + REC_EVENTS - 1) % REC_EVENTS);
            const int kind = r.kind, cls = p.eventClass;
            const bool foul = (kind >= 37 && kind <= 42 && r.eventClass != 22) || kind == 43;
            if (foul && p.stamp == r.stamp && ((cls >= 3 && cls <= 6) || (cls >= 18 && cls <= 21)))
                w.calledBack[p.team & 1]++;
        } else if (std::memcmp(&r, &w.seen[i], sizeof r)) {
            countEvent(w.final, w.seen[i], -1);
            countEvent(w.final, r, 1);
            w.rewritten++;
        }
        w.seen[i] = r;
    }
    w.writeIndex = to;
}

// One count of the match's events against the records' own: prints it and
// says whether they agree.
bool agreeing(const char* what, int events, const char* where, int records) {
    std::printf(" %s %d (%s %d%s)", what, events, where, records, events == records ? "" : " DIFFERS");
    return events == records;
}

}  // namespace

// The match records at the match's end, and whether the report's goals add up
// to the score each team record holds.
void printReport(unsigned m, const EventWatch& w) {
    const MatchStatsRecord& st = *recGetStats();
    std::printf("match %u report: %u units\n", m, unsigned(st.reportLength));
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* e = &st.report[u * 4];
        const int min = e[2] & 127;
        const char* added = (e[2] & 128) ? "+" : "";
        std::printf("  %3d%s type %2u team %u slot %2u detail %3u", min, added, unsigned(e[0]), unsigned(e[1] >> 7),
                    unsigned(e[1] & 31), unsigned(e[3]));
        if (e[0] >= 11 && e[0] <= 16) std::printf(" | %u %u %u %u", e[4], e[5], e[6], e[7]);
        if (e[0] >= 17 && e[0] <= 26)
            for (int i = 1; i <= e[3]; ++i)
                std::printf(" | role %u team %u slot %u", e[4 * i], unsigned(e[4 * i + 1] >> 7), unsigned(e[4 * i + 1] & 31));
        std::printf("\n");
    }
    // The goal entries of the report, by the team they count for (an own
    // goal for the other side), against each team record's goals.
    int entryGoals[2] = {0, 0};
    for (int u = recReportFirst(); u >= 0; u = recReportNext(u)) {
        const uint8_t* e = &st.report[u * 4];
        if (e[0] >= 12 && e[0] <= 16) entryGoals[(e[1] >> 7) ^ (e[0] == 16 ? 1 : 0)]++;
    }
    bool agree = true;
    // The end-of-match order of the result set-up: the condition blocks
    // cleared, the ratings, the comments and the tags made unique.
    recRateMatch();
    for (int t = 0; t < 2; ++t) {
        const TeamMatchRecord& r = *recGetTeamRecord(t);
        std::printf("  team %d: goals %u (report entries %d) shots %u on target %u fouls %u cautions %u sent off %u; "
                    "by the players' statistics: goals %d, own goals of the other side %d, shot sequences %d, "
                    "cards %d, sendings-off %d, fouls %d\n",
                    t, unsigned(r.goals), entryGoals[t], unsigned(r.shots), unsigned(r.shotsOnTarget), unsigned(r.fouls),
                    unsigned(r.cautions), unsigned(r.sendingsOff), recCountPlayerKind(t, 255, 0, REC_PERIOD_MATCH),
                    recCountPlayerKind(t ^ 1, 255, 7, REC_PERIOD_MATCH), recCountTeamEvents(t, 0, REC_PERIOD_MATCH),
                    recCountTeamCards(t, 0, REC_PERIOD_MATCH), recCountTeamCards(t, 0x20001, REC_PERIOD_MATCH),
                    recCountTeamFouls(t, 0, REC_PERIOD_MATCH));
        agree = agree && entryGoals[t] == int(r.goals);
        int indexed = 0;
        for (int slot = 0; slot < 32; ++slot) indexed += recStatsIndex(t, slot) >= 0 ? 1 : 0;
        if (!indexed) {
            std::printf("  no player of team %d has a statistics index\n", t);
            continue;
        }
        std::printf("  %-4s %5s %7s %7s %9s %6s %6s %6s %7s %6s\n", "slot", "goals", "assists", "passes", "completed",
                    "losses", "status", "rating", "comment", "metres");
        for (int slot = 0; slot < 32; ++slot) {
            if (recStatsIndex(t, slot) < 0) continue;
            const PlayerMatchRecord* pr = recGetPlayerRecord(t, slot);
            float metres = 0.0f;
            for (int q = 0; pr && q < 8; ++q) metres += pr->distance[q];
            std::printf("  %-4d %5d %7d %7d %9d %6d %6d %6.1f %7d %6.0f\n", slot, recCountPlayerKind(t, slot, 0, REC_PERIOD_MATCH),
                        recCountPlayerKind(t, slot, 6, REC_PERIOD_MATCH),
                        recCountPasses(t, slot, REC_PASS_TRIED, REC_PERIOD_MATCH),
                        recCountPasses(t, slot, REC_PASS_COMPLETED, REC_PERIOD_MATCH),
                        recCountPossession(t, slot, REC_POSS_LOSSES, REC_PERIOD_MATCH), int(recGetPlayerStatusByte(t, slot)),
                        recGetRating(t, slot) * 0.5, int(recGetTag(t, slot)), double(metres));
        }
    }
    // The match's events against the team records (as each event was
    // written), the report (as they stand now), and the substitutions the
    // match carried out against the players' records.
    bool events = true;
    std::printf("  events %u, %u rewritten\n", w.events, w.rewritten);
    for (int t = 0; t < 2; ++t) {
        const TeamMatchRecord& r = *recGetTeamRecord(t);
        const EventCounts& a = w.written[t];
        const EventCounts& b = w.final[t];
        std::printf("  team %d events as written:", t);
        events &= agreeing("goals", a.goals, "team record", r.goals);
        events &= agreeing("shots", a.shots, "team record", r.shots);
        events &= agreeing("on target", a.onTarget, "team record", r.shotsOnTarget);
        events &= agreeing("fouls", a.fouls, "team record", r.fouls);
        events &= agreeing("cautions", a.cautions, "team record", r.cautions);
        events &= agreeing("sent off", a.sendingsOff, "team record", r.sendingsOff);
        std::printf("\n  team %d events at the end:", t);
        events &= agreeing("goals", b.goals, "report entries", entryGoals[t]);
        std::printf(" shots %d, called back by a foul in their frame %d,", b.shots, w.calledBack[t]);
        events &= agreeing("standing", b.shots - w.calledBack[t], "report", recCountTeamEvents(t, 0, REC_PERIOD_MATCH));
        events &= agreeing("fouls", b.fouls, "report", recCountTeamFouls(t, 0, REC_PERIOD_MATCH));
        events &= agreeing("cautions", b.cautions, "report", recCountTeamCards(t, 0, REC_PERIOD_MATCH));
        events &= agreeing("sent off", b.sendingsOff, "report", recCountTeamCards(t, 0x20001, REC_PERIOD_MATCH));
        std::printf("\n");
        // Every player who came on has a record of his own: the records
        // beyond the eleven who started are the substitutions.
        int records = 0;
        for (int slot = 0; slot < 32; ++slot) records += recStatsIndex(t, slot) >= 0 ? 1 : 0;
        const int done = std::min<int>(mtSubsDone[t], MT_SUB_ENTRIES);
        std::printf("  team %d", t);
        events &= agreeing("substitutions", done, "players' records beyond the eleven", records - 11);
        for (int e = 0; e < done; ++e) {
            const SubstitutionEntry& sub = mtTeamBlock[t].subs[e];
            const int on = recGetSubOnMinute(t, sub.in), off = recGetSubOffMinute(t, sub.out);
            const bool ok = recStatsIndex(t, sub.in) >= 0 && on == sub.extra[0] && off == sub.extra[0];
            std::printf("; slot %u on %d' for slot %u off %d'%s", unsigned(sub.in), on, unsigned(sub.out), off,
                        ok ? "" : " DIFFERS");
            events &= ok;
        }
        std::printf("\n");
    }
    std::printf("  runs %d; the report's goals %s the score; the records %s the match's events\n", recReportRunCount(),
                agree ? "agree with" : "DIFFER FROM", events ? "agree with" : "DIFFER FROM");
}

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    MsSideFigures total[2] = {};
    double totalMinutes = 0.0, totalRealMinutes = 0.0, worstStill = 0.0, worstRestart = 0.0;
    uint32_t unfinished = 0, played = 0;
    static PlanSurvey allPlans;  // large: kept off the stack
    static CarryDirSurvey allCarries;
    static SpellSurvey allSpells;
    static FlipSurvey allFlips;
    static EndSurvey allEnds;
    static PassFailSurvey allPassFails;
    for (uint32_t m = 0; m < o.matches; m++) {
        if (!o.until.empty() && std::all_of(o.until.begin(), o.until.end(), [&](uint32_t MsSideFigures::*field) {
                return total[0].*field + total[1].*field > 0;
            }))
            break;
        played++;
        sysSetVideoMode(o.fps == 50 ? 1 : 0, 0);
        c9MatchStart(uint16_t(o.home), uint16_t(o.away));
        if (dbTeamRosterSize(o.home) < 11 || dbTeamRosterSize(o.away) < 11) {
            std::fprintf(stderr, "c9-matchrun: --home/--away: team %u or %u has fewer than 11 players\n", o.home, o.away);
            return 2;
        }
        if (o.referee >= 0) c9PickOfficials(o.referee);
        if (o.parts && m == 0) printPersonParts();
        // The match films with the camera type and zoom of the game options.
        camLoadOptions();
        if (o.camera >= 0) CameraTypeOption = uint8_t(o.camera);
        mtMatchLength = uint8_t(o.length);
        // The match set-up takes the computer level from the match settings
        // (byte 1); the test reset c9MatchStart goes through leaves the lowest.
        LevelSetting = o.level >= 0 ? uint8_t(o.level) : dbGetMatchSettingsRecord()[1];
        InjurySetting = o.injuries ? 1 : 0;
        refChallengeWatch = o.fouls ? watchChallenge : nullptr;
        mtSetRandomSeed(o.seed + m);
        const bool speaking = m == 0 && !o.speech.empty();
        if (speaking) {
            const std::string e = msSpeechStart(o.speech, o.wav);
            if (!e.empty()) {
                std::fprintf(stderr, "c9-matchrun: --speech: %s\n", e.c_str());
                return 1;
            }
        }
        MatchFigures f;
        msReset(f);
        f.logShots = o.shots;
        f.logPasses = o.passes;
        static PassFailWatch passFails;
        passFails = PassFailWatch{};
        passFails.log = o.passes;
        pfCurrent() = o.passFails ? &passFails : nullptr;
        if (o.passFails) f.passStarted = pfPassStarted, f.passFrame = pfPassFrame, f.passEnded = pfPassEnded;
        MatchRun run;
        // Four times a match's frames at the most: a match that gets no
        // further is reported, not waited for.
        const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
        uint32_t words = 2166136261u;
        uint32_t injuryScenes = 0, situation = mtGetSeqState(SEQ_1_SITUATION);
        Carry carry;
        LooseSpell loose;
        static PassPlanLog passPlanLog;
        passPlanLog = PassPlanLog{};
        PlayCaseBlock newestCase = mtPlayCase->history[0];
        uint8_t carryStates[MT_PERSONS] = {};
        static PlanSurvey plans;
        plans = PlanSurvey{};
        static CarryDirSurvey carries;
        carries = CarryDirSurvey{};
        plans.runsBefore = planRunsNow();
        PlayCaseBlock planCase = mtPlayCase->history[0];
        std::string downedLast;
        // Frames spent in each (sequence state, situation) pair, and how many times each pair was entered.
        static uint32_t phaseFrames[8][MT_SITUATIONS], phaseSpells[8][MT_SITUATIONS];
        std::memset(phaseFrames, 0, sizeof phaseFrames);
        std::memset(phaseSpells, 0, sizeof phaseSpells);
        uint32_t lastPhase = 0xFFFFFFFFu, phaseFrom = 0;
        LongestSpell longest;
        ShotAsk shotAsk;
        ShotAskSurvey shotAsks;
        PlayCaseBlock shotAskCase = mtPlayCase->history[0];
        static FlipSurvey flips;
        flips = FlipSurvey{};
        KeeperFlipSurvey keeperFlips;
        static SpellSurvey spells;
        HoldSurvey holds;
        MentalityWatch mentality;
        MarkWatch marks;
        static SaveWatch saves;
        saves = SaveWatch{};
        spells = SpellSurvey{};
        spells.lastToucher = LastToucherHistory[0];
        PlayCaseBlock spellCase = mtPlayCase->history[0];
        HeaderWatch headers;
        headers.tally = mtTally.count[TALLY_HEADER][0] + mtTally.count[TALLY_HEADER][1];
        headers.ball[0] = mtBall->predX[0], headers.ball[1] = mtBall->predY[0], headers.ball[2] = mtBall->predZ[0];
        static EndSurvey ends;
        ends = EndSurvey{};
        PlayCaseBlock endsCase = mtPlayCase->history[0];
        static FinalSurvey finals;
        finals = FinalSurvey{};
        finals.runsBefore = planRunsNow();
        static EventWatch events;
        watchEventsStart(events);
        ShootoutRun shootout;
        if (o.shootout) shootoutSetUp();
        while (!run.fullTime && run.frames < limit && !(o.shootout && shootoutOver())) {
            if (o.shootout) shootoutBeforeFrame(shootout);
            c9MatchFrame(run);
            if (o.shootout) shootoutAfterFrame(shootout);
            if (o.report) followEvents(events);
            if (speaking) {
                msSpeechFrame(run.frames);
                if (o.wav.empty()) hostSleepMs(1000 / 60);  // the output device plays as the match goes
            }
            if (mtGetSeqState(SEQ_1_SITUATION) != situation && mtGetSeqState(SEQ_1_SITUATION) == kInjuryScene) injuryScenes++;
            situation = mtGetSeqState(SEQ_1_SITUATION);
            msObserveFrame(f);
            if (o.attacks) followCarry(carry, run.frames, newestCase, carryStates);
            if (o.plans) followPlans(plans, run.frames, planCase);
            if (o.loose) followLoose(loose, run.frames);
            if (o.passPlans) followPassPlans(passPlanLog, run.frames);
            if (o.carryDir) followCarryDir(carries, run.frames);
            if (o.downed) followDowned(downedLast, run.frames);
            if (o.fouls) followFouls(run.frames);
            if (o.phases) {
                const uint32_t s0 = mtGetSeqState(SEQ_0_STAGE) % 8, s1 = mtGetSeqState(SEQ_1_SITUATION) % MT_SITUATIONS;
                phaseFrames[s0][s1]++;
                if (s0 * 64 + s1 != lastPhase) {
                    phaseSpells[s0][s1]++;
                    longSpell(longest, lastPhase, phaseFrom, run.frames, o.fps);
                    phaseFrom = run.frames;
                }
                lastPhase = s0 * 64 + s1;
            }
            if (o.shotAsks) followShotAsks(shotAsk, shotAsks, run.frames, shotAskCase);
            if (o.restarts) followRestart(run.frames);
            if (o.spells) followSpells(spells, run.frames, spellCase);
            if (o.headers) followHeaders(headers, run.frames);
            if (o.holds) followHolds(holds, run.frames);
            if (o.mentality) followMentality(mentality, run.frames);
            if (o.marks) followMarks(marks);
            if (o.saves) followSaves(saves, run.frames);
            if (o.finals) followFinals(finals);
            if (o.ends) followEnds(ends, endsCase, run.frames);
            if (o.flips) followFlips(flips, run.frames);
            if (o.keeperFlips) followKeeperFlips(keeperFlips, run.frames);
            if (m == 0 && o.pictureFrame && run.frames == o.pictureFrame) {
                std::string e = mpOpen(o.pictureGl);
                if (e.empty()) e = pictureOfMatch(o.picture, o.pictureFixed);
                mpClose();
                if (!e.empty()) {
                    std::fprintf(stderr, "c9-matchrun: --picture: %s\n", e.c_str());
                    return 1;
                }
                float eye[3], at[3];
                sysViewGetEye(eye);
                sysViewGetTarget(at);
                if (o.pictureFixed) {
                    const float stand[3] = {0.0f, -3584.0f, 16640.0f};
                    for (int a = 0; a < 3; a++) {
                        eye[a] = stand[a];
                        at[a] = 0.0f;
                    }
                }
                std::printf("picture of frame %u: %s (camera mode %u type %u, eye %.0f %.0f %.0f, look-at %.0f %.0f %.0f, "
                            "projection %.0f)\n",
                            o.pictureFrame, o.picture.c_str(), unsigned(CameraModeByte), unsigned(CameraTypeOption),
                            eye[0], eye[1], eye[2], at[0], at[1], at[2],
                            o.pictureFixed ? MP_VIEW_HALF_WIDTH : sysViewGetScreenDist());
            }
            words = c9FoldMatchWords(words, c9MatchWords());
            if ((o.trace && run.frames % (o.trace * o.fps) == 0) || (run.frames >= o.from && run.frames <= o.to))
                o.words ? wordsLine(run.frames) : traceLine(run.frames, o.positions, o.person);
        }
        if (speaking) {
            const std::string e = msSpeechFinish();
            if (!e.empty()) std::fprintf(stderr, "c9-matchrun: --wav: %s\n", e.c_str());
        }
        if (o.shootout) {
            std::printf("shoot-out %u/%u seed %u: %d-%d, %u kicks, %u frames%s\n", m + 1, o.matches, o.seed + m,
                        int(recGetShootoutScore(0)), int(recGetShootoutScore(1)), shootout.kicks, run.frames,
                        shootoutOver() ? "" : ", NOT FINISHED");
            if (!shootoutOver()) unfinished++;
            continue;
        }
        const double minutes = msClockMinutes(f, recGetPeriodTicks(0));
        totalMinutes += minutes;
        totalRealMinutes += msRealMinutes(f);
        if (!run.fullTime) unfinished++;
        int who = 0;
        uint32_t stillEnd = 0;
        const double still = msLongestOutfieldStill(f, &who, &stillEnd);
        if (still > worstStill) worstStill = still;
        if (double(f.longestRestart) / o.fps > worstRestart) worstRestart = double(f.longestRestart) / o.fps;
        int offWho = 0;
        const double off = msLongestOffPitch(f, &offWho);
        add(total[0], f.side[0]);
        add(total[1], f.side[1]);
        std::printf("match %u/%u seed %u: %u-%u, %u frames, %.1f clock minutes%s, longest still %.1f s (person %d, to frame %u), "
                    "longest throw-in %.1f s, longest dead ball %.1f s (to frame %u), longest off pitch %.1f s (person %d), "
                    "longest black restart %.2f s (to frame %u), longest restart %.1f s (situation %u, to frame %u), referee %u\n",
                    m + 1, o.matches, o.seed + m, f.side[0].goals, f.side[1].goals, f.frames, minutes,
                    run.fullTime ? "" : ", NOT FINISHED", still, who, stillEnd, double(f.longestThrowIn) / o.fps,
                    double(f.longestDeadBall) / o.fps, f.deadBallEnd, off, offWho, double(f.longestHidden) / o.fps,
                    f.hiddenEnd, double(f.longestRestart) / o.fps, unsigned(f.restartSituation), f.restartEnd,
                    unsigned(mtSetupOfficials[0]));
        if (o.loose)
            std::printf("match %u loose spells %u frames %u by length <30 %u <60 %u <120 %u <240 %u <480 %u more %u\n",
                        m + 1, loose.spells, loose.frames, loose.hist[0], loose.hist[1], loose.hist[2], loose.hist[3],
                        loose.hist[4], loose.hist[5]);
        if (o.loose)
            std::printf("match %u loose long %u ball stopped %u flight %u (low %u) rolling %u; nearest <128 %u <256 %u "
                        "<512 %u <1024 %u more %u\n",
                        m + 1, loose.longFrames, loose.byState[0], loose.byState[1], loose.lowFlight, loose.byState[2],
                        loose.byNear[0], loose.byNear[1], loose.byNear[2], loose.byNear[3], loose.byNear[4]);
        if (o.loose) {
            std::printf("match %u loose close low states", m + 1);
            for (int k = 0; k < 256; k++)
                if (loose.closeLowState[k]) std::printf(" %d:%u", k, loose.closeLowState[k]);
            std::printf("\n");
            std::printf("match %u loose slow low: nearest <128 %u <256 %u <512 %u <1024 %u more %u; mid closing %u of %u, states",
                        m + 1, loose.slowNear[0], loose.slowNear[1], loose.slowNear[2], loose.slowNear[3],
                        loose.slowNear[4], loose.slowMidClosing, loose.slowMidSides);
            for (int k = 0; k < 256; k++)
                if (loose.slowMidState[k]) std::printf(" %d:%u/%u", k, loose.slowMidState[k], loose.slowMidClose[k]);
            std::printf("\n");
        }
        if (o.words) std::printf("match %u words %08x over %u frames\n", m + 1, words, run.frames);
        if (o.phases) {
            longSpell(longest, lastPhase, phaseFrom, run.frames, o.fps);
            std::printf("match %u phases (state.situation frames/spells):", m + 1);
            for (uint32_t a = 0; a < 8; a++)
                for (uint32_t b = 0; b < MT_SITUATIONS; b++)
                    if (phaseFrames[a][b]) std::printf(" %u.%u %u/%u", a, b, phaseFrames[a][b], phaseSpells[a][b]);
            std::printf("; longest restart 4.%u %.1f s (to frame %u)\n", longest.situation, double(longest.frames) / o.fps,
                        longest.end);
        }
        std::printf("match %u substitutions %u %u, injury scenes %u\n", m + 1, unsigned(mtSubsDone[0]),
                    unsigned(mtSubsDone[1]), injuryScenes);
        std::fflush(stdout);
        char title[64];
        std::snprintf(title, sizeof title, "match %u figures", m + 1);
        printSides(title, f.side, 1, msRealMinutes(f));
        if (o.plans) {
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printPlans(title, plans);
            addPlans(allPlans, plans);
        }
        if (o.headers) std::printf("match %u headers started %u struck %u\n", m + 1, headers.started, headers.struckCount);
        if (o.passFails) {
            std::snprintf(title, sizeof title, "match %u", m + 1);
            pfPrint(title, passFails.s);
            pfAdd(allPassFails, passFails.s);
        }
        if (o.shotAsks) {
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printShotAsks(title, shotAsks);
        }
        if (o.saves) {
            std::printf("match %u saves states", m + 1);
            for (int k = 0; k < 256; k++)
                if (saves.byState[k]) std::printf(" %d:%u", k, saves.byState[k]);
            std::printf("; motions");
            for (int k = 0; k < 1200; k++)
                if (saves.byMotion[k]) std::printf(" %d:%u", k, saves.byMotion[k]);
            std::printf("\n");
        }
        if (o.marks)
            std::printf("match %u markers %u frames goal-side %u\n", m + 1, marks.frames, marks.goalSide);
        if (o.mentality) {
            for (int t = 0; t < 2; t++) {
                const uint32_t* a = mentality.atLevel[t];
                std::printf("match %u team %d level changes %u strategy changes %u frames at levels %u %u %u %u %u\n", m + 1, t,
                            mentality.levelChanges[t], mentality.strategyChanges[t], a[0], a[1], a[2], a[3], a[4]);
            }
        }
        if (o.holds) {
            holdWaitEnd(holds, run.frames);
            std::printf("match %u holder waits (reaction delay standing 1 s or more): %u, frames %u, ground %.0f\n", m + 1,
                        holds.waits, holds.frames, double(holds.progress));
        }
        if (o.spells) {
            spellsFlush(spells);
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printSpells(title, spells);
            addSpells(allSpells, spells);
        }
        if (o.finals) {
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printFinals(title, finals);
        }
        if (o.ends) {
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printEnds(title, ends);
            addEnds(allEnds, ends);
        }
        if (o.flips) {
            addFlips(allFlips, flips, run.frames + 1);
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printFlips(title, flips);
        }
        if (o.keeperFlips) {
            keeperFlipEnd(keeperFlips, keeperFlips.keeper[0], 1);
            keeperFlipEnd(keeperFlips, keeperFlips.keeper[1], 12);
            std::printf("match %u keeper flips: spells %u switches %u\n", m + 1, keeperFlips.spells,
                        keeperFlips.switches);
        }
        if (o.carryDir) {
            std::snprintf(title, sizeof title, "match %u", m + 1);
            printCarryDir(title, carries);
            addCarryDir(allCarries, carries);
        }
        if (o.report) printReport(m + 1, events);
        if (o.players) {
            std::printf("  %-8s %12s %14s\n", "person", "distance m", "longest still");
            for (int i = 1; i <= 22; i++)
                std::printf("  %-8d %12.0f %12.1f s\n", i, f.person[i].distance / MT_UNITS_PER_METRE,
                            double(f.person[i].longestStill) / f.fps);
        }
    }
    printSides("all matches", total, played, totalRealMinutes);
    if (o.plans) printPlans("all matches", allPlans);
    if (o.carryDir) printCarryDir("all matches", allCarries);
    if (o.spells) printSpells("all matches", allSpells);
    if (o.flips) printFlips("all matches", allFlips);
    if (o.ends) printEnds("all matches", allEnds);
    if (o.passFails) pfPrint("all matches", allPassFails);
    std::printf("  %u matches, %.1f clock minutes, %u unfinished, longest outfield still %.1f s, longest restart %.1f s\n",
                played, totalMinutes, unfinished, worstStill, worstRestart);
    sysSetVideoMode(0, 0);
    return unfinished ? 1 : 0;
}
