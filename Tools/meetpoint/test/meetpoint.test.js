'use strict';
// meetpoint run as a real process, with real WebSocket clients on 127.0.0.1.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');
const WebSocket = require('ws');

const Script = path.join(__dirname, '..', 'meetpoint.js');

// Starts meetpoint on a free port; resolves once it says it listens.
function startMeetpoint(t) {
  const child = spawn(process.execPath, [Script, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  t.after(() => child.kill('SIGKILL'));
  return new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const listening = /meetpoint: listening on 127\.0\.0\.1:(\d+)/.exec(output);
      if (listening)
        resolve({ child, port: Number(listening[1]) });
    });
    child.on('exit', (code) => reject(new Error(`meetpoint ended with ${code} before listening`)));
  });
}

// A client that keeps every message it receives and can wait for the next one.
class Client {
  constructor(t, port, urlPath) {
    this.socket = new WebSocket(`ws://127.0.0.1:${port}${urlPath}`);
    this.received = [];
    this.waiters = [];
    this.socket.on('message', (data) => {
      this.received.push(JSON.parse(data.toString()));
      this.waiters.splice(0).forEach((wake) => wake());
    });
    this.socket.on('close', () => {
      this.ended = true;
      this.waiters.splice(0).forEach((wake) => wake());
    });
    t.after(() => this.socket.terminate());
  }

  opened() {
    return new Promise((resolve, reject) => {
      this.socket.once('open', resolve);
      this.socket.once('error', reject);
    });
  }

  closed() {
    return new Promise((resolve) => this.socket.once('close', resolve));
  }

  async message(index) {
    while (this.received.length <= index) {
      if (this.ended)
        throw new Error(`the connection closed before message ${index}`);
      await new Promise((wake) => this.waiters.push(wake));
    }
    return this.received[index];
  }

  send(value) {
    this.socket.send(typeof value === 'string' ? value : JSON.stringify(value));
  }
}

async function connected(t, port, urlPath) {
  const client = new Client(t, port, urlPath);
  await client.opened();
  return client;
}

test('RelaysRequestOfferAndAnswer', async (t) => {
  const { port } = await startMeetpoint(t);
  const streamer = await connected(t, port, '/VantorServer');
  const first = await connected(t, port, '/');
  const second = await connected(t, port, '/any/other/path');

  assert.deepEqual(await streamer.message(0), { type: 'request', id: '1' });
  assert.deepEqual(await streamer.message(1), { type: 'request', id: '2' });

  streamer.send({ id: '2', sdp: 'offer for two', type: 'offer' });
  assert.deepEqual(await second.message(0), { type: 'offer', sdp: 'offer for two' });
  second.send({ type: 'answer', sdp: 'answer of two' });
  assert.deepEqual(await streamer.message(2), { type: 'answer', id: '2', sdp: 'answer of two' });

  streamer.send({ id: '1', sdp: 'offer for one', type: 'offer' });
  assert.deepEqual(await first.message(0), { type: 'offer', sdp: 'offer for one' });
  first.send({ type: 'answer', sdp: 'answer of one' });
  assert.deepEqual(await streamer.message(3), { type: 'answer', id: '1', sdp: 'answer of one' });
  assert.equal(first.received.length, 1);
  assert.equal(second.received.length, 1);
});

test('RequestsWaitingViewersWhenTheStreamerComes', async (t) => {
  const { port } = await startMeetpoint(t);
  const viewer = await connected(t, port, '/');
  const gone = await connected(t, port, '/');
  const goneClosed = gone.closed();
  gone.socket.close();
  await goneClosed;

  const streamer = await connected(t, port, '/VantorServer');
  assert.deepEqual(await streamer.message(0), { type: 'request', id: '1' });
  streamer.send({ id: '1', sdp: 'late offer', type: 'offer' });
  assert.deepEqual(await viewer.message(0), { type: 'offer', sdp: 'late offer' });
  // The viewer that left was forgotten: no request for it.
  assert.equal(streamer.received.length, 1);
});

