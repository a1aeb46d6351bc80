// Runs before the game's own code (emcc --pre-js). Carries the progress directory to
// IndexedDB: one write at a time, and a write asked for while one runs is made right after it,
// so the last transaction always reaches IndexedDB. salonProgress counts them for the page's test.
Module.salonProgress = {asked: 0, written: 0, failed: 0, running: false, again: false, lastWrittenAt: 0};

Module.salonSyncProgress = function () {
  var p = Module.salonProgress;
  p.asked++;
  if (p.running) {
    p.again = true;
    return;
  }
  p.running = true;
  FS.syncfs(false, function (err) {
    p.running = false;
    if (err) {
      p.failed++;
      Module._salon_sync_done(0);
    } else {
      p.written++;
      p.lastWrittenAt = performance.now();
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
