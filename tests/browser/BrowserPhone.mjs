// The real game under Xvfb with its phones on, and a phone's browser: Debian's Chromium with a
// phone's screen and touch. The phone opens the join address the game printed, joins team B and
// presses; the board shows team B selected (its rest label blinking, seen in the window's pixels)
// and the phone shows 一番. A reload brings the phone back to its team by itself, and an address
// with a wrong join code gets the refusal page and nothing else.
//   node BrowserPhone.mjs GAME DATA_FOLDER        (on an X display: tests/xvfb/RunUnderXvfb.sh)
// Exits 77 (skipped) when there is no Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, copyFileSync, chmodSync, rmSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import WebSocket from 'ws';
import { windowNamed, grab, shareOfColour, pressKey, visibleWindows } from './GameWindow.mjs';
import { WsPhone } from './WsPhone.mjs';

const [game, data] = process.argv.slice(2);
const ConsoleCaption = 'Zentorra Ver1.99';
// Generous, for a slow machine of two cores: every wait ends as soon as its condition holds.
const StartMs = 20000;
const WaitMs = 8000;

function chromiumOnPath() {
    try {
        return execFileSync('sh', ['-c', 'command -v chromium'], { timeout: 5000 }).toString().trim();
    } catch {
        return '';
    }
}
const browserPath = chromiumOnPath();
if (!browserPath) {
    console.log('SKIP: no chromium on PATH (tools/install-deps.sh --phone-tests)');
    process.exit(77);
}

// Waits until condition() returns something true, checking every 100 ms; that value, or a
// failure naming `what` after ms.
async function waitFor(condition, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
        const value = await condition();
        if (value) return value;
        if (Date.now() > end) throw new Error(`${what}: not within ${ms} ms`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// Where a team's rest label lies in the board window at scale 1, in pixels (the board's design:
// twips 1440, 720 + 1320 x team, 1215 x 375, at 15 twips a pixel). The selected team's label
// blinks a red dot on grey.
const BoardWidthAtScaleOne = 632;
function restLabel(team, scale) {
    return {
        x: Math.round((1440 / 15) * scale),
        y: Math.round(((720 + 1320 * team) / 15) * scale),
        width: Math.round((1215 / 15) * scale),
        height: Math.round((375 / 15) * scale),
    };
}
const Red = [255, 0, 0];

let folder;
let gameProcess;
let gameOutput = '';
let browser;
let address;
let refusedAddress;

before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'zentorra-phone-'));
    for (const name of ['icdata.csv', 'carddata.csv']) copyFileSync(join(data, name), join(folder, name));
    mkdirSync(join(folder, 'config'));
    mkdirSync(join(folder, 'runtime'));
    chmodSync(join(folder, 'runtime'), 0o700);
    // A port of its own, away from other runs (the game takes the next free one anyway).
    const port = String(20000 + (process.pid % 20000));
    gameProcess = spawn(game, ['--no-sound', '--phones', '--phones-port', port], {
        cwd: folder,
        env: {
            ...process.env,
            XDG_CONFIG_HOME: join(folder, 'config'),
            XDG_RUNTIME_DIR: join(folder, 'runtime'),
            QT_QPA_PLATFORM: 'xcb',
            // Under AddressSanitizer freed blocks wait in a quarantine of 256 MB before reuse,
            // which the storm's bound on memory would count as growth.
            ASAN_OPTIONS: [process.env.ASAN_OPTIONS, 'quarantine_size_mb=0'].filter(Boolean).join(':'),
        },
        stdio: ['ignore', 'pipe', 'pipe'],
    });
    gameProcess.stdout.on('data', (chunk) => (gameOutput += chunk));
    gameProcess.stderr.on('data', (chunk) => (gameOutput += chunk));
    const printed = await waitFor(
        () => /http:\/\/\S+/.exec(gameOutput)?.[0],
        StartMs,
        `the game printed no join address (it printed: ${gameOutput})`,
    );
    // The phone reaches the game on the loopback address, whichever address the game printed.
    const url = new URL(printed);
    address = `http://127.0.0.1:${url.port}${url.pathname}`;
    refusedAddress = `http://127.0.0.1:${url.port}/${'x'.repeat(url.pathname.length - 1)}`;
    await waitFor(() => windowNamed(ConsoleCaption), StartMs, 'the console did not open');

    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'];
    if (process.getuid() === 0) args.push('--no-sandbox');
    // Headless, and a new profile (--user-data-dir) in a temporary folder for each launch.
    browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
});

after(async () => {
    await browser?.close();
    gameProcess?.kill('SIGKILL');
    if (folder) rmSync(folder, { recursive: true, force: true });
});

// A phone's screen: 390 x 844 at three device pixels a point, touch, a mobile viewport, with
// a profile of its own (each context starts empty).
async function phonePage() {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        deviceScaleFactor: 3,
        isMobile: true,
        hasTouch: true,
        locale: 'ja-JP',
    });
    return context.newPage();
}

let phone;

