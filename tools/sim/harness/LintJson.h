#pragma once

#include <string>

#include <rapidjson/document.h>

// Reads and parses a level file under the game's own limits, so the linter refuses what the game
// refuses, with the place given as line, column and byte offset.
bool parseLintFile(const std::string& path, rapidjson::Document* document, std::string* problem);

// Reads that check the type first, for checks that run after the shape check: a value of another
// type there reads as absent (null) or 0.
const rapidjson::Value* memberOf(const rapidjson::Value* object, const char* key);
const rapidjson::Value* elementOf(const rapidjson::Value* array, rapidjson::SizeType index);
int wholeNumberOrZero(const rapidjson::Value* value);

// "a string", "an array", ... for messages about a value of the wrong type.
std::string jsonTypeName(const rapidjson::Value& value);
