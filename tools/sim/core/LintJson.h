#pragma once

#include <string>

#include <rapidjson/document.h>

// Reads and parses a level file without trusting it: a size cap, a nesting cap checked before
// parsing, and the place where the JSON breaks given as line, column and byte offset.
bool parseLintFile(const std::string& path, rapidjson::Document* document, std::string* problem);

// "a string", "an array", ... for messages about a value of the wrong type.
std::string jsonTypeName(const rapidjson::Value& value);
