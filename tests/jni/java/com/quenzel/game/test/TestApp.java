package com.quenzel.game.test;

/** Loads the native bridge as an app does, so that the VM runs its JNI_OnLoad. */
public final class TestApp {
    private TestApp() {}

    public static void load(String library) {
        System.loadLibrary(library);
    }
}
