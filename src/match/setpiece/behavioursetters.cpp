#include "match/setpiece/behavioursetters.h"

#include "match/core/person.h"
#include "match/core/proximity.h"

void aiSetBehaviourStep(int person, int behaviour, int step) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->behaviour = uint8_t(behaviour);
    p->behaviourSub = uint8_t(step);
    mtPersonSetFlagBit(p->index, 0, 1);
}

void aiSetBehaviour(int person, int behaviour) { aiSetBehaviourStep(person, behaviour, 0); }

void aiChangeBehaviour(int person, int behaviour) {
    if (mtPerson(uint32_t(person))->behaviour != uint8_t(behaviour)) aiSetBehaviour(person, behaviour);
}

float mtLerp10(float a, float b, int t) {
    if (t <= 0) return a;
    if (t >= 10) return b;
    return (float(10 - t) * a + float(t) * b) * 0.1f;
}

int32_t mtLerp100(int32_t a, int32_t b, int32_t t) {
    if (t <= 0) return a;
    if (t >= 100) return b;
    return int32_t((float(100 - t) * float(a) + float(t) * float(b)) * 0.01f);
}

float mtStepToward(float target, float current, float step) {
    const float gap = current - target;
    if (float(int32_t(gap < 0.0f ? -gap : gap)) < step) return target;
    return target >= current ? current + step : current - step;
}
