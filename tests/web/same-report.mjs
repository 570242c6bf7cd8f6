// Same seed, same game: runs the headless autoplayed clinic natively and in the browser
// build, and fails unless the reports agree on everything but the wall time.
//
//   node same-report.mjs --native BIN --web DIR --where node|page [--seed N]
//        [--avatar male|female] [--game-seconds N] [--artifacts DIR]
//
// "node" runs DIR/pawclinic.js under Node; "page" opens DIR/headless.html in Debian's
// chromium (driven by playwright-core) with the same flags in its URL.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchChromium, serve } from "./page-tools.mjs";

function parse(argv) {
  const options = { seed: "7", avatar: "male", "game-seconds": "1200", artifacts: null };
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith("--") || i + 1 >= argv.length) {
      throw new Error(`bad argument ${argv[i]}`);
    }
    options[argv[i].slice(2)] = argv[i + 1];
  }
  for (const required of ["native", "web", "where"]) {
    if (!options[required]) throw new Error(`--${required} is required`);
  }
  return options;
}

// The flags both runs share; each adds its own save folder and report file.
function gameFlags(options) {
  return {
    headless: "",
    autoplay: "",
    avatar: options.avatar,
    seed: options.seed,
    "game-seconds": options["game-seconds"],
  };
}

function asArgs(flags) {
  return Object.entries(flags).flatMap(([key, value]) => (value === "" ? [`--${key}`] : [`--${key}`, value]));
}

function runProgram(command, args, label) {
  const result = spawnSync(command, args, { encoding: "utf8", maxBuffer: 64 << 20 });
  if (result.status !== 0) {
    throw new Error(`${label} failed (exit ${result.status}):\n${result.stderr}\n${result.stdout}`);
  }
}

function runNative(options, work) {
  const report = join(work, "native.json");
  runProgram(options.native, [...asArgs(gameFlags(options)), "--save-dir", join(work, "native-save"), "--report", report], "the native run");
  return JSON.parse(readFileSync(report, "utf8"));
}

function runNode(options, work) {
  const report = join(work, "node.json");
  runProgram(
    process.execPath,
    ["--no-experimental-fetch", join(options.web, "pawclinic.js"), ...asArgs(gameFlags(options)),
      "--save-dir", join(work, "node-save"), "--report", report],
    "the run under Node",
  );
  return JSON.parse(readFileSync(report, "utf8"));
}

async function runPage(options) {
  const server = await serve(options.web);
  const browser = await launchChromium();
  try {
    const page = await browser.newPage();
    const query = Object.entries(gameFlags(options))
      .map(([key, value]) => (value === "" ? key : `${key}=${encodeURIComponent(value)}`))
      .join("&");
    await page.goto(`${server.url}headless.html?${query}`);
    await page.waitForFunction(() => window.pawclinicRun && window.pawclinicRun.done, null, {
      timeout: 240000,
    });
    const run = await page.evaluate(() => window.pawclinicRun);
    if (options.artifacts) {
      mkdirSync(options.artifacts, { recursive: true });
      await page.screenshot({ path: join(options.artifacts, "headless-page.png") });
      writeFileSync(join(options.artifacts, "headless-page.json"), JSON.stringify(run, null, 2));
    }
    if (run.exitCode !== 0 || !run.report) {
      throw new Error(`the page's run failed (exit ${run.exitCode}):\n${run.errors.join("\n")}`);
    }
    await page.close();
    return run.report;
  } finally {
    await browser.close();
    server.stop();
  }
}

function differences(native, web) {
  const keys = new Set([...Object.keys(native), ...Object.keys(web)]);
  keys.delete("wall_seconds");
  return [...keys].filter((key) => JSON.stringify(native[key]) !== JSON.stringify(web[key]));
}

async function main() {
  const options = parse(process.argv.slice(2));
  const work = mkdtempSync(join(tmpdir(), "pawclinic-same-report-"));
  try {
    const native = runNative(options, work);
    const web = options.where === "page" ? await runPage(options) : runNode(options, work);
    const differing = differences(native, web);
    const flags = asArgs(gameFlags(options)).join(" ");
    if (differing.length > 0) {
      console.error(`FAIL: ${flags}: the ${options.where} run differs in ${differing.join(", ")}`);
      console.error(`native: ${JSON.stringify(native)}\n${options.where}: ${JSON.stringify(web)}`);
      process.exitCode = 1;
      return;
    }
    console.log(`ok: ${flags}: native and ${options.where} agree: ${JSON.stringify({ ...web, wall_seconds: undefined })}`);
    console.log(`wall seconds: native ${native.wall_seconds.toFixed(3)}, ${options.where} ${web.wall_seconds.toFixed(3)}`);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exitCode = 1;
});
