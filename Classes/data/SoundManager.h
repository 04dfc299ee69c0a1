#pragma once

// The one place the game plays sound through: two looping tunes, 65 effects by number, and the
// music and effects switches kept in the player's store.
class SoundManager {
  public:
    enum MusicKind : int {
        musicOut = 0,
        musicIn = 1,
    };

    // Each value plays the entry of szEffectFiles with the same number.
    enum SoundEffect : int {
        // Numbers run on from 0 without gaps, so die_candy_2x3 is 1 and matchNewStar3 is 64. A
        // name put in the middle shifts all later ones, and szEffectFiles has to shift in the same
        // way.
        die_candy_2 = 0,
        die_candy_2x3,
        die_candy_3,
        die_candy_5,
        die_candy_5x2,
        die_candy_5x5,
        die_candy_6,
        die_candy_6x6,
        die_candy_7,
        die_candy_10,
        die_candy_25,
        die_candy_27,
        die_tile_lock,
        die_tile_paper,
        create_candy_2,
        create_candy_5,
        create_candy_6,
        create_candy_27,
        ginger_born,
        ginger_die,
        ginger_jump,
        ginger_win,
        play_moveOk,
        play_moveWrong,
        play_combo0,
        play_combo1,
        play_combo2,
        play_combo3,
        play_combo4,
        play_combo5,
        play_combo6,
        play_combo7,
        play_combo8,
        play_combo9,
        play_combo10,
        play_combo11,
        play_combo12,
        boost_select,
        boost_unSelect,
        boost_out_show,
        boost_out_fork_show,
        boost_out_fork,
        boost_out_gloveTouch,
        boost_out_gloveMove,
        boost_in_cross,
        boost_in_power,
        boost_in_honey,
        boost_in_straw,
        boost_candyChange,
        cup_reRoll,
        cup_reRollShow,
        game_targetTip,
        game_win,
        game_lose,
        game_moveTip,
        game_collect,
        game_collectDone,
        game_lostHeart,
        game_buttonclick,
        game_openGift,
        game_window,
        level_open,
        matchNewStar1,
        matchNewStar2,
        matchNewStar3,
    };

    static constexpr int kMusicCount = 2;
    static constexpr int kEffectCount = matchNewStar3 + 1;
    static constexpr int kComboSoundCount = play_combo12 - play_combo0 + 1;

    // The sound of a cascade's step, from 1; past the last combo sound that one repeats.
    static constexpr SoundEffect comboSound(int step) {
        return step < kComboSoundCount ? static_cast<SoundEffect>(play_combo0 + step - 1)
                                       : play_combo12;
    }

    static bool _bgMusicOn;
    static bool _effectsOn;
    // The tune last started, or -1 before any.
    static int _currentMusic;
    // The game paused the tune (a paused level, the title, the background), whatever the switch.
    static bool _bgMusicHeld;
    // Called after every change of what plays; the desktop's play report listens here.
    static void (*_onMusicChange)();
    // Whether the game had paused the tune when the app went to the background.
    static bool _bgMusicHeldBeforeBackground;
    static const char* const szMusicFiles[kMusicCount];
    static const char* const szEffectFiles[kEffectCount];

    static void readSettings();
    static void saveSettings();
    static void preloadSounds();

    static void playBgMusic(MusicKind kind);
    static void pauseBgMusic();
    static void resumeBgMusic();
    // A scene that comes back to the front: its tune goes on if it is the current one (resumed
    // when the game paused it), else starts.
    static void continueBgMusic(MusicKind kind);
    // The app leaves and comes back: a tune the game had paused itself stays paused.
    static void holdBgMusicForBackground();
    static void releaseBgMusicFromBackground();

    // "" for a value outside the table.
    static const char* getEffectFileName(SoundEffect effect);
    static void playEffectSound(SoundEffect effect);

    static void toggleBgMusicOn();
    static void toggleEffectsOn();

    SoundManager() = delete;

  private:
    static void applyMusicVolume();
    static void applyEffectsVolume();
    static void musicChanged();
};
