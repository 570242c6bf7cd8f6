// The playable page on a phone-shaped context (390 x 844 CSS pixels, devicePixelRatio 2,
// touch) in Debian's chromium: the first launch's avatar choice, a tap that starts the
// clinic (and vibrates), a drag that shows the joystick and walks the player, a hidden page
// that stops game time, a reload that keeps the wallet and the tutorial step, a second tab
// refused, a damaged save refused with its "start over", the game starting again offline,
// and a browser without storage told that progress will not be kept. Screenshots at each
// step go to the artifacts folder and are checked to be drawn.
//   node play-page.mjs --web DIR [--artifacts DIR]
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchChromium, serve } from "./page-tools.mjs";

const args = process.argv.slice(2);
const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] : null);
const web = option("--web");
const artifacts = option("--artifacts");
if (!web) throw new Error("usage: play-page.mjs --web DIR [--artifacts DIR]");

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };
const wait = { timeout: 60000 };

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok: ${what}`);
}

const state = (page) => page.evaluate(() => window.pawclinic.state);

// Resolves once the game has run this many more game seconds.
async function playFor(page, seconds) {
  const start = (await state(page)).gameTime;
  await page.waitForFunction((until) => window.pawclinic.state.gameTime >= until, start + seconds,
    wait);
}

// A number of the browser's animation frames, whatever the game does in them.
const frames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

// Keeps a screenshot and checks it is a drawn picture, not one flat colour.
async function shoot(page, name) {
  const png = await page.screenshot();
  if (artifacts) writeFileSync(join(artifacts, `${name}.png`), png);
  const spread = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4 * 97) {
      const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const samples = pixels.length / (4 * 97);
    return { colours: counts.size, commonest: Math.max(...counts.values()) / samples };
  }, png.toString("base64"));
  check(spread.colours >= 16 && spread.commonest < 0.9,
    `${name}: the screenshot is drawn (${spread.colours} colours, the commonest ${Math.round(spread.commonest * 100)} %)`);
}

async function openGame(context, url) {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.pawclinic.ready, null, wait);
  return page;
}

async function drag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [{ x: from[0], y: from[1] }]);
  for (let i = 1; i <= 8; ++i) {
    const t = i / 8;
    await touch("touchMove", [{ x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t }]);
  }
  return { release: () => touch("touchEnd", []), detach: () => cdp.detach() };
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

async function main() {
  if (artifacts) mkdirSync(artifacts, { recursive: true });
  const server = await serve(web);
  const browser = await launchChromium();
  const context = await browser.newContext(phone);
  try {
    // Vibrations are recorded instead of played.
    await context.addInitScript(() => {
      window.vibrations = [];
      Object.defineProperty(Navigator.prototype, "vibrate", {
        configurable: true,
        value: (pattern) => window.vibrations.push(pattern) > 0,
      });
    });
    const url = `${server.url}?seed=7`;
    let page = await openGame(context, url);
    await page.waitForFunction(() => window.pawclinic.state.avatarChoice !== null, null, wait);
    let now = await state(page);
    check(now.avatarChoice.male !== null, "the first launch shows the avatar choice");
    check(await page.evaluate(() => window.pawclinic.storage) === "indexeddb",
      "the save is kept on IndexedDB");
    const buffer = await page.evaluate(() => [document.getElementById("canvas").width,
      document.getElementById("canvas").height]);
    check(buffer[0] > 390 * 1.5 && buffer[0] * buffer[1] <= 1.1e6 * 1.01 &&
      Math.abs(buffer[0] / buffer[1] - 390 / 844) < 0.01,
      `the canvas draws at the pixel ratio, capped (${buffer[0]} x ${buffer[1]})`);
    await frames(page, 10);
    await shoot(page, "1-avatar-choice");

    const [x, y] = now.avatarChoice.male;
    await page.touchscreen.tap(x, y);
    await page.waitForFunction(() => window.pawclinic.state.avatarChoice === null, null, wait);
    check(true, "a tap on an avatar starts the clinic");
    const vibrations = await page.evaluate(() => window.vibrations);
    check(vibrations.length === 1 && JSON.stringify(vibrations[0]) === "[10]",
      "the choice's selection tick reaches navigator.vibrate");
    await playFor(page, 3);
    await shoot(page, "2-clinic");

    const before = (await state(page)).player;
    const finger = await drag(page, [195, 620], [195, 540]);
    await playFor(page, 1.5);
    now = await state(page);
    check(now.joystick.dragging && Math.hypot(...now.joystick.direction) > 0.5,
      "a drag shows the joystick and deflects it");
    await shoot(page, "3-joystick");
    check(distance(now.player, before) > 0.5,
      `the drag walks the player (${distance(now.player, before).toFixed(2)} m)`);
    await finger.release();
    await finger.detach();
    await playFor(page, 0.5);
    const released = (await state(page)).player;
    await playFor(page, 1);
    now = await state(page);
    check(!now.joystick.dragging && distance(now.player, released) < 0.05,
      "release stops the player");

    // A page the player switches away from: the browser says so through visibilitychange.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true,
        get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await state(page)).gameTime;
    await frames(page, 30);
    now = await state(page);
    check(now.paused && now.gameTime === hiddenAt, "a hidden page stops game time");
    await page.waitForFunction(() => !window.pawclinic.flushing, null, wait);
    const kept = { wallet: now.wallet, tutorialStep: now.tutorialStep };
    await setHidden(false);
    await frames(page, 10);
    check((await state(page)).gameTime > hiddenAt, "a page shown again plays on");
    await setHidden(true);
    await page.waitForFunction(() => !window.pawclinic.flushing, null, wait);
    const saved = await state(page);

    await page.reload();
    await page.waitForFunction(() => window.pawclinic.ready, null, wait);
    await frames(page, 5);
    now = await state(page);
    check(now.avatarChoice === null && now.wallet === saved.wallet &&
      now.tutorialStep === saved.tutorialStep && saved.tutorialStep >= kept.tutorialStep,
      `a reload takes the returning player's road with the same wallet (${now.wallet}) and ` +
      `tutorial step (${now.tutorialStep})`);
    await shoot(page, "4-after-reload");

    const second = await context.newPage();
    await second.goto(url);
    await second.waitForSelector("#problem", { state: "visible", ...wait });
    const refusal = await second.textContent("#problem");
    check(/already open/.test(refusal) && !(await second.evaluate(() => window.pawclinic.ready)),
      "a second tab on the same save is refused");
    if (artifacts) await second.screenshot({ path: join(artifacts, "5-second-tab.png") });
    await second.close();

    // A damaged save: refused as on the desktop, with a button that keeps it aside and
    // starts over.
    await page.evaluate(() => {
      // The journal files go too, or the database's newest pages would come from them.
      for (const name of ["prefs.sqlite-wal", "prefs.sqlite-shm"]) {
        if (Module.FS.readdir("/save").includes(name)) Module.FS.unlink(`/save/${name}`);
      }
      Module.FS.writeFile("/save/prefs.sqlite", "this is not a database, it is a broken save".repeat(40));
      window.Module.pawclinicPage.flushSave();
    });
    await page.waitForFunction(() => !window.pawclinic.flushing, null, wait);
    await page.reload();
    await page.waitForSelector("#start-over", { state: "visible", ...wait });
    check(!(await page.evaluate(() => window.pawclinic.ready)),
      "a damaged save is refused before the game starts");
    if (artifacts) await page.screenshot({ path: join(artifacts, "6-damaged-save.png") });
    await page.click("#start-over");
    await page.waitForFunction(() => window.pawclinic.ready &&
      window.pawclinic.state.avatarChoice !== null, null, wait);
    const folder = await page.evaluate(() => Module.FS.readdir("/save"));
    check(folder.some((name) => name.startsWith("prefs.sqlite.broken-")) &&
      !page.url().includes("reset-save"),
      `"start over" begins a new game and keeps the old save aside (${folder.join(", ")})`);
    await page.waitForFunction(() => !window.pawclinic.flushing, null, wait);

    // The worker has cached the game on the first visit: it starts again without a network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.pawclinic.ready, null, wait);
    check(true, "the game starts offline after the first visit");
    await page.close();

    // A browser that gives the page no storage (some private modes): the game plays and
    // says so, once.
    const bare = await browser.newContext(phone);
    await bare.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    const unsaved = await openGame(bare, `${url}&no-worker`);
    await unsaved.waitForSelector(".notice", wait);
    const notices = await unsaved.$$eval(".notice", (all) => all.map((n) => n.textContent));
    check(notices.length === 1 && /will not be kept/.test(notices[0]) &&
      await unsaved.evaluate(() => window.pawclinic.storage) === "memory",
      "without storage the game plays and says once that progress will not be kept");
    await unsaved.close();
    await bare.close();
  } finally {
    await context.close();
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exitCode = 1;
});
