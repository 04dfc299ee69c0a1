/*
 * Builds dialogs from deliberately damaged copies of their layout files and checks that they
 * report the damage instead of using the layout. For each case the game's layout is read as text,
 * one widget is renamed or the text is halved, and the result is served from a search folder
 * placed in front. The dialog is then constructed twice with stderr captured: hasLayout() must be
 * false both times, the first attempt prints one line and the second prints nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "board/BoardFixture.h"
#include "dialog/GameLoseDialog.h"
#include "dialog/GameWinDialog.h"
#include "dialog/Popup.h"
#include "dialog/RateDialog.h"
#include "dialog/SettingDialog.h"
#include "engine/platform/FileUtils.h"
#include "support/TextParts.h"

namespace qz {
namespace {

// A game layout with one widget renamed, or cut short, found before the game's own.
class BrokenDialogLayoutTest : public BoardFixture {
  protected:
    void serveLayout(const std::string& file, const std::string& text) {
        // The marker file is written just to learn which temporary folder writeTemp uses.
        const std::filesystem::path folder =
            std::filesystem::path(writeTemp("marker", "")).parent_path();
        std::filesystem::create_directories(folder / "res");
        // The unnamed stream is closed at the end of this statement, so the whole text is on disk
        // before a dialog looks for it.
        std::ofstream(folder / file, std::ios::binary) << text;
        FileUtils::getInstance()->addSearchPath(folder.string(), true);
    }

    // A file that cannot be opened yields an empty string. In the renaming cases the search for
    // the widget's name then stops the test.
    static std::string gameLayout(const std::string& file) {
        std::ifstream in(std::string(QZ_RESOURCE_DIR) + "/" + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

struct BrokenCase {
    const char* name;
    // Relative path that serves three times: below the resource folder, below the temporary
    // folder, and as the text expected in the message.
    const char* file;
    // Renamed so the dialog cannot find it; empty: the file is cut in half.
    const char* widget;
    std::function<Popup*()> make;
};

template <class D>
std::function<Popup*()> maker() {
    // Neither init() nor autorelease() is called, so the caller owns the one reference and must
    // release it.
    return [] { return new D(); };
}

// Built twice, as a dialog opened a second time is: neither shows, and the file is named once.
TEST_F(BrokenDialogLayoutTest, ADialogMissingAWidgetIsNotShownAndTheFileIsNamedOnce) {
    const BrokenCase cases[] = {
        {"win without its play button", "res/GameWinDlg.csb", "btn_play", maker<GameWinDialog>()},
        {"win without its level label", "res/GameWinDlg.csb", "lbl_level", maker<GameWinDialog>()},
        {"win without its third star", "res/GameWinDlg.csb", "star3", maker<GameWinDialog>()},
        {"win without its gold label", "res/GameWinDlg.csb", "lbl_coin", maker<GameWinDialog>()},
        {"loss without its title", "res/GameLoseDlg.csb", "ig_title", maker<GameLoseDialog>()},
        {"loss without its score", "res/GameLoseDlg.csb", "lbl_score", maker<GameLoseDialog>()},
        {"settings without the music mark", "res/SettingDlg.csb", "ig_mute",
         maker<SettingDialog>()},
        {"settings without home", "res/SettingDlg.csb", "btn_home", maker<SettingDialog>()},
        {"rate without its button", "res/RateDlg.csb", "btn_rate", maker<RateDialog>()},
        {"win without its root node", "res/GameWinDlg.csb", "rootNode", maker<GameWinDialog>()},
        {"win cut short", "res/GameWinDlg.csb", "", maker<GameWinDialog>()},
    };
    for (const BrokenCase& c : cases) {
        std::string layout = gameLayout(c.file);
        // The closing quote is part of the search, so "star3" cannot match a longer name that
        // begins the same way.
        const std::string widget = std::string("\"name\": \"") + c.widget + "\"";
        if (c.widget[0] == '\0') {
            layout.resize(layout.size() / 2);
        } else {
            const size_t at = layout.find(widget);
            ASSERT_NE(at, std::string::npos) << c.name;
            layout.replace(at, widget.size(), "\"name\": \"gone\"");
        }
        serveLayout(c.file, layout);
        for (int opening = 0; opening < 2; ++opening) {
            ::testing::internal::CaptureStderr();
            Popup* dialog = c.make();
            // Capturing ends here, before the expectations, so that just the construction's own
            // output is judged.
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_FALSE(dialog->hasLayout()) << c.name;
            dialog->release();
            if (opening == 0) {
                // Several cases damage the same file and each expects its own line, so the silence
                // on a second opening cannot come from remembering the file name alone.
                EXPECT_EQ(countOf(said, "\n"), 1) << c.name << ": " << said;
                EXPECT_NE(said.find(c.file), std::string::npos) << c.name << ": " << said;
                if (c.widget[0] != '\0') {
                    // The text before the value, "name" in quotes with its colon and space, is 8
                    // characters long, so for the play button this leaves "btn_play" with its
                    // quotes.
                    EXPECT_NE(said.find(widget.substr(8)), std::string::npos)
                        << c.name << ": " << said;
                }
            } else {
                EXPECT_EQ(said, "") << c.name << " opened again";
            }
        }
    }
}

}  // namespace
}  // namespace qz
