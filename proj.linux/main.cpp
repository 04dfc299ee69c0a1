// The desktop program: the whole game in its window, driven through the game's own delegate as
// the phone's host drives it; the asset gallery with --gallery, one level in the game scene with
// --level, or the level catalogue and the player's progress with --list-levels. The desktop host
// stands in for the phone's: simulated adverts, a quit dialog, an analytics log in the data folder.
// SIGINT and SIGTERM end the program as closing its window does: progress saved, exit code 0.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BoardApp.h"
#include "DesktopHost.h"
#include "GalleryApp.h"
#include "LevelFileStore.h"
#include "MusicReport.h"
#include "PlayReport.h"
#include "ResourceFolders.h"
#include "ScreenReport.h"
#include "ThrowawayStore.h"
#include "backend/gles2/GlRenderer.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/QuitRequest.h"
#include "backend/sdl/SdlRunner.h"
#include "core/AppDelegate.h"
#include "core/AppInit.h"
#include "core/Math.h"
#include "data/GameData.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/StoreLock.h"
#include "engine/platform/UserDefault.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/AdsControl.h"
#include "platform/VemoBridge.h"

namespace {
// What an option that takes a value is given; false, said on stderr, when it has none.
bool takeValue(int argc, char** argv, int& index, const char* example) {
    // On success index moves on to the value, so the caller reads argv[i] next and its loop then
    // steps past it. The next argument is taken as it stands, even if it looks like an option. On
    // failure index stays on the option, whose name the message prints.
    if (index + 1 < argc) {
        ++index;
        return true;
    }
    std::fprintf(stderr, "quenzel: %s needs a value, as in \"%s %s\"\n", argv[index], argv[index],
                 example);
    return false;
}

// A path that names something: an empty one would put the game's files at the filesystem's root.
bool takePath(int argc, char** argv, int& index, const char* example) {
    if (!takeValue(argc, argv, index, example)) {
        return false;
    }
    if (argv[index][0] != '\0') {
        return true;
    }
    std::fprintf(stderr, "quenzel: %s \"\": the path is empty; give one, as in \"%s %s\"\n",
                 argv[index - 1], argv[index - 1], example);
    return false;
}

// A whole number from low to high; false, said on stderr with the range, otherwise.
bool takeWholeNumber(int argc, char** argv, int& index, long long low, long long high, int* out) {
    const char* option = argv[index];
    if (!takeValue(argc, argv, index, std::to_string(low).c_str())) {
        return false;
    }
    const char* text = argv[index];
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high) {
        std::fprintf(stderr, "quenzel: %s \"%s\": give a whole number from %lld to %lld\n", option,
                     text, low, high);
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

constexpr long long kMaxLevelNumber = 9999;
constexpr long long kMaxSeed = 2147483647;

void printUsage() {
    std::printf(
        "usage: quenzel [--data-dir DIR] [--resources DIR] [--levels FILE] [--list-levels]\n"
        "               [--gallery]\n"
        "               [--level N] [--seed N] [--report-play] [--report-first-frame]\n"
        "               [--open-all-levels] [--no-ads] [--show-advert KIND]\n"
        "               [--back-key SECONDS] [window options]\n"
        "Without --level, --gallery or --list-levels: the game, from its title screen.\n"
        "  --help              this text\n"
        "  --version           print the program's version\n"
        "  --data-dir DIR      keep the player's progress in DIR (default: QUENZEL_DATA_DIR,\n"
        "                      else the user's data folder)\n"
        "  --resources DIR     the game's files from DIR/Resources and DIR/assets, laid out\n"
        "                      as an installed game's share/quenzel\n"
        "  --levels FILE       read the level catalogue from FILE instead of the game's own\n"
        "                      levels/levels.json; its progress is kept apart, in a store\n"
        "                      of its own in the data folder\n"
        "  --list-levels       print the level catalogue and the player's progress, then quit\n"
        "  --gallery           show every picture and sound of the assets, page by page\n"
        "  --level N           play level N (1 to 9999) at once, without the title and the map\n"
        "  --seed N            the same candies every time (N: 0 to 2147483647)\n"
        "  --report-play       print a line whenever the screen, the open dialogs, or a\n"
        "                      level's moves, score, targets, pause or hinted move change\n"
        "                      (with --level: the level's lines only), each advert\n"
        "                      shown or closed, and what music plays\n"
        "  --open-all-levels   every level open on the map; nothing played is saved\n"
        "  --report-first-frame\n"
        "                      print when the first frame was drawn, in ms after main began\n"
        "  --no-ads            no advert is ever ready\n"
        "  --show-advert KIND  show the simulated banner, interstitial or rewarded video\n"
        "                      (KIND: banner, interstitial, rewarded) at the first frame\n"
        "  --back-key SECONDS  releases the back key at that game time, 0 to 3600\n"
        "                      (repeatable)\n"
        "window options:\n%s",
        qz::RunOptions::usage());
}

// Gives count and id for each goal, from the level's initial targets: 20 of id 3 and 5 of id 1
// read "20 x 3, 5 x 1".
std::string describeGoals(const Level& level) {
    std::string text;
    for (int i = 0; i < level.targetCount; ++i) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(level.initialTargets[i].count) + " x " +
                std::to_string(level.initialTargets[i].id);
    }
    return text.empty() ? "none" : text;
}

void listLevels(GameData& progress, LevelManager& catalogue) {
    std::printf("Quenzel: %d levels, top level %d, boosters %s, gold %d\n", catalogue.levelCount,
                progress.topLevel, PlayReport::boosterStock().c_str(), progress.gold);
    for (int index = 0; index < catalogue.levelCount; ++index) {
        // The catalogue is indexed from 0 while levels are shown from 1, so a null at index 4
        // prints as level 5 and the listing goes on.
        Level* level = catalogue.getLevel(index);
        if (!level) {
            std::printf("Level %d: not playable\n", index + 1);
            continue;
        }
        // moveCount is printed for both sorts of level; isMoveLimited decides whether it is called
        // moves or seconds. A level above the saved top level is marked as locked.
        std::printf(
            "Level %d: %d x %d, %d %s, %d colours, goals %s, stars at %d/%d/%d, best %d, "
            "stars %d%s\n",
            level->number, level->height, level->width, level->moveCount,
            level->isMoveLimited ? "moves" : "seconds", level->colorCount,
            describeGoals(*level).c_str(), level->starScores[0], level->starScores[1],
            level->starScores[2], progress.getLevelMaxScore(level->number),
            progress.getLevelStar(level->number),
            level->number > progress.topLevel ? " (locked)" : "");
        // Each level from getLevel() belongs to this loop and is freed before the next one is
        // fetched.
        delete level;
    }
}

// The catalogue from a level file of one's own, for trying out levels and for scripted runs.
bool loadLevelFile(const char* path, LevelManager& catalogue) {
    // Cleared because the test below takes a nonzero errno as a failure, and an earlier call may
    // have left one behind.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Opening is not proof enough: on Linux a folder can open as a stream and fail only when read.
    // The copy goes through the stream buffer, past the stream's own state, so errno is looked at
    // as well.
    if (!in.is_open() || in.bad() || errno != 0) {
        std::fprintf(stderr,
                     "quenzel: --levels: cannot read the level file \"%s\": %s; give the path of "
                     "a readable levels.json\n",
                     path, std::strerror(errno));
        return false;
    }
    catalogue.loadFromText(text.str(), path);
    return true;
}

// What --show-advert asks for, through the bridge as the game would ask; false for an unknown
// kind.
bool advertRequest(const char* kind, void (**request)()) {
    // *request is written only for a known kind. It is a plain function pointer, so the lambda can
    // capture nothing. The request is not made here: main() keeps the pointer and calls it from
    // the scheduler.
    if (std::strcmp(kind, "banner") == 0) {
        *request = VemoBridge::showBanner;
    } else if (std::strcmp(kind, "interstitial") == 0) {
        *request = [] { AdsControl::delayFullAds(0.f, 0); };
    } else if (std::strcmp(kind, "rewarded") == 0) {
        *request = VemoBridge::showRewardVideoAds;
    } else {
        return false;
    }
    return true;
}

// The back key released at each of the game times, as the window's input would.
void scheduleBackKeys(const std::vector<float>& times) {
    // Only the address matters, as the target the entries share. Being static, it stays valid
    // after this function returns.
    static int backKeys = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        // Each time gets an entry of its own, with the time as its delay and its index in the key,
        // so two equal times still have different keys: "quenzel.back-key.0" and
        // "quenzel.back-key.1".
        qz::Director::getInstance()->getScheduler()->schedule(
            [](float) {
                qz::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
                    qz::EventKeyboard::KeyCode::KEY_BACK);
            },
            &backKeys, 0.f, 0, times[i], false, "quenzel.back-key." + std::to_string(i));
    }
}

