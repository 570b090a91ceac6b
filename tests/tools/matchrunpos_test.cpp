// The match runner's reporting options only report: the same seed traced
// with and without the persons' points (--pos) plays the same match, frame
// for frame (every traced line the same once the points are taken out) to
// the same final line (score, frames, clock), and the folded words of its
// frames agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/paths.h"

namespace {

// Seed 5018: the match a run with --pos was once thought to play differently.
constexpr const char* kRun = " --seed 5018 --trace 1 --from 1000 --to 1400 --person 23";

std::vector<std::string> runLines(const std::string& options) {
    std::vector<std::string> lines;
    const std::string command = std::string(c9BuildPath("/c9-matchrun")) + options + " 2>&1";
    FILE* f = popen(command.c_str(), "r");
    if (!f) return lines;
    std::string line;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    const int status = pclose(f);
    if (status != 0) lines.push_back("exit status " + std::to_string(status));
    return lines;
}

// A trace line without what --pos adds: the meet point (" meet X,Z") and
// each person's point ("@X,Z").
std::string withoutPoints(const std::string& line, int* removed) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (line.compare(i, 6, " meet ") == 0) {
            i += 6;
            while (i < line.size() && line[i] != ' ') i++;
            ++*removed;
            continue;
        }
        if (line[i] == '@') {
            while (i < line.size() && line[i] != ' ') i++;
            ++*removed;
            continue;
        }
        out += line[i++];
    }
    return out;
}

const std::string* lineStarting(const std::vector<std::string>& lines, const char* start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return &l;
    return nullptr;
}

TEST(MatchRunPositions, TheSameSeedPlaysTheSameMatchWithAndWithoutThePoints) {
    const std::vector<std::string> plain = runLines(kRun);
    const std::vector<std::string> points = runLines(std::string(kRun) + " --pos");
    ASSERT_EQ(points.size(), plain.size()) << "as many lines with the points as without";
    const std::string* result = lineStarting(plain, "match 1/1 seed 5018: ");
    ASSERT_NE(result, nullptr) << "the match's line";
    EXPECT_EQ(result->find("NOT FINISHED"), std::string::npos) << *result;
    int traced = 0;
    for (size_t i = 0; i < plain.size(); i++) {
        // A traced keeper's own part names the meet point with or without.
        int removed = 0, kept = 0;
        EXPECT_EQ(withoutPoints(points[i], &removed), withoutPoints(plain[i], &kept)) << "line " << i;
        if (plain[i].rfind("t ", 0) == 0) {
            traced++;
            // The meet point and the 23 persons' points on every traced line.
            EXPECT_EQ(removed - kept, 24) << "line " << i << ": " << points[i];
        }
    }
    // A line a second over the match and every frame from 1000 to 1400.
    EXPECT_GT(traced, 401);
}

TEST(MatchRunPositions, TheWordsOfEveryFrameAgreeWithAndWithoutThePoints) {
    const std::vector<std::string> plain = runLines(" --seed 5018 --words");
    const std::vector<std::string> points = runLines(" --seed 5018 --words --pos");
    const std::string* a = lineStarting(plain, "match 1 words ");
    const std::string* b = lineStarting(points, "match 1 words ");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*b, *a);
    const std::string* ra = lineStarting(plain, "match 1/1 seed 5018: ");
    const std::string* rb = lineStarting(points, "match 1/1 seed 5018: ");
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(*rb, *ra) << "the score, frames and clock";
}

}  // namespace
