// The opposing side's last line: the x of its rearmost outfield person, the
// one nearest the goal it defends.
#include "match/control/motion/defenceline.h"

#include "match/core/person.h"

float plOppDefenceLineX(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int group = 1 - (p->side & 1);
    const float sign = p->side ? -1.0f : 1.0f;
    float line = -sign * 13465.0f;
    for (int i = mtGroupFirstPerson(group) + 1; i < mtGroupFirstPerson(group) + 11; ++i)
        if (sign * mtPersons[i].pos[0] > sign * line) line = mtPersons[i].pos[0];
    return line;
}
