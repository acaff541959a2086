'use strict';
// Level 1 played start to end on the phone by finger at the readable scale: the tray's
// magnifier zooms in once, and from then on every tap lands on what the zoomed view shows
// (the view follows the chat, the new icon, the icon's menu, the property dialog's buttons and
// the icon again) without a gesture that zooms out; the running game shows whole, and the
// completion panel's 下一关 leads on to level 2 (the stored progress says so). The chat's text
// measures at least 12 CSS px in the zoomed screenshot.
//
// Called by web-test.js with its helpers, so that the two files share one Session and one set
// of mappings.

const { decodePng } = require('./png');

// World points of level 1 (1920 x 1080 units, origin bottom-left).
const MAGNIFIER = { x: 1684, y: 23 };  // in the tray
const FIRST_REPLY = { x: 700, y: 404 };
const FIRST_REPLY_ROW = { x0: 420, y0: 392, x1: 1000, y1: 416 };
const CONVERSATION = { x0: 400, y0: 445, x1: 1015, y1: 830 };
const GAME_ICON = { x: 65, y: 780 };  // the third icon of the column, once installed
const NEXT_LEVEL = { x: 959, y: 316 };  // 下一关 on the completion panel (shown whole)
// The icon menu and the property dialog open where the finger is: offsets from there.
const MENU_PROPERTY = { dx: 46, dy: -55 };
const DIALOG = {
  compat: { dx: 43, dy: -171 },  // 以兼容模式运行这个程序
  systems: { dx: 200, dy: -208 },  // the list of systems
  windos97: { dx: 110, dy: -270 },  // its second entry
  ok: { dx: 248, dy: -568 },  // 确定
};
// The zoom the magnifier gives on this phone is the readable scale: above this.
const READABLE = 2;

