/*
 * Condenses one level's design and its runs into a single report row. The design part is filled
 * first and stands even without runs; one pass over the results then gathers counts, sums and the
 * scores of the won runs. Percentiles need those scores sorted, so they come last. Win rate and
 * star shares are taken over all runs, the score figures over the wins.
 */
#include "harness/ReportRow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CandyColours.h"
#include "core/CandyKinds.h"
#include "core/GameTypes.h"
#include "level/Level.h"

namespace {

// Null for an id that is neither a colour nor a known goal; describeGoals then writes the number,
// as in "5 x id 42".
const char* goalName(int id) {
    if (isColourGoal(id)) {
        return kCandyColours[id].name;
    }
    const GoalKind* goal = goalKindOf(id);
    return goal != nullptr ? goal->name : nullptr;
}

std::string describeGoals(const Level& level) {
    std::string text;
    for (int i = 0; i < level.targetCount; ++i) {
        const LevelTarget& goal = level.initialTargets[i];
        const char* name = goalName(goal.id);
        text += (i > 0 ? ", " : "") + std::to_string(goal.count) + " x " +
                (name != nullptr ? std::string(name) : "id " + std::to_string(goal.id));
    }
    return text;
}

// The nearest-rank percentile of sorted values.
int percentile(const std::vector<int>& sorted, int percent) {
    // Ranks count from 1. For 7 scores the 50th percentile is rank ceil(3.5) = 4, so index 3. The
    // lower bound of 1 keeps a percent of 0 from wrapping below index 0. The vector must not be
    // empty.
    const size_t rank = static_cast<size_t>(std::ceil(percent / 100.0 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

}  // namespace

std::string ReportRow::mode() const {
    return (moveLimited ? "moves " : "seconds ") + std::to_string(limit);
}

// `runs` points to `count` consecutive results, all of this level. It is not read when count is 0
// or less.
ReportRow ReportRow::of(const Level& level, const RunResult* runs, int count) {
    ReportRow row;
    row.level = level.number;
    row.moveLimited = level.isMoveLimited;
    row.limit = level.moveCount;
    row.goals = describeGoals(level);
    row.runs = count;
    if (count <= 0) {
        return row;
    }
    std::vector<int> scores;
    scores.reserve(static_cast<size_t>(count));
    int stars[4] = {};
    double leftTotal = 0.0;
    int leftCounted = 0;
    for (int i = 0; i < count; ++i) {
        const RunResult& run = runs[i];
        stars[std::clamp(run.stars, 0, 3)] += 1;
        row.stuck += run.stuck ? 1 : 0;
        if (run.outcome == PlaySession::Outcome::Win) {
            ++row.wins;
            scores.push_back(run.score);
        }
        // A negative value means there is none to count. The mean divides by its own counter, so
        // it needs no match with the number of wins.
        if (runs[i].leftAtWin >= 0) {
            leftTotal += runs[i].leftAtWin;
            ++leftCounted;
        }
    }
    // Stuck runs stay in the divisor, so they lower the win rate unless their outcome is a win.
    row.winRate = static_cast<double>(row.wins) / count;
    row.meanLeftOnWin = leftCounted > 0 ? leftTotal / leftCounted : 0.0;
    if (!scores.empty()) {
        std::sort(scores.begin(), scores.end());
        row.scoreP10 = percentile(scores, 10);
        row.scoreP50 = percentile(scores, 50);
        row.scoreP90 = percentile(scores, 90);
    }
    for (int k = 0; k < 4; ++k) {
        row.starShares[k] = static_cast<double>(stars[k]) / count;
    }
    return row;
}
