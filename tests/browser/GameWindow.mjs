// The real game on the X display under test, seen as the room sees it: its windows found with
// xdotool, and grabbed as pixels with ImageMagick's import, as tests/xvfb does.
import { execFileSync } from 'node:child_process';

function run(program, args, options = {}) {
    return execFileSync(program, args, { timeout: 10000, maxBuffer: 64 << 20, ...options });
}

// The id of the viewable window whose title begins with name (the board adds its notes to its
// caption), or null.
export function windowNamed(name) {
    let ids;
    try {
        ids = run('xdotool', ['search', '--onlyvisible', '--name', name]).toString().split('\n');
    } catch {
        return null;  // xdotool fails when nothing matches
    }
    for (const id of ids.filter(Boolean)) {
        try {
            if (run('xdotool', ['getwindowname', id]).toString().trim().startsWith(name)) return id;
        } catch {
            // gone meanwhile
        }
    }
    return null;
}

// The window's pixels: { width, height, rgb } with three bytes a pixel.
export function grab(id) {
    const shell = run('xdotool', ['getwindowgeometry', '--shell', id]).toString();
    const width = Number(/WIDTH=(\d+)/.exec(shell)[1]);
    const height = Number(/HEIGHT=(\d+)/.exec(shell)[1]);
    const rgb = run('import', ['-silent', '-window', id, '-depth', '8', 'rgb:-']);
    if (rgb.length !== width * height * 3) {
        throw new Error(`a grab of ${rgb.length} bytes for a window of ${width} x ${height}`);
    }
    return { width, height, rgb };
}

// The share (0 to 1) of the pixels in rect ({x, y, width, height}) of about that colour.
export function shareOfColour(image, rect, [r, g, b]) {
    let hits = 0;
    let total = 0;
    for (let y = Math.max(0, rect.y); y < Math.min(image.height, rect.y + rect.height); y++) {
        for (let x = Math.max(0, rect.x); x < Math.min(image.width, rect.x + rect.width); x++) {
            const i = (y * image.width + x) * 3;
            total++;
            if (Math.abs(image.rgb[i] - r) < 40 && Math.abs(image.rgb[i + 1] - g) < 40 &&
                Math.abs(image.rgb[i + 2] - b) < 40) {
                hits++;
            }
        }
    }
    return total ? hits / total : 0;
}

// Sends one key to a window, given the keyboard first (no window manager runs here).
export function pressKey(id, key) {
    run('xdotool', ['windowfocus', '--sync', id]);
    run('xdotool', ['key', key]);
}

// The ids of every viewable window that has a name.
export function visibleWindows() {
    try {
        return run('xdotool', ['search', '--onlyvisible', '--name', '.']).toString().split('\n')
            .filter(Boolean);
    } catch {
        return [];
    }
}
