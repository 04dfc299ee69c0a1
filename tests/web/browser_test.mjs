// Plays the web build in Debian's chromium (headless, software GL), as a player would: the title,
// the map, level 1 won with real touch and mouse input, then a reload that must show the progress
// kept. Fails on any page error. Screenshots of each step go to the output folder.
//
// usage: node tests/web/browser_test.mjs SITE_DIR OUTPUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { serveSite, launchChromium, designToPage, GameLog } from './browser_support.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node tests/web/browser_test.mjs SITE_DIR OUTPUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// Design points, from the bottom-left, of what the test taps.
const TITLE_PLAY = [360, 260];
const MAP_LEVEL_1 = [472, 400];
const ENTRY_PLAY = [360, 300];
const MAP_SETTINGS = [70, 1130];
const MAP_SHOP = [664, 1130];
const SETTINGS_MUSIC = [258, 782];
// A level that is not won by then is not going to be.
const MAX_MOVES = 60;

let step = 0;
async function shot(page, name) {
  step += 1;
  const file = path.join(outDir, `${String(step).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  console.log(`  screenshot ${file}`);
}

// A drag from one design point to the next, by finger or by mouse.
async function drag(page, touch, from, to, useTouch) {
  const [x1, y1] = await designToPage(page, from);
  const [x2, y2] = await designToPage(page, to);
  if (useTouch) {
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x1, y: y1 }] });
    for (let i = 1; i <= 4; i++) {
      const x = x1 + ((x2 - x1) * i) / 4;
      const y = y1 + ((y2 - y1) * i) / 4;
      await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
    }
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.mouse.move(x1, y1);
    await page.mouse.down();
    await page.mouse.move(x2, y2, { steps: 4 });
    await page.mouse.up();
  }
}

async function tapByTouch(page, point) {
  const [x, y] = await designToPage(page, point);
  await page.touchscreen.tap(x, y);
}

async function clickByMouse(page, point) {
  const [x, y] = await designToPage(page, point);
  await page.mouse.click(x, y);
}

// As the browser tells a page that its tab was hidden (another tab, a phone switching apps).
function setTabHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (isHidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Plays the hinted move until the level is won; alternates finger and mouse.
async function winLevel(page, touch, log) {
  for (let move = 0; move < MAX_MOVES; move++) {
    const line = await log.waitFor(
      (l) => /^dialog: .*\bwin\b/.test(l) || (/^play: level 1,.*playing, dialog none.*, hint /.test(l)),
      30000, 'a hinted move or the win');
    if (line.startsWith('dialog:')) return move;
    const [, from, to] = line.match(/hint (\d+,\d+)>(\d+,\d+)/);
    const useTouch = move % 2 === 0;
    console.log(`  move ${move + 1} by ${useTouch ? 'finger' : 'mouse'}: ${from} > ${to}`);
    await drag(page, touch, from.split(',').map(Number), to.split(',').map(Number), useTouch);
    // The move's own lines come before the next hint is looked for.
    await log.waitFor((l) => l.startsWith('play: level 1,') && !l.includes(`hint ${from}>${to}`),
                      30000, 'the move to be played');
  }
  throw new Error(`level 1 was not won in ${MAX_MOVES} moves`);
}

// What the player reads when the page cannot run the game: the message in the page itself.
async function pageMessages() {
  const cases = [
    { what: 'a browser without WebGL', args: ['--disable-3d-apis'], missing: [],
      says: 'WebGL is turned off or missing' },
    { what: "the game's files failing to load", args: [], missing: ['quenzel.data'],
      says: 'quenzel.data could not be loaded (HTTP 404' },
    { what: 'the page opened as a file', args: [], missing: [], asFile: true,
      says: 'Open the game through a web server' },
  ];
  for (const { what, args, missing, asFile, says } of cases) {
    console.log(`the page's message for ${what}`);
    const server = await serveSite(siteDir, missing);
    const browser = await launchChromium(args);
    try {
      const page = await browser.newPage();
      await page.goto(asFile ? pathToFileURL(path.join(siteDir, 'index.html')).href : server.url);
      await page.locator('#message-text').filter({ hasText: says }).waitFor({ timeout: 20000 })
        .catch(async () => {
          const shown = await page.locator('#message-text').textContent();
          throw new Error(`for ${what} the page should say "${says}"; it says "${shown}"`);
        });
      await shot(page, `message-${what.replaceAll(/[^a-zA-Z]+/g, '-')}`);
    } finally {
      await browser.close();
      server.close();
    }
  }
}

