// The page's server: compressed copies by Accept-Encoding, never a stale copy, nothing outside its folder.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const zlib = require('node:zlib');

function get(base, name, encoding) {
  return new Promise((resolve, reject) => {
    http.get(base + name, { headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('serves the compressed copy the browser accepts, and the file itself otherwise', async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-'));
  const page = 'the page '.repeat(100);
  fs.writeFileSync(path.join(folder, 'index.html'), page);
  fs.writeFileSync(path.join(folder, 'index.html.gz'), zlib.gzipSync(page));
  fs.writeFileSync(path.join(folder, 'index.html.br'), zlib.brotliCompressSync(page));
  fs.writeFileSync(path.join(folder, 'sw.js'), 'new');
  fs.writeFileSync(path.join(folder, 'sw.js.gz'), zlib.gzipSync('old'));
  const old = new Date(Date.now() - 60_000);
  fs.utimesSync(path.join(folder, 'sw.js.gz'), old, old); // a copy left from an earlier build

  const server = spawn(process.execPath, [path.join(__dirname, 'serve.js'), folder, '127.0.0.1', '0']);
  t.after(() => { server.kill(); fs.rmSync(folder, { recursive: true }); });
  const base = await new Promise((resolve) => server.stdout.once('data', (line) =>
    resolve(String(line).match(/http:\/\/\S+\//)[0].replace(/\/$/, ''))));

  const cases = [
    ['/index.html', 'gzip, deflate, br', 'br', (body) => zlib.brotliDecompressSync(body)],
    ['/index.html', 'gzip', 'gzip', (body) => zlib.gunzipSync(body)],
    ['/', 'gzip', 'gzip', (body) => zlib.gunzipSync(body)],
    ['/index.html', '', undefined, (body) => body],
  ];
  for (const [name, accepted, encoding, decode] of cases) {
    const response = await get(base, name, accepted);
    assert.strictEqual(response.status, 200, name);
    assert.strictEqual(response.headers['content-encoding'], encoding, `${name} with "${accepted}"`);
    assert.strictEqual(response.headers['content-type'], 'text/html; charset=utf-8');
    assert.strictEqual(String(decode(response.body)), page);
  }

  const stale = await get(base, '/sw.js', 'gzip');
  assert.strictEqual(stale.headers['content-encoding'], undefined);
  assert.strictEqual(String(stale.body), 'new');
  assert.notStrictEqual((await get(base, '/%2e%2e/etc/passwd', 'gzip')).status, 200);
});
