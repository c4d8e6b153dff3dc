// The game as a phone meets it, in Debian's Chromium, headless, with a phone's profile (touch, a
// dense screen, a mobile viewport): installable from its manifest, compressed on the wire, started
// again without network from its service worker, played with real touch events, paused when out of
// sight or sent back, and timed on a CPU slowed four times. Screenshots of each screen size go to
// BUILD_FOLDER/phone-shots/.
//
//   node Web/phone-test.mjs [BUILD_FOLDER]     (default: build-web)
//
// Chromium is taken from TENSHOT_CHROMIUM or the PATH; without one the test is skipped in one line.
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { packageBuild } from "./package-web.mjs";
import { startServer } from "./serve.mjs";
import { browserOrExit, checkTally, layout, shotPixel, shotPixels } from "./test-support.mjs";

const folder = resolve(process.argv[2] ?? "build-web");
const { results, check } = checkTally();
const boardColour = [0x12, 0x14, 0x1e];
const wireBudget = 2 * 1024 * 1024;

const { chromiumPath, chromium } = await browserOrExit("phone test", folder, ["service-worker.js", "index.wasm.gz"],
                                                      "packaged browser build");

const phone = (width, height) => ({ viewport: { width, height }, screen: { width, height }, deviceScaleFactor: 3,
                                    isMobile: true, hasTouch: true });
const { columnX, boardY, playButton } = layout;
// The built-in levels' stored wins, the ones the desktop tests replay: the first level is won in
// one shot, the second takes three.
const solutions = JSON.parse(readFileSync(new URL("../Tests/Data/built_in_solutions.json", import.meta.url))).solutions;
const winningShots = solutions[0];

// A hosted database on the same server, whose levels the test changes between visits.
// More levels than the shipped database has, which the first start stores.
const shippedLevels = JSON.parse(readFileSync(new URL("../Data/database.json", import.meta.url))).all_levels.levels.length;
let hostedCount = shippedLevels + 2;
const hostedLevels = () => ({ levels: Array.from({ length: hostedCount }, (_, n) => ({
  encodedLevel: "xx5;", boardNumber: 0, levelNo: 100 + n, remainingMoves: 5, presetNumbers: [5], levelOfHardness: 0 })) });
const hostedDatabase = (request, response) => {
  const url = new URL(request.url, "http://127.0.0.1");
  if (!url.pathname.startsWith("/db/")) return false;
  const node = url.pathname.slice(4).replace(/\.json$/, "");
  const value = node === "all_levels" ? hostedLevels() : null;
  if ((request.headers.accept ?? "").includes("text/event-stream")) {
    response.writeHead(200, { "Content-Type": "text/event-stream", "Cache-Control": "no-cache" });
    response.write(`event: put\ndata: ${JSON.stringify({ path: "/", data: value })}\n\n`);
    return true;
  }
  response.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(value));
  return true;
};
const builtInLevels = JSON.parse(readFileSync(new URL("../Data/built_in_levels.json", import.meta.url))).levels.length;

// The server counts what reaches it and every byte it puts on the wire, headers included.

const sockets = new Set();
let bytesBefore = 0;
function serve(root, port) {
  return startServer(root, port, (request, response) => {
    return hostedDatabase(request, response);
  }).then((server) => {
    server.on("connection", (socket) => {
      sockets.add(socket);
      socket.on("close", () => { bytesBefore += socket.bytesWritten; sockets.delete(socket); });
    });
    return server;
  });
}
const bytesOnWire = () => bytesBefore + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);

let server = await serve(folder, 0);
const port = server.address().port;
const address = `http://127.0.0.1:${port}/`;
const secondBuild = mkdtempSync(join(tmpdir(), "tenshot-build-"));
const shots = join(folder, "phone-shots");
mkdirSync(shots, { recursive: true });

