/*
 * Stores the description of a window and, separately, the surface settings requested for the next
 * one; nothing here opens or resizes a window.
 */
#include "engine/core/GLView.h"

#include <new>

namespace qz {

namespace {

// Kept outside the views because it is set before one exists; until then it holds the defaults of
// GLContextAttrs.
GLContextAttrs g_contextAttrs;

}  // namespace

GLView* GLView::createWithRect(const std::string& title, const Rect& frame, float zoom) {
    auto* view = new (std::nothrow) GLView();
    if (view == nullptr) {
        return nullptr;
    }
    view->_title = title;
    view->_frame = frame;
    view->_zoom = zoom;
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return g_contextAttrs;
}

// The frame's origin stays as it was.
void GLView::setFrameSize(float width, float height) {
    _frame.size = Size(width, height);
}

}  // namespace qz
