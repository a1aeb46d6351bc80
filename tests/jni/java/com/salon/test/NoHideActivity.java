// SPDX-License-Identifier: MIT
package com.salon.test;

// A host activity that lacks hideAdBanner.
public class NoHideActivity {
    public static int shown = 0;

    public static void showAdBannerAtTopSide(boolean atTop) {
        shown++;
    }

    public static void onKeyBackClicked() {
    }
}
