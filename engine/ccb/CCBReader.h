#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Ref.h"

namespace qz {

class CCBAnimationManager;
class CCBMemberVariableAssigner;
class CCBSelectorResolver;
class Node;
class NodeLoaderLibrary;
class NodeLoaderListener;

// Reads an animation file (format: engine/ccb/README.md) into a node tree. The root node, when
// it is itself an assigner, resolver or listener, is asked before the ones given here.
class CCBReader : public Ref {
  public:
    explicit CCBReader(NodeLoaderLibrary* library,
                       CCBMemberVariableAssigner* memberAssigner = nullptr,
                       CCBSelectorResolver* selectorResolver = nullptr,
                       NodeLoaderListener* loadListener = nullptr);
    ~CCBReader() override;

    // The root node, autoreleased, with the file's timeline set to play once it runs; null,
    // with a line on stderr, when the file is missing or malformed.
    Node* readNodeGraphFromFile(const std::string& file);

    // Reports the first fault of the current read, naming the file and node; returns false.
    bool fail(const std::string& what);

  private:
    Node* readNode(Node* parent, const rapidjson::Value& json, int depth);
    bool startTimeline(Node* root);
    bool readKeyframes(Node* node, const rapidjson::Value& json);
    void assignMember(Node* node, const std::string& member);

    NodeLoaderLibrary* _library;
    CCBMemberVariableAssigner* _memberAssigner;
    CCBSelectorResolver* _selectorResolver;
    NodeLoaderListener* _loadListener;

    std::string _file;
    std::string _nodePath;
    bool _failed = false;
    const rapidjson::Value* _timeline = nullptr;
    Node* _root = nullptr;
    CCBAnimationManager* _animation = nullptr;
};

}  // namespace qz
