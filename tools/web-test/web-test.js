#!/usr/bin/env node
// Plays the web build in Debian's Chromium (headless) through Playwright:
//
//   node tools/web-test/web-test.js [--site DIR | --zip FILE] [--shots DIR]
//
// --site DIR   the folder to serve (default build/web, made by tools/web-build.sh)
// --zip FILE   the web package to unpack and serve instead (tools/web-build.sh makes it)
// --shots DIR  where the screenshots go (default build/web-test-shots)
//
// The page is copied (or unpacked) into a temporary folder and served from a folder below the
// host's root, as a static host would, with python3's http.server on 127.0.0.1; no file of
// the page may be asked for by an absolute URL. It checks, on a desktop-sized
// window with a mouse and on a phone held sideways (touch screen, a phone's user agent):
//   - the page loads, the game starts and keeps drawing frames;
//   - the first screen is a picture, not a blank canvas, its pictures placed where the build's
//     atlas layout (assets/atlas-pack.json) put them, none packed when the page starts;
//   - a double click / double tap on the 网际蜗牛 icon opens the browser window, where the
//     wallpaper was;
//   - on the phone, a tap on the chat window brings it back in front of the browser;
//   - the data package holds no SVG sources and no picture the game never reads; it prints the
//     whole download gzipped, and each window's first frame (from opening the page) and frames
//     per second;
//   - the level reached and the volume survive a page reload (localStorage);
//   - the tray's volume pop-up works by touch.
//   - on the phone, a two-finger pinch zooms the view until the chat's text is readable (at
//     least 12 CSS px), and a tap on a reply of the zoomed chat sends it.
//   - on the phone, level 1 plays start to end by finger at the readable scale, every tap on
//     what the zoomed view shows (phone-level.js);
//   - on the phone, by finger: a long press on an icon opens the icon menu, its 属性 the
//     property dialog, taps on the dialog's check box and drop-down change its settings, a
//     finger drags the chat window by its title bar, and in the final fight a dragged finger
//     leads the player's icon;
//   - the service worker keeps the page: a reload with the network cut starts the game, and a
//     new version of the page replaces the old cache.
// Every failure says what was expected, what was seen, and which screenshot shows it.

'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { decodePng, regionStats, changedFraction } = require('./png');
const { phoneLevelRun } = require('./phone-level');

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
  const out = { site: path.join(root, 'build', 'web'), zip: '', shots: path.join(root, 'build', 'web-test-shots') };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    if ((flag === '--site' || flag === '--shots' || flag === '--zip') && i + 1 < argv.length) out[flag.slice(2)] = path.resolve(argv[++i]);
    else throw new Failure(`unknown flag '${flag}' (flags: --site DIR, --zip FILE, --shots DIR)`);
  }
  return out;
}

