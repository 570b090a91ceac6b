/*
 * Turns a phrase script, a text of nested groups, nodes and spoken lines, into flat index-linked
 * records, and builds the numbered clip texts that go with them. phraseCompile splits each script
 * line into words and grows a tree of AstNode; at a group's closing end, Compiler::flatten writes
 * that tree into the PhraseSet, calling line and clip on the way. phraseFileBytes then joins the
 * sets of all languages into one byte image and shifts their indices to fit. Both steps ask
 * phraseGroupPresent which groups exist, so a change there alters what compiles as well as how the
 * file is numbered.
 */
#include "phrasescript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "commentary/speechclips.h"
#include "database/database.h"
#include "database/team.h"
#include "dbgen/dbgen.h"

namespace {

// Groups the sixth phrase set alone lists: absent from the five languages.
bool listedOnlyInSixth(uint32_t g) {
    static const uint8_t kOnly[] = {4, 38, 39, 40, 41, 42, 54, 68, 83, 84, 85, 86, 122, 123, 125};
    for (uint8_t o : kOnly)
        if (g == o) return true;
    return false;
}

// Every group a commentary step asks for.
const uint8_t kRequested[] = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,  14,  15,  16,  17,  18,  19,
                              20, 21, 22, 23, 24, 25, 26, 27, 28, 29,  30,  31,  32,  33,  34,  35,  36,  37,  38,
                              39, 40, 41, 42, 43, 44, 45, 46, 47, 48,  49,  50,  51,  52,  53,  54,  55,  56,  57,
                              58, 59, 60, 61, 62, 63, 64, 65, 66, 67,  68,  69,  70,  71,  72,  73,  74,  75,  76,
                              77, 78, 79, 80, 81, 82, 83, 84, 85, 86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,
                              97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,
                              121, 122, 123, 124, 125, 126, 127};
// Goal, shot, save, foul, card, throw-in, half time, full time, kick-off, and the cut-off.
const uint8_t kCore[] = {0, 11, 12, 16, 17, 18, 34, 47, 49, 50, 51, 52, 53, 57, 72, 79, 80, 81, 82};

// The condition sets' sizes, by group, as their steps declare them.
struct GroupBits {
    uint8_t group;
    uint16_t bits;
};
const GroupBits kGroupBits[] = {
    {0, 1},    {2, 24},   {3, 50},   {5, 5},    {6, 3},    {7, 4},    {8, 10},   {9, 31},   {10, 11},  {14, 4},
    {15, 9},   {127, 4},
    {11, 1},   {12, 1},   {13, 1},   {16, 24},  {17, 35},  {18, 19},  {19, 20},  {20, 66},
    {21, 32},  {22, 38},  {25, 32},  {26, 57},  {27, 15},  {29, 6},   {30, 13},  {32, 15},  {33, 1},   {34, 14},
    {43, 33},  {44, 36},  {45, 18},  {46, 41},  {47, 20},  {48, 186}, {49, 149}, {50, 288}, {51, 529}, {53, 145},
    {56, 49},  {58, 12},  {59, 57},  {60, 6},   {62, 27},  {64, 5},   {65, 23},  {66, 39},  {67, 35},  {69, 15},
    {73, 10},  {77, 31},  {78, 8},   {79, 52},  {80, 50},  {81, 381}, {82, 6},   {87, 166}, {89, 13},  {126, 10},
    {28, 5},   {55, 1},   {70, 13},  {74, 51},  {75, 2},   {76, 2},   {88, 178}, {90, 13},  {91, 3},   {92, 1},
    {93, 8},   {94, 20},  {107, 3},  {108, 3},  {109, 3},  {110, 21}, {111, 3},  {112, 3},  {113, 3},  {114, 3},
    {119, 1},  {120, 11}, {121, 10},
};

// The result is false in every case, so a caller can report and leave in one statement. A null why
// drops the message but not the failure.
bool fail(std::string* why, int line, const std::string& what) {
    if (why) *why = "line " + std::to_string(line) + ": " + what;
    return false;
}

// Names the scripts may use for the numbers of selectors and person picks.
struct Alias {
    const char* name;
    int value;
};
const Alias kSides[] = {{"home", 0},    {"away", 1},    {"winner", 2},  {"loser", 3},   {"leader", 4},
                        {"trailer", 5}, {"toucher", 6}, {"other", 7},   {"kicker", 18}, {"scorer", 22},
                        {"conceder", 23}, {"favour", 29}, {"subject", 30}, {"subject2", 31}};
const Alias kPersons[] = {{"toucher", 1}, {"kicker", 2}, {"partner", 3}, {"holder", 4}, {"opponent", 5},
                          {"restart", 8}, {"picked", 15}, {"slot", 16}};
const Alias kModesLeaf[] = {{"random", 1}, {"inorder", 2}, {"rotate", 7}, {"once", 8}, {"onceany", 9}};
const Alias kModesBranch[] = {{"all", 2}, {"first", 4}, {"random", 5}, {"pick", 6}, {"one", 7}, {"onceany", 9}, {"chain", 10}};

