// The phrase compiler: what each written line becomes in the game's record,
// the faults it refuses, the file's group index and item numbering across
// the five languages, the real scripts against the checker, and the speech
// tool's clips as a listener hears them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <unistd.h>

#include "adxgen.h"
#include "commentary/phrasefile.h"
#include "commentary/speechclips.h"
#include "dbgen/dbgen.h"
#include "phrasescript.h"
#include "soundcheck.h"
#include "speechgen.h"

namespace {

// Takes `bits` bits of `v` starting at bit `shift`, the lowest one first: field(52, 2, 3) shifts
// 110100 down to 1101 and keeps the low three bits, giving 5. `bits` must stay under 32, as a
// shift of a 32-bit one by 32 is undefined; the widest field read below is the 14-bit condition.
uint32_t field(uint32_t v, uint32_t shift, uint32_t bits) { return v >> shift & ((1u << bits) - 1); }

// A refused script is reported with the compiler's reason but does not stop the caller, since a
// function with a return value cannot use ASSERT. A test that goes on to index the lines or roots
// therefore asserts first that they are there, or reads past an empty vector after a failed
// compile.
PhraseSet compiled(const std::string& text) {
    PhraseSet s;
    std::string why;
    EXPECT_TRUE(phraseCompile(text, s, &why)) << why;
    return s;
}

// Reads a script whole, as bytes, so its UTF-8 accents reach the compiler unchanged. A file that
// cannot be read fails the test here under the script's name, and the text returned is whatever
// the read left in `b`.
std::string script(const std::string& dir, const char* name) {
    PackBytes b;
    EXPECT_TRUE(packReadFile(dir + "/" + name + ".txt", b)) << name;
    return std::string(b.begin(), b.end());
}
const std::string kScripts = C9_PHRASE_SCRIPTS_DIR;

// One line each: the order, slots, selector and element it compiles to.
TEST(PhraseCompile, LinesBecomeTheirLayout) {
    // The expected fields of one record. A line has up to three parts: a main one and a prefix and
    // a suffix around it. In these rows order 1 is prefix, main, suffix; 2 is prefix, suffix,
    // main; 3 is main, prefix, suffix. The layout's one selector serves the prefix if there is
    // one, else the main part: 22 for the scorer's team before "score!", 4 for the leader's team
    // as main part. The suffix has its own selector in the extras.
    struct Case {
        const char* line;
        uint32_t order, preKind, preArg, selector, sufKind, sufArg, sufSel, elementKind, elementSub;
    };
    // The form number a script writes is not the number stored. As a prefix or suffix, team form 0
    // becomes argument 1, form 1 becomes 7 and form 2 becomes 8, while player form 3 becomes 4. As
    // the main part the form goes into the element instead, so player(kicker,3) gives element kind
    // 1 with sub-number 3 and leaves the layout's argument and selector at 0.
    const Case kCases[] = {
        {"say \"Goal!\"", 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"say team(scorer,0) \"score!\"", 1, 1, 1, 22, 0, 0, 0, 0, 0},
        {"say \"A goal for\" team(subject,1)", 1, 0, 0, 0, 1, 7, 30, 0, 0},
        {"say team(home,2) \"against\" team(away,0)", 1, 1, 8, 0, 1, 1, 1, 0, 0},
        {"say \"It is\" score(1,1) player(toucher,0)", 3, 3, 1, 1, 2, 1, 1, 0, 0},
        {"say team(4,0) player(kicker,3) \"there\"", 2, 1, 1, 4, 2, 4, 2, 0, 0},
        {"say player(toucher,0) \"shoots!\"", 1, 2, 1, 1, 0, 0, 0, 0, 0},
        {"say player(toucher,0) team(toucher,0)", 1, 0, 0, 0, 1, 1, 6, 1, 0},
        {"say player(kicker,3)", 1, 0, 0, 0, 0, 0, 0, 1, 3},
        {"say team(leader,1) score(1,3)", 1, 0, 0, 4, 3, 3, 1, 5, 1},
        {"say score(3,4)", 1, 0, 0, 3, 0, 0, 0, 6, 2},
        {"say comp(7)", 1, 0, 0, 0, 0, 0, 0, 11, 7},
        {"say stop", 1, 0, 0, 0, 0, 0, 0, 2, 0},
        {"say \"Count\" count(2,2)", 1, 0, 0, 0, 4, 2, 2, 0, 0},
    };
    for (const Case& c : kCases) {
        // Lines written straight under a group make the group's root a leaf, so no node is needed
        // around them. Group 2 is one the languages hold; an absent group would be refused before
        // the line was looked at for its layout.
        const PhraseSet s = compiled(std::string("group 2\n") + c.line + "\nend\n");
        ASSERT_EQ(s.lines.size(), 1u) << c.line;
        const PhraseLineRec& l = s.lines[0];
        // These two bits are set in every row, and bits 20..22 further down are clear in every
        // row, whatever the line says. Checking them catches a part's value spilling out of its
        // own field into a neighbour.
        EXPECT_EQ(field(l.layout, 2, 2), 3u) << c.line;
        EXPECT_EQ(field(l.layout, PHRASE_ORDER_SHIFT, 2), c.order) << c.line;
        EXPECT_EQ(field(l.layout, PHRASE_PREKIND_SHIFT, 4), c.preKind) << c.line;
        EXPECT_EQ(field(l.layout, PHRASE_PREARG_SHIFT, 5), c.preArg) << c.line;
        EXPECT_EQ(field(l.layout, PHRASE_SELECTOR_SHIFT, 5), c.selector) << c.line;
        EXPECT_EQ(field(l.layout, 20, 3), 0u) << c.line;
        EXPECT_EQ(field(l.layout, PHRASE_SUFKIND_SHIFT, 4), c.sufKind) << c.line;
        EXPECT_EQ(field(l.layout, PHRASE_SUFARG_SHIFT, 5), c.sufArg) << c.line;
        EXPECT_EQ(field(l.extras, PHRASE_SUFSEL_SHIFT, 5), c.sufSel) << c.line;
        // Without a prefix the main clip draws the prefix chance: 100 keeps it.
        EXPECT_EQ(field(l.extras, PHRASE_PRECHANCE_SHIFT, 7), 100u) << c.line;
        EXPECT_EQ(field(l.extras, PHRASE_SUFCHANCE_SHIFT, 7), 100u) << c.line;
        EXPECT_EQ(l.element >> 24, c.elementKind) << c.line;
        // The element's top byte is its kind and the low 24 bits its number. Kind 0 is a recorded
        // text, so the whole word is the clip number itself. Every case is a fresh compile, so its
        // only text takes the first script number, and as the clip map is sorted by number that
        // clip is also the map's first entry.
        if (c.elementKind == 0) {
            EXPECT_EQ(l.element, uint32_t(SPEECH_SCRIPT_FIRST)) << c.line;
            EXPECT_EQ(s.clips.begin()->first, l.element) << c.line;
        } else {
            EXPECT_EQ(l.element & 0xFFFFFF, c.elementSub) << c.line;
        }
    }
}

// The names a script may give selectors and person picks, and a chance of 0.
TEST(PhraseCompile, NamesStandForTheirNumbers) {
    // `side` holds the expected number in both tables below: a team selector in the first, a
    // person pick in the second.
    struct Case {
        const char* name;
        uint32_t side;
    };
    // Here the team follows the text and so is the suffix, which puts its number in the extras'
    // suffix selector; the persons below come before the text and land in the layout's selector.
    // Both fields are five bits wide, so 31 is the largest number a name can stand for. The last
    // row shows that plain digits are taken as well as names.
    const Case kSides[] = {{"home", 0},    {"away", 1},     {"winner", 2},   {"loser", 3},     {"leader", 4},
                           {"trailer", 5}, {"toucher", 6},  {"other", 7},    {"kicker", 18},   {"scorer", 22},
                           {"conceder", 23}, {"favour", 29}, {"subject", 30}, {"subject2", 31}, {"17", 17}};
    for (const Case& c : kSides) {
        const PhraseSet s = compiled(std::string("group 2\nsay \"x\" team(") + c.name + ",0)\nend\n");
        EXPECT_EQ(field(s.lines[0].extras, PHRASE_SUFSEL_SHIFT, 5), c.side) << c.name;
    }
    const Case kPersons[] = {{"toucher", 1}, {"kicker", 2}, {"partner", 3}, {"holder", 4}, {"opponent", 5},
                             {"restart", 8}, {"picked", 15}, {"slot", 16},  {"19", 19}};
    for (const Case& c : kPersons) {
        const PhraseSet s = compiled(std::string("group 2\nsay player(") + c.name + ",1) \"x\"\nend\n");
        EXPECT_EQ(field(s.lines[0].layout, PHRASE_SELECTOR_SHIFT, 5), c.side) << c.name;
    }
    // A chance of 0 has to survive as 0. Were it taken for "not given", the default of 100 would
    // replace it and the part would be spoken where the script asked for silence.
    const PhraseSet s = compiled("group 2\nsay \"x\" team(home,0) pre=0 suf=0\nend\n");
    EXPECT_EQ(field(s.lines[0].extras, PHRASE_PRECHANCE_SHIFT, 7), 0u);
    EXPECT_EQ(field(s.lines[0].extras, PHRASE_SUFCHANCE_SHIFT, 7), 0u);
}

TEST(PhraseGroups, PresentRequestedAndCore) {
    struct Case {
        uint32_t group;
        bool present, requested, core;
    };
    // The three answers are independent for most groups: 1 is present but not requested, 4 and 122
    // are requested but not present, 94 is both without being core. The core rows here are present
    // and requested as well. 128 is one past the last group number, 127, and must answer no to all
    // three instead of reading past a table.
    const Case kCases[] = {{0, true, true, true},     {1, true, false, false},   {4, false, true, false},
                           {16, true, true, true},    {81, true, true, true},    {94, true, true, false},
                           {100, true, true, false}, {106, true, true, false},  {113, true, true, false},
                           {122, false, true, false}, {126, true, true, false},  {127, true, true, false},
                           {128, false, false, false}};
    for (const Case& c : kCases) {
        EXPECT_EQ(phraseGroupPresent(c.group), c.present) << c.group;
        EXPECT_EQ(phraseGroupRequested(c.group), c.requested) << c.group;
        EXPECT_EQ(phraseGroupCore(c.group), c.core) << c.group;
    }
    // The value is how many condition bits a request of the group sets, so the usable bits run
    // from 0 to one less. The checker holds scripts to this: a set of 24 has bits 0..23, and a
    // node testing bit 24 is reported.
    EXPECT_EQ(phraseGroupBits(81), 381u);
    EXPECT_EQ(phraseGroupBits(51), 529u);
    EXPECT_EQ(phraseGroupBits(2), 24u) << "the pass call's set";
    EXPECT_EQ(phraseGroupBits(1), 0u) << "not fixed";
}

TEST(PhraseCompile, NodesCarryTheirOptionsAndSharedTextsOneClip) {
    const PhraseSet s = compiled(
        "group 81 core\n"
        "  node once if=87 chance=40 lead=100+50 tail=0+0 levels=23 speed=2 overlap side last=0\n"
        "    say \"Again!\" gap=120,80 pre=30 suf=60 name=2 filter=1\n"
        "    say \"Again!\"\n"
        "  end\n"
        "  node\n"
        "    say \"Goal!\"\n"
        "  end\n"
        "end\n");
    // Children are stored before their parent: the two leaves are nodes 0 and 1 and the group's
    // own branch, which closes last, is node 2. Code that wants a group's tree must start from
    // `roots`, not from node 0.
    ASSERT_EQ(s.nodes.size(), 3u);
    const PhraseNodeRec& leaf = s.nodes[0];
    // Speed 2 sets the second of two bits, giving 2, and the default of both speeds gives 3.
    EXPECT_EQ(field(leaf.flags, 0, 2), 2u);
    EXPECT_EQ(field(leaf.flags, 2, 3), 7u);
    EXPECT_EQ(field(leaf.flags, PHRASE_MODE_SHIFT, 4), 8u);
    EXPECT_TRUE(leaf.flags & PHRASE_OVERLAP);
    EXPECT_EQ(field(leaf.flags, PHRASE_COND_SHIFT, 14), 87u);
    EXPECT_EQ(field(leaf.flags, PHRASE_KIND_SHIFT, 2), uint32_t(PHRASE_KIND_LEAF));
    // The node is marked `once`, yet the spent bit is written clear: the file holds a node that
    // has not been played.
    EXPECT_FALSE(leaf.flags & PHRASE_SPENT);
    // The digits of `levels` are a set, not a number: 2 sets bit 1 and 3 sets bit 2, so 23 becomes
    // 2 + 4 = 6. The default, all three levels, is 7.
    EXPECT_EQ(field(leaf.flags, PHRASE_LEVEL_SHIFT, 3), 6u);
    EXPECT_EQ(field(leaf.flags, PHRASE_SIDE_SHIFT, 2), 1u);
    EXPECT_EQ(leaf.leadBaseMs, 100);
    EXPECT_EQ(leaf.leadRandMs, 50);
    EXPECT_EQ(leaf.tailBaseMs, 0);
    EXPECT_EQ(leaf.chance, 40);
    // A written 0 is a real stop index and differs from the default, 255, checked on the root
    // below.
    EXPECT_EQ(leaf.last, 0);
    EXPECT_EQ(leaf.count, 2);
    EXPECT_EQ(s.lines[0].gap1Ms, 120);
    EXPECT_EQ(s.lines[0].gap2Ms, 80);
    EXPECT_EQ(field(s.lines[0].layout, 0, 2), 2u);
    EXPECT_EQ(field(s.lines[0].extras, PHRASE_PRECHANCE_SHIFT, 7), 30u);
    EXPECT_EQ(field(s.lines[0].extras, PHRASE_SUFCHANCE_SHIFT, 7), 60u);
    EXPECT_EQ(field(s.lines[0].extras, PHRASE_FILTER_SHIFT, 2), 1u);
    // Clips are keyed by their text, so the two "Again!" lines share one number although their
    // gaps, chances and filter differ. With "Goal!" that makes two clips for three lines.
    EXPECT_EQ(s.lines[0].element, s.lines[1].element) << "one text, one clip";
    EXPECT_EQ(s.clips.size(), 2u);
    // Defaults: a leaf picks at random, a branch the first that plays; no
    // condition, every level and speed, never spent by its stop index.
    const PhraseNodeRec& root = s.nodes[2];
    EXPECT_EQ(s.roots.at(81), 2u);
    EXPECT_EQ(field(s.nodes[1].flags, PHRASE_MODE_SHIFT, 4), 1u);
    EXPECT_EQ(field(root.flags, PHRASE_MODE_SHIFT, 4), 4u);
    EXPECT_EQ(field(root.flags, PHRASE_KIND_SHIFT, 2), uint32_t(PHRASE_KIND_BRANCH));
    EXPECT_EQ(field(root.flags, PHRASE_COND_SHIFT, 14), uint32_t(PHRASE_COND_ALWAYS));
    EXPECT_EQ(field(root.flags, PHRASE_LEVEL_SHIFT, 3), 7u);
    EXPECT_EQ(field(root.flags, 0, 2), 3u);
    EXPECT_EQ(root.last, 255);
    EXPECT_EQ(root.chance, 100);
    ASSERT_EQ(root.count, 2);
    // What an item means depends on the node that owns it: for a branch the items are node
    // numbers, for a leaf they are line numbers. Here they are the two leaves, in the order
    // written, which is the order a "first" branch tries them.
    EXPECT_EQ(s.items[root.firstItem], 0u);
    EXPECT_EQ(s.items[root.firstItem + 1], 1u);
}

TEST(PhraseCompile, RefusesWhatTheGameCannotSay) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text breaks one rule and is matched by a fragment of the message, so that a refusal for
    // another reason does not pass. Some values are refused although they would fit their field:
    // 16110 is under the 16383 that 14 bits hold, and 101 fits the 7 bits of a chance.
    const Case kCases[] = {
        {"group 4\nsay \"x\"\nend\n", "not one the five languages hold"},
        {"group 128\nsay \"x\"\nend\n", "number 0..127"},
        {"group 2\nsay \"x\"\nend\ngroup 2\nsay \"y\"\nend\n", "twice"},
        {"group 2\nsay \"x\" \"y\"\nend\n", "two main parts"},
        {"group 2\nsay \"x\" comp(1)\nend\n", "two main parts"},
        {"group 2\nsay count(1,1)\nend\n", "never a main part"},
        {"group 2\nsay player(partner,0)\nend\n", "toucher's word"},
        {"group 2\nsay team(home,0) \"x\" team(away,0) team(away,1)\nend\n", "one to three"},
        {"group 2\nsay team(home,0) team(away,1) score(1,1)\nend\n", "same side"},
        {"group 2\nsay ball(1,1)\nend\n", "no part called"},
        {"group 2\nsay team(40,0)\nend\n", "out of range"},
        {"group 2\nsay \"open\nend\n", "closing quote"},
        {"group 2\nsay \"a\\b\"\nend\n", "backslash"},
        {"group 2\nnode\nsay \"x\"\nend\nsay \"y\"\nend\n", "one kind"},
        {"group 2\nnode\nend\nend\n", "one kind"},
        {"group 2\nnode if=16110\nsay \"x\"\nend\nend\n", "not a node option"},
        {"group 2\nnode chance=101\nsay \"x\"\nend\nend\n", "not a node option"},
        {"group 2\nnode chain\nsay \"x\"\nend\nend\n", "not a mode of a node with lines"},
        {"group 2\nsay \"x\" gap=-1,0\nend\n", "not a line option"},
        {"group 2\nsay \"x\"\n", "without its end"},
        {"end\n", "an end without"},
        {"node\n", "outside a group"},
        {"say \"x\"\n", "outside a group"},
        {"group 2\ngroup 3\n", "inside a group"},
        {"speak \"x\"\n", "begins no group"},
    };
    for (const Case& c : kCases) {
        PhraseSet s;
        std::string why;
        EXPECT_FALSE(phraseCompile(c.text, s, &why)) << c.text;
        // `why` must hold the fragment, and the next check has it start with "line ", so that a
        // script's author is told where to look whatever the refusal.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " -> " << why;
        EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
    }
}

