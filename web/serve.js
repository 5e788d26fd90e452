#!/usr/bin/env node
// Serves the built page: node serve.js FOLDER [ADDRESS] [PORT]. Port 0 takes a free one. Prints the
// address on its first line. Only files inside FOLDER are served. A FILE.br or FILE.gz beside a file
// is sent instead of it, as its Content-Encoding, to a browser that accepts that encoding, unless the
// file is newer than its copy (a rebuilt page beside copies of the old one).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const folder = path.resolve(process.argv[2] || '.');
const address = process.argv[3] || '127.0.0.1';
const port = Number(process.argv[4] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.json': 'application/json',
};

const server = http.createServer((request, response) => {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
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
  send(response, file, encodings);
});

// The first compressed copy that exists and is current, else the file itself.
function send(response, file, encodings) {
  const [encoding, suffix] = encodings[0] || [null, ''];
  if (encoding && !current(file, file + suffix)) {
    send(response, file, encodings.slice(1));
    return;
  }
  fs.readFile(file + suffix, (error, body) => {
    if (error && encoding) {
      send(response, file, encodings.slice(1));
      return;
    }
    if (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
    if (encoding) {
      headers['Content-Encoding'] = encoding;
    }
    response.writeHead(200, headers);
    response.end(body);
  });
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
