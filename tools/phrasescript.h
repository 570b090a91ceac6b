// The commentary's phrase scripts: one small text file per language, compiled
// into the phrase file the game loads (commentary/phrasefile.h) and into the
// list of clips the speech tool records.
//
// A script is a list of groups. Each group is a tree of nodes; a node holds
// either child nodes or lines ("say"), never both:
//
//   group 16 first                       root of group 16, a branch (mode first)
//     node random if=10 chance=70        a leaf: say one of its lines at random
//       say "What a strike from" team(toucher,0) pre=100
//     end
//   end
//
// Node modes: leaf random once inorder rotate onceany (1, 8, 2, 7, 9); branch
// all first random pick one onceany chain (2, 4, 5, 6, 7, 9, 10). A node
// with lines defaults to random, one with children to first. Node options:
// if=BIT chance=PCT lead=MS+RAND tail=MS+RAND levels=123 speed=12 overlap
// side last=N. A line is one to three parts in the order spoken, one of them
// its main element: a "text" (its own clip), team(SIDE,FORM),
// player(WHO,WORD), score(ORDER,FORM), count(SOURCE,FORM), comp(N), stop,
// cut. Line options: gap=MS,MS pre=PCT suf=PCT name=RULE filter=F.
// '#' starts a comment; "core" on a group line marks it one of the groups
// every language speaks.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "commentary/phrasefile.h"
#include "pack.h"

// The groups the game requests (columns 0..4 of the index list every other
// group as absent) and the short core every language carries.
bool phraseGroupPresent(uint32_t group);
bool phraseGroupRequested(uint32_t group);
bool phraseGroupCore(uint32_t group);
// How many condition bits the step requesting a group declares (0 when not
// fixed): a node may only test a bit below it.
uint32_t phraseGroupBits(uint32_t group);

// One language's script compiled: its records (item and line indexes local to
// the language), each group's root, and its clips by id with their text.
struct PhraseSet {
    std::vector<PhraseNodeRec> nodes;
    std::vector<PhraseLineRec> lines;
    std::vector<uint32_t> items;
    std::map<uint32_t, uint32_t> roots;        // group -> node
    std::map<uint32_t, std::string> clips;     // clip id -> text to say
};

// Compiles a script; false with the first fault ("line N: why").
bool phraseCompile(const std::string& text, PhraseSet& out, std::string* why);

// The five sets in one phrase file.
PackBytes phraseFileBytes(const PhraseSet sets[PHRASE_SETS]);

// The clips every language records besides its script: announcements,
// numbers, scores, counts, team names, family names and (English) the
// competition words; clip id -> text.
void phraseFixedClips(int language, std::map<uint32_t, std::string>& out);

// Clip ids with two meanings: what each means (for the checker's list).
std::vector<std::string> phraseSharedClipNotes();

// The speech tool's text list: one line per clip, "0xID<TAB>text".
std::string phraseClipList(const std::map<uint32_t, std::string>& clips);
bool phraseReadClipList(const std::string& text, std::map<uint32_t, std::string>& out, std::string* why);
