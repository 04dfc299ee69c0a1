/*
 * Reads typed values out of one JSON object and turns the first mismatch into a message that says
 * where it was. The public readers look the key up with find, treat absence as success, and write
 * the caller's value only once the new one has passed its checks, so callers can preload defaults.
 * Numbers arrive as strings and go through toNumber; the vector, scale and colour readers share
 * readNumbers for the shape check. Objects that share one problem string report only the earliest
 * fault among them.
 */
#include "engine/ui/LayoutFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qz {

// Keeps references to the object and the problem string, so both must outlive this reader.
LayoutFields::LayoutFields(const rapidjson::Value& object, std::string where, std::string& problem)
    : _object(object), _where(std::move(where)), _problem(problem) {}

// Returns false in every case so a reader can report and fail in one statement. A later problem
// never replaces the first.
bool LayoutFields::fail(const std::string& what) {
    if (_problem.empty()) {
        _problem = _where + ": " + what;
    }
    return false;
}

bool LayoutFields::checkKeys(const std::vector<const char*>& allowed) {
    if (!_object.IsObject()) {
        return fail("must be a JSON object");
    }
    for (auto it = _object.MemberBegin(); it != _object.MemberEnd(); ++it) {
        // Built with the stored length, so a key with an embedded zero character is compared
        // whole.
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        bool known = false;
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            return fail("unknown key \"" + key + "\"");
        }
    }
    return true;
}

// Tests for an object first because FindMember may only be called on one.
const rapidjson::Value* LayoutFields::find(const char* key) const {
    if (!_object.IsObject()) {
        return nullptr;
    }
    auto it = _object.FindMember(key);
    return it != _object.MemberEnd() ? &it->value : nullptr;
}

bool LayoutFields::has(const char* key) const {
    return find(key) != nullptr;
}

bool LayoutFields::toNumber(const rapidjson::Value& value, double& out) {
    if (!value.IsString() || value.GetStringLength() == 0) {
        return false;
    }
    const char* text = value.GetString();
    char* end = nullptr;
    errno = 0;
    // The end pointer must reach the full length, so "12px" is refused after its first two
    // characters. The range test is written as a negated comparison so that NaN, which compares
    // false with everything, is refused along with infinity.
    const double number = std::strtod(text, &end);
    // A string may spell any number; the readers keep numbers in floats.
    if (end != text + value.GetStringLength() || errno == ERANGE ||
        !(std::fabs(number) <= std::numeric_limits<float>::max())) {
        return false;
    }
    out = number;
    return true;
}

bool LayoutFields::readString(const char* key, std::string& out) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsString()) {
        return fail(std::string("\"") + key + "\" must be a string");
    }
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool LayoutFields::readNumber(const char* key, float& out) {
    return readNumbers(key, &out, 1, "a number");
}

// The range applies only to a value that is present; an absent key keeps the caller's default even
// if that lies outside it. "3.0" reads as 3, while "2.5" fails.
bool LayoutFields::readInt(const char* key, int& out, int min, int max) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr) {
        return true;
    }
    double number = 0;
    if (!toNumber(*value, number) || number != std::floor(number) || number < min || number > max) {
        return fail(std::string("\"") + key + "\" must be a whole number from " +
                    std::to_string(min) + " to " + std::to_string(max));
    }
    // The checks above have already bounded the number by two ints, so the cast cannot overflow.
    out = static_cast<int>(number);
    return true;
}

bool LayoutFields::readBool(const char* key, bool& out) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsBool()) {
        return fail(std::string("\"") + key + "\" must be true or false");
    }
    out = value->GetBool();
    return true;
}

// Takes a bare value when count is 1 and an array of exactly count entries otherwise. The local
// buffer limits count to 4.
bool LayoutFields::readNumbers(const char* key, float* out, int count, const char* shape) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr) {
        return true;
    }
    const std::string wrong = std::string("\"") + key + "\" must be " + shape;
    double numbers[4] = {};
    if (count == 1) {
        if (!toNumber(*value, numbers[0])) {
            return fail(wrong);
        }
    } else {
        if (!value->IsArray() || value->Size() != static_cast<rapidjson::SizeType>(count)) {
            return fail(wrong);
        }
        for (int i = 0; i < count; ++i) {
            if (!toNumber((*value)[static_cast<rapidjson::SizeType>(i)], numbers[i])) {
                return fail(wrong);
            }
        }
    }
    // Copied only after every entry has converted, so a bad second entry does not leave the first
    // one changed.
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<float>(numbers[i]);
    }
    return true;
}

bool LayoutFields::readVec2(const char* key, Vec2& out) {
    float xy[2] = {out.x, out.y};
    if (!readNumbers(key, xy, 2, "[x, y] numbers")) {
        return false;
    }
    out = Vec2(xy[0], xy[1]);
    return true;
}

bool LayoutFields::readScale(const char* key, Vec2& out) {
    const rapidjson::Value* value = find(key);
    const char* shape = "a number or [x, y] numbers";
    // A lone number 2 gives (2, 2). An absent key takes the pair path below, where readNumbers
    // leaves both axes as they were.
    if (value != nullptr && !value->IsArray()) {
        float both = out.x;
        if (!readNumbers(key, &both, 1, shape)) {
            return false;
        }
        out = Vec2(both, both);
        return true;
    }
    float xy[2] = {out.x, out.y};
    if (!readNumbers(key, xy, 2, shape)) {
        return false;
    }
    out = Vec2(xy[0], xy[1]);
    return true;
}

bool LayoutFields::readChannels(const char* key, uint8_t* out, int count, const char* shape) {
    // Without this test an absent key would succeed in readNumbers and the zeros in the buffer
    // would overwrite the caller's channels.
    if (!has(key)) {
        return true;
    }
    float values[4] = {};
    if (!readNumbers(key, values, count, shape)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // 255 passes, while 256, -1 and 12.5 fail. The colour readers pass a local array, so a
        // channel refused part-way does not touch the caller's colour.
        if (values[i] < 0.f || values[i] > 255.f || values[i] != std::floor(values[i])) {
            return fail(std::string("\"") + key + "\" must be " + shape);
        }
        out[i] = static_cast<uint8_t>(values[i]);
    }
    return true;
}

bool LayoutFields::readColor3(const char* key, Color3B& out) {
    uint8_t c[3] = {out.r, out.g, out.b};
    if (!readChannels(key, c, 3, "[r, g, b] with channels from 0 to 255")) {
        return false;
    }
    out = Color3B(c[0], c[1], c[2]);
    return true;
}

bool LayoutFields::readColor4(const char* key, Color4B& out) {
    uint8_t c[4] = {out.r, out.g, out.b, out.a};
    if (!readChannels(key, c, 4, "[r, g, b, a] with channels from 0 to 255")) {
        return false;
    }
    out = Color4B(c[0], c[1], c[2], c[3]);
    return true;
}

// Null means either absent or of the wrong kind; only the second notes a problem, so a caller
// tells them apart by the problem string.
const rapidjson::Value* LayoutFields::array(const char* key) {
    const rapidjson::Value* value = find(key);
    if (value != nullptr && !value->IsArray()) {
        fail(std::string("\"") + key + "\" must be an array");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* LayoutFields::object(const char* key) {
    const rapidjson::Value* value = find(key);
    if (value != nullptr && !value->IsObject()) {
        fail(std::string("\"") + key + "\" must be an object");
        return nullptr;
    }
    return value;
}

}  // namespace qz
