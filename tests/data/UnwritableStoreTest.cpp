/*
 * Runs the game on a store that cannot be written and checks that it plays on with the gold kept
 * in memory, shows one message and logs one line. Each row of kUnwritable names a way to spoil the
 * store, with one block for the moment it is opened and one for the time of play. Blocking holds
 * such a block for a scope, and StderrCapture gathers the log meanwhile. At the end the store is
 * reopened to see what reached the disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "backend/headless/HeadlessRunner.h"
#include "core/AppDelegate.h"
#include "core/AppInit.h"
#include "data/GameData.h"
#include "dialog/MessageDialog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameWorldTest.h"
#include "support/TextParts.h"

namespace {

// With earlier progress the gold in memory ends at 70 + 2 * 30 * 5 = 370, so it cannot be mistaken
// for the 70 saved before.
constexpr int kEarlierGold = 70;
constexpr int kGoldPerFrame = 5;
constexpr int kFrames = 30;
// The user "nobody": root may write anywhere, so root tests as this player.
constexpr uid_t kPlayer = 65534;

// What the game writes on stderr, through a pipe, which a file size limit does not stop.
class StderrCapture {
  public:
    StderrCapture() {
        // Text still in the buffer belongs to the old stderr and must leave before the pipe takes
        // its place.
        std::fflush(stderr);
        if (pipe(_pipe) == 0) {
            // This process holds the writing end too, so the pipe never reports its end; a
            // blocking read of an empty pipe would wait forever.
            fcntl(_pipe[0], F_SETFL, O_NONBLOCK);
            _saved = dup(STDERR_FILENO);
            dup2(_pipe[1], STDERR_FILENO);
        }
    }
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        for (int fd : {_saved, _pipe[0], _pipe[1]}) {
            close(fd);
        }
    }
    // Everything so far; asked every few frames, so that the pipe never fills.
    const std::string& text() {
        std::fflush(stderr);
        char buffer[4096];
        // An empty pipe makes read return -1, which ends the loop. What was read is added to the
        // earlier text, so a count covers the whole capture.
        for (ssize_t got; (got = read(_pipe[0], buffer, sizeof buffer)) > 0;) {
            _text.append(buffer, static_cast<size_t>(got));
        }
        return _text;
    }

  private:
    int _pipe[2] = {-1, -1};
    int _saved = -1;
    std::string _text;
};

enum class Block {
    kNothing,
    // The kernel checks permissions as for a player, not for root.
    kWritesAsAPlayer,
    // No file may grow: a full disk.
    kFileGrowth,
};

// Puts a block on the whole process for the length of a scope and lifts it in the destructor.
// Everything else that runs in that scope is blocked too.
class Blocking {
  public:
    explicit Blocking(Block block) : _block(block) {
        if (_block == Block::kWritesAsAPlayer && geteuid() == 0) {
            // Only the effective user changes; the real one stays root, which is what lets the
            // destructor switch back. For a player who is not root there is nothing to do.
            _wasRoot = seteuid(kPlayer) == 0;
        } else if (_block == Block::kFileGrowth) {
            getrlimit(RLIMIT_FSIZE, &_limit);
            // Only the soft limit drops to 0. The hard limit stays, because without privileges it
            // could not be raised again.
            const rlimit none{0, _limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &none);
            // By default this signal ends the process. Ignored, it lets the write fail with an
            // error that the game can handle.
            _handler = signal(SIGXFSZ, SIG_IGN);
        }
    }
    ~Blocking() {
        if (_wasRoot) {
            seteuid(0);
        } else if (_block == Block::kFileGrowth) {
            setrlimit(RLIMIT_FSIZE, &_limit);
            signal(SIGXFSZ, _handler);
        }
    }
    // A copy would lift the block a second time, possibly while the first is still meant to hold.
    Blocking(const Blocking&) = delete;
    Blocking& operator=(const Blocking&) = delete;

    static bool canActAsAPlayer() {
        // Tries the switch and goes straight back, so root is still root afterwards. Other users
        // need no switch.
        return geteuid() != 0 || (seteuid(kPlayer) == 0 && seteuid(0) == 0);
    }

  private:
    Block _block;
    bool _wasRoot = false;
    rlimit _limit{};
    void (*_handler)(int) = SIG_DFL;
};

struct Unwritable {
    const char* name;
    // A run before saved kEarlierGold.
    bool earlierProgress;
    // Done to the data folder before the game starts.
    void (*makeUnwritable)(const std::string& folder);
    // Holds only while the store is first opened; whilePlaying holds from the first payment until
    // after the second round of them.
    Block atStart;
    Block whilePlaying;
    // The disk had room again: the next change saves everything kept in memory.
    bool savesAgainOnceFreed;
};

// GoogleTest finds this by the parameter's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const Unwritable& unwritable, std::ostream* out) {
    *out << unwritable.name;
}

// The test calls makeUnwritable for every row, so rows that rely on a block alone need a function
// that does nothing.
void leaveAsItIs(const std::string&) {}

// The first two rows each leave one obstacle: a writable file in a folder where SQLite cannot
// create its journal, then a read-only file in an open folder. The third can have no earlier
// progress, since saving it would have created the folder whose place the plain file takes; no
// user can open a path through a plain file, so it needs no block.
const Unwritable kUnwritable[] = {
    {"ReadOnlyDataFolder", true,
     [](const std::string& folder) {
         chmod((folder + "/quenzel.db").c_str(), 0666);
         chmod(folder.c_str(), 0555);
     },
     Block::kWritesAsAPlayer, Block::kNothing, false},
    {"ReadOnlyStoreFile", true,
     [](const std::string& folder) {
         chmod(folder.c_str(), 0777);
         chmod((folder + "/quenzel.db").c_str(), 0444);
     },
     Block::kWritesAsAPlayer, Block::kNothing, false},
    {"FileWhereTheDataFolderShouldBe", false,
     [](const std::string& folder) { std::ofstream(folder) << "not a folder"; }, Block::kNothing,
     Block::kNothing, false},
    {"FullDiskAtStart", true, leaveAsItIs, Block::kFileGrowth, Block::kNothing, false},
    {"DiskFillsWhilePlaying", true, leaveAsItIs, Block::kNothing, Block::kFileGrowth, true},
};

class UnwritableStoreTest : public GameWorldTest, public testing::WithParamInterface<Unwritable> {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // A player acting for root must reach the data folder.
        chmod(dir.c_str(), 0755);
        // The store gets a folder of its own, so its permissions can be changed while dir stays
        // usable.
        folder = dir + "/data";
        reopenStore();
    }

    void TearDown() override {
        runner.reset();
        qz::AutoreleasePool::getInstance()->clear();
        quenzelAppShutdown();
        // A row may have left the folder read-only, and then an ordinary user could not delete the
        // files in it.
        chmod(folder.c_str(), 0755);
        GameWorldTest::TearDown();
    }

    void reopenStore() {
        restart();
        // Has to come after restart() and before anything uses the store, which is opened on first
        // use.
        qz::UserDefault::setStorePath(folder + "/quenzel.db");
    }

    void launch() {
        runner = std::make_unique<qz::HeadlessRunner>();
        quenzelAppInit();
        ASSERT_TRUE(runner->launch(quenzelAppDelegate()));
    }

    // Gold as the shop pays it, one payment a frame.
    void earnGold(StderrCapture& capture) {
        GameData* game = GameData::getInstance();
        for (int frame = 0; frame < kFrames; ++frame) {
            // Both the game's own count and the store are changed, and the step then ends the
            // frame, when saving is tried. One call adds 30 * 5 = 150.
            game->gold += kGoldPerFrame;
            game->userDefault->setIntegerForKey("gold", game->gold);
            runner->step();
            capture.text();
        }
    }

    static std::vector<MessageDialog*> messagesShown() {
        std::vector<MessageDialog*> shown;
        // Looks only at direct children of the running scene, not at nodes deeper down.
        for (qz::Node* child : qz::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* message = dynamic_cast<MessageDialog*>(child)) {
                shown.push_back(message);
            }
        }
        return shown;
    }

    std::string folder;
};

TEST_P(UnwritableStoreTest, TheGameKeepsProgressInMemoryAndSaysSoOnce) {
    const Unwritable& unwritable = GetParam();
    if (unwritable.atStart == Block::kWritesAsAPlayer && !Blocking::canActAsAPlayer()) {
        GTEST_SKIP() << "running as root, which writes anywhere, and cannot act as user " << kPlayer
                     << " (seteuid failed), so a read-only folder stops nothing";
    }
    if (unwritable.earlierProgress) {
        // Must happen while the folder is still writable. Reopening then makes the game start from
        // the file, as a second run would.
        qz::UserDefault::getInstance()->setIntegerForKey("gold", kEarlierGold);
        reopenStore();
    }
    unwritable.makeUnwritable(folder);
    // Starts before the store is opened, so that a complaint made on opening is counted too.
    StderrCapture capture;
    {
        Blocking blocking(unwritable.atStart);
        // The launch's first use of the store, which opens it.
        GameData::getInstance();
    }
    launch();
    GameData* game = GameData::getInstance();
    EXPECT_EQ(game->gold, unwritable.earlierProgress ? kEarlierGold : 0);
    {
        Blocking blocking(unwritable.whilePlaying);
        earnGold(capture);
        // The store itself must answer with the new gold although it cannot save it. The default
        // of -1 could not pass for an amount.
        EXPECT_EQ(game->userDefault->getIntegerForKey("gold", -1), game->gold);

        const std::vector<MessageDialog*> shown = messagesShown();
        // Stops the test here if there is no message, as shown[0] is used below.
        ASSERT_EQ(shown.size(), 1u) << capture.text();
        EXPECT_EQ(shown[0]->titleLabel->getString(), "Cannot save");
        EXPECT_EQ(shown[0]->infoLabel->getString(),
                  "Progress may be lost when you close the game.");
        // The game runs on before and after the tap, to let the dialog open and then close before
        // messages are counted again.
        runner->runFor(0.5f);
        tap(qz::Widget::seekByName<qz::Button>(shown[0], "btn_ok"));
        runner->runFor(0.5f);
        earnGold(capture);
        EXPECT_TRUE(messagesShown().empty()) << "the message comes once";
    }
    EXPECT_EQ(countOf(capture.text(), "progress cannot be saved"), 1) << capture.text();

    const int inMemory = game->gold;
    // The block is lifted by now. This change gives the store whose disk filled up its chance to
    // save, while the other rows must still write nothing.
    game->userDefault->setIntegerForKey("gold", inMemory);
    runner->step();
    reopenStore();
    // A disk that filled up during play ends with 370 saved, the other rows with earlier progress
    // keep 70, and the plain file in the folder's place yields the default of -1.
    const int saved = unwritable.savesAgainOnceFreed ? inMemory
                      : unwritable.earlierProgress   ? kEarlierGold
                                                     : -1;
    EXPECT_EQ(qz::UserDefault::getInstance()->getIntegerForKey("gold", -1), saved)
        << "on disk afterwards";
}

INSTANTIATE_TEST_SUITE_P(Store, UnwritableStoreTest, testing::ValuesIn(kUnwritable),
                         [](const testing::TestParamInfo<Unwritable>& param) {
                             // GoogleTest takes only letters, digits and underscores here, so the
                             // names in the table must have no spaces or dashes and must differ
                             // from each other.
                             return std::string(param.param.name);
                         });

}  // namespace
