// Formation codes for scenes that place players without playing a kick-off.
// A match fills FormationPairTable at each kick-off; before that every code
// is 0, and code 0 puts each outfield player's formation place in the far
// corner (-13337, -8601). A scene holds one of these to give its players
// places on the pitch; the codes before it come back when it ends, so no
// later test in the process inherits them.
#pragma once
#include <cstdint>
#include <cstring>

#include "match/core/person.h"
#include "match/teamai/formplace.h"

class FormationCodes {
public:
    FormationCodes() { std::memcpy(saved_, FormationPairTable, sizeof saved_); }
    ~FormationCodes() { std::memcpy(FormationPairTable, saved_, sizeof saved_); }
    FormationCodes(const FormationCodes&) = delete;
    FormationCodes& operator=(const FormationCodes&) = delete;

    // Both teams lined up in formation f (0 the 4-4-2): outfield slot i takes
    // the grid codes of line-up place i + 1.
    static void lineUp(int f) {
        const FormationRecord& r = kFormations[f % TAI_FORMATIONS];
        for (int team = 0; team < 2; team++)
            for (int i = 0; i < 10; i++) {
                FormationPairTable[team][i] = r.rowA[i + 1];
                FormationPairTable[team][10 + i] = r.rowB[i + 1];
            }
    }
    // One person's x and z grid codes.
    static void place(int person, uint8_t a, uint8_t b) {
        const PersonRecord& p = mtPersons[person];
        const int slot = (int(p.index) - 2 + 11) % 11 % 10;
        FormationPairTable[p.team & 1][slot] = a;
        FormationPairTable[p.team & 1][10 + slot] = b;
    }

private:
    uint8_t saved_[2][20];
};
