// The player AI's starters the carry and switch plans let act first, until
// they are built: the shot starter (plan 13), the attacking pass starter and
// the hold-up test of the switch plan. Each answers 1 when it took over.
#pragma once

int aiTryShotChain(int person);
int aiTryForwardPass(int person);
int aiTryWingRun(int person);

// Test hooks: what each least starter answers.
struct StarterAnswers {
    int shot, forwardPass, wingRun;
};
extern StarterAnswers aiInterimStarters;
