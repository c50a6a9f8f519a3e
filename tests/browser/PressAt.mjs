// One phone in its own network namespace: joins a team, answers the game's clock exchanges for
// a while, then presses at given moments of the machine's wall clock (shared by every namespace
// of this machine), so that phones on links of different delays press a known time apart.
//   node PressAt.mjs ADDRESS TEAM WALL_MS [WALL_MS ...]
// Prints one line per press, "pressed WALL_MS", and ends after the last one.
import { WsPhone } from './WsPhone.mjs';

const [address, team, ...moments] = process.argv.slice(2);
const phone = new WsPhone(address, { team: Number(team) });
const deadline = setTimeout(() => {
    console.error(`team ${team}: not done in time (syncs answered: ${phone.syncs})`);
    process.exit(1);
}, 60000);

await phone.connect();
for (const moment of moments.map(Number)) {
    const wait = moment - Date.now();
    if (wait < 0) {
        console.error(`team ${team}: the press at ${moment} came too late to be made (${-wait} ms)`);
        process.exit(1);
    }
    // Sleep to just before the moment, then spin to it: a timer alone may be a few ms late.
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, wait - 5)));
    while (Date.now() < moment) {}
    phone.press();
    console.log(`pressed ${moment}`);
}
clearTimeout(deadline);
// Let the last press leave before the socket closes.
setTimeout(() => {
    phone.close();
    process.exit(0);
}, 500);
