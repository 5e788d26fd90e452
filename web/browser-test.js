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

/// The page's server; `flags` of serve.js (a shaped link, its log). Its log lines are kept in `fetches`:
/// { path, bytes, at } for every file asked for.
function startServer(flags = []) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, 'serve.js'), pageFolder, '127.0.0.1', '0', ...flags],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const fetches = [];
    let url = null;
    let pending = '';
    server.stdout.on('data', (chunk) => {
      pending += String(chunk);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const fetched = /^fetch (\S+) (\d+) (\d+)$/.exec(line);
        if (fetched) {
          fetches.push({ path: fetched[1], bytes: Number(fetched[2]), at: Number(fetched[3]) });
        } else if (!url) {
          const found = /http:\/\/[^\s]+/.exec(line);
          found ? resolve({ server, url: (url = found[0]), fetches }) : reject(new Error('the server said: ' + line));
        }
      }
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

// TANKBATTLE_BROWSER_TESTS=PATTERN runs only the tests whose names match it.
const only = process.env.TANKBATTLE_BROWSER_TESTS ? new RegExp(process.env.TANKBATTLE_BROWSER_TESTS) : null;

async function test(name, body) {
  if (only && !only.test(name)) {
    return;
  }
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
async function openPage(browser, url, viewport, beforeLoad) {
  const page = await browser.newPage();
  page.problems = [];
  page.lines = [];
  page.on('console', (message) => {
    page.lines.push({ type: message.type(), text: message.text() });
    if (message.type() === 'error') {
      page.problems.push('console: ' + message.text());
    }
  });
  if (beforeLoad) {
    await beforeLoad(page);
  }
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

/// The player has chosen the controls once: the main scene opens on its first menu.
async function skipControlChoice(page) {
  await page.evaluate(() => Module.ccall('tankbattle_set_preference', null, ['string', 'number'], ['HasInitialControlSelection', 1]));
}

/// The title fades in and out (three seconds) before the menus show.
async function waitForMenus(page) {
  await page.waitForFunction(() => performance.now() - window.tankbattleFirstFrameAt > 4000, { timeout: 20000, polling: 100 });
}

/// The first campaign map (as the game's maps are kept in assets/exchange) whose first thing straight
/// above the player's tank, at its usual place (the picture's column for it is fixed), is plain bricks
/// under open sky: what the fire test shoots at. Its land and area, and the file's name.
function mapWithBricksAboveThePlayer() {
  const folder = path.join(root, 'assets', 'exchange');
  for (const file of fs.readdirSync(folder).filter((name) => /^Map-\d{5}-0\.txt$/.test(name)).sort()) {
    const text = fs.readFileSync(path.join(folder, file), 'utf8');
    const lines = text.split('\n');
    const size = Number((/^size (\d+)$/m.exec(text) || [])[1]);
    const main = /^main (\d+) (\d+)$/m.exec(text);
    if (size !== 26 || !main || main[1] !== '16' || main[2] !== '0') {
      continue;
    }
    // Rows from the bottom up, as the spawn places count them.
    const layer = (name) => lines.slice(lines.indexOf(name) + 1, lines.indexOf(name) + 1 + size).reverse();
    const ground = layer('ground');
    const sky = layer('sky');
    // The tank covers cells 8 and 9 of rows 0 and 1; its shot flies up the line between them.
    const row = ground.findIndex((cells, y) => y >= 2 && (cells[8] !== '.' || cells[9] !== '.'));
    if (row > 0 && ground[row][8] === '1' && ground[row][9] === '1' && sky[row][8] === '.' && sky[row][9] === '.') {
      const index = Number(/\d{5}/.exec(file)[0]);
      return { land: Math.floor(index / 10), area: index % 10, file };
    }
  }
  throw new Error('no campaign map has bricks straight above the player\'s tank');
}

/// A point of the game's 1136 x 640, fitted into the page, in the page's CSS pixels.
function inGame(page, x, y) {
  return page.evaluate((gx, gy) => {
    const rect = document.getElementById('canvas').getBoundingClientRect();
    return { x: rect.left + (gx / 1136) * rect.width, y: rect.top + (gy / 640) * rect.height };
  }, x, y);
}

const controlsCardSeen = (page) => page.evaluate(
  () => Module.ccall('tankbattle_get_preference', 'number', ['string', 'number'], ['ControlsCardSeen', 0]));

/// A new player's first battle opens under the controls card; it reads taps once it has been up a moment.
async function waitForControlsCard(page) {
  expect((await controlsCardSeen(page)) === 0, 'this browser has seen the controls card already');
  await new Promise((done) => setTimeout(done, 1000));
}

/// The player taps the card away (at `where`, a promise of CSS pixels); the game stores that it was seen.
async function closeControlsCard(page, where) {
  expect((await controlsCardSeen(page)) === 0, 'the controls card was closed before the tap');
  const at = await where;
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction(
    () => Module.ccall('tankbattle_get_preference', 'number', ['string', 'number'], ['ControlsCardSeen', 0]) === 1,
    { timeout: 5000, polling: 50 });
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
    const scale = picture.naturalWidth / innerWidth; // a screenshot has the device's pixels
    context.drawImage(picture, r.left * scale, r.top * scale, r.width * scale, r.height * scale, 0, 0, r.width, r.height);
    return Array.from(context.getImageData(0, 0, r.width, r.height).data);
  }, shot, rect);
}

/// Where the canvas lies on a page of `viewport` (CSS pixels) whose screen has unsafe `insets` (a notch):
/// the whole safe area from 4:3 to 21:9, else the largest of those shapes inside it, centred in it.
function fittedCanvas(viewport, insets = {}) {
  const [left, right, top, bottom] = [insets.left || 0, insets.right || 0, insets.top || 0, insets.bottom || 0];
  const room = { width: viewport.width - left - right, height: viewport.height - top - bottom };
  const aspect = Math.min(21 / 9, Math.max(4 / 3, room.width / room.height));
  const width = Math.floor(Math.min(room.width, room.height * aspect));
  const height = Math.floor(Math.min(room.height, room.width / aspect));
  return { left: left + (room.width - width) / 2, top: top + (room.height - height) / 2, width, height };
}

/// Whether a touch at (x, y) of the page can neither pan nor zoom it (double tap included): the element
/// there, or one it lies in, says so in its touch-action.
function touchCannotZoom(page, x, y) {
  return page.evaluate((px, py) => {
    for (let element = document.elementFromPoint(px, py); element; element = element.parentElement) {
      if (/none|manipulation/.test(getComputedStyle(element).touchAction)) {
        return true;
      }
    }
    return false;
  }, x, y);
}

/// The buttons that take input now, as the game places them ({ name, pointers, drawn, touch }: left, top,
/// width, height in CSS pixels from the canvas's corner; pointers false: keys only), once they have stopped
/// moving (menus slide in).
async function settledButtons(page) {
  const read = async () => JSON.parse(await page.evaluate(() => Module.ccall('tankbattle_buttons', 'string', [], [])));
  let last = await read();
  for (let i = 0; i < 40; ++i) {
    await new Promise((done) => setTimeout(done, 250));
    const now = await read();
    if (now.length > 0 && JSON.stringify(now) === JSON.stringify(last)) {
      return now;
    }
    last = now;
  }
  return last;
}

/// The mean colour of RGBA bytes, as [r, g, b].
function averageColour(pixels) {
  const sum = [0, 0, 0];
  for (let i = 0; i < pixels.length; i += 4) {
    sum[0] += pixels[i];
    sum[1] += pixels[i + 1];
    sum[2] += pixels[i + 2];
  }
  return sum.map((v) => Math.round(v / (pixels.length / 4)));
}
/// The rows of a strip of RGBA `pixels` (`width` wide) much darker than the rows around them: a seam.
function darkRows(pixels, width) {
  const rows = [];
  for (let y = 0; y * width * 4 < pixels.length; ++y) {
    let sum = 0;
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    }
    rows.push(sum / width);
  }
  const dark = [];
  for (let y = 0; y < rows.length; ++y) {
    const around = rows.slice(Math.max(0, y - 6), y).concat(rows.slice(y + 1, y + 7)).sort((a, b) => a - b);
    if (around.length > 0 && rows[y] < 0.75 * around[Math.floor(around.length / 2)]) {
      dark.push(y);
    }
  }
  return dark;
}
const isGreen = ([r, g, b]) => g > r + 40 && g > b + 40;
const isGold = ([r, g, b]) => r > 180 && g > 140 && r > b + 80 && g > b + 40;

