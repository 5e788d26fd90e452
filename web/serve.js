#!/usr/bin/env node
// Serves the built page: node serve.js FOLDER [ADDRESS] [PORT] [--gzip] [--rate BYTES_PER_SECOND] [--log].
// Port 0 takes a free one. Prints the address on its first line. Only files inside FOLDER are served. A
// FILE.br or FILE.gz beside a file is sent instead of it, as its Content-Encoding, to a browser that
// accepts that encoding, unless the file is newer than its copy (a rebuilt page beside copies of the old one).
//   --gzip   compresses a file without such a copy at gzip level 6, as a web server would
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
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);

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
  const accepted = String(request.headers['accept-encoding'] || '');
  const encodings = [['br', '.br'], ['gzip', '.gz']].filter(([name]) => accepted.includes(name));
  send(response, file, encodings, (bytes) => flags.log && console.log(`fetch ${asked} ${bytes} ${askedAt}`),
       accepted.includes('gzip'));
});

// The first compressed copy that exists and is current, else the file itself.
function send(response, file, encodings, sent, acceptsGzip) {
  const [encoding, suffix] = encodings[0] || [null, ''];
  if (encoding && !current(file, file + suffix)) {
    send(response, file, encodings.slice(1), sent, acceptsGzip);
    return;
  }
  fs.readFile(file + suffix, (error, body) => {
    if (error && encoding) {
      send(response, file, encodings.slice(1), sent, acceptsGzip);
      return;
    }
    if (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
    let sentEncoding = encoding;
    if (!encoding && flags.gzip && acceptsGzip && compressible.has(path.extname(file))) {
      body = zlib.gzipSync(body, { level: 6 });
      sentEncoding = 'gzip';
    }
    if (sentEncoding) {
      headers['Content-Encoding'] = sentEncoding;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    sent(body.length);
    paced(response, body);
  });
}

/// Writes `body` in slices paced to the link's rate (at once without one), then ends the response.
function paced(response, body) {
  if (!flags.rate) {
    response.end(body);
    return;
  }
  const slice = 4096;
  const started = Date.now();
  let written = 0;
  (function next() {
    if (written >= body.length) {
      response.end();
      return;
    }
    const piece = body.subarray(written, written + slice);
    written += piece.length;
    response.write(piece);
    setTimeout(next, Math.max(0, started + (written / flags.rate) * 1000 - Date.now()));
  })();
}

// Compressors copy the file's time to whole seconds only, so times are compared in seconds.
function current(file, copy) {
  try {
    return Math.floor(fs.statSync(copy).mtimeMs / 1000) >= Math.floor(fs.statSync(file).mtimeMs / 1000);
  } catch {
    return false;
  }
}

server.listen(port, address, () => {
  const bound = server.address();
  const host = bound.family === 'IPv6' ? `[${bound.address}]` : bound.address;
  console.log(`web: serving ${folder} at http://${host}:${bound.port}/`);
});
