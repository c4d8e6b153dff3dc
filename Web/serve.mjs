// Serves the browser build on 127.0.0.1 only: `node Web/serve.mjs FOLDER [PORT]`. Only the files
// directly inside FOLDER are served, so nothing else on the machine can be read through it.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { basename, join, resolve } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// `extra(request, response)` may answer a request first (the browser test's database); it returns
// true when it did.
export function startServer(folder, port = 0, extra = null) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (extra && extra(request, response)) return;
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const name = path === "/" ? "index.html" : path.slice(1);
    const type = types[name.slice(name.lastIndexOf("."))];
    if (request.method !== "GET" || name !== basename(name) || !type) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(join(root, name));
      response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" }).end(body);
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
