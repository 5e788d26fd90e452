#!/usr/bin/env node
// Serves the built page: node serve.js FOLDER [ADDRESS] [PORT]. Port 0 takes a free one. Prints the
// address on its first line. Only files inside FOLDER are served.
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
  fs.readFile(file, (error, body) => {
    if (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-cache' });
    response.end(body);
  });
});

server.listen(port, address, () => {
  const bound = server.address();
  const host = bound.family === 'IPv6' ? `[${bound.address}]` : bound.address;
  console.log(`web: serving ${folder} at http://${host}:${bound.port}/`);
});
