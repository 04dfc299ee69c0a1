#pragma once

namespace qz {

class Node;
class Ref;

// Told by the animation-file reader about every node the file assigns to a named member.
class CCBMemberVariableAssigner {
  public:
    virtual ~CCBMemberVariableAssigner() = default;
    // True when the assignment was taken care of.
    virtual bool onAssignCCBMemberVariable(Ref* target, const char* memberVariableName,
                                           Node* node) = 0;
};

}  // namespace qz
