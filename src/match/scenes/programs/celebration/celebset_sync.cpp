// The scorer's step while a group routine is performed (celebrations 7, 9,
// 10 and 8): his routine motion holds in a loop while the next team-mate is
// on his way, the place-holders' motions hold in theirs, and all are
// released into their final sections together; the step drives the other
// performers' motion frames directly.
#include <algorithm>

#include "match/scenes/framework/movegaits.h"
#include "match/core/reads.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/framerate.h"

using namespace celeb2;

namespace {

// A value of groupPhase beyond the working phases 1 to 4. In it the step stops taking in new
// performers and brings the present ones to their endings.
constexpr uint32_t kReleased = 255;
// The scorer's routine motion and the solo endings that replace it.
constexpr int kRoutineMotion = 1434, kTrioSoloEnd = 1438, kQuartetSoloEnd = 1435;

// The performers of one frame: the scorer and the first three queued.
struct Troupe {
    PersonRecord* s;
    PersonRecord* m[3];  // null for an empty queue entry
    // R and P refer to the scorer's waitCount and the shared groupPhase, so writing them here
    // changes the stored values. R above 0 keeps the loops going; q is a copy of the queue length.
    uint16_t& R;
    uint32_t& P;
    int q;
};

// Built anew each frame, since the queue may change between frames. Entry 0 in joinList means
// empty.
Troupe troupe(SceneContext* c) {
    Troupe t{c->person, {nullptr, nullptr, nullptr}, c->person->waitCount, fw().groupPhase, fw().joinCount};
    for (int k = 0; k < 3; k++)
        if (fw().joinList[k]) t.m[k] = scrGetContext(fw().joinList[k])->person;
    return t;
}

bool at(const PersonRecord* p, float f) { return p && atFrame(p, f); }
bool past(const PersonRecord* p, float f) { return p && mtMotionFrameOf(p) >= f; }
// An absent performer reads as frame 0, and `at` and `past` are false for him, so the phase code
// can name places that are still empty.
float frame(const PersonRecord* p) { return p ? mtMotionFrameOf(p) : 0.0f; }
void to(PersonRecord* p, float f, int blend = 0) {
    if (p) jumpTo(p, f, blend);
}
// The member reaches his place within a second.
bool nearPlace(const PersonRecord* p) {
    return p && scrGetContext(p->index)->actor->work104 < scrFramesPerSecond();
}
void lower(uint16_t& r) {
    // The count is unsigned; without the test 0 would wrap to 65535 and the loop would go on.
    if (r > 0) r--;
}

// Celebration 7's routine (step 40): the final sections of the scorer and
// the first member, and the frame of the member's motion up to which the
// released scorer keeps looping for him.
constexpr float k7FinalS = 520, k7FinalM1 = 306, k7LoopUntilM1 = 392;
// Celebration 10's (step 58): the final sections of the scorer and the
// first two members.
constexpr float k10FinalS = 596, k10FinalM1 = 388, k10FinalM2 = 316;
// Frames of the routines of celebrations 9 (step 48) and 8 (step 75).
struct TrioFrames {
    float call;  // less slotLead[0]
    // At hold1 the scorer jumps back to loop1 while R is above 0. rel1 is one frame later, so he
    // reaches it only when nobody is being waited for.
    float hold1, loop1, rel1;
    float section, sectionBlendBelow;
    float hold, loop, hold2;
    // Each member's loop runs from his loop frame to his watch frame, 60 frames, the same length
    // as the scorer's from loop to hold2.
    float m1loop, m1watch, m2loop, m2watch;
    float finS, finM1, finM2;
    float relS, relM1, relM2;
    float waitM1;
};
// The performers keep fixed distances: the scorer is 140 frames ahead of the first member (296 and
// 156, 356 and 216, 510 and 370) and 180 ahead of the second (296 and 116, 510 and 330). Change
// one number and its partners must move too, or the motions drift apart.
constexpr TrioFrames k48 = {122, 181, 122, 182, 184, 122, 355, 296, 356, 156, 216,
                            116, 176, 510, 370, 330, 356, 216, 176, 215};
// Here the distances are 144 and 220: 280 against 136 and 60, 404 against 260 and 184.
constexpr TrioFrames k75 = {104, 141, 104, 142, 144, 104, 339, 280, 340, 136, 196,
                            60,  120, 404, 260, 184, 340, 196, 120, 195};

// The member is held at his loop frame, or keeps the scorer waiting.
void holdOrWait(PersonRecord* m, float loopFrame, uint16_t& R) {
    // With R set to 2, the caller's `lower` still leaves 1, so the scorer goes round again until
    // this member has reached his loop. An absent member has the same effect.
    if (past(m, loopFrame)) to(m, loopFrame, 10);
    else R = 2;
}

// The phase is one more than the number of members who have joined. Each working phase loops those
// present while the next man is near, and otherwise jumps them to their final sections.
void trioStep(SceneContext* c, const TrioFrames& F) {
    Troupe t = troupe(c);
    PersonRecord* s = t.s;
    PersonRecord* M1 = t.m[0];
    PersonRecord* M2 = t.m[1];
    PersonRecord* M3 = t.m[2];
    const SceneWorkRecord& w = fw();
    switch (t.P) {
    case 1:
        // The call comes early by the first member's lead: with a lead of 20, celebration 9 calls
        // at frame 102 rather than 122.
        if (t.R == 0 && at(s, F.call - w.slotLead[0])) {
            t.R = 1;
            c->actor->stepArg2 = 1;
        } else if (t.R > 0 && at(s, F.hold1)) {
            to(s, F.loop1);
            lower(t.R);
            // `lower` followed by this increment keeps R at 1 while the next man is under a second
            // away. If he is not, R drops to 0 and the scorer plays one last round before rel1.
            if (t.q > 0 && nearPlace(M1)) t.R++;
        } else if (t.R == 0 && at(s, F.rel1)) {
            t.P = kReleased;
            startMotion(s, kTrioSoloEnd, 0.0f, 0);
        }
        break;
    case 2:
        // The scorer joins the two-man section when the member's motion reaches frame 2, with a
        // longer blend if he is still before sectionBlendBelow.
        if (at(M1, 2.0f)) to(s, F.section, frame(s) < F.sectionBlendBelow ? 16 : 10);
        if (at(M1, w.slotLead[0])) t.R = 1;
        if (t.R > 0 && at(s, F.hold)) {
            to(s, F.loop);
            holdOrWait(M1, F.m1loop, t.R);
            lower(t.R);
            if (t.q > 1 && nearPlace(M2)) t.R++;
        }
        // The release waits for the first member's watch frame, so both leave the loop at matching
        // points.
        if (t.R == 0 && at(M1, F.m1watch)) {
            to(s, F.finS, 10);
            to(M1, F.finM1, 10);
            t.P = kReleased;
            return;
        }
        if (t.R > 0 && at(s, F.hold2)) to(s, F.loop);
        if (at(M1, F.m1watch)) to(M1, F.m1loop);
        break;
    case 3:
        if (at(M2, w.slotLead[1])) t.R = 1;
        if (t.R > 0 && at(s, F.hold)) {
            to(s, F.loop);
            holdOrWait(M1, F.m1loop, t.R);
            holdOrWait(M2, F.m2loop, t.R);
            lower(t.R);
            if (t.q > 2 && nearPlace(M3)) t.R++;
        }
        if (t.R == 0 && at(M2, F.m2watch)) {
            to(s, F.finS, 10);
            to(M1, F.finM1, 10);
            to(M2, F.finM2, 10);
            t.P = kReleased;
            return;
        }
        if (t.R > 0 && at(s, F.hold2)) to(s, F.loop);
        if (at(M1, F.m1watch)) to(M1, F.m1loop);
        if (at(M2, F.m2watch)) to(M2, F.m2loop);
        break;
    case 4:
        // Worked out afresh each frame: all are released in the first frame in which the three
        // loopers are inside their loops and the third member has reached his lead.
        t.R = past(s, F.loop) && past(M1, F.m1loop) && past(M2, F.m2loop) && past(M3, w.slotLead[2]) ? 0 : 1;
        if (t.R == 0) {
            to(s, F.relS, 10);
            to(M1, F.relM1, 10);
            to(M2, F.relM2, 10);
            t.P = kReleased;
        } else if (at(s, F.hold)) {
            to(s, F.loop);
            holdOrWait(M1, F.m1loop, t.R);
            holdOrWait(M2, F.m2loop, t.R);
            lower(t.R);
        }
        break;
    case kReleased:
        if (t.q == 0) {
            // The solo ending replaces the routine motion once: on the ending
            // itself the frame would start it again for ever.
            if (plays(s, kRoutineMotion) && at(s, F.rel1)) startMotion(s, kTrioSoloEnd, 0.0f, 0);
        } else if (t.q == 1 || t.q == 2) {
            // The second member has not reached his loop yet, so the first, one frame short of his
            // watch frame, and the scorer are sent round once more.
            if (t.q == 2 && M2 && frame(M2) < F.m2loop && at(M1, F.waitM1)) {
                to(s, F.loop);
                to(M1, F.m1loop);
            } else if (M1 && frame(M1) <= F.m1loop && at(s, F.hold)) {
                to(s, F.loop);
            } else if (at(s, F.hold2)) {
                if (t.q == 2) to(M2, F.finM2, 10);
                to(M1, F.finM1, 10);
                to(s, F.finS, 10);
            }
        }
        break;
    default:
        break;
    }
}

// Called after the frame's jumps, so a performer who was just sent back into a loop does not count
// as finished.
void routineEnd(SceneContext* c) {
    PersonRecord* s = c->person;
    if (!mtMotionOver(s)) return;
    followOn(s);
    scrCelebrationFinish(c);
}

}  // namespace

