// The game's page as the tests and the benchmark drive it: a 1280x720 tab at device pixel
// ratio 1 with touch input and the motion sensor under the protocol's control, and the page's
// automation interface (window.gunroad) read through it.
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { sleep } from './cdp.mjs';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = resolve(repoRoot, process.env.GUNROAD_WEB_DIR ?? 'build/web');
export const WIDTH = 1280;
export const HEIGHT = 720;
export const GRAVITY = 9.80665;

export function checkBundle() {
    for (const f of ['index.html', 'gunroad.js', 'gunroad.wasm', 'gunroad.data'])
        if (!existsSync(resolve(webDir, f)))
            throw new Error(`${resolve(webDir, f)} is missing: build the browser version first (cmake --preset web && cmake --build --preset web)`);
}

// URL of the game with the given parameters, named like the command-line options.
export function gameUrl(base, params = {}) {
    const q = new URLSearchParams(Object.entries(params).map(([k, v]) => [k, String(v)])).toString();
    return base + (q ? '?' + q : '');
}

// The accelerometer reading (acceleration including gravity, m/s², the device's own axes, as
// devicemotion gives it) of a device turned so that the screen's right edge is lowered by `nx`
// of a full sideways tilt (negative: the left edge). The sensor measures the push that holds
// the device up, so the lowered side reads negative. At screen angle 0 the device lies face up
// in its natural orientation; at 90 and 270 it stands in landscape, rotated from portrait by
// that angle (90: the portrait's right edge on top, where the push points).
export function tiltReading(nx, angle = 0) {
    const side = nx * GRAVITY;
    const rest = Math.sqrt(1 - nx * nx) * GRAVITY;
    switch (angle) {
        case 90: return { x: rest, y: side, z: 0 };
        case 270: return { x: -rest, y: -side, z: 0 };
        default: return { x: -side, y: 0, z: rest };
    }
}

// A tab set up like a 1280x720 touch screen whose accelerometer the test holds (flat at first).
export async function openGame(browser, url, { sensor = true } = {}) {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (sensor) {
        await page.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: 'accelerometer' });
        await setTilt(page, 0);
    }
    if (url) await page.navigate(url);
    return page;
}

export function setTilt(page, nx, angle = 0) {
    return page.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz: tiltReading(nx, angle) } });
}

// Turns the emulated screen: screen.orientation.angle and its change event, as a phone turned
// in the hand gives them.
export function setScreenAngle(page, angle) {
    return page.send('Emulation.setDeviceMetricsOverride', {
        width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false,
        screenOrientation: { type: angle === 270 ? 'landscapeSecondary' : 'landscapePrimary', angle },
    });
}

// Waits for the first frame; a page that never gets there fails with what it said meanwhile.
export async function waitReady(page, timeoutMs = 60000) {
    try {
        await page.waitUntil('window.gunroad && window.gunroad.ready === true', timeoutMs, 'window.gunroad.ready');
    } catch (e) {
        const shown = await page.evaluate(`document.getElementById('gunroad-error')?.textContent ?? ''`).catch(() => '');
        const said = page.console.slice(-12).map((c) => `  ${c.type}: ${c.text.split('\n').slice(0, 3).join(' | ')}`);
        throw new Error(`${e.message}\n#gunroad-error: ${shown.trim() || '(empty)'}\nthe page's last console lines:\n${said.join('\n')}`);
    }
}

export async function report(page) {
    const text = await page.evaluate('window.gunroad.report()');
    if (typeof text !== 'string') throw new Error(`gunroad.report() gave ${typeof text}, not JSON text`);
    return JSON.parse(text);
}

// Polls the report until `test` accepts it; returns that report.
export async function waitReport(page, test, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    let last;
    for (;;) {
        last = await report(page).catch(() => undefined);
        if (last && test(last)) return last;
        if (Date.now() > end)
            throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; last scene ${last?.scene}, frame ${last?.frame}`);
        await sleep(150);
    }
}

export function waitScene(page, scene, timeoutMs = 30000) {
    return waitReport(page, (r) => r.scene === scene, timeoutMs, `the scene ${scene}`);
}

export function settingValue(rep, key) {
    return rep.settings?.[key]?.value;
}

export function findObject(rep, name) {
    return rep.objects.find((o) => o.active && (o.path === name || o.path.endsWith('/' + name)));
}

// Errors the page logged: console.error, uncaught exceptions, failed loads. The browser's own
// request for /favicon.ico is not the page's.
export function pageErrors(page, allowed = []) {
    return page.console.filter(
        (e) =>
            ['error', 'assert', 'exception'].includes(e.type) &&
            !/favicon\.ico/.test(e.text) &&
            !allowed.some((re) => re.test(e.text)),
    );
}
