/*
 * Builds a node tree from the JSON of a layout. For each node, read looks the type up in a table,
 * rejects keys that neither the type nor the common list allows, and lets the type's creator make
 * the node from its own keys. Then applyCommon sets the shared properties, readChildren calls read
 * again for each child, and readOwnTimeline attaches an animation last, when the subtree is in
 * place. The first problem anywhere makes every level return null, so a tree is delivered whole or
 * not at all.
 */
#include "engine/ui/LayoutNodeReader.h"

#include <vector>

#include "engine/actions/Timeline.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutTimelineReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/UiPicture.h"

namespace qz {

namespace {

// Real layouts nest a handful of levels; this keeps the reader's recursion shallow.
constexpr int MAX_DEPTH = 64;
// 1073741824, small enough that its negative, used as the lower limit for "z", fits in an int as
// well.
constexpr int MAX_TAG = 1 << 30;

// Allowed on every type. "size" is left out because read adds it only for sized types.
const std::vector<const char*> COMMON_KEYS = {
    "type",     "name",    "tag",     "z",     "position", "anchor",  "scale",
    "rotation", "visible", "opacity", "color", "children", "timeline"};

// Far above any text the design shows; a font drawn larger would ask for gigabytes of bitmap.
constexpr float MAX_FONT_SIZE = 512.f;

// The range is checked on the default too when the key is absent, so callers must preload a valid
// size. 512 passes; 0 and 513 fail.
bool readFontSize(LayoutFields& fields, float& fontSize) {
    if (!fields.readNumber("fontSize", fontSize)) {
        return false;
    }
    if (!(fontSize > 0.f && fontSize <= MAX_FONT_SIZE)) {
        fields.fail("\"fontSize\" must be above 0 and at most 512");
        return false;
    }
    return true;
}

// The creators share a contract: read all the type's own keys first, and return null with a
// problem noted if one is bad. Common keys such as "position" are left to applyCommon.
Node* createButton(LayoutFields& fields) {
    std::string normal, pressed, disabled, title, font;
    float fontSize = 24.f;
    Color3B titleColor = Color3B::WHITE;
    bool enabled = true;
    if (!fields.readString("normal", normal) || !fields.readString("pressed", pressed) ||
        !fields.readString("disabled", disabled) || !fields.readString("title", title) ||
        !fields.readString("font", font) || !readFontSize(fields, fontSize) ||
        !fields.readColor3("titleColor", titleColor) || !fields.readBool("enabled", enabled)) {
        return nullptr;
    }
    Button* button = Button::create(normal, pressed, disabled);
    if (button != nullptr) {
        // The button's title setters create its text object, so a button without a title skips
        // them all. Its font keys are still read and checked.
        if (!title.empty()) {
            button->setTitleFontName(font);
            button->setTitleFontSize(fontSize);
            button->setTitleColor(titleColor);
            button->setTitleText(title);
        }
        button->setEnabled(enabled);
    }
    return button;
}

Node* createText(LayoutFields& fields) {
    std::string text, font;
    float fontSize = 24.f;
    Color3B color = Color3B::WHITE;
    if (!fields.readString("text", text) || !fields.readString("font", font) ||
        !readFontSize(fields, fontSize) || !fields.readColor3("textColor", color)) {
        return nullptr;
    }
    Text* widget = Text::create(text, font, fontSize);
    if (widget != nullptr) {
        widget->setTextColor(Color4B(color.r, color.g, color.b, 255));
    }
    return widget;
}

// "font" names a bitmap font here, so there is no "fontSize" key for this type.
Node* createBMFontText(LayoutFields& fields) {
    std::string text, font;
    if (!fields.readString("text", text) || !fields.readString("font", font)) {
        return nullptr;
    }
    // A missing font is reported by the label; an empty node keeps the layout's shape.
    Node* label = Label::createWithBMFont(font, text, TextHAlignment::CENTER);
    return label != nullptr ? label : Node::create();
}

Node* createTextAtlas(LayoutFields& fields) {
    std::string text, charMap, startChar = "0";
    int itemWidth = 0;
    int itemHeight = 0;
    if (!fields.readString("text", text) || !fields.readString("charMap", charMap) ||
        !fields.readInt("itemWidth", itemWidth, 1, 4096) ||
        !fields.readInt("itemHeight", itemHeight, 1, 4096) ||
        !fields.readString("startChar", startChar)) {
        return nullptr;
    }
    // readInt refuses anything below 1, so a 0 here can only mean the key was absent. The length
    // of "startChar" counts bytes, so a character that takes two bytes in UTF-8 is refused.
    if (itemWidth == 0 || itemHeight == 0 || startChar.size() != 1) {
        fields.fail("needs \"itemWidth\" and \"itemHeight\", and \"startChar\" of one character");
        return nullptr;
    }
    return TextAtlas::create(text, charMap, itemWidth, itemHeight, startChar);
}

Node* createLoadingBar(LayoutFields& fields) {
    std::string image, direction = "left";
    float percent = 0.f;
    if (!fields.readString("image", image) || !fields.readNumber("percent", percent) ||
        !fields.readString("direction", direction)) {
        return nullptr;
    }
    // Checked before the bar is made; afterwards anything that is not "left" must be "right".
    if (direction != "left" && direction != "right") {
        fields.fail("\"direction\" must be \"left\" or \"right\"");
        return nullptr;
    }
    LoadingBar* bar = LoadingBar::create(image, percent);
    if (bar != nullptr) {
        bar->setDirection(direction == "left" ? LoadingBar::Direction::LEFT
                                              : LoadingBar::Direction::RIGHT);
    }
    return bar;
}

Node* createScrollView(LayoutFields& fields) {
    Vec2 inner;
    bool clipping = true;
    bool bounce = true;
    if (!fields.readVec2("innerSize", inner) || !fields.readBool("clipping", clipping) ||
        !fields.readBool("bounce", bounce)) {
        return nullptr;
    }
    ScrollView* view = ScrollView::create();
    if (view != nullptr) {
        // This is the size of the scrolled content. The view's own size comes later, from "size"
        // in applyCommon.
        view->setInnerContainerSize(Size(inner.x, inner.y));
        view->setClippingEnabled(clipping);
        view->setBounceEnabled(bounce);
    }
    return view;
}

Node* createPanel(LayoutFields& fields) {
    Color4B background;
    if (!fields.readColor4("background", background)) {
        return nullptr;
    }
    Panel* panel = Panel::create();
    // Set only when given, so a panel without the key keeps the background it was created with.
    if (panel != nullptr && fields.has("background")) {
        panel->setBackgroundColor(background);
    }
    return panel;
}

Node* createParticle(LayoutFields& fields) {
    std::string file;
    if (!fields.readString("file", file)) {
        return nullptr;
    }
    // A missing particle file is reported by the particle system; an empty emitter stands in.
    Node* particle = ParticleSystemQuad::create(file);
    return particle != nullptr ? particle
                               : ParticleSystemQuad::createWithConfig(ParticleSystemConfig());
}

// For widgets whose one own key is "image". An absent key passes an empty name to create.
template <class W>
Node* createPictureWidget(LayoutFields& fields) {
    std::string image;
    if (!fields.readString("image", image)) {
        return nullptr;
    }
    return W::create(image);
}

Node* createSprite(LayoutFields& fields) {
    std::string image;
    if (!fields.readString("image", image)) {
        return nullptr;
    }
    Sprite* sprite = Sprite::create();
    // Without an image the sprite stays frameless and no lookup is made.
    if (sprite != nullptr && !image.empty()) {
        sprite->setSpriteFrame(UiPicture::findFrame(image));
    }
    return sprite;
}

// One row per node type. A key that a creator reads must also be in keys, or checkKeys refuses it
// as unknown before the creator runs.
struct TypeInfo {
    const char* type;
    // Whether "size" may be given: types whose size is not their content's.
    bool sized;
    Node* (*create)(LayoutFields& fields);
    std::vector<const char*> keys;
};

Node* createNode(LayoutFields&) {
    return Node::create();
}

Node* createLayer(LayoutFields&) {
    return Layer::create();
}

// A new type needs a row here and nothing in read itself. The row order is also the order in which
// knownTypes lists the names in an error message.
const TypeInfo TYPES[] = {
    {"Node", true, createNode, {}},
    {"Layer", true, createLayer, {}},
    {"Sprite", false, createSprite, {"image"}},
    {"ImageView", true, createPictureWidget<ImageView>, {"image"}},
    {"Button",
     true,
     createButton,
     {"normal", "pressed", "disabled", "title", "font", "fontSize", "titleColor", "enabled"}},
    {"Text", false, createText, {"text", "font", "fontSize", "textColor"}},
    {"TextBMFont", false, createBMFontText, {"text", "font"}},
    {"TextAtlas",
     false,
     createTextAtlas,
     {"text", "charMap", "itemWidth", "itemHeight", "startChar"}},
    {"LoadingBar", true, createLoadingBar, {"image", "percent", "direction"}},
    {"ScrollView", true, createScrollView, {"innerSize", "clipping", "bounce"}},
    {"Panel", true, createPanel, {"background"}},
    {"Particle", false, createParticle, {"file"}},
};

// Matches the whole name with case, so "button" does not find "Button". Null means unknown, and an
// empty type also ends there.
const TypeInfo* findType(const std::string& type) {
    for (const TypeInfo& info : TYPES) {
        if (type == info.type) {
            return &info;
        }
    }
    return nullptr;
}

std::string knownTypes() {
    std::string list;
    for (const TypeInfo& info : TYPES) {
        list += (list.empty() ? "" : ", ") + std::string(info.type);
    }
    return list;
}

}  // namespace

// Returns null with a problem noted on any failure. `where` is the path used in messages, and
// depth grows by one per level of children.
Node* LayoutNodeReader::read(const rapidjson::Value& value, const std::string& where, int depth) {
    LayoutFields fields(value, where, _problem);
    // Tested before anything is created, so input nested too deeply stops the recursion at once. A
    // depth of 64 is still read.
    if (depth > MAX_DEPTH) {
        fields.fail("nodes are nested more than 64 deep");
        return nullptr;
    }
    if (!value.IsObject()) {
        fields.fail("must be a JSON object");
        return nullptr;
    }
    std::string type;
    if (!fields.readString("type", type)) {
        return nullptr;
    }
    const TypeInfo* info = findType(type);
    if (info == nullptr) {
        fields.fail(
            (type.empty() ? std::string("\"type\" is missing") : "unknown type \"" + type + "\"") +
            "; use one of " + knownTypes());
        return nullptr;
    }
    // Checked before the node is made, so a misspelt key is an error and not a silently ignored
    // setting. For example, "size" on a "Text" is refused because that type is not sized.
    std::vector<const char*> allowed(COMMON_KEYS);
    allowed.insert(allowed.end(), info->keys.begin(), info->keys.end());
    if (info->sized) {
        allowed.push_back("size");
    }
    if (!fields.checkKeys(allowed)) {
        return nullptr;
    }
    Node* node = info->create(fields);
    if (node == nullptr) {
        // A creator that refused a field has already noted why. An empty problem means the node
        // itself could not be created.
        if (_problem.empty()) {
            fields.fail("could not be made (out of memory?)");
        }
        return nullptr;
    }
    // The order matters: readOwnTimeline needs the tag that applyCommon sets, and runs once the
    // children have been added.
    if (!applyCommon(node, fields) || !readChildren(node, fields, depth) ||
        !readOwnTimeline(node, fields)) {
        return nullptr;
    }
    return node;
}

bool LayoutNodeReader::applyCommon(Node* node, LayoutFields& fields) {
    std::string name;
    int tag = Node::INVALID_TAG;
    int z = 0;
    // These start from the node's current values, so an absent key keeps what the creator set up.
    // Rotation, visibility and opacity start from fixed values instead, and those are applied even
    // when their keys are absent.
    Vec2 position = node->getPosition();
    Vec2 anchor = node->getAnchorPoint();
    Vec2 size(node->getContentSize().width, node->getContentSize().height);
    Vec2 scale(node->getScaleX(), node->getScaleY());
    float rotation = 0.f;
    bool visible = true;
    int opacity = 255;
    Color3B color = node->getColor();
    // Everything is read before anything is applied, so a bad value leaves the node untouched.
    if (!fields.readString("name", name) || !fields.readInt("tag", tag, -1, MAX_TAG) ||
        !fields.readInt("z", z, -MAX_TAG, MAX_TAG) || !fields.readVec2("position", position) ||
        !fields.readVec2("anchor", anchor) || !fields.readVec2("size", size) ||
        !fields.readScale("scale", scale) || !fields.readNumber("rotation", rotation) ||
        !fields.readBool("visible", visible) || !fields.readInt("opacity", opacity, 0, 255) ||
        !fields.readColor3("color", color)) {
        return false;
    }
    if (size.x < 0.f || size.y < 0.f) {
        return fields.fail("\"size\" must not be negative");
    }
    node->setName(name);
    node->setTag(tag);
    node->setLocalZOrder(z);
    // Writing the size only when given keeps a widget that took its size from a picture at that
    // size.
    if (fields.has("size")) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            // Done before setContentSize so that the size from the file holds instead of one taken
            // from the widget's content.
            widget->ignoreContentAdaptWithSize(false);
        }
        node->setContentSize(Size(size.x, size.y));
    }
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    node->setRotation(rotation);
    node->setVisible(visible);
    // readInt has limited the value to 0 through 255, so the cast loses nothing.
    node->setOpacity(static_cast<uint8_t>(opacity));
    node->setColor(color);
    return true;
}

