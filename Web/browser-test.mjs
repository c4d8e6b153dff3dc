// The game in a real browser: Debian's Chromium, headless, driven by playwright-core. Serves the
// browser build on 127.0.0.1, opens the menu, plays the first level to a win with the mouse and
// reloads the page to see the progress kept; also measures the first frame and the idle menu.
//
//   node Web/browser-test.mjs [BUILD_FOLDER]     (default: build-web)
//
// Chromium is taken from TENSHOT_CHROMIUM or the PATH; without one the test is skipped in one line.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { startServer } from "./serve.mjs";
import { browserOrExit, checkTally, layout, shotPixel } from "./test-support.mjs";

const folder = resolve(process.argv[2] ?? "build-web");
const { results, check } = checkTally();

const { chromiumPath, chromium } = await browserOrExit("browser test", folder, ["index.html", "index.wasm"],
                                                      "browser build");
const { columnX, boardY, playButton, soundSwitch } = layout;
// The first built-in level's stored win, the one the desktop tests replay.
const winningShots = JSON.parse(readFileSync(new URL("../Tests/Data/built_in_solutions.json", import.meta.url)))
  .solutions[0];

// A hosted database on the same server: "all_levels" as a stream of changes for an EventSource, and
// as a plain JSON answer for a read.
// More levels than the shipped database has, which the first start stores before the page is told
// about the hosted one.
const shippedLevels = JSON.parse(readFileSync(new URL("../Data/database.json", import.meta.url))).all_levels.levels.length;
const hostedLevels = { levels: Array.from({ length: shippedLevels + 3 }, (_, n) => ({
  encodedLevel: "xx5;", boardNumber: 0, levelNo: 100 + n, remainingMoves: 5, presetNumbers: [5], levelOfHardness: 0 })) };
const streamsOpened = [];
const tokensSeen = [];
const databaseToken = "tok-s3cret-4417";
const hostedDatabase = (request, response) => {
  const url = new URL(request.url, "http://127.0.0.1");
  if (!url.pathname.startsWith("/db/")) return false;
  const node = url.pathname.slice(4).replace(/\.json$/, "");
  const value = node === "all_levels" ? hostedLevels : null;
  tokensSeen.push(url.searchParams.get("auth"));
  if ((request.headers.accept ?? "").includes("text/event-stream")) {
    streamsOpened.push(node);
    response.writeHead(200, { "Content-Type": "text/event-stream", "Cache-Control": "no-cache" });
    // The advertisement settings' listener is cancelled by the server: an error the game logs.
    if (node === "ad_ids") response.write(`event: cancel\ndata: "permission denied"\n\n`);
    else response.write(`event: put\ndata: ${JSON.stringify({ path: "/", data: value })}\n\n`);
    return true;
  }
  response.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(value));
  return true;
};
const builtInLevels = JSON.parse(readFileSync(new URL("../Data/built_in_levels.json", import.meta.url))).levels.length;

