// SPDX-License-Identifier: MIT
// The browser build in a real browser: Debian's chromium, headless, drawing WebGL with
// SwiftShader, driven by playwright-core; the page is served from out/web on 127.0.0.1. The
// cases run in order in one browser profile, as one player's visits: the title, Play, a wax
// makeover, a reload, an offline reload, and the page hidden in the middle of a stroke. The
// title and the hall selection are compared with the native headless program's pictures, and
// the sounds the page plays with the sounds the native program lists for the same play.
//
//   node --test tests/web/        (after scripts/web.sh --build and a desktop build)
//
// SALON_CHROMIUM names another chromium; SALON_NATIVE another native salon program;
// SALON_WEB_FIGURES a file for the figures measured here (JSON).
import {spawn, spawnSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {fileURLToPath} from "node:url";
import zlib from "node:zlib";

import {chromium} from "playwright-core";
import {serve} from "./server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = path.join(root, "out/web");
const chromiumPath = process.env.SALON_CHROMIUM || "/usr/bin/chromium";
const nativeSalon = process.env.SALON_NATIVE || path.join(root, "build/dev/app/salon");

// The design space: 800 x 1280 points, origin bottom left. The page is 400 x 640 CSS pixels at
// density 2, so the canvas has the native headless frame's 800 x 1280 pixels.
const DESIGN = {width: 800, height: 1280};
const VIEWPORT = {width: 400, height: 640};

const figures = {};
let server, browser, context, page, baseUrl, scratch;
const consoleLines = [];

// --- the page --------------------------------------------------------------------------------

async function state() {
  return JSON.parse(await page.evaluate(() => Module.ccall("salon_state", "string", [], [])));
}

async function waitForScene(name, timeout = 10000) {
  const shown = await page.waitForFunction(
    (scene) => {
      try {
        return JSON.parse(Module.ccall("salon_state", "string", [], [])).scenes.includes(scene);
      } catch (e) {
        return false;
      }
    },
    name, {timeout}).catch(async (e) => {
      const where = path.join(os.tmpdir(), `salon-web-${name}.png`);
      await page.screenshot({path: where});
      throw new Error(`${name} not reached (${e.message}); the page is in ${where}; state ${JSON.stringify(await state())}`);
    });
  return shown;
}

// Opens (or reloads) the page and waits until the game has started; returns milliseconds from
// navigation to the first frame drawn after the start.
// (A reload opens the plain address: the first visit's ?holdAtStep is not carried over.)
async function openGame(reload = false, query = "") {
  if (reload) await page.goto(baseUrl);
  else await page.goto(baseUrl + query);
  await page.waitForFunction(() => window.salonStartedAt !== undefined, null, {timeout: 20000});
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
}

const steps = () => page.evaluate(() => Module.ccall("salon_steps", "number", [], []));

// Waits for game time, not wall time: a loaded machine draws fewer frames a second.
async function gameWait(seconds) {
  const target = (await steps()) + Math.ceil(seconds * 60);
  await page.waitForFunction((t) => Module.ccall("salon_steps", "number", [], []) >= t, target,
                             {timeout: 60000, polling: 20});
}

let canvasBox;
async function toPage(x, y) {
  canvasBox = canvasBox || (await page.locator("#canvas").boundingBox());
  return {
    x: canvasBox.x + (x / DESIGN.width) * canvasBox.width,
    y: canvasBox.y + (1 - y / DESIGN.height) * canvasBox.height,
  };
}

async function tap(x, y) {
  const p = await toPage(x, y);
  await page.touchscreen.tap(p.x, p.y); // the touch path: the first finger is the game's
  await gameWait(1);
}

// A finger (the mouse) pressed at the first point and moved through the others, 20 moves a
// segment, one display frame each, then released; the fps while it moves is recorded.
async function drag(points, {release = true} = {}) {
  let p = await toPage(...points[0]);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await gameWait(1 / 60);
  const probe = () =>
    page.evaluate(() => ({t: performance.now(), f: window.salonFrames(), s: Module.ccall("salon_steps", "number", [], []),
                          c: Module.ccall("salon_step_seconds", "number", [], [])}));
  const started = await probe();
  for (let i = 1; i < points.length; ++i) {
    const [x0, y0] = points[i - 1];
    const [x1, y1] = points[i];
    for (let k = 1; k <= 20; ++k) {
      p = await toPage(x0 + ((x1 - x0) * k) / 20, y0 + ((y1 - y0) * k) / 20);
      await page.mouse.move(p.x, p.y);
      await gameWait(1 / 60);
    }
  }
  const ended = await probe();
  if (release) {
    await page.mouse.up();
    await gameWait(2 / 60);
  }
  const seconds = (ended.t - started.t) / 1000;
  return {
    displayFps: +((ended.f - started.f) / seconds).toFixed(1),
    stepsPerSecond: +((ended.s - started.s) / seconds).toFixed(1),
    msPerStep: +((1000 * (ended.c - started.c)) / Math.max(1, ended.s - started.s)).toFixed(2),
  };
}

// Frames are kept and compared inside the page (a frame is 4 MB; only results cross over).
// snap(name): the frame as the game draws it, RGBA, top row first.
async function snap(name) {
  return page.evaluate((key) => {
    const ptr = Module.ccall("salon_read_frame", "number", [], []);
    const w = Module.ccall("salon_frame_width", "number", [], []);
    const h = Module.ccall("salon_frame_height", "number", [], []);
    window.salonShots = window.salonShots || {};
    window.salonShots[key] = {width: w, height: h, rgba: Module.HEAPU8.slice(ptr, ptr + w * h * 4)};
    // Distinct colours on a sparse grid: a blank canvas has one.
    const colours = new Set();
    const d = window.salonShots[key].rgba;
    for (let i = 0; i < d.length; i += 4 * 97) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return {width: w, height: h, colours: colours.size};
  }, name);
}

// A native picture, decoded by the page itself (the test carries no PNG decoder).
async function loadPicture(name, pngFile) {
  const b64 = readFileSync(pngFile).toString("base64");
  return page.evaluate(async ([key, data]) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, bitmap.width, bitmap.height);
    window.salonShots = window.salonShots || {};
    window.salonShots[key] = {width: d.width, height: d.height, rgba: d.data};
  }, [name, b64]);
}