async function main() {
  const server = await serveSite(siteDir);
  const browser = await launchChromium();
  const problems = [];
  try {
    const context = await browser.newContext({ viewport: { width: 480, height: 800 }, hasTouch: true });
    const page = await context.newPage();
    const log = new GameLog(page, problems);
    const touch = await context.newCDPSession(page);
    const address = `${server.url}?seed=7&no-ads&report-play`;

    console.log(`opening ${address}`);
    await page.goto(address);
    await log.waitFor((l) => l === 'screen: title', 30000, 'the title screen');
    await page.waitForFunction(() => window.quenzelFirstFrameMs !== undefined);
    await page.waitForTimeout(1000);
    await shot(page, 'title');

    console.log('tapping Play by finger');
    await tapByTouch(page, TITLE_PLAY);
    await log.waitFor((l) => l.startsWith('screen: map, top level 1'), 20000, 'the map');
    await page.waitForTimeout(1500);
    await shot(page, 'map');

    console.log('clicking level 1 by mouse');
    await clickByMouse(page, MAP_LEVEL_1);
    await log.waitFor((l) => l === 'dialog: level entry 1', 20000, "level 1's entry dialog");
    await page.waitForTimeout(800);
    await shot(page, 'level-entry');
    await tapByTouch(page, ENTRY_PLAY);
    await log.waitFor((l) => l === 'screen: level 1', 20000, 'level 1');
    await page.waitForTimeout(1000);
    await shot(page, 'level-1');

    const moves = await winLevel(page, touch, log);
    console.log(`  level 1 won in ${moves} moves`);
    await page.waitForTimeout(1500);
    await shot(page, 'won');
    // The win's save reaches the browser's storage right after the frame that made it.
    await page.waitForTimeout(1500);

    console.log('reloading the page');
    log.clear();
    await page.reload();
    await log.waitFor((l) => l === 'screen: title', 30000, 'the title screen after the reload');
    await page.waitForTimeout(800);
    await tapByTouch(page, TITLE_PLAY);
    const map = await log.waitFor((l) => l.startsWith('screen: map, top level'), 20000, 'the map after the reload');
    await page.waitForTimeout(1500);
    await shot(page, 'map-after-reload');
    if (!/top level 2\b/.test(map) || !/level 1 stars [1-3]/.test(map)) {
      throw new Error(`the reload lost level 1's win; the map says "${map}"`);
    }
    console.log(`  progress kept: ${map}`);

    console.log('the tab hidden and shown again');
    await setTabHidden(page, true);
    await log.waitFor((l) => l === 'music: map paused', 10000, 'the music paused in a hidden tab');
    await setTabHidden(page, false);
    await log.waitFor((l) => l === 'music: map playing', 10000, 'the music back with the tab');

    console.log('the settings: music off, closed with Escape');
    await clickByMouse(page, MAP_SETTINGS);
    await log.waitFor((l) => l === 'dialog: settings', 20000, 'the settings');
    // Buttons take taps once the dialog has grown in.
    await page.waitForTimeout(1000);
    await tapByTouch(page, SETTINGS_MUSIC);
    await log.waitFor((l) => l === 'music: off', 20000, 'the music switched off');
    await page.waitForTimeout(800);
    await shot(page, 'settings-music-off');
    await page.keyboard.press('Escape');
    await log.waitFor((l) => l === 'dialog: none', 20000, 'the settings closed by Escape');

    console.log('the shop');
    await clickByMouse(page, MAP_SHOP);
    await log.waitFor((l) => l.startsWith('dialog: shop'), 20000, 'the shop');
    await page.waitForTimeout(800);
    await shot(page, 'shop');
    await page.keyboard.press('Escape');
    await log.waitFor((l) => l === 'dialog: none', 20000, 'the shop closed by Escape');

    console.log("the browser's back button on the map");
    await page.goBack();
    await log.waitFor((l) => l === 'screen: title', 20000, 'the title after going back');
    await page.waitForTimeout(800);
    await shot(page, 'title-after-back');

    console.log('a second tab of the game');
    const second = await context.newPage();
    const secondProblems = [];
    const secondLog = new GameLog(second, secondProblems);
    await second.goto(server.url);
    await second.locator('#message-text').filter({ hasText: 'already open in another tab' })
      .waitFor({ timeout: 20000 });
    await shot(second, 'second-tab');
    if (secondLog.lines.some((l) => l.startsWith('screen:'))) {
      throw new Error('the second tab started the game beside the first');
    }

    console.log('the browser resetting its graphics');
    const problemsBefore = problems.length;
    await page.evaluate(() =>
      document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context')
        .loseContext());
    await page.locator('#message-text').filter({ hasText: 'reset its graphics' })
      .waitFor({ timeout: 20000 });
    await shot(page, 'graphics-reset');
    // The message is the page's own error line; it is what this step expects.
    problems.splice(problemsBefore);

    console.log("the browser's back button on the title leaves the page");
    await second.close();
    await page.close();
    const last = await context.newPage();
    const lastLog = new GameLog(last, problems);
    await last.goto(address);
    await lastLog.waitFor((l) => l === 'screen: title', 30000, 'the title in a new tab');
    await last.waitForTimeout(500);
    await last.goBack();
    await last.waitForURL('about:blank', { timeout: 10000 }).catch(() => {
      throw new Error(`the back button on the title stayed on ${last.url()}`);
    });
  } finally {
    await browser.close();
    server.close();
  }
  await pageMessages();
  if (problems.length > 0) {
    throw new Error(`the page reported ${problems.length} error(s):\n  ${problems.join('\n  ')}`);
  }
  console.log('browser test passed');
}

main().catch((error) => {
  console.error(`browser test FAILED: ${error.message}`);
  process.exit(1);
});
