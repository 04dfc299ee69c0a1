#include "board/CandyPath.h"

// PLACEHOLDER: replaced by its owner.

void CandyPath::addStep(uint32_t, uint32_t) {}
void CandyPath::addStep(uint32_t) {}
void CandyPath::addPath(const CandyPath&) {}
void CandyPath::copyTo(CandyPath&) const {}
void CandyPath::makeAction(std::vector<qz::FiniteTimeAction*>&, Board*) const {}
