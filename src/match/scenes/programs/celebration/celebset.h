// The pair, duo, line-up, scene-motion, ball-back, corner-flag, escort,
// crowd, walkabout, ring and repeat celebrations: the step handlers the
// celebration interpreter dispatches to, and the slot tests, motion release
// and line-up records they share with the group routines.
#pragma once
#include <cstdint>

struct SceneContext;

// --- Slot tests (pair scenes and group routines) ---
// The partner stands ready in a free slot at the scorer's cue: sets
// activeSlot, scorerMirror and the slot's used bit; may send him to 129.
int scrCelebSlotReady(SceneContext* c);
// The same without the cue (duo celebrations).
int scrCelebSlotReadyAny(SceneContext* c);
// The person's own slot (join rank - 1) shows a side and a band bit.
int scrCelebPlaceReady(SceneContext* c);
int scrCelebAbortTest(SceneContext* c);
// 0, 1 or 2, plus 8 / 16 for the corner zones; 255 for any other zone.
uint8_t scrCelebScorerZoneClass(const SceneContext* c);
int scrCelebScorerPathBlocked(SceneContext* c);
// The after-celebration's partner test (code 200).
int scrCelebPartnerTest(SceneContext* c);
int scrCelebRunsWide();

// --- Duo and routine motions ---
// Clears touchBlock at the release frame of the playing pair motion; before
// it, keeps the nearest idle team-mate from bumping into the pair.
void scrMotionRelease(SceneContext* c);
// The release frame of a motion (alias ids by the scene motion they stand
// for); 0 for motions without one.
int scrMotionReleaseFrame(int motion);
int scrNearestIdleClose(const SceneContext* c);
void scrDuoPartnerPace(SceneContext* c);

// --- Scene-motion celebrations ---
// Saves the centre (the person's pose) and the anchor pose (where his
// current motion takes him at the given frame).
void scrCelebRecordCentre(SceneContext* c, int frames);

// --- Line-up routines and the slot duet ---
struct LineUpMember {
    uint16_t motion;
    uint16_t gait;  // 0: no run to the place
    float offsetX, offsetZ;
    int16_t turn;  // degrees
    uint16_t startFrame;
    uint16_t lead;
};
constexpr int LINEUP_MEMBERS = 7;
struct LineUpGroupRecord {
    uint8_t state;  // 0 none, 1 running, 2 failed
    uint8_t mirror;
    uint8_t members[LINEUP_MEMBERS];  // person indices, member 0 the scorer
};
static_assert(sizeof(LineUpGroupRecord) == 9, "line-up group layout");
extern LineUpGroupRecord LineUpGroup;
// Members of the line-up of the celebration id (0 for ids without one).
int scrLineUpMemberCount(uint8_t celebrationId);
// The table row of member i of the celebration; null past the table.
const LineUpMember* scrLineUpRow(uint8_t celebrationId, int member);
void scrLineUpStart(SceneContext* c);
const LineUpMember* scrLineUpMemberOf(const SceneContext* c);
void scrLineUpStartMotion(SceneContext* c);
void scrLineUpPlace(SceneContext* c);
void scrCelebFollowOn(SceneContext* c);

// --- Frames the routines wait on ---
// The farthest frame of an alias motion that the celebration's steps wait
// for, compare against or jump to (0 for a motion they only play through):
// a scene motion that ends before it leaves a performer waiting for ever.
// The line-ups: the scorer's frames at which members start and their slot
// points are read, each member's lead.
int scrLineUpReach(uint8_t celebrationId, int motion);
// The group routines (7 to 10): the final sections and release frames.
int scrGroupRoutineReach(uint8_t celebrationId, int motion);
// The escort (39): the frame of the scorer's motion that sends it off.
int scrEscortReach(uint8_t celebrationId, int motion);
// The largest of them.
int scrCelebMotionReach(uint8_t celebrationId, int motion);
void scrCelebSteerToMeet(SceneContext* c);

