package com.nuvelta.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** Stand-in of the host activity class: what the game calls, and the native it exports. */
public final class AppActivity {
    public static final List<String> commands = Collections.synchronizedList(new ArrayList<>());
    public static final List<Integer> pages = Collections.synchronizedList(new ArrayList<>());
    public static final List<String> threads = Collections.synchronizedList(new ArrayList<>());

    private AppActivity() {}

    public static void cppCallJava(String json) {
        commands.add(json);
        threads.add(Thread.currentThread().getName());
    }

    public static void openUrl(int page) {
        pages.add(page);
    }

    public static native void javaCallCpp(String json);
}
