// The delay from a phone's press to the game's decision on it, on the loopback address: one
// phone joined, pressing for its team again and again; each time the game has selected the team
// on its board it shows the phone 一番 ("first"), and the console's Escape (CANCEL, sent to the
// console window with xdotool) opens the question again. Prints the collection window the game
// allowed and each delay, then the median and the 99th percentile.
//   node PressToBoard.mjs ADDRESS CONSOLE_WINDOW_ID TRIALS
import { execFileSync } from 'node:child_process';
import { WsPhone } from './WsPhone.mjs';

const [address, consoleWindow, trialsText] = process.argv.slice(2);
const trials = Number(trialsText);
const WaitMs = 5000;
// Presses a fifth of a second apart at the fastest: the game closes a phone that sends more
// than its limit of messages a second (syncs included).
const PaceMs = 200;

setTimeout(() => {
    console.error('the trials did not end in time');
    process.exit(1);
}, 30000 + trials * 2000).unref();

const phone = new WsPhone(address, { team: 1 });
await phone.connect();
// A few exchanges first, so that the game knows the link and sizes its window by it.
await phone.until((p) => p.syncs >= 6, 10000, 'six syncs');
const shows = (state) => (p) => p.lastState?.state === state;
await phone.until(shows('open'), WaitMs, 'the question open');

const delays = [];
for (let trial = 0; trial < trials; trial++) {
    await new Promise((resolve) => setTimeout(resolve, PaceMs));
    const pressed = phone.press();
    await phone.until(shows('first'), WaitMs, `trial ${trial}: 一番`);
    delays.push(performance.now() - pressed);
    execFileSync('xdotool', ['windowfocus', '--sync', consoleWindow], { timeout: 5000 });
    execFileSync('xdotool', ['key', 'Escape'], { timeout: 5000 });
    await phone.until(shows('open'), WaitMs, `trial ${trial}: the question open again after CANCEL`);
}
delays.sort((a, b) => a - b);
const at = (share) => delays[Math.min(delays.length - 1, Math.floor(share * delays.length))];
console.log(`trials ${delays.length}`);
console.log(`median ${at(0.5).toFixed(1)}`);
console.log(`p99 ${at(0.99).toFixed(1)}`);
console.log(`slowest ${delays[delays.length - 1].toFixed(1)}`);
phone.close();
process.exit(0);
