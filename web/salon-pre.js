// SPDX-License-Identifier: MIT
// Runs before the game's own code (emcc --pre-js). Carries the progress directory to
// IndexedDB: one write at a time, and a write asked for while one runs is made right after it,
// so the last transaction always reaches IndexedDB. salonProgress counts them for the page's test.
// latestMs / longestMs: from a transaction to the end of the write that carried it, the time in
// which a closed tab would lose it.
Module.salonProgress = {asked: 0, written: 0, failed: 0, running: false, again: false,
                        waitingSince: 0, latestMs: 0, longestMs: 0};

Module.salonSyncProgress = function () {
  var p = Module.salonProgress;
  p.asked++;
  if (!p.waitingSince) p.waitingSince = performance.now();
  if (p.running) {
    p.again = true;
    return;
  }
  p.running = true;
  var since = p.waitingSince;
  p.waitingSince = 0;
  FS.syncfs(false, function (err) {
    p.running = false;
    if (err) {
      p.failed++;
      Module._salon_sync_done(0);
    } else {
      p.written++;
      p.latestMs = performance.now() - since;
      p.longestMs = Math.max(p.longestMs, p.latestMs);
    }
    if (p.again) {
      p.again = false;
      Module.salonSyncProgress();
    }
  });
};

// Saved makeovers are files of their own, not settings transactions: they reach IndexedDB with
// the next transaction, when the page is hidden, or within a few seconds.
(function () {
  var syncIfMounted = function () {
    if (Module.salonProgressDir && typeof FS !== "undefined") Module.salonSyncProgress();
  };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") syncIfMounted();
  });
  window.addEventListener("pagehide", syncIfMounted);
  setInterval(syncIfMounted, 5000);
})();
