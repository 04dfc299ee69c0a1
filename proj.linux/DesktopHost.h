#pragma once

#include <functional>
#include <map>
#include <string>

#include "HostAnalyticsLog.h"
#include "engine/platform/HostMethods.h"

class AdvertOverlay;
class HostExitPrompt;

// The desktop's stand-in for the Android host: the host classes' static methods written in C++,
// found by class path, method name and signature. Adverts are cards drawn over the game, the
// banner a strip at the bottom, the exit prompt a game dialog over the running scene, level
// events go to analytics.log in the data folder.
class DesktopHost : public qz::HostMethods {
  public:
    struct Settings {
        // False (--no-ads): no advert is ever ready, and asking to show one does nothing.
        bool adsAvailable = true;
        // The folder of the player's store; analytics.log goes there. Empty: the level events go
        // to stdout (the browser's console) instead.
        std::string dataDir;
        // Ends the program.
        std::function<void()> quit;
        // False where leaving is the platform's own gesture (a browser's back button): the back
        // key on the title quits at once instead of asking EXIT_QUESTION first.
        bool askBeforeQuit = true;
        // Told what the player is shown: "advert: banner shown", "advert: closed".
        std::function<void(const std::string& line)> report;
    };

    static constexpr const char* EXIT_QUESTION = "Quit Quenzel?";

    // Counts down on the director's scheduler: make it after the runner that resets the director.
    explicit DesktopHost(Settings settings);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool callVoid(const char* classPath, const char* method) override;
    bool callBool(const char* classPath, const char* method, bool* result) override;
    bool callVoidFloatInt(const char* classPath, const char* method, float f, int i) override;
    bool callVoidIntInt(const char* classPath, const char* method, int a, int b) override;

    // What the host draws over the game.
    AdvertOverlay* getOverlay() const { return _overlay; }
    // Null while the quit question is not on screen.
    HostExitPrompt* getExitPrompt() const;

  private:
    struct Arguments {
        float f = 0.f;
        int a = 0;
        int b = 0;
    };
    // Returns the Java method's boolean result; void methods return false.
    using Method = std::function<bool(const Arguments&)>;

    void add(const char* classPath, const char* method, const char* signature, Method body);
    bool call(const char* classPath, const char* method, const char* signature,
              const Arguments& arguments, bool* result);
    void addAdvertMethods();
    void addOtherMethods();
    void askToQuit();

    Settings _settings;
    HostAnalyticsLog _analytics;
    AdvertOverlay* _overlay;
    // Kept while it may be on screen, so that a scene ending under it leaves no stale pointer.
    HostExitPrompt* _exitPrompt = nullptr;
    // Keyed by class path, '.', method name and signature.
    std::map<std::string, Method> _methods;
};