test('RefusesASecondStreamer', async (t) => {
  const { port } = await startMeetpoint(t);
  const streamer = await connected(t, port, '/VantorServer');
  const rival = new Client(t, port, '/VantorServer');
  await assert.rejects(rival.opened(), /409/);

  // The first streamer still serves.
  await connected(t, port, '/');
  assert.deepEqual(await streamer.message(0), { type: 'request', id: '1' });

  // Once it has gone, a new streamer is welcome and hears of the waiting viewer.
  const streamerClosed = streamer.closed();
  streamer.socket.close();
  await streamerClosed;
  const successor = await connected(t, port, '/VantorServer');
  assert.deepEqual(await successor.message(0), { type: 'request', id: '1' });
});

test('IgnoresMalformedMessages', async (t) => {
  const { port } = await startMeetpoint(t);
  const streamer = await connected(t, port, '/VantorServer');
  const viewer = await connected(t, port, '/');
  assert.deepEqual(await streamer.message(0), { type: 'request', id: '1' });

  for (const junk of ['not json', '[1,2]', '42', 'null', '"answer"', '{"sdp":"no type"}', '{"type":"hello"}'])
    viewer.send(junk);
  viewer.socket.send(Buffer.from('{"type":"answer","sdp":"binary"}'), { binary: true });
  // Parses, but is too deep to be written out again.
  viewer.send(`{"type":"answer","sdp":${'['.repeat(200000)}${']'.repeat(200000)}}`);
  for (const junk of ['{', '{"type":"offer","sdp":"no id"}', '{"type":"offer","id":1,"sdp":"numeric id"}',
    '{"type":"offer","id":"99","sdp":"unknown viewer"}', '{"type":"request","id":"1"}'])
    streamer.send(junk);

  // Each side still relays what is sound, and nothing of the junk came through first.
  viewer.send({ type: 'answer', sdp: 'sound answer' });
  assert.deepEqual(await streamer.message(1), { type: 'answer', id: '1', sdp: 'sound answer' });
  streamer.send({ id: '1', sdp: 'sound offer', type: 'offer' });
  assert.deepEqual(await viewer.message(0), { type: 'offer', sdp: 'sound offer' });
});

test('KeepsServingAfterAnUpgradeWhosePathIsNoUrl', async (t) => {
  const { child, port } = await startMeetpoint(t);
  const connection = net.connect(port, '127.0.0.1', () => connection.write(
    'GET http://[ HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
    'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n'));
  t.after(() => connection.destroy());
  // Whatever meetpoint makes of it, it answers or hangs up.
  await new Promise((resolve) => ['data', 'close', 'error'].forEach((event) => connection.once(event, resolve)));
  const streamer = await connected(t, port, '/VantorServer');
  await connected(t, port, '/');
  assert.equal(child.exitCode, null);
  assert.equal((await streamer.message(0)).type, 'request');
});

test('ListensOnlyOnLoopbackAddress', async (t) => {
  const { port } = await startMeetpoint(t);
  // On Linux all of 127/8 reaches this machine, but a socket bound to 127.0.0.1 answers there only.
  const refused = await new Promise((resolve) => {
    const connection = net.connect(port, '127.0.0.2');
    connection.once('connect', () => { connection.destroy(); resolve(false); });
    connection.once('error', (error) => resolve(error.code === 'ECONNREFUSED'));
  });
  assert.ok(refused, 'meetpoint answered on 127.0.0.2');
  await connected(t, port, '/');
});

test('EndsCleanlyOnTerminate', async (t) => {
  const { child, port } = await startMeetpoint(t);
  const viewer = await connected(t, port, '/');
  const viewerClosed = viewer.closed();
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  child.kill('SIGTERM');
  assert.deepEqual(await exited, { code: 0, signal: null });
  await viewerClosed;
});