// Between two kept frames: over the rectangle (frame pixels, from the top left), the pixels
// whose colour differs by more than 24 in a channel, and the mean difference per channel. Pixels
// that differ between any two of the `moving` frames (the scene's animations) are left out.
async function difference(a, b, rect = null, moving = []) {
  return page.evaluate(
    ([ka, kb, r, still]) => {
      const A = window.salonShots[ka], B = window.salonShots[kb];
      if (A.width !== B.width || A.height !== B.height) return {sizeMismatch: true};
      const [x0, y0, w, h] = r || [0, 0, A.width, A.height];
      const near = (p, q, i) =>
        Math.abs(p[i] - q[i]) <= 24 && Math.abs(p[i + 1] - q[i + 1]) <= 24 && Math.abs(p[i + 2] - q[i + 2]) <= 24;
      const frames = still.map((k) => window.salonShots[k].rgba);
      let compared = 0, differing = 0, sum = 0;
      for (let y = y0; y < y0 + h; ++y)
        for (let x = x0; x < x0 + w; ++x) {
          const i = (y * A.width + x) * 4;
          if (frames.some((f) => !near(f, frames[0], i))) continue;
          ++compared;
          if (!near(A.rgba, B.rgba, i)) ++differing;
          sum += Math.abs(A.rgba[i] - B.rgba[i]) + Math.abs(A.rgba[i + 1] - B.rgba[i + 1]) +
                 Math.abs(A.rgba[i + 2] - B.rgba[i + 2]);
        }
      return {compared, differing, differingShare: differing / Math.max(1, compared),
              meanDifference: sum / Math.max(1, 3 * compared)};
    },
    [a, b, rect, moving]);
}

// Over `ms` of wall time: frames the browser drew, game steps, and milliseconds a step cost.
async function measure(ms) {
  const probe = () =>
    page.evaluate(() => ({
      t: performance.now(),
      frames: window.salonFrames(),
      steps: Module.ccall("salon_steps", "number", [], []),
      cost: Module.ccall("salon_step_seconds", "number", [], []),
    }));
  const a = await probe();
  await page.waitForTimeout(ms);
  const b = await probe();
  const seconds = (b.t - a.t) / 1000;
  return {
    displayFps: +((b.frames - a.frames) / seconds).toFixed(1),
    stepsPerSecond: +((b.steps - a.steps) / seconds).toFixed(1),
    msPerStep: +((1000 * (b.cost - a.cost)) / Math.max(1, b.steps - a.steps)).toFixed(2),
  };
}

