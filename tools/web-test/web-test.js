#!/usr/bin/env node
// Plays the web build in Debian's Chromium (headless) through Playwright:
//
//   node tools/web-test/web-test.js [--site DIR] [--shots DIR]
//
// --site DIR   the folder to serve (default build/web, made by tools/web-build.sh)
// --shots DIR  where the screenshots go (default build/web-test-shots)
//
// It serves the folder with python3's http.server on 127.0.0.1 and checks, on a desktop-sized
// window with a mouse and on a phone held sideways (touch screen, a phone's user agent):
//   - the page loads, the game starts and keeps drawing frames;
//   - the first screen is a picture, not a blank canvas;
//   - a double click / double tap on the 网际蜗牛 icon opens the browser window, where the
//     wallpaper was;
//   - on the phone, a tap on the chat window brings it back in front of the browser;
//   - the level reached and the volume survive a page reload (localStorage);
//   - the tray's volume pop-up works by touch.
//   - on the phone, a two-finger pinch zooms the view until the chat's text is readable (at
//     least 12 CSS px), and a tap on a reply of the zoomed chat sends it.
// Every failure says what was expected, what was seen, and which screenshot shows it.

'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { decodePng, regionStats, changedFraction } = require('./png');

const root = path.resolve(__dirname, '..', '..');
const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_ARGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The game's view is 1920 x 1080 world units (origin bottom-left), letterboxed into the page.
const DESIGN = { width: 1920, height: 1080 };
// World points and rectangles of the start screen (the desktop's icon column, the chat window
// as it opens, the browser window as it opens in front of it).
const BROWSER_ICON = { x: 65, y: 887 };
const CHAT_FRIEND_LIST = { x: 240, y: 520 };
// Wallpaper until the browser opens; then its title bar, menu and address line.
const BROWSER_TOP = { x0: 1100, y0: 860, x1: 1500, y1: 925 };
// Where the chat window and the browser overlap: the browser's page while the browser is in
// front, the chat's messages once the chat is.
const OVERLAP = { x0: 620, y0: 520, x1: 960, y1: 800 };

class Failure extends Error {}

function parseArgs(argv) {
  const out = { site: path.join(root, 'build', 'web'), shots: path.join(root, 'build', 'web-test-shots') };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    if ((flag === '--site' || flag === '--shots') && i + 1 < argv.length) out[flag.slice(2)] = path.resolve(argv[++i]);
    else throw new Failure(`unknown flag '${flag}' (flags: --site DIR, --shots DIR)`);
  }
  return out;
}

// python3 -m http.server on a free port; resolves to { url, stop }.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => reject(new Failure(`http.server did not start within 10 s: ${seen}`)), 10000);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
      }
    });
    server.stderr.on('data', () => {}); // one line per request
    server.on('exit', (code) => { clearTimeout(timer); reject(new Failure(`http.server exited (${code}): ${seen}`)); });
  });
}

// The letterboxed game view inside a page of `viewport` CSS pixels: world point -> page point.
function viewMapping(viewport) {
  const aspect = DESIGN.width / DESIGN.height;
  let w = viewport.width, h = viewport.width / aspect, x0 = 0, y0 = (viewport.height - h) / 2;
  if (viewport.width / viewport.height > aspect) {
    h = viewport.height; w = h * aspect; x0 = (viewport.width - w) / 2; y0 = 0;
  }
  const toPage = (p) => ({ x: x0 + p.x * w / DESIGN.width, y: y0 + (DESIGN.height - p.y) * h / DESIGN.height });
  // A world rectangle in screenshot pixels (`scale` screenshot pixels per CSS pixel).
  const toShot = (r, scale) => {
    const a = toPage({ x: r.x0, y: r.y1 }), b = toPage({ x: r.x1, y: r.y0 });
    return { x0: Math.round(a.x * scale), y0: Math.round(a.y * scale), x1: Math.round(b.x * scale), y1: Math.round(b.y * scale) };
  };
  return { toPage, toShot };
}

