#include "engine/ccb/NodeLoader.h"

#include <cmath>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ccb/CCBReader.h"
#include "engine/scene/Node.h"

namespace qz {

namespace {

// Checks the type first because GetDouble needs a number.
bool isFinite(const rapidjson::Value& v) {
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

}  // namespace

NodeLoader* NodeLoader::loader() {
    auto* loader = new (std::nothrow) NodeLoader();
    return finishCreate(loader, loader != nullptr);
}

Node* NodeLoader::loadNode(Node* parent, const rapidjson::Value& json, CCBReader* reader) {
    Node* node = createNode(parent, json, reader);
    if (node == nullptr) {
        // When createNode has already reported something more exact, the reader ignores this
        // message.
        reader->fail("the node could not be made");
        return nullptr;
    }
    return onHandleProperties(node, json, reader) ? node : nullptr;
}

Node* NodeLoader::createNode(Node*, const rapidjson::Value&, CCBReader*) {
    return Node::create();
}

// Reads everything before touching the node, so a malformed property leaves it unchanged by this
// method. Most defaults are the node's current values, which keeps whatever its class set up;
// name, tag and z start from fixed values instead.
bool NodeLoader::onHandleProperties(Node* node, const rapidjson::Value& json, CCBReader* reader) {
    std::string name;
    int tag = Node::INVALID_TAG;
    Vec2 position = node->getPosition();
    Vec2 anchor = node->getAnchorPoint();
    // Held as a Vec2 so that readVec2 can fill it, and turned back into a Size when applied.
    Vec2 contentSize(node->getContentSize().width, node->getContentSize().height);
    Vec2 scale(node->getScaleX(), node->getScaleY());
    float rotation = node->getRotation();
    float opacity = node->getOpacity();
    int z = 0;
    Color3B color = node->getColor();
    bool visible = node->isVisible();
    bool cascadeOpacity = node->isCascadeOpacityEnabled();
    // Scale may be one number or a pair: 2 gives (2, 2) and [2, 3] gives (2, 3). An absent key
    // also goes to readVec2, which leaves the current scale.
    auto both = json.FindMember("scale");
    if (both != json.MemberEnd() && both->value.IsNumber()) {
        if (!readNumber(json, "scale", &scale.x, reader)) {
            return false;
        }
        scale.y = scale.x;
    } else if (!readVec2(json, "scale", &scale, reader)) {
        return false;
    }
    // The chain stops at the first bad property, so the ones after it are not looked at.
    const bool ok = readString(json, "name", &name, reader) && readInt(json, "tag", &tag, reader) &&
                    readVec2(json, "position", &position, reader) &&
                    readVec2(json, "anchor", &anchor, reader) &&
                    readVec2(json, "contentSize", &contentSize, reader) &&
                    readNumber(json, "rotation", &rotation, reader) &&
                    readNumber(json, "opacity", &opacity, reader) &&
                    readInt(json, "z", &z, reader) && readColor(json, "color", &color, reader) &&
                    readBool(json, "visible", &visible, reader) &&
                    readBool(json, "cascadeOpacity", &cascadeOpacity, reader);
    if (!ok) {
        return false;
    }
    // Must come before the cast to uint8_t below, which is undefined for a float outside that
    // type's range.
    if (opacity < 0.f || opacity > 255.f) {
        return reader->fail("\"opacity\" must be 0-255");
    }
    node->setName(name);
    node->setTag(tag);
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setContentSize(Size(contentSize.x, contentSize.y));
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    node->setRotation(rotation);
    // The cast drops the fraction, so 127.9 becomes 127.
    node->setOpacity(static_cast<uint8_t>(opacity));
    node->setLocalZOrder(z);
    node->setColor(color);
    node->setVisible(visible);
    node->setCascadeOpacityEnabled(cascadeOpacity);
    return true;
}

bool NodeLoader::readNumber(const rapidjson::Value& json, const char* key, float* out,
                            CCBReader* reader) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        return true;
    }
    if (!isFinite(it->value)) {
        return reader->fail(std::string("\"") + key + "\" must be a number");
    }
    *out = static_cast<float>(it->value.GetDouble());
    return true;
}

bool NodeLoader::readInt(const rapidjson::Value& json, const char* key, int* out,
                         CCBReader* reader) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        return true;
    }
    // A number written with a decimal point, such as 3.0, is refused, and so is one that does not
    // fit an int.
    if (!it->value.IsInt()) {
        return reader->fail(std::string("\"") + key + "\" must be a whole number");
    }
    *out = it->value.GetInt();
    return true;
}

bool NodeLoader::readVec2(const rapidjson::Value& json, const char* key, Vec2* out,
                          CCBReader* reader) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        return true;
    }
    const rapidjson::Value& v = it->value;
    // The size is tested before the elements, so a short array is never indexed past its end.
    if (!v.IsArray() || v.Size() != 2 || !isFinite(v[0]) || !isFinite(v[1])) {
        return reader->fail(std::string("\"") + key + "\" must be [x, y]");
    }
    *out = Vec2(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()));
    return true;
}

bool NodeLoader::readString(const rapidjson::Value& json, const char* key, std::string* out,
                            CCBReader* reader) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        return true;
    }
    if (!it->value.IsString()) {
        return reader->fail(std::string("\"") + key + "\" must be a string");
    }
    out->assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

bool NodeLoader::readBool(const rapidjson::Value& json, const char* key, bool* out,
                          CCBReader* reader) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        return true;
    }
    if (!it->value.IsBool()) {
        return reader->fail(std::string("\"") + key + "\" must be true or false");
    }
    *out = it->value.GetBool();
    return true;
}

bool NodeLoader::readColor(const rapidjson::Value& json, const char* key, Color3B* out,
                           CCBReader* reader) {
    auto it = json.FindMember(key);
    if (it == json.MemberEnd()) {
        return true;
    }
    const rapidjson::Value& v = it->value;
    bool ok = v.IsArray() && v.Size() == 3;
    // Testing `ok` in the loop condition keeps a value that is not a three-element array from
    // being indexed. IsUint turns away negatives and fractions, so 255 passes while 256, -1 and
    // 0.5 fail.
    for (rapidjson::SizeType i = 0; ok && i < 3; ++i) {
        ok = v[i].IsUint() && v[i].GetUint() <= 255;
    }
    if (!ok) {
        return reader->fail(std::string("\"") + key + "\" must be [r, g, b] with values 0-255");
    }
    *out = Color3B(static_cast<uint8_t>(v[0].GetUint()), static_cast<uint8_t>(v[1].GetUint()),
                   static_cast<uint8_t>(v[2].GetUint()));
    return true;
}

}  // namespace qz
