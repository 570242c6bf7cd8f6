// Writes the service worker into the build folder with the files it caches and a version
// made from their contents.
//   node stamp-worker.mjs SW_TEMPLATE OUT_DIR
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [template, out] = process.argv.slice(2);
const files = ["index.html", "play-page.js", "play.js", "play.wasm", "play.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const hash = createHash("sha256");
for (const file of files) hash.update(readFileSync(join(out, file)));
const urls = ["./", ...files];
const worker = readFileSync(template, "utf8")
  .replace("@VERSION@", hash.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(urls));
writeFileSync(join(out, "sw.js"), worker);