// What a test does on one page: read the labels on the screen, wait for one, click the canvas.
function helpersFor(page) {
  const screenText = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._tenshot_screen_text())));
  const waitForText = async (wanted, timeout = 10000) => {
    await page.waitForFunction((text) => JSON.parse(UTF8ToString(Module._tenshot_screen_text())).includes(text),
                               wanted, { timeout });
  };
  // Waits for any label whose text matches `pattern` (a regular expression's source).
  const waitForMatch = async (pattern, timeout = 10000) => {
    await page.waitForFunction((source) => JSON.parse(UTF8ToString(Module._tenshot_screen_text()))
                                             .some((text) => new RegExp(source).test(text)), pattern, { timeout });
  };
  // The level number the game scene shows, as one label ("Level\n2") or a caption and a number.
  const levelShown = async () => {
    const texts = await screenText();
    const single = texts.map((text) => /^level\s+(\d+)$/i.exec(text)).find(Boolean);
    if (single) return Number(single[1]);
    const caption = texts.findIndex((text) => /^level$/i.test(text));
    return caption >= 0 ? Number(texts[caption + 1]) : NaN;
  };
  // The game scene's labels are filled in over its first frames: wait a moment for the number.
  const levelShownSoon = async (wanted) => {
    for (let tries = 0; tries < 50 && (await levelShown()) !== wanted; tries++) await page.waitForTimeout(100);
    return levelShown();
  };
  const movesLeft = async () => {
    const texts = await screenText();
    return Number(texts[texts.indexOf("MOVES") + 1]);
  };
  // A point of the game's 9:14 area: all of a 9:14 canvas, the middle of a taller one.
  const clickAt = async (fx, fy) => {
    const box = await page.locator("#canvas").boundingBox();
    const width = Math.min(box.width, box.height * 9 / 14);
    const height = width * 14 / 9;
    await page.mouse.click(box.x + (box.width - width) / 2 + width * fx, box.y + (box.height - height) / 2 + height * fy);
  };
  const soundLabel = async () => {
    const texts = await screenText();
    return texts[texts.findIndex((t) => t.includes("Sound")) + 1];
  };
  // Clicks until `done` holds: a click on a screen still coming in, or on a board still busy with
  // the last turn, is not taken, and a fixed wait long enough for a slow machine would cost seconds.
  const clickUntil = async (fx, fy, done, what) => {
    for (let tries = 0; tries < 20; tries++) {
      if (await done()) return;
      await clickAt(fx, fy);
      for (let look = 0; look < 8 && !(await done()); look++) await page.waitForTimeout(60);
    }
    if (!(await done())) throw new Error(`${what} never happened; screen: ${JSON.stringify(await screenText())}`);
  };
  // One shot: taken when the move counter goes down. The counter is read once it shows a number: a
  // level whose labels are still being filled in has none yet, and nothing is less than no number.
  const shoot = async (column) => {
    let before = await movesLeft();
    for (let tries = 0; tries < 50 && !Number.isFinite(before); tries++) {
      await page.waitForTimeout(100);
      before = await movesLeft();
    }
    await clickUntil(columnX(column), boardY, async () => (await movesLeft()) < before, `a shot up column ${column}`);
  };
  const shows = (pattern) => async () => (await screenText()).some((text) => new RegExp(pattern).test(text));
  return { screenText, waitForText, waitForMatch, levelShown, levelShownSoon, movesLeft, clickAt, soundLabel,
           clickUntil, shoot, shows };
}

const launchOptions = {
  executablePath: chromiumPath,
  // The machine may have no network: Chromium is kept from reaching out on its own.
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
         "--disable-quic", "--disable-gpu"],
};

