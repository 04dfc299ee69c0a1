/*
 * Turns board snapshots, refused moves and the final result into JSON, one object to a line. Each
 * public function builds its own writer straight on the output stream, closes the object and then
 * puts the newline on the stream itself. The settled and end lines share one way of writing the
 * hash, so their values can be compared as text. Nothing is kept between calls.
 */
#include "harness/ReplayPrinter.h"

#include <cinttypes>
#include <cstdio>

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/writer.h>

#include "harness/BoardSnapshot.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::OStreamWrapper>;

// Playing leaves the switch for the last return, which also gives any value outside the
// enumeration a name. Without a default case, a compiler can warn when a new outcome is not
// handled.
const char* outcomeName(PlaySession::Outcome outcome) {
    switch (outcome) {
        case PlaySession::Outcome::Win:
            return "win";
        case PlaySession::Outcome::Lose:
            return "lose";
        case PlaySession::Outcome::Playing:
            break;
    }
    return "playing";
}

void writeCovers(JsonWriter& writer, const CoverState& covers) {
    writer.StartObject();
    writer.Key("paper");
    writer.Int(covers.paper);
    writer.Key("ice");
    writer.Int(covers.ice);
    writer.Key("lock");
    writer.Bool(covers.lock);
    writer.EndObject();
}

// As 16 hexadecimal digits: a JSON number would lose digits in most readers.
void writeHash(JsonWriter& writer, const BoardSnapshot& snapshot) {
    // 16 digits and the terminating zero. The format pads with zeros, so a hash of 255 becomes
    // 00000000000000ff and the text has a constant length.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, snapshot.stateHash());
    writer.Key("hash");
    writer.String(digits);
}

}  // namespace

void writeSettled(std::ostream& out, const BoardSnapshot& snapshot) {
    rapidjson::OStreamWrapper stream(out);
    JsonWriter writer(stream);
    writer.StartObject();
    writer.Key("event");
    writer.String("settled");
    writer.Key("turn");
    writer.Int(snapshot.turn);
    writer.Key("movesLeft");
    writer.Int(snapshot.movesLeft);
    writer.Key("score");
    writer.Int(snapshot.score);
    writeHash(writer, snapshot);
    writer.Key("targets");
    writer.StartArray();
    // Each target is a pair, id first and count second; readers depend on that order.
    for (int i = 0; i < snapshot.targetCount; ++i) {
        writer.StartArray();
        writer.Int(snapshot.targets[i].id);
        writer.Int(snapshot.targets[i].count);
        writer.EndArray();
    }
    writer.EndArray();
    writer.Key("board");
    writer.StartArray();
    for (int row = 0; row < snapshot.rows; ++row) {
        writer.StartArray();
        for (int col = 0; col < snapshot.cols; ++col) {
            writer.Int(snapshot.candies[row][col]);
        }
        writer.EndArray();
    }
    writer.EndArray();
    writer.Key("covers");
    writer.StartArray();
    // Same row and column order as the board above, so covers[r][c] in the output belongs to
    // board[r][c].
    for (int row = 0; row < snapshot.rows; ++row) {
        writer.StartArray();
        for (int col = 0; col < snapshot.cols; ++col) {
            writeCovers(writer, snapshot.covers[row][col]);
        }
        writer.EndArray();
    }
    writer.EndArray();
    writer.EndObject();
    out << '\n';
}

void writeRefused(std::ostream& out, const SimMove& move) {
    rapidjson::OStreamWrapper stream(out);
    JsonWriter writer(stream);
    // Kept in a local so that the pointer from c_str() stays valid while the writer reads it.
    const std::string text = move.text();
    writer.StartObject();
    writer.Key("event");
    writer.String("refused");
    writer.Key("move");
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    writer.EndObject();
    out << '\n';
}

// Outcome and stars come from the caller but score and hash from the snapshot, so the snapshot
// must be captured at the same moment. In runReplay the lambda `end` does this.
void writeEnd(std::ostream& out, PlaySession::Outcome outcome, int stars,
              const BoardSnapshot& snapshot) {
    rapidjson::OStreamWrapper stream(out);
    JsonWriter writer(stream);
    writer.StartObject();
    writer.Key("event");
    writer.String("end");
    writer.Key("result");
    writer.String(outcomeName(outcome));
    writer.Key("stars");
    writer.Int(stars);
    writer.Key("score");
    writer.Int(snapshot.score);
    writeHash(writer, snapshot);
    writer.EndObject();
    out << '\n';
}
