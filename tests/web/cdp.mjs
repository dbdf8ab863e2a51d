// A small DevTools-protocol client for Debian's Chromium over --remote-debugging-pipe:
// the browser reads commands on its fd 3 and writes answers and events on its fd 4, each
// message a JSON text ended by a NUL byte. No npm package and no browser download.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

export function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(delimiter))
        for (const name of ['chromium', 'chromium-browser'])
            if (dir && existsSync(join(dir, name))) return join(dir, name);
    throw new Error('Chromium not found: install Debian\'s "chromium" package or set CHROMIUM=/path/to/chromium');
}

export function newProfile() {
    return mkdtempSync(join(tmpdir(), 'gunroad-chromium-'));
}

// The library that makes a pinned browser count only the cores it may use (cpu_count.c says
// why), compiled once per test process with the system's C compiler.
let cpuCountLibrary;
function cpuCountShim() {
    if (!cpuCountLibrary) {
        const dir = mkdtempSync(join(tmpdir(), 'gunroad-cpucount-'));
        const out = join(dir, 'cpu_count.so');
        const source = join(dirname(fileURLToPath(import.meta.url)), 'cpu_count.c');
        try {
            execFileSync('cc', ['-shared', '-fPIC', '-O2', '-o', out, source, '-ldl'], { stdio: 'pipe' });
        } catch (e) {
            throw new Error(`compiling ${source} failed (is build-essential installed?): ${e.stderr ?? e.message}`);
        }
        process.on('exit', () => rmSync(dir, { recursive: true, force: true }));
        cpuCountLibrary = out;
    }
    return cpuCountLibrary;
}

