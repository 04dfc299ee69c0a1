// The web program: the whole game in the page's canvas, driven through the game's own delegate as
// the phone's host drives it, or one level at once with ?level=N. The desktop's host stands in
// for the phone's (simulated adverts drawn in the page, the level log on the console); the back
// button leaves the page from the title, with no question asked. The game's files come packed
// with the program; progress lives in /data, which the page keeps in the browser's storage.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "BoardApp.h"
#include "DesktopHost.h"
#include "MusicReport.h"
#include "ScreenReport.h"
#include "WebOptions.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/web/WebPage.h"
#include "backend/web/WebRunner.h"
#include "core/AppDelegate.h"
#include "core/AppInit.h"
#include "core/Math.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/UserDefault.h"
#include "level/LevelManager.h"

namespace {

// Where the packed files and the progress are in the browser's file system.
constexpr const char* kResourceRoots[] = {"/Resources", "/assets"};
constexpr const char* kProgressFolder = "/data";

// What lives as long as the page: the page never returns from its frames.
struct WebGame {
    WebOptions options;
    std::unique_ptr<qz::WebRunner> runner;
    std::unique_ptr<qz::Application> levelApp;
};

WebGame& game() {
    static WebGame theGame;
    return theGame;
}

void fail(const std::string& text) {
    qz_web_show_message(text.c_str(), 1);
}

// The level's end leaves nothing to draw: the run is over, as closing the desktop's window ends it.
void endLevelRun() {
    game().runner->stop();
    qz_web_show_message("The level is over. Reload the page to play it again.", 0);
}

qz::Application* startLevel(WebGame& web) {
    LevelManager* catalogue = LevelManager::getInstance();
    if (!catalogue->setCurrentLevel(web.options.level)) {
        fail("There is no level " + std::to_string(web.options.level) + " to play; the game has " +
             std::to_string(catalogue->levelCount) + " levels. Give one of them, as in ?level=3.");
        return nullptr;
    }
    if (web.options.seed >= 0) {
        Math::seed(static_cast<unsigned>(web.options.seed));
    } else {
        Math::randomize();
    }
    web.levelApp = std::make_unique<BoardApp>(web.options.reportPlay, endLevelRun);
    return web.levelApp.get();
}

qz::Application* startGame(WebGame& web) {
    quenzelAppInit();
    qz::Application* app = quenzelAppDelegate();
    if (web.options.seed >= 0) {
        // Start-up seeds from the clock; a scripted run takes its own seed from the first frame on.
        static int seedTarget = 0;
        const unsigned seed = static_cast<unsigned>(web.options.seed);
        qz::Director::getInstance()->getScheduler()->schedule(
            [seed](float) { Math::seed(seed); }, &seedTarget, 0.f, 0, 0.f, false, "quenzel.seed");
    }
    if (web.options.reportPlay) {
        ScreenReport::install();
        MusicReport::install();
    }
    return app;
}

}  // namespace

// The page calls this once the progress folder holds what the browser kept.
extern "C" EMSCRIPTEN_KEEPALIVE void qz_web_files_ready(int persistent) {
    if (persistent == 0) {
        qz_web_show_message(
            "This browser does not let the page keep files, so progress lasts only until the tab "
            "closes. Allow this site to store data (or leave private browsing) to keep it.",
            0);
    }
    WebGame& web = game();
    // The store before the catalogue, which opens at the store's top level.
    GameData::getInstance();
    LevelManager::getInstance();
    qz::Application* app = web.options.level > 0 ? startLevel(web) : startGame(web);
    if (app == nullptr) {
        return;
    }
    DesktopHost::Settings host;
    host.adsAvailable = web.options.adsAvailable;
    host.quit = qz_web_leave;
    host.askBeforeQuit = false;
    if (web.options.reportPlay) {
        host.report = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    }
    qz::HostMethods::install(std::make_unique<DesktopHost>(std::move(host)));
    qz::RunOptions runOptions;
    runOptions.mute = web.options.mute;
    web.runner = std::make_unique<qz::WebRunner>();
    web.runner->run(app, runOptions);
}

int main(int argc, char** argv) {
    // What runs before the canvas's context exists draws and sounds nothing.
    qz::HeadlessBackend::install();
    WebGame& web = game();
    std::string problem;
    if (!web.options.parse(argc, argv, problem)) {
        fail(problem);
        return 2;
    }
    qz::FileUtils* files = qz::FileUtils::getInstance();
    for (const std::string root : kResourceRoots) {
        files->addSearchPath(root);
        files->addSearchPath(root + "/res");
    }
    qz::UserDefault::setStorePath(std::string(kProgressFolder) + "/quenzel.db");
    qz_web_mount_persistent_folder(kProgressFolder);
    return 0;
}
