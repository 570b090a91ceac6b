// Seeded whole-match tests look for their match instead of naming it: every
// change of play moves the seed whose match shows a given event (a first
// yellow, a foul cut-scene, a late lead), so a test walks a bounded range of
// seeds, plays each and stops at the first whose match shows the event, then
// asserts its claims on that match. The event is the claims' precondition
// (the scene happened), never the claims themselves: a seed is never passed
// over because a claim failed on it. No seed of the range showing the event
// fails the test, since the event must keep happening.
//
// C9_SEED_SURVEY=1 in the environment walks the whole range and prints which
// seeds show the event (the rate a range is chosen by); the first of them are
// still the ones returned, and their last is played again at the end.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

template <class Result>
struct SeedsFound {
    uint32_t first = 0, last = 0;  // the range walked
    std::vector<uint32_t> seeds;   // the seeds whose match shows the event, in order
    std::vector<Result> results;   // and their played results
    uint32_t tried = 0;            // matches played
    bool found() const { return !seeds.empty(); }
    std::string range() const { return "seeds " + std::to_string(first) + "-" + std::to_string(last); }
    // For the message of a failed search: "none of seeds 1-120".
    std::string none() const { return "none of " + range() + " (" + std::to_string(tried) + " played)"; }
    // For a trace naming the match the claims are asserted on.
    std::string trace(size_t k = 0) const {
        return k < seeds.size() ? "seed " + std::to_string(seeds[k]) + " of " + range() : "no seed of " + range();
    }
};

inline bool seedSurveyOn() {
    const char* v = std::getenv("C9_SEED_SURVEY");
    return v && *v && *v != '0';
}

// The first `count` seeds of first..last whose played result shows the event.
// play(seed) plays one match; hasEvent(result) says whether it shows it.
template <class Play, class HasEvent>
auto seedsWith(uint32_t first, uint32_t last, size_t count, Play play, HasEvent hasEvent)
    -> SeedsFound<decltype(play(first))> {
    SeedsFound<decltype(play(first))> out;
    out.first = first;
    out.last = last;
    const bool survey = seedSurveyOn();
    size_t shown = 0;
    for (uint32_t seed = first; seed <= last && seed >= first; seed++) {
        auto result = play(seed);
        out.tried++;
        const bool serves = hasEvent(result);
        if (serves) shown++;
        if (survey) std::fprintf(stderr, "seed survey: seed %u %s\n", seed, serves ? "shows the event" : "-");
        if (serves && out.seeds.size() < count) {
            out.seeds.push_back(seed);
            out.results.push_back(std::move(result));
            if (out.seeds.size() == count && !survey) break;
        }
    }
    if (survey) {
        std::fprintf(stderr, "seed survey: %zu of %u seeds of %u-%u show the event\n", shown, out.tried, first, last);
        // The match state left behind is the last returned seed's, as a walk
        // that stops there leaves it (claims read the squads and team blocks).
        if (out.found() && out.seeds.back() != last) play(out.seeds.back());
    }
    return out;
}

// The first seed of first..last whose match shows the event.
template <class Play, class HasEvent>
auto firstSeedWith(uint32_t first, uint32_t last, Play play, HasEvent hasEvent) {
    return seedsWith(first, last, 1, std::move(play), std::move(hasEvent));
}
