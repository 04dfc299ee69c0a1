#pragma once

namespace qz {

class Application;

// The delegate's background and foreground hooks as a backend's platform reports them: each
// change is told once, however many platform events report it.
class AppLifecycle {
  public:
    bool isInBackground() const { return _inBackground; }
    void setInBackground(bool background, Application* application);

  private:
    bool _inBackground = false;
};

}  // namespace qz