// The attack groups and the others only the sixth phrase set lists stay
// absent, so a request of one says nothing; their neighbours are written.
TEST(PhraseCompile, AGroupOnlyTheSixthSetListsIsRefusedItsNeighboursAreNot) {
    const struct {
        uint32_t group;
        bool held;
    } kCases[] = {{3, true},    {4, false},   {5, true},    {27, true},   {28, true},  {29, true}, {30, true},
                  {31, true},  {32, true},   {36, true},   {37, true},  {38, false},  {39, false}, {40, false},
                  {41, false},  {42, false},  {43, true},   {53, true},   {54, false},  {55, true},  {61, true},
                  {68, false},  {75, true},  {76, true},  {77, true},   {83, false},  {86, false}, {87, true},
                  {88, true},  {89, true},   {90, true},  {93, true},  {94, true},   {95, true}, {105, true},
                  {106, true},  {107, true}, {118, true},  {122, false}, {125, false}, {126, true},  {127, true}};
    for (const auto& c : kCases) {
        PhraseSet s;
        std::string why;
        const std::string text = "group " + std::to_string(c.group) + "\nsay \"x\"\nend\n";
        // The compiler and phraseGroupPresent are asked about the same group and must give the
        // same answer. If they drifted apart, a script could compile a group that the index has no
        // place for, or be refused one it could use.
        EXPECT_EQ(phraseCompile(text, s, &why), c.held) << c.group << ": " << why;
        EXPECT_EQ(phraseGroupPresent(c.group), c.held) << c.group;
    }
}

