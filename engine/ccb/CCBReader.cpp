#include "engine/ccb/CCBReader.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <memory>

#include "engine/base/JsonText.h"
#include "engine/ccb/CCBAnimationManager.h"
#include "engine/ccb/CCBKeyframeAction.h"
#include "engine/ccb/CCBMemberVariableAssigner.h"
#include "engine/ccb/CCBSelectorResolver.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/ccb/NodeLoaderListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

namespace qz {

namespace {

// 4 shifted left by 20 is 4,194,304 bytes, or 4 MiB.
constexpr size_t kMaxFileBytes = 4u << 20;
// Bounds the recursion in readNode. The root has depth 0, so nodes down to depth 64 are accepted
// and depth 65 fails.
constexpr int kMaxDepth = 64;

// The type test has to come first, as GetDouble may only be called on a number.
bool finite(const rapidjson::Value& v) {
    return v.IsNumber() && std::isfinite(v.GetDouble());
}
float number(const rapidjson::Value& v) {
    return static_cast<float>(v.GetDouble());
}

// Reads one channel's keys, [time, value...] each in rising time within the timeline; `value`
// reads the fields after the time and says whether they had the right shape.
template <class T>
bool readChannel(const rapidjson::Value& keys, float duration,
                 const std::function<bool(const rapidjson::Value&, T*)>& value,
                 std::vector<CCBKey<T>>* out) {
    // An empty list is an error too, so a channel that is read successfully has at least one key.
    if (!keys.IsArray() || keys.Empty()) {
        return false;
    }
    // Starting from zero makes the order check below reject negative times as well.
    float previous = 0.f;
    for (const auto& key : keys.GetArray()) {
        CCBKey<T> k;
        if (!key.IsArray() || key.Size() < 2 || !finite(key[0]) || !value(key, &k.value)) {
            return false;
        }
        k.time = number(key[0]);
        // Equal times pass. With a duration of 2, the times 0, 1, 1, 2 are accepted, while 0, 1,
        // 0.5 and 0, 2.5 are not. On failure the keys read so far stay in `out`, so callers must
        // give it up.
        if (k.time < previous || k.time > duration) {
            return false;
        }
        previous = k.time;
        out->push_back(std::move(k));
    }
    return true;
}

// Accepts a single number for both axes: [1, 2] means (2, 2) at time 1, and [1, 2, 3] means (2,
// 3).
bool readVec2Key(const rapidjson::Value& key, Vec2* out) {
    if (key.Size() == 2 && finite(key[1])) {
        *out = Vec2(number(key[1]), number(key[1]));
        return true;
    }
    if (key.Size() != 3 || !finite(key[1]) || !finite(key[2])) {
        return false;
    }
    *out = Vec2(number(key[1]), number(key[2]));
    return true;
}

// Insists on both coordinates; the size test shuts out the one-number form that readVec2Key would
// take.
bool readPositionKey(const rapidjson::Value& key, Vec2* out) {
    return key.Size() == 3 && readVec2Key(key, out);
}

bool readFloatKey(const rapidjson::Value& key, float* out) {
    if (key.Size() != 2 || !finite(key[1])) {
        return false;
    }
    *out = number(key[1]);
    return true;
}

// The range is tested after the value is stored, so `out` may hold a bad number when this returns
// false.
bool readOpacityKey(const rapidjson::Value& key, float* out) {
    return readFloatKey(key, out) && *out >= 0.f && *out <= 255.f;
}

bool readBoolKey(const rapidjson::Value& key, bool* out) {
    if (key.Size() != 2 || !key[1].IsBool()) {
        return false;
    }
    *out = key[1].GetBool();
    return true;
}

bool readStringKey(const rapidjson::Value& key, std::string* out) {
    if (key.Size() != 2 || !key[1].IsString()) {
        return false;
    }
    // Passing the length keeps text with embedded zero characters whole.
    out->assign(key[1].GetString(), key[1].GetStringLength());
    return true;
}

}  // namespace

// Only the library is retained. The assigner, resolver and listener are kept as plain pointers, so
// they must stay alive while the reader reads.
CCBReader::CCBReader(NodeLoaderLibrary* library, CCBMemberVariableAssigner* memberAssigner,
                     CCBSelectorResolver* selectorResolver, NodeLoaderListener* loadListener)
    : _library(library),
      _memberAssigner(memberAssigner),
      _selectorResolver(selectorResolver),
      _loadListener(loadListener) {
    if (_library != nullptr) {
        _library->retain();
    }
}

CCBReader::~CCBReader() {
    if (_library != nullptr) {
        _library->release();
    }
}

// Later reports in the same read are dropped, so the broader messages callers add while unwinding
// do not bury the precise one. The constant false lets bool methods return the call directly.
bool CCBReader::fail(const std::string& what) {
    if (!_failed) {
        std::cerr << "animation file " << _file;
        if (!_nodePath.empty()) {
            std::cerr << ", node " << _nodePath;
        }
        std::cerr << ": " << what << "; fix the file (see engine/ccb/README.md)\n";
    }
    _failed = true;
    return false;
}

Node* CCBReader::readNodeGraphFromFile(const std::string& file) {
    _file = file;
    _nodePath.clear();
    _failed = false;
    _root = nullptr;
    _animation = nullptr;
    if (_library == nullptr) {
        fail("the reader has no node-loader library");
        return nullptr;
    }
    // A missing file and an empty one both arrive as empty text, hence the shared message.
    const std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        fail("missing or empty (looked in the search paths)");
        return nullptr;
    }
    rapidjson::Document doc;
    std::string problem;
    if (!parseJsonText(text, JsonTextLimits::floats(kMaxFileBytes), doc, problem)) {
        fail(problem);
        return nullptr;
    }
    const rapidjson::Value* rootJson = nullptr;
    if (doc.IsObject()) {
        auto found = doc.FindMember("root");
        rootJson = found != doc.MemberEnd() && found->value.IsObject() ? &found->value : nullptr;
    }
    if (rootJson == nullptr) {
        fail("the top level must be an object with a \"root\" node object");
        return nullptr;
    }
    auto timeline = doc.FindMember("timeline");
    if (timeline != doc.MemberEnd() && !timeline->value.IsObject()) {
        fail("\"timeline\" must be an object");
        return nullptr;
    }
    // Points into `doc`, which lives only as long as this call, so it is cleared as soon as the
    // tree has been read.
    _timeline = timeline != doc.MemberEnd() ? &timeline->value : nullptr;
    Node* root = readNode(nullptr, *rootJson, 0);
    _timeline = nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    if (_animation != nullptr) {
        // Waits until the whole tree is read, because readKeyframes adds tracks to the animation
        // node by node.
        _animation->runAutoPlaySequence();
    }
    return root;
}

