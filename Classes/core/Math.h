#pragma once

#include "engine/base/Types.h"

// Degree trigonometry and the one random generator behind every random choice of the game.
// Everything draws from GameRandom, so a seed replays a whole game on any platform.
class Math {
  public:
    static float sin_d(float degrees);
    static float cos_d(float degrees);
    // Degrees, 0 straight up and growing clockwise, as nodes rotate.
    static float getRotation(const qz::Vec2& from, const qz::Vec2& to);

    static void randomize();
    static void seed(unsigned value);

    static bool random();
    // [low, high); low when the range is empty.
    static int random(int low, int high);
    // [0, n); 0 without drawing when n <= 0.
    static int random(int n);
    // [low, high] in 4096 even steps.
    static float random(float low, float high);
};
