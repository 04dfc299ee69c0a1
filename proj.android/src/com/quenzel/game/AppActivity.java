package com.quenzel.game;

import java.util.logging.Logger;

/**
 * The activity that hosts the game. The game sends it one line of level log per level started,
 * won or lost; an app sends them on to its analytics with {@link #setLevelLog}.
 */
public class AppActivity {
    /** Where the level log goes. */
    public interface LevelLog {
        /** kind 0: level started, 1: won, 2: lost. */
        void sendLevelLog(int level, int kind);
    }

    private static final Logger LOG = Logger.getLogger(AppActivity.class.getName());
    private static final String[] KINDS = {"started", "won", "lost"};

    /** Until the app sets its analytics, the log goes to the app's log. */
    private static volatile LevelLog levelLog = new LevelLog() {
        @Override
        public void sendLevelLog(int level, int kind) {
            String what = kind >= 0 && kind < KINDS.length ? KINDS[kind] : "kind " + kind;
            LOG.info("level " + level + " " + what);
        }
    };

    public static void setLevelLog(LevelLog log) {
        levelLog = log;
    }

    /** Called by the game on its own thread. */
    public static void sendLevelLog(int level, int kind) {
        levelLog.sendLevelLog(level, kind);
    }
}
