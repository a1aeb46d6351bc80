// SPDX-License-Identifier: MIT
package com.salon.game;

import java.util.ArrayList;
import java.util.List;

// Stands in for the host activity: records every call the game makes, in order.
public class SalonActivity {
    private static final List<String> calls = new ArrayList<>();

    public static void showAdBannerAtTopSide(boolean atTop) {
        calls.add("showAdBannerAtTopSide(" + atTop + ")");
    }

    public static void hideAdBanner() {
        calls.add("hideAdBanner()");
    }

    public static void onKeyBackClicked() {
        calls.add("onKeyBackClicked()");
    }

    // The calls so far, one a line, and forget them.
    public static String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
}