// Runs once per read, from readNode, as soon as the root exists. A file without a timeline
// succeeds and leaves _animation null, which readKeyframes later uses to reject keyframes.
bool CCBReader::startTimeline(Node* root) {
    if (_timeline == nullptr) {
        return true;
    }
    const rapidjson::Value& t = *_timeline;
    auto duration = t.FindMember("duration");
    if (duration == t.MemberEnd() || !finite(duration->value) || number(duration->value) <= 0.f) {
        return fail("\"timeline\" needs a positive \"duration\"");
    }
    auto loop = t.FindMember("loop");
    if (loop != t.MemberEnd() && !loop->value.IsBool()) {
        return fail("the timeline's \"loop\" must be true or false");
    }
    _animation = CCBAnimationManager::create(root, number(duration->value),
                                             loop != t.MemberEnd() && loop->value.GetBool());
    root->setUserObject(_animation);
    auto callbacks = t.FindMember("callbacks");
    if (callbacks == t.MemberEnd()) {
        return true;
    }
    std::vector<CCBKey<std::string>> names;
    // A callback has the same shape as a string key, so it gets the same checks: a non-empty list,
    // rising times, none past the duration.
    if (!readChannel<std::string>(callbacks->value, _animation->getDuration(), readStringKey,
                                  &names)) {
        return fail("\"callbacks\" must be [[time, \"name\"], ...] within the duration");
    }
    auto* rootResolver = dynamic_cast<CCBSelectorResolver*>(root);
    for (const auto& name : names) {
        CCBSelectorResolver::CallFuncHandler handler;
        if (rootResolver != nullptr) {
            handler = rootResolver->onResolveCCBCCCallFuncSelector(root, name.value.c_str());
        }
        // Reached with an empty handler when the root is no resolver or does not know the name.
        if (!handler && _selectorResolver != nullptr) {
            handler = _selectorResolver->onResolveCCBCCCallFuncSelector(root, name.value.c_str());
        }
        if (handler) {
            _animation->addCallback(name.time, handler);
        } else {
            std::cerr << "animation file " << _file << ": nobody knows the callback \""
                      << name.value << "\"; it is skipped\n";
        }
    }
    return true;
}

