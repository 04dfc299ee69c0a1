#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qz {

// Bits of the drawing surface; asked for before the window exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The window the director draws into, as the game sees it: its title, its frame in window
// points and a zoom factor. The desktop host makes one for the window it opened; a delegate
// that finds none makes its own, which headless runs keep as a description only.
class GLView : public Ref {
  public:
    static GLView* createWithRect(const std::string& title, const Rect& frame, float zoom = 1.f);

    // What the next window's surface is made with.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _title; }
    const Rect& getFrame() const { return _frame; }
    void setFrameSize(float width, float height);
    float getFrameZoomFactor() const { return _zoom; }

  protected:
    GLView() = default;

  private:
    std::string _title;
    Rect _frame;
    float _zoom = 1.f;
};

}  // namespace qz