// The empty check is needed because strtol reads "" as 0 with nothing left over, which would pass
// as a valid zero. Base 0 takes 0x10 as 16 and 010 as 8. Trailing characters or a value outside
// lo..hi fail, and out is then left as it was.
bool number(const std::string& s, long lo, long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (*end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}
template <size_t N>
bool named(const std::string& s, const Alias (&table)[N], long lo, long hi, int& out) {
    // Names are tried before numbers, so a script may write team(home,0) or team(0,0), and may
    // also give a selector that has no name as long as it lies in lo..hi.
    for (const Alias& a : table)
        if (s == a.name) return out = a.value, true;
    return number(s, lo, hi, out);
}

// A line's part as written: a text, or a slot/element with its two numbers.
enum PartKind { PART_TEXT, PART_TEAM, PART_PLAYER, PART_SCORE, PART_COUNT, PART_COMP, PART_STOP, PART_CUT };
// What a and b hold depends on kind: for a team or player, a is the selector or person and b the
// word; for a score or count, b is the form; a competition word uses a alone. parsePart has
// checked the ranges, and the small tables below are indexed by b without another check.
struct Part {
    PartKind kind;
    std::string text;
    int a = 0, b = 0;
};

// Splits a script line into words; a quoted text is one word with its quotes.
bool words(const std::string& line, std::vector<std::string>& out, std::string& why) {
    out.clear();
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        // This is reached only between words, so a # inside a quoted text or inside brackets stays
        // part of that word. Outside them it ends the line, even directly after a word.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            i++;
            continue;
        }
        // Quoted texts have no escape: the next quote closes the text, so a text cannot contain
        // one. The quotes are kept so that parsePart and phraseCompile can tell a text from a
        // keyword or an option.
        if (c == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return why = "a text without its closing quote", false;
            out.push_back(line.substr(i, end + 1 - i));
            i = end + 1;
            continue;
        }
        size_t end = i;
        int depth = 0;
        // Blanks end a word only outside brackets, so "team(home, 1)" stays one word. The blank
        // before the 1 does no harm, since strtol skips leading white space.
        while (end < line.size() && (depth || (line[end] != ' ' && line[end] != '\t' && line[end] != '#'))) {
            depth += line[end] == '(' ? 1 : line[end] == ')' ? -1 : 0;
            end++;
        }
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

// Expects a word made by words(): never empty, and with a closing quote if it begins with one.
// "score(2,3)" gives name "score", x "2" and y "3", hence a = 2 and b = 3.
bool parsePart(const std::string& w, Part& p, std::string& why) {
    if (w.front() == '"') {
        p.kind = PART_TEXT;
        p.text = w.substr(1, w.size() - 2);
        if (p.text.empty()) return why = "an empty text", false;
        // A tab is also what separates the clip number from the text in phraseClipList.
        for (char c : p.text)
            if (c == '\t' || c == '\\' || c == '<' || c == '>') return why = "a text with a tab, backslash or angle bracket", false;
        return true;
    }
    if (w == "stop") return p.kind = PART_STOP, true;
    if (w == "cut") return p.kind = PART_CUT, true;
    const size_t open = w.find('(');
    if (open == std::string::npos || w.back() != ')') return why = "'" + w + "' is not a part", false;
    const std::string name = w.substr(0, open), inner = w.substr(open + 1, w.size() - open - 2);
    const size_t comma = inner.find(',');
    // Without a comma y is empty and number() refuses it, so each part but comp must give both
    // arguments. comp tests for the comma itself, because it takes just one.
    const std::string x = inner.substr(0, comma), y = comma == std::string::npos ? "" : inner.substr(comma + 1);
    bool ok = false;
    if (name == "team") {
        p.kind = PART_TEAM;
        ok = named(x, kSides, 0, 31, p.a) && number(y, 0, 2, p.b);
    } else if (name == "player") {
        p.kind = PART_PLAYER;
        ok = named(x, kPersons, 1, 19, p.a) && number(y, 0, 3, p.b);
    } else if (name == "score") {
        p.kind = PART_SCORE;
        ok = number(x, 1, 3, p.a) && number(y, 1, 4, p.b);
    } else if (name == "count") {
        p.kind = PART_COUNT;
        ok = number(x, 1, 7, p.a) && number(y, 1, 2, p.b);
    } else if (name == "comp") {
        p.kind = PART_COMP;
        ok = comma == std::string::npos && number(x, 0, 9, p.a);
    } else {
        return why = "no part called '" + name + "'", false;
    }
    if (!ok) return why = "'" + w + "': its arguments are out of range", false;
    return true;
}

// The slot kind, selector and argument of a part said beside the main element.
bool asSlot(const Part& p, uint32_t& kind, uint32_t& selector, uint32_t& arg, std::string& why) {
    // The stored argument is the entry plus one, as it is for the player's word below. A slot that
    // is not used keeps kind and argument 0 in Compiler::line.
    static const uint32_t kTeamArg[3] = {1, 7, 8};  // team entries 0, 6, 7
    switch (p.kind) {
        case PART_TEAM: kind = 1, selector = uint32_t(p.a), arg = kTeamArg[p.b]; return true;
        case PART_PLAYER: kind = 2, selector = uint32_t(p.a), arg = uint32_t(p.b) + 1; return true;
        case PART_SCORE: kind = 3, selector = uint32_t(p.a), arg = uint32_t(p.b); return true;
        case PART_COUNT: kind = 4, selector = uint32_t(p.a), arg = uint32_t(p.b); return true;
        default: return why = "only one text, stop or competition word per line, as its main part", false;
    }
}

// The main element of a part; selector gets the argument it reads (-1 none).
bool asElement(const Part& p, uint32_t clip, uint32_t& element, int& selector, std::string& why) {
    // Stays -1 for elements that read no selector. Compiler::line then takes the prefix's
    // selector, or 0 if there is no prefix.
    selector = -1;
    switch (p.kind) {
        case PART_TEXT: element = clip; return true;
        // The top byte of an element tells its kind and the low bits its sub-number. A text is
        // stored as the bare clip number.
        case PART_STOP: element = 2u << 24; return true;
        case PART_CUT: element = 3u << 24; return true;
        case PART_COMP: element = 11u << 24 | uint32_t(p.a); return true;
        case PART_TEAM: {
            static const uint32_t kSub[3] = {4, 1, 2};  // entries 0, 6, 7
            element = 5u << 24 | kSub[p.b];
            selector = p.a;
            return true;
        }
        case PART_SCORE: {
            // Forms 3 and 4 change places: score(2,3) becomes element 0x06000003 with selector 2,
            // while score(2,4) becomes 0x06000002. Index 0 is padding, since forms start at 1.
            static const uint32_t kSub[5] = {0, 0, 1, 3, 2};  // by form: sub 0 is form 1, 1 is 2, 3 is 3, 2 is 4
            element = 6u << 24 | kSub[p.b];
            selector = p.a;
            return true;
        }
        case PART_PLAYER: {
            // The element names four fixed (person, word) pairs.
            const int sub = p.a == 1 && p.b == 0 ? 0 : p.a == 1 && p.b == 2 ? 1 : p.a == 2 && p.b == 2 ? 2 : p.a == 2 && p.b == 3 ? 3 : -1;
            if (sub < 0) return why = "a player as the main part is the toucher's word 0 or 2 or the kicker's word 2 or 3", false;
            // The person is fixed by the sub-number, so selector remains -1 and a part spoken
            // before this one may name any side or person.
            element = 1u << 24 | uint32_t(sub);
            return true;
        }
        default: return why = "a count is never a main part", false;
    }
}

// One "say" line as parsed. A chance of 100 for pre and suf and gaps of 0 apply when the script
// gives no option; at keeps the script line for messages that arise later, in flatten.
struct AstLine {
    int at;
    std::vector<Part> parts;
    int gap1 = 0, gap2 = 0, pre = 100, suf = 100, nameRule = 0, filter = 0;
};
// One group or node as parsed. children holds indices into Compiler::ast, not pointers, because
// that vector grows while nodes are still open. Either children or lines may be filled, not both,
// which flatten checks once the node is complete. levels 7 and speed 3 set all the bits bitsOf
// allows for them.
struct AstNode {
    int at;
    std::string mode;
    int cond = PHRASE_COND_ALWAYS, chance = 100, leadBase = 0, leadRand = 150, tailBase = 250, tailRand = 250;
    int levels = 7, speed = 3, last = 255;
    bool overlap = false, side = false;
    std::vector<int> children;
    std::vector<AstLine> lines;
};

// Splits at the first separator: "-100+50" with '+' gives a = -100 and b = 50. The first number
// may be negative, the second may not. The limits match 16 bits, so the int16_t casts made in
// flatten and line lose nothing.
bool pair(const std::string& s, char sep, int& a, int& b) {
    const size_t at = s.find(sep);
    return at != std::string::npos && number(s.substr(0, at), -32768, 32767, a) && number(s.substr(at + 1), 0, 32767, b);
}
// Each digit sets one bit: "13" gives 1 | 4 = 5. Order and repeats make no difference, and an
// empty value is refused so that an option cannot clear all bits.
bool bitsOf(const std::string& s, int& out) {
    out = 0;
    for (char c : s) {
        if (c < '1' || c > '3') return false;
        out |= 1 << (c - '1');
    }
    return !s.empty();
}

// The first bare word that is no known key becomes the mode; a second one fails because mode is
// then taken. Whether the mode exists is not known yet: it depends on the node holding lines or
// children, so flatten decides. A key written without '=' has an empty value and is refused.
bool nodeOption(const std::string& w, AstNode& n, std::string& why) {
    const size_t eq = w.find('=');
    const std::string key = w.substr(0, eq), val = eq == std::string::npos ? "" : w.substr(eq + 1);
    bool ok;
    if (w == "overlap") ok = n.overlap = true;
    else if (w == "side") ok = n.side = true;
    else if (key == "if") ok = number(val, 0, 16382, n.cond) && n.cond != 16110;
    else if (key == "chance") ok = number(val, 0, 100, n.chance);
    else if (key == "lead") ok = pair(val, '+', n.leadBase, n.leadRand);
    else if (key == "tail") ok = pair(val, '+', n.tailBase, n.tailRand);
    else if (key == "levels") ok = bitsOf(val, n.levels);
    else if (key == "speed") ok = bitsOf(val, n.speed) && n.speed < 4;
    else if (key == "last") ok = number(val, 0, 255, n.last);
    else if (n.mode.empty() && eq == std::string::npos) ok = !(n.mode = w).empty();
    else ok = false;
    if (!ok) why = "'" + w + "' is not a node option";
    return ok;
}

// phraseCompile passes only words that contain '=', so eq is always a real position here.
bool lineOption(const std::string& w, AstLine& l, std::string& why) {
    const size_t eq = w.find('=');
    const std::string key = w.substr(0, eq), val = w.substr(eq + 1);
    bool ok;
    if (key == "gap") ok = pair(val, ',', l.gap1, l.gap2) && l.gap1 >= 0;
    else if (key == "pre") ok = number(val, 0, 100, l.pre);
    else if (key == "suf") ok = number(val, 0, 100, l.suf);
    else if (key == "name") ok = number(val, 0, 3, l.nameRule);
    else if (key == "filter") ok = number(val, 0, 3, l.filter);
    else ok = false;
    if (!ok) why = "'" + w + "' is not a line option";
    return ok;
}

// The state of one phraseCompile call. ast keeps the nodes of all groups read so far, and clipOf
// spans them too, so the same text in two groups shares one clip.
struct Compiler {
    std::vector<AstNode> ast;
    PhraseSet* out;
    uint32_t nextClip = SPEECH_SCRIPT_FIRST;
    std::map<std::string, uint32_t> clipOf;

    // Texts get numbers in the order they are first seen, so inserting a new text early in a
    // script renumbers the later ones. The compiled records and the clip list must therefore come
    // from the same script.
    bool clip(const std::string& text, uint32_t& id, std::string& why) {
        const auto it = clipOf.find(text);
        if (it != clipOf.end()) return id = it->second, true;
        // The script's clips lie in two separate ranges. When the first is used up the counter
        // jumps to the second, and the numbers between them are never handed out.
        if (nextClip > SPEECH_SCRIPT_LAST && nextClip < SPEECH_SCRIPT_MORE_FIRST) nextClip = SPEECH_SCRIPT_MORE_FIRST;
        if (nextClip > SPEECH_SCRIPT_MORE_LAST) return why = "more texts than the script's clips hold", false;
        id = clipOf[text] = nextClip++;
        out->clips[id] = text;
        return true;
    }

    // Builds one record from up to three spoken parts: a main element, a prefix and a suffix, plus
    // an order number that says how they are spoken. A clip number may already have been taken
    // when a later check fails; the whole compile fails with it.
    bool line(const AstLine& l, PhraseLineRec& r, std::string& why) {
        if (l.parts.empty() || l.parts.size() > 3) return why = "a line says one to three parts", false;
        // The main part: the text (or marker, or competition word); else the first element.
        int main = -1;
        for (size_t i = 0; i < l.parts.size(); i++)
            if (l.parts[i].kind == PART_TEXT || l.parts[i].kind == PART_STOP || l.parts[i].kind == PART_CUT ||
                l.parts[i].kind == PART_COMP) {
                if (main >= 0) return why = "two main parts in one line", false;
                main = int(i);
            }
        // With no text, marker or competition word, the first part becomes the main one, so
        // everything else comes after it.
        if (main < 0) main = 0;
        uint32_t clipId = 0, element = 0;
        int mainSel = -1;
        if (l.parts[size_t(main)].kind == PART_TEXT && !clip(l.parts[size_t(main)].text, clipId, why)) return false;
        if (!asElement(l.parts[size_t(main)], clipId, element, mainSel, why)) return false;
        std::vector<const Part*> before, after;
        for (size_t i = 0; i < l.parts.size(); i++)
            if (int(i) != main) (int(i) < main ? before : after).push_back(&l.parts[i]);
        // Spoken order to (order, prefix, suffix).
        const Part *prefix = nullptr, *suffix = nullptr;
        uint32_t order = 1;
        // Order 1 is prefix, main, suffix; order 2 puts both slots before the main part and order
        // 3 both after it. For example team(home,0) "against" team(away,0) is order 1 with
        // selector 0 for the prefix and 1 for the suffix, while "Goal" team(home,0) score(1,1) is
        // order 3 with the team as prefix.
        if (before.size() == 2) order = 2, prefix = before[0], suffix = before[1];
        else if (after.size() == 2) order = 3, prefix = after[0], suffix = after[1];
        else if (before.size() == 1) prefix = before[0], suffix = after.empty() ? nullptr : after[0];
        else if (after.size() == 1) suffix = after[0];
        uint32_t pk = 0, ps = 0, pa = 0, sk = 0, ss = 0, sa = 0;
        if (prefix && !asSlot(*prefix, pk, ps, pa, why)) return false;
        if (suffix && !asSlot(*suffix, sk, ss, sa, why)) return false;
        // The main element and the prefix read one selector.
        if (prefix && mainSel >= 0 && uint32_t(mainSel) != ps)
            return why = "the main part and the part before it must name the same side or person", false;
        // The layout has a single selector field for main part and prefix, which is why they had
        // to agree above. The suffix has its own selector, stored in extras.
        const uint32_t selector = prefix ? ps : mainSel >= 0 ? uint32_t(mainSel) : 0;
        r.layout = uint32_t(l.nameRule) | PHRASE_LINE_ON | order << PHRASE_ORDER_SHIFT | pk << PHRASE_PREKIND_SHIFT |
                   pa << PHRASE_PREARG_SHIFT | selector << PHRASE_SELECTOR_SHIFT | sk << PHRASE_SUFKIND_SHIFT |
                   sa << PHRASE_SUFARG_SHIFT;
        r.extras = ss << PHRASE_SUFSEL_SHIFT | uint32_t(l.pre) << PHRASE_PRECHANCE_SHIFT |
                   uint32_t(l.suf) << PHRASE_SUFCHANCE_SHIFT | uint32_t(l.filter) << PHRASE_FILTER_SHIFT;
        r.gap1Ms = int16_t(l.gap1);
        r.gap2Ms = int16_t(l.gap2);
        r.element = element;
        return true;
    }

    // Writes node a (its children first) and answers its index.
    bool flatten(int a, uint32_t& index, std::string& why) {
        // a is an index into ast, while index is one into out->nodes, and the two differ. A root
        // at ast 0 with leaves 1 and 2 is written last: the leaves become nodes 0 and 1, the root
        // node 2. The reference n stays valid during the recursion because ast does not grow here.
        const AstNode& n = ast[size_t(a)];
        const bool leaf = !n.lines.empty();
        // The two flags are equal exactly when the node has both lines and children or has
        // neither.
        if (leaf == !n.children.empty()) return why = "line " + std::to_string(n.at) + ": a node holds lines or nodes, one kind, at least one", false;
        const size_t count = leaf ? n.lines.size() : n.children.size();
        // The record keeps the count in one byte.
        if (count > 255) return why = "line " + std::to_string(n.at) + ": more than 255 items", false;
        // Defaults when the script names no mode: "random" for a node with lines, "first" for one
        // with children.
        int mode = leaf ? 1 : 4;
        // The limits 99 and 0 are crossed on purpose: no number can satisfy them, so a mode has to
        // be given by name. The two tables differ, and "random" is 1 for lines but 5 for children.
        if (!n.mode.empty() && !(leaf ? named(n.mode, kModesLeaf, 99, 0, mode) : named(n.mode, kModesBranch, 99, 0, mode)))
            return why = "line " + std::to_string(n.at) + ": '" + n.mode + "' is not a mode of a node with " +
                         (leaf ? "lines" : "children"),
                   false;
        std::vector<uint32_t> items;
        for (int c : n.children) {
            uint32_t ci;
            if (!flatten(c, ci, why)) return false;
            items.push_back(ci);
        }
        // A leaf's items are indices into out->lines, a branch's are indices into out->nodes. The
        // kind bits in flags tell them apart, and phraseFileBytes relies on that.
        for (const AstLine& l : n.lines) {
            PhraseLineRec r{};
            if (!line(l, r, why)) return why = "line " + std::to_string(l.at) + ": " + why, false;
            items.push_back(uint32_t(out->lines.size()));
            out->lines.push_back(r);
        }
        PhraseNodeRec r{};
        r.leadBaseMs = int16_t(n.leadBase);
        r.leadRandMs = int16_t(n.leadRand);
        r.tailBaseMs = int16_t(n.tailBase);
        r.tailRandMs = int16_t(n.tailRand);
        r.flags = uint32_t(n.speed) << PHRASE_SPEED_SHIFT | PHRASE_FIXED_BITS | uint32_t(mode) << PHRASE_MODE_SHIFT |
                  (n.overlap ? uint32_t(PHRASE_OVERLAP) : 0u) | uint32_t(n.cond) << PHRASE_COND_SHIFT |
                  uint32_t(leaf ? PHRASE_KIND_LEAF : PHRASE_KIND_BRANCH) << PHRASE_KIND_SHIFT |
                  uint32_t(n.levels) << PHRASE_LEVEL_SHIFT | (n.side ? 1u : 0u) << PHRASE_SIDE_SHIFT;
        r.last = uint8_t(n.last);
        r.chance = uint8_t(n.chance);
        r.count = uint8_t(count);
        // Items are gathered locally and appended only now, after the children have added theirs,
        // so each node's items lie in one unbroken run. With leaves of 2 and 1 lines, the runs
        // start at 0 and 2, and the root's own two items start at 3.
        r.firstItem = uint32_t(out->items.size());
        out->items.insert(out->items.end(), items.begin(), items.end());
        index = uint32_t(out->nodes.size());
        out->nodes.push_back(r);
        return true;
    }
};

std::string numberText(int language, uint32_t n) {
    // English says "nil" in scores; plain number clips and counts do not pass through here and
    // keep "0".
    if (language == 0 && n == 0) return "nil";
    return std::to_string(n);
}
std::string scoreText(int language, uint32_t a, uint32_t b) {
    static const char* const kTo[5] = {" ", " a ", " zu ", " a ", " a "};
    // French is joined here with its accented word and does not reach the table. Scores of 2 and 0
    // read "2 nil", "2 à 0" and "2 zu 0" for languages 0, 1 and 2.
    if (language == 1) return std::to_string(a) + " à " + std::to_string(b);
    return numberText(language, a) + kTo[language] + numberText(language, b);
}

}  // namespace