bool LayoutNodeReader::readChildren(Node* node, LayoutFields& fields, int depth) {
    const rapidjson::Value* children = fields.array("children");
    // A null array may just mean that there are no children, so the problem string decides. It is
    // still empty at this point unless array noted a fault, since earlier faults have already
    // ended the read.
    if (!_problem.empty()) {
        return false;
    }
    for (rapidjson::SizeType i = 0; children != nullptr && i < children->Size(); ++i) {
        const rapidjson::Value& value = (*children)[i];
        // Messages prefer a child's name to its index: the third child of the root is
        // "root/children[2]", or "root/ok" if it is named "ok".
        std::string label = "children[" + std::to_string(i) + "]";
        // This peek only improves the message, so a child or name of the wrong kind is passed over
        // here and refused by read.
        if (value.IsObject()) {
            auto name = value.FindMember("name");
            if (name != value.MemberEnd() && name->value.IsString()) {
                label = name->value.GetString();
            }
        }
        Node* child = read(value, fields.where() + "/" + label, depth + 1);
        if (child == nullptr) {
            return false;
        }
        // The child's z was set by its own applyCommon and is passed along so that it is added at
        // that order.
        node->addChild(child, child->getLocalZOrder());
    }
    return true;
}

// A node without a "timeline" succeeds with nothing attached.
bool LayoutNodeReader::readOwnTimeline(Node* node, LayoutFields& fields) {
    const rapidjson::Value* value = fields.object("timeline");
    if (!_problem.empty()) {
        return false;
    }
    if (value == nullptr) {
        return true;
    }
    if (node->getTag() == Node::INVALID_TAG) {
        return fields.fail("a node with its own \"timeline\" needs a \"tag\" to carry it under");
    }
    Timeline* timeline = LayoutTimelineReader(_problem).read(*value, fields.where() + "/timeline");
    if (timeline == nullptr) {
        return false;
    }
    // The timeline takes the node's own tag, which is how other code can find it among the node's
    // actions.
    timeline->setTag(node->getTag());
    node->runAction(timeline);
    // Leaves the animation waiting on its first frame, so building a layout does not start it
    // playing.
    timeline->gotoFrameAndPause(0);
    return true;
}

}  // namespace qz
