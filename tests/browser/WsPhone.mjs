// A phone without a browser: the page's side of the buzzer protocol over one WebSocket, for the
// tests that need many phones or phones in network namespaces. It answers the game's clock
// exchanges as the page does, stamps a press with its own monotonic clock and keeps the last
// state the game showed it.
import WebSocket from 'ws';

export class WsPhone {
    // address: the join address the game printed (http://host:port/code).
    constructor(address, { team, phoneId }) {
        const url = new URL(address);
        this.wsUrl = `ws://${url.host}${url.pathname.replace(/\/$/, '')}/ws`;
        this.team = team;
        this.phoneId = phoneId ?? `ws-${process.pid}-${Math.random().toString(36).slice(2)}`;
        this.syncs = 0;
        this.lastState = null;
        this.removed = false;
        this.closed = true;
        this.listeners = new Set();
    }

    // Opens the connection and joins the team; resolves once the socket is open.
    connect() {
        return new Promise((resolve, reject) => {
            const socket = new WebSocket(this.wsUrl);
            this.socket = socket;
            socket.once('open', () => {
                this.closed = false;
                this.send({ t: 'join', team: this.team, phone: this.phoneId });
                resolve();
            });
            socket.once('error', reject);
            socket.on('close', () => {
                this.closed = true;
                this.notify();
            });
            socket.on('message', (data) => this.receive(data.toString()));
        });
    }

    receive(text) {
        let message;
        try {
            message = JSON.parse(text);
        } catch {
            return;
        }
        if (message.t === 'sync') {
            this.syncs++;
            this.send({ t: 'sync', s: message.s, c: performance.now() });
        } else if (message.t === 'state') {
            this.lastState = message;
        } else if (message.t === 'removed') {
            this.removed = true;
        }
        this.notify();
    }

    send(message) {
        if (this.socket?.readyState === WebSocket.OPEN) {
            this.socket.send(JSON.stringify(message));
        }
    }

    // A press stamped now on this phone's clock (or at `stamp`, a performance.now() reading).
    press(stamp = performance.now()) {
        this.send({ t: 'press', c: stamp });
        return stamp;
    }

    notify() {
        for (const listener of this.listeners) listener();
    }

    // Resolves once condition(this) holds; rejects after `ms` with `what` in the message.
    until(condition, ms, what) {
        return new Promise((resolve, reject) => {
            const check = () => {
                if (!condition(this)) return;
                clearTimeout(timer);
                this.listeners.delete(check);
                resolve();
            };
            const timer = setTimeout(() => {
                this.listeners.delete(check);
                reject(new Error(`phone ${this.phoneId} (team ${this.team}): ${what} not within ${ms} ms`));
            }, ms);
            this.listeners.add(check);
            check();
        });
    }

    close() {
        this.socket?.terminate();
    }
}
