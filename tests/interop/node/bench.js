// Round trip of a small reliable message and throughput of 200 KB reliable ordered messages,
// measured by a raknet-native client against a server that echoes.
//   node bench.js --result FILE --port PORT   the server is elsewhere (the core's)
//   node bench.js --result FILE --self        raknet-native serves itself, in this process
// The server answers type 40 with the same package and each type 41 with a type 42.
'use strict'
const fs = require('fs')
const { Client, Server, PacketPriority, PacketReliability } = require('raknet-native')

const args = process.argv.slice(2)
const option = (name) => { const at = args.indexOf('--' + name); return at < 0 ? undefined : (args[at + 1] ?? true) }
const firstUser = 134
const roundTrips = Number(option('round-trips') ?? 2000)
const bigCount = Number(option('big-count') ?? 50)
const bigSize = 200000
const { RELIABLE_ORDERED } = PacketReliability
const { IMMEDIATE_PRIORITY } = PacketPriority

let port = Number(option('port'))
if (option('self')) {
  port = 19000 + (process.pid % 1000)
  const server = new Server('127.0.0.1', port, { maxConnections: 2 })
  let peer = null
  server.on('openConnection', (client) => { peer = client })
  server.on('encapsulated', ({ buffer }) => {
    const bytes = Buffer.from(buffer)
    if (bytes[0] === firstUser + 40) peer.send(bytes, IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 0)
    if (bytes[0] === firstUser + 41) peer.send(Buffer.from([firstUser + 42, 1]), IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 0)
  })
  server.listen()
}

const client = new Client('127.0.0.1', port)
const result = {}
let sentAt = 0n
let trip = 0
const rtts = []
let acks = 0
let bigStart = 0n

const sendSmall = () => {
  sentAt = process.hrtime.bigint()
  client.send(Buffer.from([firstUser + 40, trip & 0xff]), IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 0)
}
const startBig = () => {
  const big = Buffer.alloc(bigSize + 1, 0x5a)
  big[0] = firstUser + 41
  bigStart = process.hrtime.bigint()
  for (let i = 0; i < bigCount; i++) client.send(big, IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 0)
}
client.on('connect', () => {
  client.send(Buffer.from([firstUser + 30, 0]), IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 0)
  setTimeout(sendSmall, 300)
})
client.on('encapsulated', ({ buffer }) => {
  const bytes = Buffer.from(buffer)
  if (bytes[0] === firstUser + 40) {
    rtts.push(Number(process.hrtime.bigint() - sentAt) / 1000)
    if (++trip < roundTrips) sendSmall()
    else startBig()
  } else if (bytes[0] === firstUser + 42 && ++acks === bigCount) {
    const seconds = Number(process.hrtime.bigint() - bigStart) / 1e9
    rtts.sort((a, b) => a - b)
    result.roundTripMeanUs = rtts.reduce((a, b) => a + b, 0) / rtts.length
    result.roundTripMedianUs = rtts[rtts.length >> 1]
    result.throughputMBps = bigCount * bigSize / seconds / 1e6
    fs.writeFileSync(option('result'), JSON.stringify(result))
    client.close()
    process.exit(0)
  }
})
setTimeout(() => process.exit(1), 120000)
client.connect()