// False also for numbers outside the range. An absent group is refused by phraseCompile and gets
// no root in phraseFileBytes.
bool phraseGroupPresent(uint32_t group) { return group < PHRASE_GROUPS && !listedOnlyInSixth(group); }
// Independent of phraseGroupPresent: group 1 is present but not requested, and group 4 is
// requested but not present.
bool phraseGroupRequested(uint32_t group) {
    for (uint8_t g : kRequested)
        if (g == group) return true;
    return false;
}
// Listed sizes are all above zero, so a 0 means that the group has no entry.
uint32_t phraseGroupBits(uint32_t group) {
    for (const GroupBits& g : kGroupBits)
        if (g.group == group) return g.bits;
    return 0;
}

// Answers from kCore alone. The word "core" on a group line in a script has no influence on it.
bool phraseGroupCore(uint32_t group) {
    for (uint8_t g : kCore)
        if (g == group) return true;
    return false;
}

// Reads the script line by line and keeps the open nodes on a stack. The first error ends the
// work; out then still holds whatever was compiled before it, so it is usable only when the result
// is true. A script without groups succeeds and gives an empty set.
bool phraseCompile(const std::string& text, PhraseSet& out, std::string* why) {
    out = PhraseSet{};
    Compiler c;
    c.out = &out;
    std::vector<int> open;  // the nodes being written, the group's root first
    uint32_t group = 0;
    std::istringstream in(text);
    std::string raw, e;
    std::vector<std::string> w;
    for (int at = 1; std::getline(in, raw); at++) {
        if (!words(raw, w, e)) return fail(why, at, e);
        if (w.empty()) continue;
        const std::string& key = w[0];
        if (key == "group" || key == "node") {
            // A group needs an empty stack and a node a filled one, so groups cannot nest while
            // nodes can nest to any depth.
            if ((key == "group") != open.empty()) return fail(why, at, key == "group" ? "a group inside a group" : "a node outside a group");
            AstNode n;
            n.at = at;
            size_t from = 1;
            if (key == "group") {
                int g;
                if (w.size() < 2 || !number(w[1], 0, PHRASE_GROUPS - 1, g)) return fail(why, at, "a group needs its number 0..127");
                if (!phraseGroupPresent(uint32_t(g))) return fail(why, at, "group " + w[1] + " is not one the five languages hold");
                if (out.roots.count(uint32_t(g))) return fail(why, at, "group " + w[1] + " twice");
                group = uint32_t(g);
                from = 2;
            }
            // "core" is accepted on a group line and skipped. On a node line it would be taken as
            // a mode name and then fail in flatten.
            for (size_t i = from; i < w.size(); i++)
                if (!(key == "group" && w[i] == "core") && !nodeOption(w[i], n, e)) return fail(why, at, e);
            // The new node's index is the present size of ast, so the link to the parent must be
            // made before push_back.
            if (!open.empty()) c.ast[size_t(open.back())].children.push_back(int(c.ast.size()));
            open.push_back(int(c.ast.size()));
            c.ast.push_back(n);
        } else if (key == "say") {
            if (open.empty()) return fail(why, at, "a line outside a group");
            AstLine l;
            l.at = at;
            for (size_t i = 1; i < w.size(); i++) {
                // Quoted words are excluded first, so a text may contain '='. Options and parts
                // can be mixed in any order; only the order of the parts among themselves matters.
                if (w[i].front() != '"' && w[i].find('=') != std::string::npos) {
                    if (!lineOption(w[i], l, e)) return fail(why, at, e);
                    continue;
                }
                Part p;
                if (!parsePart(w[i], p, e)) return fail(why, at, e);
                l.parts.push_back(p);
            }
            c.ast[size_t(open.back())].lines.push_back(l);
        } else if (key == "end") {
            if (open.empty() || w.size() != 1) return fail(why, at, "an end without its group or node");
            const int done = open.back();
            open.pop_back();
            // Only the end that closes the group starts flatten, since the whole tree must be
            // known before the children can be written ahead of their parents. Errors from flatten
            // carry the line of the faulty node or phrase, so they are passed on without adding
            // the line of this end.
            if (open.empty()) {
                uint32_t root;
                if (!c.flatten(done, root, e)) {
                    if (why) *why = e;
                    return false;
                }
                out.roots[group] = root;
            }
        } else {
            return fail(why, at, "'" + key + "' begins no group, node, line or end");
        }
    }
    // The message points to the line where the unclosed group began, not to the end of the script.
    if (!open.empty()) return fail(why, c.ast[size_t(open.front())].at, "a group without its end");
    return true;
}

