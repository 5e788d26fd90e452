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

async function main() {
  for (const file of ['index.html', 'tankbattle.js', 'tankbattle.wasm', 'tankbattle.data']) {
    expect(fs.existsSync(path.join(pageFolder, file)), `no ${file} in ${pageFolder}: run scripts/web first`);
  }
  const gzip = (file) => zlib.gzipSync(fs.readFileSync(path.join(pageFolder, file)), { level: 9 }).length;
  figures.transferBytesGzip = ['tankbattle.js', 'tankbattle.wasm', 'tankbattle.data'].reduce((sum, f) => sum + gzip(f), 0);
  figures.transferParts = Object.fromEntries(['tankbattle.js', 'tankbattle.wasm', 'tankbattle.data'].map((f) => [f, gzip(f)]));

  const { server, url } = await startServer();
  const browser = await launch();
  try {
    await test('the page loads without an error, frames advance and the board is drawn', async () => {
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
      await page.screenshot({ path: path.join(outFolder, 'board.png') });
      // Frame figures over two seconds of play.
      const samples = await page.evaluate(() => new Promise((done) => {
        const seen = [];
        const start = performance.now();
        (function sample() {
          seen.push(window.tankbattleFrame.frameMs);
          performance.now() - start < 2000 ? requestAnimationFrame(sample) : done(seen);
        })();
      }));
      samples.sort((a, b) => a - b);
      figures.frameMsMedian = samples[Math.floor(samples.length / 2)];
      figures.frameMsP95 = samples[Math.floor(samples.length * 0.95)];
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
