/*
 * Loads the layouts listed in a table and checks that the nodes expected in them exist with a
 * usable class, and that their timelines move only tags found in the tree. Small helpers build the
 * longer lists of paths while the statics are initialised. A parameterised test then creates one
 * layout, walks its paths from the root, and compares tracks with tags, first for the file's
 * timeline and then for those attached to single nodes. A separate test walks two scenes and wants
 * a timeline on each direct child of a node named "ani". Both tests swap the search paths of the
 * shared FileUtils.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace qz {
namespace {

// What the game's code does with each widget decides the kind it must be.
enum class Kind { Node, Widget, Button, Text, Image, Bar, Atlas, Particle };

// One node a layout must hold. The path is resolved by follow() and the kind is judged by
// isKind().
struct Required {
    // From the layout's root, names joined by '/'.
    std::string path;
    // The least the node must be: a class derived from the one asked for passes too.
    Kind kind;
};
using Names = std::vector<Required>;

// One row of the table, and the parameter of one test run.
struct LayoutFile {
    // Relative to the search paths that SetUp installs.
    const char* file;
    // May be empty; then only loading and the timelines are checked.
    Names names;
    // The file's own timeline must animate something.
    bool animated;
};

// gtest finds this by argument lookup and prints the file name for a failing parameter, where it
// would otherwise dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LayoutFile& layout) {
    return out << layout.file;
}

// Puts `names` below `parent` and requires the parent itself as a plain node. under("rootNode",
// {btn_close, btn_rate}) gives rootNode, rootNode/btn_close and rootNode/btn_rate.
Names under(const std::string& parent, const Names& names) {
    // The parent comes first, so when it is absent the failure names it and not one of its
    // children.
    Names out = {{parent, Kind::Node}};
    for (const Required& r : names) {
        out.push_back({parent + "/" + r.path, r.kind});
    }
    return out;
}

// "star%d" with 1 to count, each holding `inside`.
Names numbered(const char* pattern, int count, Kind kind, const Names& inside = {}) {
    Names out;
    for (int i = 1; i <= count; ++i) {
        // The pattern must hold exactly one %d, and a name of 64 characters or more would be cut
        // short.
        char name[64];
        std::snprintf(name, sizeof name, pattern, i);
        out.push_back({name, kind});
        // The inner names are repeated for each number: five boosters with four parts each give 5
        // * (1 + 4) = 25 entries.
        for (const Required& r : inside) {
            out.push_back({std::string(name) + "/" + r.path, r.kind});
        }
    }
    return out;
}

// Concatenates the lists in the order given; duplicates stay, which costs only a second check.
Names join(std::initializer_list<Names> parts) {
    Names out;
    for (const Names& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Must stay above LAYOUTS: both are initialised at run time in the order they are defined, and the
// table copies these entries.
const Names STARS = numbered("star%d", 3, Kind::Image);

// A map segment: its "level" holds five button holders.
Names segment(int number) {
    const std::string name = "bg_map_ep" + std::to_string(number);
    // Adds up to 23 entries: the segment, its "ani", its "level", and five holders with three
    // parts each, 5 * (1 + 3) = 20. A full path reads bg_map_ep1/level/holder_1/btn.
    return under(name, join({{{"ani", Kind::Node}},
                             under("level", numbered("holder_%d", 5, Kind::Node,
                                                     {{"btn", Kind::Button},
                                                      {"label", Kind::Atlas},
                                                      {"star", Kind::Image}}))}));
}

// A row whose path skips a level, such as "ig_title/lbl_level", still needs the level in between,
// since follow() goes through it; only the kind of that parent stays unchecked.
const LayoutFile LAYOUTS[] = {
    {"res/StartScene.csb", {{"btn_play", Kind::Button}, {"ani", Kind::Node}}, true},
    {"res/LevelSelectScene.csb",
     join({{{"bg_map_ep0", Kind::Node}, {"maplock", Kind::Image}},
           segment(1),
           segment(2),
           segment(3),
           segment(4)}),
     false},
    {"res/LevelUi.csb",
     join({{{"btn_settings", Kind::Button},
            {"btn_coin", Kind::Button},
            {"btn_coin/lbl_coin", Kind::Text},
            {"btn_daily", Kind::Button},
            {"btn_daily/text_time", Kind::Text},
            {"btn_gift", Kind::Button},
            {"btn_gift/text_time", Kind::Text}},
           numbered("cloud_%d", 6, Kind::Image)}),
     false},
    {"res/GameTop.csb",
     join({under("top",
                 join({{{"lbl_modetitle", Kind::Text},
                        {"lbl_step", Kind::Text},
                        {"nd_target", Kind::Node},
                        {"lbl_score", Kind::Text}},
                       under("pro_panel", join({{{"loadingbar_score", Kind::Bar}}, STARS}))})),
           {{"ig_target_start", Kind::Node}}}),
     false},
    {"res/TargetNode.csb",
     {{"target_icon", Kind::Image}, {"text_total", Kind::Text}, {"target_ok", Kind::Image}},
     false},
    {"res/BottomUi.csb",
     under("rootNode", join({numbered("booster%d", 5, Kind::Widget,
                                      {{"btn", Kind::Button},
                                       {"lbl_count", Kind::Text},
                                       {"ig_click_light", Kind::Image},
                                       {"ig_wave_efx", Kind::Image}}),
                             {{"lbl_level", Kind::Text}, {"btn_pause", Kind::Button}}})),
     false},
    {"res/OpenLevelDlg.csb",
     under("rootNode", join({{{"ig_title/lbl_level", Kind::Text},
                              {"btn_close", Kind::Button},
                              {"nd_panel", Kind::Node},
                              {"btn_gift", Kind::Button},
                              {"nd_gift", Kind::Node},
                              {"btn_play", Kind::Button}},
                             under("ig_star", STARS)})),
     false},
    {"res/GameWinDlg.csb",
     under("rootNode", join({{{"btn_close", Kind::Button},
                              {"btn_play", Kind::Button},
                              {"ig_title/lbl_level", Kind::Text},
                              {"lbl_score_title", Kind::Text},
                              {"lbl_highscore", Kind::Text},
                              {"lbl_highscore_title", Kind::Text},
                              {"lbl_score", Kind::Text},
                              {"ig_coin", Kind::Node},
                              {"ig_coin/lbl_coin", Kind::Text}},
                             under("ig_star", STARS),
                             numbered("Particle_%d", 5, Kind::Particle)})),
     false},
    {"res/GameLoseDlg.csb",
     under("rootNode", {{"btn_close", Kind::Button},
                        {"btn_play", Kind::Button},
                        {"ig_title/lbl_level", Kind::Text},
                        {"lbl_score", Kind::Text}}),
     false},
    {"res/LevelBoosterDlg.csb", under("target_dlg_1", {{"nd_booster", Kind::Node}}), false},
    {"res/ShopDlg.csb",
     under("rootNode", join({{{"btn_close", Kind::Button}},
                             numbered("ad_panel%d", 2, Kind::Node,
                                      {{"lbl_coin", Kind::Text},
                                       {"btn_playads", Kind::Button},
                                       {"btn_playads/image_total", Kind::Image},
                                       {"btn_playads/image_total/lbl_total", Kind::Text}})})),
     false},
    {"res/BoosterBuyDlg.csb",
     under("rootNode", {{"btn_close", Kind::Button},
                        {"btn_buy", Kind::Button},
                        {"btn_buy/txt_fee", Kind::Text},
                        {"img_boosterpic", Kind::Image},
                        {"btn_coin", Kind::Button},
                        {"btn_coin/lbl_coin", Kind::Text}}),
     false},
    {"res/SettingDlg.csb",
     under("rootNode", {{"btn_close", Kind::Button},
                        {"btn_music", Kind::Button},
                        {"btn_music/ig_mute", Kind::Image},
                        {"btn_sound", Kind::Button},
                        {"btn_sound/ig_mute", Kind::Image},
                        {"btn_home", Kind::Button},
                        {"btn_restart", Kind::Button},
                        {"btn_restart/lbl", Kind::Text},
                        {"btn_continue", Kind::Button}}),
     false},
    {"res/RateDlg.csb",
     under("rootNode", {{"btn_close", Kind::Button}, {"btn_rate", Kind::Button}}), false},
    {"res/MessageDlg.csb",
     under("rootNode", {{"btn_close", Kind::Button},
                        {"btn_ok", Kind::Button},
                        {"btn_ok/text_ok", Kind::Text},
                        {"ig_title", Kind::Node},
                        {"ig_title/lbl_title", Kind::Text},
                        {"lbl_info", Kind::Text}}),
     false},
    {"res/Animation/WinAnimation.csb", {}, true},
    {"res/TimeBomb.csb", {}, true},
};

// Tells whether the node can be used as `kind`. The switch has no default, so a compiler that
// warns about unhandled enumerators points here when Kind grows.
bool isKind(Node* node, Kind kind) {
    switch (kind) {
        case Kind::Node:
            // Accepts anything, even null, so the caller has to rule out a missing node first.
            return true;
        case Kind::Widget:
            return dynamic_cast<Widget*>(node) != nullptr;
        case Kind::Button:
            return dynamic_cast<Button*>(node) != nullptr;
        case Kind::Text:
            return dynamic_cast<Text*>(node) != nullptr;
        case Kind::Image:
            return dynamic_cast<ImageView*>(node) != nullptr;
        case Kind::Bar:
            return dynamic_cast<LoadingBar*>(node) != nullptr;
        case Kind::Atlas:
            return dynamic_cast<TextAtlas*>(node) != nullptr;
        case Kind::Particle:
            return dynamic_cast<ParticleSystem*>(node) != nullptr;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

// Walks one child name per path part and gives null as soon as a part is missing. For
// "btn_coin/lbl_coin" the first '/' is at 8, so the first name is "btn_coin" and the next search
// starts at 9.
Node* follow(Node* root, const std::string& path) {
    Node* node = root;
    size_t start = 0;
    while (node != nullptr && start <= path.size()) {
        const size_t end = path.find('/', start);
        // For the last part the count is npos, which makes substr take the rest of the path.
        const std::string name = path.substr(start, end == std::string::npos ? end : end - start);
        node = node->getChildByName(name);
        // Leaving here matters: npos + 1 wraps to 0, and the walk would start over from the first
        // name.
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return node;
}

// Depth first, with the node itself tested before its children. When two nodes share a tag, the
// first one met is returned.
Node* findTag(Node* node, int tag) {
    if (node->getTag() == tag) {
        return node;
    }
    for (Node* child : node->getChildren()) {
        if (Node* found = findTag(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// Every track of the timeline finds a node to move within `root`.
void expectTracksLand(const Timeline* timeline, Node* root, const std::string& where) {
    // The check does not stop at the first failure, so one run reports each tag that has no node.
    for (const TimelineTrack& track : timeline->getTracks()) {
        EXPECT_NE(findTag(root, track.getTag()), nullptr)
            << where << ": nothing carries tag " << track.getTag();
    }
}

// Nodes carrying their own timeline under their tag.
void collectOwnTimelines(Node* node, std::vector<std::pair<Node*, Timeline*>>& out) {
    // The action is looked up under the node's own tag. The cast gives null both when there is no
    // action and when the action is something other than a Timeline.
    if (auto* own = dynamic_cast<Timeline*>(node->getActionByTag(node->getTag()))) {
        out.emplace_back(node, own);
    }
    for (Node* child : node->getChildren()) {
        collectOwnTimelines(child, out);
    }
}

// Puts the search paths in place around each layout and restores them afterwards, because
// FileUtils is shared by the whole process.
class LayoutFilesTest : public ::testing::TestWithParam<LayoutFile> {
  protected:
    void SetUp() override {
        _savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({QZ_RESOURCE_DIR, QZ_ASSET_DIR});
    }
    void TearDown() override { FileUtils::getInstance()->setSearchPaths(_savedPaths); }

    // Built before SetUp and destroyed after TearDown, so it spans the whole test body, though the
    // test never steps it.
    HeadlessRunner runner;

  private:
    std::vector<std::string> _savedPaths;
};

TEST_P(LayoutFilesTest, LoadsWithTheWidgetsTheGameLooksUp) {
    const LayoutFile& layout = GetParam();
    Node* root = LayoutLoader::createNode(layout.file);
    ASSERT_NE(root, nullptr);
    for (const Required& required : layout.names) {
        Node* node = follow(root, required.path);
        // Fatal on purpose of the next check: isKind() would accept null for Kind::Node. The rest
        // of this layout is skipped after a missing node.
        ASSERT_NE(node, nullptr) << required.path;
        EXPECT_TRUE(isKind(node, required.kind)) << required.path << " is of the wrong kind";
    }
    Timeline* timeline = LayoutLoader::createTimeline(layout.file);
    ASSERT_NE(timeline, nullptr);
    // Works in both directions: a still layout that gains tracks fails just like an animated one
    // that loses them.
    EXPECT_EQ(layout.animated, !timeline->getTracks().empty());
    expectTracksLand(timeline, root, "the file's timeline");
    std::vector<std::pair<Node*, Timeline*>> own;
    collectOwnTimelines(root, own);
    for (const auto& entry : own) {
        // Searched from the node that carries the timeline, so a tag that exists only elsewhere in
        // the layout counts as missing.
        expectTracksLand(entry.second, entry.first, entry.first->getName());
    }
}

// Makes one test per row, numbered by its position in the table.
INSTANTIATE_TEST_SUITE_P(Game, LayoutFilesTest, ::testing::ValuesIn(LAYOUTS));

TEST(LayoutFilesDecorationTest, EveryDecorationUnderAniCarriesItsOwnTimeline) {
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({QZ_RESOURCE_DIR});
    HeadlessRunner runner;
    for (const char* file : {"res/StartScene.csb", "res/LevelSelectScene.csb"}) {
        Node* root = LayoutLoader::createNode(file);
        ASSERT_NE(root, nullptr) << file;
        // A stack of nodes still to visit replaces recursion. A popped node pushes its children,
        // so the whole tree is covered, including several "ani" nodes in one scene.
        std::vector<Node*> pending = {root};
        int decorations = 0;
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            for (Node* child : node->getChildren()) {
                pending.push_back(child);
                // The parent's name is tested, so only direct children of "ani" count and not what
                // lies deeper.
                if (node->getName() == "ani") {
                    ++decorations;
                    EXPECT_NE(dynamic_cast<Timeline*>(child->getActionByTag(child->getTag())),
                              nullptr)
                        << file << ": " << child->getName();
                }
            }
        }
        // Without this, a scene whose "ani" was renamed or emptied would pass with nothing
        // checked.
        EXPECT_GT(decorations, 0) << file;
    }
    files->setSearchPaths(saved);
}

}  // namespace
}  // namespace qz