// The file's index and each language's item numbering.
struct Loaded {
    PhraseFileHeader h;
    std::vector<PhraseNodeRec> nodes;
    std::vector<PhraseLineRec> lines;
    // `items` is shared by branches and leaves of all languages. `roots` is one block per
    // language, each rootCount entries long, and an entry is a node number in the whole file.
    std::vector<uint32_t> items, roots;
    // Finds a group's tree in two steps: the header gives the group's place in the root list, and
    // the language picks the block of that list. Group 5 in language 3, for instance, is entry 3 *
    // rootCount + 4. Null covers three cases: a language with no block, a group absent from the
    // index, and a group that this language has no script for. The pointer is into `nodes` and
    // lasts as long as they do.
    const PhraseNodeRec* root(uint32_t language, uint32_t group) const {
        if (language >= PHRASE_SETS || h.groupIndex[group][language] == PHRASE_NO_GROUP) return nullptr;
        const uint32_t n = roots[language * h.rootCount + h.groupIndex[group][language]];
        return n == PHRASE_NO_ROOT ? nullptr : &nodes[n];
    }
};
// Takes the file apart in the order it is laid out: header, nodes, lines, items, roots. The
// header's counts give the lengths, so it has to be copied first.
Loaded load(const PackBytes& b) {
    Loaded l;
    std::memcpy(&l.h, b.data(), sizeof l.h);
    size_t at = sizeof l.h;
    // Copies `n` records from the current place and moves `at` past them. There are no offsets in
    // the file to jump to, so the order of the calls below is the layout, and swapping two of them
    // would read one table as another.
    auto take = [&](auto& v, size_t n) {
        v.resize(n);
        std::memcpy(v.data(), b.data() + at, n * sizeof v[0]);
        at += n * sizeof v[0];
    };
    take(l.nodes, l.h.nodeCount);
    take(l.lines, l.h.lineCount);
    take(l.items, l.h.itemCount);
    take(l.roots, size_t(PHRASE_SETS) * l.h.rootCount);
    // The tables must use up the file exactly; a byte over or under means that a count or a record
    // size differs from the writer's.
    EXPECT_EQ(at, b.size());
    return l;
}

TEST(PhraseFile, TheIndexAndEachLanguagesTreesAsTheGameReadsThem) {
    // Only English (0) and Italian (3) get a script. The other three stay empty, which gives
    // groups that are in the index but have no root. English writes group 126 before group 2 to
    // show that the index goes by group number and not by the order of the script.
    PhraseSet sets[PHRASE_SETS];
    sets[0] = compiled("group 126\nsay \"a\"\nend\ngroup 2\nnode\nsay \"b\"\nsay \"c\"\nend\nend\n");
    sets[3] = compiled("group 2\nnode\nsay \"x\"\nend\nnode\nsay \"y\"\nend\nend\n");
    const Loaded f = load(phraseFileBytes(sets));
    EXPECT_EQ(f.h.magic, PHRASE_MAGIC);
    EXPECT_EQ(f.root(0, 4), nullptr) << "listed only in the sixth column";
    EXPECT_EQ(f.root(3, 122), nullptr);
    EXPECT_NE(f.root(0, 126), nullptr);
    // Null for another reason than group 4 above: 126 has its place in the index, as English fills
    // it, but French's root entry there is PHRASE_NO_ROOT.
    EXPECT_EQ(f.root(1, 126), nullptr) << "French has no group 126";
    // The header does have a column 5, and the loop below shows that it lists group 2. The null
    // comes from the language bound, since only the first five columns have a block of roots.
    EXPECT_EQ(f.root(5, 2), nullptr);
    for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
        for (uint32_t c = 1; c < PHRASE_SETS; c++) EXPECT_EQ(f.h.groupIndex[g][c], f.h.groupIndex[g][0]) << g;
        // Compares two truths, so it holds both ways: the sixth column is empty for groups 126 and
        // 127 and filled for all the lower ones, even those absent from the five languages.
        EXPECT_EQ(f.h.groupIndex[g][5] == PHRASE_NO_GROUP, g >= 126) << g;
        EXPECT_EQ(f.h.groupIndex[g][8], 0u) << g;
    }
    EXPECT_EQ(f.h.groupIndex[0][0], 0u);
    EXPECT_EQ(f.h.groupIndex[5][0], 4u) << "4 is absent, so 5 is the fifth entry";
    // Italian's tree: its branch's children and their lines lie in Italian's ranges.
    const PhraseNodeRec* it = f.root(3, 2);
    ASSERT_NE(it, nullptr);
    ASSERT_EQ(it->count, 2);
    // A compiled set numbers its nodes and lines from 0, while the file's items index tables that
    // all languages share. The writer therefore has to add the language's own start to each item.
    // Without that, Italian's items would lead into whatever lies at the front of the tables.
    const PhraseSetRec& set = f.h.sets[3];
    for (uint32_t i = 0; i < 2; i++) {
        const uint32_t child = f.items[it->firstItem + i];
        ASSERT_GE(child, set.firstNode);
        ASSERT_LT(child, set.firstNode + set.nodeCount);
        const PhraseNodeRec& leaf = f.nodes[child];
        ASSERT_EQ(leaf.count, 1);
        const uint32_t line = f.items[leaf.firstItem];
        ASSERT_GE(line, set.firstLine);
        ASSERT_LT(line, set.firstLine + set.lineCount);
        // Clip numbers start again in each language, because each has its own archive: Italian's
        // "x" and "y" take the first two script numbers although English has used them too.
        EXPECT_EQ(f.lines[line].element, SPEECH_SCRIPT_FIRST + i);
    }
    const PhraseNodeRec* en = f.root(0, 2);
    ASSERT_NE(en, nullptr);
    // Goes from the root to its one child and on to that leaf's second line, "c". English's texts
    // were numbered as written, "a" in group 126, then "b" and "c", so "c" is the first number
    // plus 2.
    const PhraseNodeRec& enLeaf = f.nodes[f.items[en->firstItem]];
    EXPECT_EQ(f.lines[f.items[enLeaf.firstItem + 1]].element, SPEECH_SCRIPT_FIRST + 2u) << "English's second text";
}

