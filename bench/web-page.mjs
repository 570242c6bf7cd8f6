// The playable page's figures in headless Chromium (its software renderer): milliseconds
// from navigation to the first drawn frame on localhost, and frames per second of the clinic
// at 390 x 844 CSS pixels with devicePixelRatio 1 and 2. Prints one "name value" per line.
//   node bench/web-page.mjs WEB_BIN_DIR
import { launchChromium, serve } from "../tests/web/page-tools.mjs";

const web = process.argv[2];
const wait = { timeout: 60000 };
const measureSeconds = 5;

async function measure(browser, url, ratio) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
    deviceScaleFactor: ratio, isMobile: true, hasTouch: true, serviceWorkers: "block" });
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.pawclinic.ready &&
      window.pawclinic.state.avatarChoice !== null, null, wait);
    const firstFrame = await page.evaluate(() => window.pawclinic.firstFrameMs);
    const [x, y] = (await page.evaluate(() => window.pawclinic.state)).avatarChoice.male;
    await page.touchscreen.tap(x, y);
    await page.waitForFunction(() => window.pawclinic.state.avatarChoice === null, null, wait);
    // Past the opening camera move, then a steady stretch of play.
    await page.waitForTimeout(1000);
    const count = () => page.evaluate(() => [window.pawclinic.framesDrawn, performance.now()]);
    const [frames0, time0] = await count();
    await page.waitForTimeout(measureSeconds * 1000);
    const [frames1, time1] = await count();
    return { firstFrame, fps: ((frames1 - frames0) * 1000) / (time1 - time0) };
  } finally {
    await page.close();
    await context.close();
  }
}

const server = await serve(web);
const browser = await launchChromium();
try {
  const one = await measure(browser, `${server.url}?seed=1`, 1);
  const two = await measure(browser, `${server.url}?seed=1`, 2);
  console.log(`first-frame-ms ${one.firstFrame.toFixed(0)}`);
  console.log(`fps-ratio-1 ${one.fps.toFixed(1)}`);
  console.log(`fps-ratio-2 ${two.fps.toFixed(1)}`);
} finally {
  await browser.close();
  server.stop();
}