// Collects all of a node's channels into one shared set of keys and hands it to the animation as a
// single track. A node without keyframes is fine even when there is no timeline.
bool CCBReader::readKeyframes(Node* node, const rapidjson::Value& json) {
    auto found = json.FindMember("keyframes");
    if (found == json.MemberEnd()) {
        return true;
    }
    if (_animation == nullptr) {
        return fail("\"keyframes\" need a \"timeline\" at the top level");
    }
    const rapidjson::Value& k = found->value;
    if (!k.IsObject()) {
        return fail("\"keyframes\" must be an object of channels");
    }
    const float duration = _animation->getDuration();
    auto keys = std::make_shared<CCBKeyframes>();
    for (const auto& channel : k.GetObject()) {
        const std::string name = channel.name.GetString();
        const rapidjson::Value& v = channel.value;
        bool ok = false;
        if (name == "position") {
            ok = readChannel<Vec2>(v, duration, readPositionKey, &keys->position);
        } else if (name == "scale") {
            ok = readChannel<Vec2>(v, duration, readVec2Key, &keys->scale);
        } else if (name == "rotation") {
            ok = readChannel<float>(v, duration, readFloatKey, &keys->rotation);
        } else if (name == "opacity") {
            ok = readChannel<float>(v, duration, readOpacityKey, &keys->opacity);
        } else if (name == "visible") {
            ok = readChannel<bool>(v, duration, readBoolKey, &keys->visible);
        } else if (name == "frame") {
            ok = readChannel<std::string>(v, duration, readStringKey, &keys->frame);
        } else {
            // An unknown channel stops the read, so a misspelt name is reported instead of
            // silently not animating.
            return fail("unknown keyframe channel \"" + name + "\"");
        }
        if (!ok) {
            return fail("keyframe channel \"" + name +
                        "\" must be a non-empty list of [time, value...] in rising time within "
                        "the timeline's duration");
        }
    }
    // An empty keyframes object is valid but adds no track.
    if (!keys->empty()) {
        _animation->addKeyframes(node, keys);
    }
    return true;
}

// Offers the node to the root first and to the reader's own assigner only if the root declines.
// The root's own member goes this way too, since _root is set before this is called.
void CCBReader::assignMember(Node* node, const std::string& member) {
    bool handled = false;
    auto* rootAssigner = dynamic_cast<CCBMemberVariableAssigner*>(_root);
    if (rootAssigner != nullptr) {
        handled = rootAssigner->onAssignCCBMemberVariable(_root, member.c_str(), node);
    }
    if (!handled && _memberAssigner != nullptr) {
        handled = _memberAssigner->onAssignCCBMemberVariable(_root, member.c_str(), node);
    }
    if (!handled) {
        std::cerr << "animation file " << _file << ", node " << _nodePath
                  << ": nobody takes the member \"" << member << "\"; it stays unassigned\n";
    }
}

// Handles a node in a fixed order: load it, set up the timeline if it is the root, then keyframes,
// member, children and finally the listener. A null result passes straight up through every level
// and ends the whole read.
Node* CCBReader::readNode(Node* parent, const rapidjson::Value& json, int depth) {
    auto className = json.FindMember("class");
    // This fails before the path is extended, so the message names the parent node.
    if (className == json.MemberEnd() || !className->value.IsString()) {
        fail("every node needs a string \"class\"");
        return nullptr;
    }
    const std::string cls = className->value.GetString();
    // Builds a path such as Layer/Sprite for messages. The local copy is needed because each child
    // overwrites _nodePath.
    const std::string path = _nodePath.empty() ? cls : _nodePath + "/" + cls;
    _nodePath = path;
    if (depth > kMaxDepth) {
        fail("nodes nest deeper than 64 levels");
        return nullptr;
    }
    NodeLoader* loader = _library->getNodeLoader(cls);
    if (loader == nullptr) {
        fail("no loader is registered for the class \"" + cls + "\"");
        return nullptr;
    }
    Node* node = loader->loadNode(parent, json, this);
    // The loader has already reported the reason.
    if (node == nullptr) {
        return nullptr;
    }
    // True only for the outermost node, as every child is read after this has been set.
    if (_root == nullptr) {
        _root = node;
        if (!startTimeline(node)) {
            return nullptr;
        }
    }
    if (!readKeyframes(node, json)) {
        return nullptr;
    }
    auto member = json.FindMember("member");
    if (member != json.MemberEnd()) {
        if (!member->value.IsString()) {
            fail("\"member\" must be a string");
            return nullptr;
        }
        assignMember(node, member->value.GetString());
    }
    auto children = json.FindMember("children");
    if (children != json.MemberEnd()) {
        if (!children->value.IsArray()) {
            fail("\"children\" must be an array of nodes");
            return nullptr;
        }
        for (const auto& childJson : children->value.GetArray()) {
            if (!childJson.IsObject()) {
                fail("\"children\" must hold node objects");
                return nullptr;
            }
            Node* child = readNode(node, childJson, depth + 1);
            if (child == nullptr) {
                return nullptr;
            }
            // The child comes with its own subtree complete, and its order is the one its loader
            // set from "z".
            node->addChild(child, child->getLocalZOrder());
            // Puts the path back after a child, so messages about the next sibling do not carry
            // this one's name.
            _nodePath = path;
        }
    }
    // Comes after the children, so a listener sees a finished subtree and the root is announced
    // last. Every node is asked whether it is a listener itself, and the reader's listener hears
    // only of those that are not.
    auto* listener = dynamic_cast<NodeLoaderListener*>(node);
    if (listener != nullptr) {
        listener->onNodeLoaded(node, loader);
    } else if (_loadListener != nullptr) {
        _loadListener->onNodeLoaded(node, loader);
    }
    return node;
}

}  // namespace qz
