// The conceding side after a goal (celebration codes 106 to 128): the
// players of the team that conceded (the scorer's own team after an own
// goal) stop, kneel, hold their heads, walk off, argue and console each
// other; their goalkeeper reacts on his own and fetches the ball from the
// net. A reaction kind 0..65 is kept in the actor's role.
#pragma once
#include <cstdint>

struct SceneContext;
struct PersonRecord;

constexpr uint8_t CONCEDE_NONE = 255;  // no reaction kind chosen

// The first choice (at celebration step 0) and its tests.
void scrConcedeStart(SceneContext* c);
int scrConcedeSpeedClass(const SceneContext* c);  // 0 running, 1 standing, 2 walking
int scrConcedeDespair(const SceneContext* c);
int scrInGoal(const SceneContext* c);
void scrConcedeWanderTarget(SceneContext* c);
int scrConcedeConsole(SceneContext* c);
void scrConcedePairPlace(SceneContext* partner, const SceneContext* c, int role);
void scrConcedeRunning(SceneContext* c);
void scrConcedeStanding(SceneContext* c);
void scrConcedeWalking(SceneContext* c);
void scrConcedeOwnGoal(SceneContext* c);

// The reaction kinds: the first step of a kind, and the step handlers.
void scrConcedeFirstStep(SceneContext* c);
int scrConcedeFirstStepOf(int kind);  // -1: the step stays
int scrConcedeKindMotion(int kind);   // the one-motion kinds' motion, -1 none

// The choosers.
void scrConcedeOther(SceneContext* c);
void scrConcedeNextReaction(SceneContext* c);
void scrConcedeSpotTarget(SceneContext* c, int spot);
void scrConcedeFaceOpponent(SceneContext* c, int other);

// Step handlers 106 to 128 by code; null for codes without one.
using ConcedeStepFn = void (*)(SceneContext*);
ConcedeStepFn scrConcedeStepHandler(int code);

// The person's consoling partner (a person index, 0 none).
uint32_t& scrConcedePartner(PersonRecord* p);

// Neighbouring bytes and tests the conceding side reads (interim until their
// owners build them).
extern uint8_t MatchLateGoalFlag;    // the goal came late in the match
extern uint8_t MatchLeavePitchFlag;  // the players leave the pitch after this goal