TEST(PhraseClipList, RoundTripsAndRefusesBadRows) {
    const std::map<uint32_t, std::string> clips = {{0x20000, "Hello."}, {0x2155B, "Town"}};
    std::map<uint32_t, std::string> back;
    std::string why;
    ASSERT_TRUE(phraseReadClipList(phraseClipList(clips), back, &why)) << why;
    EXPECT_EQ(back, clips);
    // In turn: no tab, an empty text, a number just below the first clip, a number 10922 past it,
    // which is beyond the archive, a number that is not one, and the same number twice.
    for (const char* bad : {"0x20000\n", "0x20000\t\n", "0x1FFFF\tx\n", "0x22AAA\tx\n", "zz\tx\n", "0x20000\ta\n0x20000\tb\n"})
        EXPECT_FALSE(phraseReadClipList(bad, back, &why)) << bad;
}

// The card remark is asked for at every card scene, a warning without a card
// too: only bit 7 (a red card), 12 (a second booking) and 2 (a first yellow)
// may name a card, in that order, and the remark without a bit names none.
TEST(PhraseScripts, TheCardRemarkNamesOnlyTheCardGiven) {
    for (const char* name : {"en", "de", "fr", "es", "it"}) {
        const PhraseSet set = compiled(script(kScripts, name));
        ASSERT_TRUE(set.roots.count(72)) << name;
        const PhraseNodeRec& root = set.nodes[set.roots.at(72)];
        // Checked before the items are used, because a leaf's items are line numbers; taken as
        // node numbers they would pick unrelated nodes or run past the table.
        ASSERT_EQ(field(root.flags, PHRASE_KIND_SHIFT, 2), PHRASE_KIND_BRANCH) << name;
        std::vector<uint32_t> conds;
        for (uint32_t i = 0; i < root.count; i++)
            conds.push_back(field(set.nodes[set.items[root.firstItem + i]].flags, PHRASE_COND_SHIFT, 14));
        // Compared as a list, so order and count matter as well as the bits. The first branch that
        // holds speaks: with bits 7 and 12 both set the red card's line is said, and the
        // unconditional remark has to be last, since nothing after it could be reached.
        EXPECT_EQ(conds, (std::vector<uint32_t>{7, 12, 2, PHRASE_COND_ALWAYS})) << name;
    }
}

// The full-time report cuts the line still playing at the whistle and is
// asked for in the same tick, while the speech stream is still busy: only
// nodes that may overlap queue then, so every node of it in every language
// must, or a whistle during speech leaves the report unsaid.
TEST(PhraseScripts, TheFullTimeReportQueuesBehindItsOwnCut) {
    for (const char* name : {"en", "de", "fr", "es", "it"}) {
        const PhraseSet set = compiled(script(kScripts, name));
        ASSERT_TRUE(set.roots.count(53)) << name;
        // A depth-first walk with a stack of node numbers. It visits every level of the tree, so a
        // nested node without the overlap flag is found too.
        std::vector<uint32_t> todo{set.roots.at(53)};
        int nodes = 0;
        while (!todo.empty()) {
            const PhraseNodeRec& n = set.nodes[todo.back()];
            todo.pop_back();
            nodes++;
            EXPECT_NE(n.flags & PHRASE_OVERLAP, 0u) << name << " node " << nodes;
            if (field(n.flags, PHRASE_KIND_SHIFT, 2) == PHRASE_KIND_BRANCH)
                for (uint32_t i = 0; i < n.count; i++) todo.push_back(set.items[n.firstItem + i]);
        }
        EXPECT_GE(nodes, 1) << name;
    }
}

// The shot's outcome in every language, over the bits its step sets: the
// goal frame (bit 8, with 6 a post or 7 the bar), a ball gone out (13, with
// the placement bits 19..34), and with none of them the touch that followed
// the shot, which is mostly the keeper's save. The first branch whose bit is
// set speaks, as the game's "first" mode does.
TEST(PhraseScripts, TheShotOutcomeCallsTheSaveOnlyWhenTheBallWasReached) {
    // English has a line for each kind of miss, whereas the other four answer all of them with one
    // shared line, so their expected text is "Daneben!" and its translations even for a ball off
    // the post.
    struct Case {
        const char* outcome;
        std::vector<uint32_t> bits;
        const char* en;                 // one English line of the node that speaks
        std::vector<std::string> core;  // de, fr, es, it: one line of that node
    } const kCases[] = {
        {"a keeper's save", {2}, "Saved!", {"Gehalten!", "Arrêté!", "¡Parado!", "Parato!"}},
        {"a save while speech plays", {}, "Kept out!", {"Gehalten!", "Arrêté!", "¡Parado!", "Parato!"}},
        {"off the post", {2, 6, 8}, "Off the post!", {"Daneben!", "À côté!", "¡Fuera!", "Fuori!"}},
        {"off the bar", {7, 8}, "Off the crossbar!", {"Daneben!", "À côté!", "¡Fuera!", "Fuori!"}},
        {"off the frame, on target", {8}, "Off the woodwork!", {"Daneben!", "À côté!", "¡Fuera!", "Fuori!"}},
        {"wide and high on the right", {2, 13, 31, 34}, "Wide of the right post.",
         {"Daneben!", "À côté!", "¡Fuera!", "Fuori!"}},
        {"out, low and central", {13, 19, 20, 24}, "Straight at the keeper.",
         {"Daneben!", "À côté!", "¡Fuera!", "Fuori!"}},
        {"out, off centre", {11, 13, 29}, "Just wide!", {"Daneben!", "À côté!", "¡Fuera!", "Fuori!"}},
    };
    // This order, with German before French and Spanish before Italian, has to match the `core`
    // lists above, which leave out English: language `l` reads entry l - 1. It is not the order of
    // the phrase file's columns, where French comes second.
    const char* const kNames[] = {"en", "de", "fr", "es", "it"};
    for (int l = 0; l < 5; l++) {
        const PhraseSet set = compiled(script(kScripts, kNames[l]));
        ASSERT_TRUE(set.roots.count(17)) << kNames[l];
        const PhraseNodeRec& root = set.nodes[set.roots.at(17)];
        ASSERT_EQ(field(root.flags, PHRASE_KIND_SHIFT, 2), PHRASE_KIND_BRANCH) << kNames[l];
        for (const Case& c : kCases) {
            std::vector<std::string> said;
            // Stops at the first branch that speaks. A shot off the post sets 2, 6 and 8 together,
            // so a branch on 6 has to stand ahead of those on 8 and 2, or the post would be called
            // as mere woodwork or as a save. The children are read as leaves, their items taken as
            // line numbers.
            for (uint32_t i = 0; i < root.count && said.empty(); i++) {
                const PhraseNodeRec& n = set.nodes[set.items[root.firstItem + i]];
                const uint32_t cond = field(n.flags, PHRASE_COND_SHIFT, 14);
                if (cond != PHRASE_COND_ALWAYS && std::find(c.bits.begin(), c.bits.end(), cond) == c.bits.end())
                    continue;
                for (uint32_t k = 0; k < n.count; k++) said.push_back(set.clips.at(set.lines[set.items[n.firstItem + k]].element));
            }
            const std::string want = l == 0 ? c.en : c.core[size_t(l - 1)];
            EXPECT_NE(std::find(said.begin(), said.end(), want), said.end()) << kNames[l] << ": " << c.outcome;
            // The outcome's own wording decides this check: a row with "save" in its name may
            // speak a save, and any other row is searched for the save lines of all five
            // languages. Renaming a row can therefore switch the check on or off.
            if (std::string(c.outcome).find("save") == std::string::npos) {
                for (const char* save : {"Saved!", "Gehalten!", "Arrêté!", "¡Parado!", "Parato!"}) {
                    EXPECT_EQ(std::find(said.begin(), said.end(), save), said.end()) << kNames[l] << ": " << c.outcome;
                }
            }
        }
    }
}