// python3 -m http.server on a free port (or on `port`); resolves to { url, port, stop }.
function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => reject(new Failure(`http.server did not start within 10 s: ${seen}`)), 10000);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({
          url: `http://127.0.0.1:${m[1]}/`, port: +m[1],
          stop: () => new Promise((done) => {
            server.removeAllListeners('exit');
            if (server.exitCode !== null || server.signalCode !== null) return done();
            server.on('exit', done);
            server.kill();
          }),
        });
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
    await this.running(t0);
  }

  // After a page load: the game starts and keeps drawing.
  async running(t0 = Date.now()) {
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
    // The game's own account of its start-up stages, as it logs it.
    const line = this.log.find((l) => /first frame presented/.test(l));
    this.stages = line ? line.replace(/^.*first frame presented /, '') : '';
    // A few seconds of frames: the chat window opens and its first messages arrive.
    const frames0 = await this.frames();
    await this.page.waitForTimeout(2500);
    const frames1 = await this.frames();
    if (!(frames1 > frames0 + 2))
      throw new Failure(`${this.name}: the game stopped drawing: ${frames0} frames, then ${frames1} after 2.5 s`);
    this.fps = (frames1 - frames0) / 2.5;
    this.checkAtlasPack();
  }

  frames() { return this.page.evaluate(() => window.Module && Module.laoyejiFrames || 0); }

  // The first screen's pictures go where the build's atlas layout (assets/atlas-pack.json) put
  // them; none is packed when the page starts.
  checkAtlasPack() {
    const line = this.log.find((l) => /atlas: \d+ pictures placed from the build's layout/.test(l));
    const m = line && line.match(/atlas: (\d+) pictures placed from the build's layout, (\d+) packed at run time/);
    if (!m || +m[1] === 0 || +m[2] > 0)
      throw new Failure(`${this.name}: the first screen's pictures were not all placed from the build's atlas ` +
        `layout (want some placed from it and none packed at run time); the game's log: ${this.log.join(' | ')}`);
    this.atlas = `${m[1]} pictures placed from the build's atlas layout, ${m[2]} packed at run time`;
  }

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

// The web app manifest: a name, icons that are there, landscape, full screen, and only
// addresses relative to the page.
function checkManifest(site) {
  const file = path.join(site, 'manifest.webmanifest');
  let m;
  try {
    m = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (e) {
    throw new Failure(`${file}: not JSON: ${e.message}`);
  }
  const problems = [];
  if (!m.name) problems.push('no name');
  if (m.display !== 'fullscreen') problems.push(`display is '${m.display}', not 'fullscreen'`);
  if (m.orientation !== 'landscape') problems.push(`orientation is '${m.orientation}', not 'landscape'`);
  if (!Array.isArray(m.icons) || !m.icons.some((i) => i.sizes === '512x512')) problems.push('no 512x512 icon');
  for (const [i, icon] of (m.icons || []).entries())
    if (!fs.existsSync(path.join(site, icon.src || ''))) problems.push(`icons[${i}]: no file ${icon.src}`);
  for (const key of ['start_url', 'scope', ...(m.icons || []).map((_, i) => `icons[${i}]`)]) {
    const v = key.startsWith('icons') ? m.icons[+key.slice(6, -1)].src : m[key];
    if (typeof v === 'string' && /^(\/|[a-z]+:)/i.test(v)) problems.push(`${key} is the absolute address '${v}'`);
  }
  if (problems.length) throw new Failure(`${file}: ${problems.join('; ')}`);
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
  if (s.stages) report.push(`desktop 1280x720: first frame presented ${s.stages}; ${s.atlas}`);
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

// The download: every file the page fetches, gzipped as a server would send it, and no file in
// the data package that the game never reads (the SVG sources of its pictures).
function packageRun(site, report) {
  const zlib = require('zlib');
  const listing = fs.readFileSync(path.join(site, 'laoyeji-data.js'), 'utf8');
  const files = [...listing.matchAll(/"filename":\s*"([^"]+)"/g)].map((m) => m[1]);
  if (files.length === 0) throw new Failure(`${path.join(site, 'laoyeji-data.js')} lists no files`);
  const unread = files.filter((f) => /\.svg$/i.test(f));
  if (unread.length > 0)
    throw new Failure(`laoyeji.data holds ${unread.length} SVG sources the game never reads, e.g. ${unread[0]}`);
  // Nor the samples that show the formats of the chat script and of a warning catalogue.
  const samples = files.filter((f) => /\/content\/(chat\/sample|assistant\/warnings)\.json$/.test(f));
  if (samples.length > 0)
    throw new Failure(`laoyeji.data holds format samples the game never reads: ${samples.join(', ')}`);
  // Every picture in it is one the game reads: named by a content file of the package (as
  // "art/NAME.svg", which the build made into NAME.png or .jpg), or one of the pointer's.
  const data = fs.readFileSync(path.join(site, 'laoyeji.data'));
  const named = new Set();
  for (const m of listing.matchAll(/"filename":\s*"(\/content\/[^"]+\.json)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g))
    for (const n of data.subarray(+m[2], +m[3]).toString('utf8').matchAll(/"art\/([^"]+)\.svg"/g)) named.add(n[1]);
  const unnamed = files.filter((f) => /^\/assets\/art\//.test(f) && !/^\/assets\/art\/cursors\//.test(f) &&
    !named.has(f.replace(/^\/assets\/art\/(.*)\.(png|jpg)$/, '$1')));
  if (named.size === 0 || unnamed.length > 0)
    throw new Failure(`laoyeji.data holds ${unnamed.length} pictures no content file of it names (of ${named.size} named), e.g. ${unnamed[0]}`);
  const sizes = ['index.html', 'laoyeji.js', 'laoyeji.wasm', 'laoyeji.data', 'laoyeji-data.js'].map((f) =>
    [f, zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length]);
  const total = sizes.reduce((sum, [, n]) => sum + n, 0);
  report.push(`download ${total} bytes gzipped, ${(total / 1e6).toFixed(3)} MB (` +
    sizes.map(([f, n]) => `${f} ${(n / 1000).toFixed(0)} kB`).join(', ') + `), ${files.length} files in the data package`);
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

// A finger through the DevTools protocol: Playwright's touch screen only taps, and a long press
// or a drag needs the finger to stay down and move.
class Finger {
  constructor(s) { this.s = s; this.cdp = null; }
  async send(type, p) {
    if (!this.cdp) this.cdp = await this.s.page.context().newCDPSession(this.s.page);
    await this.cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [] });
  }
  down(p) { return this.send('touchStart', p); }
  move(p) { return this.send('touchMove', p); }
  up() { return this.send('touchEnd', null); }
  // `n` quick taps, as a player's finger makes them. Each event sent through the DevTools
  // protocol (or Playwright's tap) waits for a frame, and slow frames would stretch the taps
  // past the game's time window, so these touch events are raised on the canvas by the page.
  taps(p, n) {
    return this.s.page.evaluate(({ x, y, n }) => new Promise((done) => {
      const canvas = document.getElementById('canvas');
      const send = (type, id) => {
        const t = new Touch({ identifier: id, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y });
        const down = type === 'touchstart' ? [t] : [];
        canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: down, targetTouches: down, changedTouches: [t] }));
      };
      let i = 0;
      const next = () => {
        if (i === n) return done();
        send('touchstart', 100 + i);
        setTimeout(() => { send('touchend', 100 + i); i++; setTimeout(next, 50); }, 30);
      };
      next();
    }), { x: p.x, y: p.y, n });
  }
  async longPress(p, ms) {
    await this.down(p);
    await this.s.page.waitForTimeout(ms);
    await this.up();
  }
  // From `from` to `to` (page points) in `steps` moves, holding still at the end for `holdMs`.
  async drag(from, to, steps, holdMs) {
    await this.down(from);
    for (let i = 1; i <= steps; i++) {
      await this.move({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
      await this.s.page.waitForTimeout(40);
    }
    await this.s.page.waitForTimeout(holdMs);
    await this.up();
  }
}

// A world point `d` away from the world point `p`.
const offset = (p, dx, dy) => ({ x: p.x + dx, y: p.y + dy });
// The world rectangle `x0..x1, y0..y1` relative to the world point `p`.
const around = (p, x0, y0, x1, y1) => ({ x0: p.x + x0, y0: p.y + y0, x1: p.x + x1, y1: p.y + y1 });

async function tap(s, world) {
  const p = s.map.toPage(world);
  await s.page.touchscreen.tap(p.x, p.y);
}

async function phoneContext(browser, devices) {
  const phone = devices['Pixel 7'];
  const viewport = { width: phone.viewport.height, height: phone.viewport.width };
  const context = await browser.newContext({ ...phone, viewport, screen: { width: phone.screen.height, height: phone.screen.width } });
  return { context, viewport };
}

// The desktop by finger on the phone: the icon menu, the property dialog and its settings,
// the chat window dragged by its title bar. Where the menu and the dialog open is where the
// finger was; the offsets below are world units from there.
async function phoneGesturesRun(browser, devices, url, shots, report) {
  const { context, viewport } = await phoneContext(browser, devices);
  const s = new Session('touch', await context.newPage(), shots, viewport);
  const finger = new Finger(s);
  await s.start(url);
  const icon = BROWSER_ICON;
  const results = [];
  const step = async (label, rect, minimum, what, act) => {
    const before = await s.shot(`${label}-before`);
    // A screenshot stalls the page; the long frame after it would eat the taps' time window.
    await s.page.waitForTimeout(300);
    await act();
    const after = await waitForChange(s, before, label, rect, minimum, what);
    results.push(`${what.replace(/ did not .*/, '')} (${(100 * after.fraction).toFixed(0)}%)`);
    await s.page.waitForTimeout(400); // the change finishes before the next step's picture
    return before;
  };

  await step('1-long-press', around(icon, 10, -70, 140, -8), 0.3,
    'a long press on the 网际蜗牛 icon did not open the icon menu',
    () => finger.longPress(s.map.toPage(icon), 1200));
  // The menu's 属性 opens the property dialog where the finger is.
  const at = offset(icon, 46, -55);
  await step('2-property-dialog', around(at, 20, -580, 480, -40), 0.3,
    'a tap on the icon menu\'s 属性 did not open the property dialog', () => tap(s, at));
  await step('3-check-box', around(at, 36, -178, 51, -164), 0.15,
    'a tap on the dialog\'s first check box did not tick it', () => tap(s, offset(at, 43, -171)));
  await step('4-drop-down-open', around(at, 80, -440, 320, -240), 0.3,
    'a tap on the dialog\'s drop-down did not open its list', () => tap(s, offset(at, 198, -208)));
  await step('5-drop-down-chosen', around(at, 100, -220, 150, -198), 0.1,
    'a tap on the third entry of the drop-down\'s list did not show it as the choice',
    () => tap(s, offset(at, 115, -298)));
  // 取消 closes the dialog; it covered part of the chat window.
  await step('6-dialog-closed', around(at, 20, -580, 480, -40), 0.3,
    'a tap on the dialog\'s 取消 did not close it', () => tap(s, offset(at, 346, -568)));
  // Three quick taps on the icon open its property dialog (two would launch it), where the
  // finger is; its 取消 closes it again.
  const tapped = await step('7-triple-tap', around(icon, 40, -520, 420, -60), 0.3,
    'three quick taps on the 网际蜗牛 icon did not open its property dialog',
    () => finger.taps(s.map.toPage(icon), 3));
  // The browser's window would be open by now (its title bar) had the taps launched it.
  const later = await s.shot('7-triple-tap-later');
  const launched = s.changed(tapped, later, BROWSER_TOP);
  if (launched > 0.1)
    throw new Failure(`touch: three quick taps on the 网际蜗牛 icon launched the browser: ${(100 * launched).toFixed(1)}% ` +
      `of its title bar's place changed; compare ${tapped.file} and ${later.file}`);
  await step('8-triple-tap-closed', around(icon, 40, -520, 420, -60), 0.3,
    'a tap on the 取消 of the dialog three taps opened did not close it',
    () => tap(s, offset(icon, 346, -568)));

  // The chat window's title bar, dragged right and down: its friend list leaves its place and
  // arrives on the wallpaper.
  const title = { x: 600, y: 892 }, to = { x: 1300, y: 700 };
  const before = await s.shot('9-chat-drag-before');
  await finger.drag(s.map.toPage(title), s.map.toPage(to), 12, 300);
  const left = await waitForChange(s, before, '9-chat-dragged', { x0: 150, y0: 280, x1: 380, y1: 760 }, 0.3,
    'a finger dragging the chat window\'s title bar did not move the window away');
  const arrived = s.changed(before, left.shot, { x0: 860, y0: 140, x1: 1040, y1: 560 });
  if (arrived < 0.3)
    throw new Failure(`touch: the chat window dragged by its title bar did not arrive where the finger went: only ` +
      `${(100 * arrived).toFixed(1)}% of world rect (860,140)-(1040,560) changed (want at least 30%); compare ` +
      `${before.file} and ${left.shot.file}`);
  results.push(`finger drag moved the chat window (${(100 * left.fraction).toFixed(0)}% / ${(100 * arrived).toFixed(0)}%)`);
  s.checkNoErrors();
  report.push(`touch gestures on the phone: ${results.join(', ')}`);
  await context.close();
}

// The final fight by finger: a double tap on the simulator starts it, and the player's icon
// follows a dragged finger across the desktop.
async function phoneFightRun(browser, devices, url, shots, report) {
  const { context, viewport } = await phoneContext(browser, devices);
  const s = new Session('fight', await context.newPage(), shots, viewport);
  const finger = new Finger(s);
  await s.start(`${url}?level=9`);
  const simulator = { x: 65, y: 1020 }, to = { x: 1415, y: 270 };
  const first = await s.shot('1-start');
  await doubleTap(s.page, s.map.toPage(simulator));
  await s.page.waitForTimeout(3000);
  const fight = await s.shot('2-fight');
  await finger.drag(s.map.toPage(simulator), s.map.toPage(to), 20, 3000);
  const moved = await s.shot('3-player-moved');
  const where = around(to, -60, -60, 60, 60), from = around(simulator, -40, -40, 40, 40);
  const arrived = s.changed(fight, moved, where), gone = s.changed(fight, moved, from);
  if (arrived < 0.2 || gone < 0.2)
    throw new Failure(`fight: the player's icon did not follow the finger from (${simulator.x},${simulator.y}) to ` +
      `(${to.x},${to.y}): ${(100 * gone).toFixed(1)}% changed where it stood and ${(100 * arrived).toFixed(1)}% ` +
      `where the finger stopped (want at least 20% each); compare ${first.file}, ${fight.file} and ${moved.file}`);
  s.checkNoErrors();
  report.push(`final fight by finger: the player's icon followed the drag (${(100 * gone).toFixed(0)}% changed where ` +
    `it stood, ${(100 * arrived).toFixed(0)}% where the finger stopped)`);
  await context.close();
}

// The service worker: the first visit fills its cache; a new version of the page on the same
// address fills a new cache and the old one goes; then a reload with the network cut (the
// browser offline and the server gone) starts the game from the cache.
async function offlineRun(browser, site, server, url, shots, report) {
  const viewport = { width: 960, height: 540 };
  const context = await browser.newContext({ viewport });
  const s = new Session('offline', await context.newPage(), shots, viewport);
  await s.start(url);
  const cached = () => s.page.evaluate(async () => {
    const keys = (await caches.keys()).filter((k) => k.startsWith('laoyeji '));
    const sizes = await Promise.all(keys.map(async (k) => (await (await caches.open(k)).keys()).length));
    return keys.map((k, i) => ({ name: k, entries: sizes[i] }));
  });
  // Resolves to the caches once they are exactly the one of `version` with every file, or
  // throws after `seconds`.
  const swText = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(swText)[1].replace(/'/g, '"'));
  const version = /const VERSION = '([^']+)'/.exec(swText)[1];
  const onlyCache = async (v, seconds, when) => {
    let now = [];
    for (const deadline = Date.now() + seconds * 1000; ; await s.page.waitForTimeout(500)) {
      now = await cached();
      if (now.length === 1 && now[0].name.endsWith(` ${v}`) && now[0].entries === files.length) return now;
      if (Date.now() > deadline) break;
    }
    throw new Failure(`offline: ${when}, the caches should be only the ${files.length} files of version ${v}; ` +
      `after ${seconds} s they are ${JSON.stringify(now)}; the page's log: ${s.log.join(' | ')}`);
  };
  try {
    await s.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
  } catch (e) {
    throw new Failure(`offline: no service worker took charge of the page within 60 s; its log: ${s.log.join(' | ')}`);
  }
  await onlyCache(version, 10, 'after the first visit');

  // A new version on the same address.
  const next = `${version}-next`;
  fs.writeFileSync(path.join(site, 'sw.js'), swText.replace(`const VERSION = '${version}'`, `const VERSION = '${next}'`));
  await s.page.reload();
  await s.running();
  // The page looks for a new version by itself once it runs; the browser may put the look
  // off for a while (a minute, on a busy machine).
  await onlyCache(next, 150, 'after a visit to a new version of the page');

  // The network cut.
  await server.stop();
  await context.setOffline(true);
  await s.page.reload();
  await s.running();
  const shot = await s.shot('1-offline-reload');
  checkNotBlank(s, shot);
  s.checkNoErrors();
  report.push(`offline: the first visit cached ${files.length} files (version ${version}); a new version replaced ` +
    `the cache; a reload with the network cut started the game`);
  await context.close();
}