class Session {
  constructor(name, page, shots, viewport) {
    this.name = name;
    this.page = page;
    this.shots = shots;
    this.viewport = viewport;
    this.map = viewMapping(viewport);
    this.log = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      if (/GL Driver Message/.test(text)) return; // SwiftShader's notes about read-backs
      this.log.push(`${m.type()}: ${text}`);
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async start(url) {
    const t0 = Date.now();
    await this.page.goto(url);
    try {
      await this.page.waitForFunction(() => document.body.dataset.state !== 'loading', null, { timeout: 60000 });
    } catch (e) {
      throw new Failure(`${this.name}: the page was still loading after 60 s`);
    }
    const state = await this.page.evaluate(() => document.body.dataset.state);
    if (state !== 'running') {
      const text = await this.page.evaluate(() => document.getElementById('status').textContent);
      throw new Failure(`${this.name}: the game did not start (page state '${state}'): ${text}`);
    }
    this.startMs = Date.now() - t0;
    // A few seconds of frames: the chat window opens and its first messages arrive.
    const frames0 = await this.frames();
    await this.page.waitForTimeout(2500);
    const frames1 = await this.frames();
    if (!(frames1 > frames0 + 2))
      throw new Failure(`${this.name}: the game stopped drawing: ${frames0} frames, then ${frames1} after 2.5 s`);
    this.fps = (frames1 - frames0) / 2.5;
  }

  frames() { return this.page.evaluate(() => window.Module && Module.laoyejiFrames || 0); }

  async shot(label) {
    const file = path.join(this.shots, `${this.name}-${label}.png`);
    const png = await this.page.screenshot({ path: file });
    return { file, image: decodePng(png), scale: 0 };
  }

  scaleOf(shot) { return shot.image.width / this.viewport.width; }

  // Fraction of the world rectangle `rect` that differs between two screenshots.
  changed(a, b, rect) { return changedFraction(a.image, b.image, this.map.toShot(rect, this.scaleOf(a))); }

  checkNoErrors() {
    if (this.errors.length)
      throw new Failure(`${this.name}: the page threw: ${this.errors.join('; ')}`);
  }
}

function checkNotBlank(s, shot) {
  const st = regionStats(shot.image, { x0: 0, y0: 0, x1: shot.image.width, y1: shot.image.height });
  // A drawn desktop has a wallpaper, windows, icons and text: many colours, and most pixels
  // away from the commonest one. A blank canvas is one colour.
  if (st.colours < 200 || st.nonDominant < 0.2)
    throw new Failure(`${s.name}: the first screen looks blank: ${st.colours} colours, ` +
      `${(100 * st.nonDominant).toFixed(1)}% of the pixels differ from the commonest colour ` +
      `(want at least 200 and 20%); see ${shot.file}`);
  return st;
}

async function doubleTap(page, p) {
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(120);
  await page.touchscreen.tap(p.x, p.y);
}

// Screenshots until at least `minimum` of the world rectangle `rect` differs from `before`
// (slow machines draw few frames a second), at most 10 s; resolves to { shot, fraction }.
async function waitForChange(s, before, label, rect, minimum, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    await s.page.waitForTimeout(500);
    const after = await s.shot(label);
    const fraction = s.changed(before, after, rect);
    if (fraction >= minimum) return { shot: after, fraction };
    if (Date.now() > deadline)
      throw new Failure(`${s.name}: ${what}: after 10 s only ${(100 * fraction).toFixed(1)}% of the pixels ` +
        `of world rect (${rect.x0},${rect.y0})-(${rect.x1},${rect.y1}) had changed (want at least ` +
        `${100 * minimum}%); compare ${before.file} and ${after.file}`);
  }
}

