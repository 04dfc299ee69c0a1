#pragma once

namespace qz {

class ScrollView;

// Told after every change of a scroll view's inner container position.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

}  // namespace qz
