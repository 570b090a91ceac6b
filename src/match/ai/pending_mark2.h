// Answers of the behaviour choosers and the records step that the pickers
// and the mark point ask before their owners' code lands.
#pragma once

// True when the person's behaviour b should end now.
bool aiBehaviourShouldEnd(int person, int behaviour);
// True when the person's behaviour keeps its partner from leaving.
bool recBlocksPartner(int person);
// True when the person has the free space a forward run (behaviour 19) needs.
bool aiFreeSpaceEligible(int person);
