#!/usr/bin/env node
// Serves the built page: node serve.js FOLDER [ADDRESS] [PORT] [--gzip] [--rate BYTES_PER_SECOND] [--log].
// Port 0 takes a free one. Prints the address on its first line. Only files inside FOLDER are served.
//   --gzip   compresses what the browser accepts gzipped, at level 6, as a web server would
//   --rate   sends no faster than that, a slow phone link shaped at the server (a browser's own network
//            throttling does not slow a service worker's fetches)
//   --log    prints a line for every file asked for: "fetch PATH BYTES TIME", the bytes as they go over
//            the link, the time in milliseconds since 1970 when it was asked for
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const positional = [];
const flags = { gzip: false, rate: 0, log: false };
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg === '--gzip') {
    flags.gzip = true;
  } else if (arg === '--log') {
    flags.log = true;
  } else if (arg === '--rate') {
    flags.rate = Number(process.argv[++i]);
  } else {
    positional.push(arg);
  }
}
const folder = path.resolve(positional[0] || '.');
const address = positional[1] || '127.0.0.1';
const port = Number(positional[2] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.json': 'application/json',
};
const compressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);

/// Writes `body` in slices paced to the link's rate, then ends the response.
function send(response, body, done) {
  if (!flags.rate) {
    response.end(body, done);
    return;
  }
  const slice = 4096;
  const started = Date.now();
  let sent = 0;
  (function next() {
    if (sent >= body.length) {
      response.end(done);
      return;
    }
    const piece = body.subarray(sent, sent + slice);
    sent += piece.length;
    response.write(piece);
    const due = started + (sent / flags.rate) * 1000;
    setTimeout(next, Math.max(0, due - Date.now()));
  })();
}

const server = http.createServer((request, response) => {
  const askedAt = Date.now();
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const asked = name;
  if (name.endsWith('/')) {
    name += 'index.html';
  }
  const file = path.join(folder, path.normalize(name));
  if (!file.startsWith(folder + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, body) => {
    if (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    if (flags.gzip && compressed.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 6 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    if (flags.log) {
      console.log(`fetch ${asked} ${body.length} ${askedAt}`);
    }
    send(response, body, () => {});
  });
});

server.listen(port, address, () => {
  const bound = server.address();
  const host = bound.family === 'IPv6' ? `[${bound.address}]` : bound.address;
  console.log(`web: serving ${folder} at http://${host}:${bound.port}/`);
});