// Celebration 7: places 1 and 2.
void scrCelebStep40(SceneContext* c) {
    // The motion is advanced before any test, so the comparisons see this frame's position.
    scrMotionAdvance(c);
    Troupe t = troupe(c);
    PersonRecord* s = t.s;
    PersonRecord* M1 = t.m[0];
    PersonRecord* M2 = t.m[1];
    const SceneWorkRecord& w = fw();
    switch (t.P) {
    case 1:
        if (t.R == 0 && at(s, 81.0f)) {
            t.R = 1;
            c->actor->stepArg2 = 1;
        } else if (t.R > 0 && at(s, 121.0f)) {
            to(s, 82.0f);
            lower(t.R);
            if (t.q > 0 && nearPlace(M1)) t.R++;
        } else if (t.R == 0 && at(s, 122.0f)) {
            // The solo ending lies inside the same motion here, at frame 520, where celebrations
            // 8, 9 and 10 start a separate one.
            to(s, k7FinalS, 10);
            t.P = kReleased;
        }
        break;
    case 2:
        if (at(M1, 0.0f)) to(s, 122.0f, 10);
        if (at(M1, w.slotLead[0])) t.R = 1;
        if (t.R > 0 && at(s, 211.0f)) {
            to(s, 182.0f);
            holdOrWait(M1, 60.0f, t.R);
            lower(t.R);
            if (t.q > 1 && nearPlace(M2)) t.R++;
        }
        if (t.R == 0 && at(M1, 90.0f)) {
            // The first member goes to his final section at once, but the scorer returns to his
            // loop: in the released phase he repeats 182 to 212 until the member has passed 392,
            // then jumps to 520.
            to(s, 182.0f, 10);
            to(M1, k7FinalM1, 10);
            t.P = kReleased;
            break;
        }
        if (t.R > 0 && at(s, 212.0f)) to(s, 182.0f);
        if (at(M1, 90.0f)) to(M1, 60.0f);
        break;
    case 3:
        // The second member is the last in this celebration, so reaching his lead is enough to
        // release everyone.
        t.R = past(s, 182.0f) && past(M1, 60.0f) && past(M2, w.slotLead[1]) ? 0 : 1;
        if (t.R == 0) {
            to(s, 212.0f, 10);
            to(M1, 90.0f, 10);
            t.P = kReleased;
        } else if (at(s, 211.0f)) {
            to(s, 182.0f);
            if (past(M1, 60.0f)) {
                to(M1, 60.0f, 10);
                lower(t.R);
            } else {
                t.R = 1;
            }
        }
        break;
    case kReleased:
        if (t.q > 0) {
            if (at(M1, 89.0f)) {
                to(s, 182.0f, 10);
                to(M1, k7FinalM1, 10);
            } else if (at(s, 212.0f)) {
                to(s, frame(M1) <= k7LoopUntilM1 ? 182.0f : k7FinalS);
            }
        } else if (at(s, 122.0f)) {
            to(s, k7FinalS, 10);
        }
        break;
    default:
        break;
    }
    routineEnd(c);
}