// Expects one compiled set per language, in language order. The image is the header, then all
// nodes, lines, items and roots, copied as they lie in memory, so the record structs themselves
// define the file format.
PackBytes phraseFileBytes(const PhraseSet sets[PHRASE_SETS]) {
    PhraseFileHeader h{};
    h.magic = PHRASE_MAGIC;
    h.version = PHRASE_FILE_VERSION;
    // Entry numbers: columns 0..4 number the present groups in order, the
    // sixth column every group but 126 and 127, the ninth entry 0 for all.
    uint32_t entries = 0, sixth = 0;
    for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
        for (uint32_t c = 0; c < PHRASE_COLUMNS; c++) h.groupIndex[g][c] = PHRASE_NO_GROUP;
        if (phraseGroupPresent(g))
            for (uint32_t c = 0; c < PHRASE_SETS; c++) h.groupIndex[g][c] = entries;
        // The number advances only for present groups: group 3 is entry 3, group 4 is absent, so
        // group 5 is entry 4.
        entries += phraseGroupPresent(g) ? 1 : 0;
        // Here no group is skipped, so the number equals g up to 125. Columns not written in this
        // loop keep PHRASE_NO_GROUP.
        if (g < 126) h.groupIndex[g][5] = sixth++;
        h.groupIndex[g][8] = 0;
    }
    // This counts the roots of one set. The roots array holds that many for each set in turn, so
    // the root of entry e in set s is at s * rootCount + e.
    h.rootCount = entries;
    std::vector<PhraseNodeRec> nodes;
    std::vector<PhraseLineRec> lines;
    std::vector<uint32_t> items, roots;
    for (int s = 0; s < PHRASE_SETS; s++) {
        const PhraseSet& p = sets[s];
        const uint32_t nodeBase = uint32_t(nodes.size()), lineBase = uint32_t(lines.size());
        h.sets[s] = PhraseSetRec{nodeBase, uint32_t(p.nodes.size()), lineBase, uint32_t(p.lines.size())};
        nodes.insert(nodes.end(), p.nodes.begin(), p.nodes.end());
        lines.insert(lines.end(), p.lines.begin(), p.lines.end());
        // A branch's items are nodes, a leaf's lines: each moves with its own array.
        for (const PhraseNodeRec& n : p.nodes) {
            // If the earlier sets hold 10 nodes and 20 lines, item 3 becomes 13 in a branch and 23
            // in a leaf.
            const uint32_t base = (n.flags >> PHRASE_KIND_SHIFT & 3) == PHRASE_KIND_BRANCH ? nodeBase : lineBase;
            for (uint32_t i = 0; i < n.count; i++) items.push_back(p.items[n.firstItem + i] + base);
        }
        for (uint32_t g = 0; g < PHRASE_GROUPS; g++) {
            if (!phraseGroupPresent(g)) continue;
            const auto it = p.roots.find(g);
            // A present group that the script left out still takes its place, otherwise the later
            // entries of this set would slide down by one.
            roots.push_back(it == p.roots.end() ? PHRASE_NO_ROOT : it->second + nodeBase);
        }
    }
    // Items were appended node by node: renumber each node's first item.
    for (uint32_t i = 0, at = 0; i < nodes.size(); i++) {
        // Each node's firstItem was relative to its own set. Items were pushed in node order,
        // count by count, so a running sum gives the new start; changing the order of either loop
        // would break this.
        nodes[i].firstItem = at;
        at += nodes[i].count;
    }
    h.nodeCount = uint32_t(nodes.size());
    h.lineCount = uint32_t(lines.size());
    h.itemCount = uint32_t(items.size());
    PackBytes b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    auto append = [&b](const void* p, size_t n) {
        const size_t at = b.size();
        b.resize(at + n);
        // An empty vector may give a null data pointer, which memcpy must not receive even for
        // zero bytes.
        if (n) std::memcpy(b.data() + at, p, n);
    };
    append(nodes.data(), nodes.size() * sizeof(PhraseNodeRec));
    append(lines.data(), lines.size() * sizeof(PhraseLineRec));
    append(items.data(), items.size() * 4);
    append(roots.data(), roots.size() * 4);
    return b;
}

