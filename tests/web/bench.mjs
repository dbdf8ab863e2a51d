// The browser build's benchmark: what the bundle costs to fetch, how soon the main menu takes
// touches, and the frame rate of a demo-mode run at 1280x720 with Chromium on two cores.
//   node tests/web/bench.mjs [--seconds 30] [--cpus 0,1] [--loads 3] [--render-scale auto|0.5..1]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, sleep } from './cdp.mjs';
import { startServer } from './serve.mjs';
import { webDir, checkBundle, gameUrl, openGame, waitReady, waitScene, report } from './game.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : fallback;
};
const seconds = Number(option('--seconds', 30));
const cpus = option('--cpus', '0,1');
const renderScale = option('--render-scale', null);  // the page's own choice (auto) unless given
const loads = Number(option('--loads', 3));

const TARGET_GZIP_MB = 10;
const TARGET_FIRST_FRAME_MS = 2500;
const TARGET_FPS = 30;

const mb = (n) => (n / 1e6).toFixed(2);

// The files of the bundle: what the page fetches from the folder (not the build's own files).
function bundleFiles() {
    return readdirSync(webDir)
        .filter((f) => statSync(resolve(webDir, f)).isFile())
        .filter((f) => /\.(html|js|wasm|data|webm|mp4|m4v|ogg|png|ico|json|webmanifest)$/.test(f) && !/^(compile_commands|CMake)/.test(f));
}

function sizes() {
    const rows = bundleFiles().map((f) => {
        const body = readFileSync(resolve(webDir, f));
        return { file: f, raw: body.length, gzip: gzipSync(body, { level: 6 }).length };
    });
    rows.push({ file: 'total', raw: rows.reduce((s, r) => s + r.raw, 0), gzip: rows.reduce((s, r) => s + r.gzip, 0) });
    return rows;
}

// Navigation start to the first frame of the menu that takes touches: the game's own
// "first frame shown" line, timed by the browser's clock from the navigation.
async function firstMenuFrame(browser, url) {
    const page = await openGame(browser, null);
    await page.send('Network.enable');
    const transferred = new Map();
    page.conn.listeners.add((msg) => {
        if (msg.sessionId === page.sessionId && msg.method === 'Network.loadingFinished')
            transferred.set(msg.params.requestId, msg.params.encodedDataLength);
    });
    await page.navigate(gameUrl(url, { 'skip-intro': 1 }));
    const line = await page.waitForConsole((e) => /^APP: first frame shown/.test(e.text), 60000, 'the first-frame line');
    const origin = await page.evaluate('performance.timeOrigin');
    await waitReady(page);
    await waitScene(page, 'MainMenu');
    const bytes = [...transferred.values()].reduce((s, n) => s + n, 0);
    return { ms: line.timestamp - origin, bytes };
}

async function demoFps(browser, url) {
    // One seed: the same road, traffic and enemies at every run of the benchmark.
    const page = await openGame(browser, gameUrl(url, { scene: 'Gameplay', level: 1, truck: 0, bot: 1, 'skip-intro': 1, seed: 1, ...(renderScale ? { 'render-scale': renderScale } : {}) }));
    await waitReady(page);
    await sleep(5000);  // past the loading and the first shaders
    const r0 = await report(page);
    const t0 = performance.now();
    await sleep(seconds * 1000);
    const r1 = await report(page);
    const t1 = performance.now();
    if (r1.scene !== 'Gameplay') throw new Error(`the demo run left the run: scene ${r1.scene}`);
    return { fps: (r1.frame - r0.frame) / ((t1 - t0) / 1000), frames: r1.frame - r0.frame, secs: (t1 - t0) / 1000 };
}

checkBundle();
const server = await startServer({ root: webDir });
const rows = sizes();
const cold = [];
const warm = [];
let fps;
let browser = await launch({ cpus });
try {
    console.log(`# ${browser.version}, pinned to cores ${cpus}, 1280x720, SwiftShader WebGL2`);
    for (let i = 0; i < loads; i++) {
        // A new browser on a new profile each time: a first visit, nothing cached or compiled.
        await browser.close();
        browser = await launch({ cpus });
        cold.push(await firstMenuFrame(browser, server.url));
        warm.push(await firstMenuFrame(browser, server.url));
    }
    fps = await demoFps(browser, server.url);
} finally {
    await browser.close();
    await server.close();
}

const pad = (s, n) => String(s).padEnd(n);
const padl = (s, n) => String(s).padStart(n);
console.log('\n| file | uncompressed MB | gzip MB |\n|---|---:|---:|');
for (const r of rows) console.log(`| ${pad(r.file, 14)} | ${padl(mb(r.raw), 8)} | ${padl(mb(r.gzip), 8)} |`);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const total = rows.at(-1);
const firstCold = median(cold.map((c) => c.ms));
const firstWarm = median(warm.map((c) => c.ms));
const verdict = (ok) => (ok ? 'met' : 'MISSED');
console.log('\n| measure | figure | target | |\n|---|---:|---:|---|');
console.log(`| bundle, gzip | ${mb(total.gzip)} MB | ≤ ${TARGET_GZIP_MB} MB | ${verdict(total.gzip <= TARGET_GZIP_MB * 1e6)} |`);
console.log(`| bytes over the wire, first visit | ${mb(median(cold.map((c) => c.bytes)))} MB | | |`);
console.log(`| first menu frame, first visit (median of ${loads}) | ${firstCold.toFixed(0)} ms | ≤ ${TARGET_FIRST_FRAME_MS} ms | ${verdict(firstCold <= TARGET_FIRST_FRAME_MS)} |`);
console.log(`| first menu frame, same browser again (median of ${loads}) | ${firstWarm.toFixed(0)} ms | | |`);
console.log(`| demo run, ${fps.secs.toFixed(0)} s | ${fps.fps.toFixed(1)} fps (${fps.frames} frames) | ≥ ${TARGET_FPS} fps | ${verdict(fps.fps >= TARGET_FPS)} |`);
