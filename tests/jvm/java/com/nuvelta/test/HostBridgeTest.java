package com.nuvelta.test;

import com.nuvelta.game.AppActivity;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The host's side of the bridge, as the phone host loads the game: System.loadLibrary of
 * one library, messages through the native javaCallCpp, commands and pages back through
 * the class's static methods. Run under -Xcheck:jni. Exits 1 on the first broken rule.
 *
 * Arguments: the library to load ("nuvelta" or "nuvelta_probe"), a writable folder.
 */
public final class HostBridgeTest {
    private static int checks = 0;

    private static void check(boolean holds, String rule) {
        ++checks;
        if (!holds) {
            System.err.println("FAILED: " + rule);
            System.exit(1);
        }
    }

    private static final String VIDEO_CALLBACK = "{\"cmd\":\"videoCallback\"}";
    private static final String NO_VIDEO = "{\"cmd\":\"noVideo\"}";
    private static final String CLICKED_CHAPING = "{\"cmd\":\"clickedChaping\"}";

    /** Messages the game must ignore, whatever their characters. */
    private static List<String> malformed() {
        StringBuilder nested = new StringBuilder();
        for (int i = 0; i < 30000; ++i) nested.append('[');
        for (int i = 0; i < 30000; ++i) nested.append(']');
        StringBuilder oversized = new StringBuilder("{\"cmd\":\"noVideo\",\"pad\":\"");
        while (oversized.length() < 70 * 1024) oversized.append('x');
        oversized.append("\"}");
        return Arrays.asList("", "[]", "{}", "{\"cmd\":5}", "noVideo", "{\"cmd\":\"noVideo\"",
                "{\"cmd\":\"noVideo\"}\u0000{\"cmd\":\"videoCallback\"}", "{\"cmd\":\"noVideo\u0000\"}",
                "{\"cmd\":\"\uD83C\uDF5CnoVideo\"}", "{\"cmd\":\"noVideo\uD83C\"}", nested.toString(),
                oversized.toString());
    }

    private static void sendAll(List<String> messages) {
        for (String m : messages) AppActivity.javaCallCpp(m);
    }

    /** The shipped library: it loads, and every message is taken without a JNI error. */
    private static void shippedLibrary() {
        AppActivity.javaCallCpp(VIDEO_CALLBACK);
        AppActivity.javaCallCpp(NO_VIDEO);
        AppActivity.javaCallCpp(CLICKED_CHAPING);
        sendAll(malformed());
        AppActivity.javaCallCpp(null);
        check(AppActivity.commands.isEmpty(), "a message is never answered with a command");
    }

    private static void bothDirections(String folder) {
        GameProbe.start(folder);
        AppActivity.javaCallCpp(VIDEO_CALLBACK);
        AppActivity.javaCallCpp(NO_VIDEO);
        check(!GameProbe.takeVideoReward(), "before the bridge's first use a message is dropped");
        check(!GameProbe.closeFreeReward(), "before the bridge's first use no popup is shown");

        GameProbe.useBridge();
        AppActivity.javaCallCpp(VIDEO_CALLBACK);
        check(GameProbe.takeVideoReward(), "videoCallback leaves a pending reward");
        AppActivity.javaCallCpp(NO_VIDEO);
        check(GameProbe.closeFreeReward(), "noVideo shows the notice");
        AppActivity.javaCallCpp("{\"note\":\"\uD83C\uDF5C\\u0000\",\"cmd\":\"noVideo\"}");
        check(GameProbe.closeFreeReward(), "characters outside the BMP and an escaped NUL in another member do not matter");

        GameProbe.queueUniform(0.9);
        GameProbe.queueUniform(0.2);
        GameProbe.queueUniform(0.0);
        AppActivity.javaCallCpp(CLICKED_CHAPING);
        check(GameProbe.closeFreeReward(), "a tapped ad with a draw of 0.9 gives a popup");
        GameProbe.clearRandom();
        GameProbe.queueUniform(0.1);
        AppActivity.javaCallCpp(CLICKED_CHAPING);
        check(!GameProbe.closeFreeReward(), "a tapped ad with a draw of 0.1 gives none");
        GameProbe.clearRandom();

        for (String m : malformed()) {
            AppActivity.javaCallCpp(m);
            check(!GameProbe.takeVideoReward() && !GameProbe.closeFreeReward(),
                    "ignored: " + (m.length() > 60 ? m.substring(0, 60) + "..." : m));
        }
        AppActivity.javaCallCpp(null);

        List<String> expected = Arrays.asList("{\"cmd\":\"showBanner\"}", "{\"cmd\":\"hideBanner\"}",
                "{\"cmd\":\"showChaping\"}", "{\"cmd\":\"showVideo\"}");
        List<Integer> expectedPages = Arrays.asList(0, 4, 10000);
        for (boolean fromNewThread : new boolean[] {false, true}) {
            AppActivity.commands.clear();
            AppActivity.pages.clear();
            AppActivity.threads.clear();
            GameProbe.sendCommands(fromNewThread);
            String where = fromNewThread ? " from a thread the VM did not start" : " from the host's thread";
            check(new ArrayList<>(AppActivity.commands).equals(expected), "every command arrives" + where
                    + ": " + AppActivity.commands);
            check(new ArrayList<>(AppActivity.pages).equals(expectedPages), "every page arrives" + where
                    + ": " + AppActivity.pages);
            boolean onCaller = AppActivity.threads.stream().allMatch(t -> t.equals(Thread.currentThread().getName()));
            check(onCaller != fromNewThread, "the calls run on the thread that sent them" + where);
        }
    }

    public static void main(String[] args) {
        System.loadLibrary(args[0]);
        if (args[0].equals("nuvelta")) {
            shippedLibrary();
        } else {
            bothDirections(args[1]);
        }
        System.out.println("host bridge: " + checks + " checks held with " + args[0]);
    }
}
