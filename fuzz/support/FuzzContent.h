#pragma once

#include <string>

namespace qz {
class Node;
}

// The game's resources on the search paths and its sprite sheets loaded, the progress store in
// memory, and frames seen, so that what an input builds is also drawn. Once per process.
void prepareGameContent();
// Forgets what one input loaded (fonts, particle files, skeletons, scenes, autoreleased objects,
// found paths), so the next input starts where the first did. The game's sheets stay.
void forgetInputContent();
// forgetInputContent(), and every sprite frame and picture too.
void forgetAllContent();
// Runs `root` in a fresh scene for `frames` frames, drawn by the headless renderer.
void playFrames(qz::Node* root, int frames);
// Writes a picture of the given size as `name` in the scratch folder (only the PNG header, the
// part the headless renderer reads) and returns its full path.
std::string writeScratchPicture(const std::string& name, int width, int height);
