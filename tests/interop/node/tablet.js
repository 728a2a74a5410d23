// Plays the companion app over real RakNet (raknet-native) against the core's server.
//   node tablet.js --result FILE [--host H] [--discover PORT] [--port PORT] [--role N[,N...]]
//                  [--bare-role] [--early] [--big BYTES] [--send JSON] [--linger MS] [--vanish]
//                  [--timeout MS] [--keep-bytes]
// --discover pings PORT and keeps the discovery reply; --port connects, sends each role package,
// answers a big server package with one of its own and waits for the server's end marker, or
// without --big stays for the linger time; then it closes, or with --vanish dies without a
// goodbye. --early sends a package before the roles, --bare-role a role package without a role.
// --send writes packages after the roles, as the app does: a JSON list of [type, field...], each
// field "kind:value" with kind u8, i32, f32 (little-endian), f32be, f64be (network order) or text.
// --keep-bytes keeps each received package whole, as hex.
// Everything seen goes to the result file as JSON; the exit code is 0 unless the tablet gave up.
'use strict'
const fs = require('fs')
const { Client, PacketPriority, PacketReliability } = require('raknet-native')

const args = process.argv.slice(2)
const option = (name, fallback) => {
  const at = args.indexOf('--' + name)
  if (at < 0) return fallback
  const value = args[at + 1]
  return value === undefined || value.startsWith('--') ? true : value
}
const host = option('host', '127.0.0.1')
const resultFile = option('result')
const timeoutMs = Number(option('timeout', 20000))
const firstUser = 134
const result = { pong: null, connected: false, disconnectReason: null, received: [], big: null }

let client = null
const finish = (code) => {
  fs.writeFileSync(resultFile, JSON.stringify(result))
  if (option('vanish')) process.kill(process.pid, 'SIGKILL')
  if (client) client.close()
  process.exit(code)
}
setTimeout(() => { result.timedOut = true; finish(1) }, timeoutMs)

// The byte at an offset of a big package, on both sides.
const patternByte = (i) => (i * 31 + 7) & 0xff
const bigPackage = (type, size) => {
  const buffer = Buffer.alloc(size + 1)
  buffer[0] = (type + firstUser) & 0xff
  for (let i = 0; i < size; i++) buffer[i + 1] = patternByte(i)
  return buffer
}
const isPattern = (buffer) => {
  for (let i = 1; i < buffer.length; i++) if (buffer[i] !== patternByte(i - 1)) return false
  return true
}

function discover (port) {
  client = new Client(host, port)
  client.on('pong', ({ extra }) => {
    result.pong = Buffer.from(extra).toString('hex')
    finish(0)
  })
  const ask = () => { client.ping(); setTimeout(ask, 200) }
  ask()
}

const fieldWriters = {
  u8: (value) => Buffer.from([Number(value) & 0xff]),
  i32: (value) => { const b = Buffer.alloc(4); b.writeInt32LE(Number(value)); return b },
  f32: (value) => { const b = Buffer.alloc(4); b.writeFloatLE(Number(value)); return b },
  f32be: (value) => { const b = Buffer.alloc(4); b.writeFloatBE(Number(value)); return b },
  f64be: (value) => { const b = Buffer.alloc(8); b.writeDoubleBE(Number(value)); return b },
  text: (value) => Buffer.from(value, 'latin1')
}
const writePackage = ([type, ...fields]) => Buffer.concat([Buffer.from([(type + firstUser) & 0xff]),
  ...fields.map((field) => {
    const at = field.indexOf(':')
    return fieldWriters[field.slice(0, at)](field.slice(at + 1))
  })])

function connect (port) {
  client = new Client(host, port)
  const bigSize = Number(option('big', 0))
  const send = (bytes, reliability = PacketReliability.RELIABLE_ORDERED) =>
    client.send(Buffer.from(bytes), PacketPriority.HIGH_PRIORITY, reliability, 0)
  client.on('connect', () => {
    result.connected = true
    if (option('early')) send([firstUser + 5, 1, 2, 3])
    if (option('bare-role')) send([firstUser + 30])
    const roles = option('role')
    if (roles !== undefined) for (const role of String(roles).split(',')) send([firstUser + 30, Number(role)])
    const packages = option('send')
    if (packages !== undefined) for (const fields of JSON.parse(packages)) send(writePackage(fields))
    if (!bigSize) setTimeout(() => finish(0), Number(option('linger', 500)))
  })
  client.on('disconnect', ({ reason }) => {
    result.disconnectReason = reason
    finish(0)
  })
  client.on('encapsulated', ({ buffer }) => {
    const bytes = Buffer.from(buffer)
    const seen = { type: (bytes[0] - firstUser) & 0xff, length: bytes.length, first: bytes[1] }
    if (option('keep-bytes')) seen.hex = bytes.toString('hex')
    result.received.push(seen)
    if (bigSize && bytes.length === bigSize + 1) {
      result.big = { whole: isPattern(bytes), copies: (result.big ? result.big.copies : 0) + 1 }
      client.send(bigPackage(9, bigSize), PacketPriority.HIGH_PRIORITY, PacketReliability.RELIABLE_ORDERED, 0)
      send([firstUser + 10, 0x42])
    }
    // The server's last word: its own end marker after the tablet's big package.
    if (bytes[0] === firstUser + 11) setTimeout(() => finish(0), 200)
  })
  client.connect()
}

if (option('discover')) discover(Number(option('discover')))
else connect(Number(option('port')))
