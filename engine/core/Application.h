#pragma once

namespace qz {

// The game's application delegate; the platform calls these hooks. Constructing one makes it
// the instance.
class Application {
  public:
    static Application* getInstance();

    virtual ~Application();

    // Before the window exists: the place to choose its colour, depth and stencil bits.
    virtual void initGLContextAttrs() {}
    // Builds the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

  protected:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace qz
