/*
 * Folds the results of many bot runs into one set of totals, means and a median, then prints that
 * set as aligned text or as a single JSON object. One pass over the results adds up counts and
 * sums, and the divisions come after it. The writers calculate nothing beyond turning fractions
 * into percent, so both show the same figures. Neither prints the stuck count; stuckRunsWarning
 * puts such a count into words for a caller.
 */
#include "harness/PlaySummary.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/writer.h>

PlaySummary PlaySummary::of(const std::vector<RunResult>& results, double seconds) {
    PlaySummary summary;
    summary.runs = static_cast<int>(results.size());
    // Without runs the defaults stay, all zero. Going on would divide by zero and read a median
    // from an empty vector.
    if (results.empty()) {
        return summary;
    }
    std::vector<int> scores;
    scores.reserve(results.size());
    double scoreTotal = 0.0;
    double movesTotal = 0.0;
    double bonusTotal = 0.0;
    for (const RunResult& run : results) {
        summary.wins += run.outcome == PlaySession::Outcome::Win ? 1 : 0;
        summary.stuck += run.stuck ? 1 : 0;
        // The clamp keeps the index inside stars[4]: a count of -1 would go to slot 0 and one of 5
        // to slot 3.
        summary.stars[std::clamp(run.stars, 0, 3)] += 1;
        scoreTotal += run.score;
        movesTotal += run.movesUsed;
        summary.bonusRuns += run.bonusRan ? 1 : 0;
        bonusTotal += run.bonusScore;
        scores.push_back(run.score);
    }
    std::sort(scores.begin(), scores.end());
    const size_t middle = scores.size() / 2;
    // An odd count has one middle score; an even one takes the mean of the two around the middle.
    // For 100, 200, 400, 900 middle is 2, so the median is (200 + 400) / 2.0 = 300.
    summary.scoreMedian =
        scores.size() % 2 == 1 ? scores[middle] : (scores[middle - 1] + scores[middle]) / 2.0;
    summary.winRate = static_cast<double>(summary.wins) / summary.runs;
    summary.scoreMean = scoreTotal / summary.runs;
    summary.movesUsedMean = movesTotal / summary.runs;
    // A ratio of the totals, not a mean of the runs' own shares: runs of 1000 points with 500 of
    // bonus and 3000 with none give 500 / 4000 = 0.125. The guard covers runs that all scored
    // nothing.
    summary.bonusScoreShare = scoreTotal > 0.0 ? bonusTotal / scoreTotal : 0.0;
    summary.movesPerSecond = seconds > 0.0 ? movesTotal / seconds : 0.0;
    return summary;
}

std::string stuckRunsWarning(int stuck, int runs) {
    return std::to_string(stuck) + " of " + std::to_string(runs) +
           " runs stopped before the level ended (the board did not come to rest, the bot found "
           "no swap, or the win animation or bonus time did not end); they count as played to "
           "that point. Replay one with quenzel-sim replay to see why";
}

void writePlayText(std::ostream& out, const PlaySummary& summary) {
    // Reused for each line; snprintf cuts a longer one to fit.
    char line[160];
    std::snprintf(line, sizeof line, "runs          %d\n", summary.runs);
    out << line;
    std::snprintf(line, sizeof line, "win rate      %.1f %% (%d of %d)\n", summary.winRate * 100.0,
                  summary.wins, summary.runs);
    out << line;
    std::snprintf(line, sizeof line, "score         mean %.1f, median %.1f\n", summary.scoreMean,
                  summary.scoreMedian);
    out << line;
    std::snprintf(line, sizeof line, "stars         0: %d, 1: %d, 2: %d, 3: %d (runs)\n",
                  summary.stars[0], summary.stars[1], summary.stars[2], summary.stars[3]);
    out << line;
    std::snprintf(line, sizeof line, "moves used    mean %.2f\n", summary.movesUsedMean);
    out << line;
    std::snprintf(line, sizeof line, "bonus time    ran in %d of %d runs, %.1f %% of all points\n",
                  summary.bonusRuns, summary.runs, summary.bonusScoreShare * 100.0);
    out << line;
    std::snprintf(line, sizeof line, "moves/second  %.0f (simulated)\n", summary.movesPerSecond);
    out << line;
}

void writePlayJson(std::ostream& out, const PlaySummary& summary) {
    rapidjson::OStreamWrapper stream(out);
    rapidjson::Writer<rapidjson::OStreamWrapper> writer(stream);
    writer.StartObject();
    writer.Key("runs");
    writer.Int(summary.runs);
    writer.Key("wins");
    writer.Int(summary.wins);
    writer.Key("win_rate");
    // By default rapidjson refuses to write NaN or infinity as a double, so the zero guards in
    // PlaySummary::of also keep this object well formed.
    writer.Double(summary.winRate);
    writer.Key("score_mean");
    writer.Double(summary.scoreMean);
    writer.Key("score_median");
    writer.Double(summary.scoreMedian);
    writer.Key("stars");
    writer.StartArray();
    for (int count : summary.stars) {
        writer.Int(count);
    }
    writer.EndArray();
    writer.Key("moves_used_mean");
    writer.Double(summary.movesUsedMean);
    writer.Key("bonus_runs");
    writer.Int(summary.bonusRuns);
    writer.Key("bonus_score_share");
    writer.Double(summary.bonusScoreShare);
    writer.Key("moves_per_second");
    writer.Double(summary.movesPerSecond);
    writer.EndObject();
    out << '\n';
}
