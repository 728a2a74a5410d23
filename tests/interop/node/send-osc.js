// Sends OSC packets to the core with the npm "osc" package, an OSC implementation of its own:
//   node send-osc.js <port> '<packets as JSON>'
// Each packet is {"address": ..., "args": [{"type": "f", "value": 1.5}, ...]} or a bundle
// {"timeTag": 0, "packets": [...]}. Exits 0 once every packet went out.
"use strict";
const osc = require("osc");

const [port, packetsText] = process.argv.slice(2);
const packets = JSON.parse(packetsText).map((packet) =>
  packet.packets ? { timeTag: osc.timeTag(packet.timeTag), packets: packet.packets } : packet);

const udp = new osc.UDPPort({
  localAddress: "127.0.0.1",
  localPort: 0,
  remoteAddress: "127.0.0.1",
  remotePort: Number(port),
  metadata: true,
});
udp.on("error", (error) => {
  console.error(`send-osc: ${error.message}`);
  process.exit(1);
});
udp.on("ready", () => {
  for (const packet of packets) udp.send(packet);
  // Datagrams are handed to the kernel at once; give them a moment before the socket closes.
  setTimeout(() => {
    udp.close();
    process.exit(0);
  }, 50);
});
udp.open();
