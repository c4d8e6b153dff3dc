// What the browser tests share: where Chromium is, what a test needs before it starts, where things
// are on the game's picture, and how a check is counted and printed.
import { existsSync } from "node:fs";
import { delimiter, join } from "node:path";

// TENSHOT_CHROMIUM, or the first chromium on the PATH; null when there is none.
export function findChromium() {
  if (process.env.TENSHOT_CHROMIUM) return process.env.TENSHOT_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// A tally of checks: `check` prints one line a check and counts it in `results`.
export function checkTally() {
  const results = { passed: 0, failed: 0 };
  const check = (name, ok, detail = "") => {
    if (ok) results.passed++;
    else results.failed++;
    console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
  };
  return { results, check };
}

// Where things are on the 9:14 game area, as fractions of it: the board's nine columns (its cells sit
// between 1.3 % and 98.7 % of the width, nine to a row), a height on the board (a little above the
// middle), the menu's Play button and its sound switch.
export const layout = {
  columnX: (column) => (46 + 56 * column) / 540,
  boardY: 400 / 840,
  playButton: { x: 0.5, y: 0.473 },
  soundSwitch: { x: 376 / 540, y: 532 / 840 },
};

// Chromium's path and playwright's chromium, once the build in `folder` has `files`. Without a
// Chromium the test is skipped in one line; without the build or playwright-core it fails in one.
export async function browserOrExit(testName, folder, files, missingBuild) {
  const chromiumPath = findChromium();
  if (!chromiumPath) {
    console.log(`${testName}: skipped, no chromium on PATH (set TENSHOT_CHROMIUM to use another)`);
    process.exit(0);
  }
  if (!files.every((file) => existsSync(join(folder, file)))) {
    console.error(`${testName}: no ${missingBuild} in ${folder}; run make web first`);
    process.exit(1);
  }
  try {
    const { chromium } = await import("playwright-core");
    return { chromiumPath, chromium };
  } catch {
    console.error(`${testName}: playwright-core is missing; run npm ci in Web/`);
    process.exit(1);
  }
}

// The pixels of a PNG screenshot, decoded by the page itself: its size and its red, green, blue and
// alpha bytes, row by row from the top.
export function shotPixels(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const context = Object.assign(document.createElement("canvas"), { width: image.width, height: image.height })
      .getContext("2d");
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
             rgba: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png.toString("base64"));
}

// The red, green and blue of one pixel of a PNG screenshot.
export async function shotPixel(page, png, x, y) {
  const { width, rgba } = await shotPixels(page, png);
  const at = (y * width + x) * 4;
  return rgba.slice(at, at + 3);
}
