// Phrase groups: a request walks the group's tree of phrase nodes, picks
// lines by each node's select mode, resolves their elements into clips and
// queues them with their pauses.
#pragma once
#include <cstdint>

#include "commentary/phrasefile.h"
#include "commentary/services.h"

int cmtRequestGroup(uint32_t group, const CmtVariantSet* conditions);
// Told of every request that reached its group (tools and tests log them); none by default.
extern void (*cmtRequestTrace)(uint32_t group, int said);
int cmtPlayPhraseNode(PhraseNodeRec* node, const CmtVariantSet* conditions);
int cmtPlayPhraseLine(const PhraseLineRec* line, PhraseNodeRec* node);
int cmtPhraseNodeAllowed(const PhraseNodeRec* node, const CmtVariantSet* conditions);
int cmtSaySilence(int flag);
int cmtRequestGroup22(int flag);
int cmtMvLogicSpeed();
int cmtCommentaryLevel();

// Element resolution (the main element and the two slots of a line).
int cmtResolveElement(uint32_t selector, int32_t suffixClip, int32_t* out, uint32_t nameRule, uint32_t element,
                      int32_t prefixClip, uint32_t sideFilter);
int cmtResolveSlot(uint32_t selector, uint32_t kind, uint32_t nameRule, int32_t* out, uint32_t arg);
int cmtRequestsLocked();