// The lines the first branch of a group speaks for a set of bits, as the
// game's "first" mode picks them (its chance and line draws aside).
std::vector<std::string> firstSpoken(const PhraseSet& set, uint32_t group, const std::vector<uint32_t>& bits) {
    // Collects all the lines of the chosen leaf, since the game may draw any one of them. The
    // result is empty if the group has no script, if its root holds lines directly, or if no
    // branch's condition is among the bits, so a caller looking for a given line fails in each of
    // these cases.
    std::vector<std::string> said;
    if (!set.roots.count(group)) return said;
    const PhraseNodeRec& root = set.nodes[set.roots.at(group)];
    if (field(root.flags, PHRASE_KIND_SHIFT, 2) != PHRASE_KIND_BRANCH) return said;
    for (uint32_t i = 0; i < root.count && said.empty(); i++) {
        const PhraseNodeRec& n = set.nodes[set.items[root.firstItem + i]];
        const uint32_t cond = field(n.flags, PHRASE_COND_SHIFT, 14);
        if (cond != PHRASE_COND_ALWAYS && std::find(bits.begin(), bits.end(), cond) == bits.end()) continue;
        for (uint32_t k = 0; k < n.count; k++) said.push_back(set.clips.at(set.lines[set.items[n.firstItem + k]].element));
    }
    return said;
}

// English lines whose situation is told by where their step stands: the
// keeper or a defender at the ball after a shot (group 27, the kind-7 or
// kind-9 event after a kind-3 one), a foul with the ball in the area before
// the match's first foul (group 57: a foul in the area is given again as the
// penalty's own stoppage), and a header's line (group 7, sub-code 16).
TEST(PhraseScriptEnglish, TheSaveTheFoulInTheAreaAndTheHeaderAreCalledAsSuch) {
    // The English script alone is read, because these situations are told apart by wording that
    // the other languages are not held to here.
    const PhraseSet en = compiled(script(kScripts, "en"));
    struct Case {
        uint32_t group;
        std::vector<uint32_t> bits;
        const char* said;
    } const kCases[] = {
        {27, {1, 5}, "Blocked by the keeper."},  {27, {1}, "Dealt with."},
        {27, {2, 8}, "Never troubling the goal."}, {57, {1, 2, 24}, "A foul in the box!"},
        {57, {2, 18, 24}, "The first foul of the match."}, {57, {0, 2, 18}, "A foul!"},
        {7, {1}, "Flicked on."},                 {7, {0}, "A header."},
    };
    // The rows come in near pairs that differ in what should win. {1, 2, 24} and {2, 18, 24} share
    // bits 2 and 24, yet the first has to speak of the box and the second of the match's first
    // foul, so bit 1 must be tried ahead of the bits they share.
    for (const Case& c : kCases) {
        const std::vector<std::string> said = firstSpoken(en, c.group, c.bits);
        EXPECT_NE(std::find(said.begin(), said.end(), c.said), said.end()) << "group " << c.group << ": " << c.said;
    }
    // Asks with no bit that matters, with bit 1 and with bit 5, and searches for "hrow" so that
    // both "Throw" and "throw" are caught.
    for (uint32_t bits : {0u, 1u, 5u})
        for (const std::string& line : firstSpoken(en, 27, {bits}))
            EXPECT_EQ(line.find("hrow"), std::string::npos) << "group 27 is no throw-in: " << line;
}

// The English full-time report over the bits its step sets for each end
// state: the first branch whose bit is set speaks, as the game's "first" mode
// does. Bit 9 (the report side is the one a forced result counts against) is
// 1 for side 0 of every unforced match, so it must never pick a winner.
TEST(PhraseScriptEnglish, TheFullTimeReportNamesTheWinnerAndNeverCallsADrawAVictory) {
    const PhraseSet en = compiled(script(kScripts, "en"));
    ASSERT_TRUE(en.roots.count(53));
    const PhraseNodeRec& root = en.nodes[en.roots.at(53)];
    ASSERT_EQ(field(root.flags, PHRASE_KIND_SHIFT, 2), PHRASE_KIND_BRANCH);
    using Lines = std::vector<std::tuple<std::string, uint32_t, uint32_t>>;
    // Returns the lines of the first branch whose condition is among the bits, and an empty list
    // if there is none, which equals none of the expected ones.
    auto spoken = [&](const std::vector<uint32_t>& bits) {
        for (uint32_t i = 0; i < root.count; i++) {
            const PhraseNodeRec& n = en.nodes[en.items[root.firstItem + i]];
            const uint32_t cond = field(n.flags, PHRASE_COND_SHIFT, 14);
            if (cond != PHRASE_COND_ALWAYS && std::find(bits.begin(), bits.end(), cond) == bits.end()) continue;
            // Every line it may pick as written, so the team each names is held
            // as well as its words.
            Lines out;
            for (uint32_t k = 0; k < n.count; k++) {
                const PhraseLineRec& l = en.lines[en.items[n.firstItem + k]];
                // A line whose main part is not a text has no clip to look up. The "?" stands in
                // for its words, so it compares unequal to a written line instead of throwing.
                out.emplace_back(en.clips.count(l.element) ? en.clips.at(l.element) : std::string("?"), l.layout, l.extras);
            }
            return out;
        }
        return Lines();
    };
    // Compiles the expected lines as a small group of their own and takes the same three values
    // from them. The element number is left out of the comparison because it depends on how many
    // texts came before it in the script; the words, the layout and the extras do not.
    auto written = [](const char* lines) {
        const PhraseSet one = compiled(std::string("group 53\n") + lines + "end\n");
        Lines out;
        for (const PhraseLineRec& l : one.lines) out.emplace_back(one.clips.at(l.element), l.layout, l.extras);
        return out;
    };
    // Bits always set by the result builder, then the ones each state adds.
    const std::vector<uint32_t> kAlways = {1, 4, 5, 7, 18, 26, 27, 30, 31};
    // The report side is subject: a win or a loss names it.
    const char* const kWon = "say \"Full time, and victory for\" team(subject,0)\nsay team(subject,0) \"have won it!\"\n";
    // As the lists are compared whole and in order, adding, removing or reordering a line in the
    // English script's group 53 means changing these texts as well.
    const char* const kLost = "say \"Full time, and defeat for\" team(subject,0)\n";
    const char* const kLevel = "say \"Full time!\"\nsay \"The final whistle.\"\nsay \"It ends\" score(1,1)\n";
    struct Case {
        const char* state;
        std::vector<uint32_t> bits;
        const char* said;
    } const kCases[] = {
        {"1-1, side 0 (no forfeit: W is 0)", {9}, kLevel},
        {"1-1, side 1", {8}, kLevel},
        {"side 0 won", {9, 13, 16, 20, 23, 28}, kWon},
        {"side 1 won", {8, 13, 16, 20, 23, 28}, kWon},
        {"side 0 lost", {9, 14, 17, 21, 24, 29}, kLost},
        {"side 1 lost", {8, 14, 17, 21, 24, 29}, kLost},
        {"shoot-out winner", {8, 10, 13, 16, 20, 23, 28}, kWon},
        {"shoot-out loser", {9, 10, 14, 17, 21, 24, 29}, kLost},
    };
    // Bit 9 stands in a draw, a win and two losses, and bit 10 in both the winner's and the
    // loser's shoot-out, so neither can decide the result. What differs is 13 and its companions
    // for a win against 14 and its own for a loss. A branch that praised the side on bit 9 would
    // turn the 1-1 of side 0 into a victory and fail the first row.
    for (const Case& c : kCases) {
        std::vector<uint32_t> bits = kAlways;
        bits.insert(bits.end(), c.bits.begin(), c.bits.end());
        EXPECT_EQ(spoken(bits), written(c.said)) << c.state;
    }
}

