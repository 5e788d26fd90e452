#!/usr/bin/env node
// The page in a real browser: Debian's chromium, headless, driven by puppeteer-core, on the loopback
// address only. node browser-test.js [PAGE_FOLDER] (default: build/web). Writes its screenshots and a
// figures file (budget: transfer size, first frame, frame time) next to the page, in browser-test/.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..');
const pageFolder = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const outFolder = path.join(pageFolder, 'browser-test');
fs.mkdirSync(outFolder, { recursive: true });

const results = [];
const figures = {};

function findChromium() {
  if (process.env.TANKBATTLE_CHROMIUM) {
    return process.env.TANKBATTLE_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set TANKBATTLE_CHROMIUM)');
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, 'serve.js'), pageFolder, '127.0.0.1', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (line) => {
      const found = /http:\/\/[^\s]+/.exec(String(line));
      found ? resolve({ server, url: found[0] }) : reject(new Error('the server said: ' + line));
    });
    server.once('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

async function launch() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-features=Translate,MediaRouter', '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to start as root with its sandbox; nobody else needs it off.
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  return puppeteer.launch({
    executablePath: findChromium(), args, headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'tankbattle-chromium-')),
  });
}

async function test(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok      ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAILED  ${name}: ${error && error.stack ? error.stack : error}`);
  }
}

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

/// A page with its console watched: every error it logs, or every exception it throws, is kept.
async function openPage(browser, url, viewport) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      page.problems.push('console: ' + message.text());
    }
  });
  page.on('pageerror', (error) => page.problems.push('exception: ' + error.message));
  page.on('requestfailed', (request) => page.problems.push('request failed: ' + request.url()));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function waitForFrames(page, count, timeout = 20000) {
  await page.waitForFunction((n) => window.tankbattleFrame && window.tankbattleFrame.frames >= n,
                             { timeout, polling: 50 }, count);
}

const frameCount = (page) => page.evaluate(() => window.tankbattleFrame.frames);

/// The title fades in and out (three seconds) before the menus show.
async function waitForMenus(page) {
  await page.waitForFunction(() => performance.now() - window.tankbattleFirstFrameAt > 4000, { timeout: 20000, polling: 100 });
}

/// A look at what the page shows: the screenshot drawn small into a 2D canvas of the page (a WebGL canvas
/// keeps nothing to read once its frame is shown), and where the canvas sits.
async function canvasLook(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const copy = document.createElement('canvas');
    copy.width = 96;
    copy.height = 54;
    const context = copy.getContext('2d');
    const scale = picture.naturalWidth / innerWidth;
    context.drawImage(picture, rect.left * scale, rect.top * scale, rect.width * scale, rect.height * scale,
                      0, 0, copy.width, copy.height);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const colours = new Set();
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 24) {
        dark++;
      }
    }
    return { colours: colours.size, darkShare: dark / (pixels.length / 4), width: canvas.width, height: canvas.height,
             css: { left: rect.left, top: rect.top, width: rect.width, height: rect.height },
             viewport: { width: innerWidth, height: innerHeight }, ratio: devicePixelRatio };
  }, shot);
}

/// The engine's milliseconds a frame (its step and the hand-over to WebGL) over two seconds of frames.
async function frameFigures(page, name) {
  const samples = await page.evaluate(() => new Promise((done) => {
    const seen = [];
    const start = performance.now();
    (function sample() {
      seen.push(window.tankbattleFrame.frameMs);
      performance.now() - start < 2000 ? requestAnimationFrame(sample) : done(seen);
    })();
  }));
  samples.sort((a, b) => a - b);
  return { [name + 'Median']: samples[Math.floor(samples.length / 2)],
           [name + 'P95']: samples[Math.floor(samples.length * 0.95)] };
}

/// The page's pixels in a rectangle of CSS pixels (from a screenshot), as RGBA bytes.
async function pixelsOf(page, rect) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, r) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const copy = document.createElement('canvas');
    copy.width = r.width;
    copy.height = r.height;
    const context = copy.getContext('2d');
    context.drawImage(picture, r.left, r.top, r.width, r.height, 0, 0, r.width, r.height);
    return Array.from(context.getImageData(0, 0, r.width, r.height).data);
  }, shot, rect);
}

async function main() {
  for (const file of ['index.html', 'tankbattle.js', 'tankbattle.wasm', 'tankbattle.data']) {
    expect(fs.existsSync(path.join(pageFolder, file)), `no ${file} in ${pageFolder}: run scripts/web first`);
  }
  const gzip = (file) => zlib.gzipSync(fs.readFileSync(path.join(pageFolder, file)), { level: 9 }).length;
  // What the first frame waits for, and what follows it (the map thumbnails).
  figures.transferBytesGzip = ['tankbattle.js', 'tankbattle.wasm', 'tankbattle.data'].reduce((sum, f) => sum + gzip(f), 0);
  figures.transferParts = Object.fromEntries(['tankbattle.js', 'tankbattle.wasm', 'tankbattle.data', 'later.js', 'later.data']
    .filter((f) => fs.existsSync(path.join(pageFolder, f))).map((f) => [f, gzip(f)]));

  const { server, url } = await startServer();
  const browser = await launch();
  try {
    await test('sound starts at the first touch', async () => {
      // A context of its own: no touch of the other tests counts for this page.
      const context = await browser.createBrowserContext();
      const page = await openPage(context, url, { width: 1136, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await waitForFrames(page, 3);
      const before = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      expect(before === 'suspended' || before === 'running', `the game opened no sound device: "${before}"`);
      // Headless chromium may let sound play at once (it did here); a phone's browser holds it until a
      // touch, and then the touch must wake it.
      figures.soundBeforeFirstTouch = before;
      if (before === 'running') {
        await page.evaluate(() => Module.SDL2.audioContext.suspend());
      }
      await page.touchscreen.tap(568, 320);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await context.close();
    });

    await test('the page loads without an error, frames advance, the title and then the menus are drawn', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 1);
      figures.firstFrameMs = await page.evaluate(() => window.tankbattleFirstFrameAt);
      const first = await frameCount(page);
      await new Promise((done) => setTimeout(done, 1500));
      const later = await frameCount(page);
      expect(later > first + 10, `frames do not advance: ${first} then ${later} after 1.5 s`);
      const look = await canvasLook(page);
      expect(look.colours >= 12 && look.darkShare < 0.8, `the canvas shows no board: ${JSON.stringify(look)}`);
      const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
      expect(hidden === 'none', 'the loading cover stays over the game');
      await page.screenshot({ path: path.join(outFolder, 'title.png') });
      await waitForMenus(page);
      const menus = await canvasLook(page);
      expect(menus.colours >= 12, `the menus are not drawn: ${JSON.stringify(menus)}`);
      await page.screenshot({ path: path.join(outFolder, 'menus.png') });
      // The second package (the map thumbnails) arrives without a word in the console.
      await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('later.data')),
                                 { timeout: 10000 });
      Object.assign(figures, await frameFigures(page, 'menuFrameMs'));
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('two fingers at once reach the game', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await waitForFrames(page, 5);
      const client = await page.createCDPSession();
      const points = [{ x: 200, y: 500, id: 1 }, { x: 1000, y: 500, id: 2 }];
      await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
      await page.waitForFunction(() => window.tankbattleFrame.touches === 2, { timeout: 5000, polling: 'raf' });
      await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForFunction(() => window.tankbattleFrame.touches === 0, { timeout: 5000, polling: 'raf' });
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('a loading bar shows while the data arrives', async () => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1136, height: 640 });
      const client = await page.createCDPSession();
      await client.send('Network.enable');
      // As on a first visit: nothing from the cache or the offline copy, over a phone's connection.
      await client.send('Network.setCacheDisabled', { cacheDisabled: true });
      await client.send('Network.setBypassServiceWorker', { bypass: true });
      await client.send('Network.emulateNetworkConditions',
                        { offline: false, latency: 40, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
      await page.goto(url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => {
        const share = parseFloat(document.getElementById('fill').style.width);
        return share > 5 && share < 95;
      }, { timeout: 20000, polling: 20 });
      await page.screenshot({ path: path.join(outFolder, 'loading.png') });
      await waitForFrames(page, 1, 60000);
      await page.close();
    });

    await test('a preference written before a reload reads back after it', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 2);
      const value = 1000 + Math.floor(Math.random() * 8000);
      await page.evaluate((v) => new Promise((done, fail) => {
        Module.onStorageSynced = (ok) => (ok ? done() : fail(new Error('the browser storage refused the copy')));
        Module.ccall('tankbattle_set_preference', null, ['string', 'number'], ['browser-test', v]);
      }), value);
      await page.reload({ waitUntil: 'load' });
      await waitForFrames(page, 2);
      const read = await page.evaluate(() => Module.ccall('tankbattle_get_preference', 'number', ['string', 'number'], ['browser-test', -1]));
      expect(read === value, `wrote ${value}, read ${read} after the reload`);
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('a hidden page pauses the game and a shown one resumes it', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 2);
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await page.waitForFunction(() => window.tankbattleFrame.paused, { timeout: 5000, polling: 'raf' });
      await setHidden(false);
      await page.waitForFunction(() => !window.tankbattleFrame.paused, { timeout: 5000, polling: 'raf' });
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('quitting shows the title again and the page goes on', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 2);
      await page.evaluate(() => Module.ccall('tankbattle_quit', null, [], []));
      await page.waitForFunction(() => Module.ccall('tankbattle_quits_handled', 'number', [], []) === 1, { timeout: 5000 });
      // The title fades in again (at full strength after two seconds).
      await new Promise((done) => setTimeout(done, 1800));
      const look = await canvasLook(page);
      expect(look.colours >= 6, `no title after the quit: ${JSON.stringify(look)}`);
      await page.screenshot({ path: path.join(outFolder, 'after-quit.png') });
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    // Phones held sideways: 16:9 and 4:3, at their pixel ratios. The canvas keeps the game's aspect, lies
    // wholly inside the screen, and has the device's pixels.
    for (const [name, viewport] of [['16:9', { width: 640, height: 360, deviceScaleFactor: 3 }],
                                    ['4:3', { width: 1024, height: 768, deviceScaleFactor: 2 }],
                                    ['19.5:9', { width: 844, height: 390, deviceScaleFactor: 3 }]]) {
      await test(`the page at a ${name} phone size shows the whole game`, async () => {
        const page = await openPage(browser, url, { ...viewport, isMobile: true, hasTouch: true });
        await waitForFrames(page, 3);
        await waitForMenus(page);
        const look = await canvasLook(page);
        await page.screenshot({ path: path.join(outFolder, `phone-${name.replace(':', 'x')}.png`) });
        const { css } = look;
        const inside = css.left >= -0.5 && css.top >= -0.5 && css.left + css.width <= viewport.width + 0.5 &&
                       css.top + css.height <= viewport.height + 0.5;
        expect(inside, `the canvas runs off the screen: ${JSON.stringify(look)}`);
        const fills = Math.abs(css.width - viewport.width) < 1.5 || Math.abs(css.height - viewport.height) < 1.5;
        expect(fills, `the canvas does not fill the screen's width or height: ${JSON.stringify(look)}`);
        expect(Math.abs(css.width / css.height - 1136 / 640) < 0.02, `the game's aspect is lost: ${JSON.stringify(look)}`);
        expect(Math.abs(look.width - css.width * viewport.deviceScaleFactor) <= 3,
               `the canvas is not at the device's pixel ratio: ${JSON.stringify(look)}`);
        expect(look.colours >= 12, `the canvas shows no board: ${JSON.stringify(look)}`);
        const turnHint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
        expect(turnHint === 'none', 'the "turn your phone" hint shows in landscape');
        expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
        await page.close();
      });
    }

    await test('a phone held upright is asked to turn', async () => {
      const page = await openPage(browser, url, { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await waitForFrames(page, 2);
      const turnHint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
      expect(turnHint === 'flex', 'no "turn your phone" hint in portrait');
      await page.screenshot({ path: path.join(outFolder, 'phone-portrait.png') });
      await page.close();
    });

    await test('once loaded, the page works offline', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 2);
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The worker keeps its copy while installing; wait until it controls the page.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
      await page.setOfflineMode(true);
      page.problems.length = 0;
      await page.reload({ waitUntil: 'load' });
      await waitForFrames(page, 10);
      expect(page.problems.length === 0, 'offline, the page reported: ' + page.problems.join(' | '));
      await page.setOfflineMode(false);
      await page.close();
    });

    await test('a touch on the fire button fires', async () => {
      // The first battle of the first land, opened from the address. The player's tank waits at the
      // bottom below a brick wall; its shot breaks the wall's lowest bricks, which stay broken.
      const page = await openPage(browser, url + 'index.html?land=0&area=1&seed=7',
                                  { width: 1136, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await waitForFrames(page, 3);
      await new Promise((done) => setTimeout(done, 4000));
      Object.assign(figures, await frameFigures(page, 'battleFrameMs'));
      const wall = { left: 522, top: 440, width: 42, height: 46 };
      const before = await pixelsOf(page, wall);
      await page.screenshot({ path: path.join(outFolder, 'battle-before-fire.png') });
      // The fire button, bottom right, held a moment as a thumb does.
      await page.touchscreen.touchStart(1048, 540);
      await new Promise((done) => setTimeout(done, 250));
      await page.touchscreen.touchEnd();
      await new Promise((done) => setTimeout(done, 1500));
      const after = await pixelsOf(page, wall);
      await page.screenshot({ path: path.join(outFolder, 'battle-after-fire.png') });
      let changed = 0;
      for (let i = 0; i < before.length; i += 4) {
        if (Math.abs(before[i] - after[i]) + Math.abs(before[i + 1] - after[i + 1]) + Math.abs(before[i + 2] - after[i + 2]) > 60) {
          changed++;
        }
      }
      expect(changed > (wall.width * wall.height) / 10, `the wall above the tank is as it was (${changed} pixels changed)`);
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });
  } finally {
    await browser.close();
    server.kill();
  }
  fs.writeFileSync(path.join(outFolder, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} of ${results.length} browser tests passed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log('FAILED  ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
