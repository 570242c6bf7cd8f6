// What the browser tests share: the project's static server on a free port and Debian's
// chromium driven by playwright-core (no browser download).
import { spawn, spawnSync } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));

// Starts the project's static server on a free port and resolves to its address.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, "../../platform/web/serve.mjs"), dir], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the server stopped (exit ${code})`)));
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (text) => {
      const match = text.match(/on (http:\/\/\S+)/);
      if (match) resolve({ url: match[1], stop: () => server.kill() });
    });
  });
}

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error("no chromium on PATH (Debian package chromium)");
}

export async function launchChromium() {
  const { chromium } = await import("playwright-core");
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), args, headless: true });
}