// The real scripts: every requested group in English, the core in all five,
// each clip in its archive; and each fault named by the checker.
struct Archives {
    PackBytes phrases, afs[PHRASE_SETS];
    std::vector<PackBytes> files[PHRASE_SETS];
    // What the checker is given: one pointer per language into this object's own `afs`, or null
    // for an archive that is not there.
    const PackBytes* have[PHRASE_SETS];
    // Has to run again after any change to `files`, because the checker sees only the packed
    // bytes. It also resets every pointer in `have`, so an archive taken away by a null must be
    // taken away after the last pack.
    void pack() {
        for (int l = 0; l < PHRASE_SETS; l++) {
            afs[l] = packAfs(files[l]);
            have[l] = &afs[l];
        }
    }
};
Archives realData() {
    // The order of the phrase file's columns, which phraseFixedClips and the archives share.
    // Listing the names in another order would pair a script with another language's fixed clips.
    static const char* const kNames[PHRASE_SETS] = {"en", "fr", "de", "it", "es"};
    Archives a;
    PhraseSet sets[PHRASE_SETS];
    for (int l = 0; l < PHRASE_SETS; l++) {
        std::string why;
        EXPECT_TRUE(phraseCompile(script(kScripts, kNames[l]), sets[l], &why)) << kNames[l] << ": " << why;
        // A copy, so that the fixed clips go into the archive without becoming part of the
        // script's own set.
        std::map<uint32_t, std::string> clips = sets[l].clips;
        phraseFixedClips(l, clips);
        // An archive has its full number of files, empty where no clip is named, and a clip's
        // place is its number less the base: 0x20600 is file 1536. The clips are half a second of
        // silence, as the checks made here concern presence, format and size and not sound.
        a.files[l].assign(SPEECH_ARCHIVE_FILES, PackBytes());
        for (const auto& c : clips) a.files[l][c.first - SPEECH_CLIP_BASE] = adxSilent(SPEECH_RATE, 1, SPEECH_RATE / 2);
    }
    a.phrases = phraseFileBytes(sets);
    a.pack();
    return a;
}

// Joins the report into one text to search. The prefixes are part of what the fault table expects,
// as in "missing: g_sound.afs", and the notes are left out because they are not failures.
std::string all(const SoundCheckReport& r) {
    std::string s;
    for (const std::string& p : r.problems) s += "problem: " + p + "\n";
    for (const std::string& m : r.missing) s += "missing: " + m + "\n";
    return s;
}