// One line on stdout when the runner has drawn its first frame.
void reportFirstFrame(const qz::SdlRunner& runner, std::chrono::steady_clock::time_point started) {
    // The flag is shared because the listener stays registered after the line is printed and must
    // know on later frames that it has nothing left to do.
    auto reported = std::make_shared<bool>(false);
    qz::Director::getInstance()->addFrameEndListener([&runner, started, reported] {
        // The runner is held by reference, so it has to be alive whenever a frame ends. A frame
        // end without a renderer, or before the renderer has counted a frame, is passed over and
        // the next one is tried.
        if (*reported || runner.getRenderer() == nullptr ||
            runner.getRenderer()->getFrameCount() == 0) {
            return;
        }
        *reported = true;
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - started;
        std::printf("first frame drawn %.1f ms after main began\n", elapsed.count());
        std::fflush(stdout);
    });
}
}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    qz::QuitRequest::handleSignals();
    // What runs without the window (the level list, start-up before it opens, shutdown after it
    // closes, a missing font's text) runs headless.
    qz::HeadlessBackend::install();
    bool listOnly = false;
    bool gallery = false;
    bool reportFirst = false;
    bool reportPlay = false;
    int levelNumber = 0;
    int seed = -1;
    bool adsAvailable = true;
    void (*advertAtStart)() = nullptr;
    std::vector<float> backKeyTimes;
    const char* levelFile = nullptr;
    const char* resourceRoot = nullptr;
    qz::RunOptions windowOptions;
    for (int i = 1; i < argc; ++i) {
        const qz::RunOptions::Parse parsed = windowOptions.parse(argc, argv, i);
        if (parsed == qz::RunOptions::Parse::TAKEN) {
            continue;
        }
        if (parsed == qz::RunOptions::Parse::INVALID) {
            return 2;
        }
        if (std::strcmp(argv[i], "--data-dir") == 0) {
            if (!takePath(argc, argv, i, "~/quenzel-data")) {
                return 2;
            }
            qz::UserDefault::setStorePath(std::string(argv[i]) + "/quenzel.db");
        } else if (std::strcmp(argv[i], "--resources") == 0) {
            if (!takePath(argc, argv, i, "/usr/share/quenzel")) {
                return 2;
            }
            resourceRoot = argv[i];
        } else if (std::strcmp(argv[i], "--levels") == 0) {
            if (!takePath(argc, argv, i, "my-levels.json")) {
                return 2;
            }
            levelFile = argv[i];
        } else if (std::strcmp(argv[i], "--open-all-levels") == 0) {
            // Read when the progress store is made, below.
            g_bDebugMode = true;
        } else if (std::strcmp(argv[i], "--list-levels") == 0) {
            listOnly = true;
        } else if (std::strcmp(argv[i], "--gallery") == 0) {
            gallery = true;
        } else if (std::strcmp(argv[i], "--level") == 0 || std::strcmp(argv[i], "--seed") == 0) {
            const bool isLevel = argv[i][2] == 'l';
            if (!takeWholeNumber(argc, argv, i, isLevel ? 1 : 0,
                                 isLevel ? kMaxLevelNumber : kMaxSeed,
                                 isLevel ? &levelNumber : &seed)) {
                return 2;
            }
        } else if (std::strcmp(argv[i], "--no-ads") == 0) {
            adsAvailable = false;
        } else if (std::strcmp(argv[i], "--show-advert") == 0) {
            if (i + 1 >= argc || !advertRequest(argv[i + 1], &advertAtStart)) {
                std::fprintf(stderr,
                             "quenzel: --show-advert needs banner, interstitial or rewarded, as "
                             "in \"--show-advert banner\"\n");
                return 2;
            }
            ++i;
        } else if (std::strcmp(argv[i], "--back-key") == 0) {
            char* end = nullptr;
            errno = 0;
            const float at = i + 1 < argc ? std::strtof(argv[i + 1], &end) : -1.f;
            if (end == nullptr || end == argv[i + 1] || *end != '\0' || errno != 0 ||
                !(at >= 0.f && at <= qz::RunOptions::MAX_GAME_SECONDS)) {
                std::fprintf(stderr,
                             "quenzel: --back-key needs a game time from 0 to %.0f seconds, as in "
                             "\"--back-key 2.5\"\n",
                             qz::RunOptions::MAX_GAME_SECONDS);
                return 2;
            }
            backKeyTimes.push_back(at);
            ++i;
        } else if (std::strcmp(argv[i], "--report-first-frame") == 0) {
            reportFirst = true;
        } else if (std::strcmp(argv[i], "--report-play") == 0) {
            reportPlay = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quenzel %s\n", QZ_VERSION);
            return 0;
        } else {
            std::fprintf(stderr,
                         "quenzel: unknown option \"%s\"; \"quenzel --help\" lists the options\n",
                         argv[i]);
            return 2;
        }
    }

    const ResourceFolders folders = resourceRoot != nullptr ? ResourceFolders::under(resourceRoot)
                                                            : ResourceFolders::ofThisProgram();
    if (!folders.exist()) {
        return 1;
    }
    qz::FileUtils* files = qz::FileUtils::getInstance();
    for (const std::string& root : {folders.resources, folders.assets}) {
        files->addSearchPath(root);
        files->addSearchPath(root + "/res");
    }

    if (levelFile != nullptr &&
        !LevelFileStore::isCampaign(levelFile, folders.resources + "/levels/levels.json")) {
        qz::UserDefault::setStorePath(
            LevelFileStore::pathFor(qz::UserDefault::getStorePath(), levelFile));
    }
    // What every level open plays is kept in a copy of the store that goes with the run.
    std::unique_ptr<ThrowawayStore> throwaway;
    if (g_bDebugMode) {
        if (!(throwaway = ThrowawayStore::copyOf(qz::UserDefault::getStorePath()))) {
            return 1;
        }
        qz::UserDefault::setStorePath(throwaway->file());
    }
    std::unique_ptr<qz::StoreLock> storeLock;
    if (!listOnly && !(storeLock = qz::StoreLock::acquire(qz::UserDefault::getStorePath()))) {
        return 2;
    }
    // The store before the catalogue, which opens at the store's top level; the game's delegate
    // takes both over.
    GameData* progress = GameData::getInstance();
    LevelManager* catalogue = LevelManager::getInstance();
    if (levelFile != nullptr && !loadLevelFile(levelFile, *catalogue)) {
        return 2;
    }
    int exitCode = 0;
    if (listOnly) {
        listLevels(*progress, *catalogue);
    } else {
        // The delegate goes first: what it holds may draw on the runner's GL context.
        qz::SdlRunner runner;
        if (reportFirst) {
            reportFirstFrame(runner, started);
        }
        std::unique_ptr<qz::Application> tool;
        qz::Application* app = nullptr;
        if (gallery) {
            tool = std::make_unique<GalleryApp>();
        } else if (levelNumber > 0) {
            if (!catalogue->setCurrentLevel(levelNumber)) {
                // A level of the file that cannot be played has been named, with why, already.
                if (levelNumber > catalogue->levelCount) {
                    std::fprintf(stderr,
                                 "quenzel: there is no level %d; the level file holds %d levels "
                                 "(see --list-levels)\n",
                                 levelNumber, catalogue->levelCount);
                }
                return 2;
            }
            if (seed >= 0) {
                Math::seed(static_cast<unsigned>(seed));
            } else {
                Math::randomize();
            }
            // As closing the window ends it.
            tool = std::make_unique<BoardApp>(reportPlay, qz::QuitRequest::request);
        } else {
            quenzelAppInit();
            app = quenzelAppDelegate();
            if (seed >= 0) {
                // Start-up seeds from the clock; a scripted run takes its own seed from the first
                // frame on.
                qz::Director::getInstance()->getScheduler()->schedule(
                    [seed](float) { Math::seed(static_cast<unsigned>(seed)); }, &seed, 0.f, 0, 0.f,
                    false, "quenzel.seed");
            }
            if (reportPlay) {
                ScreenReport::install();
                MusicReport::install();
            }
        }
        if (tool != nullptr) {
            app = tool.get();
        }
        DesktopHost::Settings host;
        host.adsAvailable = adsAvailable;
        host.dataDir = std::filesystem::path(qz::UserDefault::getStorePath()).parent_path();
        host.quit = qz::QuitRequest::request;
        if (reportPlay) {
            host.report = [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            };
        }
        qz::HostMethods::install(std::make_unique<DesktopHost>(std::move(host)));
        if (advertAtStart != nullptr) {
            // At the first frame, once the window's renderer makes the textures.
            qz::Director::getInstance()->getScheduler()->schedule(
                [advertAtStart](float) { advertAtStart(); }, qz::HostMethods::get(), 0.f, 0, 0.f,
                false, "quenzel.show-advert");
        }
        scheduleBackKeys(backKeyTimes);
        exitCode = runner.run(app, windowOptions);
        // The delegate's pools and the host's overlay let go of their textures while the window's
        // GL context still exists. The delegate takes the store and the catalogue with it.
        quenzelAppShutdown();
        qz::HostMethods::install(nullptr);
    }
    LevelManager::destroyInstance();
    delete GameData::_instance;
    qz::UserDefault::destroyInstance();
    return exitCode;
}
