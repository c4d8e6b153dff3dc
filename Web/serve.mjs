// Serves the browser build on 127.0.0.1 only: `node Web/serve.mjs FOLDER [PORT]`. Only the files
// directly inside FOLDER are served, so nothing else on the machine can be read through it. A file
// with a gzip copy beside it (NAME.gz, written by the build) goes out compressed to a browser that
// takes gzip; every answer carries a tag, so a browser that has the file already gets a bare 304.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { basename, join, resolve } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

const takesGzip = (request) => /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");

const tagOf = (facts, kind) => `"${facts.size.toString(16)}-${Math.floor(facts.mtimeMs).toString(16)}-${kind}"`;

// The gzip copy only stands in for a file it was made from: one older than the file is left unused.
async function gzipCopy(path) {
  try {
    const [plain, packed] = await Promise.all([stat(path), stat(path + ".gz")]);
    return packed.isFile() && packed.mtimeMs >= plain.mtimeMs ? packed : null;
  } catch {
    return null;
  }
}

// `extra(request, response)` may answer a request first (the browser test's database); it returns
// true when it did.
export function startServer(folder, port = 0, extra = null) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (extra && extra(request, response)) return;
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      // A broken escape would otherwise end the server along with the request.
      response.writeHead(400).end();
      return;
    }
    const name = path === "/" ? "index.html" : path.slice(1);
    const type = types[name.slice(name.lastIndexOf("."))];
    if (request.method !== "GET" || name !== basename(name) || !type) {
      response.writeHead(404).end();
      return;
    }
    try {
      const file = join(root, name);
      const packed = takesGzip(request) ? await gzipCopy(file) : null;
      const gzipped = packed !== null;
      const sent = gzipped ? file + ".gz" : file;
      const headers = { "Content-Type": type, "Cache-Control": "no-cache", "Vary": "Accept-Encoding",
                        "ETag": gzipped ? tagOf(packed, "gz") : tagOf(await stat(file), "plain") };
      if (gzipped) headers["Content-Encoding"] = "gzip";
      if (request.headers["if-none-match"] === headers.ETag) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(sent);
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const folder = process.argv[2] ?? "build-web";
  const port = Number(process.argv[3] ?? 8642);
  const server = await startServer(folder, port);
  console.log(`serving ${folder} on http://127.0.0.1:${server.address().port}/`);
}
