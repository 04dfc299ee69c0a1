package com.quenzel.game;

import java.util.logging.Logger;

/**
 * Rating, the exit prompt and the promotional window. The game calls the static methods on its
 * own thread; an app shows its own screens behind them with {@link #setPrompts}.
 */
public final class CPController {
    /** The app's screens. */
    public interface Prompts {
        /** Opens the game's store page. */
        void rateApp();

        /** Asks the player whether to quit, and quits on yes. */
        void exitAlert();

        void showPopWindow();
    }

    private static final Logger LOG = Logger.getLogger(CPController.class.getName());

    /** Until the app sets its screens, each request is logged. */
    private static volatile Prompts prompts = new Prompts() {
        @Override
        public void rateApp() {
            LOG.info("store page asked for");
        }

        @Override
        public void exitAlert() {
            LOG.info("exit prompt asked for");
        }

        @Override
        public void showPopWindow() {
            LOG.info("promotional window asked for");
        }
    };

    private CPController() {}

    public static void setPrompts(Prompts screens) {
        prompts = screens;
    }

    public static void rateApp() {
        prompts.rateApp();
    }

    public static void exitAlert() {
        prompts.exitAlert();
    }

    public static void showPopWindow() {
        prompts.showPopWindow();
    }
}