async function main() {
  for (const file of ['index.html', 'tankbattle.js', 'tankbattle.wasm', 'tankbattle.data']) {
    expect(fs.existsSync(path.join(pageFolder, file)), `no ${file} in ${pageFolder}: run scripts/web first`);
  }
  const gzip = (file) => zlib.gzipSync(fs.readFileSync(path.join(pageFolder, file)), { level: 9 }).length;
  // What the first frame waits for, and what follows it (the map thumbnails).
  figures.transferBytesGzip = ['tankbattle.js', 'tankbattle.wasm', 'tankbattle.data'].reduce((sum, f) => sum + gzip(f), 0);
  figures.transferParts = Object.fromEntries(['tankbattle.js', 'tankbattle.wasm', 'tankbattle.data', 'sound.js', 'sound.data', 'music.js', 'music.data',
      'later.js', 'later.data']
    .filter((f) => fs.existsSync(path.join(pageFolder, f))).map((f) => [f, gzip(f)]));

  const { server, url } = await startServer();
  const browser = await launch();
  try {
    await test('sound starts at the first touch, without a word from the browser before it', async () => {
      // A context of its own: no touch of the other tests counts for this page.
      const context = await browser.createBrowserContext();
      const page = await openPage(context, url, { width: 1136, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
                                  (p) => p.evaluateOnNewDocument(() => {
        // What reaches the speakers, measured: an analyser between the game's sound and the output.
        const connect = AudioNode.prototype.connect;
        AudioNode.prototype.connect = function (target, ...rest) {
          if (target instanceof AudioDestinationNode) {
            window.heard = target.context.createAnalyser();
            connect.call(window.heard, target);
            return connect.call(this, window.heard, ...rest);
          }
          return connect.call(this, target, ...rest);
        };
        window.loudness = () => {
          const samples = new Float32Array(2048);
          window.heard.getFloatTimeDomainData(samples);
          return Math.sqrt(samples.reduce((sum, v) => sum + v * v, 0) / samples.length);
        };
      }));
      await waitForFrames(page, 3);
      // The player waits through the title: the menus' theme is wanted before the first touch.
      await waitForMenus(page);
      const before = await page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext));
      expect(!before, 'the game opened its sound before the player touched the page');
      await page.touchscreen.tap(568, 320);
      await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                                 { timeout: 5000 });
      // And the title's theme, wanted since before that touch, is heard (once its package has come).
      await page.waitForFunction(() => window.heard && window.loudness() > 0.002, { timeout: 10000, polling: 100 })
        .catch(() => { throw new Error('nothing is heard after the first touch'); });
      // Once suspended by the browser (a phone call, another tab), the next touch wakes it again.
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      await page.touchscreen.tap(568, 320);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
      const refused = page.lines.filter((line) => /AudioContext was not allowed to start/.test(line.text));
      expect(refused.length === 0, 'the browser refused the sound: ' + refused.map((line) => line.text).join(' | '));
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await context.close();
    });

    await test('an address the game cannot open is set aside with one line, and the title opens', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 2);
      for (const query of ['?land=999&area=-1', '?land=14', '?land=13&area=10', '?area=4294967295', '?land=9999999999',
                           '?difficulty=9', '?autoplay', '?seed=x&land=0&area=1']) {
        page.lines.length = 0;
        await page.goto(url + 'index.html' + query, { waitUntil: 'load' });
        await waitForFrames(page, 20);
        const setAside = page.lines.filter((line) => /the address is set aside/.test(line.text));
        expect(setAside.length === 1, `${query}: ${setAside.length} lines about the address, not one: ` +
               page.lines.map((line) => line.text).join(' | '));
        expect(!page.lines.some((line) => /usage: tankbattle/.test(line.text)), `${query}: the desktop's usage text came out`);
        const shown = await page.evaluate(() => ({ failed: getComputedStyle(document.getElementById('failed')).display,
                                                   loading: getComputedStyle(document.getElementById('loading')).display }));
        expect(shown.failed === 'none' && shown.loading === 'none', `${query}: the covers show ${JSON.stringify(shown)}`);
      }
      // The title, not a battle: the first menu comes after it.
      await skipControlChoice(page);
      await page.reload({ waitUntil: 'load' });
      await waitForFrames(page, 2);
      await page.waitForFunction(() => window.tankbattleOffered === 'first', { timeout: 10000, polling: 100 });
      // A battle the game can open says nothing about its address.
      page.lines.length = 0;
      await page.goto(url + 'index.html?land=13&area=9&difficulty=4&seed=1000000000000', { waitUntil: 'load' });
      await waitForFrames(page, 20);
      expect(!page.lines.some((line) => /the address is set aside/.test(line.text)), 'a battle in range was set aside');
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    // A start that cannot reach its first frame ends on the failure cover, with a reload button.
    for (const [name, missing] of [['the wasm', /tankbattle\.wasm$/], ['the data', /tankbattle\.data$/],
                                   ['the script', /tankbattle\.js$/]]) {
      await test(`without ${name}, the page shows its failure cover with a reload button`, async () => {
        // A context of its own: no offline copy of the other tests answers for the missing file.
        const context = await browser.createBrowserContext();
        const page = await openPage(context, url, { width: 1136, height: 640, deviceScaleFactor: 1 }, async (p) => {
          await p.setRequestInterception(true);
          p.on('request', (request) => (missing.test(request.url()) ? request.respond({ status: 404, body: '' })
                                                                    : request.continue()));
        });
        await page.waitForFunction(() => getComputedStyle(document.getElementById('failed')).display === 'flex',
                                   { timeout: 20000, polling: 100 });
        const reload = await page.$eval('#failed button', (button) => button.textContent);
        expect(reload === 'Reload', `the failure cover has no reload button: "${reload}"`);
        await context.close();
      });
    }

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
      // The sounds follow the first frame without a word in the console; the map thumbnails, which no
      // screen of the game shows, never come.
      await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('sound.data')),
                                 { timeout: 10000 });
      const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
      expect(!fetched.some((name) => name.endsWith('later.data')), 'the map thumbnails were fetched');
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

    // Phones and tablets held sideways, and windows of shapes beyond those the game lays itself out for.
    // From 4:3 to 21:9 the canvas is the whole page (less a notched screen's unsafe edges); beyond, the
    // largest of those shapes, centred. It has the device's pixels. Where the menus are tapped: a fresh profile, so the control choice comes first,
    // then the first menu, then the land map, each button tapped where its picture is drawn.
    for (const [name, viewport, checks] of [
      ['16:9', { width: 640, height: 360, deviceScaleFactor: 3 }, {}],
      ['4:3', { width: 1024, height: 768, deviceScaleFactor: 2 }, { taps: true }],
      ['19.5:9', { width: 844, height: 390, deviceScaleFactor: 3 }, { taps: true, thumbs: true }],
      ['21:9', { width: 1008, height: 432, deviceScaleFactor: 2 }, { taps: true }],
      ['19.5:9 notched', { width: 844, height: 390, deviceScaleFactor: 3 }, { taps: true, insets: { left: 47, right: 47, bottom: 21 } }],
      ['square', { width: 800, height: 800, deviceScaleFactor: 1 }, {}],
      ['3:1', { width: 1200, height: 400, deviceScaleFactor: 1 }, {}]]) {
      await test(`the page at a ${name} phone size shows the whole game`, async () => {
        const context = await browser.createBrowserContext();
        const page = await openPage(context, url, { ...viewport, isMobile: true, hasTouch: true }, async (p) => {
          if (checks.insets) {
            // A phone's notch and home bar: the screen's safe area, as the browser reports it to the page.
            const client = await p.createCDPSession();
            await client.send('Emulation.setSafeAreaInsetsOverride', { insets: checks.insets });
          }
        });
        await waitForFrames(page, 3);
        await waitForMenus(page);
        const look = await canvasLook(page);
        await page.screenshot({ path: path.join(outFolder, `phone-${name.replace(':', 'x')}.png`) });
        const expected = fittedCanvas(viewport, checks.insets);
        const { css } = look;
        const off = Math.max(Math.abs(css.left - expected.left), Math.abs(css.top - expected.top),
                             Math.abs(css.width - expected.width), Math.abs(css.height - expected.height));
        expect(off <= 1, `the canvas is not ${JSON.stringify(expected)}: ${JSON.stringify(look)}`);
        expect(Math.abs(look.width - css.width * viewport.deviceScaleFactor) <= 3 &&
               Math.abs(look.height - css.height * viewport.deviceScaleFactor) <= 3,
               `the canvas is not at the device's pixel ratio: ${JSON.stringify(look)}`);
        expect(look.colours >= 12, `the canvas shows no board: ${JSON.stringify(look)}`);
        const turnHint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
        expect(turnHint === 'none', 'the "turn your phone" hint shows in landscape');
        // Beside the canvas (a notch's band, the black of a shape beyond 21:9) and on it, no double tap
        // zooms the page.
        for (const [x, y] of [[2, viewport.height / 2], [viewport.width - 2, viewport.height / 2],
                              [viewport.width / 2, viewport.height - 2], [viewport.width / 2, viewport.height / 2]]) {
          expect(await touchCannotZoom(page, x, y), `a touch at ${x}, ${y} may zoom the page`);
        }
        // The backdrop beside the menu, tiled at whatever scale this shape gives, shows no line where its
        // tiles meet.
        const seams = darkRows(await pixelsOf(page, { left: Math.round(css.left), top: Math.round(css.top), width: 40,
                                                      height: Math.floor(css.height) }), 40);
        expect(seams.length === 0, `dark lines across the backdrop at rows ${seams} of the canvas`);
        if (checks.taps) {
          const steps = [['the control choice', 'OnClickSelectKeyPad Caption', isGold, () => window.tankbattleOffered === 'first'],
                         ['the first menu', 'OnClickStartButton', isGreen, () => window.tankbattleOffered === ''],
                         ['the land map', null]];
          for (const [screen, button, looksRight, opened] of steps) {
            const buttons = await settledButtons(page);
            expect(buttons.length > 0, `${screen}: no buttons`);
            for (const b of buttons) {
              const [left, top, width, height] = b.drawn;
              expect(left >= -0.5 && top >= -0.5 && left + width <= css.width + 0.5 && top + height <= css.height + 0.5,
                     `${screen}: ${b.name} is drawn off the canvas: ${JSON.stringify(b)}`);
            }
            if (checks.thumbs) {
              // A thumb's 44 CSS pixels (7 mm) in the smaller side of every button's touch box.
              const small = buttons.filter((b) => b.pointers && Math.min(b.touch[2], b.touch[3]) < 43.5);
              expect(small.length === 0, `${screen}: touch boxes under 44 CSS px: ${JSON.stringify(small)}`);
              // And no two boxes take the same touch (a shared edge, or half a pixel of rounding, is none).
              const live = buttons.filter((b) => b.pointers);
              const overlaps = (a, b) => a[0] + 0.5 < b[0] + b[2] && b[0] + 0.5 < a[0] + a[2] &&
                                         a[1] + 0.5 < b[1] + b[3] && b[1] + 0.5 < a[1] + a[3];
              const shared = live.flatMap((a, i) => live.slice(i + 1).filter((b) => overlaps(a.touch, b.touch))
                .map((b) => `${a.name} ${JSON.stringify(a.touch)} and ${b.name} ${JSON.stringify(b.touch)}`));
              expect(shared.length === 0, `${screen}: touch boxes that overlap: ${shared.join('; ')}`);
            }
            if (!button) {
              continue;
            }
            const target = buttons.find((b) => b.name === button);
            expect(target, `${screen}: no ${button} among ${buttons.map((b) => b.name)}`);
            // From the canvas's corner to the page's.
            const [left, top, width, height] = [target.drawn[0] + css.left, target.drawn[1] + css.top, target.drawn[2], target.drawn[3]];
            const middle = { left: Math.round(left + width * 0.3), top: Math.round(top + height * 0.35),
                             width: Math.max(1, Math.round(width * 0.4)), height: Math.max(1, Math.round(height * 0.3)) };
            const colour = averageColour(await pixelsOf(page, middle));
            expect(looksRight(colour), `${screen}: ${button} is not drawn at ${JSON.stringify(target.drawn)} (there: ${colour})`);
            await page.touchscreen.tap(left + width / 2, top + height / 2);
            await page.waitForFunction(opened, { timeout: 15000, polling: 50 })
              .catch(() => { throw new Error(`${screen}: the tap on ${button} where it is drawn did nothing`); });
          }
          await page.screenshot({ path: path.join(outFolder, `phone-${name.replace(':', 'x')}-land-map.png`) });
        }
        expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
        await context.close();
      });
    }

    await test('a battle opened upright waits behind the "turn your phone" cover and starts when turned', async () => {
      const upright = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
      const page = await openPage(browser, url + 'index.html?land=0&area=1&seed=7', upright);
      await page.waitForFunction(() => Module.calledRun, { timeout: 20000, polling: 100 });
      await new Promise((done) => setTimeout(done, 1500));
      const turnHint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
      expect(turnHint === 'flex', 'no "turn your phone" hint in portrait');
      expect(await touchCannotZoom(page, 195, 422), 'a touch on the "turn your phone" cover may zoom the page');
      await page.screenshot({ path: path.join(outFolder, 'phone-portrait.png') });
      const frames = await page.evaluate(() => (window.tankbattleFrame ? window.tankbattleFrame.frames : 0));
      expect(frames === 0, `the battle ran ${frames} frames behind the cover`);
      await page.setViewport({ ...upright, width: 844, height: 390 });
      await waitForFrames(page, 20);
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('the page\'s own words are in the browser\'s language, then in the one the player chose', async () => {
      // A browser set to Chinese of Taiwan, upright: the cover speaks traditional Chinese before the game
      // has chosen anything.
      const upright = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, url + 'index.html?land=0&area=1&seed=7', upright, async (p) => {
          await p.evaluateOnNewDocument(() => {
            Object.defineProperty(navigator, 'languages', { get: () => ['zh-TW', 'en'] });
            Object.defineProperty(navigator, 'language', { get: () => 'zh-TW' });
          });
        });
        await page.waitForFunction(() => Module.calledRun, { timeout: 20000, polling: 100 });
        const shown = () => page.evaluate(() => document.getElementById('turn-text').textContent);
        expect((await shown()) === '請把手機橫過來玩', `the cover says "${await shown()}" to a browser in traditional Chinese`);
        // The player picks simplified Chinese in the game: after a reload, the page's words follow.
        await page.evaluate(() => new Promise((done) => {
          Module.onStorageSynced = () => done();
          Module.ccall('tankbattle_set_preference', null, ['string', 'number'], ['GameLanguage', 2]);
        }));
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(() => Module.calledRun, { timeout: 20000, polling: 100 });
        expect((await shown()) === '请把手机横过来玩', `the cover says "${await shown()}" to a player of simplified Chinese`);
        expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      } finally {
        await context.close();
      }
    });

    // Turned upright or shrunk below a playable size, a running battle stops as on a hidden page, and
    // comes back in its pause menu. Opened from a shared link in a fresh browser, it is the player's first
    // battle: it opens under the controls card, which is a pause of its own and is there again when the
    // page comes back; the player taps it away (on the pause button, which that tap must not press).
    for (const [name, small] of [['turned upright', { width: 390, height: 844 }], ['made too small', { width: 400, height: 300 }]]) {
      await test(`a battle ${name} waits, and comes back in its pause menu`, async () => {
        const wide = { width: 1136, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
        const context = await browser.createBrowserContext();
        try {
          const page = await openPage(context, url + 'index.html?land=0&area=1&seed=7', wide);
          await waitForFrames(page, 3);
          const cover = async (covered) => {
            await page.setViewport(covered ? { ...wide, ...small } : wide);
            await page.waitForFunction((c) => window.tankbattleFrame.paused === c, { timeout: 5000, polling: 50 }, covered);
          };
          await waitForControlsCard(page);
          await cover(true);
          await cover(false);
          await waitForFrames(page, (await frameCount(page)) + 10);
          let offered = await page.evaluate(() => window.tankbattleOffered);
          expect(offered === '', `the controls card came back as another menu (offered: "${offered}")`);
          await closeControlsCard(page, inGame(page, 55, 55));
          // Past the battle's opening (a four-second count-down), well into play.
          await new Promise((done) => setTimeout(done, 6000));
          offered = await page.evaluate(() => window.tankbattleOffered);
          expect(offered === '', `a menu is up before the battle was covered (offered: "${offered}")`);
          await cover(true);
          const hint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
          expect(hint === 'flex', 'no cover over the waiting battle');
          const before = await frameCount(page);
          await new Promise((done) => setTimeout(done, 1500));
          const after = await frameCount(page);
          expect(after === before, `the battle ran on behind the cover: frames ${before} then ${after}`);
          await cover(false);
          await waitForFrames(page, after + 10);
          // The pause menu offers the page's full-screen button: it is up.
          offered = await page.evaluate(() => window.tankbattleOffered);
          expect(offered === 'pause', `the battle came back without its pause menu (offered: "${offered}")`);
          expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
        } finally {
          await context.close();
        }
      });
    }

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

    await test('a first visit over a slow link: the first download alone before the first frame, nothing twice', async () => {
      // ≈ 1.4 Mbit/s, shaped at the server (the browser's throttling would not slow the worker's fetches),
      // gzipped as a server would; the worker on, in a fresh profile.
      const shaped = await startServer(['--gzip', '--rate', '175000', '--log']);
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, shaped.url, { width: 1136, height: 640, deviceScaleFactor: 1 });
        await waitForFrames(page, 1, 60000);
        const firstFrameAt = await page.evaluate(() => performance.timeOrigin + window.tankbattleFirstFrameAt);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        // The worker's install has taken what it keeps; a moment for any fetch it would still make.
        await new Promise((done) => setTimeout(done, 1000));
        const before = shaped.fetches.filter((f) => f.at <= firstFrameAt);
        const names = before.map((f) => f.path).sort();
        figures.firstDownloadBytesGzip6 = before.reduce((sum, f) => sum + f.bytes, 0);
        figures.firstDownloadFiles = names;
        figures.firstFrameAtShapedLinkMs = await page.evaluate(() => window.tankbattleFirstFrameAt);
        for (const needed of ['/', '/tankbattle.js', '/tankbattle.wasm', '/tankbattle.data']) {
          expect(names.includes(needed), `${needed} was not fetched before the first frame: ${names}`);
        }
        const early = names.filter((name) => /sound|later|sw\.js/.test(name));
        expect(early.length === 0, `fetched before the first frame, though no first screen needs them: ${early}`);
        const counts = {};
        for (const f of shaped.fetches) {
          counts[f.path] = (counts[f.path] || 0) + 1;
        }
        const twice = Object.entries(counts).filter(([, n]) => n > 1);
        expect(twice.length === 0, `fetched more than once: ${JSON.stringify(twice)}`);
        expect(counts['/sound.data'] === 1, 'the sounds did not follow the first frame');
        expect(!counts['/later.data'], 'the map thumbnails were fetched though no screen showed them');
        expect(figures.firstDownloadBytesGzip6 <= 1300000,
               `the first download is ${figures.firstDownloadBytesGzip6} bytes at gzip -6, over 1.3 MB`);
        expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      } finally {
        await context.close();
        shaped.server.kill();
      }
    });

    // Speeds are figures (figures.json), not pass or fail: a shared machine's load decides them as much as
    // the page does.
    await test('the first frame at a quarter of the processor\'s speed (a figure)', async () => {
      // A fresh profile (nothing compiled or kept yet), the processor slowed four times, a phone's screen.
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        const client = await page.createCDPSession();
        await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        await page.goto(url, { waitUntil: 'load' });
        await waitForFrames(page, 1, 60000);
        // The goal is 1.5 s from the navigation.
        figures.firstFrameAtQuarterSpeedMs = Math.round(await page.evaluate(() => window.tankbattleFirstFrameAt));
      } finally {
        await context.close();
      }
    });

    await test('a menu change and a land\'s tap at a pixel ratio of 3 (their longest frames: figures)', async () => {
      const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
      const page = await openPage(browser, url, phone);
      await waitForFrames(page, 2);
      await skipControlChoice(page);
      await page.reload({ waitUntil: 'load' });
      await waitForFrames(page, 2);
      await page.waitForFunction(() => window.tankbattleOffered === 'first', { timeout: 30000, polling: 100 });
      await new Promise((done) => setTimeout(done, 1000));
      // Start, where the game draws it.
      const startButton = (await settledButtons(page)).find((b) => b.name === 'OnClickStartButton');
      expect(startButton, 'the first menu has no Start button');
      const start = { x: startButton.drawn[0] + startButton.drawn[2] / 2, y: startButton.drawn[1] + startButton.drawn[3] / 2 };
      await page.evaluate(() => { window.tankbattleLongestFrameMs = 0; });
      await page.touchscreen.tap(start.x, start.y);
      await page.waitForFunction(() => window.tankbattleOffered === '', { timeout: 10000, polling: 50 });
      await new Promise((done) => setTimeout(done, 3000));
      figures.menuChangeLongestFrameMsAtRatio3 = Math.round(await page.evaluate(() => window.tankbattleLongestFrameMs));
      await page.screenshot({ path: path.join(outFolder, 'land-select-ratio3.png') });
      // The first land of the map (its castle, where the game keeps the land's button), then whatever it
      // opens: its areas, or a word on it.
      const city = (await settledButtons(page)).find((b) => b.name === 'City 0');
      expect(city, 'the land map has no first land');
      const land = { x: city.drawn[0] + city.drawn[2] / 2, y: city.drawn[1] + city.drawn[3] / 2 };
      const mapLook = await canvasLook(page);
      await page.evaluate(() => { window.tankbattleLongestFrameMs = 0; });
      await page.touchscreen.tap(land.x, land.y);
      await new Promise((done) => setTimeout(done, 3000));
      figures.landTapLongestFrameMsAtRatio3 = Math.round(await page.evaluate(() => window.tankbattleLongestFrameMs));
      await page.screenshot({ path: path.join(outFolder, 'land-tapped-ratio3.png') });
      const landLook = await canvasLook(page);
      expect(landLook.colours !== mapLook.colours || Math.abs(landLook.darkShare - mapLook.darkShare) > 0.01,
             'the tap on the land changed nothing on the screen');
      // The land's first area opens its battle: the scene is built in one frame, what play needs in the
      // frames of the count-down after it.
      const area = (await settledButtons(page)).find((b) => b.name === 'Area 0');
      expect(area, 'the land has no first area');
      await page.evaluate(() => { window.tankbattleLongestFrameMs = 0; });
      await page.touchscreen.tap(area.drawn[0] + area.drawn[2] / 2, area.drawn[1] + area.drawn[3] / 2);
      await new Promise((done) => setTimeout(done, 3000));
      figures.areaTapLongestFrameMsAtRatio3 = Math.round(await page.evaluate(() => window.tankbattleLongestFrameMs));
      await page.screenshot({ path: path.join(outFolder, 'area-tapped-ratio3.png') });

      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('the first menu offers full screen and the install, and gets full screen from its button', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 }, async (p) => {
        // What the browser is asked for, seen from the page.
        await p.evaluateOnNewDocument(() => {
          window.asked = { wakeLock: 0, persist: 0 };
          if (navigator.wakeLock) {
            const request = navigator.wakeLock.request.bind(navigator.wakeLock);
            navigator.wakeLock.request = (kind) => { window.asked.wakeLock++; return request(kind); };
          }
          if (navigator.storage) {
            navigator.storage.persisted = () => Promise.resolve(false);
            navigator.storage.persist = () => { window.asked.persist++; return Promise.resolve(true); };
          }
        });
      });
      await waitForFrames(page, 2);
      await skipControlChoice(page);
      await page.reload({ waitUntil: 'load' });
      await waitForFrames(page, 2);
      await page.waitForFunction(() => window.tankbattleOffered === 'first', { timeout: 15000, polling: 100 });
      // A browser that offers the install: the first menu shows its button.
      await page.evaluate(() => {
        const offer = new Event('beforeinstallprompt', { cancelable: true });
        offer.prompt = () => { window.installPrompted = true; };
        offer.userChoice = Promise.resolve({ outcome: 'dismissed' });
        dispatchEvent(offer);
      });
      const shown = await page.evaluate(() => ({ controls: getComputedStyle(document.getElementById('controls')).display,
                                                 install: !document.getElementById('install').hidden }));
      expect(shown.controls === 'flex' && shown.install, `the first menu offers no install: ${JSON.stringify(shown)}`);
      await page.screenshot({ path: path.join(outFolder, 'first-menu-controls.png') });
      await page.click('#install');
      expect(await page.evaluate(() => window.installPrompted === true), 'the install button did not prompt');
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      const asked = await page.evaluate(() => window.asked);
      expect(asked.persist === 1, `persistent storage asked ${asked.persist} times, not once`);
      expect(asked.wakeLock >= 1 || !(await page.evaluate(() => 'wakeLock' in navigator)), 'no wake lock while the game runs');
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('a shared picture is downloaded where the browser has no share sheet, and the player is told', async () => {
      const page = await openPage(browser, url, { width: 1136, height: 640, deviceScaleFactor: 1 });
      await waitForFrames(page, 2);
      const client = await page.createCDPSession();
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tankbattle-download-'));
      await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
      // The game's own picture, written where the capture writes it, shared as the capture menu does.
      await page.evaluate(() => {
        const jpeg = new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xff, 0xd9]);
        FS.writeFile('/data/BattleMap.jpg', jpeg);
        Module.ccall('tankbattle_share_picture', null, ['string'], ['/data/BattleMap.jpg']);
      });
      await page.waitForFunction(() => document.getElementById('toast').classList.contains('shown'), { timeout: 5000 });
      const note = await page.$eval('#toast', (box) => box.textContent);
      expect(/saved/i.test(note), `the note says "${note}"`);
      const file = path.join(folder, 'BattleMap.jpg');
      for (let i = 0; i < 50 && !fs.existsSync(file); ++i) {
        await new Promise((done) => setTimeout(done, 100));
      }
      expect(fs.existsSync(file) && fs.statSync(file).size === 22, 'the picture was not downloaded whole');
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await page.close();
    });

    await test('a touch on the fire button fires', async () => {
      // A battle whose map has bricks straight above the player's tank, opened from the address in a fresh
      // browser: the player's first, so the controls card is tapped away first (on the fire button, as a
      // thumb would). The tank waits at the bottom; its shot flies up its column and breaks the lowest
      // bricks there, which stay broken.
      const target = mapWithBricksAboveThePlayer();
      const context = await browser.createBrowserContext();
      const page = await openPage(context, url + `index.html?land=${target.land}&area=${target.area}&seed=7`,
                                  { width: 1136, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await waitForFrames(page, 3);
      await waitForControlsCard(page);
      await closeControlsCard(page, inGame(page, 1048, 540));
      await new Promise((done) => setTimeout(done, 4000));
      Object.assign(figures, await frameFigures(page, 'battleFrameMs'));
      // Where those bricks are depends on the map, so they are found in the picture itself.
      const column = { left: 537, top: 0, width: 12, height: 590 };
      const columnPixels = await pixelsOf(page, column);
      let brickRow = -1;
      for (let y = column.height - 1; y >= 0 && brickRow < 0; --y) {
        let bricks = 0;
        for (let x = 0; x < column.width; ++x) {
          const i = (y * column.width + x) * 4;
          const [r, g, b] = [columnPixels[i], columnPixels[i + 1], columnPixels[i + 2]];
          bricks += r > 140 && g > 50 && g < 150 && b < 110 && r > g + 40 ? 1 : 0;
        }
        brickRow = bricks >= column.width / 2 ? y : -1;
      }
      expect(brickRow >= 0, 'this map has no bricks above the player\'s tank to shoot at');
      const wall = { left: 522, top: Math.max(0, brickRow - 40), width: 42, height: 46 };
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
      expect(changed > (wall.width * wall.height) / 10,
             `the wall above the tank on map ${target.file} is as it was (${changed} pixels changed)`);
      expect(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
      await context.close();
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
