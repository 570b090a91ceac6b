/*
 * Turns a contact between two persons into a fall in state 16 or a stagger in state 20.
 * actContactReact records the striker and picks a stagger from the angles, speeds and running
 * motions of both; actStartFall picks a fall motion from the striker fields and takes its side
 * from actFallSide. The small starters pair a motion with its action step, speed and turn. The
 * paths share the striker fields on the victim, so a record must be in place before the foot
 * directions are read.
 */
#include "match/actions/fall/fallchoice.h"
#include "match/core/reads.h"

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/personops.h"
#include "match/core/actionstates.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"

using namespace falls;

// The victim's mirror as it stood before actStartFall chose a side; some falls that break off a
// running motion go back to it.
uint8_t FallMirrorSave;

namespace {

void setMirror(PersonRecord* p, bool m) {
    if (p->motion) p->motion->mirror = m ? 1 : 0;
}
void faceBody(PersonRecord* p) { p->facing = taiGetBodyAngle(p->index); }

// Every fall and stagger starts from the body's own facing, blended in.
void startFaced(PersonRecord* p, uint32_t motion, float frame, int blendFrames) {
    faceBody(p);
    start(p, motion, frame);
    blend(p, blendFrames);
}

// Foot A's second coordinate lies in stateWordA, the field in which the dribble code gathers its
// move-request bits, so this reading means something only while a striker's foot is recorded
// there.
uint32_t dirToFootA(const PersonRecord* v) { return mtAngleToPoint(v, float(v->strikerFootAX), float(v->stateWordA)); }
uint32_t dirToFootB(const PersonRecord* v) { return mtAngleToPoint(v, float(v->stateWordB), float(v->strikerFootBZ)); }

// The stagger's play speed: a tenth faster, then by agility (90 % to 110 %).
void quickStagger(PersonRecord* p) {
    if (!p->motion) return;
    p->motion->speed *= 1.1f;
    p->motion->speed = p->motion->speed * float(agility(p) / 5 + 90) / 100.0f;
}

}  // namespace

void actFall916(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 916, 0, 4);
    p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 180));
    p->touchMode = 3;
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 18);
}

void actFall917(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 917, 12, 4);
    p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 60));
    // The turn frames 0-11 of the motion would have made.
    const uint32_t done = uint32_t(p->turnRate) * 12u;
    // A turnRate of 300 makes 3600 units for the twelve skipped frames, added for a mirrored
    // motion and subtracted otherwise. turnRate must be set before this, and the cast wraps the
    // result round the circle.
    p->facing = uint16_t(mirrorOf(p) ? p->facing + done : p->facing - done);
    p->touchMode = 3;
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 17);
}

void actFall920(int person, uint8_t mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    faceBody(p);
    const uint8_t first = taiSideActivePair[(p->side ^ 1) & 1][0];
    // The 255 test guards the record lookup when the other side has no entry. If that person is
    // already in motion 920, this one takes 557 with step 51, so the two do not fall in the same
    // motion.
    const bool taken = first != 255 && mtMotionIdOf(mtPerson(first)) == 920;
    start(p, taken ? 557 : 920, 0);
    blend(p, 4);
    p->motionSpeed = p->runSpeed;
    setMirror(p, mirror);
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, taken ? 51 : 39);
}

void actStagger595(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 595, 0, 8);
    quickStagger(p);
    p->motionSpeed = p->runSpeed;
    mtSetActionState(p, ACT_20_STAGGER, 33);
}

void actStagger596(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 596, 0, 6);
    quickStagger(p);
    mtSetActionState(p, ACT_20_STAGGER, 32);
}

void actStagger682(int person, uint8_t mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 682, 0, 8);
    setMirror(p, mirror);
    p->moveDir = p->facing;
    const int32_t ref = referenceSpeed(682);
    const int32_t v = p->runSpeed;
    // The pace stays within 1536 of the motion's reference. With a reference of 4000, a run of
    // 1000 becomes 2464, 6000 becomes 5536 and 4500 is kept.
    p->motionSpeed = v < ref - 1536 ? ref - 1536 : v > ref + 1536 ? ref + 1536 : v;
    mtSetActionState(p, ACT_20_STAGGER, 17);
}