async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", {value: h, configurable: true});
    Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function progressWritten() {
  await page.waitForFunction(() => {
    const p = Module.salonProgress;
    return !p.running && !p.again && p.written > 0;
  }, null, {timeout: 10000});
}

// What the page's Web Audio was asked for and did (WebAudio.js keeps it in Module.salonAudio).
function audioSummary() {
  const a = Module.salonAudio;
  return {state: a.context.state, openedAs: a.openedAs, asked: a.asked.slice(), askedCount: a.askedCount,
          musicAsked: a.musicAsked.slice(), musicAskedCount: a.musicAskedCount,
          music: a.music, files: a.files, decoded: a.decoded, failed: a.failed,
          decodeMs: a.decodeEnded - a.decodeBegan, decodedSeconds: a.decodedSeconds,
          sourcesStarted: a.sourcesStarted, live: a.live, dropped: {...a.dropped}, gains: {...a.gains}};
}
const audio = () => page.evaluate(audioSummary);
// The largest sample the page sends to the speakers over the next `ms`.
const loudest = (ms) => page.evaluate((t) => Module.salonAudio.meter(t), ms);
const waitForAudioState = (wanted) =>
  page.waitForFunction((w) => Module.salonAudio.context.state === w, wanted, {timeout: 10000});

// The sounds the native program lists (its state lines' "sounds", joined) for a script.
function nativeSounds(lines, name) {
  const script = path.join(scratch, name + ".salon");
  writeFileSync(script, lines.join("\n") + "\n");
  return new Promise((resolve, reject) => {
    const child = spawn(nativeSalon, ["--headless", "--data-dir", path.join(scratch, name + "-data"), "--script", script],
                        {stdio: ["ignore", "pipe", "ignore"]});
    let out = "";
    child.stdout.on("data", (d) => (out += d));
    child.on("error", reject);
    child.on("close", (status) => {
      if (status !== 0) return reject(new Error(`native ${name} exited with ${status}`));
      const states = out.split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
      resolve(states.map((s) => s.sounds || []));
    });
  });
}

// --- set-up ----------------------------------------------------------------------------------

