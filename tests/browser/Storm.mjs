// A hundred phones joined at once, four teams of 25, then a storm: every phone presses a number
// of times at its own random pace, within what the game allows one phone a second. Prints, once
// all presses are sent, one line per team and in all:
//   sent TEAM COUNT
//   sent all COUNT
// and waits for "quit" on standard input, keeping the phones joined meanwhile.
//   node Storm.mjs ADDRESS PHONES PRESSES_EACH
import { createInterface } from 'node:readline';
import { WsPhone } from './WsPhone.mjs';

const [address, phoneCount, pressesEach] = process.argv.slice(2).map((v, i) => (i ? Number(v) : v));
// A phone presses every 150-250 ms: under the game's limit of messages a second with its syncs.
const ShortestGapMs = 150;
const LongestGapMs = 250;
const JoinAtOnce = 10;

const deadline = setTimeout(() => {
    console.error('the storm did not end in time');
    process.exit(1);
}, 120000);

const phones = [];
for (let i = 0; i < phoneCount; i++) {
    phones.push(new WsPhone(address, { team: i % 4, phoneId: `storm-${process.pid}-${i}` }));
}
// Phones join ten at a time, as a room's phones do over some seconds: the game holds only so
// many connections at once that have not yet sent their whole request.
for (let i = 0; i < phones.length; i += JoinAtOnce) {
    await Promise.all(phones.slice(i, i + JoinAtOnce).map((phone) => phone.connect()));
}
// Pressing before the game has tied a phone's clock to its own would test something else.
await Promise.all(phones.map((phone) => phone.until((p) => p.syncs >= 2, 20000, 'two syncs')));
console.log(`joined ${phones.length}`);

const sent = [0, 0, 0, 0];
await Promise.all(
    phones.map(async (phone) => {
        for (let n = 0; n < pressesEach; n++) {
            const gap = ShortestGapMs + Math.random() * (LongestGapMs - ShortestGapMs);
            await new Promise((resolve) => setTimeout(resolve, gap));
            if (phone.closed) {
                console.error(`phone ${phone.phoneId} was closed by the game during the storm`);
                process.exit(1);
            }
            phone.press();
            sent[phone.team]++;
        }
    }),
);
sent.forEach((count, team) => console.log(`sent ${team} ${count}`));
console.log(`sent all ${sent.reduce((a, b) => a + b, 0)}`);
clearTimeout(deadline);

createInterface({ input: process.stdin }).on('line', (line) => {
    if (line.trim() !== 'quit') return;
    phones.forEach((phone) => phone.close());
    process.exit(0);
});
setTimeout(() => process.exit(2), 120000).unref();