void actStagger386(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 386, 2, 8);
    p->moveDir = p->facing;
    const int32_t ref = referenceSpeed(386);
    // With a reference of 4000, a run of 3200 is kept, while 2900 is not above 2976 and is raised
    // to the full 4000. There is no upper limit.
    p->motionSpeed = p->runSpeed > ref - 1024 ? p->runSpeed : ref;
    mtSetActionState(p, ACT_20_STAGGER, 52);
}

void actStagger388(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    startFaced(p, 388, 0, 10);
    p->moveDir = p->facing;
    if (p->runSpeed < 4608) p->runSpeed = 4608;
    p->motionSpeed = p->runSpeed;
    mtSetActionState(p, ACT_20_STAGGER, 56);
}

bool actCaughtInKick(int victim) {
    const PersonRecord* v = mtPerson(uint32_t(victim));
    const uint32_t m = mtMotionIdOf(v);
    if (!mtMotionIn(m, {28, 31, 32, 53, 54, 55, 56, 57, 58, 81, 82, 88, 552, 564, 566})) return false;
    // True from four frames before the event to the end of the motion: with an event at 20, from
    // frame 16 on.
    return mtMotionFrameOf(v) >= float(eventFrame(m) - 4);
}

uint8_t actFallSide(int victim) {
    PersonRecord* v = mtPerson(uint32_t(victim));
    if (v->wantSpeed != ACT_STRUCK_BY_PERSON) return mtAngleAhead(v->moveDir, v->facing) ? 1 : 0;
    // The mark is used up here, so a second call for the same contact would take the unmarked path
    // above and may answer differently. A caller that still needs the mark has to read it first,
    // as actStartFall does.
    v->wantSpeed = 0;
    if (v->strikerIndex == 254) return mirrorOf(v);
    if (v->strikerIndex == 255) return mtAngleAhead(v->facing, dirToFootA(v)) ? 1 : 0;
    const PersonRecord* s = mtPerson(v->strikerIndex);
    const uint32_t body = taiGetBodyAngle(v->index);
    const uint32_t toS = dirToPerson(v, s);
    const bool base = !mtAngleAhead(toS, body);
    const int kind = headerKind(v->strikerMotion);
    bool r = base;
    if (kind == 15) {
        r = !mtAngleAhead(dirToFootB(v), body);
    } else if (kind != 16 && kind != 21) {
        // The striker's path is compared with where the victim moves, or with where he faces when
        // the two differ by more than 40. A close striker at 1664 or faster who crosses that line
        // by 32 or more turns the answer round, if the move directions agree with base.
        const uint32_t ref = mtAngleDiffAbs(v->facing, v->moveDir) <= 40 ? v->moveDir : v->facing;
        const bool close = distSq(v, s->pos[0], s->pos[2]) < 25600 || mtAngleDiffAbs(toS, ref) <= 4;  // 160 units
        if (s->runSpeed >= 1664 && close && mtAngleDiffAbs(s->moveDir, ref) >= 32 &&
            mtAngleAhead(s->moveDir, v->moveDir) == base)
            r = !base;
    }
    // A sliding striker whose leg swept in straight ahead.
    if (mtMotionIdOf(s) == 788 && mirrorOf(s) == (r ? 1 : 0) && float(mtAngleDiff(body, toS)) < 2730.67f) r = !r;
    if (mtMotionIn(mtMotionIdOf(v), {236, 259})) {
        // For these two motions everything worked out above is dropped: the current mirror
        // decides, reversed when the wanted direction lies more than 64 off the striker.
        r = mirrorOf(v) != 0;
        if (mtAngleDiffAbs(v->wantDir, toS) > 64) r = !r;
    }
    return r ? 1 : 0;
}

