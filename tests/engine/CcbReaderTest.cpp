/*
 * Feeds JSON scene descriptions to the reader and checks the node tree, the callbacks and the
 * error messages that come out. The fixture writes each text to a temporary file and reads it
 * back, optionally with a recorder that stands in for the member assigner, the selector resolver
 * and the load listener at once. Timeline tests then advance the runner and compare poses with
 * values worked out from the keyframes. Broken files go through one parameterized test, which
 * expects a null node and a message naming both the file and the fault.
 */
#include "RenderTestSupport.h"

#include <ostream>
#include <string>

#include "engine/ccb/CCBMemberVariableAssigner.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/CCBSelectorResolver.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/ccb/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace qz {
namespace {

class Recorder : public CCBMemberVariableAssigner,
                 public CCBSelectorResolver,
                 public NodeLoaderListener {
  public:
    bool onAssignCCBMemberVariable(Ref* target, const char* name, Node* node) override {
        // A missing target or node shows up as "?;" in the log, so one string comparison checks
        // names, order and both pointers.
        assigned += std::string(name) + (target != nullptr && node != nullptr ? ";" : "?;");
        return true;
    }
    MenuHandler onResolveCCBCCMenuItemSelector(Ref*, const char*) override { return nullptr; }
    ControlHandler onResolveCCBCCControlSelector(Ref*, const char*) override { return nullptr; }
    CallFuncHandler onResolveCCBCCCallFuncSelector(Ref*, const char* name) override {
        // The name is copied into the lambda because the callback runs long after the read, when
        // the pointer may no longer be valid. The lambda also holds this, so the recorder must
        // outlive any timeline that can still call it.
        const std::string called = name;
        return [this, called](Node*) { callbacks += called + ";"; };
    }
    void onNodeLoaded(Node* node, NodeLoader*) override { loaded += node->getName() + ";"; }

    std::string assigned;
    std::string callbacks;
    std::string loaded;
};

class CcbReaderTest : public RenderFixture {
  protected:
    // Without a recorder the reader gets null for all three roles. The path is kept in the fixture
    // so that a test can look for it in an error message.
    Node* read(const std::string& json, Recorder* recorder = nullptr) {
        path = writeTemp("fx.ccbi", json);
        auto* reader = new CCBReader(NodeLoaderLibrary::newDefaultNodeLoaderLibrary(), recorder,
                                     recorder, recorder);
        Node* node = reader->readNodeGraphFromFile(path);
        // The caller goes on using the returned node after this, so the tree must not depend on
        // the reader staying alive.
        reader->release();
        return node;
    }

    std::string path;
};

TEST_F(CcbReaderTest, BuildsTheTreeWithItsProperties) {
    // The sprite below names its frame only as square.png, so the sheet that holds it has to be in
    // the cache before the read.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(renderFixture("sheet.plist"));
    const std::string particles =
        writeTemp("p.plist",
                  "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>5</integer>"
                  "<key>particleLifespan</key><real>1</real></dict></plist>");
    Recorder recorder;
    // The raw string is closed and reopened twice to splice in the full paths of the font and the
    // particle file.
    Node* root = read(R"({"root": {"class": "Layer", "name": "root", "children": [
        {"class": "Sprite", "name": "s", "frame": "square.png", "position": [10, 20],
         "scale": [2, 3], "rotation": 45, "opacity": 128, "color": [255, 0, 0], "z": 2,
         "member": "_sprite"},
        {"class": "LabelBMFont", "name": "l", "font": ")" +
                          renderFixture("font.fnt") + R"(", "text": "AB", "member": "_label"},
        {"class": "ParticleSystem", "name": "p", "file": ")" +
                          particles + R"(", "autoRemove": true},
        {"class": "Node", "name": "n", "visible": false, "tag": 7}]}})",
                      &recorder);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 4);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("s"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 45);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(sprite->getLocalZOrder(), 2);
    // The sprite comes first in the JSON, but its z of 2 places it behind its siblings in the
    // child list, which have no z of their own.
    EXPECT_EQ(root->getChildren().back(), sprite);
    auto* label = dynamic_cast<Label*>(root->getChildByName("l"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "AB");
    auto* system = dynamic_cast<ParticleSystem*>(root->getChildByName("p"));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
    EXPECT_FALSE(root->getChildByTag(7)->isVisible());
    EXPECT_EQ(recorder.assigned, "_sprite;_label;");
    // Children are reported in file order and a parent only after them, so root comes last.
    EXPECT_EQ(recorder.loaded, "s;l;p;n;root;");
}