// --- Step handlers ---
void scrCelebStep15(SceneContext* c);
void scrCelebStep16(SceneContext* c);
void scrCelebStep17(SceneContext* c);
void scrCelebStep18(SceneContext* c);
void scrCelebStep19(SceneContext* c);
void scrCelebStep21(SceneContext* c);
void scrCelebStep22(SceneContext* c);
void scrCelebStep23(SceneContext* c);
void scrCelebStep24(SceneContext* c);
void scrCelebStep25(SceneContext* c);
void scrCelebStep33(SceneContext* c);
void scrCelebStep34(SceneContext* c);
void scrCelebStep35(SceneContext* c);
void scrCelebStep36(SceneContext* c);
void scrCelebStep37(SceneContext* c);
void scrCelebStep40(SceneContext* c);
void scrCelebStep48(SceneContext* c);
void scrCelebStep58(SceneContext* c);
void scrCelebStep75(SceneContext* c);
void scrCelebStep68(SceneContext* c);
void scrCelebStep69(SceneContext* c);
void scrCelebStep70(SceneContext* c);
void scrCelebStep83(SceneContext* c);
void scrCelebStep84(SceneContext* c);
void scrCelebStep85(SceneContext* c);
void scrCelebStep86(SceneContext* c);
void scrCelebStep87(SceneContext* c);
void scrCelebStep133(SceneContext* c);
void scrCelebStep134(SceneContext* c);
void scrCelebStep135(SceneContext* c);
void scrCelebStep139(SceneContext* c);
void scrCelebStep140(SceneContext* c);
void scrCelebStep141(SceneContext* c);
void scrCelebStep142(SceneContext* c);
void scrCelebStep143(SceneContext* c);  // also 144
void scrCelebStep145(SceneContext* c);
void scrCelebStep146(SceneContext* c);
void scrCelebStep147(SceneContext* c);
void scrCelebStep148(SceneContext* c);
void scrCelebStep149(SceneContext* c);
void scrCelebStep150(SceneContext* c);
void scrCelebStep151(SceneContext* c);
void scrCelebStep152(SceneContext* c);
void scrCelebStep153(SceneContext* c);
void scrCelebStep154(SceneContext* c);
void scrCelebStep155(SceneContext* c);
void scrCelebStep156(SceneContext* c);
void scrCelebStep157(SceneContext* c);
void scrCelebStep158(SceneContext* c);
void scrCelebStep159(SceneContext* c);
void scrCelebStep160(SceneContext* c);
void scrCelebStep161(SceneContext* c);
void scrCelebStep162(SceneContext* c);
void scrCelebStep163(SceneContext* c);
void scrCelebStep164(SceneContext* c);
void scrCelebStep165(SceneContext* c);
void scrCelebStep166(SceneContext* c);
void scrCelebStep167(SceneContext* c);
void scrCelebStep168(SceneContext* c);
void scrCelebStep169(SceneContext* c);
void scrCelebStep170(SceneContext* c);
void scrCelebStep171(SceneContext* c);
void scrCelebStep172(SceneContext* c);
void scrCelebStep173(SceneContext* c);
void scrCelebStep174(SceneContext* c);
void scrCelebStep175(SceneContext* c);
void scrCelebStep176(SceneContext* c);
void scrCelebStep177(SceneContext* c);
void scrCelebStep178(SceneContext* c);
void scrCelebStep179(SceneContext* c);
void scrCelebStep180(SceneContext* c);
void scrCelebStep181(SceneContext* c);
void scrCelebStep182(SceneContext* c);
void scrCelebStep183(SceneContext* c);
void scrCelebStep184(SceneContext* c);
void scrCelebStep185(SceneContext* c);
void scrCelebStep186(SceneContext* c);
void scrCelebStep187(SceneContext* c);
void scrCelebStep188(SceneContext* c);
void scrCelebStep189(SceneContext* c);
void scrCelebStep190(SceneContext* c);
void scrCelebStep191(SceneContext* c);
void scrCelebStep192(SceneContext* c);
void scrCelebStep193(SceneContext* c);
void scrCelebStep199(SceneContext* c);
void scrCelebStep200(SceneContext* c);
void scrCelebStep202(SceneContext* c);
void scrCelebStep203(SceneContext* c);
void scrCelebStep204(SceneContext* c);
void scrCelebStep205(SceneContext* c);
void scrCelebStep206(SceneContext* c);
void scrCelebStep207(SceneContext* c);
void scrCelebStep208(SceneContext* c);
void scrCelebStep209(SceneContext* c);
void scrCelebStep210(SceneContext* c);
void scrCelebStep211(SceneContext* c);