// One round in a browser of its own with its own profile: turn the sound off, win the first level and
// close the whole browser as soon as "Complete" shows; then open the profile again and see what the
// game kept.
async function closeAtTheWin(round) {
  const profile = mkdtempSync(join(tmpdir(), `tenshot-profile-${round}-`));
  let context = null;
  const open = async () => {
    context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport: { width: 390, height: 844 } });
    const page = context.pages()[0] ?? (await context.newPage());
    await page.goto(address);
    await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
    return { context, page, ...helpersFor(page) };
  };
  try {
    const first = await open();
    await first.waitForMatch("^PLAY");
    await first.clickUntil(soundSwitch.x, soundSwitch.y, async () => (await first.soundLabel()) === "OFF", "the sound switch");
    await first.clickUntil(playButton.x, playButton.y, first.shows("^MOVES$"), "Play");
    for (const column of winningShots) await first.shoot(column);
    await first.waitForMatch("[Cc]omplete", 10000);
    await first.context.close();
    context = null;

    const again = await open();
    await again.waitForMatch("^PLAY");
    const sound = await again.soundLabel();
    await again.clickUntil(playButton.x, playButton.y, again.shows("^MOVES$"), "Play");
    const level = await again.levelShownSoon(2);
    return { level, sound };
  } catch (error) {
    return { level: NaN, sound: String(error.message).slice(0, 300) };
  } finally {
    if (context) await context.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

const server = await startServer(folder, 0, hostedDatabase);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch(launchOptions);
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 840 } });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));

  const { screenText, waitForText, waitForMatch, levelShown, levelShownSoon, movesLeft, clickAt } = helpersFor(page);

  await page.goto(address);
  await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  check("first frame within 1.5 s", firstFrame < 1500, `${Math.round(firstFrame)} ms`);

  await waitForMatch("^PLAY");
  const canvas = await page.locator("#canvas").boundingBox();
  check("canvas kept at 9:14 inside the page", Math.abs(canvas.width / canvas.height - 9 / 14) < 0.01 &&
        canvas.height <= 840, `${canvas.width}x${canvas.height}`);

  // Idle: the menu waits for the player; the browser should have next to nothing to do.
  await page.waitForTimeout(3000);  // the loading screen's animation ends
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const value = (name) => metrics.find((m) => m.name === name).value;
    return value("TaskDuration");
  };
  const idleStart = await busy();
  const idleWall = performance.now();
  await page.waitForTimeout(5000);
  const idleShare = (await busy() - idleStart) / ((performance.now() - idleWall) / 1000);
  check("idle menu under 3 % of a core", idleShare < 0.03, `${(idleShare * 100).toFixed(2)} %`);

  // The sound switch is a preference: turned off now, it must still be off after the reload.
  const soundLabel = async () => { const texts = await screenText(); return texts[texts.findIndex((t) => t.includes("Sound")) + 1]; };
  await clickAt(soundSwitch.x, soundSwitch.y);
  await page.waitForTimeout(300);
  check("the sound switch turns off", (await soundLabel()) === "OFF", await soundLabel());
  // Reloaded at once: the preference's own small transaction has committed by then.
  await page.reload();
  await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
  await waitForMatch("^PLAY");
  check("the sound switch stays off over a reload right after it", (await soundLabel()) === "OFF", await soundLabel());
  await page.waitForTimeout(2500);  // the loading screen goes

  await clickAt(playButton.x, playButton.y);
  await waitForText("MOVES");
  const firstLevel = await levelShownSoon(1);
  check("Play opens the first level", firstLevel === 1, `level ${firstLevel}`);
  await page.waitForTimeout(3000);  // the tiles pop in and the objective panel goes
  const before = await movesLeft();
  await clickAt(columnX(winningShots[0]), boardY);
  await page.waitForFunction((moves) => {
    const texts = JSON.parse(UTF8ToString(Module._tenshot_screen_text()));
    return Number(texts[texts.indexOf("MOVES") + 1]) === moves - 1;
  }, before, { timeout: 5000 }).catch(() => {});
  check("a shot uses a move", (await movesLeft()) === before - 1, `${before} -> ${await movesLeft()}`);

  for (const column of winningShots.slice(1)) {
    await page.waitForTimeout(1500);  // the shot lands, the columns close up, the next number comes
    await clickAt(columnX(column), boardY);
  }
  let won = true;
  await waitForMatch("[Cc]omplete", 10000).catch(() => { won = false; });
  if (!won) console.log("screen:", JSON.stringify(await screenText()));
  check("the first level is won", won);

  // Reloaded the moment the win panel shows: the panel waits for the win to be committed.
  await page.reload();
  await page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
  await waitForMatch("^PLAY");
  await page.waitForTimeout(2500);
  check("the sound switch stays off over a reload", (await soundLabel()) === "OFF", await soundLabel());
  await clickAt(playButton.x, playButton.y);
  await waitForText("MOVES");
  const secondLevel = await levelShownSoon(2);
  check("progress kept over a reload: the second level opens", secondLevel === 2, `level ${secondLevel}`);
  check("no script errors", problems.length === 0, problems.join("; "));

  // The whole browser closed the moment the win panel shows, each time with a fresh profile, and
  // opened again on it: the switch turned off and the won level are both still there.
  const closeRounds = 5;
  // Two side by side: each round waits mostly on the game's own animations, and two browsers at a
  // time leave a small machine room to keep every round within its waits.
  const reopened = [];
  for (let round = 0; round < closeRounds; round += 2) {
    const pair = [round, round + 1].filter((r) => r < closeRounds);
    reopened.push(...(await Promise.all(pair.map((r) => closeAtTheWin(r)))));
  }
  check(`closed at the win panel ${closeRounds} times, the browser always reopens on level 2 with the sound off`,
        reopened.every((r) => r.level === 2 && r.sound === "OFF"),
        reopened.map((r) => `level ${r.level}, sound ${r.sound}`).join("; "));

  // A landscape page on a dense screen: the canvas stays 9:14 and sharp, and the picture fills all of
  // it. Its top left corner is the menu's dark blue, not the black of a drawing buffer left unused.
  const dense = await (await browser.newContext({ viewport: { width: 1000, height: 600 }, deviceScaleFactor: 2 })).newPage();
  await dense.goto(address);
  await dense.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
  await dense.waitForTimeout(500);
  const sized = await dense.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return { buffer: [canvas.width, canvas.height], page: [canvas.clientWidth, canvas.clientHeight] };
  });
  const box = await dense.locator("#canvas").boundingBox();
  const corner = await dense.screenshot({ clip: { x: box.x + 2, y: box.y + 2, width: 8, height: 8 } });
  const cornerColour = await shotPixel(dense, corner, 4, 4);
  check("a dense landscape page: 9:14, two pixels per unit, drawn edge to edge",
        Math.abs(sized.page[1] - 600) <= 1 && Math.abs(sized.page[0] / sized.page[1] - 9 / 14) < 0.01 &&
        sized.buffer[0] === 2 * sized.page[0] && cornerColour.some((channel) => channel > 8),
        `${sized.page.join("x")} page units, ${sized.buffer.join("x")} pixels, corner rgb ${cornerColour.join(",")}`);

  // The hosted database: the player's config.json in the data folder names it; after a reload its
  // levels arrive over the event stream and are stored after the built-in ones.
  const hosted = await (await browser.newContext({ viewport: { width: 540, height: 840 } })).newPage();
  hosted.on("pageerror", (error) => problems.push(error.message));
  const hostedLog = [];
  hosted.on("console", (message) => hostedLog.push(message.text()));
  await hosted.goto(address);
  await hosted.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
  await hosted.evaluate(({ base, token }) => {
    FS.writeFile("/tenshot/config.json", JSON.stringify({ database: base + "db", databaseToken: token }));
    Module.tenshotStorage.persist();
  }, { base: address, token: databaseToken });
  await hosted.waitForFunction(() => Module.tenshotStorage.pending() === 0);
  await hosted.reload();
  await hosted.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 15000 });
  const storedLevels = () => hosted.evaluate(() => {
    try { return JSON.parse(FS.readFile("/tenshot/preset_levels", { encoding: "utf8" })).levels.length; }
    catch { return -1; }
  });
  let stored = true;
  await hosted.waitForFunction((wanted) => {
    try { return JSON.parse(FS.readFile("/tenshot/preset_levels", { encoding: "utf8" })).levels.length === wanted; }
    catch { return false; }
  }, builtInLevels + hostedLevels.levels.length, { timeout: 10000 }).catch(() => { stored = false; });
  check("hosted levels arrive over the event stream and are stored", stored && streamsOpened.includes("all_levels"),
        `${await storedLevels()} stored, ${builtInLevels} built in; streams: ${streamsOpened.join(",")}`);
  let cancelled = true;
  await hosted.waitForTimeout(500);
  if (!hostedLog.some((line) => line.includes("cancelled the listener"))) cancelled = false;
  check("a cancelled listener is reported in the log", cancelled, cancelled ? "" : hostedLog.slice(-5).join(" | "));
  check("the token goes to the database and never into the log",
        tokensSeen.includes(databaseToken) && !hostedLog.some((line) => line.includes(databaseToken)),
        `sent ${tokensSeen.filter((t) => t === databaseToken).length} times`);
  check("no script errors on the hosted database", problems.length === 0, problems.join("; "));
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
console.log(`browser test: ${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