before(async () => {
  for (const f of ["index.html", "salon.js", "salon.wasm", "salon.data", "sw.js"])
    assert.ok(existsSync(path.join(webDir, f)), `out/web/${f} is missing: build it with scripts/web.sh --build`);
  assert.ok(existsSync(chromiumPath), `no chromium at ${chromiumPath} (scripts/setup.sh installs it)`);
  scratch = mkdtempSync(path.join(os.tmpdir(), "salon-web-test-"));
  server = await serve(webDir);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // WebGL from SwiftShader: no GPU on this machine.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
  context = await browser.newContext({viewport: VIEWPORT, deviceScaleFactor: 2, hasTouch: true});
  page = await context.newPage();
  page.on("console", (m) => {
    consoleLines.push(m.text());
    if (process.env.SALON_WEB_VERBOSE) console.log("page:", m.text());
  });
  // Frames the browser drew, counted by the page for the fps figures.
  await context.addInitScript(() => {
    let n = 0;
    const count = () => {
      ++n;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    window.salonFrames = () => n;
  });
});

after(async () => {
  // Peak memory of the tab's processes (renderer and GPU), from the kernel.
  try {
    const out = spawnSync("sh", ["-c", "grep -H VmHWM /proc/[0-9]*/status 2>/dev/null"], {encoding: "utf8"});
    const peaks = [];
    for (const line of out.stdout.split("\n")) {
      const m = line.match(/^\/proc\/(\d+)\/status:VmHWM:\s+(\d+) kB/);
      if (!m) continue;
      let cmd = "";
      try {
        cmd = readFileSync(`/proc/${m[1]}/cmdline`, "utf8");
      } catch (e) {
        continue; // gone since the listing
      }
      if (cmd.includes("chromium") && (cmd.includes("--type=renderer") || cmd.includes("--type=gpu-process")))
        peaks.push({type: cmd.includes("--type=renderer") ? "renderer" : "gpu", peakMiB: +(m[2] / 1024).toFixed(1)});
    }
    figures.peakMemory = peaks;
  } catch (e) {
    figures.peakMemory = String(e);
  }
  if (browser) await browser.close();
  if (server) server.close();
  if (scratch) rmSync(scratch, {recursive: true, force: true});
  // The download a player makes, as a server would send it compressed.
  const sizes = {};
  let total = 0;
  for (const f of ["salon.wasm", "salon.data", "salon.js", "index.html"]) {
    const file = path.join(webDir, f);
    if (!existsSync(file)) continue;
    const gz = zlib.gzipSync(readFileSync(file), {level: 9}).length;
    sizes[f] = {bytes: statSync(file).size, gzip: gz};
    total += gz;
  }
  figures.download = {files: sizes, gzipTotalMiB: +(total / 1048576).toFixed(2)};
  console.log("web figures: " + JSON.stringify(figures));
  if (process.env.SALON_WEB_FIGURES) writeFileSync(process.env.SALON_WEB_FIGURES, JSON.stringify(figures, null, 2));
});

// --- the cases -------------------------------------------------------------------------------

// What the native headless program shows after the same steps, and the same screens a few
// moments apart: what moves between those is an animation, left out of the comparison.
function nativeShots() {
  assert.ok(existsSync(nativeSalon), `no native program at ${nativeSalon} (build the dev preset)`);
  const script = path.join(scratch, "shots.salon");
  const moments = (screen) =>
    [0, 1, 2, 3, 4].map((i) => `shot ${screen}-${i}.png\nwait 0.25\n`).join("");
  writeFileSync(script, "wait 1\nshot title.png\n" + moments("title") + "tap 227 373\nwait 1.5\nshot hall.png\n" +
                            moments("hall"));
  const run = spawnSync(nativeSalon, ["--headless", "--data-dir", path.join(scratch, "native-data"), "--out",
                                      scratch, "--script", script], {encoding: "utf8", timeout: 60000});
  assert.equal(run.status, 0, run.stderr);
  const shots = {"native-title": path.join(scratch, "title.png"), "native-hall": path.join(scratch, "hall.png")};
  for (const screen of ["title", "hall"])
    for (let i = 0; i < 5; ++i) shots[`native-${screen}-${i}`] = path.join(scratch, `${screen}-${i}.png`);
  return shots;
}
const moving = (screen) => [0, 1, 2, 3, 4].map((i) => `native-${screen}-${i}`);
let native;

test("the title is drawn, as the native program draws it", async () => {
  // The game holds at step 61, where the native program's "wait 1" shot is taken.
  const firstFrame = await openGame(false, "?holdAtStep=61");
  figures.firstTitleFrameMs = Math.round(firstFrame);
  // The budget is 3 s on this machine when it is not shared; the figure is reported against it,
  // and only a start far beyond it (something broken, not a busy machine) fails the test.
  figures.firstTitleFrameWithinBudget = firstFrame < 3000;
  await page.waitForFunction(() => Module.ccall("salon_steps", "number", [], []) >= 61, null, {timeout: 30000});
  const s = await state();
  const frame = await snap("title");
  // The game plays on for the cases that follow, whatever this one finds.
  await page.evaluate(() => Module.ccall("salon_hold_at_step", null, ["number"], [-1]));
  assert.ok(firstFrame < 10000, `first title frame after ${firstFrame} ms`);
  assert.deepEqual(s.scenes, ["StartScreen"]);
  assert.equal(frame.width, 800);
  assert.equal(frame.height, 1280);
  // Pixels, not a blank canvas: many colours.
  assert.ok(frame.colours > 200, `only ${frame.colours} colours on the title`);

  native = nativeShots();
  for (const [name, file] of Object.entries(native)) await loadPicture(name, file);
  figures.titleDifference = {
    all: await difference("title", "native-title"),
    stillParts: await difference("title", "native-title", null, moving("title")),
  };

  // The display's frames per second on the title, the game's steps per second, and a step's
  // cost with its drawing finished (glFinish) while this is measured.
  await page.evaluate(() => Module.ccall("salon_measure_frames", null, ["number"], [1]));
  figures.title = await measure(2000);
  assert.ok(figures.titleDifference.all.differingShare < 0.01, JSON.stringify(figures.titleDifference));
});

test("a tap on Play reaches the hall selection", async () => {
  const play = (await state()).screen.playButton;
  await tap(play.x, play.y);
  await waitForScene("HallSelectionScreen");
  await gameWait(0.5);
  await snap("hall");
  figures.hallDifference = {
    all: await difference("hall", "native-hall"),
    stillParts: await difference("hall", "native-hall", null, moving("hall")),
  };
  assert.ok(figures.hallDifference.stillParts.differingShare < 0.01, JSON.stringify(figures.hallDifference));
});

test("a lost WebGL context comes back through the context-loss path", async () => {
  await snap("before-loss");
  assert.equal(await page.evaluate(() => Module.ccall("salon_lose_context", "number", [], [])), 1);
  await page.waitForTimeout(300); // the browser gives the context back 50 ms later
  await gameWait(0.25);
  const after = await snap("after-loss");
  assert.ok(after.colours > 200, "the frame is drawn again");
  const changed = await difference("after-loss", "before-loss");
  assert.ok(changed.differingShare < 0.001, JSON.stringify(changed));
});

// A wax makeover from the hall selection, as the browser plays it and as a native script.
const WAX_MAKEOVER = [
  {tap: [198, 880]}, // hall 1
  {tap: [750, 1200]}, // Next
  {tap: [245, 230], scene: "WaxSalonScreen"}, // the wax station
  {tap: [80, 950]}, // soap 1
  {drag: [[100, 80], [300, 500], [540, 500]], figure: "scraping"},
  {wait: 1},
  {tap: [80, 820]}, // knife 1
  {drag: [[100, 80], [417, 250], [417, 800]]},
  {wait: 1},
  {tap: [720, 1100], scene: "FinishScreen"}, // Next: the finish screen
  {wait: 0.5},
  {tap: [740, 1100], scene: "HallScreen"}, // back to the hall
];

// The native lines for those steps: what tap() and drag() do, in game steps.
function nativeScript(steps) {
  const lines = [];
  for (const step of steps) {
    if (step.tap) lines.push(`tap ${step.tap[0]} ${step.tap[1]}`, "wait 1");
    if (step.wait) lines.push(`wait ${step.wait}`);
    if (step.drag) {
      const points = step.drag;
      lines.push(`press ${points[0][0]} ${points[0][1]}`, "frames 1");
      for (let i = 1; i < points.length; ++i)
        for (let k = 1; k <= 20; ++k) {
          const [x0, y0] = points[i - 1], [x1, y1] = points[i];
          lines.push(`move ${x0 + ((x1 - x0) * k) / 20} ${y0 + ((y1 - y0) * k) / 20}`, "frames 1");
        }
      lines.push(`release ${points.at(-1)[0]} ${points.at(-1)[1]}`, "frames 2");
    }
  }
  return lines;
}

test("a wax makeover played with pointer drags pays its coins, with the native program's sounds", async () => {
  // The native program plays the same makeover from its own title meanwhile.
  const native = nativeSounds(["wait 1", "tap 227 373", "wait 1.5", "state", ...nativeScript(WAX_MAKEOVER), "state"],
                              "wax");
  const before = await audio();
  for (const step of WAX_MAKEOVER) {
    if (step.tap) await tap(...step.tap);
    if (step.scene) await waitForScene(step.scene);
    if (step.wait) await gameWait(step.wait);
    if (step.drag) {
      const measured = await drag(step.drag);
      if (step.figure) figures[step.figure] = measured;
    }
  }
  const s = await state();
  assert.equal(s.globals.g_nCoin, 5);
  assert.equal(s.globals.g_nExperience, 1);
  // What the page's Web Audio was asked for is what the native program lists, in order (menu
  // taps, the picks, each stroke's loop starting and stopping, the five coin chimes), and the
  // music turned to the stations' and back.
  const after = await audio();
  const [, nativeWax] = await native;
  assert.deepEqual(after.asked.slice(after.asked.length - (after.askedCount - before.askedCount)), nativeWax);
  assert.deepEqual(after.musicAsked.slice(after.musicAsked.length - (after.musicAskedCount - before.musicAskedCount)),
                   ["music_stations", "music_halls"]);
  assert.ok(after.sourcesStarted - before.sourcesStarted >= nativeWax.filter((n) => !n.endsWith(":stop")).length,
            JSON.stringify(after));
  assert.equal(after.dropped.late + after.dropped.busy, 0, JSON.stringify(after.dropped));
});

test("a sound the browser cannot decode, or cannot find, is logged once and skipped", async () => {
  await page.evaluate(() => Module.FS.writeFile("/res/sounds/broken.ogg", new Uint8Array(256).fill(7)));
  const cases = [
    {name: "broken", why: "the browser cannot decode it"},
    {name: "missing", why: "no such file"},
  ];
  const before = await audio();
  for (const {name} of cases)
    for (let i = 0; i < 3; ++i)
      await page.evaluate((n) => Module.ccall("salon_play_effect", null, ["string"], [n]), name);
  await page.waitForFunction((n) => Module.salonAudio.failed >= n, before.failed + cases.length, {timeout: 10000});
  await gameWait(0.25); // the game plays on
  await state(); // the game's next audio call writes the backend's log
  for (const {name, why} of cases) {
    const lines = consoleLines.filter((l) => l.includes(`Audio: cannot play "/res/sounds/${name}.ogg"`));
    assert.equal(lines.length, 1, JSON.stringify(lines));
    assert.ok(lines[0].includes(why), lines[0]);
  }
  const after = await audio();
  assert.equal(after.failed, before.failed + cases.length);
  assert.equal(after.sourcesStarted, before.sourcesStarted);
  // A sound that decodes still plays after them.
  await page.evaluate(() => Module.ccall("salon_play_effect", null, ["string"], ["tap"]));
  assert.equal((await audio()).sourcesStarted, before.sourcesStarted + 1);
});

test("a reload finds the coins and experience kept", async () => {
  // How long a transaction waited to reach IndexedDB: a tab closed within that loses it.
  await progressWritten();
  figures.progressWrites = await page.evaluate(() => {
    const p = Module.salonProgress;
    return {transactions: p.asked, writes: p.written, failed: p.failed, latestMs: Math.round(p.latestMs),
            longestMs: Math.round(p.longestMs)};
  });
  await openGame(true);
  const s = await state();
  assert.equal(s.globals.g_nCoin, 5);
  assert.equal(s.globals.g_nExperience, 1);
});

test("offline, a reload still reaches the title", async () => {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.state;
  });
  // Every file in the cache before the network goes.
  await page.waitForFunction(async () => {
    const cache = await caches.open("salon-v2");
    return (await cache.keys()).length >= 8;
  }, null, {timeout: 20000, polling: 250});
  await context.setOffline(true);
  try {
    await openGame(true);
    await gameWait(0.5);
    assert.deepEqual((await state()).scenes, ["StartScreen"]);
    assert.equal((await state()).globals.g_nCoin, 5);
  } finally {
    await context.setOffline(false);
  }
});