async function desktopRun(browser, url, shots, report) {
  const viewport = { width: 1280, height: 720 };
  const context = await browser.newContext({ viewport });
  const s = new Session('desktop', await context.newPage(), shots, viewport);
  await s.start(url);
  const first = await s.shot('1-start');
  const st = checkNotBlank(s, first);
  const icon = s.map.toPage(BROWSER_ICON);
  await s.page.mouse.dblclick(icon.x, icon.y);
  const opened = await waitForChange(s, first, '2-browser-opened', BROWSER_TOP, 0.3,
    'a double click on the 网际蜗牛 icon did not open the browser');
  const f = opened.fraction;
  s.checkNoErrors();
  report.push(`desktop 1280x720: started in ${s.startMs} ms, ${s.fps.toFixed(0)} frames/s, ` +
    `${st.colours} colours on the first screen; double click opened the browser (${(100 * f).toFixed(0)}% changed)`);
  await context.close();
}

async function phoneRun(browser, devices, url, shots, report) {
  const phone = devices['Pixel 7'];
  // Held sideways, as the game is played.
  const viewport = { width: phone.viewport.height, height: phone.viewport.width };
  const context = await browser.newContext({ ...phone, viewport, screen: { width: phone.screen.height, height: phone.screen.width } });
  const s = new Session('phone', await context.newPage(), shots, viewport);
  await s.start(url);
  const ua = await s.page.evaluate(() => navigator.userAgent);
  if (!/Android/.test(ua)) throw new Failure(`phone: the page's user agent is not a phone's: ${ua}`);
  if (!s.log.some((l) => /WebPlatform: .*touch screen/.test(l)))
    throw new Failure(`phone: the game did not see a touch screen; its log: ${s.log.join(' | ')}`);
  const first = await s.shot('1-start');
  checkNotBlank(s, first);

  await doubleTap(s.page, s.map.toPage(BROWSER_ICON));
  const opened = await waitForChange(s, first, '2-browser-opened', BROWSER_TOP, 0.3,
    'a double tap on the 网际蜗牛 icon did not open the browser');
  const f1 = opened.fraction;
  // Let the window finish appearing before it is compared with what comes next.
  await s.page.waitForTimeout(500);
  const settled = await s.shot('2-browser-opened');

  const chat = s.map.toPage(CHAT_FRIEND_LIST);
  await s.page.touchscreen.tap(chat.x, chat.y);
  const front = await waitForChange(s, settled, '3-chat-in-front', OVERLAP, 0.15,
    'a tap on the chat window did not bring it in front of the browser');
  const f2 = front.fraction;
  s.checkNoErrors();
  report.push(`phone ${viewport.width}x${viewport.height} (touch, ${phone.deviceScaleFactor}x): started in ${s.startMs} ms, ` +
    `${s.fps.toFixed(0)} frames/s; double tap opened the browser (${(100 * f1).toFixed(0)}% changed), ` +
    `tap brought the chat in front (${(100 * f2).toFixed(0)}% changed)`);
  await context.close();
}

// The zoom view on the phone: world point -> page point through the letterbox and the game's
// view ([zoom, centre x, centre y], the centre in fractions of the screen from the bottom-left).
function zoomedToPage(viewport, view, p) {
  const aspect = DESIGN.width / DESIGN.height;
  let w = viewport.width, h = viewport.width / aspect, x0 = 0, y0 = (viewport.height - h) / 2;
  if (viewport.width / viewport.height > aspect) {
    h = viewport.height; w = h * aspect; x0 = (viewport.width - w) / 2; y0 = 0;
  }
  const [zoom, cx, cy] = view;
  return {
    x: x0 + w / 2 + (p.x / DESIGN.width - cx) * w * zoom,
    y: y0 + h / 2 - (p.y / DESIGN.height - cy) * h * zoom,
  };
}

