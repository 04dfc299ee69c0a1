#include "level/LevelManager.h"

#include <cctype>
#include <cstdio>

#include <rapidjson/error/en.h>

#include "data/GameData.h"
#include "level/Level.h"
#include "platform/FileUtils.h"

LevelManager* LevelManager::_instance = nullptr;

namespace {
// The level file is a few hundred kilobytes; anything far larger is not one.
constexpr size_t kMaxLevelFileBytes = 32u << 20;
// rapidjson 1.1.0 overflows a signed int on very long exponents.
constexpr int kMaxExponentDigits = 6;

// Offset of the first number whose exponent has too many digits, or -1.
long findOverlongExponent(const std::string& text) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if ((c == 'e' || c == 'E') && i > 0 &&
                   (std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.')) {
            size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
                ++j;
            }
            size_t digits = j;
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
                ++digits;
            }
            if (digits - j > static_cast<size_t>(kMaxExponentDigits)) {
                return static_cast<long>(i);
            }
        }
    }
    return -1;
}
}  // namespace

LevelManager* LevelManager::getInstance() {
    if (!_instance) {
        _instance = new LevelManager();
        _instance->load();
    }
    return _instance;
}

void LevelManager::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

LevelManager::LevelManager() = default;

LevelManager::~LevelManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
    delete currentLevel;
}

void LevelManager::load() {
    qz::FileUtils* files = qz::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(kLevelFile);
    if (path.empty()) {
        std::fprintf(stderr,
                     "quenzel: level file \"%s\" was not found in the resource folders; no level "
                     "can be played until it is installed\n",
                     kLevelFile);
        loadFromText("", kLevelFile);
        return;
    }
    loadFromText(files->getStringFromFile(path), path);
}

void LevelManager::loadFromText(const std::string& text, const std::string& origin) {
    origin_ = origin;
    delete currentLevel;
    currentLevel = nullptr;
    document.SetNull();
    levelCount = 0;

    if (text.size() > kMaxLevelFileBytes) {
        std::fprintf(stderr,
                     "quenzel: %s: the level file is %zu bytes, more than the %zu allowed\n",
                     origin.c_str(), text.size(), kMaxLevelFileBytes);
    } else if (long at = findOverlongExponent(text); at >= 0) {
        std::fprintf(stderr,
                     "quenzel: %s: offset %ld: a number's exponent is too long; level files hold "
                     "whole numbers only\n",
                     origin.c_str(), at);
    } else if (!text.empty()) {
        document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
        if (document.HasParseError()) {
            std::fprintf(stderr, "quenzel: %s: offset %zu: %s; fix the level file's JSON\n",
                         origin.c_str(), document.GetErrorOffset(),
                         rapidjson::GetParseError_En(document.GetParseError()));
            document.SetNull();
        }
    }

    if (document.IsObject()) {
        auto levels = document.FindMember("levels");
        if (levels != document.MemberEnd() && levels->value.IsArray()) {
            levelCount = static_cast<int>(levels->value.Size());
        }
    }
    currentLevel = getLevel(GameData::getInstance()->topLevel - 1);
}

Level* LevelManager::getLevel(int index) const {
    if (index < 0 || index >= levelCount) {
        return nullptr;
    }
    const rapidjson::Value& object = document["levels"][static_cast<rapidjson::SizeType>(index)];
    Level* level = new Level();
    std::string problem;
    if (!level->init(index + 1, object, &problem)) {
        std::fprintf(stderr, "quenzel: %s: level %d is not playable: %s\n", origin_.c_str(),
                     index + 1, problem.c_str());
        delete level;
        return nullptr;
    }
    return level;
}

bool LevelManager::setCurrentLevel(int levelNumber) {
    if (currentLevel && currentLevel->number == levelNumber) {
        currentLevel->reset();
        return true;
    }
    delete currentLevel;
    currentLevel = getLevel(levelNumber - 1);
    return currentLevel != nullptr;
}

bool LevelManager::gotoNextLevel() {
    if (!currentLevel) {
        return false;
    }
    int next = currentLevel->number + 1;
    if (next > levelCount) {
        return false;
    }
    return setCurrentLevel(next);
}