async function phoneLevelRun(t) {
  const { browser, devices, url, shots, report, Session, Failure, phoneContext, zoomedToPage, textLineHeights } = t;
  const { context, viewport } = await phoneContext(browser, devices);
  const s = new Session('phone-level', await context.newPage(), shots, viewport);
  const cdp = await context.newCDPSession(s.page);
  await s.start(url);
  const view = () => s.page.evaluate(() => (window.Module && Module.laoyejiView) || [1, 0.5, 0.5]);
  const taps = [];
  let n = 0;
  const shot = async (label) => s.shot(`${String(++n).padStart(2, '0')}-${label}`);
  const fail = async (what) => {
    const last = await shot('failed');
    throw new Failure(`phone-level: ${what}; see ${last.file}`);
  };
  // The view once it has stopped easing (the same twice, 250 ms apart).
  async function settled() {
    let a = await view();
    for (let i = 0; i < 40; i++) {
      await s.page.waitForTimeout(250);
      const b = await view();
      if (a.every((v, k) => Math.abs(v - b[k]) < 1e-4)) return b;
      a = b;
    }
    return a;
  }
  const inside = (p) => p.x >= 4 && p.y >= 4 && p.x <= viewport.width - 4 && p.y <= viewport.height - 4;
  // Waits until the world point `w` shows on the page in a settled view; its page point.
  async function shown(w, what, { zoomed = true, seconds = 12 } = {}) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const v = await settled();
      const p = zoomedToPage(viewport, v, w);
      if (inside(p) && (!zoomed || v[0] > READABLE)) {
        taps.push(`${what} at ${v[0].toFixed(2)}x`);
        return p;
      }
      if (Date.now() > deadline)
        await fail(`${what} (world ${w.x}, ${w.y}) is not on the page in the ${zoomed ? 'zoomed ' : ''}view ` +
          `[${v.map((x) => x.toFixed(3)).join(', ')}] after ${seconds} s (page point ${p.x.toFixed(0)}, ${p.y.toFixed(0)})`);
      await s.page.waitForTimeout(300);
    }
  }
  const tap = async (p) => s.page.touchscreen.tap(p.x, p.y);
  // Waits until blue text shows inside the world rectangle `r` on the page; its middle.
  async function blueText(r, what, seconds) {
    for (let deadline = Date.now() + seconds * 1000; ;) {
      await s.page.waitForTimeout(400);
      const v = await settled();
      const png = await s.page.screenshot();
      const img = decodePng(png);
      const k = img.width / viewport.width;
      const lo = zoomedToPage(viewport, v, { x: r.x0, y: r.y1 });
      const hi = zoomedToPage(viewport, v, { x: r.x1, y: r.y0 });
      // Blue pixels by row; the fullest row is a link's underline (or a line of blue text),
      // and the text is just above it: other blue things elsewhere do not pull the tap away.
      const x0 = Math.max(0, Math.round(lo.x * k)), x1 = Math.min(img.width, Math.round(hi.x * k));
      const y0 = Math.max(0, Math.round(lo.y * k)), y1 = Math.min(img.height, Math.round(hi.y * k));
      const blue = (x, y) => { const o = (y * img.width + x) * 4; return img.rgba[o] < 40 && img.rgba[o + 1] < 40 && img.rgba[o + 2] > 180; };
      let best = -1, most = 0;
      for (let y = y0; y < y1; y++) {
        let c = 0;
        for (let x = x0; x < x1; x++) if (blue(x, y)) c++;
        if (c > most) { most = c; best = y; }
      }
      let sx = 0, sy = 0, count = 0;
      for (let y = Math.max(y0, best - Math.round(18 * k)); best >= 0 && y <= best; y++)
        for (let x = x0; x < x1; x++) if (blue(x, y)) { sx += x; sy += y; count++; }
      if (count > 40) {
        await shot(what.replace(/[^a-z0-9]+/gi, '-').replace(/^-|-$/g, ''));
        return { x: sx / count / k, y: sy / count / k };
      }
      if (Date.now() > deadline) await fail(`no blue text of ${what} in view after ${seconds} s`);
    }
  }
  const at = (w, o) => ({ x: w.x + o.dx, y: w.y + o.dy });

  // 1. The magnifier zooms onto the chat at the readable scale.
  await tap(await shown(MAGNIFIER, 'the tray magnifier', { zoomed: false }));
  const zoomed = await settled();
  const first = await shot('magnifier-zoomed');
  if (!(zoomed[0] > READABLE)) await fail(`the magnifier zoomed to ${zoomed[0].toFixed(2)}x (want more than ${READABLE})`);
  const scale = s.scaleOf(first);
  const a = zoomedToPage(viewport, zoomed, { x: CONVERSATION.x0 + 70, y: CONVERSATION.y1 });
  const b = zoomedToPage(viewport, zoomed, { x: CONVERSATION.x1 - 40, y: CONVERSATION.y0 });
  const conv = { x0: Math.round(Math.max(a.x, 0) * scale), y0: Math.round(Math.max(a.y, 0) * scale),
    x1: Math.round(Math.min(b.x, viewport.width) * scale), y1: Math.round(Math.min(b.y, viewport.height) * scale) };
  const lines = textLineHeights(first.image, conv).filter((h) => h >= 3 * scale).sort((x, y) => x - y);
  const tallest = lines.length ? lines[lines.length - 1] / scale : 0;
  if (!(tallest >= 12)) await fail(`the zoomed chat's text lines measure ${lines.map((h) => (h / scale).toFixed(1)).join(', ')} CSS px (want one of at least 12)`);

  // 2. The first reply (blue text), once offered and the view is back on it after the pet's
  //    remark.
  await shown(FIRST_REPLY, 'the first reply', { seconds: 20 });
  await tap(await blueText(FIRST_REPLY_ROW, 'the first reply', 20));
  await shot('reply-sent');

  // 3. The game's link: blue text in the zoomed conversation. A message arriving meanwhile
  //    moves the view (it follows the chat), so a tap that found no link is tried again.
  for (let attempt = 1; ; attempt++) {
    await tap(await blueText(CONVERSATION, 'the game\'s link', 25));
    await s.page.waitForTimeout(2500);
    const p = zoomedToPage(viewport, await settled(), GAME_ICON);
    if (inside(p)) break;
    if (attempt === 3) await fail('three taps on the game\'s link did not bring a new icon into view');
  }
  taps.push('the game\'s link');

  // 4. The new icon comes into view with the pet's remark about it; a long press opens its
  //    menu, and the menu's 属性 the property dialog where the finger is.
  const icon = await shown(GAME_ICON, 'the new icon');
  await shot('new-icon-in-view');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: icon.x, y: icon.y, id: 1 }] });
  await s.page.waitForTimeout(1000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const property = at(GAME_ICON, MENU_PROPERTY);
  const menuAt = await shown(property, 'the icon menu\'s 属性');
  await shot('icon-menu');
  await tap(menuAt);

  // 5. The dialog is taller than the zoomed view: its settings and 确定 are in view.
  await s.page.waitForTimeout(800);
  await shot('property-dialog');
  await tap(await shown(at(property, DIALOG.compat), 'the compatibility check box'));
  await s.page.waitForTimeout(400);
  await tap(await shown(at(property, DIALOG.systems), 'the list of systems'));
  await s.page.waitForTimeout(600);
  await shot('systems-list');
  await tap(await shown(at(property, DIALOG.windos97), '窗花 97'));
  await s.page.waitForTimeout(600);
  await shot('settings-made');
  await tap(await shown(at(property, DIALOG.ok), '确定'));

  // 6. Back on the icon: a double tap launches the game, which shows whole.
  await s.page.waitForTimeout(800);
  const again = await shown(GAME_ICON, 'the icon after the dialog');
  await shot('icon-again');
  await tap(again);
  await s.page.waitForTimeout(90);
  await tap(again);
  let whole = false;
  for (let deadline = Date.now() + 6000; !whole && Date.now() < deadline;) {
    await s.page.waitForTimeout(300);
    whole = (await view())[0] === 1;
  }
  await shot('launched-whole');
  if (!whole) await fail('the launched game did not show whole');

  // 7. The completion panel, whole; 下一关 leads on to level 2.
  await s.page.waitForTimeout(6000);
  await shot('completion-panel');
  await tap(await shown(NEXT_LEVEL, '下一关', { zoomed: false }));
  let progress = null;
  for (let deadline = Date.now() + 8000; !(progress && progress.furthestLevel >= 2);) {
    await s.page.waitForTimeout(300);
    progress = JSON.parse(await s.page.evaluate(() => window.localStorage.getItem('laoyeji.progress')) || 'null');
    if (Date.now() > deadline) await fail(`level 2 was not reached (stored progress ${JSON.stringify(progress)})`);
  }
  await s.page.waitForTimeout(2000);
  await shot('level-2');
  s.checkNoErrors();
  report.push(`level 1 by finger at the readable scale: the chat's text ${tallest.toFixed(1)} CSS px; ` +
    `${taps.length} taps, each on the page without zooming out (${taps.join('; ')}); level 2 reached`);
  await context.close();
}

module.exports = { phoneLevelRun };
