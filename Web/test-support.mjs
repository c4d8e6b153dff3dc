// What the browser tests share: where Chromium is, and how a check is counted and printed.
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