test("the title's speaker silences the game and brings its sound back", async () => {
  const speaker = (await state()).screen.soundButton;
  assert.equal(speaker.on, true);
  await tap(speaker.x, speaker.y);
  // The music fades out and the tap's own sound ends: nothing plays and the speakers get silence.
  await page.waitForFunction(() => Module.salonAudio.music === "" && Module.salonAudio.live === 0, null,
                             {timeout: 10000});
  await page.waitForTimeout(100); // the meter's window (46 ms) holds only what came after
  const quiet = await loudest(300);
  assert.ok(quiet < 1e-4, `the speakers still get ${quiet}`);
  await tap(speaker.x, speaker.y);
  const on = await audio();
  assert.equal(on.music, "music_halls");
  assert.equal((await state()).screen.soundButton.on, true);
  assert.ok((await loudest(300)) > 0.001, "the music is heard again");
});

test("the page hidden in the middle of a stroke keeps the paint", async () => {
  await gameWait(1);
  const play = (await state()).screen.playButton;
  await tap(play.x, play.y);
  await tap(198, 880);
  await tap(750, 1200);
  await tap(245, 230);
  await waitForScene("WaxSalonScreen");
  await tap(80, 820); // knife 1
  await snap("untouched");
  await drag([[100, 80], [417, 250], [417, 800]], {release: false});
  await snap("painted");
  // The knife's band, away from where the finger holds the tool: design x 407..427, y 280..430
  // (rows 850..1000).
  const band = [407, 850, 20, 150];
  assert.ok((await difference("painted", "untouched", band)).differing > 300, "the stroke shows before the page hides");
  assert.ok((await audio()).asked.at(-1) === "stroke_scrape", "the knife's loop plays");
  // Hidden, the page's sound holds (as the desktop's on losing focus), and goes on when shown.
  await setHidden(true);
  await waitForAudioState("suspended");
  await page.waitForTimeout(300);
  await setHidden(false);
  await waitForAudioState("running");
  await page.mouse.up();
  await gameWait(1.5); // the station restores its layers half a second after
  await snap("back");
  assert.equal((await state()).scenes.at(-1), "WaxSalonScreen");
  assert.ok((await difference("back", "untouched", band)).differing > 300, "the stroke is still there");
  const changed = await difference("back", "painted", band);
  assert.ok(changed.differing < 30, "and unchanged: " + JSON.stringify(changed));
});

