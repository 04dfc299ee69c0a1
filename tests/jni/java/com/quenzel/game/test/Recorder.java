package com.quenzel.game.test;

import com.quenzel.game.AdsController;
import com.quenzel.game.AppActivity;
import com.quenzel.game.CPController;

/** Stands behind every host class and writes down each call, one line per call. */
public final class Recorder implements AppActivity.LevelLog, AdsController.Ads, CPController.Prompts {
    private static final StringBuilder calls = new StringBuilder();
    private static boolean answer;
    private static String throwing = "";

    private Recorder() {}

    public static void install() {
        Recorder recorder = new Recorder();
        AppActivity.setLevelLog(recorder);
        AdsController.setAds(recorder);
        CPController.setPrompts(recorder);
    }

    /** What the queries answer. */
    public static void answer(boolean ready) {
        answer = ready;
    }

    /** The method that throws after it is recorded. */
    public static void throwIn(String method) {
        throwing = method;
    }

    /** The calls since the last time, and forgets them. */
    public static String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    /** The advert network's report of a watched video, as an app makes it. */
    public static void finishRewardedVideo() {
        AdsController.RewardedVideoFinish();
    }

    private static void record(String method, Object... args) {
        calls.append(method);
        for (Object arg : args) {
            calls.append(' ').append(arg);
        }
        calls.append('\n');
        if (method.equals(throwing)) {
            throw new IllegalStateException("recorder told to throw in " + method);
        }
    }

    @Override
    public void sendLevelLog(int level, int kind) {
        record("sendLevelLog", level, kind);
    }

    @Override
    public boolean hasInterstitial() {
        record("hasInterstitial");
        return answer;
    }

    @Override
    public boolean hasRewardVideoAds() {
        record("hasRewardVideoAds");
        return answer;
    }

    @Override
    public void showRewardVideoAds() {
        record("showRewardVideoAds");
    }

    @Override
    public void delayShowInterstitial(float delay, int flag) {
        record("delayShowInterstitial", delay, flag);
    }

    @Override
    public void showBanner() {
        record("showBanner");
    }

    @Override
    public void hideBanner() {
        record("hideBanner");
    }

    @Override
    public void rateApp() {
        record("rateApp");
    }

    @Override
    public void exitAlert() {
        record("exitAlert");
    }

    @Override
    public void showPopWindow() {
        record("showPopWindow");
    }
}
