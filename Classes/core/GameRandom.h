#pragma once

// The sequence of this Debian's glibc rand()/srand(), computed here so that a seed deals the
// same candies under every C library (the web's, Android's). Unseeded, it acts as seeded with 1.
class GameRandom {
  public:
    // Seed 0 acts as 1, as in glibc.
    static void seed(unsigned value);
    // [0, 2^31 - 1], as rand().
    static int next();
};
