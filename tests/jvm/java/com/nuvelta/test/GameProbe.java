package com.nuvelta.test;

/** Test-only natives beside the game's: run it, read what a message did, make it send. */
final class GameProbe {
    private GameProbe() {}

    static native void start(String writableFolder);
    static native void useBridge();
    static native boolean takeVideoReward();
    static native boolean closeFreeReward();
    static native void queueUniform(double value);
    static native void clearRandom();
    static native void sendCommands(boolean fromNewThread);
}