// The page in a temporary folder two levels below the host's root, from the zip or a copy of
// the site folder; resolves to { root, site, path }.
function stageSite(args) {
  const tmp = fs.mkdtempSync(path.join(require('os').tmpdir(), 'laoyeji-web-test-'));
  const site = path.join(tmp, 'games', 'laoyeji');
  fs.mkdirSync(site, { recursive: true });
  if (args.zip) {
    const r = require('child_process').spawnSync('python3', ['-m', 'zipfile', '-e', args.zip, site], { encoding: 'utf8' });
    if (r.status !== 0) throw new Failure(`cannot unpack ${args.zip}: ${r.stderr}`);
  } else {
    fs.cpSync(args.site, site, { recursive: true });
  }
  return { root: tmp, site, path: 'games/laoyeji/' };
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
  if (args.zip && !fs.existsSync(args.zip))
    throw new Failure(`${args.zip} is missing: build the page with bash tools/web-build.sh`);
  if (!fs.existsSync(CHROMIUM)) throw new Failure(`${CHROMIUM} is missing: apt-get install chromium (tools/deps.sh does)`);
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch (e) {
    throw new Failure(`playwright-core is not installed: run npm ci in ${__dirname}`);
  }
  fs.mkdirSync(args.shots, { recursive: true });
  const staged = stageSite(args);
  let server = null, browser = null;
  const report = [];
  try {
    const from = args.zip || args.site;
    for (const f of ['index.html', 'laoyeji.js', 'laoyeji.wasm', 'laoyeji.data', 'laoyeji-data.js', 'sw.js', 'manifest.webmanifest'])
      if (!fs.existsSync(path.join(staged.site, f)))
        throw new Failure(`${from} has no ${f}: build the page with bash tools/web-build.sh`);
    // What is served: the zip's own files when it is given.
    packageRun(staged.site, report);
    checkManifest(staged.site);
    server = await serve(staged.root);
    const url = server.url + staged.path;
    browser = await playwright.chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
    await desktopRun(browser, url, args.shots, report);
    await phoneRun(browser, playwright.devices, url, args.shots, report);
    await phoneGesturesRun(browser, playwright.devices, url, args.shots, report);
    await phoneFightRun(browser, playwright.devices, url, args.shots, report);
    await progressReloadRun(browser, url, args.shots, report);
    await volumeTouchRun(browser, playwright.devices, url, args.shots, report);
    await phoneZoomRun(browser, playwright.devices, url, args.shots, report);
    await phoneLevelRun({ browser, devices: playwright.devices, url, shots: args.shots, report, Session, Failure,
      phoneContext, zoomedToPage, textLineHeights });
    // Last: it stops the server and changes the page.
    await offlineRun(browser, staged.site, server, url, args.shots, report);
  } finally {
    if (browser) await browser.close();
    if (server) await server.stop();
    fs.rmSync(staged.root, { recursive: true, force: true });
  }
  for (const line of report) console.log(`web test: ${line}`);
  console.log(`web test: screenshots in ${args.shots}`);
  console.log(`${report.length} passed, 0 failed`);
}

main().catch((e) => {
  console.error(`web test FAILED: ${e instanceof Failure ? e.message : e.stack || e}`);
  process.exit(1);
});
