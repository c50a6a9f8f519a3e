// One phone that stays joined as the page does: when its link goes quiet (no sync from the game
// for a while) or its socket closes, it connects again with the same phone id and joins the same
// team, until the game removes it. Driven by lines on standard input:
//   press    presses now          rejoin   connects and joins again even after a removal
//   quit     ends
// and reports on standard output: "connected", "closed", "removed", "state STATE", "pressed".
//   node StayingPhone.mjs ADDRESS TEAM PHONE_ID
import { createInterface } from 'node:readline';
import { WsPhone } from './WsPhone.mjs';

const [address, team, phoneId] = process.argv.slice(2);
// The game sends a sync every half second: three missed ones mean the link is gone.
const QuietMs = 1500;
// A connection that is not open after this long is given up and tried again.
const ConnectMs = 2000;

let phone = null;
let lastHeard = 0;
let connectingSince = 0;
let away = false;
let stopped = false;

async function join() {
    const current = new WsPhone(address, { team: Number(team), phoneId });
    phone = current;
    current.listeners.add(() => {
        lastHeard = Date.now();
        if (current.removed && !current.reportedRemoved) {
            current.reportedRemoved = true;
            console.log('removed');
        }
        if (current.lastState && current.lastState !== current.reportedState) {
            current.reportedState = current.lastState;
            console.log(`state ${current.lastState.state}`);
        }
    });
    connectingSince = Date.now();
    try {
        await current.connect();
        lastHeard = Date.now();
        away = false;
        console.log('connected');
    } catch {
        // Tried again by the watch below.
    } finally {
        connectingSince = 0;
    }
}

const watch = setInterval(() => {
    if (stopped || !phone || phone.removed) return;  // a removed phone stays away, as the page does
    if (connectingSince) {
        if (Date.now() - connectingSince > ConnectMs) phone.close();
        return;
    }
    if (phone.closed || Date.now() - lastHeard > QuietMs) {
        if (!away) {
            away = true;
            console.log('closed');
        }
        phone.close();
        join();
    }
}, 100);

createInterface({ input: process.stdin }).on('line', (line) => {
    const command = line.trim();
    if (command === 'press') {
        phone?.press();
        console.log('pressed');
    } else if (command === 'rejoin') {
        phone?.close();
        join();  // even after a removal: the game must keep the phone out
    } else if (command === 'quit') {
        stopped = true;
        clearInterval(watch);
        phone?.close();
        process.exit(0);
    }
});

// Never outlives a test that forgot it.
setTimeout(() => process.exit(2), 300000).unref();
await join();