const profileFolder = mkdtempSync(join(tmpdir(), "tenshot-profile-"));
// The machine may have no network: Chromium is kept from reaching out on its own.
const chromiumArgs = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                      "--no-first-run", "--disable-quic", "--disable-gpu",
                      // The sound plays from the start, as it does after the player's first touch.
                      "--autoplay-policy=no-user-gesture-required"];
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });

// The helpers a page of the game needs.
function gamePage(page) {
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  const texts = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._tenshot_screen_text())));
  const waitForMatch = (pattern, timeout = 10000) =>
    page.waitForFunction((source) => typeof Module !== "undefined" && Module._tenshot_screen_text &&
      JSON.parse(UTF8ToString(Module._tenshot_screen_text())).some((text) => new RegExp(source).test(text)),
      pattern, { timeout, polling: 50 });
  const movesLeft = async () => { const all = await texts(); return Number(all[all.indexOf("MOVES") + 1]); };
  const levelShown = async () => {
    const all = await texts();
    const single = all.map((text) => /^level\s+(\d+)$/i.exec(text)).find(Boolean);
    if (single) return Number(single[1]);
    const caption = all.findIndex((text) => /^level$/i.test(text));
    return caption >= 0 ? Number(all[caption + 1]) : NaN;
  };
  let cdp = null;
  const touch = async () => cdp ??= await page.context().newCDPSession(page);
  // A point on the game area, in page units.
  const at = async (fx, fy) => {
    const area = gameArea(await page.locator("#canvas").boundingBox());
    return { x: area.x + area.width * fx, y: area.y + area.height * fy };
  };
  // Where an object's sprite is on the page, in page units, or null.
  const boxOf = (name) => page.evaluate((objectName) => {
    const bytes = new TextEncoder().encode(objectName + "\0");
    const text = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, text);
    const box = JSON.parse(UTF8ToString(Module._tenshot_screen_box(text)));
    Module._free(text);
    if (!box) return null;
    const canvas = document.getElementById("canvas").getBoundingClientRect();
    const scale = canvas.width / document.getElementById("canvas").width;
    return { x: canvas.x + box[0] * scale, y: canvas.y + box[1] * scale, width: box[2] * scale, height: box[3] * scale };
  }, name);
  const send = async (type, points) => (await touch()).send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const tap = async (fx, fy) => {
    const point = await at(fx, fy);
    await send("touchStart", [{ ...point, id: 1 }]);
    await page.waitForTimeout(60);
    await send("touchEnd", []);
  };
  // The loading screen has ended when its caption has gone and the menu's Play shows.
  const menuReady = (timeout = 15000) => page.waitForFunction(() => {
    const all = JSON.parse(UTF8ToString(Module._tenshot_screen_text()));
    return !all.includes("Loading") && all.some((text) => /^PLAY/.test(text));
  }, null, { timeout, polling: 20 });
  // A level is ready for shots once its objective card has come and gone.
  const hasText = (wanted, present, timeout) => page.waitForFunction(({ text, shown }) =>
    JSON.parse(UTF8ToString(Module._tenshot_screen_text())).includes(text) === shown,
    { text: "Clear the board!", shown: present }, { timeout, polling: 50 });
  const levelReady = async () => {
    await hasText("Clear the board!", true, 5000).catch(() => {});
    await hasText("Clear the board!", false, 8000);
    await page.waitForTimeout(150);
  };
  const firstFrame = () => page.waitForFunction(() => Module.framesDrawn > 0, null, { timeout: 20000 });
  const waitForMoves = async (wanted, timeout = 5000) => {
    await page.waitForFunction((moves) => {
      const all = JSON.parse(UTF8ToString(Module._tenshot_screen_text()));
      return Number(all[all.indexOf("MOVES") + 1]) === moves;
    }, wanted, { timeout }).catch(() => {});
    return movesLeft();
  };
  return { page, problems, texts, waitForMatch, menuReady, levelReady, boxOf, movesLeft, levelShown, at, send, tap, firstFrame, waitForMoves };
}

