// Puts the browser build together in FOLDER after the compile: the page, the home-screen icons, the
// web app manifest, the offline service worker stamped with this build's name, and a gzip copy of
// every file the server may send compressed.
//
//   node Web/package-web.mjs FOLDER COMPILED_FOLDER
//
// packageBuild(FOLDER) alone redoes the stamping and compression of a folder that already holds the
// page, script, wasm and data (the browser test uses it to serve a second build).
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const here = new URL(".", import.meta.url).pathname;
const iconSource = resolve(here, "../Data/Desktop/tenshot.svg");
// The board's night blue: the page, the space round the game and the splash screen all wear it.
export const boardColour = "#12141e";

// What the page needs to start, and what the service worker keeps for a start without network.
export const gameFiles = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
                          "icon-192.png", "icon-512.png", "icon-maskable-512.png"];
const compressed = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest", "service-worker.js"];

const manifest = {
  name: "Tenshot",
  short_name: "Tenshot",
  description: "Shoot numbers up nine columns; pairs that match or make 10 clear the board.",
  start_url: "./",
  scope: "./",
  display: "standalone",
  orientation: "portrait",
  theme_color: boardColour,
  background_color: boardColour,
  icons: [
    { src: "icon-192.png", sizes: "192x192", type: "image/png", purpose: "any" },
    { src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "any" },
    { src: "icon-maskable-512.png", sizes: "512x512", type: "image/png", purpose: "maskable" },
  ],
};

// A launcher may crop a maskable icon to a circle of 80 % of its width: the drawing sits inside that,
// on a square of the board's colour that reaches every edge.
function maskableSvg() {
  const inner = readFileSync(iconSource, "utf8").replace(/<\?xml[^>]*\?>/, "")
    .replace(/<svg\b([^>]*?)\swidth="[^"]*"\s+height="[^"]*"/, '<svg$1 x="80" y="80" width="352" height="352"');
  return `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">` +
         `<rect width="512" height="512" fill="${boardColour}"/>${inner}</svg>`;
}

function isFresh(target, source) {
  return existsSync(target) && statSync(target).mtimeMs >= statSync(source).mtimeMs;
}

function drawIcons(folder) {
  for (const size of [192, 512]) {
    const target = join(folder, `icon-${size}.png`);
    if (!isFresh(target, iconSource)) {
      execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size), "-o", target, iconSource]);
    }
  }
  const maskable = join(folder, "icon-maskable-512.png");
  if (!isFresh(maskable, iconSource)) {
    execFileSync("rsvg-convert", ["-w", "512", "-h", "512", "-o", maskable], { input: maskableSvg() });
  }
}

// The build's name is drawn from the bytes of everything it serves and of the worker itself, so any
// change makes a new cache.
export function packageBuild(folder) {
  drawIcons(folder);
  writeFileSync(join(folder, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");
  const template = readFileSync(join(here, "service-worker.js"), "utf8");
  const hash = createHash("sha256").update(template);
  for (const name of gameFiles) hash.update(name).update(readFileSync(join(folder, name)));
  const build = hash.digest("hex").slice(0, 16);
  const worker = template
    .replace("@BUILD@", build).replace('"@FILES@"', JSON.stringify(gameFiles.map((name) => name === "index.html" ? "./" : name)));
  writeFileSync(join(folder, "service-worker.js"), worker);
  for (const name of compressed) {
    writeFileSync(join(folder, name + ".gz"), gzipSync(readFileSync(join(folder, name)), { level: 9 }));
  }
  return build;
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [folder, compiled] = process.argv.slice(2);
  if (!folder || !compiled) {
    console.error("usage: node Web/package-web.mjs FOLDER COMPILED_FOLDER");
    process.exit(2);
  }
  try {
    copyFileSync(join(here, "index.html"), join(folder, "index.html"));
    for (const name of ["index.js", "index.wasm", "index.data"]) copyFileSync(join(compiled, name), join(folder, name));
    console.log(`browser build ${packageBuild(folder)} in ${folder}`);
  } catch (error) {
    console.error(`package-web: ${error.message}`);
    process.exit(1);
  }
}