// Celebration 9: places 1 to 3.
void scrCelebStep48(SceneContext* c) {
    scrMotionAdvance(c);
    trioStep(c, k48);
    routineEnd(c);
}

// Celebration 8: the frames of its own routine.
void scrCelebStep75(SceneContext* c) {
    scrMotionAdvance(c);
    trioStep(c, k75);
    routineEnd(c);
}

// Celebration 10: places 1 to 3, the third member's release aligned on him.
void scrCelebStep58(SceneContext* c) {
    scrMotionAdvance(c);
    Troupe t = troupe(c);
    PersonRecord* s = t.s;
    PersonRecord* M1 = t.m[0];
    PersonRecord* M2 = t.m[1];
    PersonRecord* M3 = t.m[2];
    const SceneWorkRecord& w = fw();
    switch (t.P) {
    case 1:
        if (t.R == 0 && at(s, w.slotTime[0] - w.slotLead[0])) {
            t.R = 1;
        } else if (t.R > 0 && at(s, 219.0f)) {
            lower(t.R);
            // The scorer goes back only if the member is near. Otherwise he runs straight on to
            // frame 220 and his solo ending, without another round.
            if (t.q > 0 && nearPlace(M1)) {
                to(s, 132.0f);
                t.R++;
            }
        } else if (t.R == 0 && at(s, 220.0f)) {
            t.P = kReleased;
            startMotion(s, kQuartetSoloEnd, 0.0f, 0);
        }
        break;
    case 2:
        if (t.R == 0) {
            if (at(M1, 2.0f)) {
                // Lines the scorer up so that he is at 248 when the member reaches his lead. With
                // a lead of 30 he jumps to 220 at the member's frame 2, and 28 frames later they
                // are at 248 and 30.
                to(s, 248.0f - w.slotLead[0] + 2.0f, 8);
                t.R = 1;
            } else if (at(s, w.slotTime[1] - w.slotLead[1])) {
                t.R = 1;
            }
        } else if (at(s, 403.0f)) {
            lower(t.R);
            if (t.q > 1 && nearPlace(M2)) t.R++;
            if (t.R == 0) {
                to(s, k10FinalS, 10);
                to(M1, k10FinalM1, 10);
                t.P = kReleased;
                break;
            }
            to(s, 348.0f);
            if (past(M1, 140.0f)) to(M1, 140.0f, 10);
        }
        break;
    case 3:
        if (frame(s) < 348.0f && at(M2, 123.0f)) to(M2, 68.0f);
        if (t.R == 0) {
            // One frame before the loop the members are set to 139 and 67, so the three enter it
            // together at 348, 140 and 68. Those distances, 208 and 280, also hold for the final
            // sections.
            if (at(s, 347.0f)) {
                to(M1, 139.0f);
                if (M2 && frame(M2) > 68.0f) to(M2, 67.0f, 12);
            }
            if (past(s, 348.0f)) t.R = 1;
        } else if (at(s, 403.0f)) {
            lower(t.R);
            if (t.q > 2 && nearPlace(M3)) t.R++;
            // A second member still short of his loop forces another round, even if no third man
            // is near.
            if (M2 && frame(M2) < 68.0f) t.R = 1;
            if (t.R == 0) {
                to(s, k10FinalS, 10);
                to(M1, k10FinalM1, 10);
                to(M2, k10FinalM2, 10);
                t.P = kReleased;
            } else {
                if (past(s, 348.0f)) {
                    to(s, 348.0f);
                    to(M1, 140.0f);
                }
                if (past(M2, 68.0f)) to(M2, 68.0f, 12);
            }
        }
        break;
    case 4:
        if (past(s, 348.0f) && past(M1, 140.0f) && past(M2, 68.0f)) {
            t.R = 1;
        } else if (at(s, 403.0f)) {
            to(s, 348.0f);
            to(M1, 140.0f);
            if (past(M2, 68.0f)) to(M2, 68.0f);
        } else if (at(M2, 123.0f)) {
            to(M2, 68.0f);
        }
        if (t.R > 0) {
            // d is how many frames the third member still needs to reach his lead, and the others
            // are set back by it. With a lead of 40 and his motion at 10, d is 30: they jump to
            // 406, 198 and 126, and reach 436, 228 and 156 as he reaches 40.
            const int d = int(w.slotLead[2] - frame(M3));
            to(s, float(436 - d), 12);
            to(M1, float(228 - d), 12);
            to(M2, float(156 - d), 12);
            t.P = kReleased;
        }
        break;
    case kReleased:
        if (t.q == 0) {
            if (plays(s, kRoutineMotion) && at(s, 220.0f)) {
                startMotion(s, kQuartetSoloEnd, 0.0f, 0);
                t.R = 0;
            }
        } else if (t.q == 1 || t.q == 2) {
            // As in the other group routines, 195 is one frame before the first member would leave
            // his loop, and he waits there for the second.
            if (t.q == 2 && M2 && frame(M2) < 68.0f && at(M1, 195.0f)) {
                to(s, 348.0f);
                to(M1, 140.0f);
            } else if (M1 && frame(M1) <= 140.0f && at(s, 403.0f)) {
                to(s, 348.0f);
            } else if (at(s, 404.0f)) {
                if (t.q == 2) to(M2, k10FinalM2, 10);
                to(M1, k10FinalM1, 10);
                to(s, k10FinalS, 10);
            }
        }
        break;
    default:
        break;
    }
    routineEnd(c);
}