// The game's 9:14 area inside the canvas: all of a 9:14 canvas, the middle of a taller one.
function gameArea(box) {
  const width = Math.min(box.width, box.height * 9 / 14);
  const height = width * 14 / 9;
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height };
}
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const rectText = (r) => r ? `${Math.round(r.x)},${Math.round(r.y)} ${Math.round(r.width)}x${Math.round(r.height)}` : "none";

// The colour of one page pixel, from a screenshot.
async function pixelAt(page, x, y) {
  return shotPixel(page, await page.screenshot({ clip: { x, y, width: 1, height: 1 }, scale: "css" }), 0, 0);
}
const sameColour = (a, b) => a.every((channel, i) => Math.abs(channel - b[i]) <= 2);

// The column the aim is held over: the beam brightens its column between the board and the shooter.
async function aimedColumn(game, fy) {
  const box = gameArea(await game.page.locator("#canvas").boundingBox());
  const png = await game.page.screenshot({ clip: { x: box.x, y: box.y + box.height * fy, width: box.width, height: 4 },
                                          scale: "css" });
  const { width, height, rgba } = await shotPixels(game.page, png);
  const brightness = Array.from({ length: 9 }, (_, column) => {
    const x = Math.round(columnX(column) * width);
    let sum = 0;
    for (let y = 0; y < height; y++) {
      const i = (y * width + x) * 4;
      sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    }
    return sum;
  });
  return brightness.indexOf(Math.max(...brightness));
}

