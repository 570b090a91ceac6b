// Least body: no holder passes the back-line test, so the plans keep their
// hold-up rules to the side's two back-line persons near the centre.
//
// Only its callers say what the test means: answering 0 keeps the pass
// plan's hold-up (the step-16 pass, the flight to plan 12 when pressed with
// the receiver behind the aim) to those two back-line persons, and a
// keep-ball holder without a receiver goes to plan 12 only when it answers.
// Plan 12 is the escape from pressure near the own goal. Answering nonzero
// for everyone turned the hold-up on in every part of the pitch: a holder in
// midfield or in the attacked third fled to plan 12, whose pass along his
// facing handed him back to the pass plan, which fled again (about 70 such
// round trips a match). No routine of the match core names a back-line test
// of a person; none of its proximity and side services answers "this holder
// belongs to the back line" either.
#include "match/control/pending_plan12.h"

int mtInterimBackLineAnswer = 0;

int mtBackLineTest(int) { return mtInterimBackLineAnswer; }