namespace {

// The farthest frame the routine's step waits for, compares against or
// jumps to on each performer's motion: the scorer (0) and places 1 to 3.
float trioReach(const TrioFrames& F, uint8_t id, int performer) {
    switch (performer) {
    case 0: return std::max({F.finS, F.relS, F.hold2});
    case 1: return std::max({F.finM1, F.relM1, F.m1watch, F.waitM1});
    case 2: return std::max({F.finM2, F.relM2, F.m2watch});
    // The third member has no loop or final section of his own in the table; the routine only
    // waits for his lead.
    case 3: return scrCelebrationSlotLead(id, 2);
    default: return 0.0f;
    }
}

float performerReach(uint8_t id, int performer) {
    switch (id) {
    // The first member's value is 392 rather than his final section's 306, because the released
    // scorer goes on comparing against his frame up to there.
    case 7: return performer == 0 ? k7FinalS : performer == 1 ? k7LoopUntilM1
                 : performer == 2 ? scrCelebrationSlotLead(id, 1) : 0.0f;
    case 8: return trioReach(k75, id, performer);
    case 9: return trioReach(k48, id, performer);
    case 10: return performer == 0 ? k10FinalS : performer == 1 ? k10FinalM1
                  : performer == 2 ? k10FinalM2 : performer == 3 ? scrCelebrationSlotLead(id, 2) : 0.0f;
    default: return 0.0f;
    }
}

}  // namespace

// The same motion may belong to several performers, so the largest reach among them counts. For
// celebration 9 and motion 1434 the scorer alone gives max(510, 356, 356) = 510.
int scrGroupRoutineReach(uint8_t id, int motion) {
    float reach = 0.0f;
    if (motion == kRoutineMotion) reach = performerReach(id, 0);
    for (int n = 1; n <= 3; n++)
        if (scrGroupPlaceMotion(id, n) == motion) reach = std::max(reach, performerReach(id, n));
    return int(reach);
}

int scrCelebMotionReach(uint8_t id, int motion) {
    // A motion may be used by more than one kind of routine, so the farthest of the three answers
    // is returned.
    return std::max({scrLineUpReach(id, motion), scrGroupRoutineReach(id, motion), scrEscortReach(id, motion)});
}