TEST(PhraseCheck, TheRealScriptsPassAndEachFaultIsNamed) {
    Archives a = realData();
    SoundCheckReport ok;
    soundCheckPhrases(a.phrases, a.have, ok);
    EXPECT_TRUE(ok.problems.empty() && ok.missing.empty()) << all(ok);
    // Guards against a pass that comes from having looked at nothing.
    EXPECT_GT(ok.checks, 10000);
    bool listed = false, diagonal = false;
    for (const std::string& n : ok.notes) {
        listed |= n.find("0x20ADF") != std::string::npos;
        // The two ways of numbering scores overlap: both put 0:0 on 0x20B58, but two numbers
        // further on one means 1:1 and the other 0:1. Such a clip has a note, not a problem, and
        // the 0:0 that agrees both ways must have none.
        diagonal |= n == "two meanings: 0x20B5A: score form 2's 1:1 and the score table's 0:1";
        EXPECT_EQ(n.find("score form 2's 0:0"), std::string::npos) << "0x20B58 means 0:0 both ways";
    }
    EXPECT_TRUE(listed) << "the 0:0 score's second meaning is listed";
    EXPECT_TRUE(diagonal) << "score form 2's level scores are listed";
    EXPECT_EQ(ok.notes.size(), 2u + 64u + 1u) << "every form-2 score but 0:0 and 1:0 meets another in the table";

    // `apply` damages its own copy of the good data, and `expected` is a piece of the report that
    // must follow.
    struct Fault {
        const char* name;
        std::function<void(Archives&)> apply;
        const char* expected;
    };
    // Makes the damage for one language and group. The inner function keeps both by value, since
    // it runs long after this call has returned.
    auto dropScript = [](int language, uint32_t group) {
        return [=](Archives& x) {
            // Point the group's root at nothing, as a script without it would.
            PhraseFileHeader h;
            std::memcpy(&h, x.phrases.data(), sizeof h);
            // The root list is the file's last table, so its start is found by counting back from
            // the end. The entry is overwritten and not removed, because a change of length would
            // bring the report about sizes instead of the one about the missing group.
            const size_t roots = x.phrases.size() - 4 * size_t(PHRASE_SETS) * h.rootCount;
            const size_t at = roots + 4 * (size_t(language) * h.rootCount + h.groupIndex[group][language]);
            std::memset(&x.phrases[at], 0xFF, 4);
        };
    };
    const Fault kFaults[] = {
        {"English without group 17", dropScript(0, 17), "missing: English phrase group 17"},
        {"German without the goal call", dropScript(2, 81), "missing: German phrase group 81"},
        {"a clip of the script gone",
         [](Archives& x) {
             // Emptying the file keeps the numbering of those after it; erasing it would shift
             // them all by one.
             x.files[1][SPEECH_SCRIPT_FIRST - SPEECH_CLIP_BASE] = {};
             x.pack();
         },
         "missing: f_sound.afs clip 0x20600 (a line's clip)"},
        {"a family name gone",
         [](Archives& x) {
             x.files[0][SPEECH_FAMILY_BASE + 287 - SPEECH_CLIP_BASE] = {};
             x.pack();
         },
         "(family name 287)"},
        {"a score at 22 kHz",
         [](Archives& x) {
             x.files[4][speechScoreTableClip(3, 7) - SPEECH_CLIP_BASE] = adxSilent(22050, 1, 20000);
             x.pack();
         },
         "s_sound.afs clip 0x20B90 (score table 3:7): not mono at 24 kHz"},
        {"a clip past a speech buffer",
         [](Archives& x) {
             // At 18 bytes for each block of 32 samples, 400000 samples make 12500 blocks, or
             // 225000 bytes.
             x.files[0][SPEECH_NUMBER_BASE + 9 - SPEECH_CLIP_BASE] = adxSilent(SPEECH_RATE, 1, 400000);
             x.pack();
         },
         "(number 9): larger than a speech buffer"},
        {"an archive short of files",
         [](Archives& x) {
             x.files[3].resize(10921);
             x.pack();
         },
         "i_sound.afs holds 10921 files"},
        {"a missing archive", [](Archives& x) { x.have[2] = nullptr; }, "missing: g_sound.afs"},
        {"a counted size that does not match", [](Archives& x) { x.phrases.push_back(0); }, "do not add up"},
        {"a branch child outside its language",
         [](Archives& x) {
             PhraseFileHeader h;
             std::memcpy(&h, x.phrases.data(), sizeof h);
             // The items follow the header, the nodes and the lines, so their start is the sum of
             // those three sizes.
             const size_t items = sizeof h + h.nodeCount * sizeof(PhraseNodeRec) + h.lineCount * sizeof(PhraseLineRec);
             // French's root of group 81 holds lines; English's group 16 root is a branch.
             PhraseNodeRec n;
             // English is language 0, so its block of roots comes first and the group's place in
             // the index is enough to find the entry.
             const size_t rootAt = x.phrases.size() - 4 * size_t(PHRASE_SETS) * h.rootCount + 4 * h.groupIndex[16][0];
             uint32_t root;
             std::memcpy(&root, &x.phrases[rootAt], 4);
             std::memcpy(&n, &x.phrases[sizeof h + root * sizeof n], sizeof n);
             // A node that exists in the file but belongs to French. The index is in range for the
             // table as a whole, so the checker must compare it with the language's own range to
             // notice it.
             const uint32_t french = h.sets[1].firstNode;
             std::memcpy(&x.phrases[items + 4 * n.firstItem], &french, 4);
         },
         "a child outside its language"},
        {"a node testing a bit its request never sets",
         [](Archives& x) {
             PhraseFileHeader h;
             std::memcpy(&h, x.phrases.data(), sizeof h);
             const size_t rootAt = x.phrases.size() - 4 * size_t(PHRASE_SETS) * h.rootCount + 4 * h.groupIndex[16][0];
             uint32_t root;
             std::memcpy(&root, &x.phrases[rootAt], 4);
             // Its first child, one level down the tree.
             PhraseNodeRec n;
             std::memcpy(&n, &x.phrases[sizeof h + root * sizeof n], sizeof n);
             const size_t items = sizeof h + h.nodeCount * sizeof(PhraseNodeRec) + h.lineCount * sizeof(PhraseLineRec);
             uint32_t child;
             std::memcpy(&child, &x.phrases[items + 4 * n.firstItem], 4);
             std::memcpy(&n, &x.phrases[sizeof h + child * sizeof n], sizeof n);
             // Clears the 14 bits of the condition and writes 24 in their place, leaving the
             // node's other flags as they were. The group's request sets 24 bits, 0 to 23, so 24
             // is the first one that can never be set.
             n.flags = (n.flags & ~(16383u << PHRASE_COND_SHIFT)) | 24u << PHRASE_COND_SHIFT;
             std::memcpy(&x.phrases[sizeof h + child * sizeof n], &n, sizeof n);
         },
         "English group 16 tests bit 24 of a set of 24"},
        {"a line that reaches past the archive",
         [](Archives& x) {
             PhraseFileHeader h;
             std::memcpy(&h, x.phrases.data(), sizeof h);
             PhraseLineRec l;
             const size_t at = sizeof h + h.nodeCount * sizeof(PhraseNodeRec);
             std::memcpy(&l, &x.phrases[at], sizeof l);
             // The kind is OR-ed in, so whatever suffix the file's first line had, the four-bit
             // field ends up between 12 and 15.
             l.layout |= 12u << PHRASE_SUFKIND_SHIFT;
             std::memcpy(&x.phrases[at], &l, sizeof l);
         },
         "reaches past the speech archive"},
        {"a column that differs",
         [](Archives& x) {
             PhraseFileHeader h;
             std::memcpy(&h, x.phrases.data(), sizeof h);
             // Only one column is changed, so the other languages still agree on group 9 and the
             // report has to name the column as well as the group.
             h.groupIndex[9][2] = PHRASE_NO_GROUP;
             std::memcpy(x.phrases.data(), &h, sizeof h);
         },
         "group 9 column 2"},
    };
    for (const Fault& f : kFaults) {
        // A fresh copy for each row, so damage does not add up. The copied pointers still lead to
        // the archives of `a`, and packing turns them to the copy's own; it comes before the
        // damage, which may itself set a pointer to null.
        Archives x = a;
        x.pack();
        f.apply(x);
        SoundCheckReport r;
        soundCheckPhrases(x.phrases, x.have, r);
        // Searches for the expected piece and does not compare the whole report, as one damage may
        // rightly bring several messages.
        EXPECT_NE(all(r).find(f.expected), std::string::npos) << f.name << ": wanted \"" << f.expected << "\" in:\n" << all(r);
    }
}

TEST(PhraseFixedClips, EveryLanguageNamesTheSameClipsAndEnglishTheCompetitionWords) {
    std::map<uint32_t, std::string> en, fr;
    phraseFixedClips(0, en);
    phraseFixedClips(1, fr);
    // For 2:1 the formula gives 2 * 3 / 2 + 1 = 4, written here as 3 + 1.
    EXPECT_EQ(en.at(SPEECH_SCORE_BASE1 + 3 + 1), "2 1") << "score form 1: a(a+1)/2 + b";
    EXPECT_EQ(en.at(speechScoreTableClip(0, 3)), "nil 3");
    EXPECT_EQ(en.at(0x20B62), "nil 3") << "row 0 of the table: 0x20B58, 0x20B5A, 0x20B5D, 0x20B62";
    EXPECT_EQ(fr.at(speechScoreTableClip(2, 1)), "2 à 1");
    EXPECT_EQ(en.at(SPEECH_NUMBER_BASE + 7), "7");
    EXPECT_EQ(en.at(SPEECH_FAMILY_BASE + 17), dbgenFamilyName(17));
    EXPECT_EQ(en.at(SPEECH_TEAM_GENERIC), "the side");
    EXPECT_EQ(en.count(SPEECH_ROUND_A), 1u);
    EXPECT_EQ(fr.count(SPEECH_ROUND_A), 0u);
    // Every fixed clip must fit the archive and have words to speak. Outside the range from
    // SPEECH_ROUND_A to SPEECH_COMP_LAST, which holds the English competition words, French must
    // have a clip of the same number.
    for (const auto& c : en) {
        EXPECT_LT(c.first, SPEECH_CLIP_BASE + SPEECH_ARCHIVE_FILES) << std::hex << c.first;
        EXPECT_FALSE(c.second.empty()) << std::hex << c.first;
        if (c.first < SPEECH_ROUND_A || c.first > SPEECH_COMP_LAST) {
            EXPECT_EQ(fr.count(c.first), 1u) << std::hex << c.first;
        }
    }
    // The script's own clips never land on a fixed one.
    for (uint32_t c = SPEECH_SCRIPT_FIRST; c <= SPEECH_SCRIPT_LAST; c++) EXPECT_EQ(en.count(c), 0u) << std::hex << c;
    // Scripts have a second range of numbers besides the first, and it must be as free of fixed
    // clips: both kinds are files of one archive, where a shared number could hold only one of the
    // two texts.
    for (uint32_t c = SPEECH_SCRIPT_MORE_FIRST; c <= SPEECH_SCRIPT_MORE_LAST; c++) EXPECT_EQ(en.count(c), 0u) << std::hex << c;
}

// The family names the database writer gives its players are the clips' texts.
TEST(PhraseFixedClips, PlayersSpeechNumbersNameTheirFamily) {
    for (uint32_t n : {0u, 15u, 16u, 287u}) EXPECT_FALSE(dbgenFamilyName(n).empty());
    // Names run from 0 to 287, and the first number past them gives an empty string, not a
    // wrapped-round name.
    EXPECT_TRUE(dbgenFamilyName(288).empty());
    EXPECT_EQ(dbgenFamilyName(0), "Barani");
    EXPECT_EQ(dbgenFamilyName(16 + 1), "Corberg");
}

