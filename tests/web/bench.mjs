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

// The same browser drawing one triangle a frame on a full-window WebGL2 canvas: how many frames
// its software WebGL and compositing give any page on these cores, whatever the page draws.
const FLOOR_PAGE = `<!doctype html><canvas id=c width=1280 height=720 style="position:fixed;inset:0;width:100%;height:100%"></canvas><script>
const gl = document.getElementById('c').getContext('webgl2');
const sh = (type, src) => { const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, '#version 300 es\\nin vec2 v; void main() { gl_Position = vec4(v, 0, 1); }'));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision mediump float; out vec4 c; void main() { c = vec4(1, 0.5, 0, 1); }'));
gl.linkProgram(p); gl.useProgram(p);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-0.5, -0.5, 0.5, -0.5, 0, 0.5]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
window.frames = 0;
(function frame() { gl.clearColor(0.1, 0.1, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLES, 0, 3); window.frames++; requestAnimationFrame(frame); })();
</script>`;

async function browserFloorFps(browser) {
    const page = await openGame(browser, null, { sensor: false });
    await page.navigate(`data:text/html;base64,${Buffer.from(FLOOR_PAGE).toString('base64')}`);
    await sleep(3000);
    const f0 = await page.evaluate('window.frames');
    const t0 = performance.now();
    await sleep(10000);
    const f1 = await page.evaluate('window.frames');
    return (f1 - f0) / ((performance.now() - t0) / 1000);
}

checkBundle();
const server = await startServer({ root: webDir });
const rows = sizes();
const cold = [];
const warm = [];
let fps;
let floorFps;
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
    floorFps = await browserFloorFps(browser);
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
console.log(`| the same browser, one triangle a frame | ${floorFps.toFixed(1)} fps | | |`);