try {
  // A first visit on a phone: what goes over the wire, compressed, and what Chromium makes of it.
  // A browser profile of its own, as a phone's browser has: Chromium offers no install in a
  // private window.
  const context = await chromium.launchPersistentContext(profileFolder, { executablePath: chromiumPath,
    args: chromiumArgs, ...phone(390, 844) });
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, "vibrate", { configurable: true,
      value(pattern) { window.vibrations.push(pattern); return true; } });
  });
  const game = gamePage(context.pages()[0] ?? await context.newPage());
  const { page } = game;
  const encodings = {};
  page.on("response", (answer) => {
    const name = new URL(answer.url()).pathname.slice(1) || "index.html";
    encodings[name] = answer.headers()["content-encoding"] ?? "none";
  });
  const startBytes = bytesOnWire();
  await page.goto(address);
  await game.firstFrame();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  await page.waitForTimeout(300);
  const firstVisit = bytesOnWire() - startBytes;
  check("a first visit puts under 2 MB on the wire", firstVisit < wireBudget, `${(firstVisit / 1048576).toFixed(2)} MB`);
  const gzipped = ["index.html", "index.js", "index.wasm", "index.data"].filter((name) => encodings[name] === "gzip");
  check("the page, script, wasm and data come gzip-encoded", gzipped.length === 4, JSON.stringify(encodings));

  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  const parsed = JSON.parse(manifest.data || "{}");
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check("the manifest parses without errors and names the game", manifest.errors.length === 0 &&
        parsed.name === "Tenshot" && parsed.short_name === "Tenshot" && parsed.display === "standalone" &&
        parsed.orientation === "portrait" && parsed.theme_color === "#12141e" && parsed.background_color === "#12141e",
        manifest.errors.map((e) => e.message).join("; ") || `${parsed.name}, ${parsed.display}, ${parsed.orientation}`);
  const iconSizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const image = new Image();
    image.src = icon.src;
    await image.decode();
    return `${icon.purpose}:${image.naturalWidth}x${image.naturalHeight}=${icon.sizes}`;
  })), parsed.icons ?? []);
  check("the icons are drawn at 192 and 512, maskable too",
        ["any:192x192=192x192", "any:512x512=512x512", "maskable:512x512=512x512"].every((s) => iconSizes.includes(s)),
        iconSizes.join(", "));
  check("Chromium finds the page installable, a service worker controlling it",
        installabilityErrors.length === 0 && (await page.evaluate(() => navigator.serviceWorker.controller !== null)),
        installabilityErrors.map((e) => e.errorId).join(", ") || "no installability errors");

  // The page is a game, not a document.
  const pageRules = await page.evaluate(() => {
    const canvas = getComputedStyle(document.getElementById("canvas"));
    const body = getComputedStyle(document.body);
    return { touch: canvas.touchAction, select: body.userSelect || body.webkitUserSelect,
             callout: body.webkitTouchCallout ?? "none", overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
             viewport: document.querySelector("meta[name=viewport]").content };
  });
  check("no selection, callout, pull-to-refresh or zoom on the canvas, and the safe areas are the page's",
        pageRules.touch === "none" && pageRules.select === "none" && pageRules.callout === "none" &&
        pageRules.overscroll === "none" && /viewport-fit=cover/.test(pageRules.viewport) && /user-scalable=no/.test(pageRules.viewport),
        JSON.stringify(pageRules));

  // Real touch: Play, then aim with a finger moved across the columns, and let go to shoot.
  await game.menuReady();
  const held = await game.at(playButton.x, playButton.y);
  await game.send("touchStart", [{ ...held, id: 1 }]);
  await page.waitForTimeout(700);  // a long press
  await game.send("touchEnd", []);
  const afterLongPress = await page.evaluate(() => ({ selected: getSelection().toString(), scale: visualViewport.scale }));
  await game.waitForMatch("^MOVES$");
  check("a long press on Play opens the level, selecting nothing", afterLongPress.selected === "" && afterLongPress.scale === 1,
        JSON.stringify(afterLongPress));
  await game.levelReady();
  const moves = await game.movesLeft();
  const path = [];
  const start = await game.at(columnX(0), boardY);
  await game.send("touchStart", [{ ...start, id: 1 }]);
  for (const column of [0, 1, 2, 3, 4, 3, winningShots[0]]) {
    await game.send("touchMove", [{ ...(await game.at(columnX(column), boardY)), id: 1 }]);
    await page.waitForTimeout(120);
    path.push(`${column}->${await aimedColumn(game, 0.66)}`);
  }
  await page.screenshot({ path: join(shots, "aim-390x844.png") });
  await game.send("touchEnd", []);
  check("the aim follows the finger across the columns", path.every((step) => step.split("->")[0] === step.split("->")[1]),
        path.join(" "));
  let won = true;
  await game.waitForMatch("[Cc]omplete", 10000).catch(() => { won = false; });
  check("letting go shoots: the shot lands and wins the first level", won,
        won ? `${moves} moves before the shot` : JSON.stringify(await game.texts()));
  const vibrations = await page.evaluate(() => window.vibrations);
  check("a match vibrates through the browser's vibration call", vibrations.length > 0 && vibrations.every((ms) => ms > 0),
        JSON.stringify(vibrations));

  // The second level, for the checks that need a level still running.
  await page.waitForFunction(() => Module.tenshotStorage && Module.tenshotStorage.pending() === 0);
  await page.reload();
  await game.firstFrame();
  await game.menuReady();
  await game.tap(playButton.x, playButton.y);
  await game.waitForMatch("^MOVES$");
  await game.levelReady();

  // A second finger while the first aims: one shot only, whichever finger lets go first.
  const beforeTwo = await game.movesLeft();
  const first = { ...(await game.at(columnX(solutions[1][0]), boardY)), id: 1 };
  const second = { ...(await game.at(columnX(7), boardY)), id: 2 };
  await game.send("touchStart", [first]);
  await game.send("touchStart", [first, second]);
  await page.waitForTimeout(100);
  await game.send("touchEnd", [first]);
  await page.waitForTimeout(100);
  await game.send("touchEnd", []);
  await page.waitForTimeout(1500);
  const afterTwo = await game.movesLeft();
  check("a second finger never fires a second shot", afterTwo === beforeTwo - 1, `${beforeTwo} -> ${afterTwo}`);

  // Escape and the back gesture pause; Escape again resumes.
  const paused = async () => (await game.texts()).includes("Paused");
  // Whether the level is paused once the key has had up to two seconds to act.
  const pausedBecomes = async (wanted) => {
    for (let tries = 0; tries < 40 && (await paused()) !== wanted; tries++) await page.waitForTimeout(50);
    return paused();
  };
  await page.locator("#canvas").focus();  // a tablet's keyboard types into the game
  await page.keyboard.press("Escape");
  const byEscape = await pausedBecomes(true);
  await page.waitForTimeout(300);  // the panel's buttons take presses once it has faded in
  await page.keyboard.press("Escape");
  const resumed = !(await pausedBecomes(false));
  await page.goBack({ waitUntil: "commit", timeout: 2000 }).catch(() => {});
  const byBack = await pausedBecomes(true);
  check("Escape and the back gesture pause the level", byEscape && resumed && byBack && page.url() === address,
        `escape ${byEscape}, resumed ${resumed}, back ${byBack}, still at ${page.url()}`);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(400);

  // Out of sight. Headless Chromium never hides a page (another tab in front or a minimised window
  // leave it "visible"), so the page is told what a phone's browser tells it: the visibility turns
  // to hidden and the change event fires; the browser meanwhile goes on offering frames.
  const setVisibility = (state) => page.evaluate((value) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => value });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => value === "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
  const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  const audioBefore = await audioState();
  await setVisibility("hidden");
  await page.waitForTimeout(100);
  const hiddenState = await page.evaluate(() => ({ visibility: document.visibilityState, frames: Module.framesDrawn,
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none" }));
  await page.waitForTimeout(1000);
  const framesWhileHidden = (await page.evaluate(() => Module.framesDrawn)) - hiddenState.frames;
  await setVisibility("visible");
  await page.waitForTimeout(500);
  const audioAfter = await audioState();
  check("a hidden tab draws nothing and plays nothing, and shows the pause panel on return",
        hiddenState.visibility === "hidden" && framesWhileHidden === 0 && audioBefore === "running" &&
        hiddenState.audio === "suspended" && audioAfter === "running" && (await paused()),
        `${framesWhileHidden} frames while hidden, sound ${audioBefore} -> ${hiddenState.audio} -> ${audioAfter}, paused on return ${await paused()}`);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  // A hosted database, named by the player's config.
  await page.evaluate((base) => {
    FS.writeFile("/tenshot/config.json", JSON.stringify({ database: base + "db" }));
    Module.tenshotStorage.persist();
  }, address);
  await page.waitForFunction(() => Module.tenshotStorage && Module.tenshotStorage.pending() === 0);
  // The hosted levels come fresh from the network while there is one.
  const storedLevels = () => page.evaluate(() => {
    try { return JSON.parse(FS.readFile("/tenshot/preset_levels", { encoding: "utf8" })).levels.length; } catch { return -1; }
  });
  const waitForStored = (wanted) => page.waitForFunction((count) => {
    try { return JSON.parse(FS.readFile("/tenshot/preset_levels", { encoding: "utf8" })).levels.length === count; }
    catch { return false; }
  }, wanted, { timeout: 10000 }).catch(() => {});
  await page.reload();
  await game.firstFrame();
  await waitForStored(builtInLevels + hostedCount);
  const firstCount = await storedLevels();
  hostedCount = shippedLevels + 5;
  await page.reload();
  await game.firstFrame();
  await waitForStored(builtInLevels + hostedCount);
  check("with a service worker in charge, hosted levels still come fresh", firstCount === builtInLevels + shippedLevels + 2 &&
        (await storedLevels()) === builtInLevels + shippedLevels + 5, `${firstCount} then ${await storedLevels()} stored`);
  // The hosted database stays named from here on: the browser puts a new build's worker in charge
  // only while the page has no stream open, so the visits below show that the page lets it.

  // No network at all: the game starts from its cache, plays a shot and keeps its progress.
  await context.setOffline(true);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.reload();
  await game.firstFrame();
  await game.menuReady();
  await game.tap(playButton.x, playButton.y);
  await game.waitForMatch("^MOVES$").catch(() => {});
  await game.levelReady();
  const offlineLevel = await game.levelShown();
  const offlineMoves = await game.movesLeft();
  await game.tap(columnX(4), boardY);
  const offlineAfter = await game.waitForMoves(offlineMoves - 1);
  check("with no network and no server, the game starts from its cache, keeps its progress and plays a shot",
        offlineLevel === 2 && offlineAfter === offlineMoves - 1,
        `level ${offlineLevel}, moves ${offlineMoves} -> ${offlineAfter}`);
  await context.setOffline(false);

  // A new build on the server: the next visit plays it, and the old build's cache goes.
  const oldCaches = await page.evaluate(() => caches.keys());
  cpSync(folder, secondBuild, { recursive: true, filter: (source) => !source.includes("phone-shots") && !source.endsWith("/deps") && !source.endsWith("/cmake") });
  const html = readFileSync(join(secondBuild, "index.html"), "utf8").replace("<title>", '<meta name="tenshot-build" content="second">\n<title>');
  writeFileSync(join(secondBuild, "index.html"), html);
  const newBuild = packageBuild(secondBuild);
  server = await serve(secondBuild, port);
  hostedCount = shippedLevels + 7;
  const visitStarted = Date.now();
  await page.reload();
  await game.firstFrame();
  const marker = await page.evaluate(() => document.querySelector("meta[name=tenshot-build]")?.content ?? "first");
  // The new worker installs and takes over a moment after the page has started, while the game
  // streams from its hosted database; once it has, the stream is back and the stored levels follow
  // the server again.
  let newCaches = [];
  for (let tries = 0; tries < 50; tries++) {
    newCaches = await page.evaluate(() => caches.keys());
    if (newCaches.length === 1 && newCaches[0] === `tenshot-${newBuild}`) break;
    await page.waitForTimeout(200);
  }
  const takenOver = Date.now() - visitStarted;
  await waitForStored(builtInLevels + hostedCount);
  const levelsAfter = await storedLevels();
  check("a new build is played on the next visit and the old cache is removed, the hosted database streaming",
        marker === "second" && newCaches.length === 1 && newCaches[0] === `tenshot-${newBuild}` &&
        !oldCaches.includes(newCaches[0]) && levelsAfter === builtInLevels + shippedLevels + 7,
        `build ${marker}; caches ${oldCaches.join(",")} -> ${newCaches.join(",")} in ${takenOver} ms; ` +
        `${levelsAfter} levels stored after`);
  // A visit right after the handover is served by the new worker without delay.
  const nextVisit = Date.now();
  await page.reload({ timeout: 10000 });
  await game.firstFrame();
  const nextVisitTime = Date.now() - nextVisit;
  const controller = await page.evaluate(() => navigator.serviceWorker.controller?.state ?? "none");
  check("the visit after the handover starts at once under the new worker", nextVisitTime < 5000 && controller === "activated",
        `first frame ${nextVisitTime} ms after the reload, worker ${controller}`);

  check("no script errors on the phone", game.problems.length === 0, game.problems.join("; "));
  await context.close();

  // Each screen size: the game area keeps 9:14; the space round it wears the board's colour in one
  // tone right up to the game area's edge; the banner sits outside the game area where there is
  // room, and never over the score bar or the board. The phone sizes are one page turned from size
  // to size, as a browser's page is when its window changes.
  for (const sizes of [[[360, 800], [390, 844], [412, 915]], [[1180, 820]]]) {
    const [firstWidth, firstHeight] = sizes[0];
    const profile = phone(firstWidth, firstHeight);
    if (firstWidth > firstHeight) profile.deviceScaleFactor = 2;
    const sized = await browser.newContext(profile);
    const view = gamePage(await sized.newPage());
    await view.page.goto(address);
    await view.firstFrame();
    await view.menuReady();
    const resize = async (width, height) => {
      await view.page.setViewportSize({ width, height });
      await view.page.waitForTimeout(250);
    };
    for (const [width, height] of sizes) {
      await resize(width, height);
      const box = await view.page.locator("#canvas").boundingBox();
      const area = gameArea(box);
      await view.page.screenshot({ path: join(shots, `menu-${width}x${height}.png`) });
      const tall = height / width > 14 / 9;
      // A band pixel and a pixel just inside the game area, beside each other, and the corner.
      const band = tall ? await pixelAt(view.page, 3, area.y - 3) : await pixelAt(view.page, area.x - 3, 3);
      const edge = tall ? await pixelAt(view.page, 3, area.y + 1) : await pixelAt(view.page, area.x + 1, 3);
      const corner = await pixelAt(view.page, 1, 1);
      const filled = tall ? Math.abs(box.width - width) <= 1 && Math.abs(box.height - height) <= 1
                          : Math.abs(box.width / box.height - 9 / 14) < 0.01;
      check(`${width}x${height}: a 9:14 game area, the space round it in the board's one tone`,
            filled && Math.abs(area.width / area.height - 9 / 14) < 0.01 && sameColour(band, boardColour) &&
            sameColour(edge, band) && sameColour(corner, band),
            `canvas ${Math.round(box.width)}x${Math.round(box.height)}, game area ${rectText(area)}, ` +
            `band rgb ${band.join(",")}, game edge rgb ${edge.join(",")}, corner rgb ${corner.join(",")}`);
    }

    await resize(firstWidth, firstHeight);
    await view.tap(playButton.x, playButton.y);
    for (let tries = 0; tries < 80 && !(await view.boxOf("House Banner")); tries++) await view.page.waitForTimeout(100);
    await view.levelReady();  // the level takes the pause key once its objective card has gone
    for (const [width, height] of sizes) {
      await resize(width, height);
      const area = gameArea(await view.page.locator("#canvas").boundingBox());
      const tall = height / width > 14 / 9;
      await view.page.screenshot({ path: join(shots, `game-${width}x${height}.png`) });
      const banner = await view.boxOf("House Banner");
      const scoreBar = await view.boxOf("Top Bar");
      const board = await view.boxOf("Frame");
      const outside = banner !== null && (banner.y + banner.height <= area.y + 0.5 || banner.y >= area.y + area.height - 0.5);
      check(`${width}x${height}: the banner clear of the score bar and the board${tall ? ", outside the game area" : ""}`,
            banner !== null && scoreBar !== null && board !== null && !overlap(banner, scoreBar) &&
            !overlap(banner, board) && (!tall || outside),
            `banner ${rectText(banner)}, score bar ${rectText(scoreBar)}, board ${rectText(board)}, game area ${rectText(area)}`);

      // A panel dims the space round the game area as it dims the game: a band pixel and a pixel just
      // inside the game area beside it, below the board on a tall screen, beside it on a wide one.
      const bandPoint = tall ? [3, area.y + area.height + 3] : [area.x - 3, area.y + area.height * 0.45];
      const edgePoint = tall ? [3, area.y + area.height - 2] : [area.x + 1, area.y + area.height * 0.45];
      const bandBefore = await pixelAt(view.page, ...bandPoint);
      await view.page.locator("#canvas").focus();
      await view.page.keyboard.press("Escape");
      await view.waitForMatch("^Paused$", 3000).catch(() => {});
      await view.page.waitForTimeout(600);  // the panel's shade has faded in
      const dimmedBand = await pixelAt(view.page, ...bandPoint);
      const dimmedEdge = await pixelAt(view.page, ...edgePoint);
      await view.page.screenshot({ path: join(shots, `paused-${width}x${height}.png`) });
      const pausedShown = (await view.texts()).includes("Paused");
      await view.page.keyboard.press("Escape");
      await view.page.waitForTimeout(400);
      check(`${width}x${height}: with the pause panel open the space round the game area dims with it`,
            pausedShown && sameColour(dimmedBand, dimmedEdge) && !sameColour(dimmedBand, bandBefore),
            `band rgb ${bandBefore.join(",")} -> ${dimmedBand.join(",")}, game edge rgb ${dimmedEdge.join(",")}` +
            (pausedShown ? "" : ", no pause panel"));
    }
    check(`no script errors at ${sizes.map((size) => size.join("x")).join(", ")}`, view.problems.length === 0,
          view.problems.join("; "));
    await sized.close();
  }

  // A slow phone: the CPU slowed four times, a first visit, and a browser without vibration. A shared
  // test machine can stall a single visit on its own, so the visit is made up to three times and the
  // best one counts; every visit's figures are printed.
  const SlowVisits = 3;
  let slow;
  let slowGame;
  let slowFirstFrame = Infinity;
  let answer = Infinity;
  let answered = false;
  const visits = [];
  for (let visit = 1; visit <= SlowVisits; ++visit) {
    if (slow) await slow.close();
    slow = await browser.newContext(phone(390, 844));
    await slow.addInitScript(() => { delete Navigator.prototype.vibrate; });
    slowGame = gamePage(await slow.newPage());
    const slowCdp = await slow.newCDPSession(slowGame.page);
    await slowCdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await slowGame.page.goto(address);
    await slowGame.firstFrame();
    const firstFrameAt = await slowGame.page.evaluate(() => Module.firstFrameAt);
    // Play is pressed the moment the loading screen has gone.
    await slowGame.menuReady(20000);
    const pressedAt = Date.now();
    await slowGame.tap(playButton.x, playButton.y);
    let visitAnswered = true;
    await slowGame.waitForMatch("^MOVES$", 5000).catch(() => { visitAnswered = false; });
    const visitAnswer = Date.now() - pressedAt;
    visits.push(`${Math.round(firstFrameAt)} ms / ${visitAnswered ? visitAnswer + " ms" : "no answer"}`);
    slowFirstFrame = Math.min(slowFirstFrame, firstFrameAt);
    if (visitAnswered) answer = Math.min(answer, visitAnswer);
    answered = answered || visitAnswered;
    if (slowFirstFrame < 2000 && answered && answer < 1000) break;
  }
  const visitText = `visits (first frame / Play's answer): ${visits.join(", ")}`;
  check("4x slower CPU: the first frame within 2 s of navigation", slowFirstFrame < 2000,
        `best ${Math.round(slowFirstFrame)} ms; ${visitText}`);
  check("4x slower CPU: Play answers within 1 s of the loading screen's end", answered && answer < 1000,
        `best ${answered ? answer + " ms" : "no answer"}; ${visitText}`);
  await slowGame.levelReady();
  await slowGame.tap(columnX(winningShots[0]), boardY);
  let silentWin = true;
  await slowGame.waitForMatch("[Cc]omplete", 10000).catch(() => { silentWin = false; });
  check("without a vibration call a matching shot plays on silently", silentWin && slowGame.problems.length === 0 &&
        !(await slowGame.page.evaluate(() => "vibrate" in navigator)),
        `${silentWin ? "won" : "not won"}${slowGame.problems.length ? "; " + slowGame.problems.join("; ") : ""}`);
  await slow.close();
} finally {
  await browser.close();
  if (server.listening) {
    server.closeAllConnections();
    server.close();
  }
  rmSync(secondBuild, { recursive: true, force: true });
  rmSync(profileFolder, { recursive: true, force: true });
}
console.log(`phone test: ${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