void actStartFall(int victim) {
    PersonRecord* v = mtPerson(uint32_t(victim));
    uint32_t bodyAng = taiGetBodyAngle(v->index);
    float sf = 0.0f;
    const bool marker = v->wantSpeed == ACT_STRUCK_BY_PERSON;
    // Drawn for the sake of the sequence; the choice below does not read it.
    if (v->index != BallOwner && v->runSpeed >= mtTiredSpeed(v, 4352) && !marker) mtChance(int16_t(balance(v)));
    FallMirrorSave = mirrorOf(v);
    static constexpr uint16_t kRandomFalls[3] = {557, 923, 920};
    uint32_t m = kRandomFalls[mtRandom(3) % 3];
    if (marker && v->strikerIndex == 254) {
        const uint32_t c = mtAngleDiffAbs(bodyAng, v->moveDir);
        if (c >= 48 && c <= 80) m = 917;
    } else if (marker && v->strikerIndex != 255) {
        setMirror(v, actFallSide(v->index));
        const PersonRecord* s = mtPerson(v->strikerIndex);
        const uint32_t g = taiGetBodyAngle(s->index);
        const int kind = headerKind(v->strikerMotion);
        const uint32_t toS = dirToPerson(v, s);
        if (kind == 16) {
            // The bone's position is left in BodyPoint, so this call must stay directly before the
            // line that reads it.
            actBoneWorldPos(s->index, 16);
            const uint32_t legToFoot = mtAngleTo(BodyPoint[0], BodyPoint[2], float(v->strikerFootAX), float(v->stateWordA));
            const uint32_t g2 = mtAngleDiff(bodyAng, legToFoot);
            // With an angle of 5000, a run of 1500 fails the first two tests and gives a 595
            // stagger or fall 916, while a run of 3000 also fails the third and gives 557 or 920.
            // The balance chance is drawn only once the speed test passes, so reordering the
            // conditions shifts the random sequence.
            if (g2 < 3641) {  // 20 degrees
                m = v->runSpeed >= 4352 && mtChance(int16_t(balance(v))) ? 498 : 721;
            } else if (g2 < 21845 && v->runSpeed >= 4352 && mtAngleDiffAbs(v->facing, toS) <= 113) {
                m = mtChance(int16_t(balance(v))) ? 498 : 721;
            } else if (g2 <= 8192 && v->runSpeed <= 2048) {
                if (mtRandom(3) == 0) {
                    actStagger595(v->index);
                    return;
                }
                m = 916;
            } else {
                m = mtChance(60) ? 557 : 920;
            }
        } else {
            const uint32_t b = kind == 15 ? dirToFootB(v) : toS;
            const uint32_t d = mtAngleDiff(bodyAng, b);
            const uint32_t moves = mtAngleDiffAbs(v->moveDir, s->moveDir);
            // Classes 1 and 2 end the same way and differ only in how they are reached. Class 3
            // gives 917 at any speed, and 0 means the motion is already chosen.
            int cls = 0;
            if (d >= 20025) {  // 110 degrees: from behind
                if (actCaughtInKick(v->index)) {
                    m = 393;
                    // actFallSide has already changed the mirror, so the one the kick was played
                    // with is put back.
                    setMirror(v, FallMirrorSave);
                } else {
                    m = v->runSpeed > 2432 ? 920 : 923;
                }
            } else if (d >= 12743) {  // 70 degrees
                cls = 1;
            } else if (d >= 7282 && distSq(v, s->pos[0], s->pos[2]) < 65536) {  // 40 degrees, 256 units
                cls = 2;
            } else if (mtAngleDiffAbs(bodyAng, v->moveDir) >= 32 && (moves < 33 || moves >= 96)) {
                cls = 3;
            } else {
                int k = 0;
                if (mtAngleDiffAbs(bodyAng, v->moveDir) >= 96)
                    k = 2;
                else if (s->runSpeed >= top(v) && v->runSpeed < 1665)
                    k = 2;
                else if (moves >= 80 && mtChance(40) && (v->runSpeed >= mtTiredSpeed(v, 5888) || s->runSpeed >= mtTiredSpeed(s, 5888)))
                    k = 3;
                else if (mtAngleDiffAbs(v->facing, v->moveDir) >= 40)
                    k = 4;
                else if (mtAngleDiffAbs(v->facing, v->moveDir) <= 17 && mtAngleDiffAbs(s->facing, s->moveDir) <= 17 &&
                         mtAngleDiffAbs(v->facing, toS) <= 33 && mtAngleDiffAbs(bodyAng, g) >= 40 && mtAngleDiffAbs(bodyAng, g) <= 72) {
                    k = 6;
                    sf = 8.0f;
                }
                // A holder on the move whose facing is 16 or more off his path falls in 925,
                // whatever the chain above gave.
                if (v->index == BallHolder && v->runSpeed > 1536 && mtAngleDiffAbs(v->facing, v->moveDir) >= 16) k = 3;
                switch (k) {
                case 2: m = 916; break;
                case 3: m = 925; break;
                case 4: m = 917; break;
                case 6:
                    m = 919;
                    setMirror(v, mtAngleAhead(s->facing, v->facing));
                    break;
                default: m = v->runSpeed < mtTiredSpeed(v, 4352) ? 391 : 44; break;
                }
            }
            if (cls) {
                if (v->runSpeed < 3841 || cls == 3) {
                    m = 917;
                } else {
                    if (v->moveAbilityB == 0) setMirror(v, mtAngleAhead(toS, bodyAng));
                    m = mtChance(60) ? 557 : 920;
                    if (mtMotionIdOf(s) != 760 && mtChance(30) && mtAngleDiffAbs(bodyAng, g) > 17) m = 498;
                }
            }
        }
    }
    if (mtMotionIdOf(v) == 89) {
        // The fall joins at 70 percent of the running frame, cut to a whole number: frame 21 gives
        // 14.
        sf = float(int(0.7f * mtMotionFrameOf(v)));
        m = 925;
    } else if (mtMotionIdOf(v) == 566) {
        if (mtMotionFrameOf(v) < 16.0f) {
            m = 916;
            setMirror(v, FallMirrorSave);
        } else if (mtMotionFrameOf(v) < 32.0f) {
            m = 917;
            setMirror(v, FallMirrorSave ^ 1);
            bodyAng = mirrorOf(v) ? bodyAng - 6144u : bodyAng + 6144u;
        }
    }
    const uint16_t oldFacing = v->facing;
    v->motionSpeed = v->runSpeed;
    v->facing = uint16_t(bodyAng);
    v->moveAbilityA = uint8_t(agility(v));
    v->moveAbilityB = uint8_t(balance(v));
    // The three routines called here read the body angle again and set facing from it, so the old
    // facing is put back before they do.
    switch (m) {
    case 916:
        v->facing = oldFacing;
        actFall916(v->index);
        return;
    case 917:
        v->facing = oldFacing;
        actFall917(v->index);
        return;
    case 920:
        v->facing = oldFacing;
        actFall920(v->index, mirrorOf(v));
        return;
    default: break;
    }
    uint16_t step = 51;
    switch (m) {
    case 919: step = 37; break;
    case 923: step = 16; break;
    case 925: step = 65; break;
    case 721: step = 33; break;
    case 498: step = 49; sf = 0.0f; break;
    case 393: step = 21; sf = 0.0f; break;
    case 391: step = 66; sf = 0.0f; break;
    case 44: step = 34; sf = 0.0f; break;
    default: break;
    }
    start(v, m, sf);
    // A pace of 1500 in motion 721 drops to 476. The reference speed is applied after that, so a
    // person running at 1024 or slower does not keep the lowered pace.
    if (m == 721 && v->motionSpeed >= 1024) v->motionSpeed -= 1024;
    mtSetActionState(v, ACT_16_KNOCKED_DOWN, step);
    if (v->runSpeed <= 1024) v->motionSpeed = referenceSpeed(m);
    blend(v, 8);
}