// Adds to out, replacing clips that are already there, and keeps the rest. A language outside the
// sets leaves out unchanged.
void phraseFixedClips(int language, std::map<uint32_t, std::string>& out) {
    static const char* const kAnnounce[5][SPEECH_ANNOUNCE_COUNT] = {
        {"Ladies and gentlemen, welcome to the stadium.", "Please welcome the two teams.",
         "The match will begin in a few minutes.", "Thank you for coming. Have a safe journey home."},
        {"Mesdames et messieurs, bienvenue au stade.", "Veuillez accueillir les deux équipes.",
         "Le match commencera dans quelques minutes.", "Merci d'être venus. Bon retour à tous."},
        {"Meine Damen und Herren, willkommen im Stadion.", "Begrüßen Sie die beiden Mannschaften.",
         "Das Spiel beginnt in wenigen Minuten.", "Danke für Ihren Besuch. Kommen Sie gut nach Hause."},
        {"Signore e signori, benvenuti allo stadio.", "Diamo il benvenuto alle due squadre.",
         "La partita comincerà tra pochi minuti.", "Grazie di essere venuti. Buon ritorno a casa."},
        {"Señoras y señores, bienvenidos al estadio.", "Demos la bienvenida a los dos equipos.",
         "El partido comenzará en pocos minutos.", "Gracias por venir. Buen viaje de vuelta a casa."}};
    static const char* const kEntrance[5][SPEECH_ENTRANCE_COUNT] = {
        {"Here come the teams!", "And the players walk out onto the pitch."},
        {"Voici les équipes!", "Les joueurs entrent sur la pelouse."},
        {"Hier kommen die Mannschaften!", "Die Spieler betreten den Rasen."},
        {"Ecco le squadre!", "I giocatori entrano in campo."},
        {"¡Aquí llegan los equipos!", "Los jugadores salen al campo."}};
    static const char* const kTimes[5] = {"times", "fois", "mal", "volte", "veces"};
    static const char* const kSide[5][3] = {{"the side", "the team", "them"},
                                            {"l'équipe", "cette équipe", "eux"},
                                            {"die Mannschaft", "das Team", "sie"},
                                            {"la squadra", "questa squadra", "loro"},
                                            {"el equipo", "este equipo", "ellos"}};
    if (language < 0 || language >= PHRASE_SETS) return;
    for (uint32_t i = 0; i < SPEECH_ANNOUNCE_COUNT; i++) out[SPEECH_ANNOUNCE_FIRST + i] = kAnnounce[language][i];
    for (uint32_t i = 0; i < SPEECH_ENTRANCE_COUNT; i++) out[SPEECH_ENTRANCE_FIRST + i] = kEntrance[language][i];
    for (uint32_t n = 0; n < 100; n++) out[SPEECH_NUMBER_BASE + n] = std::to_string(n);
    // Count form 2 runs over form 1's last clip and onto the 0:0 score; the
    // clips keep their first meaning (count form 1's 15, the score).
    for (uint32_t n = 0; n < 16; n++) out[SPEECH_COUNT_BASE0 + n] = std::to_string(n);
    // Form 2 uses every second clip. Running from 1 to 14 leaves out both shared ones: its 0 would
    // fall on form 1's 15 at 0x20AC1, and its 15, at offset 30, on the 0:0 score at 0x20ADF.
    for (uint32_t n = 1; n < 15; n++) out[SPEECH_COUNT_BASE1 + 2 * n] = std::to_string(n) + " " + kTimes[language];
    // Scores with the higher number first are packed as a triangle: row a starts at a * (a + 1) /
    // 2, so 3:1 is offset 6 + 1 = 7, and 10:10 is the last at 65.
    for (uint32_t a = 0; a < 11; a++)
        for (uint32_t b = 0; b <= a; b++) out[SPEECH_SCORE_BASE1 + a * (a + 1) / 2 + b] = scoreText(language, a, b);
    // The table, unlike the triangle, covers both directions, so 1:3 has a text as well as 3:1.
    for (uint32_t a = 0; a < 11; a++)
        for (uint32_t b = 0; b < 11; b++) out[speechScoreTableClip(a, b)] = scoreText(language, a, b);
    // Prepares the team table before its names are read in the loop below.
    dbTeamTableInit();
    for (uint32_t t = 0; t < SPEECH_TEAMS_NAMED; t++) {
        const std::string name = dbGetTeamName(t, 0, 1);
        const size_t first = name.find(' '), last = name.rfind(' ');
        out[SPEECH_TEAM_BASE + t] = name;
        // The three forms of a name lie one step apart: whole name, first word, last word. A name
        // of three words loses its middle one in both short forms, and a name without a space is
        // the same in all three.
        out[SPEECH_TEAM_BASE + SPEECH_TEAM_FORM_STEP + t] = first == std::string::npos ? name : name.substr(0, first);
        out[SPEECH_TEAM_BASE + 2 * SPEECH_TEAM_FORM_STEP + t] = last == std::string::npos ? name : name.substr(last + 1);
    }
    for (uint32_t f = 0; f < 3; f++) out[SPEECH_TEAM_GENERIC + f * SPEECH_TEAM_FORM_STEP] = kSide[language][f];
    for (uint32_t n = 0; n < SPEECH_FAMILIES; n++) out[SPEECH_FAMILY_BASE + n] = dbgenFamilyName(n);
    // From here on the texts are English, so the other languages get no competition words.
    if (language != 0) return;
    // Competition words: rounds, stages, groups and legs, finals.
    static const char* const kOrdinal[8] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"};
    for (uint32_t r = 0; r < 8; r++) {
        out[SPEECH_ROUND_A + r] = std::string("the ") + kOrdinal[r] + " round";
        out[SPEECH_ROUND_A + 8 + r] = "round " + std::to_string(r + 1);
    }
    // From here the blocks follow each other without a gap: 4 stages from 0x217F5, 11 from
    // 0x217F9, 16 from 0x21804 and 11 from 0x21814. Lengthening one table would overwrite the
    // start of the next.
    out[0x217F4] = "the qualifying round";
    static const char* const kStageA[4] = {"the group stage", "the knockout stage", "the quarter finals", "the semi finals"};
    for (uint32_t s = 0; s < 4; s++) out[0x217F5 + s] = kStageA[s];
    for (uint32_t s = 0; s < 11; s++) out[0x217F9 + s] = "stage " + std::to_string(s + 1);
    static const char* const kLeg[16] = {"the match", "the first leg", "the second leg", "the third match", "the fourth match",
                                         "group A", "group B", "group C", "group D", "group E", "group F",
                                         "group G", "group H", "the play off", "the replay", "the decider"};
    // Legs, groups and deciders share one block, so offset 5, clip 0x21809, says "group A".
    for (uint32_t s = 0; s < 16; s++) out[0x21804 + s] = kLeg[s];
    static const char* const kFinal[11] = {"the final", "the semi final", "the quarter final", "the last sixteen",
                                           "the last thirty two", "the cup final", "the semi finals", "the quarter finals",
                                           "the last sixteen ties", "the play off final", "the grand final"};
    for (uint32_t s = 0; s < 11; s++) out[0x21814 + s] = kFinal[s];
}

