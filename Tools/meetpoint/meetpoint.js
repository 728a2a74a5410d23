'use strict';
// Signalling server of the viewport stream: one streamer at "/VantorServer", any number of
// viewers at any other path. It relays the streamer's offers and the viewers' answers and
// knows nothing of WebRTC itself.
//   node meetpoint.js <port> [--host 127.0.0.1]
const http = require('http');
const { WebSocketServer } = require('ws');

const StreamerPath = '/VantorServer';
// An SDP is a few kilobytes; anything far larger is not signalling.
const MaxMessageBytes = 1024 * 1024;

function parseArguments(words) {
  let port = null;
  let host = '127.0.0.1';
  for (let i = 0; i < words.length; ++i) {
    if (words[i] === '--host' && i + 1 < words.length)
      host = words[++i];
    else if (port === null && /^\d+$/.test(words[i]) && Number(words[i]) <= 65535)
      port = Number(words[i]);
    else
      return null;
  }
  return port === null ? null : { port, host };
}

// A JSON object, or null for anything else.
function parseObject(text) {
  try {
    const value = JSON.parse(text);
    return value !== null && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

function send(socket, message) {
  let text;
  try {
    text = JSON.stringify(message);
  } catch (error) {
    // A value nested too deeply to write again is dropped, not relayed.
    console.error(`meetpoint: dropped a message that cannot be relayed: ${error.message}`);
    return;
  }
  if (socket.readyState === socket.OPEN)
    socket.send(text);
}

const options = parseArguments(process.argv.slice(2));
if (!options) {
  console.error('usage: node meetpoint.js <port> [--host 127.0.0.1]');
  process.exit(2);
}

let streamer = null;
const viewers = new Map(); // id -> socket
let lastViewerId = 0;

function requestStream(id) {
  if (streamer)
    send(streamer, { type: 'request', id });
}

function acceptStreamer(socket) {
  streamer = socket;
  socket.on('message', (data, isBinary) => {
    const message = isBinary ? null : parseObject(data.toString());
    if (!message || message.type !== 'offer' || typeof message.id !== 'string')
      return;
    const viewer = viewers.get(message.id);
    // The sdp is passed on as it came: checking it is the receiving side's job.
    if (viewer)
      send(viewer, { type: 'offer', sdp: message.sdp });
  });
  socket.on('close', () => {
    if (streamer === socket)
      streamer = null;
  });
  // A new streamer serves no one yet: everyone already waiting asks again.
  for (const id of viewers.keys())
    requestStream(id);
}

function acceptViewer(socket) {
  const id = String(++lastViewerId);
  viewers.set(id, socket);
  socket.on('message', (data, isBinary) => {
    const message = isBinary ? null : parseObject(data.toString());
    if (!message || message.type !== 'answer' || !streamer)
      return;
    send(streamer, { type: 'answer', id, sdp: message.sdp });
  });
  socket.on('close', () => viewers.delete(id));
  requestStream(id);
}

const server = http.createServer((request, response) => {
  response.writeHead(426, { 'Content-Type': 'text/plain' });
  response.end('WebSocket only\n');
});
const sockets = new WebSocketServer({ noServer: true, maxPayload: MaxMessageBytes });

server.on('upgrade', (request, connection, head) => {
  connection.on('error', () => connection.destroy());
  // Taken as it came: a request target that is no URL is just another viewer's path.
  const path = String(request.url).split('?')[0];
  const isStreamer = path === StreamerPath;
  if (isStreamer && streamer) {
    console.error('meetpoint: refused a second streamer');
    connection.end('HTTP/1.1 409 Conflict\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
    return;
  }
  sockets.handleUpgrade(request, connection, head, (socket) => {
    // A broken connection ends as a close; nothing more to do about it here.
    socket.on('error', () => {});
    if (isStreamer)
      acceptStreamer(socket);
    else
      acceptViewer(socket);
  });
});

server.on('error', (error) => {
  console.error(`meetpoint: cannot listen on ${options.host}:${options.port}: ${error.message}`);
  process.exit(1);
});

server.listen(options.port, options.host, () => {
  console.log(`meetpoint: listening on ${options.host}:${server.address().port}`);
});

// Ends at once: a connection that is slow to close must not keep the server alive.
function shutDown() {
  for (const socket of sockets.clients)
    socket.terminate();
  server.close();
  process.exit(0);
}
process.on('SIGTERM', shutDown);
process.on('SIGINT', shutDown);