// Starts Chromium headless with software WebGL2. `profile` is a user-data folder the caller
// keeps (the reload test reuses it so IndexedDB survives a second launch); `cpus` ("0,1") pins
// the browser and all its processes to those cores with taskset and makes them count only those
// cores, as on a machine that has no more; `extraArgs` go to Chromium.
export async function launch({ profile, cpus, width = 1280, height = 720, extraArgs = [] } = {}) {
    const chromium = findChromium();
    const ownProfile = !profile;
    profile ??= newProfile();
    const args = [
        '--headless=new',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--no-first-run',
        '--disable-sync',
        '--no-default-browser-check',
        `--window-size=${width},${height}`,
        `--user-data-dir=${profile}`,
        '--remote-debugging-pipe',
        ...extraArgs,
    ];
    // Chromium refuses its sandbox as root; anywhere else the sandbox stays on.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    args.push('about:blank');
    let cmd = chromium;
    let env = process.env;
    if (cpus) {
        args.unshift('-c', cpus, chromium);
        cmd = 'taskset';
        const preload = [cpuCountShim(), process.env.LD_PRELOAD].filter(Boolean).join(':');
        env = { ...process.env, LD_PRELOAD: preload };
    }
    const child = spawn(cmd, args, { env, stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (d) => {
        stderr = (stderr + d).slice(-8000);
    });
    const browser = new Browser(child, () => stderr, ownProfile ? profile : null);
    await browser.start();
    return browser;
}

class Connection {
    constructor(child, stderr) {
        this.out = child.stdio[3];
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = new Set();
        this.stderr = stderr;
        let buffer = '';
        child.stdio[4].on('data', (chunk) => {
            buffer += chunk.toString('utf8');
            let end;
            while ((end = buffer.indexOf('\0')) >= 0) {
                const text = buffer.slice(0, end);
                buffer = buffer.slice(end + 1);
                this.dispatch(JSON.parse(text));
            }
        });
        child.on('exit', (code, signal) => {
            this.closed = true;
            for (const { reject, method } of this.pending.values())
                reject(new Error(`Chromium ended (${code ?? signal}) during ${method}\n${this.stderr()}`));
            this.pending.clear();
        });
    }

    dispatch(msg) {
        if (msg.id !== undefined) {
            const p = this.pending.get(msg.id);
            if (!p) return;
            this.pending.delete(msg.id);
            if (msg.error) p.reject(new Error(`${p.method}: ${msg.error.message}${msg.error.data ? ' ' + msg.error.data : ''}`));
            else p.resolve(msg.result);
            return;
        }
        for (const l of this.listeners) l(msg);
    }

    send(method, params = {}, sessionId) {
        if (this.closed) return Promise.reject(new Error(`Chromium is not running (${method})`));
        const id = this.nextId++;
        const msg = { id, method, params };
        if (sessionId) msg.sessionId = sessionId;
        return new Promise((resolve, reject) => {
            this.pending.set(id, { resolve, reject, method });
            this.out.write(JSON.stringify(msg) + '\0');
        });
    }
}

class Browser {
    constructor(child, stderr, ownProfile) {
        this.child = child;
        this.conn = new Connection(child, stderr);
        this.ownProfile = ownProfile;
    }

    async start() {
        const version = await this.conn.send('Browser.getVersion');
        this.version = version.product;
    }

    // A fresh tab, attached, with the domains the tests read already on.
    async newPage() {
        const { targetId } = await this.conn.send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await this.conn.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(this.conn, sessionId, targetId);
        await page.init();
        return page;
    }

    async close() {
        if (!this.conn.closed) {
            const exited = new Promise((r) => this.child.once('exit', r));
            this.conn.send('Browser.close').catch(() => {});
            const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
            await exited;
            clearTimeout(timer);
        }
        if (this.ownProfile) rmSync(this.ownProfile, { recursive: true, force: true });
    }
}

class Page {
    constructor(conn, sessionId, targetId) {
        this.conn = conn;
        this.sessionId = sessionId;
        this.targetId = targetId;
        this.console = [];  // {type, text, time}: every console call, exception and browser log error
        this.waiters = new Set();
        conn.listeners.add((msg) => {
            if (msg.sessionId !== sessionId) return;
            this.onEvent(msg.method, msg.params);
        });
    }

    async init() {
        await this.send('Page.enable');
        await this.send('Runtime.enable');
        await this.send('Log.enable');
    }

    send(method, params) {
        return this.conn.send(method, params, this.sessionId);
    }

    onEvent(method, params) {
        let entry = null;
        if (method === 'Runtime.consoleAPICalled') {
            const text = params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description ?? a.type)).join(' ');
            entry = { type: params.type, text, timestamp: params.timestamp };  // timestamp: ms since the epoch
        } else if (method === 'Runtime.exceptionThrown') {
            const d = params.exceptionDetails;
            entry = { type: 'exception', text: d.exception?.description ?? d.text };
        } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
            entry = { type: 'error', text: `${params.entry.source}: ${params.entry.text} ${params.entry.url ?? ''}`.trim() };
        }
        if (entry) {
            entry.time = performance.now();
            this.console.push(entry);
        }
        for (const w of this.waiters) w(method, params, entry);
    }

    // Resolves with the first console entry that `test` accepts (also one already seen).
    waitForConsole(test, timeoutMs, what) {
        const seen = this.console.find(test);
        if (seen) return Promise.resolve(seen);
        return this.waitFor((m, p, entry) => (entry && test(entry) ? entry : undefined), timeoutMs, what);
    }

    waitFor(match, timeoutMs, what) {
        return new Promise((resolve, reject) => {
            const waiter = (m, p, e) => {
                const r = match(m, p, e);
                if (r === undefined) return;
                this.waiters.delete(waiter);
                clearTimeout(timer);
                resolve(r);
            };
            const timer = setTimeout(() => {
                this.waiters.delete(waiter);
                reject(new Error(`timed out after ${timeoutMs} ms waiting for ${what}`));
            }, timeoutMs);
            this.waiters.add(waiter);
        });
    }

    async navigate(url) {
        const loaded = this.waitFor((m) => (m === 'Page.loadEventFired' ? true : undefined), 60000, `the load of ${url}`);
        const r = await this.send('Page.navigate', { url });
        if (r.errorText) throw new Error(`navigation to ${url} failed: ${r.errorText}`);
        await loaded;
    }

    async reload() {
        const loaded = this.waitFor((m) => (m === 'Page.loadEventFired' ? true : undefined), 60000, 'the reload');
        await this.send('Page.reload', { ignoreCache: false });
        await loaded;
    }

    // Evaluates an expression in the page and returns its value (promises awaited).
    async evaluate(expression) {
        const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
        if (r.exceptionDetails)
            throw new Error(`page error in ${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
        return r.result.value;
    }

    async waitUntil(expression, timeoutMs, what) {
        const end = Date.now() + timeoutMs;
        for (;;) {
            const v = await this.evaluate(expression).catch(() => undefined);
            if (v) return v;
            if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what ?? expression}`);
            await sleep(100);
        }
    }

    async screenshot() {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
        return Buffer.from(data, 'base64');
    }

    // A finger down and up at (x, y) CSS pixels from the top left, through the protocol's touch
    // events: the page sees real touchstart/touchend events, not a click.
    async tap(x, y, { id = 1, holdMs = 80 } = {}) {
        await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id }] });
        await sleep(holdMs);
        await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
}

export function sleep(ms) {
    return new Promise((r) => setTimeout(r, ms));
}

export function chromiumVersion() {
    return execFileSync(findChromium(), ['--version'], { encoding: 'utf8' }).trim();
}