void actStaggerByAngle(int victim, int striker, uint32_t mode) {
    PersonRecord* v = mtPerson(uint32_t(victim));
    const PersonRecord* s = mtPerson(uint32_t(striker));
    const uint32_t a = mode == 2 ? dirToPerson(s, v) : v->moveDir;
    const uint32_t c = mtAngleDiffAbs(v->facing, a);
    // Angles between the bands fall to 386: 90 is past 80 but short of 112.
    if (c >= 112) {
        actStagger388(v->index);
    } else if (c >= 48 && c <= 80) {
        setMirror(v, !mtAngleAhead(dirToPerson(v, s), v->facing));
        actStagger596(v->index);
    } else {
        actStagger386(v->index);
    }
}

void actContactReact(int victim, int striker, uint32_t mode) {
    PersonRecord* v = mtPerson(uint32_t(victim));
    PersonRecord* s = mtPerson(uint32_t(striker));
    if (!active(s) || taiIsPersonBusy(v->index)) return;
    // The record has to come first: the foot directions and the strikerIndex read below are taken
    // from it.
    actRecordStriker(v->index, s->index, uint16_t(mtMotionIdOf(s)), s->pos[0], s->pos[2]);
    if (mode == 2) {
        actStaggerByAngle(v->index, s->index, 2);
        return;
    }
    const int kindS = headerKind(mtMotionIdOf(s));
    const uint32_t toS = dirToPerson(v, s);
    const uint32_t a = kindS == 15 || kindS == 16 ? dirToFootA(v) : toS;
    const uint32_t b = kindS == 15 || kindS == 16 ? dirToFootB(v) : toS;
    mtSetActionState(v, ACT_20_STAGGER, 0);
    const bool tackle = v->strikerIndex < 254 && kindS == 16;
    const uint32_t vb = taiGetBodyAngle(v->index), sb = taiGetBodyAngle(s->index);
    const uint32_t d1 = mtAngleDiff(vb, b);
    const uint32_t mv = mtMotionIdOf(v);
    const float fr = mtMotionFrameOf(v);
    if (mv == 57) return actStagger386(v->index);
    if (mv == 89 && tackle && fr >= 14.0f && fr <= 28.0f) return actStagger595(v->index);
    if (mv == 566 && fr <= 16.0f) return actStagger595(v->index);
    if (mv == 566 && fr <= 32.0f) {
        setMirror(v, mirrorOf(v) ^ 1);
        return actStagger596(v->index);
    }
    if (d1 >= 26396) {  // 145 degrees: from behind
        if (!tackle) return actStagger386(v->index);
        v->facing = uint16_t(vb);
        // The pace is the mean of both runs held between 6400 and 8704: runs of 5000 and 7000
        // average 6000 and give 6400.
        if (v->runSpeed <= mtTiredSpeed(s, 7424) && mtAngleDiffAbs(a, b) >= 96) {
            start(v, 591, 6);
            const int32_t mean = (v->runSpeed + s->runSpeed) / 2;
            v->motionSpeed = mean < 6400 ? 6400 : mean > 8704 ? 8704 : mean;
            mtSetActionState(v, ACT_20_STAGGER, 48);
            blend(v, 8);
            return;
        }
        return actStagger386(v->index);
    }
    bool side = false;
    if (mv != 88) {
        const uint32_t d3 = mtAngleDiff(vb, toS);
        // 10923 to 21845 is 60 to 120 degrees off the body, so the striker is beside the victim. A
        // tackle must also pass the foot test, which is run only when the angles fit.
        side = d3 >= 10923 && d3 <= 21845 && mtAngleDiffAbs(sb, vb) >= 24 && mtAngleDiffAbs(sb, toS) >= 72 &&
               (!tackle || actFeetTouch(s->index, v->index, 1));
    }
    if (side) {
        int pos = v->motion ? sysMotionGetPos(v->motion) : 0;
        if (mv == 65) pos = (pos + 5000) % 10000;  // its cycle starts half a stride later
        // The cycle position is split at 6200 into a side and a start frame. 8300 gives the second
        // side with 2100 left, and 2 * 1 + 4 = frame 6; 6000 gives the first side and frame 10.
        bool sideBit = pos > 6200;
        if (sideBit) pos -= 6200;
        if (mirrorOf(v)) sideBit = !sideBit;
        const float sfr = float(2 * (pos / 2000) + 4);
        const bool side2 = mtAngleAhead(toS, vb);
        if (v->runSpeed < cruise(s)) {
            bool m = mtAngleAhead(vb, toS);
            if (tackle && mv != 71) m = !m;
            setMirror(v, m);
            actStagger596(v->index);
            // These changes must follow actStagger596, which turns facing to the body and starts
            // the motion at frame 0. The extra 10240 units are 56.25 degrees.
            v->facing = uint16_t(mirrorOf(v) ? v->facing - 10240u : v->facing + 10240u);
            if (tackle && v->motion) v->motion->frame = 10.0f;
            return;
        }
        v->facing = uint16_t(vb);
        setMirror(v, false);
        if (tackle) {
            const bool same = sideBit == side2;
            const uint32_t m = same ? 594 : 593;
            start(v, m, sfr);
            const int32_t left = sysMotionLength(int(m)) - int32_t(sfr);
            const float sweep = same ? 18204.44f : 16384.0f;  // 100 and 90 degrees
            // The sweep is spread over the frames left, so the turn ends with the motion: 34
            // frames left in 594 give 18204.44 / 34, cut to 535 a frame, then scaled by the play
            // speed. With no frames left the turn is 0, which avoids a division by zero.
            const int32_t per = left > 0 ? int32_t(sweep / float(left)) : 0;
            v->turnRate = uint16_t(int32_t(float(per) * (v->motion ? v->motion->speed : 1.0f)));
            mtSetActionState(v, ACT_20_STAGGER, 51);
            if (same ? side2 : !side2) setMirror(v, mirrorOf(v) ^ 1);
        } else {
            const bool differ = sideBit != side2;
            start(v, differ ? 590 : 589, 0);
            // The 6144 units are 33.75 degrees. The plus sign goes with exactly the cases in which
            // the mirror test below flips, so the two conditions must change together.
            if (differ)
                v->facing = uint16_t(side2 ? v->facing + 6144u : v->facing - 6144u);
            else
                v->facing = uint16_t(side2 ? v->facing - 6144u : v->facing + 6144u);
            v->turnRate = uint16_t(plTurnPerFrameForMotion(v->index, 70));
            mtSetActionState(v, ACT_20_STAGGER, differ ? 53 : 54);
            if (differ ? side2 : !side2) setMirror(v, mirrorOf(v) ^ 1);
        }
        blend(v, 8);
        return;
    }
    if (mode != 2 && mtRandom(3) != 0 && v->runSpeed >= top(s)) {
        if (!tackle) {
            if (mtMotionIdOf(s) == 760) return actStagger386(v->index);
            return actStagger682(v->index, mtAngleAhead(dirToPerson(s, v), vb) ? 1 : 0);
        }
        // This is the head-on case: the striker is straight ahead, the victim moves where his body
        // points, and the two bodies are turned nearly opposite. The victim then moves at the
        // striker's speed.
        if (mtAngleDiffAbs(vb, toS) <= 16 && mtAngleDiffAbs(vb, v->moveDir) <= 16 && mtAngleDiffAbs(vb, sb) >= 113) {
            v->facing = uint16_t(vb);
            start(v, 592, 4);
            blend(s, 4);
            v->motionSpeed = s->runSpeed;
            v->touchMode = 255;
            mtSetActionState(v, ACT_20_STAGGER, 49);
            return;
        }
        return actStagger386(v->index);
    }
    if (!tackle && mtAngleDiffAbs(vb, v->moveDir) >= 80) return actStagger388(v->index);
    actStaggerByAngle(v->index, s->index, mode);
}
