#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qz {

class CCBReader;
class Node;

// Builds the nodes of one class named in an animation file (format: engine/ccb/README.md).
// Subclasses make a different node or read more properties, each calling its base.
class NodeLoader : public Ref {
  public:
    static NodeLoader* loader();

    // The node with its own properties applied (children are the reader's), or null when the
    // node cannot be made or a property is malformed (reported through the reader).
    Node* loadNode(Node* parent, const rapidjson::Value& json, CCBReader* reader);

  protected:
    NodeLoader() = default;

    virtual Node* createNode(Node* parent, const rapidjson::Value& json, CCBReader* reader);
    virtual bool onHandleProperties(Node* node, const rapidjson::Value& json, CCBReader* reader);

    // Each leaves `out` alone and returns true when the key is absent; false, reported, when
    // the value has the wrong shape.
    static bool readNumber(const rapidjson::Value& json, const char* key, float* out,
                           CCBReader* reader);
    static bool readInt(const rapidjson::Value& json, const char* key, int* out, CCBReader* reader);
    static bool readVec2(const rapidjson::Value& json, const char* key, Vec2* out,
                         CCBReader* reader);
    static bool readString(const rapidjson::Value& json, const char* key, std::string* out,
                           CCBReader* reader);
    static bool readBool(const rapidjson::Value& json, const char* key, bool* out,
                         CCBReader* reader);
    static bool readColor(const rapidjson::Value& json, const char* key, Color3B* out,
                          CCBReader* reader);
};

}  // namespace qz