TEST_F(CcbReaderTest, PlaysTheTimelineOnceItRuns) {
    Recorder recorder;
    // Halfway through, x is 50, opacity is 255 - 200 * 0.5 = 155 and scale is 1 + 2 * 0.5 = 2.
    // Visibility does not blend: it stays true until its key at 0.75.
    Node* root = read(R"({"timeline": {"duration": 1, "callbacks": [[0.5, "half"]]},
        "root": {"class": "Node", "children": [{"class": "Node", "name": "n",
        "keyframes": {"position": [[0, 0, 0], [1, 100, 0]], "opacity": [[0, 255], [1, 55]],
                      "scale": [[0, 1], [1, 3]], "visible": [[0, true], [0.75, false]]}}]}})",
                      &recorder);
    ASSERT_NE(root, nullptr);
    Node* n = root->getChildByName("n");
    drawFrame(root);
    runner.runFor(0.5f);
    // Within a frame of the halfway pose: an action's first frame shows its start.
    EXPECT_NEAR(n->getPositionX(), 50, 2);
    // The tolerances cover one frame: in 1/60 s x moves by about 1.7, opacity by 3.3 and scale by
    // 0.033.
    EXPECT_NEAR(n->getOpacity(), 155, 4);
    EXPECT_NEAR(n->getScaleY(), 2, 0.04f);
    EXPECT_TRUE(n->isVisible());
    // Two more frames carry the timeline safely past the callback key at 0.5.
    runner.step(2);
    EXPECT_EQ(recorder.callbacks, "half;");
    runner.runFor(1.f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->getOpacity(), 55);
    EXPECT_FALSE(n->isVisible());
    // Now past the end at 1 s without a loop: the last keys hold and the callback has not fired
    // again.
    EXPECT_EQ(recorder.callbacks, "half;");
}

TEST_F(CcbReaderTest, ALoopingTimelineStartsOver) {
    Node* root = read(R"({"timeline": {"duration": 1, "loop": true},
        "root": {"class": "Node", "keyframes": {"rotation": [[0, 0], [1, 360]]}}})");
    ASSERT_NE(root, nullptr);
    drawFrame(root);
    runner.runFor(1.25f);
    // 1.25 s is a quarter into the second round, so 360 * 0.25 = 90. One 1/60 s frame turns the
    // node by 6 degrees, within the tolerance of 8.
    EXPECT_NEAR(root->getRotation(), 90, 8);
}

// A broken file: name becomes the test name, and mentions is a fragment the error message has to
// contain.
struct BadCcb {
    const char* name;
    const char* json;
    const char* mentions;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadCcb& b) {
    return out << b.name;
}

class CcbReaderBadFileTest : public CcbReaderTest, public ::testing::WithParamInterface<BadCcb> {};

TEST_P(CcbReaderBadFileTest, GivesNullWithAMessage) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read(GetParam().json), nullptr);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
}

// The quoted fragments require the message to name the offending key. In KeyBeyondTheTimeline, for
// example, the key at 2 lies outside a duration of 1, and the message has to name the rotation
// channel.
const BadCcb badFiles[] = {
    {"NotJson", "{\"root\": ", "not JSON"},
    {"NoRoot", "{\"nodes\": []}", "\"root\""},
    {"UnknownClass", R"({"root": {"class": "QCoreLayer"}})", "QCoreLayer"},
    {"ChildWithoutClass", R"({"root": {"class": "Node", "children": [{}]}})", "\"class\""},
    {"WrongPosition", R"({"root": {"class": "Node", "position": [1]}})", "\"position\""},
    {"KeyframesWithoutTimeline",
     R"({"root": {"class": "Node", "keyframes": {"rotation": [[0, 1]]}}})", "\"timeline\""},
    {"KeyBeyondTheTimeline",
     R"({"timeline": {"duration": 1},
         "root": {"class": "Node", "keyframes": {"rotation": [[0, 1], [2, 5]]}}})",
     "\"rotation\""},
    {"UnknownChannel",
     R"({"timeline": {"duration": 1}, "root": {"class": "Node", "keyframes": {"skew": [[0, 1]]}}})",
     "\"skew\""},
    {"LabelWithoutFont", R"({"root": {"class": "LabelBMFont", "text": "1"}})", "\"font\""},
};

INSTANTIATE_TEST_SUITE_P(Files, CcbReaderBadFileTest, ::testing::ValuesIn(badFiles),
                         [](const ::testing::TestParamInfo<BadCcb>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique, so new rows need a name without spaces.
                             return std::string(param.param.name);
                         });

TEST_F(CcbReaderTest, AMissingFileGivesNull) {
    auto* reader = new CCBReader(NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(reader->readNodeGraphFromFile("no/such.ccbi"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no/such.ccbi"), std::string::npos);
    reader->release();
}

}  // namespace
}  // namespace qz