TEST(SpeechResample, KeepsPitchAndLevel) {
    // One second of a 1 kHz sine at amplitude 10000, which has to become one second at the new
    // rate: 22050 samples in, 24000 out.
    std::vector<int16_t> tone(22050);
    for (size_t i = 0; i < tone.size(); i++) tone[i] = int16_t(10000 * std::sin(2 * M_PI * 1000.0 * double(i) / 22050));
    const std::vector<int16_t> out = speechResample(tone, 22050, 24000);
    ASSERT_EQ(out.size(), 24000u);
    int crossings = 0, peak = 0;
    // The first and last 1000 samples are left out, as a resampling filter has no neighbours to
    // work with at the ends.
    for (size_t i = 1000; i < 23000; i++) {
        crossings += (out[i - 1] < 0) != (out[i] < 0);
        peak = std::max(peak, std::abs(int(out[i])));
    }
    // A sine crosses zero twice a cycle. The 22000 samples counted last 22/24 of a second, which
    // at 1 kHz makes 1833 crossings; had the samples been kept and merely relabelled, the pitch
    // and so this count would be off by far more than 4.
    EXPECT_NEAR(crossings, 2 * 1000 * 22000 / 24000, 4) << "1 kHz stays 1 kHz";
    EXPECT_NEAR(peak, 10000, 300);
    EXPECT_EQ(speechResample(tone, 24000, 24000), tone);
}

TEST(AdxSlice, CutsWholeBlocksWithAHeaderOfTheirOwn) {
    // 320 samples, ten blocks of 32. A cut has to begin on a block, and the one below starts at
    // the third.
    const PackBytes whole = adxSilent(24000, 1, 32 * 10);
    const PackBytes part = adxSlice(whole, 64, 70);
    AdxHeader h;
    ASSERT_TRUE(adxReadHeader(part.data(), part.size(), h));
    EXPECT_EQ(h.samples, 70u);
    EXPECT_EQ(h.rate, 24000u);
    // 70 samples fill two blocks and part of a third, so three blocks of 18 bytes are kept while
    // the header still says 70 and not 96.
    EXPECT_EQ(part.size(), h.dataStart + 3u * 18) << "70 frames take three blocks";
    EXPECT_TRUE(adxSlice(whole, 63, 10).empty()) << "not on a block";
    EXPECT_TRUE(adxSlice(whole, 320, 1).empty()) << "past the end";
    // 288 is a block's start, but 288 + 33 = 321 is one sample more than there is. The cut is
    // refused whole, not shortened.
    EXPECT_TRUE(adxSlice(whole, 288, 33).empty()) << "runs past the end";
    EXPECT_TRUE(adxSlice(whole, 0, 0).empty());
    EXPECT_TRUE(adxSlice(PackBytes(10, 0), 0, 1).empty());
}

// A listener's check of two spoken clips: an English "2 1" and a French
// goal call, each a short burst of speech at the common peak with quiet ends.
TEST(SpeechSay, ClipsSoundLikeSpeech) {
    const SpeechTools tools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, ::testing::TempDir(), 1};
    struct Case {
        int language;
        const char* text;
        double minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{0, "2 1", 0.3, 1.2}, Case{1, "But!", 0.15, 0.8}}) {
        std::vector<int16_t> pcm;
        std::string why;
        ASSERT_TRUE(speechSay(tools, c.language, c.text, ::testing::TempDir() + "/say", pcm, &why)) << why;
        const double seconds = double(pcm.size()) / double(SPEECH_RATE);
        EXPECT_GT(seconds, c.minSeconds) << c.text;
        EXPECT_LT(seconds, c.maxSeconds) << c.text;
        int peak = 0;
        double energy = 0;
        for (int16_t s : pcm) {
            peak = std::max(peak, std::abs(int(s)));
            energy += double(s) * s;
        }
        // Clips are brought to a common peak of 0.7 of full scale, about 22937, so that no name or
        // number stands out when parts are played one after another.
        EXPECT_NEAR(peak, 0.7 * 32767, 200) << c.text;
        const double rms = std::sqrt(energy / double(pcm.size()));
        // A single click could reach the peak too, but its energy spread over the clip would be
        // tiny; the floor is about 1638.
        EXPECT_GT(rms, 0.05 * 32767) << c.text << ": speech, not a click";
        EXPECT_LT(std::abs(int(pcm.front())) + std::abs(int(pcm.back())), 400) << c.text << ": quiet ends";
    }
    std::vector<int16_t> pcm;
    std::string why;
    // A speech program that cannot be run must give false and a reason.
    EXPECT_FALSE(speechSay(SpeechTools{"", "/nonexistent/espeak", ::testing::TempDir(), 1}, 0, "x",
                           ::testing::TempDir() + "/say", pcm, &why));
    EXPECT_NE(why.find("did not say"), std::string::npos) << why;
}

// The archive's clips through the speech library: each as the speech tool's
// own program says it alone, and the same archive for any number of jobs.
TEST(SpeechBuild, ClipsThroughTheLibraryMatchTheToolForAnyJobs) {
    const std::map<uint32_t, std::string> clips = {
        {SPEECH_CLIP_BASE + 0, "A great save."}, {SPEECH_CLIP_BASE + 5, "2 1"}, {SPEECH_CLIP_BASE + 9, "Off the post!"}};
    std::vector<PackBytes> one, three;
    std::string why;
    // The same clips with one job and then with three. The results are compared byte for byte, so
    // how the work is shared out must not show in any file.
    ASSERT_TRUE(speechBuild(SpeechTools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, ::testing::TempDir(), 1}, 0, clips, one, &why)) << why;
    ASSERT_TRUE(speechBuild(SpeechTools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, ::testing::TempDir(), 3}, 0, clips, three, &why)) << why;
    EXPECT_EQ(one, three);
    ASSERT_EQ(one.size(), size_t(SPEECH_ARCHIVE_FILES));
    EXPECT_TRUE(one[1].empty()) << "a file no clip names";
    // The first clip of a run is spoken from the voice as it was made ready,
    // as the tool's own program speaks every clip.
    std::vector<int16_t> said;
    ASSERT_TRUE(speechSay(SpeechTools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, ::testing::TempDir(), 1}, 0, "A great save.",
                          ::testing::TempDir() + "/say", said, &why)) << why;
    AdxHeader h;
    ASSERT_TRUE(adxReadHeader(one[0].data(), one[0].size(), h, &why)) << why;
    // Only the length is compared with the directly spoken clip, because ADX is lossy and the
    // decoded samples would not be equal.
    EXPECT_EQ(h.samples, said.size());
    for (uint32_t id : {0u, 5u, 9u}) EXPECT_FALSE(one[id].empty()) << id;
}

// A clip that comes out silent fails the archive, naming it; the work folder
// is left empty either way.
TEST(SpeechBuild, ASilentClipFailsByItsTextAndNothingIsLeftBehind) {
    std::string work = ::testing::TempDir() + "/c9speechworkXXXXXX";
    // mkdtemp writes the folder's name over the X's in place, which is why `work` is not const. A
    // folder of its own is needed for the last check, since the shared test folder holds other
    // files.
    ASSERT_NE(mkdtemp(work.data()), nullptr);
    std::map<uint32_t, std::string> clips;
    for (uint32_t i = 0; i < 40; i++) clips[SPEECH_CLIP_BASE + i] = std::to_string(i);  // two runs
    clips[SPEECH_CLIP_BASE + 33] = " ";
    std::vector<PackBytes> files;
    std::string why;
    EXPECT_FALSE(speechBuild(SpeechTools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, work, 2}, 0, clips, files, &why));
    EXPECT_EQ(why, "the speech tool said nothing for \" \"");
    // With the blank text gone the rest must build in the same folder, so the failed run cannot
    // have left anything that gets in the way.
    clips.erase(SPEECH_CLIP_BASE + 33);
    EXPECT_TRUE(speechBuild(SpeechTools{C9_FFMPEG_PATH, C9_ESPEAK_PATH, work, 3}, 0, clips, files, &why)) << why;
    // rmdir succeeds only on an empty folder, so this one call covers the failed build and the
    // good one, and tidies up as well.
    EXPECT_EQ(rmdir(work.c_str()), 0) << "nothing left in " << work;
}

}  // namespace
