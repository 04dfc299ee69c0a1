#pragma once

// A node that wants to know while dialogs cover it: each popup that enters the scene somewhere
// beneath it says so once, and once more when it leaves.
class PopupHost {
  public:
    virtual void onPopupCovered() = 0;
    virtual void onPopupUncovered() = 0;

  protected:
    ~PopupHost() = default;
};
