/*
 * Adds no behaviour of its own to the coloured candy.
 */
#pragma once

#include "board/ColorCandySprite.h"

// A question candy.
class QuestionCandySprite : public ColorCandySprite {
  public:
    QuestionCandySprite() = default;
};