test("the first touch starts the sound: the title's music waits for it, and the tap is heard", async () => {
  // A page of its own, read without granting it a user gesture (the reads above do grant one),
  // as a player's browser opens it: the context suspended until the first touch.
  const quiet = await browser.newContext({viewport: VIEWPORT, deviceScaleFactor: 2, hasTouch: true});
  try {
    const p = await quiet.newPage();
    const cdp = await quiet.newCDPSession(p);
    const look = async (expression) =>
      (await cdp.send("Runtime.evaluate", {expression, returnByValue: true, awaitPromise: true, userGesture: false}))
        .result.value;
    const until = async (expression, what) => {
      for (const end = Date.now() + 20000; !(await look(expression));) {
        if (Date.now() > end) throw new Error(`${what} never came: ${JSON.stringify(await look(`(${audioSummary})()`))}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    const summary = () => look(`(${audioSummary})()`);
    await p.goto(baseUrl);
    await until("window.salonStartedAt !== undefined && !!Module.salonAudio && Module.salonAudio.live > 0 && " +
                "Module.salonAudio.decoded + Module.salonAudio.failed === Module.salonAudio.files",
                "the title's music, waiting");
    const waiting = await summary();
    assert.equal(waiting.openedAs, "suspended");
    assert.equal(waiting.state, "suspended");
    assert.deepEqual(waiting.musicAsked, ["music_halls"]);
    assert.equal(waiting.failed, 0);
    assert.ok(waiting.files >= 30, `only ${waiting.files} sounds found`);
    figures.sounds = {files: waiting.files, decodedSeconds: +waiting.decodedSeconds.toFixed(1),
                      decodeAllMs: Math.round(waiting.decodeMs)};

    // Play is there to be tapped once the title has shown its buttons, a second in.
    await until("Module.ccall('salon_steps', 'number', [], []) >= 60", "a second of the title");
    const title = JSON.parse(await look("Module.ccall('salon_state', 'string', [], [])")).screen;
    assert.ok(title.buttonsShown, JSON.stringify(title));
    const play = title.playButton;
    const box = await p.locator("#canvas").boundingBox();
    await p.touchscreen.tap(box.x + (play.x / DESIGN.width) * box.width,
                            box.y + (1 - play.y / DESIGN.height) * box.height);
    await until("Module.salonAudio.context.state === 'running' && Module.salonAudio.asked.includes('tap')",
                "the running context and the tap's sound");
    const heard = await summary();
    assert.ok(heard.sourcesStarted >= 2, JSON.stringify(heard)); // the music and the tap
    assert.equal(heard.dropped.beforeFirstTouch, 0);
    assert.ok((await look("Module.salonAudio.meter(300)")) > 0.001, "the speakers get sound");
  } finally {
    await quiet.close();
  }
});

test("a second tab waits while the first plays, then starts on its kept progress", async () => {
  const second = await context.newPage();
  try {
    await second.goto(baseUrl);
    await second.waitForFunction(() => document.getElementById("status").textContent.includes("another tab"),
                                 null, {timeout: 20000});
    await second.waitForTimeout(500);
    assert.equal(await second.evaluate(() => window.salonStartedAt), undefined, "it must not play beside the first");
    await page.close();
    page = second;
    await page.waitForFunction(() => window.salonStartedAt !== undefined, null, {timeout: 20000});
    const s = await state();
    assert.equal(s.globals.g_nCoin, 5);
    assert.equal(await page.evaluate(() => document.getElementById("status").textContent), "");
  } catch (e) {
    if (page !== second) await second.close();
    throw e;
  }
});
