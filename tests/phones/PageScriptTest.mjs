// The phone's script on a stand-in page: its WebSocket, timers and clock are the test's own, so
// that a link going quiet, a press and the game's answers happen exactly when the test says.
// Run: node PageScriptTest.mjs <the page's script>
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import vm from 'node:vm';

const script = readFileSync(process.argv[2], 'utf8');

class Element {
  constructor(id) {
    this.id = id;
    this.hidden = false;
    this.textContent = '';
    this.dataset = {};
    this.classes = new Set();
    this.listeners = {};
    this.classList = { toggle: (name, on) => (on ? this.classes.add(name) : this.classes.delete(name)) };
  }
  addEventListener(kind, listener) { this.listeners[kind] = listener; }
}

// One phone's page: the elements the script reaches, a clock and timers run by hand, and every
// WebSocket the script opens.
function phonePage({ team = '1' } = {}) {
  let now = 0;
  let timers = [];
  const sockets = [];
  const elements = {};
  const byId = (id) => (elements[id] ??= new Element(id));
  const teamButtons = [0, 1, 2, 3].map((t) => Object.assign(new Element(`team${t}`), { dataset: { team: String(t) } }));
  const stored = new Map([['phone', 'phone-of-the-test'], ...(team === null ? [] : [['team', team]])]);

  class FakeSocket {
    static OPEN = 1;
    constructor(url) {
      this.url = url;
      this.readyState = 0;
      this.sent = [];
      sockets.push(this);
    }
    send(text) { this.sent.push(JSON.parse(text)); }
    // A link that has gone dead never answers the closing handshake: the browser goes on
    // closing and says nothing until it gives up.
    close() { this.readyState = 2; }
    opened() { this.readyState = 1; this.onopen?.(); }
    hear(message) { this.onmessage?.({ data: JSON.stringify(message) }); }
  }

  const addTimer = (fn, ms, every) => { timers.push({ fn, at: now + ms, every }); return timers.length; };
  const context = {
    location: { pathname: '/join-code-of-the-test', host: '127.0.0.1:8040' },
    localStorage: { getItem: (k) => stored.get(k) ?? null, setItem: (k, v) => stored.set(k, v), removeItem: (k) => stored.delete(k) },
    document: {
      getElementById: byId,
      querySelectorAll: () => teamButtons,
      body: { dataset: {} },
      visibilityState: 'visible',
      addEventListener() {},
    },
    window: { PointerEvent: true, addEventListener() {} },
    navigator: {},
    performance: { now: () => now },
    crypto: { getRandomValues: (a) => a },
    btoa: (s) => Buffer.from(s, 'binary').toString('base64'),
    WebSocket: FakeSocket,
    setTimeout: (fn, ms) => addTimer(fn, ms, 0),
    setInterval: (fn, ms) => addTimer(fn, ms, ms),
    clearTimeout: () => {},
    JSON,
    Math,
    Number,
  };
  vm.runInNewContext(script, context);

  return {
    sockets,
    state: () => byId('state').textContent,
    dimmed: () => byId('press').classes.has('waiting'),
    press: () => byId('press').listeners.pointerdown({ preventDefault() {} }),
    // Moves the clock on in steps of 100 ms, running what falls due.
    wait(ms) {
      for (const end = now + ms; now < end;) {
        now += 100;
        for (const timer of timers.filter((t) => t.at <= now)) {
          if (timer.every) timer.at += timer.every; else timers = timers.filter((t) => t !== timer);
          timer.fn();
        }
      }
    },
  };
}

// A phone of team B joined and open for presses.
function joinedPhone() {
  const phone = phonePage();
  const socket = phone.sockets[0];
  socket.opened();
  socket.hear({ t: 'joined', team: 1 });
  socket.hear({ t: 'state', state: 'open', first: null, lateMs: 0 });
  return { phone, socket };
}

test('a phone that hears the game says open and sends its press', () => {
  const { phone, socket } = joinedPhone();
  assert.deepEqual(socket.sent[0], { t: 'join', team: 1, phone: 'phone-of-the-test' });
  assert.equal(phone.state(), '受付中');
  assert.equal(phone.dimmed(), false);
  phone.press();
  assert.equal(socket.sent.at(-1).t, 'press');
});

test('a link gone quiet shows at once that the phone is reconnecting, and a new link is made', () => {
  const { phone, socket } = joinedPhone();
  for (let i = 0; i < 4; ++i) {
    phone.wait(500);
    socket.hear({ t: 'sync', s: i });
  }
  assert.equal(phone.state(), '受付中');  // syncs keep it alive
  phone.wait(4000);  // the game went silent: the Wi-Fi dropped, or the PC stalled
  assert.equal(phone.state(), '接続中…');
  assert.equal(phone.dimmed(), true);
  const sentBefore = socket.sent.length;
  phone.press();
  assert.equal(socket.sent.length, sentBefore, 'a press into a dead link is not taken as sent');
  phone.wait(1000);
  assert.equal(phone.sockets.length, 2, 'the phone opens a new link by itself');
  phone.sockets[1].opened();
  assert.equal(phone.sockets[1].sent[0].t, 'join');
});

// The state fills the button in large type, so it may take two lines on a small phone: it may
// break only between phrases (at a zero-width space), never inside a word.
test('each state text breaks only between its phrases', () => {
  const { phone, socket } = joinedPhone();
  socket.hear({ t: 'teams', names: ['チームA', 'チームB', '白組', 'チームD'] });
  const cases = [
    [{ state: 'open' }, ['受付中']],
    [{ state: 'first' }, ['一番']],
    [{ state: 'resting' }, ['休み']],
    [{ state: 'closed' }, ['待機中']],
    [{ state: 'checking' }, ['早押しチェック中']],
    [{ state: 'otherFirst', first: 0 }, ['チームAが', '先に', '押しました']],
    [{ state: 'otherFirst', first: 2 }, ['白組が', '先に', '押しました']],
    [{ state: 'late', first: 0, lateMs: 85 }, ['0.085秒遅れ']],
  ];
  for (const [message, phrases] of cases) {
    socket.hear({ t: 'state', first: null, lateMs: 0, ...message });
    assert.deepEqual(phone.state().split('\u200b'), phrases, message.state);
  }
});