// Heights in screenshot pixels of the text lines in a rectangle of a screenshot: runs of rows
// that hold at least `minDark` dark pixels (a bubble's rim adds one or two to a row, a line of
// characters many).
function textLineHeights(img, r, minDark = 6) {
  const heights = [];
  let run = 0;
  for (let y = Math.max(0, r.y0); y < Math.min(img.height, r.y1); y++) {
    let dark = 0;
    for (let x = Math.max(0, r.x0); x < Math.min(img.width, r.x1); x++) {
      const o = (y * img.width + x) * 4;
      if (0.3 * img.rgba[o] + 0.59 * img.rgba[o + 1] + 0.11 * img.rgba[o + 2] < 90) dark++;
    }
    if (dark >= minDark) run++;
    else if (run) { heights.push(run); run = 0; }
  }
  if (run) heights.push(run);
  return heights;
}

// The chat's conversation and the first reply button as the chat window opens (world units).
const CHAT_CONVERSATION = { x0: 400, y0: 445, x1: 1015, y1: 830 };
const CHAT_FIRST_REPLY = { x: 700, y: 404 };

// On the phone: two fingers (touch points sent through the DevTools protocol) spread over the
// chat zoom the view; the chat's text is then at least 12 CSS pixels high in the screenshot, and
// a tap on the zoomed reply sends it.
async function phoneZoomRun(browser, devices, url, shots, report) {
  const phone = devices['Pixel 7'];
  const viewport = { width: phone.viewport.height, height: phone.viewport.width };
  const context = await browser.newContext({ ...phone, viewport, screen: { width: phone.screen.height, height: phone.screen.width } });
  const s = new Session('phone-zoom', await context.newPage(), shots, viewport);
  await s.start(url);
  const view = () => s.page.evaluate(() => (window.Module && Module.laoyejiView) || [1, 0.5, 0.5]);
  const whole = await s.shot('1-whole');
  const before = await view();
  if (before[0] !== 1) throw new Failure(`phone-zoom: the view starts zoomed (${before.join(', ')}); see ${whole.file}`);

  // The replies are offered a few seconds after the start.
  await s.page.waitForTimeout(6000);
  const cdp = await context.newCDPSession(s.page);
  const mid = s.map.toPage({ x: (CHAT_CONVERSATION.x0 + CHAT_CONVERSATION.x1) / 2, y: (CHAT_CONVERSATION.y0 + CHAT_CONVERSATION.y1) / 2 });
  const points = (spread) => [{ x: mid.x - spread, y: mid.y, id: 1 }, { x: mid.x + spread, y: mid.y, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(30) });
  for (let i = 1; i <= 10; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(30 + 15 * i) });
    await s.page.waitForTimeout(40);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await s.page.waitForTimeout(300);
  const pinched = await view();
  if (!(pinched[0] > 2))
    throw new Failure(`phone-zoom: two fingers spread from 60 to 360 CSS px did not zoom the view past 2x ` +
      `(it is ${pinched.map((v) => v.toFixed(3)).join(', ')})`);

  // Where the zoomed conversation is on the page: its text lines, measured in the screenshot.
  const zoomed = await s.shot('2-pinched');
  const scale = s.scaleOf(zoomed);
  const a = zoomedToPage(viewport, pinched, { x: CHAT_CONVERSATION.x0 + 70, y: CHAT_CONVERSATION.y1 });
  const b = zoomedToPage(viewport, pinched, { x: CHAT_CONVERSATION.x1 - 40, y: CHAT_CONVERSATION.y0 });
  const rect = { x0: Math.round(Math.max(a.x, 0) * scale), y0: Math.round(Math.max(a.y, 0) * scale),
    x1: Math.round(Math.min(b.x, viewport.width) * scale), y1: Math.round(Math.min(b.y, viewport.height) * scale) };
  const lines = textLineHeights(zoomed.image, rect).filter((h) => h >= 3 * scale).sort((x, y) => x - y);
  if (!lines.length)
    throw new Failure(`phone-zoom: no text lines in the zoomed conversation (screenshot rect ${JSON.stringify(rect)}); see ${zoomed.file}`);
  const tallest = lines[lines.length - 1] / scale;
  if (!(tallest >= 12))
    throw new Failure(`phone-zoom: the zoomed chat's text lines are ${lines.map((h) => (h / scale).toFixed(1)).join(', ')} ` +
      `CSS px high (want one of at least 12); see ${zoomed.file}`);

  // A tap on the first reply where the zoomed view shows it sends it: the conversation changes.
  const settled = await view();
  const reply = zoomedToPage(viewport, settled, CHAT_FIRST_REPLY);
  if (reply.x < 0 || reply.x > viewport.width || reply.y < 0 || reply.y > viewport.height)
    throw new Failure(`phone-zoom: the first reply is outside the zoomed view (page ${reply.x.toFixed(0)}, ${reply.y.toFixed(0)}); see ${zoomed.file}`);
  const beforeTap = await s.shot('3-before-reply');
  await s.page.touchscreen.tap(reply.x, reply.y);
  const convRect = { x0: Math.round(Math.max(0, a.x) * scale), y0: Math.round(Math.max(0, a.y) * scale),
    x1: Math.round(Math.min(viewport.width, b.x) * scale), y1: Math.round(Math.min(viewport.height, b.y) * scale) };
  const deadline = Date.now() + 10000;
  let fraction = 0, after;
  for (;;) {
    await s.page.waitForTimeout(500);
    after = await s.shot('4-reply-sent');
    fraction = changedFraction(beforeTap.image, after.image, convRect);
    if (fraction >= 0.05) break;
    if (Date.now() > deadline)
      throw new Failure(`phone-zoom: a tap on the zoomed reply changed only ${(100 * fraction).toFixed(1)}% of the ` +
        `conversation in 10 s; compare ${beforeTap.file} and ${after.file}`);
  }
  s.checkNoErrors();
  report.push(`phone zoom: a two-finger pinch zoomed to ${pinched[0].toFixed(2)}x; the chat's text lines measure ` +
    `up to ${tallest.toFixed(1)} CSS px; a tap on the zoomed reply sent it (${(100 * fraction).toFixed(0)}% of the conversation changed)`);
  await context.close();
}