// Lists the clips that more than one meaning leads to, for which phraseFixedClips can hold just
// one text.
std::vector<std::string> phraseSharedClipNotes() {
    std::vector<std::string> v;
    v.push_back("0x20AC1: count form 1's 15 and count form 2's 0");
    v.push_back("0x20ADF: the 0:0 score (form 1) and count form 2's 15");
    for (uint32_t a = 0; a < 11; a++)
        for (uint32_t b = 0; b <= a; b++) {
            // Form 2's triangle starts at the same clip as the full score table, so most of its
            // places belong to another score there. Each pair of scores is compared, and cells
            // where both agree are not reported.
            const uint32_t c = SPEECH_SCORE_TABLE + a * (a + 1) / 2 + b;
            char buf[96];
            for (uint32_t x = 0; x < 11; x++)
                for (uint32_t y = 0; y < 11; y++)
                    if (speechScoreTableClip(x, y) == c && (x != a || y != b)) {
                        std::snprintf(buf, sizeof buf, "0x%X: score form 2's %u:%u and the score table's %u:%u", c, a, b, x, y);
                        v.push_back(buf);
                    }
        }
    v.push_back("0x21804 + n: the leg n and the group n of the competition words");
    return v;
}

// One line per clip, in rising order because a map is sorted. phraseReadClipList reads this same
// format back.
std::string phraseClipList(const std::map<uint32_t, std::string>& clips) {
    std::string s;
    char id[16];
    for (const auto& [clip, text] : clips) {
        std::snprintf(id, sizeof id, "0x%05X\t", clip);
        s += id + text + "\n";
    }
    return s;
}

// Clears out first, and on failure leaves the lines read up to then. An empty text gives an empty
// list and succeeds, but a blank line within the text fails, since it has no tab.
bool phraseReadClipList(const std::string& text, std::map<uint32_t, std::string>& out, std::string* why) {
    out.clear();
    std::istringstream in(text);
    std::string l;
    for (int at = 1; std::getline(in, l); at++) {
        const size_t tab = l.find('\t');
        int id;
        // number() reads the 0x form by its prefix. Only the first tab separates, so any later one
        // belongs to the text.
        if (tab == std::string::npos || !number(l.substr(0, tab), SPEECH_CLIP_BASE, SPEECH_CLIP_BASE + SPEECH_ARCHIVE_FILES - 1, id))
            return fail(why, at, "not a clip of the speech archive and its text");
        if (tab + 1 >= l.size()) return fail(why, at, "a clip without its text");
        // emplace does not replace an existing entry, so its flag reveals a repeated number, even
        // if both lines have the same text.
        if (!out.emplace(uint32_t(id), l.substr(tab + 1)).second) return fail(why, at, "a clip listed twice");
    }
    return true;
}
