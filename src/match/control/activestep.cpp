// Movement step of a side's active person.
//
// The team AI runs it for the first and second active person of each side
// before their behaviour, and for the active keeper when his decision hands
// him no behaviour at all. The outfield players a pad steers never reach the
// behaviour dispatch (the pad's control kind writes their words), so the one
// person it ever moves by a pad is the keeper: his control kind is always
// the keeper's, and without this step a pad keeper who is his side's first
// man would never read his pad. For everyone else the words it writes are
// cleared by the behaviour dispatch before the behaviour decides.
#include "match/control/activestep.h"

#include "match/control/padcommand.h"

void plActivePersonStep(int person, int /*mode*/) {
    // His own pad slot names the pad; a computer-run person's slot is 8 and
    // the pad copy leaves him alone.
    taiApplyOwnPad(person);
}