// The speaker in the tray and the volume pop-up it opens (world points).
const SPEAKER = { x: 1805, y: 24 };
const VOLUME_SLIDER = { x0: 1663, x1: 1827, y: 135 };
const VOLUME_MUTE = { x: 1745, y: 87 };
const PROGRESS_KEY = 'laoyeji.progress';

function sliderAt(t) { return { x: VOLUME_SLIDER.x0 + (VOLUME_SLIDER.x1 - VOLUME_SLIDER.x0) * t, y: VOLUME_SLIDER.y }; }

async function storedProgress(s) {
  const text = await s.page.evaluate((k) => window.localStorage.getItem(k), PROGRESS_KEY);
  try {
    return text === null ? null : JSON.parse(text);
  } catch (e) {
    throw new Failure(`${s.name}: localStorage['${PROGRESS_KEY}'] is not JSON: ${text}`);
  }
}

// Waits (at most 5 s) until the stored progress passes `test`; resolves to it.
async function waitForProgress(s, test, what) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const p = await storedProgress(s);
    if (p && test(p)) return p;
    if (Date.now() > deadline)
      throw new Failure(`${s.name}: ${what}: localStorage['${PROGRESS_KEY}'] is ${JSON.stringify(p)}`);
    await s.page.waitForTimeout(200);
  }
}

