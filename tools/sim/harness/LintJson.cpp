/*
 * Loads a level file into a RapidJSON document and offers lookups that answer with null or 0
 * instead of asserting on a missing or mistyped value.
 */
#include "harness/LintJson.h"

#include <algorithm>
#include <fstream>

#include "engine/base/JsonText.h"
#include "level/LevelManager.h"

bool parseLintFile(const std::string& path, rapidjson::Document* document, std::string* problem) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *problem = "cannot open the file; check the path";
        return false;
    }
    const qz::JsonTextLimits limits = LevelManager::fileLimits();
    // One byte past the cap is enough for the check to refuse a file of any size.
    const std::streamoff size =
        std::min<std::streamoff>(in.tellg(), static_cast<std::streamoff>(limits.maxBytes) + 1);
    // A failed tellg gives -1, which becomes an empty text here rather than a huge size_t.
    std::string text(static_cast<size_t>(std::max<std::streamoff>(size, 0)), '\0');
    // Opening with ate left the position at the end, which is how tellg gave the size; the read
    // has to start from the front.
    in.seekg(0);
    if (!in.read(&text[0], static_cast<std::streamsize>(text.size()))) {
        *problem = "cannot read the file";
        return false;
    }
    return qz::parseJsonText(text, limits, *document, *problem);
}

// Takes a null object, so lookups can be nested and one null check at the end covers the whole
// path.
const rapidjson::Value* memberOf(const rapidjson::Value* object, const char* key) {
    if (!object || !object->IsObject()) {
        return nullptr;
    }
    auto member = object->FindMember(key);
    return member != object->MemberEnd() ? &member->value : nullptr;
}

const rapidjson::Value* elementOf(const rapidjson::Value* array, rapidjson::SizeType index) {
    return array && array->IsArray() && index < array->Size() ? &(*array)[index] : nullptr;
}

// A fraction or a number beyond 32 bits also gives 0, so the result alone does not tell these from
// a real 0.
int wholeNumberOrZero(const rapidjson::Value* value) {
    return value && value->IsInt() ? value->GetInt() : 0;
}

std::string jsonTypeName(const rapidjson::Value& value) {
    if (value.IsNull()) {
        return "null";
    }
    if (value.IsBool()) {
        return "a boolean";
    }
    if (value.IsObject()) {
        return "an object";
    }
    if (value.IsArray()) {
        return "an array";
    }
    if (value.IsString()) {
        return "a string";
    }
    if (value.IsInt()) {
        return "a whole number";
    }
    return "a number with a fraction or exponent";
}
