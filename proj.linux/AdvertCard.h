#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/LayerColor.h"

namespace qz {
class Label;
}

// A simulated full-window advert with a countdown. It takes every touch and the back key while
// it is up, so the game underneath stays as it was.
class AdvertCard : public qz::LayerColor {
  public:
    enum class Kind { INTERSTITIAL, REWARDED_VIDEO };

    // An interstitial may be closed once its count ends; a rewarded video pays out when its count
    // ends and may be closed before, for nothing.
    static constexpr float INTERSTITIAL_SECONDS = 3.f;
    static constexpr float REWARDED_VIDEO_SECONDS = 5.f;

    // `onClosed` runs once, after the card has left its parent; `watched` is true only when a
    // rewarded video ran to its end.
    static AdvertCard* create(Kind kind, std::function<void(bool watched)> onClosed);
    static constexpr const char* FONT = "res/fonts/fnt_commen.fnt";

    // A centred line of the adverts' font, added to `parent`; null when the font is missing.
    static qz::Label* addText(qz::Node* parent, const std::string& text, const qz::Vec2& at,
                              float scale, const qz::Color3B& colour);
    // The close button, in design units.
    static qz::Rect closeArea();

    // Counts down by the frame's time step.
    void advance(float dt);
    bool isClosable() const;
    Kind getKind() const { return _kind; }

  private:
    AdvertCard() = default;
    bool initWithKind(Kind kind, std::function<void(bool watched)> onClosed);
    void addListeners();
    void refresh();
    void finish(bool watched);

    Kind _kind = Kind::INTERSTITIAL;
    float _remaining = 0.f;
    bool _finished = false;
    std::function<void(bool watched)> _onClosed;
    qz::LayerColor* _closeButton = nullptr;
    // Null when the font is missing; the card then shows its colours only.
    qz::Label* _countdown = nullptr;
    qz::Label* _hint = nullptr;
};