// A returning player: the level reached (with ?level=3, which counts as reaching it) and the
// volume set in the pop-up by mouse are still there after the page is loaded again.
async function progressReloadRun(browser, url, shots, report) {
  const viewport = { width: 1280, height: 720 };
  const context = await browser.newContext({ viewport });
  const s = new Session('progress', await context.newPage(), shots, viewport);
  await s.start(`${url}?level=3`);
  await waitForProgress(s, (p) => p.furthestLevel === 3, '?level=3 was not remembered as reached');
  const speaker = s.map.toPage(SPEAKER);
  await s.page.mouse.click(speaker.x, speaker.y);
  await s.page.waitForTimeout(500);
  const quarter = s.map.toPage(sliderAt(0.25));
  await s.page.mouse.click(quarter.x, quarter.y);
  await s.shot('1-volume-set');
  await waitForProgress(s, (p) => p.volume === 25, 'a click at a quarter of the volume slider did not set 25');

  await s.start(url);  // the same page again, without a level
  const level = await s.page.evaluate(() => Module.laoyejiLevel);
  const kept = await storedProgress(s);
  await s.shot('2-reloaded');
  if (level !== 3) throw new Failure(`progress: after the reload the game started at level ${level}, not at level 3`);
  if (!kept || kept.volume !== 25) throw new Failure(`progress: after the reload the volume is ${JSON.stringify(kept)}, not 25`);
  s.checkNoErrors();
  report.push(`progress: level 3 and volume 25 survived a page reload`);
  await context.close();
}

// The volume pop-up by finger: a tap on the speaker opens it, a tap on the slider sets the
// volume, a tap on 静音 mutes.
async function volumeTouchRun(browser, devices, url, shots, report) {
  const phone = devices['Pixel 7'];
  const viewport = { width: phone.viewport.height, height: phone.viewport.width };
  const context = await browser.newContext({ ...phone, viewport, screen: { width: phone.screen.height, height: phone.screen.width } });
  const s = new Session('volume-touch', await context.newPage(), shots, viewport);
  await s.start(url);
  const speaker = s.map.toPage(SPEAKER);
  await s.page.touchscreen.tap(speaker.x, speaker.y);
  await s.page.waitForTimeout(500);
  const at = s.map.toPage(sliderAt(0.7));
  await s.page.touchscreen.tap(at.x, at.y);
  await s.page.waitForTimeout(300);
  const set = await waitForProgress(s, (p) => Math.abs(p.volume - 70) <= 2, 'a tap at 70% of the volume slider did not set about 70');
  const mute = s.map.toPage(VOLUME_MUTE);
  await s.page.touchscreen.tap(mute.x, mute.y);
  await s.shot('1-muted');
  await waitForProgress(s, (p) => p.muted === true, 'a tap on 静音 did not mute');
  s.checkNoErrors();
  report.push(`volume by touch: the slider set ${set.volume}, 静音 muted`);
  await context.close();
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  for (const f of ['index.html', 'laoyeji.js', 'laoyeji.wasm', 'laoyeji.data', 'laoyeji-data.js'])
    if (!fs.existsSync(path.join(args.site, f)))
      throw new Failure(`${path.join(args.site, f)} is missing: build the page with bash tools/web-build.sh`);
  if (!fs.existsSync(CHROMIUM)) throw new Failure(`${CHROMIUM} is missing: apt-get install chromium (tools/deps.sh does)`);
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch (e) {
    throw new Failure(`playwright-core is not installed: run npm ci in ${__dirname}`);
  }
  fs.mkdirSync(args.shots, { recursive: true });

  const server = await serve(args.site);
  const browser = await playwright.chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
  const report = [];
  try {
    await desktopRun(browser, server.url, args.shots, report);
    await phoneRun(browser, playwright.devices, server.url, args.shots, report);
    await progressReloadRun(browser, server.url, args.shots, report);
    await volumeTouchRun(browser, playwright.devices, server.url, args.shots, report);
    await phoneZoomRun(browser, playwright.devices, server.url, args.shots, report);
  } finally {
    await browser.close();
    server.stop();
  }
  for (const line of report) console.log(`web test: ${line}`);
  console.log(`web test: screenshots in ${args.shots}`);
  console.log(`${report.length} passed, 0 failed`);
}

main().catch((e) => {
  console.error(`web test FAILED: ${e instanceof Failure ? e.message : e.stack || e}`);
  process.exit(1);
});