test('a phone joins team B and presses: the board shows B selected, the phone 一番', async () => {
    const board = windowNamed(ConsoleCaption);
    const bare = grab(board);
    const scale = Math.round((bare.width / BoardWidthAtScaleOne) * 4) / 4;
    for (let team = 0; team < 4; team++) {
        assert.ok(shareOfColour(bare, restLabel(team, scale), Red) < 0.01,
            `team ${'ABCD'[team]}'s rest label shows red before any press`);
    }

    phone = await phonePage();
    await phone.goto(address);
    await phone.locator('.team[data-team="1"]').tap();
    await waitFor(async () => (await phone.locator('#state').textContent()) === '受付中', WaitMs,
        'the phone did not show 受付中 after joining team B');
    // Joined, the phone shows its button alone, filling most of the screen.
    assert.equal(await phone.locator('#choose').isVisible(), false,
        'the team choice stays on screen beside the button');
    const button = await phone.locator('#press').boundingBox();
    assert.ok(button.height > 844 * 0.6 && button.width > 390 * 0.9,
        `the button is ${button.width} x ${button.height} of a 390 x 844 screen`);
    await phone.locator('#press').tap();
    await waitFor(async () => (await phone.locator('#state').textContent()) === '一番', WaitMs,
        'the phone did not show 一番 after its press');

    // The rest label blinks every half second: within a few grabs it shows its red dot.
    const shares = await waitFor(() => {
        const image = grab(board);
        const share = [0, 1, 2, 3].map((team) => shareOfColour(image, restLabel(team, scale), Red));
        return share[1] > 0.05 ? share : null;
    }, WaitMs, 'team B\'s rest label never showed the red dot of a selected team');
    for (const team of [0, 2, 3]) {
        assert.ok(shares[team] < 0.01, `team ${'ABCD'[team]}'s rest label shows red too`);
    }
});

test('a reloaded phone comes back to its team by itself', async () => {
    assert.ok(phone, 'the phone of the first test did not join');
    await phone.reload();
    await waitFor(() => phone.locator('#buzzer').isVisible(), WaitMs,
        'after the reload the phone did not show its button');
    assert.equal(await phone.locator('#choose').isVisible(), false,
        'after the reload the phone asks for its team again');
    assert.match(await phone.locator('#name').textContent(), /B/);
    // Team B is still the one selected on the board: its phones still show 一番.
    await waitFor(async () => (await phone.locator('#state').textContent()) === '一番', WaitMs,
        'after the reload the phone did not show 一番 again');
});

test('a wrong join code gets the refusal page and nothing of the buzzer', async () => {
    const stranger = await phonePage();
    const response = await stranger.goto(refusedAddress);
    assert.ok(response.status() >= 400, `a wrong code was answered ${response.status()}`);
    assert.equal(await stranger.locator('script').count(), 0, 'the refusal page holds a script');
    assert.equal(await stranger.locator('button').count(), 0, 'the refusal page holds a button');
    const script = await stranger.request.get(`${refusedAddress}/page.js`);
    assert.ok(script.status() >= 400, `the page's script under a wrong code was answered ${script.status()}`);
    // Nor does the buzzers' socket open under it.
    const answer = await new Promise((resolve) => {
        const socket = new WebSocket(`${refusedAddress.replace('http:', 'ws:')}/ws`);
        socket.once('open', () => { socket.terminate(); resolve('open'); });
        socket.once('unexpected-response', (request, reply) => resolve(`refused ${reply.statusCode}`));
        socket.once('error', () => resolve('refused'));
    });
    assert.match(answer, /^refused/, 'the socket under a wrong code opened');
});

// The game's resident memory in KiB.
function residentKib(pid) {
    return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
}

test('a storm of a hundred phones: the board still answers its keys, its memory stays bounded', async () => {
    const board = windowNamed(ConsoleCaption);
    const windowsBefore = new Set(visibleWindows());
    const phones = Array.from({ length: 100 }, (_, i) => new WsPhone(address, { team: i % 4 }));
    // Ten at a time, as a room's phones join over some seconds.
    for (let i = 0; i < phones.length; i += 10) {
        await Promise.all(phones.slice(i, i + 10).map((p) => p.connect()));
    }
    await Promise.all(phones.map((p) => p.until((x) => x.syncs >= 2, 20000, 'two syncs')));
    const joinedKib = residentKib(gameProcess.pid);

    // Twenty presses from each, 150-250 ms apart: within a phone's limit, 2,000 in four seconds.
    let storming = true;
    const storm = Promise.all(phones.map(async (p) => {
        for (let n = 0; n < 20; n++) {
            await new Promise((resolve) => setTimeout(resolve, 150 + Math.random() * 100));
            p.press();
        }
    })).finally(() => { storming = false; });
    await new Promise((resolve) => setTimeout(resolve, 300));
    pressKey(board, 'F1');
    await waitFor(() => visibleWindows().some((id) => !windowsBefore.has(id)), WaitMs,
        'F1 during the storm opened no help window');
    assert.ok(storming, 'the storm was over before the key was handled: it proves nothing');
    await storm;
    assert.equal(gameProcess.exitCode, null, 'the game ended in the storm');
    assert.ok(phones.every((p) => !p.closed), 'the game closed a phone that kept to its limits');
    const grownKib = residentKib(gameProcess.pid) - joinedKib;
    assert.ok(grownKib < 32 * 1024, `the game's memory grew by ${grownKib} KiB in the storm`);
    phones.forEach((p) => p.close());
});
