/*
 * Feeds small JSON layouts to LayoutLoader and checks the nodes, timelines and error lines that
 * come back. The fixture writes a sample dialog into a fresh temporary directory and makes that
 * the only search path; tests add further files there when they need them. createNode and
 * createTimeline read the same file separately, so a test that animates a tree has to join the two
 * by running the timeline on the root. Faulty input is covered by a table of broken layouts, each
 * expected to give null and a single line on stderr.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/actions/Timeline.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace qz {
namespace {

// A dialog-like layout: a root holding "rootNode", which holds a titled panel, two buttons, a
// bar and an animated decoration carrying its own timeline under its tag.
const char* const DIALOG = R"({
  "version": 1,
  "root": {"type": "Node", "name": "root", "size": [720, 1200], "children": [
    {"type": "Node", "name": "rootNode", "position": [360, 600], "children": [
      {"type": "ImageView", "name": "ig_title", "tag": 3, "image": "no/such/title.png",
       "position": [0, 300], "size": [400, 90], "children": [
        {"type": "Text", "name": "lbl_level", "text": "Level 1", "fontSize": 40,
         "position": [200, 45], "textColor": [255, 240, 200]}]},
      {"type": "Button", "name": "btn_close", "tag": 4, "normal": "no/such/close.png",
       "position": [250, 400], "size": [80, 80], "anchor": [1, 1], "scale": 0.8},
      {"type": "Button", "name": "btn_play", "tag": 5, "size": [260, 100], "position": [0, -300],
       "title": "Play", "fontSize": 36, "enabled": false},
      {"type": "LoadingBar", "name": "bar", "size": [300, 20], "percent": 40, "direction": "left"},
      {"type": "TextAtlas", "name": "num", "text": "12", "charMap": "no/such/digits.png",
       "itemWidth": 20, "itemHeight": 30, "startChar": "0"},
      {"type": "Panel", "name": "nd_panel", "size": [400, 160], "background": [0, 0, 0, 128],
       "visible": false, "opacity": 200, "z": 2, "rotation": 15, "color": [200, 100, 50]},
      {"type": "ScrollView", "name": "scroll", "size": [720, 600], "innerSize": [720, 2000]},
      {"type": "Node", "name": "ani", "children": [
        {"type": "Node", "name": "deco", "tag": 21, "position": [10, 10],
         "timeline": {"duration": 30, "tracks": [
           {"tag": 21, "position": [[0, 10, 10], [30, 10, 40]]}]}}]}
    ]}
  ]},
  "timeline": {"duration": 60, "tracks": [
    {"tag": 3, "scale": [[0, 1, 1], [30, 1.5, 1.5], [60, 1, 1]]},
    {"tag": 5, "opacity": [[0, 0], [20, 255]], "visible": [[0, false], [10, true]]}]}
})";

// Gives each test its own directory with "dialog.csb" in it. The search paths belong to the shared
// FileUtils, so they are saved and put back around the test.
class LayoutLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X's in
        // place.
        char pattern[] = "/tmp/qz-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Read after mkdtemp, when the array holds the name of the directory that was made.
        _dir = pattern;
        _savedPaths = FileUtils::getInstance()->getSearchPaths();
        // With no other search path, the "no/such/..." names in the layout find nothing.
        FileUtils::getInstance()->setSearchPaths({_dir.string()});
        write("dialog.csb", DIALOG);
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_dir);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader reads it. Binary mode keeps the bytes as they are given.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / name, std::ios::binary) << text;
    }

    // Loads the dialog anew on each call, so parts from two calls belong to different trees. Gives
    // null when the file does not load.
    Node* dialogPart(const std::string& name) {
        Node* root = LayoutLoader::createNode("dialog.csb");
        return root == nullptr ? nullptr : Widget::seekByName(root, name);
    }

    // Protected, so that tests can put a scene on it and advance it frame by frame.
    HeadlessRunner runner;

  private:
    std::filesystem::path _dir;
    std::vector<std::string> _savedPaths;
};

// Compares the built tree with the values in DIALOG, one widget after another, including what a
// widget gets when its layout leaves a key out.
TEST_F(LayoutLoaderTest, BuildsTheTreeWithNamesTagsAndPlacement) {
    Node* root = LayoutLoader::createNode("dialog.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(720, 1200));
    Node* rootNode = root->getChildByName("rootNode");
    ASSERT_NE(rootNode, nullptr);
    EXPECT_EQ(rootNode->getPosition(), Vec2(360, 600));

    // The cast checks two things at once: it gives null when the child is missing and when it is
    // of another class.
    auto* close = dynamic_cast<Button*>(rootNode->getChildByName("btn_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTag(), 4);
    EXPECT_EQ(close->getPosition(), Vec2(250, 400));
    EXPECT_EQ(close->getAnchorPoint(), Vec2(1, 1));
    EXPECT_EQ(close->getContentSize(), Size(80, 80));
    // The layout has a single "scale" number; reading the Y side shows that it reaches both axes
    // and not just X.
    EXPECT_FLOAT_EQ(close->getScaleY(), 0.8f);
    // This button has no "enabled" key, so it stays enabled; btn_play below sets the key to false.
    EXPECT_TRUE(close->isEnabled());

    auto* play = dynamic_cast<Button*>(rootNode->getChildByName("btn_play"));
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(play->getTitleText(), "Play");

    auto* title = dynamic_cast<ImageView*>(rootNode->getChildByName("ig_title"));
    ASSERT_NE(title, nullptr);
    // No "anchor" is given for the title, so this is the centre that a widget starts with.
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* level = dynamic_cast<Text*>(title->getChildByName("lbl_level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "Level 1");
    EXPECT_FLOAT_EQ(level->getFontSize(), 40.f);
    // The layout lists three components, and the missing alpha becomes 255.
    EXPECT_EQ(level->getTextColor(), Color4B(255, 240, 200, 255));
    // A Text takes its size from its string and may not have a "size" key, as the SizeOnAText case
    // shows. The exact width depends on the font, so only a positive one is asked for.
    EXPECT_GT(level->getContentSize().width, 0.f);

    auto* bar = dynamic_cast<LoadingBar*>(rootNode->getChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    auto* number = dynamic_cast<TextAtlas*>(rootNode->getChildByName("num"));
    ASSERT_NE(number, nullptr);
    // Two characters of 20 by 30 give 40 by 30, although the picture with the digits does not
    // exist.
    EXPECT_EQ(number->getContentSize(), Size(40, 30));

    auto* panel = dynamic_cast<Panel*>(rootNode->getChildByName("nd_panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getOpacity(), 200);
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(panel->getRotation(), 15.f);
    EXPECT_EQ(panel->getColor(), Color3B(200, 100, 50));
    // Here the fourth component is present and is kept as the alpha.
    EXPECT_EQ(panel->getBackgroundColor(), Color4B(0, 0, 0, 128));

    auto* scroll = dynamic_cast<ScrollView*>(rootNode->getChildByName("scroll"));
    ASSERT_NE(scroll, nullptr);
    // The inner size is a value of its own, apart from the visible 720 by 600.
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(720, 2000));
}

// The widget keeps the name of the picture it could not find, and its size comes from the layout
// and not from a picture.
TEST_F(LayoutLoaderTest, AMissingPictureLeavesItsWidgetInPlace) {
    auto* title = dynamic_cast<ImageView*>(dialogPart("ig_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getImageName(), "no/such/title.png");
    EXPECT_EQ(title->getContentSize(), Size(400, 90));
}

TEST_F(LayoutLoaderTest, TheFileTimelineAnimatesTheTreeByTag) {
    Node* root = LayoutLoader::createNode("dialog.csb");
    ASSERT_NE(root, nullptr);
    Scene* scene = Scene::create();
    // The tree has to be in the running scene before the runner can advance its actions.
    scene->addChild(root);
    runner.runScene(scene);
    Timeline* timeline = LayoutLoader::createTimeline("dialog.csb");
    ASSERT_NE(timeline, nullptr);
    // Counted in frames, the same unit as the keyframes.
    EXPECT_EQ(timeline->getDuration(), 60);
    // Running the timeline on the root is what ties it to this tree; its tracks then find their
    // nodes by tag, 3 for the title and 5 for the play button.
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    Node* title = Widget::seekByName(root, "ig_title");
    Node* play = Widget::seekByName(root, "btn_play");
    // Hidden before a single step has run: the layout does not hide this button, so the value
    // comes from the key at frame 0.
    EXPECT_FALSE(play->isVisible());
    runner.step(15);
    // Frame 15 is halfway between the keys at 0 and 30: 1 + (1.5 - 1) * 15 / 30 = 1.25.
    EXPECT_FLOAT_EQ(title->getScale(), 1.25f);
    // The key at frame 10 has been passed, and visibility switches there instead of blending.
    EXPECT_TRUE(play->isVisible());
    runner.step(15);
    EXPECT_FLOAT_EQ(title->getScale(), 1.5f);
    // The last opacity key is at frame 20, and its value holds at frame 30.
    EXPECT_EQ(play->getOpacity(), 255);
}

TEST_F(LayoutLoaderTest, AChildCarriesItsOwnTimelineUnderItsTag) {
    Node* root = LayoutLoader::createNode("dialog.csb");
    ASSERT_NE(root, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(root);
    runner.runScene(scene);
    Node* deco = Widget::seekByName(root, "deco");
    // createNode has already attached the timeline under tag 21, the tag of the node itself.
    auto* own = dynamic_cast<Timeline*>(deco->getActionByTag(deco->getTag()));
    ASSERT_NE(own, nullptr);
    // Attached but idle: it moves nothing until it is told to play.
    EXPECT_FALSE(own->isPlaying());
    deco->runAction(own);
    own->gotoFrameAndPlay(0, true);
    runner.step(15);
    // Y goes from 10 to 40 over 30 frames, so at frame 15 it is 10 + 30 * 15 / 30 = 25.
    EXPECT_FLOAT_EQ(deco->getPositionY(), 25.f);
    // A sibling without one is left alone.
    Node* ani = Widget::seekByName(root, "ani");
    // The parent of "deco" has no timeline in the layout, and the one below it must not show up
    // here.
    EXPECT_EQ(ani->getActionByTag(ani->getTag()), nullptr);
}

TEST_F(LayoutLoaderTest, SpritesLabelsAndParticlesAreTheEngineNodes) {
    // Loaded before the layout, because "square.png" is not in the temporary directory and has to
    // come from the frame cache.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(QZ_TEST_FIXTURE_DIR) +
                                                             "/render/sheet.plist");
    // The text is joined from two raw strings around the fixture directory, so the font is read
    // from the fixtures while the layout lies in the temporary directory.
    write("nodes.csb", std::string(R"({"version": 1, "root": {"type": "Node", "children": [
        {"type": "Sprite", "name": "sprite", "image": "square.png"},
        {"type": "TextBMFont", "name": "label", "text": "12", "font": ")") +
                           QZ_TEST_FIXTURE_DIR + R"(/render/font.fnt"},
        {"type": "Particle", "name": "burst", "file": "no/such/burst.plist"}]}})");
    Node* root = LayoutLoader::createNode("nodes.csb");
    ASSERT_NE(root, nullptr);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("sprite"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    auto* label = dynamic_cast<Label*>(root->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12");
    // A missing particle file leaves an emitter that emits nothing.
    auto* burst = dynamic_cast<ParticleSystem*>(root->getChildByName("burst"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getConfig().maxParticles, 0);
    // The cache is shared by the process, so frames left in it would be visible to later tests.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(LayoutLoaderTest, AFileWithoutATimelineGivesAnEmptyOne) {
    write("still.csb", R"({"version": 1, "root": {"type": "Node"}})");
    Timeline* timeline = LayoutLoader::createTimeline("still.csb");
    // No timeline in the file is not an error: the result is an empty Timeline, while null is kept
    // for files that cannot be used.
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 0);
    EXPECT_TRUE(timeline->getTracks().empty());
}

// A broken layout with the words that its message must contain.
struct Malformed {
    const char* name;
    const char* text;
    // Part of the one line on stderr that says what is wrong.
    const char* says;
};

// Makes gtest print the case's name for a failing parameter and not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Malformed& m) {
    return out << m.name;
}

// LayoutLoaderTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LayoutMalformedTest : public LayoutLoaderTest,
                            public ::testing::WithParamInterface<Malformed> {};

TEST_P(LayoutMalformedTest, GivesNullAndOneLineNamingTheFileAndTheFault) {
    const Malformed& m = GetParam();
    write("broken.csb", m.text);
    ::testing::internal::CaptureStderr();
    // Only this call runs under the capture, so the text holds what the loader says and nothing
    // from the setup.
    Node* node = LayoutLoader::createNode("broken.csb");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(node, nullptr);
    EXPECT_NE(said.find("broken.csb"), std::string::npos) << said;
    EXPECT_NE(said.find(m.says), std::string::npos) << said;
    // The first newline must be the last character, which means exactly one line. Empty output
    // would slip through, since npos equals 0 - 1, but the searches above already fail on it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// Each text is meant to have one fault, so the message can be tied to it. The expected words show
// how a place is named: a key in quotes, a list position counted from 0, as in children[0], or a
// path of node names such as root/a/b. KeyframePastTheEnd puts a key at frame 11 of a timeline
// that lasts 10.
INSTANTIATE_TEST_SUITE_P(
    Files, LayoutMalformedTest,
    ::testing::Values(
        Malformed{"NotJson", "{\"version\": 1, \"root\": {", "offset"},
        Malformed{"NoRoot", R"({"version": 1})", "\"root\""},
        Malformed{"NoVersion", R"({"root": {"type": "Node"}})", "\"version\""},
        Malformed{"UnknownType", R"({"version": 1, "root": {"type": "Widgit"}})", "Widgit"},
        Malformed{"UnknownKey", R"({"version": 1, "root": {"type": "Node", "positon": [1, 2]}})",
                  "positon"},
        Malformed{"PositionNotAPair",
                  R"({"version": 1, "root": {"type": "Node", "position": [1, "a"]}})",
                  "\"position\""},
        Malformed{"TagNotWhole", R"({"version": 1, "root": {"type": "Node", "tag": 1.5}})",
                  "\"tag\""},
        Malformed{"NameNotAString", R"({"version": 1, "root": {"type": "Node", "name": true}})",
                  "\"name\""},
        Malformed{"HugeExponent",
                  R"({"version": 1, "root": {"type": "Node", "rotation": 0.5e-99999999999}})",
                  "\"rotation\""},
        Malformed{"ChildNotAnObject",
                  R"({"version": 1, "root": {"type": "Node", "children": [3]}})", "children[0]"},
        Malformed{"BadChildDeepDown",
                  R"({"version": 1, "root": {"type": "Node", "children": [
                      {"type": "Node", "name": "a", "children": [
                        {"type": "Text", "name": "b", "fontSize": "big"}]}]}})",
                  "root/a/b"},
        Malformed{"TimelineWithoutTag",
                  R"({"version": 1, "root": {"type": "Node",
                      "timeline": {"duration": 10, "tracks": []}}})",
                  "\"tag\""},
        Malformed{"KeyframePastTheEnd",
                  R"({"version": 1, "root": {"type": "Node", "tag": 1,
                      "timeline": {"duration": 10, "tracks": [
                        {"tag": 1, "rotation": [[11, 90]]}]}}})",
                  "\"rotation\"[0]"},
        Malformed{"SizeOnAText", R"({"version": 1, "root": {"type": "Text", "size": [10, 10]}})",
                  "\"size\""}));

// Both loaders are asked within one capture, so the file name has to appear but the lines are not
// counted.
TEST_F(LayoutLoaderTest, AMissingFileGivesNull) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LayoutLoader::createNode("no-such-layout.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createTimeline("no-such-layout.csb"), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no-such-layout.csb"), std::string::npos) << said;
}

// The root is fine and only the timeline lacks its "duration". The result is null, unlike the
// empty Timeline given when the key is left out altogether.
TEST_F(LayoutLoaderTest, AMalformedTimelineGivesNoTimeline) {
    write("badtime.csb", R"({"version": 1, "root": {"type": "Node"}, "timeline": {"tracks": []}})");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LayoutLoader::createTimeline("badtime.csb"), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"duration\""), std::string::npos) << said;
}

}  // namespace
}  // namespace qz
